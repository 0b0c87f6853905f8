/*
 * Checks VLControllerDB, which loads a controller's folder into memory, answers by kind and record
 * number, and can save the records again. The folder holds one record file for each kind and a
 * file of state names. Tests write a good folder with ControllerFolder, spoil or alter it where
 * needed, load it and compare the answers or the files on disk. Record files start with a 10-byte
 * head whose first two bytes are the record count, and the records follow without gaps. Record
 * numbers begin at 1.
 */
#include "common/VLControllerDB.h"

#include "testing/ControllerFolder.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"
#include "testing/Unprivileged.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class VLControllerDBTest : public ::testing::Test {
protected:
    testing_peers::TemporaryHome home_;
    // Built from home_, so it has to be declared after it.
    const std::string root_ = home_.Path().string();
};

TEST_F(VLControllerDBTest, ReadsEveryKindAndAnswersByNumber) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 3},
                     {common::DbVarAnalogOutput, 2},
                     {common::DbVarDiscreteInput, 0},
                     {common::DbVarManualInput, 1}});
    common::VLControllerDB db;
    EXPECT_EQ(db.Load(folder.Path()), 1);
    EXPECT_EQ(db.RecordCount(common::DbVarAnalogInput), 3u);
    EXPECT_EQ(db.RecordCount(common::DbVarDiscreteInput), 0u);
    // With three records, number 3 exists while 4 and 0 do not. An empty kind and an unknown one
    // such as 0x700 answer 0 in the same way, without throwing.
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 3), 1);
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 4), 0);
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 0), 0);
    EXPECT_EQ(db.Exists(common::DbVarDiscreteInput, 1), 0);
    EXPECT_EQ(db.Exists(0x700, 1), 0);
    EXPECT_EQ(db.StateNames().size(), 18u);

    const std::uint8_t* second = db.GetRecord(common::DbVarAnalogInput, 2);
    ASSERT_NE(second, nullptr);
    // An analog input record is 114 bytes long, and record 2 has to match byte for byte what was
    // written for that number.
    EXPECT_EQ(std::vector<std::uint8_t>(second, second + 114),
              testing_peers::ControllerFolder::Record(common::DbVarAnalogInput, 2));
    EXPECT_EQ(db.RecordSize(common::DbVarAnalogOutput), 204);
    EXPECT_EQ(db.RecordSize(0x100), 0);
    EXPECT_EQ(db.GetRecord(common::DbVarAnalogInput, 0), nullptr);

    // An analog output's element lies 12 bytes into its 64-byte block, and starts as the record's output value.
    EXPECT_EQ(db.ValueSize(common::DbVarAnalogOutput), 64);
    const auto block1 = static_cast<std::uint8_t*>(db.GetValue(common::DbVarAnalogOutput, 1));
    const auto block2 = static_cast<std::uint8_t*>(db.GetValue(common::DbVarAnalogOutput, 2));
    // Values lie side by side in number order, so the elements of neighbours are one block of 64
    // bytes apart.
    EXPECT_EQ(block2 - block1, 64);
    std::uint32_t bits = 0;
    // Copied out because the element is reached through a byte pointer, which promises no
    // alignment for a 32-bit read.
    std::memcpy(&bits, block2, 4);
    EXPECT_EQ(bits, 0x02020202u);
    // There are two analog outputs, so number 3 gives null.
    EXPECT_EQ(db.GetValue2(common::DbVarAnalogOutput, 3), nullptr);
}

TEST_F(VLControllerDBTest, FolderWithOrWithoutTrailingSeparatorReadsTheSameFiles) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarDiscreteOutput, 4}});
    for (const std::string& path : {folder.Path(), folder.Path() + "/", folder.Path() + "\\"}) {
        common::VLControllerDB db;
        ASSERT_EQ(db.ReadFiles(path), 1) << path;
        // Whichever way the path was given, the folder is kept with a single forward slash at its
        // end.
        EXPECT_EQ(db.Folder(), folder.Path() + "/");
        EXPECT_EQ(db.RecordCount(common::DbVarDiscreteOutput), 4u) << path;
    }
}

TEST_F(VLControllerDBTest, BrokenFoldersThrowWithThePath) {
    struct Case {
        const char* what;
        void (*spoil)(testing_peers::ControllerFolder&);
        const char* file;
        int error; // 0 not found, 1 format
    };
    // A file that is absent or not a regular file counts as not found. One that is too short for
    // its head, or for the number of records its head claims, is a format error.
    const Case cases[] = {
        {"missing state names", [](testing_peers::ControllerFolder& f) { f.Remove("log_name.cfg"); }, "log_name.cfg",
         0},
        {"state names shorter than their head",
         [](testing_peers::ControllerFolder& f) {
             f.WriteFile("log_name.cfg", {1, 2});
         },
         "log_name.cfg", 1},
        {"missing record file", [](testing_peers::ControllerFolder& f) { f.Remove("dis_out.dat"); }, "dis_out.dat", 0},
        {"record file shorter than its head",
         [](testing_peers::ControllerFolder& f) {
             f.WriteFile("an_out.dat", {0, 0, 0});
         },
         "an_out.dat", 1},
        {"count larger than the file",
         [](testing_peers::ControllerFolder& f) { f.WriteRecordFile(common::DbVarManualInput, 3, ' ', 2); },
         "hand_inp.dat", 1},
        // What is not a regular file is never waited on nor read without end.
        {"record file that is a FIFO",
         [](testing_peers::ControllerFolder& f) {
             // The regular file has to go first, since mkfifo fails on a name that exists. Opening
             // a FIFO for reading normally blocks until a writer comes.
             f.Remove("dis_out.dat");
             ASSERT_EQ(mkfifo((f.Path() + "/dis_out.dat").c_str(), 0600), 0);
         },
         "dis_out.dat", 0},
        {"state names that are a link to /dev/zero",
         [](testing_peers::ControllerFolder& f) {
             // Reading /dev/zero does not come to an end, so the link has to be refused before its
             // content is read.
             f.Remove("log_name.cfg");
             std::filesystem::create_symlink("/dev/zero", f.Path() + "/log_name.cfg");
         },
         "log_name.cfg", 0},
    };
    // The FIFO and /dev/zero cases would hang, not fail, if the reader ever opened them like plain
    // files.
    const testing_peers::HangGuard guard;
    for (const auto& c : cases) {
        // A folder of its own for each case keeps one case's damage out of the next.
        testing_peers::ControllerFolder folder(root_ + "/" + c.what);
        folder.WriteAll({{common::DbVarAnalogInput, 1}, {common::DbVarManualInput, 1}});
        c.spoil(folder);
        common::VLControllerDB db;
        try {
            db.ReadFiles(folder.Path());
            ADD_FAILURE() << c.what;
        } catch (const common::VLControllerDB::FileNotFoundError& e) {
            EXPECT_EQ(c.error, 0) << c.what;
            // The path must name the very file that was spoiled, not just the folder.
            EXPECT_EQ(e.FileName(), folder.Path() + "/" + c.file) << c.what;
        } catch (const common::VLControllerDB::FileFormatError& e) {
            EXPECT_EQ(c.error, 1) << c.what;
            EXPECT_EQ(e.FileName(), folder.Path() + "/" + c.file) << c.what;
        }
    }
    common::VLControllerDB db;
    EXPECT_THROW(db.ReadFiles(root_ + "/no such folder"), common::VLControllerDB::FileNotFoundError);
}

TEST_F(VLControllerDBTest, HeadAloneIsAnEmptyKindAndTrailingBytesAreIgnored) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({});
    // The head counts one record but two are written, so the second is left over behind the
    // counted ones.
    folder.WriteRecordFile(common::DbVarDiscreteInput, 1, ' ', 2);
    common::VLControllerDB db;
    ASSERT_EQ(db.ReadFiles(folder.Path()), 1);
    // No records were asked for, yet the file is there with its head, so the kind loads as empty.
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 1), 0);
    EXPECT_EQ(db.RecordCount(common::DbVarDiscreteInput), 1u);
    EXPECT_EQ(db.Exists(common::DbVarDiscreteInput, 2), 0);
}

TEST_F(VLControllerDBTest, StateNamesCountWholeEntriesAndLongNamesFollowAnyHead) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({});
    // A 10-byte head, three entries of 9 bytes and 8 bytes of a fourth. The broken entry is
    // dropped, which leaves 27 bytes.
    folder.WriteFile("log_name.cfg", std::vector<std::uint8_t>(10 + 9 * 3 + 8, 'x'));
    // The mark stands in the head of a kind with no records, and it still turns long names on for
    // the whole database.
    folder.WriteRecordFile(common::DbVarDiscreteOutput, 0, '$');
    common::VLControllerDB db;
    ASSERT_EQ(db.ReadFiles(folder.Path()), 1);
    EXPECT_EQ(db.StateNames().size(), 27u);
    EXPECT_EQ(db.HasLongNames(), 1);
}

TEST_F(VLControllerDBTest, FileNamesIgnoreLetterCase) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 2}});
    // On a case-sensitive file system these names no longer match exactly, so the files are found
    // only if letter case is ignored.
    std::filesystem::rename(folder.Path() + "/an_input.dat", folder.Path() + "/AN_INPUT.dat");
    std::filesystem::rename(folder.Path() + "/log_name.cfg", folder.Path() + "/LOG_NAME.CFG");
    common::VLControllerDB db;
    ASSERT_EQ(db.ReadFiles(folder.Path()), 1);
    EXPECT_EQ(db.RecordCount(common::DbVarAnalogInput), 2u);
}

TEST_F(VLControllerDBTest, ReadOnlyFolderLoads) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 2}});
    // Permission bits do not hold back root, so the check has to run without its rights.
    testing_peers::RunUnprivileged(root_, [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read);
        }
        // Without the execute right on the folder its files could not be opened, however they are
        // set themselves.
        std::filesystem::permissions(folder.Path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        ASSERT_NE(access(folder.Path().c_str(), W_OK), 0) << "the folder is writable all the same";
        common::VLControllerDB db;
        EXPECT_EQ(db.ReadFiles(folder.Path()), 1);
        EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 2), 1);
        // Gives the rights back so that the folder can be removed afterwards.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    });
}

TEST_F(VLControllerDBTest, ClearForgetsEverything) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 2}});
    common::VLControllerDB db;
    db.Load(folder.Path());
    EXPECT_EQ(db.Clear(), 1);
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 1), 0);
    // After Clear the value blocks are gone as well as the records, so pointers obtained earlier
    // must not be used.
    EXPECT_EQ(db.GetValue(common::DbVarAnalogInput, 1), nullptr);
    EXPECT_TRUE(db.StateNames().empty());
}

TEST_F(VLControllerDBTest, SaveWritesTheLoadedHeadsAndRecordsAndReloadsUnchanged) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 3}, {common::DbVarDiscreteInput, 2}, {common::DbVarManualInput, 1}});
    // Marks and the bytes behind them in every head, and trailing bytes that are no record.
    std::map<std::string, std::vector<std::uint8_t>> expected;
    for (const auto& info : common::DbVarKinds()) {
        auto bytes = folder.ReadFile(info.controllerFile);
        const std::uint8_t head[] = {'$', '&', 4, 5, 6, 7, 8, 9};
        // Fills the 8 head bytes behind the 2-byte count, which stays as it was so that the
        // records still load.
        std::copy(std::begin(head), std::end(head), bytes.begin() + 2);
        // Taken before the two extra bytes are appended, because Save is expected to write the
        // head and the counted records and to leave out what trails them.
        expected[info.controllerFile] = bytes;
        bytes.insert(bytes.end(), {0xDE, 0xAD});
        folder.WriteFile(info.controllerFile, bytes);
    }
    common::VLControllerDB db;
    ASSERT_EQ(db.Load(folder.Path()), 1);
    // GetRecord gives a pointer into the loaded data, so a write through it changes what Save puts
    // on disk.
    db.GetRecord(common::DbVarDiscreteInput, 2)[40] = 0x77;
    // The same byte in the file: 10 for the head, 56 for record 1 and 40 into record 2, which is
    // offset 106.
    expected["dis_fv.dat"][10 + 56 + 40] = 0x77;
    ASSERT_EQ(db.Save(), 1);
    for (const auto& [name, bytes] : expected) {
        EXPECT_EQ(folder.ReadFile(name), bytes) << name;
    }

    // A second load and save shows that the written files are complete in themselves and that the
    // marks in the heads survived.
    common::VLControllerDB reloaded;
    ASSERT_EQ(reloaded.Load(folder.Path()), 1);
    EXPECT_EQ(reloaded.HasLongNames(), 1);
    ASSERT_EQ(reloaded.Save(), 1);
    for (const auto& [name, bytes] : expected) {
        EXPECT_EQ(folder.ReadFile(name), bytes) << name;
    }
}

TEST_F(VLControllerDBTest, SaveReportsAFileItCannotWrite) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 1}, {common::DbVarDiscreteInput, 1}});
    common::VLControllerDB db;
    ASSERT_EQ(db.Load(folder.Path()), 1);
    folder.Remove("dis_fv.dat");
    // A folder in the file's place cannot be opened for writing, whatever rights the test runs
    // with.
    std::filesystem::create_directory(folder.Path() + "/dis_fv.dat");
    EXPECT_EQ(db.Save(), 0);
    // The failure does not damage the file of another kind: its head and one record are still
    // there in full.
    EXPECT_EQ(folder.ReadFile("an_input.dat").size(), 10u + 114);

    common::VLControllerDB empty;
    EXPECT_EQ(empty.Save(), 1) << "nothing loaded, nothing written";
}

TEST_F(VLControllerDBTest, RecordReportQueuesHoldOnlyNumbersOfRecords) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 3}, {common::DbVarDiscreteOutput, 1}});
    common::VLControllerDB db;
    ASSERT_EQ(db.Load(folder.Path()), 1);
    EXPECT_EQ(db.QueueRecord(common::DbVarAnalogInput, 3), 1);
    EXPECT_EQ(db.QueueRecord(common::DbVarAnalogInput, 1), 1);
    // Numbers outside 1 to 3 and unknown kinds are refused when queued, so what is popped can be
    // used as a record number.
    EXPECT_EQ(db.QueueRecord(common::DbVarAnalogInput, 0), 0);
    EXPECT_EQ(db.QueueRecord(common::DbVarAnalogInput, 4), 0);
    EXPECT_EQ(db.QueueRecord(0x700, 1), 0);
    EXPECT_EQ(db.QueueRecord(common::DbVarDiscreteOutput, 1), 1);
    EXPECT_EQ(db.QueuedRecordCount(common::DbVarAnalogInput), 2u);
    EXPECT_EQ(db.QueuedRecordCount(0x100), 0u);
    // Numbers come out in the order they went in, 3 before 1, not sorted.
    EXPECT_EQ(db.PopQueuedRecord(common::DbVarAnalogInput), 3u);
    EXPECT_EQ(db.PopQueuedRecord(common::DbVarAnalogInput), 1u);
    // Since no record has number 0, it can stand for an empty queue.
    EXPECT_EQ(db.PopQueuedRecord(common::DbVarAnalogInput), 0u);
    // Emptying the queue of one kind leaves that of another as it was.
    EXPECT_EQ(db.QueuedRecordCount(common::DbVarDiscreteOutput), 1u);
}

TEST_F(VLControllerDBTest, RateArraysFollowTheAnalogInputs) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    folder.WriteAll({{common::DbVarAnalogInput, 3}});
    common::VLControllerDB db;
    ASSERT_EQ(db.Load(folder.Path()), 1);
    ASSERT_NE(db.RateAccumulators(), nullptr);
    // These arrays are indexed from 0, unlike record numbers, so index 2 is the last of the three
    // analog inputs. Both arrays start at zero after a load.
    EXPECT_EQ(db.RateAccumulators()[2], 0.0f);
    EXPECT_EQ(db.RateCounters()[2], 0u);
}

} // namespace
