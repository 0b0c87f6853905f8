/*
 * Lets a test run a real debugging session without a debugger, a controller or a user. The
 * session's requests travel through the mediator to the recording manager, which writes its
 * scripted answer into the request and appends a short text to a list; calls to the IDE's services
 * end in callbacks that do the same with a second list. A test sets the scripted answers first,
 * calls the session, and then compares the lists, whose order is part of what is checked. The
 * lists grow until a test clears them, so a test with several steps has to empty them in between.
 */
#pragma once
// A debug manager that records the requests it gets and answers them as scripted, documents that record the marks
// they are asked to show, and a project with a text and a diagram program around a debugging session.

#include "ProjectFixture.h"
#include "RecordingOutput.h"
#include "studio/project/ProjectDebugSession.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/WatchValueText.h"
#include "studio/shell/documents/CProgramDoc.h"
#include "studio/shell/mediator/Mediator.h"

#include <map>
#include <set>

namespace studio {

namespace debug_session_test {

using Requests = std::vector<std::string>;

// The kinds of the fixture's two programs: 32 for "Насосная.lg" and 16 for "Котёл.dfb". Each file
// entry and its document must be given the same one.
constexpr std::int32_t TextDocument = 32;
constexpr std::int32_t DiagramDocument = 16;

// Records each request as its code's low bytes in hex ("46:3" with the run mode) and answers success unless the
// code is in `refused`.
class RecordingDebugManager : public mediator::MAbonent {
public:
    // The top four bits of a code choose the prefix: 1 none, 4 "pane ", 5 "updater ", 6 "auto ".
    // Other messages are neither recorded nor claimed. For example 0x40000001 with the value 1
    // becomes "pane 1:1". Each case must cast the data to the type the sender passes with that
    // code.
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        if ((message.code >> 28) != 1 && (message.code >> 28) != 4 && (message.code >> 28) != 5 &&
            (message.code >> 28) != 6)
            return false;
        // Two hex digits and the terminator fit easily. Codes of one group that share a low byte
        // would look the same in the record.
        char code[8];
        std::snprintf(code, sizeof code, "%x", message.code & 0xFF);
        std::string entry = std::string((message.code >> 28) == 1   ? ""
                                        : (message.code >> 28) == 4 ? "pane "
                                        : (message.code >> 28) == 5 ? "updater "
                                                                    : "auto ") +
                            code;
        // Compared by the whole code, so the same low byte in another group is not refused.
        const bool ok = !refused.contains(message.code);
        switch (message.code) {
        // The integer these requests carry is only the place for the answer, so it is filled in
        // and not recorded.
        case DebugCommands::OpenServerDb:
        case DebugCommands::Restart:
        case DebugCommands::StepOver:
        case DebugCommands::RunCycle:
            *static_cast<std::int32_t*>(message.data) = ok ? 1 : 0;
            break;
        // Only the file name is recorded, since the full path holds the test's own folder and
        // could not be written into an expectation.
        case DebugCommands::Load: {
            auto& request = *static_cast<ProgramRequest*>(message.data);
            entry += ":" + std::filesystem::path(request.file).filename().string();
            request.result = ok ? 1 : 0;
            break;
        }
        case DebugCommands::Run: {
            auto& request = *static_cast<RunRequest*>(message.data);
            entry += ":" + std::to_string(request.mode);
            request.result = ok ? 1 : 0;
            // The run is recorded before the event is sent, because handling the event may send
            // further requests that belong after it. The early return keeps the run from being
            // recorded a second time below.
            if (pauseOnRun) {
                asked.push_back(entry);
                std::uint8_t nothing = 0;
                Event(DebugEvents::Paused, &nothing);
                return true;
            }
            break;
        }
        // The flag is recorded first because an insertion then overwrites it with the answer:
        // "50:Насосная.lg:4:0:0" shows the 0 that was sent, even though the sender reads back 1. A
        // removal leaves the flag untouched.
        case DebugCommands::InsertBreakPoint:
        case DebugCommands::RemoveBreakPoint: {
            auto& request = *static_cast<BreakPointRequest*>(message.data);
            entry += ":" + std::string(request.file) + ":" + std::to_string(request.type) + ":" +
                     std::to_string(request.number) + ":" + std::to_string(request.flag);
            if (message.code == DebugCommands::InsertBreakPoint)
                request.flag = ok ? 1 : 0;
            break;
        }
        // The suffix tells the two kinds of connection apart: "5:0" when the controller is
        // programmed, "5:1" when a session starts on it.
        case DebugCommands::ConnectController: {
            auto& request = *static_cast<ControllerConnectRequest*>(message.data);
            entry += ":" + std::to_string(request.debugging);
            request.result = ok ? 1 : 0;
            break;
        }
        // Folder and address are kept in fields of their own and not in the entry, so request
        // lists stay the same whichever folder or computer a test uses.
        case DebugCommands::OpenControllerDb: {
            auto& request = *static_cast<ControllerDbRequest*>(message.data);
            entry += ":" + std::to_string(request.create);
            databaseFolder = request.folder;
            databaseAddress = std::string(request.address) + ":" + std::to_string(request.port);
            request.result = ok ? 1 : 0;
            break;
        }
        case DebugCommands::AppendProgramToLoadList: {
            auto& request = *static_cast<ProgramRequest*>(message.data);
            entry += ":" + std::filesystem::path(request.file).filename().string();
            request.result = ok ? 1 : 0;
            break;
        }
        // A question rather than a command: the answer comes from `loaded`, and `refused` has no
        // effect on it.
        case DebugCommands::ProgramListLoaded:
            *static_cast<std::int32_t*>(message.data) = loaded;
            break;
        // Reload comes first and start second, so "12:1:0" is a reload without a start.
        case DebugCommands::LoadProgramList: {
            auto& request = *static_cast<ProgramListLoad*>(message.data);
            entry += ":" + std::to_string(request.reload) + ":" + std::to_string(request.start);
            request.result = ok ? 1 : 0;
            break;
        }
        case DebugCommands::LoadSystemDb: {
            auto& request = *static_cast<SystemDbRequest*>(message.data);
            databaseFolder = request.folder;
            request.result = ok ? 1 : 0;
            break;
        }
        case DebugCommands::InitControllerRte: {
            auto& request = *static_cast<RteInitRequest*>(message.data);
            entry += ":" + std::to_string(request.mode);
            request.result = ok ? 1 : 0;
            break;
        }
        // The data here is a single byte; reading it as the 32-bit value of the group further down
        // would run past its end.
        case DebugCommands::SetDebugMode:
        case DebugCommands::SetRollingOutputMode:
            entry += ":" + std::to_string(*static_cast<std::uint8_t*>(message.data));
            break;
        // A read records what was asked for and hands back the scripted value; a write, below,
        // also records the value it was given. Types appear in hex, numbers and attributes in
        // decimal.
        case DebugValueRequests::ReadDatabaseVariable: {
            auto& request = *static_cast<DatabaseValueRequest*>(message.data);
            entry += ":" + Hex(request.type) + ":" + std::to_string(request.number) + ":" +
                     std::to_string(request.attribute);
            request.value = databaseValue;
            break;
        }
        case DebugValueRequests::WriteDatabaseVariable: {
            const auto& request = *static_cast<DatabaseValueRequest*>(message.data);
            entry += ":" + Hex(request.type) + ":" + std::to_string(request.number) + ":" +
                     std::to_string(request.attribute) + ":" + Shown(request.value);
            break;
        }
        case DebugValueRequests::WriteInternalVariable: {
            const auto& request = *static_cast<InternalValueRequest*>(message.data);
            entry += ":" + Hex(request.type) + ":" + std::to_string(request.number) + ":" + Shown(request.value);
            break;
        }
        case DebugValueRequests::ReadVariableByName: {
            auto& request = *static_cast<VariableValueRequest*>(message.data);
            entry += ":" + request.name;
            request.value = variableValue;
            break;
        }
        case DebugValueRequests::WriteVariableByName: {
            const auto& request = *static_cast<VariableValueRequest*>(message.data);
            entry += ":" + request.name + ":" + Shown(request.value);
            break;
        }
        case DebugValueRequests::WriteArrayElement: {
            const auto& request = *static_cast<ArrayValueRequest*>(message.data);
            entry += ":" + request.name + ":" + std::to_string(request.index) + ":" + Shown(request.value);
            break;
        }
        // The integer is an input here and is recorded as it came; nothing is written back.
        case DebugCommands::CloseDebugger:
        case 0x40000001:
        case 0x60000001:
        case DebugCommands::SetExchangeMode:
        case DebugCommands::RemoveAllBreakPoints:
        case DebugCommands::SetStepTime:
        case DebugCommands::SetCycleTime:
            entry += ":" + std::to_string(*static_cast<std::int32_t*>(message.data));
            break;
        // The data of other codes is left alone, as its type is not known here; only the code is
        // recorded.
        default:
            break;
        }
        // Refused requests are recorded too, so a refusal shows up as the request after which the
        // sequence breaks off.
        asked.push_back(entry);
        return true;
    }

    // An event of the debugger, as the debug manager sends it to the IDE.
    void Event(std::uint32_t code, void* data) {
        mediator::MediatorMessage message(code, data, mediator::MediatorMessage::BroadcastRequest);
        Send(message);
    }

    Requests asked;
    // The controller-database folder of the last database load or open.
    std::string databaseFolder;
    // The database computer given with the last opening of the controller database, "address:port".
    std::string databaseAddress;
    // Whole codes. They matter only for requests that report success; scripted values and `loaded`
    // are handed out regardless.
    std::set<std::uint32_t> refused;
    // The debugger stops at a breakpoint on the first step of a run, before the run request returns.
    bool pauseOnRun = false;
    // The controller's answer whether it holds the programs of the load list.
    std::int32_t loaded = 0;
    // The answers to value reads.
    com::Variant databaseValue;
    com::Variant variableValue;

private:
    // The format expects an unsigned argument, hence the cast; eight digits and the terminator fit
    // in the buffer.
    static std::string Hex(std::int32_t code) {
        char text[12];
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(code));
        return text;
    }
    // Goes through the same display conversion as watch values, so an expectation states the type
    // and then the value, separated by a space.
    static std::string Shown(const com::Variant& value) {
        const WatchValueDisplay shown = DisplayWatchValue(value);
        return shown.type + " " + shown.value;
    }
};

// A document that keeps its breakpoints as the editors do and records the marks of execution.
class RecordingDocument : public CProgramDoc {
public:
    bool Show() override { return true; }
    bool Open(const std::string&, bool) override { return true; }
    bool Save(int) override { return true; }
    bool SaveAs(const std::string&) override { return true; }
    bool CloseWindow(const FrameState&) override { return true; }
    void ActivateFrame() override {}
    // Every call adds the entry and reports it as the only change; toggling twice therefore adds
    // it twice and removes nothing.
    void ToggleBreakpoint() override {
        changes_ = {toggled};
        breakpoints_.push_back(toggled);
    }
    void ShowLinePosition(int line, bool) override { marks.push_back("line " + std::to_string(line)); }
    // The mark also goes to the shared list when one is set, so a test can see whether a document
    // was marked before or after a refresh of the values.
    void ShowPosition(int kind, int id, bool) override {
        marks.push_back("element " + std::to_string(kind) + ":" + std::to_string(id));
        if (views != nullptr)
            views->push_back(marks.back());
    }
    void ClearPosition() override { marks.push_back("clear"); }
    void SetReadOnly(bool readOnly) override { marks.push_back(readOnly ? "locked" : "unlocked"); }
    bool LinkDataArrays() override {
        marks.push_back("linked");
        return true;
    }
    // Looks the number up without creating an entry: an unknown loop gives no counter at all,
    // which differs from a counter of 0.
    std::optional<LoopCounter> GetLoopCounter(int number) const override {
        const auto found = loops.find(number);
        return found == loops.end() ? std::nullopt : std::optional(found->second);
    }
    // Unlike the getter, this creates the loop when the number is new.
    void SetLoopCounter(int number, std::uint32_t counter) override { loops[number].counter = counter; }
    // The call is noted even for an empty list, and a number not seen before gets a loop with its
    // counter at 0.
    void ResetLoopCounters(const std::vector<std::int32_t>& numbers) override {
        resets.push_back(numbers);
        for (const std::int32_t number : numbers)
            loops[number].counter = 0;
    }
    void ClearOnlineValues() override { marks.push_back("values cleared"); }

    // Set by the test before the toggle; it is the entry that will be added.
    BreakpointEntry toggled;
    std::vector<std::string> marks;
    // The FOR loops of a diagram by number, and the loops each end of a cycle set back.
    std::map<int, LoopCounter> loops;
    std::vector<std::vector<std::int32_t>> resets;
    // Where the marks shown go besides, in order with the views' refreshes.
    std::vector<std::string>* views = nullptr;
};

// Owns everything the session works with and exposes it to the tests. The scripted members start
// out empty, so by default questions are answered No, dialogs are cancelled and translation
// succeeds.
class ProjectDebugSessionTest : public ProjectFixture {
protected:
    // The order counts: the thread and the debug manager join the mediator, then the project gets
    // its path, entries and documents, and the session is created last, when all it refers to is
    // in place.
    void SetUp() override {
        ProjectFixture::SetUp();
        mediator_.RegisterThread();
        mediator_.Subscribe(debugManager_);
        ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
        manager_->SetTargetCode(4 | (0x0202u << 16), 13);
        manager_->AddFileEntry("Насосная.lg", {TextDocument, FrameState::Program, 0});
        manager_->AddFileEntry("Котёл.dfb", {DiagramDocument, FrameState::Program, 0});
        text_.SetPathName(Path("Насосная.lg"));
        text_.SetFrameState({TextDocument, FrameState::Program, 0});
        diagram_.SetPathName(Path("Котёл.dfb"));
        diagram_.SetFrameState({DiagramDocument, FrameState::Program, 0});
        manager_->GetModel().SetFileDocument("Насосная.lg", &text_);
        manager_->GetModel().SetFileDocument("Котёл.dfb", &diagram_);
        // Written before the units are rebuilt, so the text program's source exists by then. The
        // diagram's file is not written; tests that need it do so themselves.
        WriteFile("Насосная.lg", "Программа Насосная\n");
        manager_->GetModel().RebuildUnits(0);

        DebugSessionServices services;
        // Only records and reports the scripted result. No code files are produced, so a test
        // about stale code has to set the file times itself.
        services.translateProject = [this] {
            calls_.push_back("translate");
            return translates_;
        };
        services.activeDocument = [this] { return active_; };
        services.openDocument = [this](const std::string& file) {
            calls_.push_back("open " + file);
            return manager_->GetModel().GetFileEntry(file)->document;
        };
        services.setDebugToolbars = [this](bool debugging) {
            calls_.push_back(debugging ? "debug bars" : "edit bars");
        };
        services.showCycleCounter = [this](int done, int total) {
            calls_.push_back(std::to_string(done) + " : " + std::to_string(total));
        };
        // Work runs at once unless a test asks for deferral; then it is only stored, and the test
        // has to run it.
        services.later = [this](std::function<void()> work) {
            if (defers_)
                deferred_.push_back(std::move(work));
            else
                work();
        };
        services.showTimes = [this](int stepTime, int cycleTime) {
            calls_.push_back(std::to_string(stepTime) + " ms, " + std::to_string(cycleTime) + " ms");
        };
        services.enableValueEditing = [this](bool enable) { calls_.push_back(enable ? "editable" : "read-only"); };
        services.refreshActiveDiagram = [this](bool redraw) { views_.push_back(redraw ? "values drawn" : "values"); };
        services.commandsChanged = [this] { ++commandUpdates_; };
        // Keeps just the first line of the question, so expectations need not repeat the longer
        // text after it. Answers are used up from the front: with {true} the first question gets
        // Yes and the second No.
        services.ask = [this](const std::string& question) {
            calls_.push_back("ask " + question.substr(0, question.find('\n')));
            const bool yes = !answers_.empty() && answers_.front();
            if (!answers_.empty())
                answers_.erase(answers_.begin());
            return yes;
        };
        services.warn = [this](const std::string& text) { calls_.push_back("warn " + text); };
        // Records the choice the dialog opens with, before it is replaced, which lets a test see
        // the stored settings: "programming 101" is programs and run-time environment without the
        // database.
        services.programmingDialog = [this](ControllerProgrammingChoice& choice) {
            calls_.push_back("programming " + std::to_string(choice.programs) + std::to_string(choice.database) +
                             std::to_string(choice.runtime));
            if (!programmingChoice_)
                return false;
            choice = *programmingChoice_;
            return true;
        };
        services.chooseProgramsToUpdate = [this](const std::string& program) {
            calls_.push_back("choose '" + program + "'");
            return chosenPrograms_;
        };
        // Each confirmation takes the next path and stores it in the project; with none left the
        // sheet counts as cancelled and the project keeps its path.
        services.editChannelPath = [this] {
            calls_.push_back("properties");
            if (channelPaths_.empty())
                return false;
            manager_->SetDbPath(channelPaths_.front());
            channelPaths_.erase(channelPaths_.begin());
            return true;
        };
        session_ = std::make_unique<ProjectDebugSession>(*manager_, output_, services, mediator_);
    }
    // Undoes the set-up in reverse. The session goes first, while the mediator, the manager and
    // the services it was given still exist.
    void TearDown() override {
        session_.reset();
        mediator_.Unsubscribe(debugManager_);
        mediator_.UnregisterThread();
        ProjectFixture::TearDown();
    }

    // Brings a test to a running session with empty lists, so later checks see only what follows.
    // `views_` and `commandUpdates_` are not reset. The fatal check leaves only this helper, not
    // the calling test.
    void Start() {
        ASSERT_TRUE(session_->RunProject());
        debugManager_.asked.clear();
        calls_.clear();
        text_.marks.clear();
        diagram_.marks.clear();
    }

    mediator::Mediator mediator_;
    RecordingDebugManager debugManager_;
    RecordingOutput output_;
    RecordingDocument text_;
    RecordingDocument diagram_;
    // No document is active until a test sets one.
    CProgramDoc* active_ = nullptr;
    std::unique_ptr<ProjectDebugSession> session_;
    // Holds the service calls in one sequence, so the order between, say, a question and a
    // translation can be checked.
    std::vector<std::string> calls_;
    // The refreshes of the active diagram's values, and the marks of documents that note them here.
    std::vector<std::string> views_;
    int commandUpdates_ = 0;
    // The user's answers to the questions, the dialogs' choices and the channel folders the property sheet sets.
    std::vector<bool> answers_;
    std::optional<ControllerProgrammingChoice> programmingChoice_;
    std::optional<std::vector<std::string>> chosenPrograms_;
    std::vector<std::string> channelPaths_;
    // With false the translation is still recorded, but it reports failure.
    bool translates_ = true;
    // The work the session leaves for later is kept here instead of being done at once.
    bool defers_ = false;
    // Filled only while `defers_` is set; nothing in the fixture runs this work.
    std::vector<std::function<void()>> deferred_;
};

} // namespace debug_session_test

} // namespace studio
