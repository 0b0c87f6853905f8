/*
 * Checks how a scheme file becomes elements, connections, dictionaries and constants. Most tests
 * write a file with FbdSchemeWriter, save it, and open it with the reader; two of them shape
 * tables or raw row bytes directly to get files the writer's helpers do not produce. Elements are
 * looked up by the pair of table number and record number, and trees are compared as text dumps.
 * Messages go to the sink of the context that the fixture keeps active.
 */
#include "compiler/frontend/FbdDocumentReader.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"
#include "fbdformat/FbdSchemeFile.h"
#include "testing/FbdSchemeWriter.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriter;
using namespace fbdformat;

// Holds an active translation context around the reader, so that messages raised while reading end
// up in sink_.
class FbdDocumentReaderTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, and each of these three needs the
    // one before it: the sink takes the folder's path, the context the sink, the scope the
    // context. Keep the declarations in that order.
    FbdDocumentReaderTest() : sink_(folder_.Path()), context_(&sink_), scope_(context_) {}

    std::string Path() const { return folder_.File("Scheme.dfb"); }

    // Opens the file and loads its elements and lines.
    void Load() {
        // ASSERT macros return without a value, so Load has to stay a void function.
        ASSERT_TRUE(reader_.Open(Path()));
        ASSERT_TRUE(reader_.LoadElements(elements_));
        ASSERT_TRUE(reader_.ReadConnections(connections_));
    }

    testing::SourceFolder folder_;
    testing::TranscriptSink sink_;
    TranslationContext context_;
    TranslationContext::Scope scope_;
    NodeFactory factory_;
    FbdDocumentReader reader_;
    FbdElementMap elements_;
    FbdConnectionList connections_;
};

TEST_F(FbdDocumentReaderTest, TypeNamesAreTheLatinOnesIgnoringCase) {
    // Case is ignored, as INT and Int16 show. A Cyrillic type name and an empty one give None
    // rather than an error.
    const std::pair<const char*, int> cases[] = {{"int16", DataType::Integer16}, {"Int16", DataType::Integer16},
                                                 {"INT", DataType::Integer16},   {"REAL", DataType::Real32},
                                                 {"real64", DataType::Real64},   {"bool", DataType::Logical},
                                                 {"STRING", DataType::String},   {"INT64", DataType::Integer64},
                                                 {"Цел16", DataType::None},      {"", DataType::None}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(FbdDocumentReader::TypeNameToCode(name), code) << name;
}

TEST_F(FbdDocumentReaderTest, DatabaseVariableNames) {
    struct Case {
        const char* text;
        bool parsed;
        int32_t prefix;
        int32_t number;
    };
    // The prefix and the number are reported even when the name is refused: ва0 gives 290 and 0,
    // since a number of 0 is not accepted, and xy5 gives 5 with no prefix. A space before the
    // digits is skipped, as in Пл 7.
    const Case cases[] = {{"ва12", true, 290, 12}, {"ВА12", true, 290, 12}, {"пв5", true, 295, 5},
                          {"Пл 7", true, 297, 7},  {"ва0", false, 290, 0},  {"xy5", false, -1, 5},
                          {"ва", false, -1, -1},   {"вах", false, 290, -1}};
    for (const Case& entry : cases) {
        // Starting both at -1 shows which outputs the call left alone or could not fill, as with
        // ва, where both stay -1.
        int32_t prefix = -1;
        int32_t number = -1;
        EXPECT_EQ(FbdDocumentReader::ParseDbVariableName(entry.text, prefix, number), entry.parsed) << entry.text;
        EXPECT_EQ(prefix, entry.prefix) << entry.text;
        EXPECT_EQ(number, entry.number) << entry.text;
    }
}

TEST_F(FbdDocumentReaderTest, ConstantsOfDictionaryValues) {
    struct Case {
        int type;
        const char* value;
        const char* dump;
    };
    // Logical and integer values are read by their leading digits, so TRUE becomes 0 and -12abc
    // becomes -12. An empty numeric value gives an Empty node, which stands for no value at all
    // and differs from a constant 0.
    const Case cases[] = {
        {DataType::Logical, "1", "(IntegerConstant 1 type=0)"},
        {DataType::Logical, "TRUE", "(IntegerConstant 0 type=0)"},
        {DataType::Integer16, "-12abc", "(IntegerConstant -12 type=0)"},
        {DataType::Integer16, "", "(Empty)"},
        {DataType::String, "текст", "(StringConstant \"текст\")"},
        {DataType::Real32, "2.5", "(RealConstant 2.5 type=0)"},
        {DataType::Real64, "", "(Empty)"},
    };
    for (const Case& entry : cases) {
        // 320 and 4 are the position the node must carry; the dictionary test below shows them to
        // be table and record number.
        Node* constant = FbdDocumentReader::MakeConstant(entry.type, entry.value, 320, 4, factory_);
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(testing::DumpTree(constant), entry.dump) << entry.value;
        EXPECT_EQ(constant->pos1, 320);
        EXPECT_EQ(constant->pos2, 4);
    }
    // An unknown type is told by a null result alone, with no message; the caller has to check for
    // it.
    EXPECT_EQ(FbdDocumentReader::MakeConstant(DataType::None, "1", 320, 4, factory_), nullptr);
    EXPECT_TRUE(sink_.lines.empty());

    // 1e400 is beyond the largest double, about 1.8e308. The constant is still built, as infinity,
    // and the error is reported at the position passed in.
    Node* huge = FbdDocumentReader::MakeConstant(DataType::Real64, "1e400", 320, 5, factory_);
    EXPECT_EQ(testing::DumpTree(huge), "(RealConstant inf type=0)");
    EXPECT_EQ(sink_.lines,
              std::vector<std::string>{"error (320,5) 81: Константное значение выходит за допустимые пределы."});
}

TEST_F(FbdDocumentReaderTest, DictionariesStopAtATypeTheyDoNotKnow) {
    {
        // The inner block ends the writer's life before the reader opens the same path.
        FbdSchemeWriter writer(Path(), 3);
        auto variable = [&](const char* name, const char* type, const char* value, int32_t dimension) {
            writer.Add(FbdDictionaryVariableKind, [&](FbdRecord& r) {
                r.SetText(FbdField::FBDDictName, name);
                r.SetText(FbdField::FBDDictType, type);
                r.SetText(FbdField::FBDDictValue, value);
                r.SetInt(FbdField::FBDDictDimension, dimension);
            });
        };
        variable("x", "INT16", "5", 0);
        // A dimension above 0 makes an ArrayInfo with the dimension as a constant; with 0 the
        // entry is a VariableInfo with its value.
        variable("arr", "REAL", "", 10);
        // The unknown type ends the reading here: z is well formed, yet it is missing from the
        // expected dump because it comes later.
        variable("y", "Цел16", "1", 0);
        variable("z", "INT16", "1", 0);
        writer.Add(FbdDictionaryConstantKind, [](FbdRecord& r) {
            r.SetText(FbdField::FBDDictName, "K");
            r.SetText(FbdField::FBDDictType, "STRING");
            r.SetText(FbdField::FBDDictValue, "abc");
        });
        writer.Save();
    }
    ASSERT_TRUE(reader_.Open(Path()));
    Node* variables = reader_.ReadVariableDictionary(factory_);
    // The second argument of DumpTree adds positions. Entries and their children carry table 320
    // and their record number, while the list itself stays at 0,0.
    EXPECT_EQ(
        testing::DumpTree(variables, true),
        "(VariableDeclarationList@0,0 (VariableInfo@320,1 type=306 (Identifier@320,1 \"x\") (IntegerConstant@320,1 5 "
        "type=0)) (ArrayInfo@320,2 type=313 (Identifier@320,2 \"arr\") (IntegerConstant@320,2 10 type=0)))");
    EXPECT_EQ(testing::DumpTree(reader_.ReadConstantDictionary(factory_)),
              "(ConstantDeclarationList (ConstantInfo type=304 (Identifier \"K\") (StringConstant \"abc\")))");
    // A dictionary without records gives an empty list, not null.
    EXPECT_EQ(testing::DumpTree(reader_.ReadReturnDictionary(factory_)), "(VariableDeclarationList)");
    int32_t type = 0;
    EXPECT_TRUE(reader_.ReadSchemeType(type));
    // The 3 is the scheme type handed to the writer's constructor.
    EXPECT_EQ(type, 3);

    // After Close a dictionary reads as empty, but loading elements reports failure.
    reader_.Close();
    EXPECT_EQ(testing::DumpTree(reader_.ReadVariableDictionary(factory_)), "(VariableDeclarationList)");
    EXPECT_FALSE(reader_.LoadElements(elements_));
}

TEST_F(FbdDocumentReaderTest, ElementsWithTheirContactsAndLines) {
    {
        FbdSchemeWriter writer(Path(), 1);
        const int32_t block =
            writer.AddElement(FbdFunctionKind, 4, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "MAX"); });
        // The arguments after the block are 1 for an input or 0 for an output, the pin number and
        // the value type code. Codes 2 and 8 come back as Integer16 and Integer32; code 5 names no
        // single type and comes back as None.
        writer.AddContact(block, 1, 1, 2);
        writer.AddContact(block, 1, 2, 5);
        writer.AddContact(block, 0, 1, 8);
        // A pin of another table is no pin of the block.
        writer.Add(FbdContactKind, [&](FbdRecord& r) {
            // The owner number equals the block's, and only the owner table differs. Pin 3 must
            // therefore be missing from the inputs checked below, which proves that both halves of
            // the owner key are compared.
            r.SetInt(FbdField::FBDOwnerTable, FbdProcedureCallKind);
            r.SetInt(FbdField::FBDOwnerNumber, block);
            r.SetInt(FbdField::FBDContType, 1);
            r.SetInt(FbdField::FBDContNumber, 3);
        });
        writer.AddElement(FbdVariableKind, 1, [](FbdRecord& r) {
            r.SetText(FbdField::FBDVariableName, "a");
            r.SetInt(FbdField::FBDValueType, 9);
        });
        writer.AddElement(FbdVariableKind, 2, [](FbdRecord& r) {
            // Pattern 2 selects a variable addressed by type and number instead of by name; it
            // loads as an FbdTamoVariable, and type 5 becomes prefix 292.
            r.SetInt(FbdField::FBDVariablePattern, 2);
            r.SetInt(FbdField::FBDVariableType, 5);
            r.SetInt(FbdField::FBDVariableNumber, 17);
            r.SetInt(FbdField::FBDVariableAttrNumber, -1);
            // A code with no known type is accepted and loads as None.
            r.SetInt(FbdField::FBDValueType, 77);
        });
        // A commented element is skipped on loading but still uses up record number 3, which the
        // line below refers to.
        const int32_t hidden =
            writer.AddElement(FbdVariableKind, 3, [](FbdRecord& r) { r.SetBool(FbdField::FBDComment, true); });
        writer.AddElement(FbdMessageKind, 5, [](FbdRecord& r) {
            r.SetInt(FbdField::FBDMessageType, 1);
            // The name is taken apart by the same prefix rules as database variables, leaving the
            // number 5 in the message.
            r.SetText(FbdField::FBDMessageVarName, "пв5");
            r.SetInt(FbdField::FBDMessageParamCount, 3);
        });
        writer.AddLine(FbdVariableKind, hidden, 1, FbdFunctionKind, block, 1, true, false);
        writer.Add(FbdConnectionKind, [](FbdRecord& r) { r.SetBool(FbdField::FBDComment, true); });
        writer.Save();
    }
    Load();
    // Two variables, the function and the message; the commented variable is not among them.
    ASSERT_EQ(elements_.size(), 4u);
    // Keys are table and record number, so 301 and 1 mean the first function record.
    const auto& block = static_cast<const FbdFunction&>(*elements_.at({301, 1}));
    EXPECT_EQ(block.name, "MAX");
    EXPECT_EQ(block.runOrder, 4);
    EXPECT_EQ(block.inputs, (std::map<int32_t, int32_t>{{1, DataType::Integer16}, {2, DataType::None}}));
    EXPECT_EQ(block.outputs, (std::map<int32_t, int32_t>{{1, DataType::Integer32}}));
    EXPECT_EQ(elements_.at({302, 1})->outputs, (std::map<int32_t, int32_t>{{1, DataType::Integer64}}));
    // The dynamic_cast to a reference throws if the element has another class, so it also checks
    // which class the reader chose.
    const auto& database = dynamic_cast<const FbdTamoVariable&>(*elements_.at({302, 2}));
    EXPECT_EQ(database.prefix, 292);
    EXPECT_EQ(database.number, 17);
    EXPECT_EQ(database.attribute, -1);
    EXPECT_EQ(database.inputs, (std::map<int32_t, int32_t>{{1, DataType::None}}));
    EXPECT_FALSE(elements_.contains({302, 3}));
    const auto& message = dynamic_cast<const FbdMessage2&>(*elements_.at({306, 1}));
    EXPECT_EQ(message.variableKind, 0);
    EXPECT_EQ(message.variableNumber, 5);
    // Three parameters make four inputs: input 1 enables the message, with type 303, and the
    // parameters follow from input 2 without a type.
    EXPECT_EQ(message.inputs, (std::map<int32_t, int32_t>{{1, 303}, {2, 0}, {3, 0}, {4, 0}}));
    // The line to the commented element stays; the commented line is gone.
    ASSERT_EQ(connections_.size(), 1u);
    // Number 3 is the commented variable, so code that uses connections must expect a source that
    // is not in the element map.
    EXPECT_EQ(connections_[0].sourceId, 3);
    EXPECT_TRUE(connections_[0].outputInverted);
    EXPECT_FALSE(connections_[0].inputInverted);
}

TEST_F(FbdDocumentReaderTest, WithoutPinOrPositionTablesNoBlockOrDataArrayIsLoaded) {
    {
        // The store is built by hand to leave out the tables for contacts and data array
        // positions.
        tablestore::TableStoreDb store(SchemeDefinitions());
        ASSERT_TRUE(store.CreateFile(Path()));
        ASSERT_TRUE(store.CreateGroup(SchemeGroup, "FBD_SCHEME_1"));
        for (const int32_t instance : {FbdProperties, FbdFunctionKind, FbdDataArrayKind, FbdExitKind}) {
            // One row per table, so a function and a data array do exist and are dropped only for
            // want of the tables they depend on.
            tablestore::TableStoreTable* table = store.CreateTable(SchemeGroup, SchemeTable(instance).type);
            table->InsertRow();
        }
        FbdRecord properties = NewSchemeProperties();
        properties.SetInt(FbdField::FBDSchemeType, 1);
        // Row 1 is the properties row inserted in the loop above.
        store.OpenTable(SchemeGroup, FbdProperties)->SetTableRowData(1, properties.Bytes());
        ASSERT_TRUE(store.Save());
    }
    Load();
    ASSERT_EQ(elements_.size(), 1u);
    // Only the exit, table 305, needs no other table and is loaded.
    EXPECT_EQ(elements_.begin()->first, FbdElementKey(305, 1)) << elements_.begin()->first.first;
}

TEST_F(FbdDocumentReaderTest, ATextWithoutItsZeroIsReadWithinItsField) {
    {
        FbdSchemeWriter writer(Path(), 1);
        const int32_t id = writer.AddElement(FbdVariableKind, 1, [](FbdRecord&) {});
        tablestore::TableStoreTable* table = writer.Store().OpenTable(SchemeGroup, FbdVariableKind);
        std::vector<uint8_t> row(361);
        ASSERT_TRUE(table->ReadRow(id, row));
        // The 197 bytes from 164 to the end of the row all become q, with no zero among them. A
        // reader that looked for the terminator would run past the name field and return more than
        // the 64 characters expected below.
        std::fill(row.begin() + 164, row.end(), 'q');
        row[151] = 0;
        ASSERT_TRUE(table->SetTableRowData(id, row));
        writer.Save();
    }
    Load();
    EXPECT_EQ(static_cast<const FbdArrayElement&>(*elements_.at({302, 1})).name, std::string(64, 'q'));
}

// Lines address 65535 inputs at most: a message claiming more parameters is a damaged row, not billions of inputs.
TEST_F(FbdDocumentReaderTest, AMessageWithMoreParametersThanLinesCanReachFailsItsTable) {
    // The enabling input takes one place besides the parameters: 65534 parameters make 65535
    // inputs, the most allowed, and 65535 make one too many. The last case is the largest int32_t,
    // where adding 1 in that type would overflow.
    const std::pair<int32_t, bool> cases[] = {{65534, true}, {65535, false}, {2147483647, false}};
    for (const auto& [count, loaded] : cases) {
        SCOPED_TRACE(count);
        {
            FbdSchemeWriter writer(Path(), 1);
            writer.AddElement(FbdMessageKind, 1, [&](FbdRecord& r) {
                r.SetInt(FbdField::FBDMessageType, 3);
                r.SetInt(FbdField::FBDMessageParamCount, count);
            });
            writer.Save();
        }
        // A fresh reader and map for each count keep the elements of one case out of the next.
        FbdDocumentReader reader;
        FbdElementMap elements;
        ASSERT_TRUE(reader.Open(Path()));
        EXPECT_EQ(reader.LoadElements(elements), loaded);
        if (loaded) {
            // The count is widened before 1 is added for the enabling input.
            EXPECT_EQ(elements.at({FbdMessageKind, 1})->inputs.size(), static_cast<std::size_t>(count) + 1);
        }
    }
}

} // namespace
} // namespace frontend
