#include "compiler/codegen/BufferedFile.h"

#include "compiler/codegen/tests/CodegenTestSupport.h"

#include <fstream>
#include <iterator>

namespace codegen {
namespace {

// Writes of a few bytes across the buffer's end, a write larger than the buffer with bytes buffered before it, one
// exactly as large onto an empty buffer, and a seek back over written bytes all land in the file in order.
TEST(BufferedFileTest, PiecesOfEverySizeArriveInOrder) {
    const frontend::testing::SourceFolder folder;
    const std::string path = folder.File("data.bin");
    std::string expected;
    {
        BufferedFile file(path, common::FileBase::WriteCreateFlags, common::FileBase::ReadWriteMode);
        const auto write = [&](const std::string& bytes) {
            EXPECT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
            expected += bytes;
        };
        for (int i = 0; i < 40000; ++i) {
            write(std::string(static_cast<std::size_t>(1 + i % 4), static_cast<char>('a' + i % 26)));
        }
        write(std::string(200000, 'L'));
        write(std::string(1 << 16, 'E'));
        write("tail");
        file.Seek(3, common::FileBase::SeekSet);
        EXPECT_EQ(file.Write("XYZ", 3), 3u);
        expected.replace(3, 3, "XYZ");
        file.Flush();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

} // namespace
} // namespace codegen
