// Calls of library and message functions in the old code, with a catalogue that the library core itself wrote: the
// library server is registered into the test's own registry and the libraries are saved through it.

#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/tests/LibraryFolder.h"
#include "compiler/codegen/OldCodeGenerator.h"
#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/codegen/tests/TestTyper.h"
#include "compiler/frontend/SyntaxTree.h"

namespace codegen {
namespace {

using namespace frontend;
using Words = std::vector<uint16_t>;

constexpr uint16_t CallsEnd = 0xFFFE;

class OldCodeGeneratorCallsTest : public testing::CodegenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Prepare());
        using analysis::testing::ArgumentSpec;
        const ArgumentSpec integer{"x", VT_I2, std::nullopt};
        library.SaveLibrary("system.kli", "system.kli",
                            {{"Beep", "", 12, {}, {}},
                             {"Сообщение", "", 40, {}, {}},
                             {"Max", "", 7, {integer, integer}, {}},
                             {"Show", "", 9, {{"x", VT_BSTR, std::nullopt}, {"x", VT_BOOL, std::nullopt}}, {}}},
                            true);
        library.SaveLibrary("user.kli", "user.kli", {{"Own", "", 5, {integer}, {}}});
        catalogue = std::make_unique<analysis::LibrarianCache>(analysis::testing::LinuxTarget);
    }

    // A program P with the statements after a declaration of the Цел16 variable a (slot 0) unless others are given.
    Words Generate(const std::string& statements, int runTimeSystem = 2,
                   const std::string& declarations = "Цел16 a\n") {
        NodeFactory own;
        EXPECT_TRUE(ParseString(
            "Программа P\nНачало\nПеременные\nНачало\n" + declarations + "Конец\n" + statements + "\nКонец\n", own));
        testing::TestTyper typer({{"Max", {DataType::Integer16}}});
        own.GetProject().Accept(typer);
        OldCodeGenerator generator(folder.Path(), catalogue.get(), "", runTimeSystem);
        own.GetProject().Accept(generator);
        return testing::ReadWords(folder.File("P.out"));
    }

    Words Lab() const { return testing::ReadWords(folder.File("P.lab")); }

    analysis::testing::LibraryFolder library;
    std::unique_ptr<analysis::LibrarianCache> catalogue;
};

TEST_F(OldCodeGeneratorCallsTest, LibraryCallWithoutArgumentsOrResults) {
    EXPECT_EQ(Generate("Beep()", 2, ""), (Words{94, 155, 0, 0, 95, 70, CallsEnd}));
    EXPECT_EQ(Lab(), (Words{12, 2}));
}

TEST_F(OldCodeGeneratorCallsTest, MessageCallTagsItsArguments) {
    EXPECT_EQ(Generate("Сообщение(a)"),
              (Words{1, 2,   4, 0,   0, 2,  0,   0, 0,   1, 2,   5, 0, 0,  234, 1,  1,  0, 0,  0,
                     0, 235, 3, 191, 1, 94, 191, 2, 192, 1, 155, 0, 0, 91, 3,   95, 92, 1, 70, CallsEnd}));
    EXPECT_EQ(Lab(), (Words{40, 31}));
}

TEST_F(OldCodeGeneratorCallsTest, ResultsComeDownAndStringsFollowTheCode) {
    const Words prefix = {1,   2,  4,  0,   0, 2,   0, 0, 0, // a into the first argument slot above the reserve
                          1,   2,  5,  0,   0, 234, 2,       // 2 into the next
                          191, 1,  94, 191, 3, 155, 0, 0, 91, 4, 95, 1,  2, 1,  0,
                          0,   2,  6,  0,   0,               // the result down into the caller's first free slot
                          1,   2,  0,  0,   0, 2,   1, 0, 0, // a = it
                          234, 69,                           // the string's address
                          1,   0,  0,  0,   0, 237, 1,       // the logical argument
                          191, 1,  94, 192, 1, 155, 0, 0, 91, 1, 95, 92, 1, 70, CallsEnd};
    struct Case {
        int runTimeSystem;
        std::string bytes;
    };
    for (const Case& c :
         {Case{1, std::string("\x8F\xE3\xE1\xAA\0\0", 6)}, Case{2, std::string("\xCF\xF3\xF1\xEA\0\0", 6)}}) {
        const Words words = Generate("a = Max(a, 2)\nShow(\"Пуск\", 1)", c.runTimeSystem);
        EXPECT_EQ(Words(words.begin(), words.begin() + 69), prefix) << c.runTimeSystem;
        EXPECT_EQ(testing::ReadBytes(folder.File("P.out")).substr(2 * 69), c.bytes) << c.runTimeSystem;
        EXPECT_EQ(Lab(), (Words{7, 9, 22, 60}));
    }
}

TEST_F(OldCodeGeneratorCallsTest, OnlySystemLibraryFunctions) {
    Generate("a = Own(1)");
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], 57);
}

} // namespace
} // namespace codegen
