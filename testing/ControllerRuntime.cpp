/*
 * Keeps two run-time environments, each with its registered program files and the set loaded from
 * them, and runs the active one's cycles on a thread of its own. Changes to a program list end in
 * Load, which exports files from the store and builds a whole new set. The flag running_ steers
 * the thread, and wake_ tells it of changes. SetCyclePeriod and PostJournalMessage lock mutex_
 * themselves; the other commands do not, so their caller must hold it. What cannot be done is
 * refused with a ControllerRefusal.
 */
#include "testing/ControllerRuntime.h"

#include "platform/win/CodePage.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace testing_peers {

namespace {

constexpr const char* ProgramListName = "programs.lst";
constexpr const char* CodeExtension = ".out";
// Instructions the run in real time executes before it lets a command in.
constexpr std::uint64_t RunSlice = 20000;
// The debug modes that end a session: back in mode 0 with the programs stopped, or running again.
constexpr std::uint8_t EndStopped = 3;
constexpr std::uint8_t EndRunning = 4;

// The names of "programs.lst": one a line, each ended by LF; a CR before it and empty lines are skipped.
std::vector<std::string> ProgramListNames(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> names;
    std::string line;
    for (const std::uint8_t byte : bytes) {
        if (byte != '\n') {
            line.push_back(static_cast<char>(byte));
            continue;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            names.push_back(line);
        }
        line.clear();
    }
    // A last line without LF still counts: "a\r\n\nb" gives "a" and "b".
    if (!line.empty()) {
        names.push_back(line);
    }
    return names;
}

} // namespace

ControllerRuntime::ControllerRuntime(std::string workFolder) : workFolder_(std::move(workFolder)) {
    if (workFolder_.empty()) {
        workFolder_ = ownFolder_.emplace().Path().string();
    }
    runner_ = std::thread([this] { RunLoop(); });
}

ControllerRuntime::~ControllerRuntime() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so the change cannot fall between the thread's test of ending_ and
        // its wait, where the notification would be lost. The lock must be gone before the join,
        // as the thread needs the mutex to finish.
        ending_ = true;
    }
    wake_.notify_all();
    runner_.join();
}

void ControllerRuntime::SetCyclePeriod(std::uint32_t milliseconds) {
    const std::lock_guard lock(mutex_);
    // A pause already under way keeps its old length; the new one counts from the next pause.
    cyclePeriod_ = milliseconds;
}

void ControllerRuntime::SetDebugMode(std::uint8_t mode) {
    if (mode > EndRunning) {
        throw ControllerRefusal(netprotocol::errors::BadDebugMode, "debug mode " + std::to_string(mode));
    }
    // Each accepted mode stops the run first. Modes 0 to 2 are then kept as given, 3 and 4 both
    // become 0, and 4 starts the run again if the active environment has at least one program.
    running_ = false;
    debugMode_ = mode < EndStopped ? mode : 0;
    if (mode == EndRunning) {
        const Environment& environment = Find(ActiveRte());
        running_ = environment.loaded && environment.loaded->Count() > 0;
        wake_.notify_all();
    }
}

ControllerRuntime::Environment& ControllerRuntime::Find(std::uint8_t rte) {
    // Shares the range check with the const overload; casting const away is allowed because this
    // object is not const here.
    return const_cast<Environment&>(std::as_const(*this).Find(rte));
}

const ControllerRuntime::Environment& ControllerRuntime::Find(std::uint8_t rte) const {
    if (rte != 1 && rte != 2) {
        throw ControllerRefusal(netprotocol::errors::BadRtePart, "run-time environment " + std::to_string(rte));
    }
    return environments_[rte - 1];
}

const std::vector<ControllerRuntime::RegisteredProgram>& ControllerRuntime::Programs(std::uint8_t rte) const {
    return Find(rte).programs;
}

// Works on local copies and hands them to the environment only when every check, the export and
// the construction have succeeded, so a failure leaves the old programs registered and loaded. The
// order of `files` becomes the numbering of the programs, from 0.
void ControllerRuntime::Load(Environment& environment, const std::vector<std::string>& files) {
    const std::string prefix = workFolder_ + "/rte" + std::to_string(environment.directory);
    const std::string extension = CodeExtension;
    std::vector<RegisteredProgram> registered;
    std::vector<std::string> paths;
    try {
        for (const std::string& file : files) {
            // The length is tested before the comparison, which would otherwise subtract below
            // zero for a short name. ".out" alone is refused, while "main.out" passes and is
            // loaded by the path ending in "main".
            if (!files_.Exists(environment.directory, file) || file.size() <= extension.size() ||
                file.compare(file.size() - extension.size(), extension.size(), extension) != 0) {
                throw ControllerRefusal(netprotocol::errors::ProgramLoadFailed, "no code file " + win::OemToUtf8(file));
            }
            registered.push_back({file, files_.Info(environment.directory, file)});
            paths.push_back(prefix + "-programs/" + win::OemToUtf8(file.substr(0, file.size() - extension.size())));
        }
        files_.Export(ControllerRuntimeFiles::DatabaseDirectory, prefix + "-database");
        files_.Export(environment.directory, prefix + "-programs");
        auto loaded = std::make_unique<ControllerRuntimePrograms>(prefix + "-database", paths);
        // Replacing the active set stops its run, and nothing here starts it again; loading the
        // other environment leaves the run alone.
        if (&environment == &Find(ActiveRte())) {
            running_ = false;
        }
        environment.loaded = std::move(loaded);
        environment.programs = std::move(registered);
    } catch (const ControllerRefusal& refusal) {
        // Refusals reach the journal as well as the caller; other exceptions pass through without
        // an entry.
        Post(std::string("Ошибка при загрузке программы: ") + refusal.what());
        throw;
    }
}

void ControllerRuntime::ReloadPrograms(std::uint8_t rte) {
    Environment& environment = Find(rte);
    if (!files_.Exists(environment.directory, ProgramListName)) {
        // Posted here because this refusal comes before Load, which would otherwise make the
        // entry.
        Post("Нет списка программ programs.lst");
        throw ControllerRefusal(netprotocol::errors::NoFile, ProgramListName);
    }
    LoadListed(environment);
}

void ControllerRuntime::LoadListed(Environment& environment) {
    std::vector<std::string> files;
    for (const std::string& name : ProgramListNames(files_.Contents(environment.directory, ProgramListName))) {
        // The list holds names without the extension: "pump" stands for "pump.out".
        files.push_back(name + CodeExtension);
    }
    Load(environment, files);
}

std::vector<std::string> ControllerRuntime::RegisteredFiles(const Environment& environment) {
    std::vector<std::string> files;
    for (const RegisteredProgram& program : environment.programs) {
        files.push_back(program.name);
    }
    return files;
}

void ControllerRuntime::AddProgram(std::uint8_t rte, std::uint8_t directory, const std::string& file) {
    Environment& environment = Find(rte);
    files_.Info(directory, file);
    if (directory != environment.directory) {
        throw ControllerRefusal(netprotocol::errors::BadDirectory, "programs of this environment are not there");
    }
    std::vector<std::string> files = RegisteredFiles(environment);
    // Added at the end, so programs already registered keep their numbers.
    files.push_back(file);
    Load(environment, files);
}

void ControllerRuntime::RemoveProgram(std::uint8_t rte, std::uint16_t number) {
    Environment& environment = Find(rte);
    std::vector<std::string> files = RegisteredFiles(environment);
    if (number >= files.size()) {
        throw ControllerRefusal(netprotocol::errors::NoProgram, "no program " + std::to_string(number));
    }
    // Later programs move up by one: after removing number 1, the former number 2 is number 1.
    files.erase(files.begin() + number);
    Load(environment, files);
}

void ControllerRuntime::RenumberProgram(std::uint8_t rte, std::uint16_t from, std::uint16_t to) {
    Environment& environment = Find(rte);
    std::vector<std::string> files = RegisteredFiles(environment);
    if (from >= files.size() || to >= files.size()) {
        throw ControllerRefusal(netprotocol::errors::NoProgram, "no program " + std::to_string(std::max(from, to)));
    }
    std::string moved = files[from];
    files.erase(files.begin() + from);
    // `to` is the place in the finished list. Moving 0 to 2 in A B C D first leaves B C D, then
    // gives B C A D; the largest `to` inserts at the very end.
    files.insert(files.begin() + to, std::move(moved));
    Load(environment, files);
}

void ControllerRuntime::InitRte(std::uint8_t rte, std::uint8_t mode) {
    Environment& environment = Find(rte);
    if (mode > 2) {
        throw ControllerRefusal(netprotocol::errors::BadRestartMode, "restart mode " + std::to_string(mode));
    }
    // The active run stops in each mode, even if the load below is then refused, and has to be
    // started again.
    if (&environment == &Find(ActiveRte())) {
        running_ = false;
    }
    // Mode 1 loads the registered files anew from the store; modes 0 and 2 restart the set already
    // in memory and do nothing when there is none.
    if (mode != 1) {
        if (environment.loaded) {
            environment.loaded->Restart();
        }
        return;
    }
    Load(environment, RegisteredFiles(environment));
}

ControllerRuntimePrograms& ControllerRuntime::Loaded() {
    Environment& environment = Find(ActiveRte());
    if (!environment.loaded) {
        throw ControllerRefusal(netprotocol::errors::NoProgram, "no programs loaded");
    }
    // The reference holds only until the next successful Load of this environment, which destroys
    // the set.
    return *environment.loaded;
}

ControllerRuntimePrograms& ControllerRuntime::Active(std::uint16_t program) {
    ControllerRuntimePrograms& programs = Loaded();
    programs.CheckProgram(program);
    return programs;
}

// The number only serves the check: running_ is one flag, with no separate run state for each
// program. Stop works the same way.
void ControllerRuntime::Start(std::uint16_t program) {
    Active(program);
    running_ = true;
    wake_.notify_all();
}

void ControllerRuntime::Stop(std::uint16_t program) {
    Active(program);
    running_ = false;
    wake_.notify_all();
}

// Holds the mutex while instructions execute and lets go of it only between slices, so a command
// holding it finds the programs at rest.
void ControllerRuntime::RunLoop() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (!running_) {
            // A wake-up without cause does no harm, since the loop tests both flags again.
            wake_.wait(lock);
            continue;
        }
        // Looked up in each round, because a command may have replaced the set while the mutex was
        // free.
        Environment& environment = Find(ActiveRte());
        if (!environment.loaded || environment.loaded->Count() == 0) {
            running_ = false;
            continue;
        }
        const ControllerRuntimePrograms::Stop stop = environment.loaded->RunCycle(RunSlice);
        if (stop.breakpoint) {
            running_ = false;
        } else if (stop.cycleEnded) {
            // The pause frees the mutex for commands. A stop that notifies ends it early; one that
            // does not, as in Load, is noticed when the period is over at the latest.
            wake_.wait_for(lock, std::chrono::milliseconds(cyclePeriod_), [&] { return ending_ || !running_; });
        } else {
            // Commands wait for the mutex meanwhile.
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        }
    }
}

void ControllerRuntime::BeginSystemDbLoad(std::uint8_t) {
    // The loaded programs stay in place until EndSystemDbLoad replaces them.
    running_ = false;
    loadingSystemDb_ = true;
}

void ControllerRuntime::EndSystemDbLoad() {
    if (!loadingSystemDb_) {
        throw ControllerRefusal(netprotocol::errors::ProcessInteractionFailed, "no database load begun");
    }
    // Cleared before the loading, so a refused load also ends this exchange and another
    // BeginSystemDbLoad is needed.
    loadingSystemDb_ = false;
    // An environment without a program list keeps its set. A refusal leaves the loop at once,
    // skipping later environments and the restart below.
    for (Environment& environment : environments_) {
        if (files_.Exists(environment.directory, ProgramListName)) {
            LoadListed(environment);
        }
    }
    const Environment& active = Find(ActiveRte());
    // The run starts even if it was stopped before the database load began.
    running_ = active.loaded && active.loaded->Count() > 0;
    wake_.notify_all();
}

void ControllerRuntime::PostJournalMessage(const std::string& text) {
    const std::lock_guard lock(mutex_);
    Post(text);
}

// Takes no lock, because Load calls it with the mutex already held.
void ControllerRuntime::Post(const std::string& utf8) {
    journal_.push_back({nextMessageId_++, win::Utf8ToOem(utf8)});
}

std::vector<std::string> ControllerRuntime::JournalMessages() {
    std::vector<std::string> texts;
    for (const JournalMessage& message : journal_) {
        texts.push_back(message.text);
    }
    // Messages stay in the journal until acknowledged. If three are handed out and a fourth is
    // posted afterwards, AcknowledgeJournal erases the first three and keeps the fourth.
    handedOut_ = journal_.size();
    return texts;
}

void ControllerRuntime::AcknowledgeJournal() {
    journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(handedOut_));
    handedOut_ = 0;
}

const ControllerRuntime::JournalMessage& ControllerRuntime::FirstJournalMessage() const {
    if (journal_.empty()) {
        throw ControllerRefusal(netprotocol::errors::NoRollingMessages, "journal empty");
    }
    return journal_.front();
}

void ControllerRuntime::DeleteJournalMessage(std::uint32_t id) {
    for (auto it = journal_.begin(); it != journal_.end(); ++it) {
        if (it->id == id) {
            // Deleting a message already handed out shrinks that count; otherwise the next
            // acknowledgement would also erase one the client has not received.
            if (static_cast<std::size_t>(it - journal_.begin()) < handedOut_) {
                --handedOut_;
            }
            journal_.erase(it);
            return;
        }
    }
    throw ControllerRefusal(netprotocol::errors::NoRollingMessages, "no message " + std::to_string(id));
}

} // namespace testing_peers
