// The kernel's log lines: file errors by their class, a text number without a text, and texts longer than any
// fixed buffer.

#include "engine/KernelMessageWriter.h"

#include "platform/win/CodePage.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each test drives KernelMessageWriter and then reads the whole log back through Lines, which
// yields the texts as UTF-8 without their stamps, to be compared in order with the expected ones.
// The fixture, and with it home_, is built anew for each test, so the log holds no line of another
// test.
class KernelMessageWriterTest : public ::testing::Test {
protected:
    // The lines of the log without their stamps.
    std::vector<std::string> Lines() const {
        std::ifstream in(std::filesystem::path(home_.Path()) / "SPC TAMO/Tamoplex/LOG/velmorengine.log",
                         std::ios::binary);
        const std::string text = win::AnsiToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            // The first " ] " ends the stamp, so a later one stays in the text; a line with
            // nothing after its stamp becomes an empty string.
            lines.push_back(line.substr(line.find(" ] ") + 3));
            at = end + 2;
        }
        return lines;
    }

    testing_peers::TemporaryHome home_;
};

TEST_F(KernelMessageWriterTest, FileErrorsAreLoggedByTheirClass) {
    using Throw = std::function<void()>;
    const std::vector<std::pair<Throw, std::string>> cases = {
        {[] { throw common::FileBase::AccessError("Ядро_wn.kls", "denied"); },
         "Ошибка. Нет доступа к файлу \"Ядро_wn.kls\"."},
        {[] { throw common::FileBase::ExistError("a", "exists"); }, "FileBase::ExistError \"a\""},
        {[] { throw common::FileBase::InvalError("b", "invalid"); }, "FileBase::InvalError \"b\""},
        {[] { throw common::FileBase::NoentError("c", "missing"); }, "FileBase::NoentError \"c\""},
        {[] { throw common::FileBase::EmFileError("d", "too many"); }, "FileBase::EmFileError \"d\""},
        {[] { throw common::FileBase::Error("e", "other"); }, "FileBase::Error \"e\""},
    };
    std::vector<std::string> expected;
    for (const auto& [raise, line] : cases) {
        try {
            raise();
        } catch (const common::FileBase::Error& e) {
            // Caught by reference to the base, the error keeps its real class, which decides the
            // line: AccessError gets a sentence, the others their class name and file. The second
            // constructor argument, such as "denied", appears in no line.
            kernel::KernelMessageWriter::PrintFileError(e);
        }
        expected.push_back(line);
    }
    EXPECT_EQ(Lines(), expected);
}

TEST_F(KernelMessageWriterTest, ANumberWithoutTextWritesTheStampAloneAndLongTextsStayWhole) {
    const std::string name(3000, 'x');
    kernel::KernelMessageWriter::PrintText(9999);
    kernel::KernelMessageWriter::PrintText(KernelText::FileNotFound, name.c_str());
    kernel::KernelMessageWriter::Print("%s/%d", name.c_str(), 42);
    // Comparing whole vectors also catches an extra or missing line; the last text is 3003
    // characters long.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "Ошибка. Файл \"" + name + "\" не найден.", name + "/42"}));
}

} // namespace
