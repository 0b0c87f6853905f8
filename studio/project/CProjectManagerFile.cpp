// The project file side of the project manager: reading and writing the ".fbp" file.
#include "common/PrintfText.h"
#include "common/RtsCode.h"
#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCompare.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectTexts.h"
#include "studio/project/TransactedProfileFile.h"
#include "studio/shell/CVLTarget.h"

#include <array>
#include <cctype>
#include <limits>
#include <stdexcept>

namespace studio {

namespace texts = project_texts;

namespace {

// A reader error: its message is shown and the read ends.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// This table is read in both directions, by name in UnitKindOf when a project is opened and by
// code in UnitKindName when it is saved, so one entry here serves both.
constexpr std::array<std::pair<const char*, std::int32_t>, 4> UnitKindNames{{
    {"program", FrameState::Program},
    {"procedure", FrameState::Procedure},
    {"function", FrameState::Function},
    {"algoblock", FrameState::Algoblock},
}};

// The match is exact, including letter case. The result 0 means "no known kind": ReadProjectFile
// accepts it for a text file and refuses it for a diagram.
std::int32_t UnitKindOf(const std::string& type) {
    for (const auto& [name, kind] : UnitKindNames) {
        if (type == name) {
            return kind;
        }
    }
    return 0;
}

// A kind that the table lacks gives an empty string, which UnitKindOf turns back into 0, so a text
// file without a kind of its own survives saving and opening.
std::string UnitKindName(std::int32_t kind) {
    for (const auto& [name, code] : UnitKindNames) {
        if (code == kind) {
            return name;
        }
    }
    return {};
}

// The sections the writer owns; any other section belongs to the watch panes and is carried over.
bool IsOwnSection(std::string_view name) {
    static constexpr std::array<const char*, 8> own{
        "PROJECT",   "DEBUG_SETTINGS", "CONTROLLER_SETTINGS", "VARIABLES",
        "CONSTANTS", "PROGRAMS",       "DB_COMMON_SETTINGS",  "BREAKPOINTS"};
    for (const char* section : own) {
        if (win::lstrcmpiA(name, section) == 0) {
            return true;
        }
    }
    // "FILE3" and "file12" are own sections, while "FILE" alone and "FILES" are not: at least one
    // character must follow the prefix and all that follow must be digits. This keeps the numbered
    // sections of files that have left the project from being carried over.
    if (name.size() > 4 && win::lstrcmpiA(name.substr(0, 4), "FILE") == 0) {
        // std::isdigit is undefined for negative values, and a section name may hold bytes above
        // 127 where char is signed, hence the cast.
        return std::all_of(name.begin() + 4, name.end(),
                           [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    }
    return false;
}

// Takes whole sections from one document to the other, entry by entry, and replaces what the
// target holds under the same section name.
void CopySections(const win::PrivateProfileDocument& from, TransactedProfileFile& to) {
    for (std::string_view section : from.SectionNames()) {
        // WriteProjectFile calls this after filling its own sections, so copying one of them here
        // would put the old values back over the new ones.
        if (IsOwnSection(section)) {
            continue;
        }
        const std::vector<std::string> entries = from.Entries(section);
        // The views point into the strings of entries, which must stay alive until ReplaceEntries
        // has returned.
        const std::vector<std::string_view> views(entries.begin(), entries.end());
        to.Pending().ReplaceEntries(section, views);
    }
}

// Files without breakpoints get no number, and the breakpoint numbers run on from file to file.
// With two breakpoints in A, none in B and one in C, the section holds file_name1=A with
// bp_count1=2, file_name2=C with bp_count2=1, breakpoint keys ending in 1, 2 and 3, and
// file_count=2. ReadBreakpoints relies on this running number.
void FillBreakpoints(const CProjectModel& model, TransactedProfileFile& file) {
    constexpr const char* section = "BREAKPOINTS";
    // Without clearing, a list that became shorter would leave the higher numbered keys of the
    // earlier one behind.
    file.ClearSection(section);
    std::int32_t fileNumber = 0;
    std::int32_t number = 0;
    for (const auto& entry : model.GetFiles()) {
        if (entry->breakpoints.empty()) {
            continue;
        }
        ++fileNumber;
        file.WriteString(section, "file_name" + std::to_string(fileNumber), entry->name);
        file.WriteInt(section, "bp_count" + std::to_string(fileNumber),
                      static_cast<std::int32_t>(entry->breakpoints.size()));
        // The kind is taken from the file name, just as ReadBreakpoints does it, because the kind
        // decides which keys are written and the reader must look for the same ones.
        const bool diagram = CProjectManager::GetFileKind(entry->name) == FbdDocument;
        for (const BreakpointEntry& breakpoint : entry->breakpoints) {
            const std::string n = std::to_string(++number);
            // In a diagram a breakpoint is tied to an element by type and number; in a text file
            // it is tied to a line.
            if (diagram) {
                file.WriteInt(section, "bp_type" + n, breakpoint.elementType);
                file.WriteInt(section, "bp_num" + n, breakpoint.elementNumber);
            } else {
                file.WriteInt(section, "bp_line" + n, breakpoint.line);
            }
            file.WriteInt(section, "bp_state" + n, breakpoint.state);
        }
    }
    // The number is known only after the loop. It is written even when it is 0, so the section is
    // never empty after this call.
    file.WriteInt(section, "file_count", fileNumber);
}

} // namespace

// Gathers the whole project in one TransactedProfileFile and commits it at the end. It returns
// false when the dictionary check refuses or the commit fails, and in both cases modified_ keeps
// its value.
bool CProjectManager::WriteProjectFile(int flag) {
    // The PROGRAMS section below is written from the unit list, so the list must first be brought
    // in line with the files.
    model_.RebuildUnits(1);
    // Rows the translator cannot read (a variable without a name) never reach the file: the check shows them.
    if (dictionaryCheck_ && !dictionaryCheck_(flag)) {
        return false;
    }
    TransactedProfileFile file;
    file.Open(filePath_);
    // This second copy of the file on disk serves only to carry over the sections of others in
    // CopySections. When nothing can be loaded, there is nothing to carry over and the write goes
    // on.
    const std::optional<win::PrivateProfileDocument> old = win::PrivateProfileDocument::Load(filePath_);
    file.BeginWrite(true);
    const ProjectValues& v = values_;
    constexpr const char* project = "PROJECT";
    file.WriteInt(project, "version", CurrentVersion);
    file.WriteInt(project, "target_rts", v.target.m_rts);
    file.WriteInt(project, "target_os", v.target.m_os);
    // The number is stored signed and cast back to unsigned in ReadProjectFile. The casts lose no
    // bits: 0x80000001 becomes -2147483647 and turns into 0x80000001 again.
    file.WriteInt(project, "target_ver", static_cast<std::int32_t>(v.target.m_ver));
    // The name is stored beside the codes so that CheckTarget can still name the platform in its
    // question when the catalogue no longer knows it.
    file.WriteString(project, "target_name",
                     environment_.catalogue ? environment_.catalogue->GetDisplayName(&v.target) : std::string());
    // The reader walks the sections FILE1 to FILEn by this number, so it has to agree with the
    // sections written in the loop below.
    file.WriteInt(project, "files", model_.GetFileCount());
    file.WriteString(project, "path", v.dbPath);
    file.WriteString(project, "ip", v.ip);
    file.WriteInt(project, "port", v.port);
    file.WriteInt(project, "variablecontrol", v.variableControl);
    file.WriteString(project, "ip_controller", v.ipController);
    file.WriteInt(project, "port_controller", v.portController);
    file.WriteInt(project, "Show_Grid", v.showGrid);
    file.WriteInt(project, "Attach_to_Grid", v.attachToGrid);
    file.WriteInt(project, "VerticalGridStep", v.verticalGridStep);
    file.WriteInt(project, "HorisontalGridStep", v.horisontalGridStep);
    file.WriteInt(project, "GridColor", v.gridColor);
    file.WriteInt(project, "IsMarkingEnable", v.pageMarking);
    file.WriteInt(project, "AutoStart", v.autoStart);
    constexpr const char* debug = "DEBUG_SETTINGS";
    file.WriteInt(debug, "debug_remote", v.debugRemote);
    file.WriteInt(debug, "debug_contrstop", v.debugContrStop);
    file.WriteInt(debug, "debug_initenvonrun", v.debugInitEnvOnRun);
    file.WriteInt(debug, "debug_autoprogupdate", v.debugAutoProgUpdate);
    file.WriteInt(debug, "debug_stopruncursor", v.debugStopRunCursor);
    constexpr const char* controller = "CONTROLLER_SETTINGS";
    file.WriteInt(controller, "contr_autoprogupdate", v.contrAutoProgUpdate);
    file.WriteInt(controller, "contr_stationbaseupdate", v.controllerDbUpdate);
    file.WriteInt(controller, "contr_runenvinit", v.contrRunEnvInit);
    int n = 0;
    // Sections are numbered from 1 in list order, and the reader adds the files in the order of
    // the numbers, so the order of the files is kept.
    for (const auto& entry : model_.GetFiles()) {
        const std::string section = "FILE" + std::to_string(++n);
        file.WriteString(section, "name", entry->name);
        file.WriteString(section, "type", UnitKindName(entry->frameState.unitKind));
        file.WriteInt(section, "LeftMargin", entry->leftMargin);
        file.WriteInt(section, "TopMargin", entry->topMargin);
        file.WriteInt(section, "RightMargin", entry->rightMargin);
        file.WriteInt(section, "BottomMargin", entry->bottomMargin);
        file.WriteInt(section, "Orientation", entry->orientation);
        file.WriteInt(section, "Format", entry->format);
    }
    dictionaries_.Write(file);
    constexpr const char* programs = "PROGRAMS";
    file.ClearSection(programs);
    file.WriteInt(programs, "count", model_.CountPrograms());
    n = 0;
    // Only programs are stored; the other units are found again from the files. The section keeps
    // what the files themselves do not tell: the order of the programs and their load flags.
    for (const auto& unit : model_.GetUnits()) {
        if (unit->frameState.unitKind != FrameState::Program) {
            continue;
        }
        // The number counts programs and not units, so the keys have no gaps: a function between
        // two programs still gives program1 and program2.
        const std::string prefix = "program" + std::to_string(++n);
        file.WriteString(programs, prefix + "_name", unit->name);
        file.WriteInt(programs, prefix + "_line", unit->line);
        file.WriteString(programs, prefix + "_filename", unit->fileName);
        file.WriteInt(programs, prefix + "_loadtostationbase", unit->loadToStationBase);
    }
    if (old) {
        CopySections(*old, file);
    }
    file.WriteInt(debug, "handmode", v.handMode);
    file.WriteInt(debug, "stepmode", v.stepMode);
    file.WriteInt(debug, "cyclecountmode", v.cycleCountMode);
    file.WriteInt(debug, "cyclecount", v.cycleCount);
    file.WriteInt(debug, "cycletime", v.cycleTime);
    file.WriteInt(debug, "steptime", v.stepTime);
    for (const auto& [caption, entry] : v.dbCommon) {
        file.WriteInt("DB_COMMON_SETTINGS", entry.key, entry.flag);
    }
    FillBreakpoints(model_, file);
    if (!file.Commit()) {
        ShowError(common::PrintfText(texts::NoAccess, filePath_.c_str()));
        return false;
    }
    // This point is reached only after a successful commit, so a failed save does not make the
    // project look unmodified.
    SaveProfile();
    modified_ = false;
    return true;
}

// Replaces the BREAKPOINTS section alone, working on the pending content of the existing file. The
// result is true both when the file was written and when there was nothing to write.
bool CProjectManager::WriteBreakpoints() {
    TransactedProfileFile file;
    file.Open(filePath_);
    if (!file.BeginWrite(false)) {
        ShowError(common::PrintfText(texts::NoAccess, filePath_.c_str()));
        return false;
    }
    const bool hadSection = file.HasSection("BREAKPOINTS");
    // This is a copy and not a reference: it must hold the state before FillBreakpoints changes
    // the pending content, or the comparison below would compare the section with itself.
    const win::PrivateProfileDocument before = file.Pending();
    FillBreakpoints(model_, file);
    // A file left as it was is not touched: opening and closing a project changes nothing on disk.
    const bool unchanged = hadSection ? before.Entries("BREAKPOINTS") == file.Pending().Entries("BREAKPOINTS")
                                      : model_.GetFiles().end() ==
                                            std::find_if(model_.GetFiles().begin(), model_.GetFiles().end(),
                                                         [](const auto& entry) { return !entry->breakpoints.empty(); });
    if (!unchanged && !file.Commit()) {
        ShowError(common::PrintfText(texts::NoAccess, filePath_.c_str()));
        return false;
    }
    return true;
}

// Stores the platform choice made while a project is being opened. Without withDbAddress the ip
// and port entries are not written here. A failed BeginWrite and a failed Commit both end at the
// same message and return false.
bool CProjectManager::WriteTargetAndPath(bool withDbAddress) {
    TransactedProfileFile file;
    file.Open(filePath_);
    if (file.BeginWrite(false)) {
        file.WriteInt("PROJECT", "target_rts", values_.target.m_rts);
        file.WriteInt("PROJECT", "target_os", values_.target.m_os);
        file.WriteInt("PROJECT", "target_ver", static_cast<std::int32_t>(values_.target.m_ver));
        file.WriteString("PROJECT", "path", values_.dbPath);
        // The rest of the project is read back from the file after the platform is chosen: the check chosen with
        // the platform must be there, or the choice would be lost at once.
        file.WriteInt("PROJECT", "variablecontrol", values_.variableControl);
        if (withDbAddress) {
            file.WriteString("PROJECT", "ip", values_.ip);
            file.WriteInt("PROJECT", "port", values_.port);
        }
        if (file.Commit()) {
            return true;
        }
    }
    ShowError(common::PrintfText(texts::NoAccess, filePath_.c_str()));
    return false;
}

// Reads back what FillBreakpoints wrote, from a file object opened for this call. The model must
// already hold the project's files, because SetFileBreakpoints attaches the lists to them by name.
bool CProjectManager::ReadBreakpoints() {
    TransactedProfileFile file;
    file.Open(filePath_);
    constexpr const char* section = "BREAKPOINTS";
    const std::int32_t files = file.GetInt(section, "file_count", 0);
    // The breakpoints are numbered across the files: no file's count reaches past the last one the section holds.
    const std::int32_t last = file.CountEntries(section, {"bp_line", "bp_state", "bp_type", "bp_num"},
                                                std::numeric_limits<std::int32_t>::max());
    std::int32_t number = 0;
    // Given to the model at once: the files before a faulty entry keep what they were given.
    std::vector<CProjectModel::FileBreakpoints> lists;
    for (std::int32_t n = 1; n <= files; ++n) {
        const std::string name = file.GetString(section, "file_name" + std::to_string(n), PathSize);
        const std::int32_t kind = GetFileKind(name);
        // A file without a name, or of a kind that is neither diagram nor text, ends the reading,
        // since the keys of its breakpoints cannot be chosen. The lists collected before it are
        // still handed over.
        if (name.empty() || (kind != FbdDocument && kind != TextDocument)) {
            model_.SetFileBreakpoints(lists);
            ui::GetMessageService().Show(texts::BadBreakpoints, ShellTexts::ApplicationTitle, ui::MessageIcon::None);
            return false;
        }
        // The stored count is cut to what is left of the running number. With last = 5, number = 3
        // and a stored count of 10, count is 2 and the loop reads the keys 4 and 5.
        const std::int32_t count = std::min(file.GetInt(section, "bp_count" + std::to_string(n), 0), last - number);
        std::vector<BreakpointEntry> breakpoints;
        for (std::int32_t i = 0; i < count; ++i) {
            // The number is not reset for each file, which matches the numbering in
            // FillBreakpoints.
            const std::string key = std::to_string(++number);
            BreakpointEntry breakpoint;
            if (kind == FbdDocument) {
                breakpoint.elementType = file.GetInt(section, "bp_type" + key, 0);
                breakpoint.elementNumber = file.GetInt(section, "bp_num" + key, 0);
            } else {
                breakpoint.line = file.GetInt(section, "bp_line" + key, 0);
            }
            breakpoint.state = file.GetInt(section, "bp_state" + key, 0);
            breakpoints.push_back(breakpoint);
        }
        // A file with a count of 0 is not put in the list, so SetFileBreakpoints leaves its entry
        // alone.
        if (count != 0) {
            lists.emplace_back(name, std::move(breakpoints));
        }
    }
    model_.SetFileBreakpoints(lists);
    return true;
}

// Fills values_ and the model directly while reading. A ReadError from any step ends the read with
// a message and false, and what was read up to then stays in place.
bool CProjectManager::ReadProjectFile(const TransactedProfileFile& file) {
    ProjectValues& v = values_;
    constexpr const char* project = "PROJECT";
    try {
        // The cast keeps the low 16 bits only: a stored 65537 would become 1.
        v.target.m_rts = static_cast<std::uint16_t>(file.GetInt(project, "target_rts", 0));
        v.target.m_os = static_cast<std::uint16_t>(file.GetInt(project, "target_os", 0));
        v.target.m_ver = static_cast<std::uint32_t>(file.GetInt(project, "target_ver", 0));
        v.showGrid = file.GetInt(project, "Show_Grid", 0);
        v.attachToGrid = file.GetInt(project, "Attach_to_Grid", 0);
        v.verticalGridStep = file.GetInt(project, "VerticalGridStep", 10);
        v.horisontalGridStep = file.GetInt(project, "HorisontalGridStep", 10);
        v.gridColor = file.GetInt(project, "GridColor", 255);
        v.pageMarking = file.GetInt(project, "IsMarkingEnable", 0);
        v.autoStart = file.GetInt(project, "AutoStart", 0);
        // The margins of the project as a whole are not read from the file; WriteProjectFile
        // stores margins per file only, so these start from 100 each time.
        v.leftMargin = v.topMargin = v.rightMargin = v.bottomMargin = 100;
        // This must come before path, ip, port and variablecontrol are read: when another platform
        // is chosen, WriteTargetAndPath puts new values for them in the file. It may also throw a
        // ReadError, which ends the read before any file entry is added.
        CheckTarget(file);
        const std::int32_t files = file.GetInt(project, "files", 0);
        v.dbPath = file.GetString(project, "path", PathSize);
        v.ip = file.GetString(project, "ip", PathSize);
        v.port = file.GetInt(project, "port", 0);
        v.variableControl = file.GetInt(project, "variablecontrol", 0);
        v.ipController = file.GetString(project, "ip_controller", PathSize);
        v.portController = file.GetInt(project, "port_controller", 0);
        constexpr const char* debug = "DEBUG_SETTINGS";
        v.debugRemote = file.GetInt(debug, "debug_remote", 0);
        v.debugContrStop = file.GetInt(debug, "debug_contrstop", 0);
        v.debugInitEnvOnRun = file.GetInt(debug, "debug_initenvonrun", 0);
        v.debugAutoProgUpdate = file.GetInt(debug, "debug_autoprogupdate", 0);
        v.debugStopRunCursor = file.GetInt(debug, "debug_stopruncursor", 0);
        constexpr const char* controller = "CONTROLLER_SETTINGS";
        v.contrAutoProgUpdate = file.GetInt(controller, "contr_autoprogupdate", 0);
        v.controllerDbUpdate = file.GetInt(controller, "contr_stationbaseupdate", 0);
        v.contrRunEnvInit = file.GetInt(controller, "contr_runenvinit", 0);
        for (std::int32_t n = 1; n <= files; ++n) {
            const std::string section = "FILE" + std::to_string(n);
            const std::string name = file.GetString(section, "name", PathSize);
            if (name.empty()) {
                throw ReadError(common::PrintfText(texts::NoFileName, section.c_str()));
            }
            const std::int32_t language = GetFileKind(name);
            if (language == 0) {
                throw ReadError(common::PrintfText(texts::WrongLanguage, name.c_str()));
            }
            const std::string type = file.GetString(section, "type", 64);
            const std::int32_t unitKind = UnitKindOf(type);
            // A diagram is a single unit whose kind is known from this entry alone, so it cannot
            // do without one. A text file may hold several units, and their kinds come from its
            // headers.
            if (unitKind == 0 && language == FbdDocument) {
                throw ReadError(common::PrintfText(texts::WrongType, type.c_str()));
            }
            AddFileEntry(name, {language, unitKind, 0});
            // AddFileEntry is expected to append, so the last entry is the one to receive the page
            // settings.
            ProjectFileEntry& entry = *model_.GetFiles().back();
            entry.leftMargin = file.GetInt(section, "LeftMargin", 100);
            entry.topMargin = file.GetInt(section, "TopMargin", 100);
            entry.rightMargin = file.GetInt(section, "RightMargin", 100);
            entry.bottomMargin = file.GetInt(section, "BottomMargin", 100);
            entry.orientation = file.GetInt(section, "Orientation", 1);
            entry.format = file.GetInt(section, "Format", 9);
        }
        dictionaries_.Read(file);
        // The programs must be in the unit list before RebuildUnits runs. The rebuild then matches
        // them with the units found in the files, keeps their order and load flags, and drops
        // those that are gone; in the opposite order the stored programs would be added beside the
        // found ones.
        ReadPrograms(file);
        model_.RebuildUnits(1);
        v.handMode = file.GetInt(debug, "handmode", 1);
        v.stepMode = file.GetInt(debug, "stepmode", 1);
        v.cycleCountMode = file.GetInt(debug, "cyclecountmode", 0);
        v.cycleCount = file.GetInt(debug, "cyclecount", 1000);
        v.cycleTime = file.GetInt(debug, "cycletime", 1000);
        v.stepTime = file.GetInt(debug, "steptime", 500);
        // The keys come from the table in values_, so an entry in the file under another key is
        // not looked at. In standalone mode the file is not asked and each flag becomes 0.
        for (auto& [caption, entry] : v.dbCommon) {
            entry.flag = environment_.standalone ? 0 : file.GetInt("DB_COMMON_SETTINGS", entry.key, 0);
        }
    } catch (const ReadError& error) {
        ShowError(error.what());
        return false;
    }
    // The result is left aside on purpose of the flow: faulty breakpoints show their own message,
    // and the project still counts as read.
    ReadBreakpoints();
    return true;
}

// Puts the stored programs in the model in the order of their numbers. They are provisional until
// RebuildUnits has found them in the files.
void CProjectManager::ReadPrograms(const TransactedProfileFile& file) {
    constexpr const char* section = "PROGRAMS";
    const std::int32_t count = file.CountEntries(section, {"program"}, file.GetInt(section, "count", 0));
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::string prefix = "program" + std::to_string(n);
        const std::string fileName = file.GetString(section, prefix + "_filename", PathSize);
        // The document kind is not stored but worked out from the file name. The 0 after the line
        // is the seenMark, which RebuildUnits resets and sets itself.
        model_.AddUnit(file.GetString(section, prefix + "_name", PathSize), fileName,
                       {GetFileKind(fileName), FrameState::Program, 0}, file.GetInt(section, prefix + "_line", 0), 0,
                       file.GetInt(section, prefix + "_loadtostationbase", 0));
    }
}

// Settles which platform the project gets. A platform found in the catalogue is kept; otherwise
// the user is asked and may choose another, and without a choice the first one of the catalogue is
// taken.
void CProjectManager::CheckTarget(const TransactedProfileFile& file) {
    const CVLTarget* catalogue = environment_.catalogue;
    VLTargetCode& target = values_.target;
    // Without a catalogue, or with an empty one, the fallback is the zero code and its name in the
    // question is empty.
    const VLTargetCode first = catalogue && catalogue->GetCount() > 0 ? catalogue->GetAt(0) : VLTargetCode{0, 0, 0};
    const std::string firstName = catalogue && catalogue->GetCount() > 0 ? catalogue->GetDisplayName(&first) : "";
    std::string question;
    if (CVLTarget::IsComplete(target)) {
        const common::RtsCode kind = common::RtsCodeOf(target.m_rts);
        // This check stands before the catalogue lookup, so a station platform is refused in
        // standalone mode even when the catalogue contains it. The exception is caught in
        // ReadProjectFile, which shows the message.
        if (environment_.standalone && (kind == common::OldStationRts || kind == common::StationRts)) {
            throw ReadError(texts::Standalone);
        }
        if (catalogue && catalogue->Contains(&target)) {
            return;
        }
        question = std::string("Проект был создан для несуществующей целевой платформы\n") +
                   file.GetString("PROJECT", "target_name", PathSize) +
                   "\nБудет установлена целевая платформа по умолчанию.\n" + firstName +
                   "\nЖелаете изменить настройки проекта?";
    } else {
        // An incomplete code is replaced as a whole, so no part of it is mixed with a later
        // choice. The zero code is then accepted if the catalogue itself contains it.
        target = {0, 0, 0};
        if (catalogue && catalogue->Contains(&target)) {
            return;
        }
        // Projects without complete codes may name their platform by a word under this key. An
        // unknown word, or none, leaves an empty line in the question.
        const std::string old = file.GetString("PROJECT", "target", PathSize);
        const std::string translated = old == "so"           ? "Станция оператора"
                                       : old == "controller" ? "Контроллер"
                                       : old == "old_so" ? "Станция оператора версии ниже 2.6"
                                       : old == "old_controller" ? "Контроллер версии ниже 2.6"
                                                                 : "";
        question = "Проект был создан для несуществующей целевой платформы:\n" + translated +
                   "\nБудет установлена целевая платформа по умолчанию:\n" + firstName +
                   "\nЖелаете изменить настройки проекта?";
    }
    const bool change = ui::GetMessageService().Show(question, ShellTexts::ApplicationTitle, ui::MessageIcon::None,
                                                     ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
    MissingPlatformChoice choice;
    // The dialog is opened only after a "yes" and only if a callback is set. If it returns false,
    // control falls through to the first platform.
    if (change && environment_.askMissingPlatform && environment_.askMissingPlatform(first, choice)) {
        // Both 16-bit codes travel in one number, m_rts in the low half and m_os in the high half:
        // 2 and 3 give 0x00030002. The cast comes before the shift so that a high m_os does not
        // run into the sign bit of an int.
        SetTargetCode(choice.target.m_rts | (static_cast<std::uint32_t>(choice.target.m_os) << 16),
                      choice.target.m_ver);
        values_.dbPath = choice.dbPath;
        values_.variableControl = choice.variableControl;
        // A controller platform comes with the DB computer's address and port.
        const bool withDbAddress = choice.dbIp && choice.dbPort;
        if (withDbAddress) {
            values_.ip = *choice.dbIp;
            values_.port = *choice.dbPort;
        }
        WriteTargetAndPath(withDbAddress);
        return;
    }
    // Only the value in memory changes here; the file receives the platform at the next save.
    target = first;
}

} // namespace studio
