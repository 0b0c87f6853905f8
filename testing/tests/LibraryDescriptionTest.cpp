/*
 * Checks that a text description of a function library becomes the expected binary library file.
 * One test builds the file's bytes by hand and compares them with what LibraryDescription::Write
 * put into the temporary folder; the other feeds it faulty descriptions and compares the error
 * texts.
 */
#include "testing/LibraryDescription.h"

#include "shelf/tests/ShelfTestFiles.h"
#include "testing/DescriptionText.h"

#include <gtest/gtest.h>

namespace {

using shelf::testing::Bytes;
using testing_peers::DescriptionText;
using testing_peers::LibraryDescription;

class LibraryDescriptionTest : public ::testing::Test {
protected:
    testing_peers::TemporaryFolder folder_;
};

TEST_F(LibraryDescriptionTest, TheLibraryFileHoldsWhatIsDescribed) {
    LibraryDescription::Write(
        "# a library\n"
        "library Name=\"Проба\" Description=\"Описание\" IsSystem=1\n"
        "function Number=7 Name1=\"Один\" Name2=\"one\" ExecuteName=\"One\" IsArgsCountIndefinite=1\n"
        "argument Name=\"а\" Type=2\n"
        "result Name=\"р\" Type=4\n"
        "\n"
        "function Number=0x10 Name1=\"Два\"\n",
        (folder_ / "Проба.kli").string());
    Bytes expected;
    // Library fields come first, then the number of functions, 2.
    expected.U16(3).U16(0).Str("Проба").Str("Описание").U32(1).U32(0).U32(2);
    // Name fields that the description leaves out are written as empty strings, so their places
    // stay filled. The word after the names is 6 with IsArgsCountIndefinite=1 and 4 for the second
    // function, which does not set it.
    expected.U32(7).Str("Один").Str("one").Str("").Str("One").U32(6).U32(0);
    expected.U32(1).Str("а").U16(2).U32(0).U32(1).Str("р").U16(4);
    // Number=0x10 is read as hexadecimal, hence 16.
    expected.U32(16).Str("Два").Str("").Str("").Str("").U32(4).U32(0).U32(0).U32(0);
    expected.U32(0);
    EXPECT_EQ(shelf::testing::ReadBytes(folder_ / "Проба.kli"), expected.Data());
    // One Write call also leaves three .kls files next to the .kli, named after its stem. Only
    // their presence is tested, not their content.
    for (const char* copy : {"Проба_wn.kls", "Проба_lx.kls", "Проба_qx.kls"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / copy)) << copy;
}

TEST_F(LibraryDescriptionTest, FaultsNameTheirLine) {
    // Order matters in a description: a function needs a library line before it, and an argument
    // right after the library line is refused. A quoted "1" is no number, blank lines count
    // towards the line number, and a missing library line is reported without one because no
    // single line is at fault.
    const std::pair<const char*, const char*> cases[] = {
        {"function Number=1\n", "line 1: no library line before function"},
        {"library Name=5\n", "line 1: a value of the wrong kind for Name"},
        {"library Name=\"x\"\nfunction Number=x\n", "line 2: not a number: x"},
        {"library Name=\"x\"\nfunction Number=\"1\"\n", "line 2: not a number: 1"},
        {"library Name=\"x\"\nargument Name=\"a\" Type=2\n", "line 2: no item argument here"},
        {"library Name=\"x\"\n\nfunction Colour=1\n", "line 3: no field Colour"},
        {"library Name=\"x\"\nlibrary Name=\"y\"\n", "line 2: a second library"},
        {"library Name=\"x\n", "line 1: a text without its closing quote"},
        {"# nothing\n", "no library line"},
    };
    for (const auto& [description, message] : cases) {
        try {
            LibraryDescription::Write(description, (folder_ / "bad.kli").string());
            ADD_FAILURE() << description;
        } catch (const DescriptionText::Error& error) {
            // The description is printed with a mismatch, since several cases share the same line
            // number.
            EXPECT_EQ(std::string(error.what()), message) << description;
        }
    }
}

} // namespace
