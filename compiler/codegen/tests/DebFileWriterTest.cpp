/*
 * Checks the file that a DebugInfoModel saves, in two ways. Where the exact layout matters, raw
 * bytes are compared, mostly one section body that SectionBody finds by walking from head to head.
 * Otherwise DebFileReader reads the records back through the writer's own file type and turns them
 * into points or text lines, which are compared with the model or with literals. Each read
 * consumes bytes, so the reader has to ask for fields in the order and width in which they are
 * stored.
 */
#include "compiler/codegen/DebFileWriter.h"

#include "compiler/codegen/DebugInfoModel.h"
#include "compiler/codegen/OutputFile.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace codegen {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t DebDwordAt(const Bytes& bytes, std::size_t offset) {
    return win::LoadLittleEndian<std::uint32_t>(bytes.data() + offset);
}

// The body of a section found by id, checking that every length leads to the next head.
Bytes SectionBody(const Bytes& file, std::uint32_t id) {
    // The 256-byte file head comes first and is not a section.
    std::size_t at = 256;
    while (at < file.size()) {
        EXPECT_LE(at + 32, file.size());
        const std::uint32_t length = DebDwordAt(file, at + 4);
        if (DebDwordAt(file, at) == id) {
            return Bytes(file.begin() + static_cast<std::ptrdiff_t>(at + 32),
                         file.begin() + static_cast<std::ptrdiff_t>(at + 32 + length));
        }
        // The stored length excludes the 32-byte section head. A section holding nothing but its
        // count has length 4, so the next head is 36 bytes on.
        at += 32 + length;
    }
    ADD_FAILURE() << "no section " << id;
    return {};
}

VARIANT MakeVariant(VARTYPE type) {
    VARIANT value;
    VariantInit(&value);
    value.vt = type;
    return value;
}

// Reads a written file back into the model's records.
class DebFileReader {
public:
    explicit DebFileReader(const std::string& fileName)
        : file_(fileName, common::FileBase::ReadFlags, 0, common::StringConversion::None) {}

    // Count both finds section 1 and reads its first dword, so the vector has its final size
    // before the records are read into it.
    std::vector<DebugPoint> Points() {
        std::vector<DebugPoint> points(Count(1));
        for (DebugPoint& point : points) {
            point.position = file_.ReadDword();
            point.elemType = file_.ReadDword();
            point.elemNum = file_.ReadDword();
            point.tags.resize(file_.ReadDword());
            for (DebugTag& tag : point.tags) {
                // The kind itself tells what follows it, and the reader must consume exactly that
                // or it takes payload for the next kind. NoValueClass is tested first and ends the
                // tag; a SourceFile tag, kind 0x00040001 in the file, is followed by a length and
                // the text, a value class by one dword.
                tag.kind = file_.ReadDword();
                if ((tag.kind & DebugTag::NoValueClass) != 0) {
                    continue;
                }
                if ((tag.kind & DebugTag::TextClass) != 0) {
                    tag.text = file_.ReadString();
                } else if ((tag.kind & DebugTag::ValueClass) != 0) {
                    tag.value = file_.ReadDword();
                }
            }
        }
        // Bytes left over here mean that the record layout and the reader disagree.
        EXPECT_TRUE(file_.IsSectionEnd());
        return points;
    }

    // Units written as text lines, enough to compare with the model. The stream's << reads the file in order.
    std::string Units() {
        std::ostringstream text;
        const std::uint32_t units = Count(2);
        for (std::uint32_t unit = 0; unit < units; ++unit) {
            // Since C++17 the left operand of << is evaluated before the right one, which makes
            // these chained reads follow the file. As arguments of one function call they would
            // have no fixed order.
            text << "unit " << Number() << " " << file_.ReadString() << "\n";
            // The count is read once in the initialiser, before any record. The loops below work
            // the same way, so the four lists must be read in this order.
            for (std::uint32_t scopes = file_.ReadDword(); scopes > 0; --scopes) {
                text << " scope " << Number() << " counter " << Number() << ":";
                for (std::uint32_t names = file_.ReadDword(); names > 0; --names) {
                    text << " " << file_.ReadString() << "@" << Number();
                }
                text << "\n";
            }
            for (std::uint32_t locals = file_.ReadDword(); locals > 0; --locals) {
                text << " local " << file_.ReadString() << " " << Number() << "@" << Number() << "\n";
            }
            for (std::uint32_t arrays = file_.ReadDword(); arrays > 0; --arrays) {
                text << " array " << file_.ReadString() << " " << Number() << "[" << Number() << "]@" << Number()
                     << "\n";
            }
            for (std::uint32_t constants = file_.ReadDword(); constants > 0; --constants) {
                text << " constant " << file_.ReadString() << " = " << Value() << "\n";
            }
        }
        EXPECT_TRUE(file_.IsSectionEnd());
        return text.str();
    }

    std::string Globals() {
        std::ostringstream text;
        // Sections 3 to 6 must be present even when they have no records, as Count fails the test
        // otherwise.
        for (std::uint32_t count = Count(3); count > 0; --count) {
            text << "global " << file_.ReadString() << " " << Number() << "\n";
        }
        for (std::uint32_t count = Count(4); count > 0; --count) {
            text << "global array " << file_.ReadString() << " " << Number() << "[" << Number() << "]\n";
        }
        for (std::uint32_t count = Count(5); count > 0; --count) {
            text << "constant " << file_.ReadString() << " = " << Value() << "\n";
        }
        for (std::uint32_t count = Count(6); count > 0; --count) {
            text << "access " << file_.ReadString() << ":";
            for (std::uint32_t names = file_.ReadDword(); names > 0; --names) {
                text << " " << file_.ReadString();
            }
            text << "\n";
        }
        return text.str();
    }

private:
    // Leaves the file behind the count, at the first record, so it is called once per section and
    // before any other read from it.
    std::uint32_t Count(std::uint32_t section) {
        EXPECT_TRUE(file_.FindSection(section));
        return file_.ReadDword();
    }
    std::string Number() { return std::to_string(file_.ReadDword()); }
    std::string Value() {
        // The type is a word, and it decides how many bytes to read next. The casts restore the
        // sign: a stored 0xFFFE has to print as -2, not 65534.
        const std::uint16_t type = file_.ReadWord();
        switch (type) {
        case VT_I2:
            return "i2 " + std::to_string(static_cast<std::int16_t>(file_.ReadWord()));
        case VT_I4:
            return "i4 " + std::to_string(static_cast<std::int32_t>(file_.ReadDword()));
        case VT_R4:
            return "r4 " + std::to_string(file_.ReadFloat());
        case VT_R8:
            return "r8 " + std::to_string(file_.ReadDouble());
        case VT_BSTR:
            return "text " + file_.ReadString();
        case VT_BOOL:
            // A boolean takes one byte in the file, not the two of a VARIANT_BOOL, and true prints
            // as 255.
            return "bool " + std::to_string(file_.ReadByte());
        case VT_I1:
            return "i1 " + std::to_string(static_cast<std::int8_t>(file_.ReadByte()));
        // These types are written without a value, so nothing more is read and the next record
        // starts here.
        default:
            return "vt " + std::to_string(type);
        }
    }

    DebFileWriter::DebFile file_;
};

class DebFileWriterTest : public ::testing::Test {
protected:
    testing_peers::TemporaryFolder folder_;
    // Members are initialised in the order of declaration, so folder_ has to stay above path_.
    std::string path_ = folder_.File("Main.deb");
};

TEST_F(DebFileWriterTest, EmptyModelIsTheHeadAndSixEmptySections) {
    std::ofstream(path_, std::ios::binary) << std::string(2000, 'z');
    DebugInfoModel().Save(path_);
    Bytes expected(256, 0);
    expected[0] = 4;
    // Every section is written even without records: a 32-byte head and a zero count, 36 bytes
    // with a length of 4. The file is 256 + 6 * 36 = 472 bytes, so the 2000 bytes written before
    // must be gone.
    for (std::uint8_t id = 1; id <= 6; ++id) {
        Bytes section(36, 0);
        section[0] = id;
        section[4] = 4;
        expected.insert(expected.end(), section.begin(), section.end());
    }
    EXPECT_EQ(FileBytes(path_), expected);
}

TEST_F(DebFileWriterTest, PointWithASourceFileTag) {
    DebugInfoModel model;
    // Tags collect until CommitPoint, which attaches them to the point it makes.
    model.AddTag(DebugTagKind::SourceFile, std::string("abc.txt"));
    // The arguments come out as position 5, elemType 2 and elemNum 0, followed by a tag count of
    // 1.
    model.CommitPoint(5, 2, 0);
    model.AddTag(DebugTagKind::LeaveUnit); // still pending at the end: not written
    model.Save(path_);
    const Bytes expected{1,    0, 0, 0,                                                  // count
                         5,    0, 0, 0, 2, 0, 0, 0, 0,   0,   0,   0,   1,   0,   0,  0, // point with one tag
                         0x01, 0, 4, 0, 7, 0, 0, 0, 'a', 'b', 'c', '.', 't', 'x', 't'};
    EXPECT_EQ(SectionBody(FileBytes(path_), 1), expected);
}

TEST_F(DebFileWriterTest, ValuesByTheirType) {
    struct Case {
        com::Variant value;
        Bytes bytes;
    };
    VARIANT signedByte = MakeVariant(VT_I1);
    signedByte.cVal = -5;
    VARIANT unsignedByte = MakeVariant(VT_UI1);
    unsignedByte.bVal = 7;
    VARIANT empty = MakeVariant(VT_EMPTY);
    VARIANT nullText = MakeVariant(VT_BSTR);
    const Case cases[] = {
        {com::Variant(true), {11, 0, 0xFF}},
        {com::Variant(false), {11, 0, 0}},
        {com::Variant(SHORT{-2}), {2, 0, 0xFE, 0xFF}},
        {com::Variant(LONG{70000}), {3, 0, 0x70, 0x11, 1, 0}},
        {com::Variant(1.0f), {4, 0, 0, 0, 0x80, 0x3F}},
        {com::Variant(1.0), {5, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {com::Variant(""), {8, 0, 0, 0, 0, 0}},
        {com::Variant("Да"), {8, 0, 2, 0, 0, 0, 0xC4, 0xE0}},
        {com::Variant(nullText), {8, 0, 0, 0, 0, 0}},
        {com::Variant(signedByte), {16, 0, 0xFB}},
        {com::Variant(empty), {0, 0}}, // an INT64 constant has no VARIANT
        {com::Variant(unsignedByte), {17, 0}},
    };
    // Each value gets a file of its own, saved over the last. The body starts with a count of 1, a
    // name length of 1 and the 'k'; the type word and the value follow.
    for (const Case& test : cases) {
        DebugInfoModel model;
        model.AddConstant("k", test.value);
        model.Save(path_);
        Bytes expected{1, 0, 0, 0, 1, 0, 0, 0, 'k'};
        expected.insert(expected.end(), test.bytes.begin(), test.bytes.end());
        EXPECT_EQ(SectionBody(FileBytes(path_), 5), expected) << test.value.Type();
    }
}

TEST_F(DebFileWriterTest, UnitsWithScopesLocalsArraysAndConstantsInNameOrder) {
    DebugInfoModel model;
    model.AddUnit("Main");
    model.AddUnit("Поворот");
    // Scopes, locals and local constants go to the unit added last, so Main stays without entries.
    // The 40 is the scope's counter; its number 0 comes from the model.
    model.OpenScope(40);
    model.AddScopeVariable("j", 42);
    model.AddScopeVariable("I", 41);
    model.AddLocalVariable("b", 2, 1);
    // Locals whose names differ only in case are kept apart, and B sorts before b; the variables
    // accessed by a unit, by contrast, ignore case.
    model.AddLocalVariable("B", 3, 3);
    model.AddLocalVariable("Угол", 4, 5);
    model.AddLocalArray("Зоны", 5, 4, 10);
    model.AddLocalConstant("Пи", com::Variant(3.5));
    model.Save(path_);
    DebFileReader reader(path_);
    EXPECT_EQ(reader.Units(), "unit 0 Main\n"
                              "unit 1 Поворот\n"
                              " scope 0 counter 40: I@41 j@42\n"
                              " local B 3@3\n"
                              " local b 2@1\n"
                              " local Угол 4@5\n"
                              " array Зоны 5[4]@10\n"
                              " constant Пи = r8 3.500000\n");
}

TEST_F(DebFileWriterTest, WriteReadRoundTrip) {
    DebugInfoModel model;
    model.AddUnit("Main");
    model.AddTag(DebugTagKind::SourceFile, std::string("Main.lg"));
    model.CommitPoint(1, 4, 0);
    model.AddTag(DebugTagKind::CallSite);
    model.CommitPoint(3, 5, 0);
    model.AddTag(DebugTagKind::SourceFile, std::string("Main.lg"));
    model.CommitPoint(5, 6, 0);
    model.AddUnit("Насос");
    model.AddTag(DebugTagKind::SourceFile, std::string("Насос.lg"));
    model.AddTag(DebugTagKind::EnterUnit, 0);
    model.CommitPoint(6, 2, 0);
    model.AddTag(DebugTagKind::LeaveUnit);
    model.CommitPoint(8, 0, 0);
    model.AddGlobalVariable("Давление", 4);
    model.AddGlobalArray("Клапаны", 11, 8);
    model.AddConstant("Макс", com::Variant(SHORT{100}));
    // The lists of main and Main merge under the spelling that came first, and their names are put
    // in order, давление before Клапаны.
    model.AddUnitVariables("Насос", {"Давление"});
    model.AddUnitVariables("main", {"Клапаны"});
    model.AddUnitVariables("Main", {"давление"});
    model.Save(path_);
    DebFileReader reader(path_);
    EXPECT_EQ(reader.Points(), model.Points());
    EXPECT_EQ(reader.Units(), "unit 0 Main\nunit 1 Насос\n");
    EXPECT_EQ(reader.Globals(), "global Давление 4\n"
                                "global array Клапаны 11[8]\n"
                                "constant Макс = i2 100\n"
                                "access main: давление Клапаны\n"
                                "access Насос: Давление\n");
}

TEST_F(DebFileWriterTest, UnitVariablesByUnitAndThenByNameIgnoringCase) {
    DebugInfoModel model;
    // The first spelling of a name is the one kept, so b and Y are written although B and y
    // follow.
    model.AddUnitVariables("b", {"Y"});
    model.AddUnitVariables("A", {"x"});
    model.AddUnitVariables("B", {"y", "Y"}); // the same unit and the same name in other letters: nothing new
    model.AddUnitVariables("a", {"ва1"});
    model.Save(path_);
    const Bytes expected{2, 0, 0, 0,                        // units
                         1, 0, 0, 0, 'A',  2,    0,   0, 0, // "A", two names
                         1, 0, 0, 0, 'x',                   //
                         3, 0, 0, 0, 0xE2, 0xE0, '1',       // "ва1" in Windows-1251
                         1, 0, 0, 0, 'b',  1,    0,   0, 0, // "b", one name
                         1, 0, 0, 0, 'Y'};
    EXPECT_EQ(SectionBody(FileBytes(path_), 6), expected);
}

TEST_F(DebFileWriterTest, UnwritableFileIsAFileErrorNamingTheFileAndTheReason) {
    // The folder named missing is not created by the test, so opening the file for writing fails.
    const std::string path = (folder_ / "missing" / "x.deb").string();
    try {
        DebugInfoModel().Save(path);
        FAIL() << "saved into a missing folder";
    } catch (const OutputFileError& error) {
        EXPECT_EQ(error.FileName(), path);
        EXPECT_EQ(error.Reason(), "нет такого файла или папки");
    }
}

} // namespace
} // namespace codegen
