/*
 * Checks the conversions between what the dialogs return and what the scheme's elements keep, in
 * both directions and without showing a window. On the way in, a chosen variable, constant,
 * message or procedure becomes an element's parameters; on the way back, the parameters give the
 * entry or values a dialog starts on. The pattern is the hinge of the variable conversions: it
 * decides which of the other fields count.
 */
#include "fbdformat/FbdSchemeFile.h"
#include "studio/element_dialogs/FbdDialogRecords.h"
#include "studio/fbd_model/CFBDDefaultData.h"

#include <gtest/gtest.h>

namespace studio::testing {
namespace {

// The numbers are all different, so two swapped fields would show up. Some names change on the
// way: group becomes variableType, kind becomes pattern and isInput becomes parameterType.
TEST(DialogRecordsTest, AChosenVariableBecomesTheElementsParametersFieldByField) {
    ElementPropertiesData chosen;
    chosen.group = 3;
    chosen.number = 17;
    chosen.attribute = 2;
    chosen.typeCode = 8;
    chosen.kind = 4;
    chosen.name = "МАС";
    chosen.arraySize = 10;
    chosen.indexText = "i+1";
    chosen.isInput = 1;
    const CFBDElemVariable::Parameters parameters = VariableParameters(chosen);
    EXPECT_EQ(parameters.variableType, 3);
    EXPECT_EQ(parameters.variableNumber, 17);
    EXPECT_EQ(parameters.attributeNumber, 2);
    EXPECT_EQ(parameters.valueType, 8);
    EXPECT_EQ(parameters.pattern, 4);
    EXPECT_EQ(parameters.name, "МАС");
    EXPECT_EQ(parameters.dimension, 10);
    EXPECT_EQ(parameters.index, "i+1");
    EXPECT_EQ(parameters.parameterType, 1);
}

TEST(DialogRecordsTest, ThePickerStartsOnWhatTheVariablesPatternKeeps) {
    // All fields are filled at once and only the pattern changes per case, so whatever is missing
    // from the item was dropped because of the pattern. Pattern 1 keeps group, number and
    // attribute, 2 loses the attribute, 3 keeps type text and name, 4 name and index, 5 the name
    // alone, and 0 nothing.
    CFBDElemVariable::Parameters variable;
    variable.variableType = 2;
    variable.variableNumber = 40;
    variable.attributeNumber = 5;
    variable.name = "Уровень";
    variable.index = "3";
    const struct {
        std::int32_t pattern;
        VariableItem item;
    } cases[] = {
        {1, {1, 2, 40, 5, "", "", ""}},          {2, {2, 2, 40, 0, "", "", ""}},
        {3, {3, 0, 0, 0, "ВЕЩ", "Уровень", ""}}, {4, {4, 0, 0, 0, "", "Уровень", "3"}},
        {5, {5, 0, 0, 0, "", "Уровень", ""}},    {0, {0, 0, 0, 0, "", "", ""}},
    };
    for (const auto& c : cases) {
        variable.pattern = c.pattern;
        const VariableItem item = VariableItemOf(variable, "ВЕЩ");
        EXPECT_EQ(item.kind, c.item.kind) << c.pattern;
        EXPECT_EQ(item.group, c.item.group) << c.pattern;
        EXPECT_EQ(item.number, c.item.number) << c.pattern;
        EXPECT_EQ(item.attribute, c.item.attribute) << c.pattern;
        EXPECT_EQ(item.typeText, c.item.typeText) << c.pattern;
        EXPECT_EQ(item.name, c.item.name) << c.pattern;
        EXPECT_EQ(item.indexText, c.item.indexText) << c.pattern;
    }
}

// The entry the picker starts on for an element of each kind, with the declarations of a scheme and of its project.
TEST(DialogRecordsTest, ThePickerStartsOnTheEntryOfTheElementsKind) {
    const std::vector<VariableDeclaration> project = {{"Горелка", "Лог", "0", 0, 0}, {"Уставки", "Вещ32", "", 4, 0}};
    const std::vector<VariableDeclaration> scheme = {{"Сумма", "Вещ32", "0.0", 0, 0}, {"Уровни", "Вещ32", "", 3, 0}};
    const std::vector<ParameterDeclaration> parameters = {{"Вход1", "Вход", "Цел16", ""}};
    // The type matters for patterns 1 and 2, where it picks the entry: 7 gives the intermediate
    // integers, 3 the discrete inputs. Patterns 3 and 4 go by name through the declarations
    // instead. The lower-case name in the first row still finds its declaration, and an array
    // declared nowhere falls to the intermediate reals.
    const struct {
        const char* what;
        std::int32_t pattern;
        std::int32_t type;
        const char* name;
        const char* entry;
    } cases[] = {
        {"scheme variable", 3, 0, "сумма", "Локальные переменные"},
        {"project variable", 3, 0, "Горелка", "Глобальные переменные"},
        {"intermediate integer", 2, 7, "", "Промежуточные целые"},
        {"parameter", 5, 0, "Вход1", "Параметры функции"},
        {"element of a scheme array", 4, 0, "Уровни", "Массивы локальных переменных"},
        {"element of a project array", 4, 0, "Уставки", "Массивы глобальных переменных"},
        {"element of a missing array", 4, 0, "Нет", "Промежуточные вещественные"},
        {"discrete input", 1, 3, "", "Входные дискретные"},
        {"manual input", 1, 5, "", "Ручной ввод"},
    };
    for (const auto& c : cases) {
        CFBDElemVariable::Parameters variable;
        variable.pattern = c.pattern;
        variable.variableType = c.type;
        variable.variableNumber = 1;
        variable.name = c.name;
        const std::optional<int> start = StartEntry(VariableItemOf(variable, "Вещ32"), 0, project, scheme, parameters);
        ASSERT_TRUE(start.has_value()) << c.what;
        // StartEntry gives a position in the table of entries, so the caption is looked up there
        // for the comparison.
        EXPECT_STREQ(VariableKindEntries()[static_cast<std::size_t>(*start)].text, c.entry) << c.what;
    }
}

TEST(DialogRecordsTest, ConstantsKeepTheirKindAsPattern) {
    // The second value becomes the value type and the third the pattern, here 2 and 1.
    const CFBDValueElement::Parameters constant = ConstantParameters({"К1", 2, 1, "ЦЕЛ", 0});
    EXPECT_EQ(constant.text, "К1");
    EXPECT_EQ(constant.valueType, 2);
    EXPECT_EQ(constant.pattern, 1);
    EXPECT_EQ(ConstantParameters({"Д1", 1, 4, "ВЕЩ", 1}).pattern, 4);
}

TEST(DialogRecordsTest, MessagesTakeTheirDictionaryOrTheirTextAndGoBackToTheDialog) {
    const MessageValues dictionary{PositionMessage, 3, "Насосы", 7, "Насос %d остановлен", "Н1.П2"};
    // For a dictionary message the separate text argument is ignored, while the parameter count of
    // 2 is taken over.
    const CFBDElemMessage::Parameters fromDictionary = MessageParameters(dictionary, 2, "не взят");
    EXPECT_EQ(fromDictionary.messageType, PositionMessage);
    EXPECT_EQ(fromDictionary.dictionaryCode, 3);
    EXPECT_EQ(fromDictionary.dictionaryName, "Насосы");
    EXPECT_EQ(fromDictionary.eventCode, 7);
    EXPECT_EQ(fromDictionary.eventName, "Насос %d остановлен");
    EXPECT_EQ(fromDictionary.variableName, "Н1.П2");
    EXPECT_EQ(fromDictionary.parameterCount, 2);
    EXPECT_EQ(fromDictionary.text, "");

    // Only the kind differs from the values above, so the cleared code and count below follow from
    // the kind: a text message keeps its text and drops the dictionary and the 2 parameters.
    MessageValues text = dictionary;
    text.kind = TextMessage;
    const CFBDElemMessage::Parameters fromText = MessageParameters(text, 2, "Авария");
    EXPECT_EQ(fromText.messageType, TextMessage);
    EXPECT_EQ(fromText.text, "Авария");
    EXPECT_EQ(fromText.parameterCount, 0);
    EXPECT_EQ(fromText.dictionaryCode, 0);

    // A text message leaves the kept dictionary values for the next dictionary message.
    MessageValues kept = dictionary;
    // fromText carries dictionary code 0, yet the kept 3 survives: a text message sets the kind
    // and leaves the dictionary fields alone.
    PresetMessageValues(kept, fromText);
    EXPECT_EQ(kept.kind, TextMessage);
    EXPECT_EQ(kept.dictNumber, 3);
    EXPECT_EQ(kept.binding, "Н1.П2");
    MessageValues fresh;
    // Starting from default values, a dictionary message fills in everything the dialog shows,
    // which closes the round trip.
    PresetMessageValues(fresh, fromDictionary);
    EXPECT_EQ(fresh.kind, PositionMessage);
    EXPECT_EQ(fresh.dictName, "Насосы");
    EXPECT_EQ(fresh.eventNumber, 7);
    EXPECT_EQ(fresh.eventText, "Насос %d остановлен");
    EXPECT_EQ(fresh.binding, "Н1.П2");
}

TEST(DialogRecordsTest, TheProceduresLanguageGivesTheCallType) {
    // The plain 0 gives call type 1, the same as the FBD language.
    const std::pair<int, std::int32_t> cases[] = {{FbdProcedureLanguage, 1}, {StProcedureLanguage, 2}, {0, 1}};
    for (const auto& [language, callType] : cases) {
        const CFBDElemProcedureCall::Parameters call = ProcedureParameters("Пуск", language);
        EXPECT_EQ(call.procedureName, "Пуск");
        EXPECT_EQ(call.callType, callType) << language;
    }
}

TEST(DialogRecordsTest, AChosenDataArrayVariableKeepsItsKindAsPatternAndTheEditStartsOnIt) {
    // The start item again depends on the kind: 1 keeps group and attribute, 2 keeps the group and
    // turns attribute -1 into 0, and 4 keeps just the name. In the captions attribute 4 adds a
    // suffix and -1 adds none.
    const struct {
        ConstantPropertiesData chosen;
        const char* caption;
        VariableItem start;
    } cases[] = {
        {{2, "Д1", 4, FbdReal32, 1, ""}, "АВ[Д1].а4", {1, 2, 0, 4, "", "", ""}},
        {{4, "Д1", -1, FbdLogical, 1, ""}, "ДВ[Д1]", {1, 4, 0, -1, "", "", ""}},
        {{8, "Д2", -1, FbdLogical, 2, ""}, "ПЛ[Д2]", {2, 8, 0, 0, "", "", ""}},
        {{0, "Д1", -1, FbdInteger16, 4, "Уровни"}, "Уровни[Д1]", {4, 0, 0, 0, "", "Уровни", ""}},
    };
    for (const auto& c : cases) {
        const CFBDElemVariableDA::Parameters parameters = VariableDAParameters(c.chosen);
        EXPECT_EQ(parameters.variableType, c.chosen.group);
        EXPECT_EQ(parameters.dataArrayName, c.chosen.dataArrayName);
        EXPECT_EQ(parameters.attributeNumber, c.chosen.attribute);
        EXPECT_EQ(parameters.valueType, c.chosen.typeCode);
        EXPECT_EQ(parameters.pattern, c.chosen.kind);
        EXPECT_EQ(parameters.variableName, c.chosen.name);
        // The caption is composed by the element, so a real one is created from the parameters.
        const auto element =
            CFBDElemVariableDA::CreateNew(CFBDDefaultData::GetInstance().GetSchemeProperties(), parameters);
        std::string caption;
        ASSERT_TRUE(element->GetText(caption)) << c.caption;
        EXPECT_EQ(caption, c.caption);
        const VariableItem start = VariableItemOf(parameters);
        EXPECT_EQ(start.kind, c.start.kind) << c.caption;
        EXPECT_EQ(start.group, c.start.group) << c.caption;
        EXPECT_EQ(start.attribute, c.start.attribute) << c.caption;
        EXPECT_EQ(start.name, c.start.name) << c.caption;
    }
}

TEST(DialogRecordsTest, DataArrayNumbersGoToTheDialogUnsignedAndComeBackClamped) {
    auto array = CFBDElemDataArray::CreateNew(CFBDDefaultData::GetInstance().GetSchemeProperties(), "Д1");
    const std::int32_t numbers[] = {7, 65535, -1};
    ASSERT_TRUE(array->SetNumbers(numbers));
    // The stored -1 is shown as its unsigned 32-bit value, 4294967295.
    EXPECT_EQ(DataArrayEntriesOf(*array), (DataArrayEntries{"7", "65535", "4294967295"}));

    // Leading blanks and a sign are accepted and reading stops at the first other character, so
    // "+5x" gives 5. Texts without leading digits give 0. Values beyond 32 bits stop at the limit:
    // 2147483648 becomes 2147483647, and -2147483649 becomes the lowest value.
    const std::vector<std::string> texts = {"12", " \t-7",      "+5x",        "x5",          "",
                                            "-",  "2147483647", "2147483648", "99999999999", "-2147483649"};
    EXPECT_EQ(ReadDataArrayNumbers(texts),
              (std::vector<std::int32_t>{12, -7, 5, 0, 0, 0, 2147483647, 2147483647, 2147483647, -2147483647 - 1}));
}

} // namespace
} // namespace studio::testing
