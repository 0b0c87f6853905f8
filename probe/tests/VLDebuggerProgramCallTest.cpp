// Program calls of controller mode: a library function asks for another loaded program, which runs from its
// first position once the calling program has reached its next one; when it ends, the main program goes on
// from where it stood. The module's journal lines reach the sink as they are reported.

#include "common/InstructionSet.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "probe/tests/DebuggerFixture.h"
#include "testing/ControllerUdpClient.h"

namespace probetest {
namespace {

using interpretertest::Argument;
using interpretertest::Op;
using interpretertest::TestProgram;

class ProgramCallTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        const std::filesystem::path folder = ProbeHome::Instance().Path() / "calls";
        std::filesystem::create_directories(folder);
        // The main program: calls the module with the index, then one more position, then its end.
        TestProgram main(3);
        const std::uint32_t index = main.AddDword(2);
        const std::uint32_t accepted = main.AddDword(0);
        main.CallNamed("ProbeCallProgram", 0,
                       {{Argument{VT_I4, Op::Local(accepted)}}, {Argument{VT_I4, Op::Local(index)}}});
        main.Jump(tic::JMP, 2);
        main.Emit(tic::END);
        mainPath = main.Save((folder / "Главная").string());
        WriteDebugPoints(mainPath + ".deb", {{0, 1, 1, "Главная.lg"}, {1, 1, 2, ""}});
        for (const std::string name : {"Первая", "Вторая"}) {
            TestProgram called(3);
            called.Jump(tic::JMP, 1);
            called.Emit(tic::END);
            const std::string path = called.Save((folder / name).string());
            WriteDebugPoints(path + ".deb", {{0, 2, 1, name + ".lg"}});
            paths.push_back(path);
        }
        ASSERT_EQ(database->OpenControllerDB(B(controllerDatabase.Path()).Get(), B("127.0.0.1").Get(),
                                             testing_peers::ControllerUdpClient::FreePort()),
                  S_OK);
        ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{3, 0x0101, 7}));
        for (const std::string& path : {mainPath, paths[0], paths[1]}) {
            ASSERT_EQ(debugger->Load(B(path).Get()), S_OK) << TakeError();
        }
        ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
        EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Главная.lg", "pos 1 1"}));
    }

    ControllerFolderGuard controllerDatabase;
    std::string mainPath;
    std::vector<std::string> paths;
};

TEST_F(ProgramCallTest, CalledProgramRunsAtTheNextPositionAndTheMainProgramResumesAfterIt) {
    ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"rolling call 2", "file Вторая.lg", "pos 2 1"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Главная.lg", "pos 1 2"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"end", "file Главная.lg", "pos 1 1"}));

    // A whole cycle takes the same way: the call, the called program, the rest of the main program.
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"rolling call 2", "end", "file Главная.lg", "pos 1 1"}));
}

TEST_F(ProgramCallTest, StepOverRunsTheCalledProgramAsOneStep) {
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"rolling call 2", "file Главная.lg", "pos 1 2"}));
}

} // namespace
} // namespace probetest
