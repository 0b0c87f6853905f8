/*
 * Checks two lookups that start from a channel folder's path: where the common database file lies,
 * and which channel number the folder's name carries. The first needs real files, so its fixture
 * builds one folder with the common file and one without it, and the cases refer to them by marks
 * that are expanded when the test runs. The second works on the text of the path alone and needs
 * nothing on disk.
 */
#include "studio/project/DbCommonFilePath.h"

#include "testing/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace studio {

namespace {

struct CommonFileCase {
    // "{}" stands for a folder that holds "DB_COMMON.DAT", "{empty}" for one that does not.
    const char* channelFolder;
    // The expected path, with the same marks as the input; empty when the input does not name a
    // channel folder inside another folder.
    const char* path;
    bool exists;
};

// Replaces the first occurrence of each mark and leaves other text alone, so "{}/KANAL.3" becomes
// the full folder's path followed by "/KANAL.3" and an empty string stays empty.
std::string Expand(std::string text, const std::string& full, const std::string& empty) {
    for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"{empty}", empty}, {"{}", full}}) {
        // A case seldom holds both marks, and replacing at npos would throw.
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), folder);
        }
    }
    return text;
}

class DbCommonFileTest : public testing::TestWithParam<CommonFileCase> {
protected:
    // The body runs after the members are initialised, so both paths are ready. The stream is a
    // temporary, closed at the end of its statement, and the file is therefore on disk before a
    // test looks for it.
    DbCommonFileTest() {
        std::filesystem::create_directories(full_);
        std::filesystem::create_directories(empty_);
        std::ofstream(full_ / DbCommonFileName) << "x";
    }

    // Must stay declared before the two paths, whose initialisers call it; members are initialised
    // in order of declaration.
    testing_peers::TemporaryFolder folder_;
    std::filesystem::path full_ = folder_.Path() / "scada";
    std::filesystem::path empty_ = folder_.Path() / "other";
};

// The channel folders themselves are never created, only their parents, so the result rests on the
// folder's name and on the file beside it.
TEST_P(DbCommonFileTest, TheFileLiesBesideTheChannelFolder) {
    const std::string full = full_.string();
    const std::string empty = empty_.string();
    const std::string channelFolder = Expand(GetParam().channelFolder, full, empty);
    const DbCommonFile file = FindDbCommonFile(channelFolder);
    EXPECT_EQ(file.path, Expand(GetParam().path, full, empty)) << channelFolder;
    EXPECT_EQ(file.exists, GetParam().exists) << channelFolder;
}

// Letter case and a trailing slash make no difference. "{}" gives no path although the file lies
// in that very folder, because its last part is not a channel folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, DbCommonFileTest,
    testing::Values(CommonFileCase{"{}/KANAL.3", "{}/DB_COMMON.DAT", true},
                    CommonFileCase{"{}/kanal.3/", "{}/DB_COMMON.DAT", true},
                    // The path is given even when the file is missing, so that the message can name it.
                    CommonFileCase{"{empty}/KANAL.3", "{empty}/DB_COMMON.DAT", false},
                    CommonFileCase{"{}/База", "", false}, CommonFileCase{"{}", "", false},
                    // A channel folder named first has no folder above it to hold the file.
                    CommonFileCase{"KANAL.3", "", false}, CommonFileCase{"", "", false}));

// A channel of 0 means that no usable number was found.
struct ChannelCase {
    const char* channelFolder;
    std::int32_t channel;
};

class ChannelNumberTest : public testing::TestWithParam<ChannelCase> {};

// Digits are read up to the first other character, so "KANAL.7a" gives 7 while "KANAL.x" gives 0.
TEST_P(ChannelNumberTest, TheNumberAfterTheChannelFoldersFullStop) {
    EXPECT_EQ(ChannelNumber(GetParam().channelFolder), GetParam().channel) << GetParam().channelFolder;
}

// 99999999999 does not fit in 32 bits and gives 0 instead of a cut-off number. In
// "scada.v2/KANAL.4" the earlier full stop is passed over in favour of the channel folder's.
INSTANTIATE_TEST_SUITE_P(Folders, ChannelNumberTest,
                         testing::Values(ChannelCase{"C:\\SCADA\\KANAL.3", 3}, ChannelCase{"/scada/kanal.12", 12},
                                         ChannelCase{"KANAL.5", 5}, ChannelCase{"/scada/KANAL.7a", 7},
                                         ChannelCase{"/scada/KANAL.x", 0}, ChannelCase{"/scada/KANAL.", 0},
                                         ChannelCase{"База", 0}, ChannelCase{"", 0},
                                         ChannelCase{"/scada/KANAL.99999999999", 0},
                                         ChannelCase{"/home/u/scada.v2/KANAL.4", 4},
                                         // Without a channel folder, the first full stop still gives it.
                                         ChannelCase{"/scada/channel.6", 6}));

} // namespace

} // namespace studio
