#include "compiler/codegen/OutputFileStream.h"

#include "compiler/codegen/tests/CodegenTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace codegen {
namespace {

class OutputFileStreamTest : public ::testing::Test {
protected:
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const std::string path = folder.File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    frontend::testing::SourceFolder folder;
};

// Pieces smaller and larger than what is gathered before a write, then the tail of another file, keep their order.
TEST_F(OutputFileStreamTest, PiecesAndACopiedTailArriveInOrder) {
    const std::string large(3 << 20, 'x');
    const std::string source = WriteFile("source.map", "head of the source|the shared tail\r\n");
    OutputFileStream file(folder.File("report.map"));
    file.Write("first ");
    file.Write(large);
    file.Write("after|");
    ASSERT_TRUE(file.CopyFrom(source, 19));
    file.Write("end");
    EXPECT_EQ(file.Size(), 6 + large.size() + 6 + 17 + 3);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(testing::ReadBytes(folder.File("report.map")), "first " + large + "after|the shared tail\r\nend");
}

// Pieces that fill what is gathered many times over, and overflow it at every size, arrive whole and in order.
TEST_F(OutputFileStreamTest, ManyPiecesFillTheGatherRepeatedly) {
    OutputFileStream file(folder.File("report.map"));
    std::string expected;
    for (int piece = 0; piece < 60; ++piece) {
        const std::string bytes(static_cast<std::size_t>(piece) * 7919 % 150000 + 1,
                                static_cast<char>('a' + piece % 26));
        file.Write(bytes);
        expected += bytes;
    }
    EXPECT_EQ(file.Size(), expected.size());
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(testing::ReadBytes(folder.File("report.map")), expected);
}

TEST_F(OutputFileStreamTest, AMissingOrShortSourceAppendsNothing) {
    const std::string source = WriteFile("short.map", "abc");
    OutputFileStream file(folder.File("report.map"));
    file.Write("head");
    EXPECT_FALSE(file.CopyFrom(folder.File("missing.map"), 0));
    EXPECT_FALSE(file.CopyFrom(source, 4));
    EXPECT_TRUE(file.CopyFrom(source, 3));
    EXPECT_EQ(file.Size(), 4u);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(testing::ReadBytes(folder.File("report.map")), "head");
}

// A report written over a longer one from an earlier translation keeps none of the old bytes; a stream dropped on the
// way (an error mid-translation) leaves the old report whole and nothing beside it.
TEST_F(OutputFileStreamTest, NoBytesOfALongerOldFileRemain) {
    const std::string old(1 << 20, 'o');
    const std::string source = WriteFile("source.map", "head|tail");
    {
        const std::string path = WriteFile("closed.map", old);
        OutputFileStream file(path);
        file.Write("new ");
        ASSERT_TRUE(file.CopyFrom(source, 5));
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(testing::ReadBytes(path), "new tail");
    }
    {
        // Larger than the stream gathers, so written at once.
        const std::string written(600 << 10, 'n');
        const std::string path = WriteFile("dropped.map", old);
        {
            OutputFileStream file(path);
            file.Write(written);
        }
        EXPECT_EQ(testing::ReadBytes(path), old);
        EXPECT_EQ(
            std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            3);
    }
}

TEST_F(OutputFileStreamTest, AFileThatCannotBeCreatedFailsOnClose) {
    OutputFileStream file(folder.File("no such folder/report.map"));
    file.Write("text");
    EXPECT_FALSE(file.CopyFrom(WriteFile("source.map", "abc"), 0));
    EXPECT_FALSE(file.Close());
}

} // namespace
} // namespace codegen
