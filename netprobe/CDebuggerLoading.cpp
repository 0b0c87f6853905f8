// Loading the controller: the program load list and its comparison with the controller's programs, the upload
// of programs and of the controller database, the run-time environment and debug mode, and the controller's
// journal.

#include "common/TargetVersionTable.h"
#include "netprobe/CDebugger.h"
#include "netprobe/DebuggerTexts.h"
#include "netprobe/protocol/FileInputStream.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <filesystem>

namespace netprobe {

namespace {

// Brings the controller's files in line with the local ones and steers its run-time environment. A
// load compares file infos, uploads what differs, writes the program list, deletes stale files,
// and then stops, reloads and starts programs. A failed Command throws ErrorMessage, to which
// Raising adds the text of the step, and the public method ends in its own fixed text. The
// accepted debug mode selects both the program directory and the run-time part, so it has to be
// set before programs are compared or loaded.
constexpr std::size_t UploadBlock = 65536;
constexpr std::uint8_t DatabaseDirectory = 2;
constexpr std::uint8_t DictionaryDirectory = 6;
constexpr std::uint8_t ArchiveDirectory = 9;

// Only the Latin capitals change, as the C runtime's tolower does in its default locale.
void LowerCase(std::string& text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
}

// The name and extension of a path of either separator.
std::string FileNameOf(const std::string& path) {
    // Both separators count, so "a/b\Main.prg" gives "Main.prg"; a path without one is returned
    // whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name a program file has in the controller, whose names are lower-cased. The local path keeps its case: on
// this file system it is the only spelling that opens the file.
std::string RemoteNameOf(const std::string& path) {
    std::string name = FileNameOf(path);
    LowerCase(name);
    return name;
}

std::string StemOf(const std::string& path) {
    const std::string name = RemoteNameOf(path);
    // Only the last extension goes: "dir/Main.v2.prg" gives "main.v2".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileText(const char* prefix, const std::string& name) {
    return prefix + name + DebuggerTexts::FileTextEnd;
}

} // namespace

HRESULT CDebugger::ClearProgramLoadList() {
    loadList_.clear();
    return S_OK;
}

HRESULT CDebugger::AppendProgramToLoadList(BSTR pathname) {
    // Order and duplicates are kept: ProgramListLoaded compares by position, and WriteProgramList
    // writes the names in this order.
    loadList_.push_back(com::ToUtf8(pathname));
    return S_OK;
}

std::uint8_t CDebugger::RtePart() const {
    // Must switch on the same mode as ProgramDirectory: mode 2 pairs part 2 with directory 8, and
    // other modes pair part 1 with directory 3. Otherwise ProgramListLoaded would compare the
    // programs of one part with the files of another.
    return debugMode_ == 2 ? 2 : 1;
}

std::uint8_t CDebugger::ProgramDirectory() const {
    return debugMode_ == 2 ? 8 : 3;
}

std::optional<FileInfo> CDebugger::GetFileInfo(const std::string& path) {
    try {
        return FileInfo::OfLocalFile(path);
    } catch (const FileInfo::CannotOpen&) {
        // The cause is notified here, and the caller sees only that there is no info.
        Notify(FileText(DebuggerTexts::CannotOpenFile, path));
        return std::nullopt;
    }
}

bool CDebugger::GetLoadListInfos(std::map<std::string, FileInfo>& filesToLoad) {
    filesToLoad.clear();
    for (const std::string& path : loadList_) {
        const std::optional<FileInfo> info = GetFileInfo(path);
        if (!info) {
            Notify(FileText(DebuggerTexts::NoFileInfo, path));
            return false;
        }
        // Keyed by the full local path, so a path appended twice has one entry here but still two
        // places in loadList_.
        filesToLoad[path] = *info;
    }
    return true;
}

std::map<std::string, FileInfo> CDebugger::GetDirectoryInfos(std::uint8_t directory) {
    std::vector<std::string> names;
    // One command lists the names, then one command per file fetches its info. A failure in any of
    // them throws, so a partial map is never returned.
    Command([&](Client& client) { names = client.ListDirectory(directory); });
    std::map<std::string, FileInfo> files;
    for (std::string& name : names) {
        // Makes the keys comparable with RemoteNameOf, by which the callers look files up.
        LowerCase(name);
        netprotocol::RemoteFileInfo info;
        Command([&](Client& client) { info = client.GetFileInfo(directory, name); });
        files[name] = FileInfo{info.time, info.size, info.crc};
    }
    return files;
}

std::vector<CDebugger::KernelProgram> CDebugger::GetKernelPrograms() {
    const std::uint8_t rtePart = RtePart();
    std::uint16_t count = 0;
    Command([&](Client& client) { count = client.GetProgramCount(rtePart); });
    std::vector<KernelProgram> programs;
    for (std::uint16_t i = 0; i < count; ++i) {
        netprotocol::RemoteProgramInfo info;
        Command([&](Client& client) { info = client.GetProgramInfo(rtePart, i); });
        // Kept in index order, because ProgramListLoaded compares the load list with it place by
        // place.
        programs.push_back(KernelProgram{info.filename, FileInfo{info.time, info.size, info.crc}});
    }
    return programs;
}

// Each step raises its own text over the protocol text of the command that failed; the protocol text has been
// notified by then.
template <class Step> auto CDebugger::Raising(const char* text, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        throw ErrorMessage(text);
    }
}

HRESULT CDebugger::ProgramListLoaded(LONG* flag) {
    if (!flag) {
        return E_POINTER;
    }
    *flag = 0;
    try {
        // Without a connection control falls past the handler to the fixed failure text, and the
        // flag stays 0.
        if (CheckConnection()) {
            std::map<std::string, FileInfo> filesToLoad;
            if (!GetLoadListInfos(filesToLoad)) {
                throw ErrorMessage(DebuggerTexts::NoLoadListInfo);
            }
            const std::map<std::string, FileInfo> directory =
                Raising(DebuggerTexts::NoProgramDirectoryInfo, [&] { return GetDirectoryInfos(ProgramDirectory()); });
            const std::vector<KernelProgram> programs =
                Raising(DebuggerTexts::NoKernelProgramsInfo, [&] { return GetKernelPrograms(); });
            std::size_t position = 0;
            // Walks both lists together up to the first mismatch. With three paths and two
            // registered programs that match, position ends at 2, which is the length of only one
            // list, so the flag is 0. Two empty lists count as loaded.
            for (; position < loadList_.size() && position < programs.size(); ++position) {
                const std::string& path = loadList_[position];
                const std::string name = RemoteNameOf(path);
                const auto local = filesToLoad.find(path);
                const auto stored = directory.find(name);
                const KernelProgram& program = programs[position];
                // The local file, the stored file and the registered program must all agree. A
                // file that was uploaded but not yet reloaded matches the directory and still
                // differs from the registered program, so the list does not count as loaded.
                if (local == filesToLoad.end() || stored == directory.end() || program.name != name ||
                    program.info != local->second || program.info != stored->second) {
                    break;
                }
            }
            *flag = position == loadList_.size() && position == programs.size() ? 1 : 0;
            // A list that differs is a valid answer, not a failure; the caller reads the flag.
            return S_OK;
        }
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        ShowJournal(1);
    }
    // Kept in a variable because the outcome of ShowJournal must not change what the client gets.
    const HRESULT result = Fail(DebuggerTexts::ProgramListLoadedFailed);
    ShowJournal(1);
    return result;
}

// The stale files go last: until every new file and the new program list are in place, the controller keeps the
// programs it had, so a failed upload never leaves it without programs. A file that is sent again is replaced
// by its upload and is not deleted.
HRESULT CDebugger::LoadProgramList(LONG reload, LONG start) {
    return Operation(DebuggerTexts::LoadProgramListFailed, [&] {
        if (!CheckConnection()) {
            return false;
        }
        std::map<std::string, FileInfo> filesToLoad;
        if (!GetLoadListInfos(filesToLoad)) {
            throw ErrorMessage(DebuggerTexts::NoLoadListInfo);
        }
        const std::map<std::string, FileInfo> loadedFiles =
            Raising(DebuggerTexts::NoProgramDirectoryInfo, [&] { return GetDirectoryInfos(ProgramDirectory()); });
        // Both sets come from the one directory listing taken before any upload, so files sent
        // below cannot affect what is removed.
        const std::set<std::string> filesToSend = CollectFilesToSend(filesToLoad, loadedFiles);
        const std::set<std::string> filesToRemove = CollectFilesToRemove(filesToLoad, loadedFiles, filesToSend);
        if (!UploadFiles(filesToSend)) {
            throw ErrorMessage(DebuggerTexts::UploadFilesFailed);
        }
        // Written after the uploads, so the list does not name a file that has yet to arrive.
        Raising(DebuggerTexts::WriteProgramListFailed, [&] { WriteProgramList(); });
        Raising(DebuggerTexts::DeleteFilesFailed, [&] { DeleteFiles(filesToRemove); });
        // Happens even when both reload and start are 0, so a load with neither leaves the stop as
        // the last command to the programs.
        if (!StopPrograms()) {
            throw ErrorMessage(DebuggerTexts::StopProgramsFailed);
        }
        if (reload != 0) {
            const std::uint8_t rtePart = RtePart();
            Raising(DebuggerTexts::ReloadProgramsFailed,
                    [&] { Command([&](Client& client) { client.ReloadPrograms(rtePart); }); });
        }
        // Independent of reload: a start can be asked for without one.
        if (start != 0 && !StartPrograms()) {
            throw ErrorMessage(DebuggerTexts::StartProgramsFailed);
        }
        return true;
    });
}

std::set<std::string> CDebugger::CollectFilesToSend(const std::map<std::string, FileInfo>& filesToLoad,
                                                    const std::map<std::string, FileInfo>& loadedFiles) {
    std::set<std::string> filesToSend;
    for (const auto& [path, info] : filesToLoad) {
        const auto stored = loadedFiles.find(RemoteNameOf(path));
        // A file is sent when the controller has none of that name or its info differs. An
        // unchanged file costs no upload.
        if (stored == loadedFiles.end() || stored->second != info) {
            // Holds the local path, not the remote name, because UploadFile has to open the file.
            filesToSend.insert(path);
        }
    }
    return filesToSend;
}

std::set<std::string> CDebugger::CollectFilesToRemove(const std::map<std::string, FileInfo>& filesToLoad,
                                                      const std::map<std::string, FileInfo>& loadedFiles,
                                                      const std::set<std::string>& filesToSend) {
    // The set to send holds local paths while the controller's listing holds lower-cased names, so
    // the paths are converted before the two are compared.
    std::set<std::string> sentNames;
    for (const std::string& path : filesToSend) {
        sentNames.insert(RemoteNameOf(path));
    }
    std::set<std::string> filesToRemove;
    for (const auto& [name, info] : loadedFiles) {
        const bool kept = std::any_of(filesToLoad.begin(), filesToLoad.end(), [&](const auto& load) {
            return RemoteNameOf(load.first) == name && load.second == info;
        });
        // Suppose the list has a.prg unchanged and b.prg changed, and the controller holds a.prg,
        // b.prg, c.prg and programs.lst. The first is kept, the second is replaced by its upload,
        // and only c.prg is removed. The program list is exempt because WriteProgramList has just
        // written it when the deletion runs.
        if (!kept && !sentNames.contains(name) && name != ProgramListName) {
            filesToRemove.insert(name);
        }
    }
    return filesToRemove;
}

void CDebugger::DeleteFiles(const std::set<std::string>& filesToRemove) {
    const std::uint8_t directory = ProgramDirectory();
    for (const std::string& name : filesToRemove) {
        // A refused deletion throws, so the names after it stay in the controller.
        Command([&](Client& client) { client.DeleteFile(directory, name); });
    }
}

bool CDebugger::UploadFiles(const std::set<std::string>& filesToSend) {
    // Stops at the first file that fails. An empty set succeeds, which is the normal case when
    // nothing has changed.
    return std::all_of(filesToSend.begin(), filesToSend.end(), [&](const std::string& path) {
        return UploadFile(path, ProgramDirectory(), RemoteNameOf(path));
    });
}

void CDebugger::WriteProgramList() {
    std::string contents;
    for (const std::string& path : loadList_) {
        // One line per program, without folder or extension and in the OEM code page:
        // "dir/Main.prg" becomes "main". The lines follow the load list, so a path appended twice
        // is written twice.
        contents += win::Utf8ToOem(StemOf(path)) + "\n";
    }
    const netprotocol::FileTime now = FileInfo::NowUtc();
    const std::uint8_t directory = ProgramDirectory();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
    Command([&](Client& client) { client.WriteFile(directory, ProgramListName, now, bytes); });
}

bool CDebugger::UploadFile(const std::string& path, std::uint8_t directory, const std::string& name) {
    if (!CheckConnection()) {
        return false;
    }
    netprotocol::FileInputStream in(path);
    // Tested before IsOpen so that this case is reported with the file's name.
    if (in.IsNotRegular()) {
        Notify(FileText(DebuggerTexts::CannotOpenFile, path));
        return false;
    }
    if (!in.IsOpen() || !CheckConnection()) {
        return false;
    }
    std::optional<netprotocol::FileTime> date;
    try {
        date = FileInfo::DateOfLocalFile(path);
    } catch (const FileInfo::CannotOpen&) {
        Notify(FileText(DebuggerTexts::CannotOpenFile, path));
    }
    // The date goes out with the first block, so a file whose date cannot be read is given up
    // before anything is sent.
    if (!date) {
        return false;
    }
    std::vector<std::uint8_t> block(UploadBlock);
    try {
        bool first = true;
        for (;;) {
            const std::size_t length = in.Read(block.data(), block.size());
            const std::span<const std::uint8_t> slice(block.data(), length);
            // The first block goes out with WriteFile and carries the date, and later ones are
            // appended. This holds for an empty file too: its first read gives length 0, and
            // WriteFile is still sent.
            if (first) {
                Command([&](Client& client) { client.WriteFile(directory, name, *date, slice); });
            } else {
                Command([&](Client& client) { client.AppendFile(directory, name, slice); });
            }
            first = false;
            // A block that is not full marks the end of the file. A file of 150000 bytes goes out
            // as 65536, 65536 and 18928 bytes; one of exactly 65536 bytes needs a second, empty
            // append before the loop ends.
            if (length < UploadBlock) {
                return true;
            }
        }
    } catch (const ErrorMessage& error) {
        // Reported here and turned into false, so callers add their own text without catching
        // anything. Blocks already sent are not taken back.
        NotifyText(error.what());
        return false;
    }
}

bool CDebugger::StopPrograms() {
    return StopOrStartPrograms(false);
}

bool CDebugger::StartPrograms() {
    return StopOrStartPrograms(true);
}

bool CDebugger::StopOrStartPrograms(bool start) {
    if (!CheckConnection()) {
        return false;
    }
    const std::uint8_t rtePart = RtePart();
    try {
        std::uint16_t count = 0;
        Command([&](Client& client) { count = client.GetProgramCount(rtePart); });
        // With no programs registered there is nothing to start or stop, and that counts as
        // success. Otherwise a single command with argument 0 is sent, whatever the count.
        if (count != 0) {
            Command([&](Client& client) { start ? client.StartProgram(0) : client.StopProgram(0); });
        }
        return true;
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        return false;
    }
}

HRESULT CDebugger::LoadSystemDb(BSTR path) {
    const std::string folder = com::ToUtf8(path);
    return Operation(DebuggerTexts::LoadSystemDbFailed, [&] {
        if (!CheckConnection()) {
            return false;
        }
        // Opens the load that EndSystemDbLoad closes. The closing command is sent only after every
        // required file has gone through, since a failed upload throws past it.
        Command([](Client& client) { client.BeginSystemDbLoad(0); });
        const auto upload = [&](const std::string& name, std::uint8_t directory) {
            if (!UploadFile(folder + "/" + name, directory, name)) {
                // UploadFile answers only true or false; raising here ends the whole load at the
                // first required file that fails and names that file to the client.
                throw ErrorMessage(FileText(DebuggerTexts::UploadFileFailed, name));
            }
        };
        for (const std::string& name : DictionaryNames(folder)) {
            upload(name, DictionaryDirectory);
        }
        // These six are required, so a folder lacking one of them fails the load.
        for (const char* name :
             {"an_input.dat", "an_out.dat", "dis_fv.dat", "dis_out.dat", "hand_inp.dat", "log_name.cfg"}) {
            upload(name, DatabaseDirectory);
        }
        // The trend files are optional: a folder without trends loads without them, and nothing is amiss.
        for (const auto& [name, refusal] : {std::pair{"trendcfg.xml", DebuggerTexts::TrendConfigRefused},
                                            std::pair{"tamo_db.dtd", DebuggerTexts::TrendDtdRefused}}) {
            // The check comes first so that an absent file is passed over silently. A file that is
            // there but cannot be uploaded brings a notice, and the load goes on.
            if (std::filesystem::is_regular_file(folder + "/" + name) &&
                !UploadFile(folder + "/" + name, ArchiveDirectory, name)) {
                Notify(refusal);
            }
        }
        Command([](Client& client) { client.EndSystemDbLoad(); });
        return true;
    });
}

// The event dictionaries of a folder ("*.dic", the extension in any case), in name order.
std::vector<std::string> CDebugger::DictionaryNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps substr in range and leaves out a file called just ".dic";
        // "alarm.DIC" is accepted.
        if (entry.is_regular_file() && name.size() > 4 && win::lstrcmpiA(name.substr(name.size() - 4), ".dic") == 0) {
            names.push_back(name);
        }
    }
    // The directory iterator promises no order, so sorting makes the upload order the same each
    // time.
    std::sort(names.begin(), names.end());
    return names;
}

HRESULT CDebugger::InitControllerRte(BYTE mode) {
    return Operation(DebuggerTexts::InitControllerRteFailed, [&] {
        if (!CheckConnection()) {
            return false;
        }
        const std::uint8_t rtePart = RtePart();
        Command([&](Client& client) { client.InitRte(rtePart, mode); });
        return true;
    });
}

HRESULT CDebugger::SetDebugMode(BYTE mode) {
    if (CheckConnection()) {
        const std::optional<std::uint16_t> error =
            CommandError([&](Client& client) { client.SetDebugMode(mode); },
                         std::chrono::milliseconds(netprotocol::TcpConnection::DebugModeTimeout));
        if (!error) {
            // Changed only once the controller has accepted the mode, so that RtePart and
            // ProgramDirectory keep matching the mode it is really in.
            debugMode_ = mode;
            return S_OK;
        }
        ShowJournal(1);
        NotifyText(ErrorText(*error));
    }
    ShowJournal(1);
    return Fail(DebuggerTexts::SetDebugModeFailed);
}

HRESULT CDebugger::SetRollingOutputMode(BYTE mode) {
    rollingOutputMode_ = mode;
    if (mode == 2) {
        // Only mode 2 polls by timer. In mode 1 the journal is fetched when an operation such as
        // SetDebugMode fails.
        journalTimer_.Start(1000);
    } else {
        journalTimer_.Stop();
    }
    return S_OK;
}

void CDebugger::OnJournalTimer(std::uint32_t) {
    ShowJournal(2);
}

bool CDebugger::ShowJournal(std::uint8_t kind) {
    // Callers name the occasion, 1 for a failure and 2 for a timer tick, and only the one equal to
    // the current mode goes on. The other returns true, since leaving the journal alone is no
    // failure.
    if (kind != rollingOutputMode_) {
        return true;
    }
    const common::TargetVersionTable& versions = common::TargetVersionTable::Instance();
    const auto version = static_cast<std::int32_t>(target_.m_ver);
    if (!versions.IsAtLeast(version, 0, 8, 0, 0) && !versions.IsAtLeast(version, 1, 2, 2, 0)) {
        return true;
    }
    if (!CheckConnection()) {
        return false;
    }
    std::vector<std::string> messages;
    try {
        Command([&](Client& client) { messages = client.GetRollingMessages(0xFFFFFFFFu); });
        // Acknowledged before the messages reach the client; if this command fails, the handler
        // returns and none of them is shown.
        Command([](Client& client) { client.AcknowledgeRollingMessages(); });
    } catch (const ErrorMessage& error) {
        NotifyText(error.what());
        return false;
    }
    // Fired after both commands have returned and released the protocol lock, so a slow sink does
    // not hold up the keep-alive.
    for (const std::string& message : messages) {
        SendRolling(message);
    }
    return true;
}

} // namespace netprobe
