// A diagram program with a FOR loop over a data array of three, stepped through by the real local debugger as the
// IDE's debugging session drives it: the counter the loop shows follows its passes, starts again with every cycle,
// and is gone with the values shown when the session ends.

#include "probe/tests/DebuggerFixture.h"
#include "studio/debugging/CDebugManager.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectDebugSession.h"
#include "studio/project/tests/RecordingOutput.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DocumentKind.h"
#include "studio/shell/mediator/Mediator.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

constexpr std::int32_t LoopKind = 308;
constexpr std::int32_t ExpressionKind = 325;

// The scheme as the session marks it: what the loop shows at each report of the loop as the place of execution,
// and "|" at each end of a cycle.
class MarkedScheme : public CFBDEditorDoc {
public:
    void ShowPosition(int kind, int id, bool scroll) override {
        CFBDEditorDoc::ShowPosition(kind, id, scroll);
        if (kind == LoopKind)
            shown.push_back(std::to_string(GetLoopCounter(id)->counter));
    }
    void ResetLoopCounters(const std::vector<std::int32_t>& numbers) override {
        CFBDEditorDoc::ResetLoopCounters(numbers);
        shown.push_back("|");
    }

    std::vector<std::string> shown;
};

class DebugLoopCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path program = probetest::ProbeHome::Instance().Station("Накопление");
        folder_ = program.parent_path();
        peer_.Start();
        mediator::Mediator::Instance().RegisterThread();
        // The demo's workstation target, with the one program of the test.
        ASSERT_TRUE(project_.SetProjectFilePath((folder_ / "demo.fbp").string()));
        project_.SetTargetCode(4 | (0x0202u << 16), 13);
        project_.AddFileEntry("Накопление.dfb", {FbdDocument, FrameState::Program, 0});
        ASSERT_TRUE(scheme_.SetPathName((folder_ / "Накопление.dfb").string()));
        scheme_.SetFrameState(FbdDocument, FrameState::Program, 0);
        ASSERT_TRUE(scheme_.Open(scheme_.GetPathName(), false));
        project_.GetModel().SetFileDocument("Накопление.dfb", &scheme_);
        debugManager_ = std::make_unique<CDebugManager>(
            DebugSession{[this] { return project_.GetTargetCode(); }, [] { return 0; }, DebugSession::ComCreator()});
        session_ = std::make_unique<ProjectDebugSession>(project_, output_, DebugSessionServices{},
                                                         mediator::Mediator::Instance());
    }
    void TearDown() override {
        session_.reset();
        debugManager_.reset();
        mediator::Mediator::Instance().UnregisterThread();
    }

    std::filesystem::path folder_;
    testing_peers::ScadaPeer peer_{testing_peers::ScadaPeer::ReadFixture(std::string(EXAMPLES_DIR) + "/demo/zoz.txt")};
    CProjectManager project_{ProjectEnvironment{}};
    MarkedScheme scheme_;
    RecordingOutput output_;
    std::unique_ptr<CDebugManager> debugManager_;
    std::unique_ptr<ProjectDebugSession> session_;
};

TEST_F(DebugLoopCounterTest, TheLoopShowsItsPassesWhileSteppedAndNothingAfterTheSession) {
    project_.SetHandMode(DebugModes::Manual);
    ASSERT_TRUE(session_->LoadProgram("Накопление"));
    ASSERT_TRUE(session_->IsDebugging());
    const auto& loop = static_cast<const CFBDElemSequenceOp&>(*scheme_.FindElement(LoopKind, 1));
    EXPECT_EQ(loop.GetIterationCount(), 3) << "linked to its data array when the program was loaded";

    while (std::count(scheme_.shown.begin(), scheme_.shown.end(), "|") < 2)
        ASSERT_TRUE(session_->Step(DebugCommands::StepOver)) << ::testing::PrintToString(scheme_.shown);
    EXPECT_EQ(scheme_.shown, (std::vector<std::string>{"1", "2", "3", "0", "|", "1", "2", "3", "0", "|"}));

    ASSERT_TRUE(session_->Step(DebugCommands::StepOver));
    while (scheme_.shown.back() != "1")
        ASSERT_TRUE(session_->Step(DebugCommands::StepOver));
    EXPECT_EQ(loop.GetLoopCounter(), 1);
    // A value shown on the halving expression while the program stands.
    CFBDElement& halving = *scheme_.FindElement(ExpressionKind, 1);
    halving.SetOutputValue(1, "0.5");
    ASSERT_TRUE(session_->StopDebug());
    EXPECT_EQ(loop.GetLoopCounter(), 0);
    EXPECT_EQ(halving.GetOutputs().front()->GetCurrentValue(), "");
    EXPECT_EQ(halving.GetOutputs().front()->GetPreviousValue(), "");
}

} // namespace

} // namespace studio
