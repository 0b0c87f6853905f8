// Results of workstation programs as the debugger loads and computes them.

#include "probe/engine/TicCode.h"
#include "probe/engine/tests/TestProgram.h"
#include "probe/tests/DebuggerFixture.h"

namespace probetest {
namespace {

class RunResultsTest : public DebuggerTest {};

// A program that names an internal variable beyond the debugger's count cannot be loaded, and the text names the
// variable as programs write it, kind included.
TEST_F(RunResultsTest, MissingInternalVariablesAreNamedWithTheirKind) {
    ASSERT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("ZOZ").Get()), S_OK) << TakeError();
    ASSERT_EQ(debugger->Init(VLTargetCode{4, 0x0202, 8}), S_OK) << TakeError();
    struct Case {
        TicCode tic;
        std::uint16_t operandCode, number;
        std::string name;
    };
    const std::vector<Case> cases = {
        {tic::R32 + tic::MOV_DD, 27, 5000, "тс5000"},
        {tic::R32 + tic::MOV_DD, 31, 1025, "тч1025"},
        {tic::I16 + tic::MOV_DD, 25, 20000, "пц20000"},
        {tic::R32 + tic::MOV_DD, 21, 10241, "пв10241"},
    };
    for (const Case& c : cases) {
        enginetest::TestProgram program;
        const std::uint32_t d = program.AddWords(2);
        program.Emit(static_cast<std::uint16_t>(c.tic),
                     {enginetest::Op::Local(d), enginetest::Op::Internal(c.operandCode, c.number)});
        program.Emit(tic::END);
        const std::string base = (ProbeHome::Instance().Path() / ("internal-" + c.name)).string();
        program.Save(base);
        EXPECT_EQ(debugger->Load(B(base).Get()), E_FAIL) << c.name;
        EXPECT_EQ(TakeError(), "В программе \"" + base + "\" используется несуществующая переменная " + c.name + ".");
    }
}

} // namespace
} // namespace probetest
