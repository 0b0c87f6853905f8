#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/shell/CKeyWordsStore.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using testing_peers::FbdSchemeWriter;

constexpr int32_t LoopKind = fbdformat::FbdSequenceOpKind;
constexpr int32_t IfKind = fbdformat::FbdConditionalOpKind;
constexpr int32_t OrderKind = fbdformat::FbdBlockOrderKind;
constexpr int32_t ArrayKind = fbdformat::FbdDataArrayKind;
constexpr int32_t Constant = fbdformat::FbdConstantKind;
constexpr int32_t Function = fbdformat::FbdFunctionKind;

const CKeyWordsStore& Keywords() {
    static const CKeyWordsStore store = [] {
        CKeyWordsStore built;
        built.Rebuild(NewNamesPlatform);
        return built;
    }();
    return store;
}

TEST(DeclarationChecksTest, VariablesAreOfferedByTheirNameTypeValueAndSize) {
    const struct {
        VariableDeclaration declaration;
        bool valid;
    } cases[] = {
        {{"_x1", "Цел16", "", 0, 0}, true},
        {{"1x", "Цел16", "", 0, 0}, false},
        {{"a-b", "Цел16", "", 0, 0}, false},
        {{"", "Цел16", "", 0, 0}, false},
        {{"ва12", "Цел16", "", 0, 0}, false},
        {{"ваx", "Цел16", "", 0, 0}, true},
        {{"x", "", "", 0, 0}, false},
        {{"x", "Нет", "", 0, 0}, false},
        {{"x", "Вещ32", "-1.5", 0, 0}, true},
        {{"x", "Вещ32", "1.-5", 0, 0}, false},
        {{"x", "Вещ32", "1,5", 0, 0}, false},
        {{"x", "Вещ32", "1" + std::string(40, '0'), 0, 0}, false},
        {{"x", "Вещ32", "0." + std::string(50, '0') + "1", 0, 0}, false},
        {{"x", "Цел16", "32768", 0, 0}, false},
        {{"x", "Цел16", "-32768", 0, 0}, true},
        {{"x", "Лог", "01", 0, 0}, true},
        {{"x", "Лог", "2", 0, 0}, false},
        {{"x", "Цел16", "abc", 10, 0}, true},
        {{"x", "Цел16", "", -1, 0}, false},
        {{"x", "Цел16", "", 32768, 0}, false},
        {{"x", "Вещ64", "abc", 0, 0}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidVariableDeclaration(Keywords(), c.declaration), c.valid)
            << c.declaration.name << " " << c.declaration.typeName << " " << c.declaration.value << " "
            << c.declaration.size;
    }
}

TEST(DeclarationChecksTest, ConstantsAndParametersFollowTheRulesOfTheirType) {
    const std::string longText(64, 'a');
    EXPECT_TRUE(IsValidConstantDeclaration(Keywords(), {"s", "Стр", std::string(63, 'a'), 0}));
    EXPECT_FALSE(IsValidConstantDeclaration(Keywords(), {"s", "Стр", longText, 0}));
    EXPECT_FALSE(IsValidConstantDeclaration(Keywords(), {"s", "Стр", "a\"b", 0}));
    EXPECT_FALSE(IsValidConstantDeclaration(Keywords(), {"s", "Вещ32", "1e400", 0}));
    EXPECT_TRUE(IsValidConstantDeclaration(Keywords(), {"s", "Цел16", "-12", 0}));
    EXPECT_TRUE(IsValidParameterDeclaration(Keywords(), {"p", "Вход", "Стр", longText}));
    EXPECT_FALSE(IsValidParameterDeclaration(Keywords(), {"p", "Выход", "Цел16", "40000"}));
    EXPECT_FALSE(IsValidParameterDeclaration(Keywords(), {"1p", "Выход", "Цел16", ""}));
}

TEST(DeclarationChecksTest, ARealIsReadWithAPointOrAFirstCommaWhateverTheLocale) {
    EXPECT_EQ(ParseReal(""), 0.0);
    EXPECT_EQ(ParseReal("-1.5"), -1.5);
    EXPECT_EQ(ParseReal("2,25"), 2.25);
    EXPECT_EQ(ParseReal("2,25,5"), 2.25);
    EXPECT_EQ(ParseReal("abc"), 0.0);
}

class DocumentQueriesTest : public DocumentFixture {
protected:
    DocumentQueriesTest() { host.platform = NewNamesPlatform; }

    void Open() {
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }
    // A row of the dictionary with the values of its columns in order.
    static void AddRow(IDictionaryInt& dictionary, const std::vector<DictionaryValue>& values) {
        const int32_t row = dictionary.InsertRow();
        for (uint32_t column = 0; column < values.size(); ++column)
            ASSERT_TRUE(dictionary.SetValue(row, column, values[column])) << column;
    }
    CFBDElement* Element(int32_t kind, int32_t id) const { return document->FindElement(kind, id); }

    std::unique_ptr<CFBDEditorDoc> document;
};

TEST_F(DocumentQueriesTest, TheInterfaceComesInTheOrderOfItsNumbersWithTypesTranslated) {
    document = MakeDocument(FrameState::Function);
    ASSERT_TRUE(document->Save(0));
    IDictionaryInt& arguments = document->GetDictionaries()->GetArgumentDictionary();
    AddRow(arguments, {3, std::string("c"), std::string("INT16"), std::string("")});
    AddRow(arguments, {1, std::string("a"), std::string("REAL32"), std::string("")});
    AddRow(arguments, {2, std::string("b"), std::string("NOSUCH"), std::string("")});
    IDictionaryInt& returns = document->GetDictionaries()->GetReturnDictionary();
    AddRow(returns, {1, std::string("r"), std::string("BOOL"), std::string("")});

    std::vector<Declaration> read;
    ASSERT_TRUE(document->GetArguments(read));
    EXPECT_EQ(read, (std::vector<Declaration>{{"a", 1, 1}, {"b", 0, 2}, {"c", 2, 3}}));
    read.clear();
    ASSERT_TRUE(document->GetReturns(read));
    EXPECT_EQ(read, (std::vector<Declaration>{{"r", 3, 1}}));
}

TEST_F(DocumentQueriesTest, TheDeclarationsOfferedAreTheValidOnesParametersInputsFirst) {
    document = MakeDocument(FrameState::Function);
    ASSERT_TRUE(document->Save(0));
    SchemeDictionaries& dictionaries = *document->GetDictionaries();
    AddRow(dictionaries.GetVariableDictionary(), {std::string("v"), std::string("INT16"), std::string("5"), 0});
    AddRow(dictionaries.GetVariableDictionary(), {std::string("1v"), std::string("INT16"), std::string(""), 0});
    AddRow(dictionaries.GetArgumentDictionary(), {1, std::string("in"), std::string("BOOL"), std::string("1")});
    AddRow(dictionaries.GetReturnDictionary(), {1, std::string("out"), std::string("REAL32"), std::string("")});
    AddRow(dictionaries.GetConstantDictionary(), {std::string("k"), std::string("INT16"), std::string("40000")});
    AddRow(dictionaries.GetConstantDictionary(), {std::string("m"), std::string("STRING"), std::string("x")});

    document->CollectDeclarations(nullptr);
    const SchemeDeclarationLists& lists = GetSchemeDeclarationLists();
    EXPECT_EQ(lists.variables, (std::vector<VariableDeclaration>{{"v", "Цел16", "5", 0, 0}}));
    EXPECT_EQ(lists.parameters,
              (std::vector<ParameterDeclaration>{{"in", "Вход", "Лог", "1"}, {"out", "Выход", "Вещ32", ""}}));
    EXPECT_EQ(lists.constants, (std::vector<DictionaryRow>{{"m", "Стр", "x", 0}}));
}

// Two loop blocks one in the other, each with a data array; in the inner one a constant and an IF block, beside
// them an IF block at the top level.
class DataArrayOffersTest : public DocumentQueriesTest {
protected:
    void SetUp() override {
        FbdSchemeWriter writer(Path(), 1);
        outerLoop = AddElement(writer, LoopKind, {100, 100, 900, 900});
        innerLoop = AddElement(writer, LoopKind, {150, 150, 800, 800}, LoopKind, outerLoop);
        outerArray = AddArray(writer, "outer", LoopKind, outerLoop);
        innerArray = AddArray(writer, "inner", LoopKind, innerLoop);
        constant = AddElement(writer, Constant, {300, 300, 360, 320}, LoopKind, innerLoop);
        innerIf = AddElement(writer, IfKind, {400, 400, 600, 600}, LoopKind, innerLoop);
        topIf = AddElement(writer, IfKind, {1000, 100, 1200, 300});
        writer.Save();
        Open();
    }
    int32_t AddArray(FbdSchemeWriter& writer, const char* name, int32_t ownerKind, int32_t ownerId) {
        return writer.AddElement(
            ArrayKind, 0,
            [&](fbdformat::FbdRecord& record) {
                record.SetText(FbdField::FBDText, name);
                record.SetFloat(FbdField::FBDLeft, 200);
                record.SetFloat(FbdField::FBDTop, 200);
            },
            ownerKind, ownerId);
    }
    std::vector<std::string> OfferedArrays() const {
        std::vector<std::string> names;
        for (const DictionaryRow& row : GetSchemeDeclarationLists().constants)
            names.push_back(row.name + (row.dataArray == 1 ? "" : "?"));
        // The selection is kept in no order that a test can name.
        std::ranges::sort(names);
        return names;
    }

    int32_t outerLoop = 0, innerLoop = 0, outerArray = 0, innerArray = 0, constant = 0, innerIf = 0, topIf = 0;
};

TEST_F(DataArrayOffersTest, AConstantInNestedLoopsIsOfferedTheDataArraysOfBothInnerFirst) {
    document->CollectDeclarations(Element(Constant, constant));
    const auto& rows = GetSchemeDeclarationLists().constants;
    EXPECT_EQ(rows, (std::vector<DictionaryRow>{{"inner", "", "", 1}, {"outer", "", "", 1}}));
}

TEST_F(DataArrayOffersTest, ASelectedBlockOffersTheDataArraysAroundItOnce) {
    const struct {
        std::vector<std::pair<int32_t, int32_t>> selected;
        std::vector<std::string> offered;
    } cases[] = {
        {{{IfKind, topIf}}, {}},
        {{{IfKind, innerIf}}, {"inner", "outer"}},
        {{{LoopKind, outerLoop}}, {"inner", "outer"}},
        {{{IfKind, innerIf}, {LoopKind, innerLoop}}, {"inner", "outer"}},
    };
    for (const auto& c : cases) {
        document->Selection().Clear();
        for (const auto& [kind, id] : c.selected)
            document->Selection().Select(Element(kind, id), true);
        document->CollectDeclarations(nullptr);
        EXPECT_EQ(OfferedArrays(), c.offered) << c.selected.size();
    }
}

TEST_F(DataArrayOffersTest, TheSelectionCommandsAreEnabledByTheShownSelection) {
    EXPECT_EQ(document->Selection().HasSequenceOp().enabled, 0);
    document->Selection().Select(Element(IfKind, innerIf), true);
    EXPECT_EQ(document->Selection().InSequenceOp().enabled, 1);
    EXPECT_EQ(document->Selection().HasSequenceOp().enabled, 0);
    EXPECT_EQ(document->Selection().HasReplaceable().enabled, 0);
    document->Selection().Clear();
    document->Selection().Select(Element(IfKind, topIf), true);
    EXPECT_EQ(document->Selection().InSequenceOp().enabled, 0);
    document->Selection().Select(Element(Constant, constant), false);
    EXPECT_EQ(document->Selection().HasReplaceable().enabled, 0);
    document->Selection().Select(Element(Constant, constant), true);
    EXPECT_EQ(document->Selection().HasReplaceable(), (FbdCommandState{1, 0, 0}));
}

TEST_F(DocumentQueriesTest, ALoopBlockTakesTheSizeOfItsOwnUncommentedDataArray) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t loop = AddElement(writer, LoopKind, {100, 100, 900, 900});
    // An order block of the loop's id, its data array of four positions, comes first in the map.
    const int32_t order = AddElement(writer, OrderKind, {1000, 100, 1200, 300});
    ASSERT_EQ(order, loop);
    const auto addArray = [&](int32_t ownerKind, int32_t ownerId, bool commented, int32_t size) {
        const int32_t array = AddElement(writer, ArrayKind, {200, 200, 260, 220}, ownerKind, ownerId, commented);
        for (int32_t position = 1; position <= size; ++position)
            writer.AddDataArrayValue(array, position, position);
    };
    addArray(OrderKind, order, false, 4);
    addArray(LoopKind, loop, true, 2);
    addArray(LoopKind, loop, false, 3);
    const int32_t empty = AddElement(writer, LoopKind, {1000, 1000, 1100, 1100});
    const int32_t inLoop = AddElement(writer, Function, {300, 300, 360, 340}, LoopKind, loop);
    const int32_t outside = AddElement(writer, Function, {1300, 300, 1360, 340});
    writer.Save();
    Open();

    auto& block = static_cast<CFBDElemSequenceOp&>(*Element(LoopKind, loop));
    auto& emptyBlock = static_cast<CFBDElemSequenceOp&>(*Element(LoopKind, empty));
    block.SetLoopCounter(7);
    emptyBlock.SetIterationCount(5);
    ASSERT_TRUE(document->LinkDataArrays());
    EXPECT_EQ(block.GetIterationCount(), 3);
    EXPECT_EQ(block.GetLoopCounter(), 0);
    EXPECT_EQ(emptyBlock.GetIterationCount(), 5);

    static_cast<CFBDElemFunction&>(*Element(Function, outside)).SetInLoop(1);
    ASSERT_TRUE(document->MarkFunctionsInLoops());
    EXPECT_EQ(static_cast<CFBDElemFunction&>(*Element(Function, inLoop)).GetInLoop(), 1);
    EXPECT_EQ(static_cast<CFBDElemFunction&>(*Element(Function, outside)).GetInLoop(), 0);
}

} // namespace
} // namespace studio::testing
