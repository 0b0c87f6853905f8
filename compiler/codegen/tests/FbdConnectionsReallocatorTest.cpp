#include "compiler/codegen/FbdConnectionsReallocator.h"

#include "compiler/codegen/StSourceCodeGenerator.h"
#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/codegen/tests/TestTyper.h"
#include "compiler/frontend/SyntaxTree.h"

namespace codegen {
namespace {

using namespace frontend;

// Gives every name that starts with "LINE" the markers of a diagram's link line, as the diagram reader writes them.
class LineNamer : public NodeVisitorDefaultImpl {
public:
    Node* VisitIdentifier(Identifier* node) override {
        if (node->name.starts_with("LINE")) {
            node->name =
                std::string(FbdConnectionsReallocator::LineMarker) + node->name + FbdConnectionsReallocator::LineMarker;
        }
        return node;
    }
    Node* VisitProgram(Program* node) override {
        AcceptChild(node->body, *this);
        return node;
    }
    Node* VisitProcedure(Procedure* node) override {
        AcceptChild(node->body, *this);
        return node;
    }
};

class FbdConnectionsReallocatorTest : public testing::CodegenTest {
protected:
    // Parses, types and marks the project, reallocates its lines and gives back the regenerated text of program P.
    std::string Reallocate(const std::string& source) {
        Project& project = Parse(source);
        testing::TestTyper typer;
        project.Accept(typer);
        LineNamer namer;
        project.Accept(namer);
        FbdConnectionsReallocator reallocator;
        project.Accept(reallocator);
        StSourceCodeGenerator text(folder.Path(), "P");
        project.Accept(text);
        return testing::ReadAnsiText(folder.File("P.out.lg"));
    }
};

TEST_F(FbdConnectionsReallocatorTest, LinesTakeTheLowestFreeNumbersInDeclarationOrder) {
    const std::string text =
        Reallocate(testing::ProgramSource("Лог LINE1\nЛог LINE2\nЛог LINE3\nЛог keep\n",
                                          "пл1 = пл2 | пл4\nLINE1 = 1\nLINE2 = LINE1\nLINE3 = LINE2\nkeep = LINE3"));
    EXPECT_NE(text.find("    Начало\n      Лог keep\n    Конец\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  пл3 = 1\n  пл5 = пл3\n  пл6 = пл5\n  keep = пл6\n"), std::string::npos) << text;
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(FbdConnectionsReallocatorTest, EachKindAndUnitGetsItsOwnNumbers) {
    const std::string text =
        Reallocate(testing::ProgramSource("Вещ32 LINE1\nЦел16 LINE2\n", "LINE1 = 1.5\nLINE2 = 2\nQ",
                                          "Процедура Q\nНачало\nПеременные\nНачало\n"
                                          "Вещ32 LINE1\nКонец\nLINE1 = пв1\nКонец\n"));
    EXPECT_NE(text.find("  пв2 = 1.50000\n  пц1 = 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  пв3 = пв1\n"), std::string::npos) << text;
}

TEST_F(FbdConnectionsReallocatorTest, LineArrayLoopsRunThroughFreshNumbersPastThoseInUse) {
    // The project already uses ПЦ1 to ПЦ4, one of them through a loop of its own.
    const std::string text = Reallocate(testing::ProgramSource(
        "Цел16 LINEA[4]\nЦел16 x\n",
        "Для j[1...3] { пц[j] = 0 }\nпц4 = 0\nДля LINEI[1...4] { LINEA[LINEI] = x\nx = LINEA[LINEI] }"));
    const std::string loop = std::string("Для ") + FbdConnectionsReallocator::LineMarker + "LINEI" +
                             FbdConnectionsReallocator::LineMarker + "[5, 6, 7, 8]";
    EXPECT_NE(text.find(loop), std::string::npos) << text;
    EXPECT_NE(text.find("    пц[" + std::string(FbdConnectionsReallocator::LineMarker) + "LINEI"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("LINEA"), std::string::npos) << text;
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(FbdConnectionsReallocatorTest, Errors) {
    const std::string cases[] = {
        // A line of a type the internal variables do not have; nothing after it is rewritten.
        testing::ProgramSource("Цел32 LINE1\nЛог LINE2\n", "LINE2 = 1"),
        // A line used without declaration.
        testing::ProgramSource("Лог x\n", "x = LINE9"),
        // No number left: every ПЛ number the kernels accept is in use.
        testing::ProgramSource("Лог LINE1\n", "Для j[1...9999] { пл[j] = 0 }\nLINE1 = 1"),
    };
    for (const std::string& source : cases) {
        sink.errors.clear();
        factory.GetProject().Clear();
        const std::string text = Reallocate(source);
        ASSERT_EQ(sink.errors.size(), 1u) << source;
        EXPECT_EQ(sink.errors[0], 73) << source;
        EXPECT_NE(text.find("LINE"), std::string::npos) << "left as it was: " << text;
    }
}

TEST_F(FbdConnectionsReallocatorTest, LineNamesCarryTheMarkerAtBothEnds) {
    const std::string marker = FbdConnectionsReallocator::LineMarker;
    EXPECT_TRUE(FbdConnectionsReallocator::IsFbdLineName(marker));
    EXPECT_TRUE(FbdConnectionsReallocator::IsFbdLineName(marker + "12" + marker));
    EXPECT_FALSE(FbdConnectionsReallocator::IsFbdLineName(marker + "12"));
    EXPECT_FALSE(FbdConnectionsReallocator::IsFbdLineName("12" + marker));
    EXPECT_FALSE(FbdConnectionsReallocator::IsFbdLineName("x"));
}

} // namespace
} // namespace codegen
