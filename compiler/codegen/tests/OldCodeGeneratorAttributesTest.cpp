// Attributes of system variables in the old code, with the attribute tables of a stand-in VLTagMeta beside the
// test: a controller table that knows attributes 1 and 5 of kind 0x200, and no server table.

#include "compiler/codegen/OldCodeGenerator.h"
#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/codegen/tests/TestTyper.h"

namespace codegen {
namespace {

using Words = std::vector<uint16_t>;

class OldCodeGeneratorAttributesTest : public testing::CodegenTest {
protected:
    Words Generate(const std::string& statement, int runTimeSystem) {
        frontend::NodeFactory own;
        EXPECT_TRUE(frontend::ParseString(
            "Программа P\nНачало\nПеременные\nНачало\nВещ32 r\nКонец\n" + statement + "\nКонец\n", own));
        testing::TestTyper typer;
        own.GetProject().Accept(typer);
        OldCodeGenerator generator(folder.Path(), nullptr, "", runTimeSystem);
        own.GetProject().Accept(generator);
        return testing::ReadWords(folder.File("P.out"));
    }
};

TEST_F(OldCodeGeneratorAttributesTest, ControllerAttributesCarryShiftTypeAndOffset) {
    // Attribute 1: VT_R4 (type 4), shift 0, offset 103; attribute 5: VT_BSTR (type 7), shift 3, offset 4.
    EXPECT_EQ(Generate("r = ва3.а1", 1), (Words{1, 3, 0, 0, 0, 0x284, 2, 0, 103, 70, 0xFFFE}));
    EXPECT_EQ(Generate("ва2.а5 = ва3.а5", 1), (Words{1, 0x29F, 1, 0, 4, 0x29F, 2, 0, 4, 70, 0xFFFE}));
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(OldCodeGeneratorAttributesTest, UnknownAttributesAndMissingTablesAreGenerationErrors) {
    for (const auto& [statement, runTimeSystem] :
         {std::pair<std::string, int>{"r = ва3.а2", 1}, {"r = ва3.а1", 2}, {"r = пц3.а1", 1}}) {
        sink.errors.clear();
        Generate(statement, runTimeSystem);
        ASSERT_EQ(sink.errors.size(), 1u) << statement;
        EXPECT_EQ(sink.errors[0], 57) << statement;
    }
}

} // namespace
} // namespace codegen
