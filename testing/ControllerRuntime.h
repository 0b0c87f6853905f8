#pragma once
// The controller's run-time system as the remote debugger sees it: the file store, two run-time environments
// (1 with its programs in directory 3, 2 with its programs in directory 8, selected by debug mode 2), each
// with the programs registered from its "programs.lst" by the last reload, the run in real time on a thread of
// its own, and the journal of messages.
//
// One mutex guards all of it: the peer holds Mutex() around every command, and the run thread takes it for
// each slice of execution. Methods below expect the caller to hold it, except those marked otherwise.

#include "testing/ControllerRuntimeFiles.h"
#include "testing/ControllerRuntimePrograms.h"
#include "testing/TemporaryFolder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_peers {

class ControllerRuntime {
public:
    struct RegisteredProgram {
        std::string name; // the file name in the program directory, OEM code page
        netprotocol::RemoteFileInfo info;
    };
    struct JournalMessage {
        std::uint32_t id;
        std::string text; // OEM code page
    };

    // The folder receives the files that programs are loaded from; a private temporary folder, removed at the
    // end, when empty.
    explicit ControllerRuntime(std::string workFolder = {});
    ~ControllerRuntime();
    ControllerRuntime(const ControllerRuntime&) = delete;
    ControllerRuntime& operator=(const ControllerRuntime&) = delete;

    std::mutex& Mutex() { return mutex_; }
    ControllerRuntimeFiles& Files() { return files_; }

    // Takes the mutex itself: the pause between two cycles of the run in real time.
    void SetCyclePeriod(std::uint32_t milliseconds);

    std::uint8_t DebugMode() const { return debugMode_; }
    // Modes 0, 1 and 2 stop the run; 3 and 4 end a session in mode 0, with the programs stopped (3) or running
    // again (4).
    void SetDebugMode(std::uint8_t mode);
    // The run-time environment that the execution commands drive: 2 in debug mode 2, else 1.
    std::uint8_t ActiveRte() const { return debugMode_ == 2 ? 2 : 1; }

    const std::vector<RegisteredProgram>& Programs(std::uint8_t rte) const;
    // Registers and loads the programs of the environment's "programs.lst"; on failure the programs loaded
    // before stay, and the cause goes to the journal.
    void ReloadPrograms(std::uint8_t rte);
    // The single-program changes of the registration; each loads the programs anew in their new order.
    void AddProgram(std::uint8_t rte, std::uint8_t directory, const std::string& file);
    void RemoveProgram(std::uint8_t rte, std::uint16_t number);
    void RenumberProgram(std::uint8_t rte, std::uint16_t from, std::uint16_t to);
    // Mode 1 loads the programs anew from their files; modes 2 and 0 put them back at the start of a cycle.
    void InitRte(std::uint8_t rte, std::uint8_t mode);

    // The programs of the active environment; refuses when none were loaded.
    ControllerRuntimePrograms& Loaded();
    // The same, refusing a number of no program.
    ControllerRuntimePrograms& Active(std::uint16_t program);
    bool IsRunning() const { return running_; }
    void Start(std::uint16_t program);
    void Stop(std::uint16_t program);
    // Ends the run in real time, as every command that executes instructions itself does first.
    void Halt() { running_ = false; }

    void BeginSystemDbLoad(std::uint8_t mode);
    // A new database restarts the run-time: every environment with a "programs.lst" registers and loads its
    // programs anew, against the new database, and the active one runs them.
    void EndSystemDbLoad();
    bool IsLoadingSystemDb() const { return loadingSystemDb_; }

    // Takes the mutex itself; the text in UTF-8.
    void PostJournalMessage(const std::string& text);
    // Every waiting message; the ones handed out here are removed by AcknowledgeJournal.
    std::vector<std::string> JournalMessages();
    void AcknowledgeJournal();
    std::uint32_t JournalCount() const { return static_cast<std::uint32_t>(journal_.size()); }
    // The oldest message; refuses when there is none.
    const JournalMessage& FirstJournalMessage() const;
    void DeleteJournalMessage(std::uint32_t id);

private:
    struct Environment {
        std::uint8_t directory;
        std::vector<RegisteredProgram> programs;
        std::unique_ptr<ControllerRuntimePrograms> loaded;
    };
    Environment& Find(std::uint8_t rte);
    const Environment& Find(std::uint8_t rte) const;
    // Registers and loads the code files (names with ".out") in this order; the registration is replaced only
    // when all of them load.
    void Load(Environment& environment, const std::vector<std::string>& files);
    // Registers and loads the programs named in the environment's "programs.lst".
    void LoadListed(Environment& environment);
    static std::vector<std::string> RegisteredFiles(const Environment& environment);
    void Post(const std::string& utf8);
    void RunLoop();

    std::string workFolder_;
    // A work folder of its own when none was given, removed with the run-time.
    std::optional<TemporaryFolder> ownFolder_;
    ControllerRuntimeFiles files_;
    Environment environments_[2] = {{ControllerRuntimeFiles::ProgramDirectory, {}, {}},
                                    {ControllerRuntimeFiles::DebugProgramDirectory, {}, {}}};
    std::uint8_t debugMode_ = 0;
    bool loadingSystemDb_ = false;
    std::deque<JournalMessage> journal_;
    std::uint32_t nextMessageId_ = 1;
    std::size_t handedOut_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool ending_ = false;
    std::uint32_t cyclePeriod_ = 100;
    std::thread runner_;
};

} // namespace testing_peers
