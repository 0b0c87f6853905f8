#include "studio/text_editor/CSTFileConverter.h"

#include "platform/win/CodePage.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace studio {

namespace {

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test has a folder of its own: the tests run side by side in separate processes.
class CSTFileConverterTest : public testing::Test {
protected:
    std::string Convert(const char* utf8) {
        std::ofstream(path_, std::ios::binary) << win::Utf8ToAnsi(utf8);
        EXPECT_TRUE(CSTFileConverter(path_).ConvertFile());
        return win::AnsiToUtf8(ReadFileBytes(path_));
    }

    testing_peers::TemporaryFolder temporary_;
    std::string folder_ = temporary_.Path().string();
    std::string path_ = temporary_.File("p.lg");
};

TEST_F(CSTFileConverterTest, OldTypeNamesBecomeTheNewOnes) {
    const std::pair<const char*, const char*> cases[] = {
        {"вещ a\r\nцел b", "Вещ32 a\r\nЦел16 b\r\n"}, // the last line gains its line end
        {"ВЕЩ x", "Вещ32 x\r\n"},                     // in any case
        {"  Цел y\r\n", "  Цел16 y\r\n"},
        {"Вещ32 z\r\n", "Вещ32 z\r\n"},                     // new names stay
        {"вещество = цел_1\r\n", "вещество = цел_1\r\n"},   // only whole words
        {"s = \"вещ\" : вещ\r\n", "s = \"вещ\" : вещ\r\n"}, // not in strings and comments
        {"(* вещ\r\nцел *) вещ v\r\n", "(* вещ\r\nцел *) Вещ32 v\r\n"},
        {"a\nb\r\n", "a\r\nb\r\n"},
        {"", ""},
    };
    for (const auto& [before, after] : cases) {
        EXPECT_EQ(Convert(before), after) << before;
    }
}

// A converter whose final replacement of the file fails, as a full or vanished folder would make it.
class FailingReplaceConverter : public CSTFileConverter {
public:
    using CSTFileConverter::CSTFileConverter;

protected:
    bool ReplaceTarget(const std::string&, const std::string&) override { return false; }
};

TEST_F(CSTFileConverterTest, AFileThatCannotBeReadOrReplacedStaysAsItWas) {
    EXPECT_FALSE(CSTFileConverter(folder_ + "/missing.lg").ConvertFile());
    EXPECT_FALSE(CSTFileConverter(folder_).ConvertFile());
    const std::string old = win::Utf8ToAnsi("вещ a");
    std::ofstream(path_, std::ios::binary) << old;
    EXPECT_FALSE(FailingReplaceConverter(path_).ConvertFile());
    EXPECT_EQ(ReadFileBytes(path_), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

} // namespace

} // namespace studio
