/*
 * Checks the controller database against the exact bytes of its five record files, each a ten-byte
 * head followed by records of one fixed size. The helpers build heads and records by hand, so the
 * expected bytes do not depend on the code under test. Most tests write a folder, load it, change
 * something, save it and read the files back. Others cover creation, failed loads and saves, byte
 * order, letter case and the option marks that the heads carry.
 */
#include "stationbase/CControllerDataBase.h"

#include "stationbase/CFileError.h"
#include "testing/TemporaryFolder.h"
#include "testing/Unprivileged.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace stationbase {
namespace {

using FileBytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty vector, not as an error, so a test comparing two
// files has to make sure that one of them has contents.
FileBytes ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const FileBytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The count is stored low byte first, so Head(3) is 03 00 and eight spaces. The optional arguments
// replace bytes 2, 3 and 4, where the option marks and the byte order mark stand.
FileBytes Head(std::uint16_t count, char mark2 = ' ', char mark3 = ' ', std::uint8_t byte4 = ' ') {
    return {static_cast<std::uint8_t>(count & 0xFF),
            static_cast<std::uint8_t>(count >> 8),
            static_cast<std::uint8_t>(mark2),
            static_cast<std::uint8_t>(mark3),
            byte4,
            ' ',
            ' ',
            ' ',
            ' ',
            ' '};
}

// Shifting the bits out one byte at a time gives the low byte first on any host, and works at
// offsets that are not multiples of four, such as 115.
void PutReal(FileBytes& record, std::size_t offset, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Does not compare the count in the head with the number of records. Tests use that to build
// damaged files, such as a head that counts three records followed by one.
FileBytes Join(FileBytes head, const std::vector<FileBytes>& records) {
    for (const auto& record : records) {
        head.insert(head.end(), record.begin(), record.end());
    }
    return head;
}

// The size is that of one record, without the ten bytes of the head.
struct KindFile {
    common::DbVarKind kind;
    const char* name;
    std::size_t size;
};
constexpr KindFile Files[] = {{common::DbVarAnalogOutput, "AN_OUT.dat", 204},
                              {common::DbVarAnalogInput, "AN_INPUT.dat", 114},
                              {common::DbVarDiscreteOutput, "DIS_OUT.dat", 58},
                              {common::DbVarDiscreteInput, "DIS_FV.dat", 56},
                              {common::DbVarManualInput, "HAND_INP.dat", 48}};

// A folder of empty record files, then the files a test puts in.
void WriteEmptyFolder(const fs::path& folder) {
    // LoadAll fails if a record file is missing, so all five must exist even when a test is about
    // one of them.
    for (const auto& file : Files) {
        WriteBytes(folder / file.name, Head(0));
    }
}

// The folder has to be set before LoadAll, which reads from it. A failed load throws from here and
// so fails the calling test.
CControllerDataBase Loaded(const fs::path& folder) {
    CControllerDataBase database;
    database.SetFolder(folder.string());
    database.LoadAll();
    return database;
}

// The record Create is expected to write for each analog output: zeros except for six reals and
// two single bytes.
FileBytes DefaultAnalogOutput() {
    FileBytes record(204, 0);
    for (const auto& [offset, value] :
         {std::pair{58, 100.0f}, {62, 200.0f}, {86, 100.0f}, {94, 100.0f}, {102, 1.0f}, {115, 100.0f}}) {
        PutReal(record, offset, value);
    }
    record[106] = 13;
    record[107] = 5;
    return record;
}

TEST(CControllerDataBaseTest, CreateWritesDefaultRecordsAndTheStateNames) {
    testing_peers::TemporaryFolder temporary;
    CControllerDataBase database;
    // The counts go by kind in the order of Files: analog outputs, analog inputs, discrete
    // outputs, discrete inputs, manual inputs. Here that makes three, two, one, one and one.
    database.Create(temporary.File("db"), {3, 2, 1, 1, 1}, false, false);

    const fs::path folder = temporary / "db";
    const FileBytes analogOutputs = ReadBytes(folder / "AN_OUT.dat");
    // Ten bytes of head and three records of 204 make 622.
    ASSERT_EQ(analogOutputs.size(), 622u);
    EXPECT_EQ(analogOutputs, Join(Head(3), {DefaultAnalogOutput(), DefaultAnalogOutput(), DefaultAnalogOutput()}));

    FileBytes discreteInput(56, 0);
    discreteInput[32] = 1;
    discreteInput[34] = 1;
    EXPECT_EQ(ReadBytes(folder / "DIS_FV.dat"), Join(Head(1), {discreteInput}));

    FileBytes analogInput(114, 0);
    PutReal(analogInput, 38, 100.0f);
    PutReal(analogInput, 58, 0.5f);
    EXPECT_EQ(ReadBytes(folder / "AN_INPUT.dat"), Join(Head(2), {analogInput, analogInput}));
    FileBytes discreteOutput(58, 0);
    // The two bytes set to 1 stand one position later than in a discrete input, at 33 and 35
    // instead of 32 and 34.
    discreteOutput[33] = 1;
    discreteOutput[35] = 1;
    EXPECT_EQ(ReadBytes(folder / "DIS_OUT.dat"), Join(Head(1), {discreteOutput}));
    EXPECT_EQ(ReadBytes(folder / "HAND_INP.dat"), Join(Head(1), {FileBytes(48, 0)}));

    const FileBytes golden = ReadBytes(fs::path(STATIONBASE_TEST_DATA) / "LOG_NAME.CFG");
    // Without this check a missing reference file would read as empty and would match a state name
    // file that was never written.
    ASSERT_EQ(golden.size(), 2305u);
    EXPECT_EQ(ReadBytes(folder / "LOG_NAME.CFG"), golden);
}

TEST(CControllerDataBaseTest, CreateCarriesTheOptionsInTheDiscreteOutputsOnly) {
    testing_peers::TemporaryFolder temporary;
    CControllerDataBase database;
    database.Create(temporary.File("db"), {1, 1, 1, 1, 1}, true, true);
    for (const auto& file : Files) {
        const FileBytes bytes = ReadBytes(temporary / "db" / file.name);
        const FileBytes head(bytes.begin(), bytes.begin() + 10);
        // Both options are switched on, yet the heads of the other four files must keep plain
        // spaces in bytes 2 and 3.
        const bool options = file.kind == common::DbVarDiscreteOutput;
        EXPECT_EQ(head, Head(1, options ? '$' : ' ', options ? '&' : ' ')) << file.name;
    }
}

TEST(CControllerDataBaseTest, CreateRefusesAFolderThatHoldsARecordFile) {
    testing_peers::TemporaryFolder temporary;
    fs::create_directory(temporary / "db");
    // The lower-case name must count as the discrete output file even where the file system tells
    // letter case apart. The message then gives the name as it stands on the disk.
    WriteBytes(temporary / "db" / "dis_out.dat", Head(0));
    CControllerDataBase database;
    try {
        database.Create(temporary.File("db"), {1, 1, 1, 1, 1}, false, false);
        FAIL() << "created over an existing file";
    } catch (const CFileError& error) {
        EXPECT_EQ(error.GetMessage(), "Не возможно создать файл " + temporary.File("db") + "/dis_out.dat");
    }
    EXPECT_EQ(ReadBytes(temporary / "db" / "dis_out.dat"), Head(0));
    // Nothing is made of a database that cannot be made whole.
    EXPECT_FALSE(fs::exists(temporary / "db" / "AN_INPUT.dat"));
}

// Each kind's numbers as a file stored most-significant byte first holds them: the positions turned round.
struct SwapCase {
    common::DbVarKind kind;
    std::vector<std::pair<std::size_t, std::size_t>> numbers; // offset, width
};

// The last offset is included: Every4(50, 102) gives 50, 54 and so on to 102, which is 14 numbers.
std::vector<std::pair<std::size_t, std::size_t>> Every4(std::size_t first, std::size_t last) {
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    for (std::size_t offset = first; offset <= last; offset += 4) {
        numbers.emplace_back(offset, 4);
    }
    return numbers;
}

// Offsets left out belong to bytes that must not move. The 16-bit numbers of an analog output
// start every three bytes from 32 to 47, so bytes 34, 37 and the like stay in place. Byte 82 of an
// analog input likewise separates two runs of reals. No two ranges of a kind overlap, so the order
// of swapping does not matter.
std::vector<SwapCase> SwapCases() {
    SwapCase analogOutput{common::DbVarAnalogOutput, {{32, 2}, {35, 2}, {38, 2}, {41, 2}, {44, 2}, {47, 2}}};
    for (const auto& range : {Every4(50, 102), Every4(111, 171), Every4(179, 187)}) {
        analogOutput.numbers.insert(analogOutput.numbers.end(), range.begin(), range.end());
    }
    SwapCase analogInput{common::DbVarAnalogInput, Every4(34, 78)};
    const auto tail = Every4(83, 103);
    analogInput.numbers.insert(analogInput.numbers.end(), tail.begin(), tail.end());
    return {analogOutput,
            analogInput,
            {common::DbVarDiscreteOutput, {{53, 2}, {56, 2}}},
            {common::DbVarDiscreteInput, {{53, 2}}},
            {common::DbVarManualInput, {{29, 4}, {33, 4}, {37, 4}}}};
}

// A record whose every byte differs from its neighbours, with the type byte of a manual input set apart.
FileBytes Patterned(std::size_t size, std::uint8_t seed, std::uint8_t manualType) {
    FileBytes record(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The step of 7 is odd, so no value repeats within 256 bytes, more than the longest record
        // of 204. Any swap left out, added or misplaced therefore changes the result.
        record[i] = static_cast<std::uint8_t>(seed + 7 * i);
    }
    // Only manual inputs are 48 bytes long. The pattern would put 192 into byte 27 for seed 3, but
    // that byte decides whether the bytes from 29 on are numbers to be turned round.
    if (size == 48) {
        record[27] = manualType;
    }
    return record;
}

// Turns the bytes of each listed number round and leaves the rest. Doing it twice restores the
// record, so the same function makes the big-endian form from the values expected after loading.
FileBytes Swapped(FileBytes record, const SwapCase& c) {
    for (const auto& [offset, width] : c.numbers) {
        std::reverse(record.begin() + offset, record.begin() + offset + width);
    }
    return record;
}

TEST(CControllerDataBaseTest, AFileStoredBigEndianLoadsToTheSameValuesAndSavesLittleEndian) {
    for (const SwapCase& c : SwapCases()) {
        testing_peers::TemporaryFolder temporary;
        WriteEmptyFolder(temporary.Path());
        const KindFile& file =
            *std::find_if(std::begin(Files), std::end(Files), [&](const KindFile& f) { return f.kind == c.kind; });
        // Type 0 makes the three reals of a manual input count as numbers. For the other kinds
        // this argument has no effect.
        const FileBytes first = Patterned(file.size, 3, 0);
        const FileBytes second = Patterned(file.size, 91, 0);
        // The count big-endian too, and the mark in byte 4.
        const FileBytes stored =
            Join({0x00, 0x02, ' ', ' ', 0x21, ' ', ' ', ' ', ' ', ' '}, {Swapped(first, c), Swapped(second, c)});
        WriteBytes(temporary / file.name, stored);

        CControllerDataBase database = Loaded(temporary.Path());
        ASSERT_EQ(database.RecordCount(c.kind), 2u) << file.name;
        // The second record is checked because it is right only if both the count and the record
        // size were applied correctly.
        const auto loaded = database.GetRecord(c.kind, 1);
        EXPECT_EQ(FileBytes(loaded.begin(), loaded.end()), second) << file.name;

        database.SaveAll();
        // Saving drops the byte order mark as well: byte 4 is a space again and the count is 02
        // 00.
        EXPECT_EQ(ReadBytes(temporary / file.name), Join(Head(2), {first, second})) << file.name;
    }
}

// For these types the bytes from 29 on are not three reals, so turning them round would scramble
// the contents. Only the count in the head is stored high byte first, and the record must load
// exactly as it was written.
TEST(CControllerDataBaseTest, TextManualInputsKeepTheirBytesInABigEndianFile) {
    for (const std::uint8_t type : {1, 2}) {
        testing_peers::TemporaryFolder temporary;
        WriteEmptyFolder(temporary.Path());
        const FileBytes record = Patterned(48, 5, type);
        WriteBytes(temporary / "HAND_INP.dat", Join({0x00, 0x01, ' ', ' ', 0x01, ' ', ' ', ' ', ' ', ' '}, {record}));
        CControllerDataBase database = Loaded(temporary.Path());
        const auto loaded = database.GetRecord(common::DbVarManualInput, 0);
        EXPECT_EQ(FileBytes(loaded.begin(), loaded.end()), record) << int{type};
    }
}

// Gives the message of the failure, or an empty text if the load succeeded. No case expects an
// empty message, so an unexpected success also fails the comparison.
std::string LoadFailure(const fs::path& folder) {
    CControllerDataBase database;
    database.SetFolder(folder.string());
    try {
        database.LoadAll();
    } catch (const CFileError& error) {
        return error.GetMessage();
    }
    return "";
}

TEST(CControllerDataBaseTest, LoadFailuresNameTheFile) {
    const struct {
        const char* name;
        FileBytes contents; // written as DIS_FV.dat; empty: the file is missing
        // The percent sign marks where the full path goes, since the temporary folder is known
        // only at run time.
        const char* message;
    } cases[] = {
        {"OneByteShort", Join(Head(2), {FileBytes(56, 0), FileBytes(55, 0)}), "Не верный формат файла %"},
        {"HeadShort", FileBytes(9, ' '), "Не верный формат файла %"},
        {"Missing", {}, "Файл % не найден."},
    };
    for (const auto& c : cases) {
        testing_peers::TemporaryFolder temporary;
        WriteEmptyFolder(temporary.Path());
        // The empty file made just above has to go, otherwise the case of the missing file would
        // find a valid one.
        fs::remove(temporary / "DIS_FV.dat");
        if (!c.contents.empty()) {
            WriteBytes(temporary / "DIS_FV.dat", c.contents);
        }
        std::string expected = c.message;
        expected.replace(expected.find('%'), 1, temporary.File("DIS_FV.dat"));
        EXPECT_EQ(LoadFailure(temporary.Path()), expected) << c.name;
    }
}

TEST(CControllerDataBaseTest, AFailedLoadKeepsTheKindsReadBeforeIt) {
    testing_peers::TemporaryFolder temporary;
    WriteEmptyFolder(temporary.Path());
    WriteBytes(temporary / "AN_INPUT.dat", Join(Head(1), {FileBytes(114, 1)}));
    WriteBytes(temporary / "DIS_FV.dat", Join(Head(1), {FileBytes(56, 1)}));
    // The head counts three records but only one follows, so the load stops at this file.
    WriteBytes(temporary / "DIS_OUT.dat", Join(Head(3), {FileBytes(58, 0)}));
    CControllerDataBase database;
    database.SetFolder(temporary.Path().string());
    EXPECT_THROW(database.LoadAll(), CInvalidFileFormatError);
    EXPECT_EQ(database.RecordCount(common::DbVarAnalogInput), 1u);
    EXPECT_EQ(database.RecordCount(common::DbVarDiscreteOutput), 0u);
    // The discrete input file is valid, yet its count stays 0 because it is read after the
    // discrete outputs. Analog inputs come before them and keep their record.
    EXPECT_EQ(database.RecordCount(common::DbVarDiscreteInput), 0u);
}

TEST(CControllerDataBaseTest, ExtraBytesAndEmptyFilesAreWrittenBackInTheEditorsForm) {
    testing_peers::TemporaryFolder temporary;
    WriteEmptyFolder(temporary.Path());
    // One byte follows the single record that the head counts. Loading accepts the surplus, unlike
    // a shortage, and saving writes only the counted records.
    FileBytes extra = Join(Head(1, '$', '&'), {FileBytes(114, 9)});
    extra.push_back(0x55);
    WriteBytes(temporary / "AN_INPUT.dat", extra);
    CControllerDataBase database = Loaded(temporary.Path());
    // The marks in this head switched both options on during the load, so the test switches them
    // off before saving.
    database.SetLongPositions(false);
    database.SetEventProtocolV2(false);
    database.SaveAll();
    EXPECT_EQ(ReadBytes(temporary / "AN_INPUT.dat"), Join(Head(1), {FileBytes(114, 9)}));
    // A kind without records still gets a file, made of the ten-byte head alone.
    EXPECT_EQ(ReadBytes(temporary / "HAND_INP.dat"), Head(0));
}

// The other readers of the folder take the long positions from the mark in any head; the editor does so too, and
// a save puts the marks where it always puts them.
TEST(CControllerDataBaseTest, OptionsAreReadFromEveryHead) {
    // Byte 2 holding a dollar sign means long positions, and byte 3 holding an ampersand means the
    // second event protocol. Each case sets at most one of them, so a mix-up of the two would
    // show.
    const struct {
        const char* file;
        char mark2;
        char mark3;
        bool longPositions;
        bool eventProtocolV2;
    } cases[] = {
        {"DIS_OUT.dat", '$', ' ', true, false},  {"DIS_OUT.dat", ' ', '&', false, true},
        {"AN_INPUT.dat", '$', ' ', true, false}, {"HAND_INP.dat", ' ', '&', false, true},
        {"AN_OUT.dat", ' ', ' ', false, false},
    };
    for (const auto& c : cases) {
        testing_peers::TemporaryFolder temporary;
        WriteEmptyFolder(temporary.Path());
        WriteBytes(temporary / c.file, Head(0, c.mark2, c.mark3));
        CControllerDataBase database = Loaded(temporary.Path());
        EXPECT_EQ(database.LongPositions(), c.longPositions) << c.file;
        EXPECT_EQ(database.EventProtocolV2(), c.eventProtocolV2) << c.file;
        database.SaveAll();
        // Whichever file carried the mark, the save puts it into the discrete outputs. The
        // ampersand read from HAND_INP.dat, for example, appears in DIS_OUT.dat.
        EXPECT_EQ(ReadBytes(temporary / "DIS_OUT.dat"),
                  Head(0, c.longPositions ? '$' : ' ', c.eventProtocolV2 ? '&' : ' '))
            << c.file;
    }
}

TEST(CControllerDataBaseTest, LowerCaseFilesAreReadAndWrittenUnderTheirNames) {
    testing_peers::TemporaryFolder temporary;
    for (const auto& file : Files) {
        std::string name = file.name;
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
        WriteBytes(temporary / name, Head(0));
    }
    CControllerDataBase database = Loaded(temporary.Path());
    database.AddRecords(common::DbVarDiscreteInput, 1);
    database.SaveAll();
    // Ten bytes of head and one record of 56 make 66, so the added record went into the existing
    // lower-case file and not into a second one beside it.
    EXPECT_EQ(ReadBytes(temporary / "dis_fv.dat").size(), 66u);
    EXPECT_FALSE(fs::exists(temporary / "DIS_FV.dat"));
}

// A save that cannot replace one file says which and why, and replaces none: the folder is never part new and
// part old, and no temporary file stays behind.
TEST(CControllerDataBaseTest, AFileThatCannotBeReplacedLeavesEveryFileAsItWas) {
    // The two names lie at different places among the five files, so a save that replaced files
    // one by one until it met the obstacle would be caught by the checks below.
    for (const char* blocked : {"AN_INPUT.dat", "HAND_INP.dat"}) {
        testing_peers::TemporaryFolder temporary;
        WriteEmptyFolder(temporary.Path());
        CControllerDataBase database = Loaded(temporary.Path());
        // The added records make the new contents differ from the empty files on disk. Without
        // them a partial save could not be told from none.
        database.AddRecords(common::DbVarAnalogOutput, 2);
        database.AddRecords(common::DbVarDiscreteOutput, 2);
        fs::remove(temporary / blocked);
        // A folder cannot be replaced by a file whatever rights the tests run with. It is put
        // there after the load, which needs the file itself.
        fs::create_directory(temporary / blocked);
        try {
            database.SaveAll();
            FAIL() << "saved over a folder";
        } catch (const CFileError& error) {
            EXPECT_EQ(error.GetMessage(), "Не возможно создать файл " + temporary.File(blocked) +
                                              "\nПричина: это папка, а не файл.\nФайлы базы данных остались "
                                              "прежними.");
        }
        EXPECT_TRUE(fs::is_directory(temporary / blocked));
        EXPECT_EQ(ReadBytes(temporary / "AN_OUT.dat"), Head(0)) << blocked;
        EXPECT_EQ(ReadBytes(temporary / "DIS_OUT.dat"), Head(0)) << blocked;
        // Looks for leftover names that begin with a dot, the form a temporary file of the save
        // would have.
        for (const auto& entry : fs::directory_iterator(temporary.Path())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
        }
    }
}

// A file the user made read-only is refused, whoever runs the editor, with that cause rather than "не найден",
// and no other file is replaced.
TEST(CControllerDataBaseTest, AReadOnlyFileIsNotReplaced) {
    testing_peers::TemporaryFolder temporary;
    WriteEmptyFolder(temporary.Path());
    CControllerDataBase database = Loaded(temporary.Path());
    database.AddRecords(common::DbVarAnalogOutput, 2);
    database.AddRecords(common::DbVarManualInput, 2);
    // Renaming a new file over an old one needs rights to the folder only, so the save has to look
    // at the permissions of the file itself to refuse.
    fs::permissions(temporary / "HAND_INP.dat", fs::perms::owner_read);
    try {
        database.SaveAll();
        FAIL() << "saved over a read-only file";
    } catch (const CFileError& error) {
        EXPECT_EQ(error.GetMessage(), "Не возможно создать файл " + temporary.File("HAND_INP.dat") +
                                          "\nПричина: файл доступен только для чтения.\nФайлы базы данных "
                                          "остались прежними.");
    }
    EXPECT_EQ(ReadBytes(temporary / "AN_OUT.dat"), Head(0));
    EXPECT_EQ(ReadBytes(temporary / "HAND_INP.dat"), Head(0));
}

TEST(CControllerDataBaseTest, AListBeyondWhatAHeadCountsIsNeverWritten) {
    testing_peers::TemporaryFolder temporary;
    WriteEmptyFolder(temporary.Path());
    CControllerDataBase database = Loaded(temporary.Path());
    // The head has two bytes for the count, so 65535 is the most it can express; 65536 is 0x10000
    // and would be stored as 0. The save must throw and leave the old file in place.
    database.AddRecords(common::DbVarManualInput, 65536);
    EXPECT_THROW(database.SaveAll(), CFileCreateError);
    EXPECT_EQ(ReadBytes(temporary / "HAND_INP.dat"), Head(0));
}

TEST(CControllerDataBaseTest, RecordsAreAddedRemovedAndReachedByIndex) {
    CControllerDataBase database;
    // A kind that does not exist changes nothing and returns 0, where success returns 1. No folder
    // is set here, since adding and removing work on the lists in memory.
    EXPECT_EQ(database.AddRecords(0x700, 1), 0);
    EXPECT_EQ(database.RemoveRecords(0x100, 1), 0);
    ASSERT_EQ(database.AddRecords(common::DbVarDiscreteOutput, 3), 1);
    EXPECT_EQ(database.GetRecord(common::DbVarDiscreteOutput, 2).size(), 58u);
    // With three records the valid indexes are 0 to 2. Any other index gives an empty span, so
    // callers must check for that before touching bytes.
    EXPECT_TRUE(database.GetRecord(common::DbVarDiscreteOutput, 3).empty());
    EXPECT_TRUE(database.GetRecord(common::DbVarDiscreteOutput, -1).empty());
    // Asking for more records than there are is no error: all three go and the call still reports
    // success.
    EXPECT_EQ(database.RemoveRecords(common::DbVarDiscreteOutput, 5), 1);
    EXPECT_EQ(database.RecordCount(common::DbVarDiscreteOutput), 0u);
}

TEST(CControllerDataBaseTest, TheStateNameFileIsFoundInAnyLetterCase) {
    testing_peers::TemporaryFolder temporary;
    WriteEmptyFolder(temporary.Path());
    CControllerDataBase database;
    database.SetFolder(temporary.Path().string());
    EXPECT_FALSE(database.LogNameFileExists());
    // Nineteen zero bytes are no proper state name file, which shows that the lookup goes by name
    // and not by contents.
    WriteBytes(temporary / "log_name.cfg", FileBytes(19, 0));
    EXPECT_TRUE(database.LogNameFileExists());
}

TEST(CControllerDataBaseTest, TypeNamesAndManualTypes) {
    std::string name = "untouched";
    // An unknown type returns false and leaves the caller's string alone, so the result has to be
    // checked before the name is used.
    EXPECT_FALSE(CControllerDataBase::GetTypeName(3, name));
    EXPECT_EQ(name, "untouched");
    ASSERT_TRUE(CControllerDataBase::GetTypeName(17, name));
    EXPECT_EQ(name, "Целый");
    // Type 1 is the text type. Attributes 5 to 9 and those from 14 on are absent from its list;
    // the main frame test shows such a row greyed, while row 12 can be edited.
    EXPECT_EQ(*CControllerDataBase::ManualTypeAttributes(1), (std::vector<std::int32_t>{1, 2, 3, 4, 10, 11, 12, 13}));
    // A type without a list gives a null pointer, which callers must test for before reading
    // through it.
    EXPECT_EQ(CControllerDataBase::ManualTypeAttributes(5), nullptr);
}

} // namespace
} // namespace stationbase
