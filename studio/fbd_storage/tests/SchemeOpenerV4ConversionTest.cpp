/*
 * Checks the step that turns a version-3 scheme into a version-4 one. A test writes an old file at
 * Path(), lets CSchemeOpener_v3 read it, hands that reader to CSchemeOpener_v4 and compares the
 * converted records in memory with what was stored. Two things outlive a single conversion: the
 * registered message service, which answers questions about constant names from a script, and the
 * static ReplaceAllConstantNames. The fixture therefore resets both around each test, and a test
 * that expects a question has to fill in its answers before it converts.
 */
#include "platform/ui/MessageService.h"
#include "platform/win/CodePage.h"
#include "studio/fbd_storage/CSchemeOpener_v3.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"
#include "studio/fbd_storage/tests/OldSchemeFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;
using testing_peers::OldFbdSchemeWriter;
using ui::NameReplaceChoice;

// The unit kind Convert takes when a test does not care about it. By the first test's table it
// gives scheme type 2.
constexpr int32_t ProcedureUnit = 4;

// Keeps the message service and the static flag in a known state for each test, and offers helpers
// that write version-3 constants and flatten the converted records into values that can be
// compared whole.
class SchemeOpenerV4ConversionTest : public OldSchemeFixture {
protected:
    // The flag is static, so a replace-all left over from an earlier test would suppress the
    // questions that the next one counts. Clearing it here makes the tests independent of their
    // order.
    SchemeOpenerV4ConversionTest() {
        ui::SetMessageService(&messages);
        CSchemeOpener_v4::ReplaceAllConstantNames = false;
    }
    // A destructor's body runs before the members are destroyed, so the global pointer is
    // withdrawn while messages still exists and is not left pointing at a dead object.
    ~SchemeOpenerV4ConversionTest() override {
        ui::SetMessageService(nullptr);
        CSchemeOpener_v4::ReplaceAllConstantNames = false;
    }

    // Reads the file anew on each call, so a test can rewrite it and convert again. The folder
    // passed last is the one in which the procedure test places its program files.
    CSchemeOpener_v4 Convert(int32_t unitKind = ProcedureUnit) const {
        return CSchemeOpener_v4(CSchemeOpener_v3(Path()), unitKind, folder.Path().string());
    }
    // By the expected dictionary types below, value types 1 to 4 stand for REAL, INT, BOOL and
    // STRING, so the defaults describe an INT constant of value 1.
    static int32_t AddConstant(OldFbdSchemeWriter& writer, const std::string& text, int32_t valueType = 2,
                               const std::string& value = "1") {
        return writer.AddElement(fbdformat::FbdConstantKind, 0, [&](FbdRecord& record) {
            record.SetText(FbdField::FBDText, text);
            record.SetInt(FbdField::FBDValueType, valueType);
            record.SetText(FbdField::FBDValue, value);
        });
    }
    // The fixed value 0.5 differs from the values given to constant elements, which lets a test
    // see whether the stored row or the element won.
    static void AddDictionaryConstant(OldFbdSchemeWriter& writer, const std::string& name) {
        writer.Add(fbdformat::FbdDictionaryConstantKind, [&](FbdRecord& record) {
            record.SetText(FbdField::FBDDictName, name);
            record.SetText(FbdField::FBDDictType, "REAL");
            record.SetText(FbdField::FBDDictValue, "0.5");
        });
    }
    // A version-3 scheme whose constant elements show the texts.
    void WriteConstants(const std::vector<std::string>& texts) const {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        for (const std::string& text : texts)
            AddConstant(writer, text);
        // The rows have to be saved before Convert can read them from the path.
        writer.Save();
    }
    struct DictionaryRow {
        int32_t id;
        std::string name;
        std::string type;
        std::string value;
        // The defaulted comparison covers id, name, type and value, so comparing two vectors of
        // rows also checks the numbering and the order.
        bool operator==(const DictionaryRow&) const = default;
    };
    // Takes the record ids along with the texts, because the conversion has to choose ids for the
    // rows it adds.
    static std::vector<DictionaryRow> Dictionary(const CSchemeOpener_v4& converted) {
        std::vector<DictionaryRow> rows;
        for (const FbdRecord& row : converted.Records(fbdformat::FbdDictionaryConstantKind))
            rows.push_back({row.RecordId(), row.GetText(FbdField::FBDDictName), row.GetText(FbdField::FBDDictType),
                            row.GetText(FbdField::FBDDictValue)});
        return rows;
    }
    // Texts come in record order, so they line up with the order in which a test added its
    // elements.
    static std::vector<std::string> ElementTexts(const CSchemeOpener_v4& converted) {
        std::vector<std::string> texts;
        for (const FbdRecord& element : converted.Records(fbdformat::FbdConstantKind))
            texts.push_back(element.GetText(FbdField::FBDText));
        return texts;
    }
    // Binary mode keeps line-end translation out, so that equal strings mean equal files.
    std::string FileBytes() const {
        std::ifstream file(Path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // nameReplaceAnswers holds the replies to give, and nameReplaceAsked collects the questions
    // over the whole test, across several conversions.
    ui::ScriptedMessageService messages;
};

// storedType is written into the version-3 file, unitKind goes to the conversion, and
// convertedType is what must come out.
struct UnitKindCase {
    int32_t unitKind;
    int32_t storedType;
    int32_t convertedType;
};

TEST_F(SchemeOpenerV4ConversionTest, TheUnitKindGivesTheSchemeTypeAndTheOtherPropertiesAreKept) {
    // Kinds 2, 4 and 8 give types 1, 2 and 3 here. With kind 9 the stored type 4 is expected back.
    const UnitKindCase cases[] = {{2, 3, 1}, {4, 1, 2}, {8, 3, 3}, {9, 4, 4}};
    for (const UnitKindCase& test : cases) {
        SCOPED_TRACE(test.unitKind);
        OldFbdSchemeWriter(Path(), 3, test.storedType).Save();
        // Taken from the version-3 reader as the baseline for the byte comparison below.
        const std::vector<uint8_t> stored = CSchemeOpener_v3(Path()).Properties().Bytes();
        const CSchemeOpener_v4 converted = Convert(test.unitKind);
        const FbdRecord& properties = converted.Properties();

        // An assertion rather than an expectation, since the loop below indexes this vector.
        ASSERT_EQ(properties.Bytes().size(), 1624U);
        EXPECT_EQ(properties.GetInt(FbdField::FBDSchemeVersion), 4);
        EXPECT_EQ(properties.GetInt(FbdField::FBDSchemeType), test.convertedType);
        for (std::size_t offset = 0; offset < stored.size(); ++offset) {
            // The version occupies bytes 4 to 7, and byte 76 is where the change of type shows.
            // The remaining stored bytes must survive. Running to stored.size() leaves the fields
            // that version 4 appends out of the comparison.
            if ((offset < 4 || offset >= 8) && offset != 76) {
                ASSERT_EQ(properties.Bytes()[offset], stored[offset]) << offset;
            }
        }
    }
}

TEST_F(SchemeOpenerV4ConversionTest, TheBreakStyleIsThatOfANewFile) {
    OldFbdSchemeWriter(Path(), 3, 1).Save();
    const FbdRecord& properties = Convert().Properties();
    const std::pair<fbdformat::FbdFieldName, int32_t> numbers[] = {
        {FbdField::FBDBreakLineColor, 0x0BC877},
        {FbdField::FBDBreakLineWidth, 1},
        {FbdField::FBDBreakLineStyle, 0},
        {FbdField::FBDBreakFillColor, 0xF1E07D},
        {FbdField::FBDBreakFillStyle, 6},
        {FbdField::FBDBreakContLineColor, 0x0BC877},
        {FbdField::FBDBreakContLineWidth, 1},
        {FbdField::FBDBreakContLineStyle, 0},
        {FbdField::FBDBreakContFillColor, 0xF28DBB},
        {FbdField::FBDBreakContFillStyle, 6},
        {FbdField::FBDBreakNameColor, 0xFFFFFF},
        {FbdField::FBDBreakNameStyle, 0},
        {FbdField::FBDBreakNameAllign, 1},
    };
    for (const auto& [field, value] : numbers)
        EXPECT_EQ(properties.GetInt(field), value) << field;
    // Exact comparison of floats works because 0 and 10 have exact binary representations.
    EXPECT_EQ(properties.GetFloat(FbdField::FBDBreakWidth), 0.0F);
    EXPECT_EQ(properties.GetFloat(FbdField::FBDBreakHeight), 0.0F);
    EXPECT_EQ(properties.GetFloat(FbdField::FBDBreakNameHeight), 10.0F);
    EXPECT_EQ(properties.GetText(FbdField::FBDBreakNameFont), "Arial Cyr");
}

TEST_F(SchemeOpenerV4ConversionTest, EveryStoredFieldReachesVersion4AndTheNewOnesHaveTheirValues) {
    WriteEveryTable(3);
    const CSchemeOpener_v3 previous(Path());
    // Converts from a named reader instead of calling Convert, because the version-3 records are
    // needed afterwards for the comparison.
    const CSchemeOpener_v4 converted(previous, ProcedureUnit, folder.Path().string());

    for (const int32_t instance : previous.Tables()) {
        SCOPED_TRACE(instance);
        const auto& before = previous.Records(instance);
        const auto& after = converted.Records(instance);
        // At least as many rather than equally many, since constant elements can add rows to the
        // dictionary's constants.
        ASSERT_GE(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].Bytes().size(),
                      static_cast<std::size_t>(fbdformat::OldSchemeTable(4, instance).recordSize));
            // New fields are appended, so the old record must be an exact prefix of the new one.
            // This also shows that the filler names and procedure texts passed through without
            // being rewritten.
            EXPECT_TRUE(std::equal(before[i].Bytes().begin(), before[i].Bytes().end(), after[i].Bytes().begin()));
        }
    }
    // WriteEveryTable put rows into the version-3 tables, so these kinds can only be empty because
    // that version did not store them.
    for (const int32_t instance : {fbdformat::FbdBreakKind, fbdformat::FbdDictionaryVariableKind,
                                   fbdformat::FbdDictionaryArgumentKind, fbdformat::FbdDictionaryReturnKind})
        EXPECT_TRUE(converted.Records(instance).empty()) << instance;

    const FbdRecord& function = converted.Records(fbdformat::FbdFunctionKind)[0];
    EXPECT_FALSE(function.GetBool(FbdField::FBDFunctionIsNumbering));
    EXPECT_FALSE(function.GetBool(FbdField::FBDFunctionIsNumberingEnable));
    EXPECT_EQ(function.GetText(FbdField::FBDFunctionAlgoblockNum), "");
    EXPECT_FALSE(function.GetBool(FbdField::FBDFunctionIsIndefinite));
    EXPECT_EQ(function.GetInt(FbdField::FBDFunctionIndefiniteCount), 0);
    const FbdRecord& variable = converted.Records(fbdformat::FbdVariableKind)[0];
    EXPECT_EQ(variable.GetText(FbdField::FBDVariableName), "");
    EXPECT_EQ(variable.GetText(FbdField::FBDVariableValue), "");
    EXPECT_EQ(variable.GetText(FbdField::FBDVariableIndex), "");
    EXPECT_EQ(variable.GetInt(FbdField::FBDVariableDimension), 0);
    EXPECT_FALSE(variable.GetBool(FbdField::FBDVariableParamType));
    EXPECT_EQ(converted.Records(fbdformat::FbdVariableDAKind)[0].GetText(FbdField::FBDVariableName), "");
    // Unlike the zero and empty values checked above, the call type added by the conversion is 1.
    for (const FbdRecord& call : converted.Records(fbdformat::FbdProcedureCallKind))
        EXPECT_EQ(call.GetInt(FbdField::FBDProcedureCallType), 1);
    // A question here would mean that a filler text had been taken for a name needing replacement.
    EXPECT_TRUE(messages.nameReplaceAsked.empty());
}

TEST_F(SchemeOpenerV4ConversionTest, ConstantElementsGiveTheDictionaryEachOfTheirNamesOnce) {
    {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        AddConstant(writer, "Pi", 1, "3.14");
        AddConstant(writer, "PI", 2, "3");
        AddConstant(writer, "E", 1, "2.71");
        AddConstant(writer, "N", 2, "10");
        AddConstant(writer, "On", 3, "1");
        AddConstant(writer, "Text", 4, "Насос");
        AddConstant(writer, "Odd", 7, "x");
        writer.Save();
    }
    // Names are matched without regard to case and the first one wins: "PI" with value 3 finds
    // "Pi" and adds nothing, so "E" takes id 2. The unlisted value type 7 still yields a row, with
    // an empty type name.
    EXPECT_EQ(Dictionary(Convert()), (std::vector<DictionaryRow>{{1, "Pi", "REAL", "3.14"},
                                                                 {2, "E", "REAL", "2.71"},
                                                                 {3, "N", "INT", "10"},
                                                                 {4, "On", "BOOL", "1"},
                                                                 {5, "Text", "STRING", "Насос"},
                                                                 {6, "Odd", "", "x"}}));
}

// The stored dictionary keeps its rows under their ids; a constant it has already is not added again, and an
// added one takes an id no stored row has.
TEST_F(SchemeOpenerV4ConversionTest, AddedConstantsNeitherRepeatNorTakeTheIdsOfStoredOnes) {
    {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        AddDictionaryConstant(writer, "pi");
        AddDictionaryConstant(writer, "K");
        AddConstant(writer, "Pi", 1, "3.14");
        AddConstant(writer, "E", 1, "2.71");
        writer.Save();
    }
    // "Pi" matches the stored "pi", so its 3.14 is dropped and 0.5 stays. "E" is new and takes 3,
    // as ids 1 and 2 are in use.
    EXPECT_EQ(Dictionary(Convert()), (std::vector<DictionaryRow>{
                                         {1, "pi", "REAL", "0.5"}, {2, "K", "REAL", "0.5"}, {3, "E", "REAL", "2.71"}}));
}

struct PatternCase {
    int32_t type;
    int32_t pattern;
};

TEST_F(SchemeOpenerV4ConversionTest, TheVariableTypeGivesThePattern) {
    // Types 1, 3 and 5 give pattern 1, and 6 to 8 give 2. The values 0 and 9 stand for types
    // outside these groups, which give 0.
    const PatternCase cases[] = {{1, 1}, {3, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 2}, {0, 0}, {9, 0}};
    {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        for (const PatternCase& test : cases) {
            // Each case adds one row to both tables, so row i of either table belongs to cases[i].
            for (const int32_t kind : {fbdformat::FbdVariableKind, fbdformat::FbdVariableDAKind})
                writer.AddElement(kind, 0,
                                  [&](FbdRecord& record) { record.SetInt(FbdField::FBDVariableType, test.type); });
        }
        writer.Save();
    }
    const CSchemeOpener_v4 converted = Convert();
    for (const int32_t kind : {fbdformat::FbdVariableKind, fbdformat::FbdVariableDAKind}) {
        ASSERT_EQ(converted.Records(kind).size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(converted.Records(kind)[i].GetInt(FbdField::FBDVariablePattern), cases[i].pattern)
                << kind << " type " << cases[i].type;
        }
    }
}

struct ProcedureCase {
    std::string stored;
    std::string name;
};

TEST_F(SchemeOpenerV4ConversionTest, AProcedureCallNamesTheProcedureInsteadOfItsFile) {
    std::filesystem::create_directory(folder.Path() / "sub");
    // Two procedures in one file show that the first, Start, supplies the name. The text is stored
    // in the ANSI code page, so the keyword has to be recognised in that encoding.
    std::ofstream(folder.Path() / "lib.st", std::ios::binary)
        << win::Utf8ToAnsi("Процедура Start\r\nначало\r\nконец\r\nПроцедура Stop\r\n");
    std::ofstream(folder.Path() / "sub" / "PUMP.DFB", std::ios::binary) << win::Utf8ToAnsi("Процедура Motor\r\n");
    std::ofstream(folder.Path() / "empty.st", std::ios::binary) << "x := 1;\r\n";
    // A "dfb" path gives its bare file name even though no such file lies in the folder. Other
    // files are opened and searched for a procedure. "LIB.St" finds lib.st because Windows ignores
    // case in file names. Where the file is absent, as with "PUMP.DFB" outside sub, or holds no
    // procedure, as with empty.st, the stored text remains.
    const ProcedureCase cases[] = {
        {"pump.dfb", "pump"},
        {"sub\\pump.dfb", "pump"},
        {"lib.st", "Start"},
        {"LIB.St", "Start"},
        // Only "dfb" in lower case names a diagram: in upper case the file is read as a text program.
        {"sub\\PUMP.DFB", "Motor"},
        {"PUMP.DFB", "PUMP.DFB"},
        {"missing.st", "missing.st"},
        {"empty.st", "empty.st"},
    };
    {
        OldFbdSchemeWriter writer(Path(), 3, 1);
        for (const ProcedureCase& test : cases) {
            writer.AddElement(fbdformat::FbdProcedureCallKind, 0,
                              [&](FbdRecord& record) { record.SetText(FbdField::FBDText, test.stored); });
        }
        writer.Save();
    }
    const CSchemeOpener_v4 converted = Convert();
    ASSERT_EQ(converted.Records(fbdformat::FbdProcedureCallKind).size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const FbdRecord& call = converted.Records(fbdformat::FbdProcedureCallKind)[i];
        EXPECT_EQ(call.GetText(FbdField::FBDText), cases[i].name) << cases[i].stored;
        // The call type is set even when no procedure name was found.
        EXPECT_EQ(call.GetInt(FbdField::FBDProcedureCallType), 1);
    }
}

TEST_F(SchemeOpenerV4ConversionTest, ARenamedConstantIsRenamedInEveryElementThatShowedIt) {
    WriteConstants({"a-b", "A-B", "10", "K"});
    messages.nameReplaceAnswers = {{NameReplaceChoice::Replace, "Speed"}, {NameReplaceChoice::Replace, "Ten"}};
    const CSchemeOpener_v4 converted = Convert();

    // Three texts need a new name but only two questions arise: "A-B" equals "a-b" without regard
    // to case and takes over its answer.
    ASSERT_EQ(messages.nameReplaceAsked.size(), 2U);
    EXPECT_EQ(messages.nameReplaceAsked[0].name, "a-b");
    EXPECT_EQ(messages.nameReplaceAsked[0].location, Path());
    EXPECT_EQ(messages.nameReplaceAsked[0].proposal, "a_b");
    // A name may not start with a digit, so the proposal puts an underscore in front.
    EXPECT_EQ(messages.nameReplaceAsked[1].proposal, "_10");
    EXPECT_EQ(ElementTexts(converted), (std::vector<std::string>{"Speed", "Speed", "Ten", "K"}));
    // The dictionary is filled with the new names, and the two "Speed" elements share one row.
    EXPECT_EQ(Dictionary(converted),
              (std::vector<DictionaryRow>{{1, "Speed", "INT", "1"}, {2, "Ten", "INT", "1"}, {3, "K", "INT", "1"}}));
}

TEST_F(SchemeOpenerV4ConversionTest, CancelStopsTheConversionAndLeavesTheFileAsItWas) {
    WriteConstants({"K", "a-b"});
    const std::string before = FileBytes();
    messages.nameReplaceAnswers = {{NameReplaceChoice::Cancel, ""}};
    try {
        Convert();
        // FAIL records the failure and returns from the test, so the catch clause below does not
        // swallow it.
        FAIL() << "converted";
    } catch (const CSchemeOpener_v4::ProjectConversionBreak& stop) {
        EXPECT_EQ(stop.Value(), 1);
    }
    EXPECT_EQ(FileBytes(), before);
    EXPECT_FALSE(CSchemeOpener_v4::ReplaceAllConstantNames);
}

TEST_F(SchemeOpenerV4ConversionTest, ReplaceAllHoldsForTheLaterSchemesOfTheRun) {
    WriteConstants({"a-b", "#x"});
    messages.nameReplaceAnswers = {{NameReplaceChoice::ReplaceAll, ""}};
    // The one answer settles "a-b" and also "#x", which is then replaced by its proposal without a
    // question.
    EXPECT_EQ(ElementTexts(Convert()), (std::vector<std::string>{"a_b", "_x"}));
    EXPECT_TRUE(CSchemeOpener_v4::ReplaceAllConstantNames);

    WriteConstants({"10", "_10"});
    // "10" would become "_10", but another element already has that name, so an underscore is
    // appended. The count below stays at 1 because the static flag carried over to this new
    // conversion.
    EXPECT_EQ(ElementTexts(Convert()), (std::vector<std::string>{"_10_", "_10"}));
    EXPECT_EQ(messages.nameReplaceAsked.size(), 1U);

    CSchemeOpener_v4::ReplaceAllConstantNames = false;
    messages.nameReplaceAnswers = {{NameReplaceChoice::Replace, "Ten"}};
    // With the flag cleared the same file leads to a question again, bringing the running total to
    // 2.
    EXPECT_EQ(ElementTexts(Convert()), (std::vector<std::string>{"Ten", "_10"}));
    EXPECT_EQ(messages.nameReplaceAsked.size(), 2U);
}

TEST_F(SchemeOpenerV4ConversionTest, ASchemeWithoutConstantsAsksNothing) {
    OldFbdSchemeWriter(Path(), 3, 1).Save();
    const CSchemeOpener_v4 converted = Convert();
    EXPECT_TRUE(converted.Records(fbdformat::FbdDictionaryConstantKind).empty());
    EXPECT_TRUE(messages.nameReplaceAsked.empty());
}

} // namespace
} // namespace studio::testing
