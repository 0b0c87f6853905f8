/*
 * Translates between the records of the element dialogs and the parameters of diagram elements, in
 * both directions. A dialog's kind and an element's pattern are the same number, so it is copied
 * as it is and then decides which other fields count. The functions keep no state of their own;
 * PresetMessageValues alone writes into an object of its caller.
 */
#include "studio/element_dialogs/FbdDialogRecords.h"

#include <algorithm>
#include <limits>

namespace studio {

namespace {

// The values are compared with patterns stored in elements and kinds returned by dialogs, so they
// must not be renumbered.
enum VariablePattern : std::int32_t { Database = 1, Intermediate = 2, Named = 3, ArrayElement = 4, Parameter = 5 };

} // namespace

CFBDElemVariable::Parameters VariableParameters(const ElementPropertiesData& chosen) {
    CFBDElemVariable::Parameters parameters;
    parameters.variableType = chosen.group;
    parameters.variableNumber = chosen.number;
    parameters.attributeNumber = chosen.attribute;
    parameters.valueType = chosen.typeCode;
    parameters.pattern = chosen.kind;
    parameters.name = chosen.name;
    parameters.dimension = chosen.arraySize;
    parameters.index = chosen.indexText;
    parameters.parameterType = chosen.isInput;
    return parameters;
}

// Only the fields the pattern uses are filled; the rest keep the defaults of VariableItem.
// typeText is used for Named alone, and an unknown pattern gives kind 0.
VariableItem VariableItemOf(const CFBDElemVariable::Parameters& variable, const std::string& typeText) {
    VariableItem item;
    item.kind = variable.pattern;
    switch (variable.pattern) {
    case Database:
        item.group = variable.variableType;
        item.number = variable.variableNumber;
        item.attribute = variable.attributeNumber;
        break;
    case Intermediate:
        item.group = variable.variableType;
        item.number = variable.variableNumber;
        break;
    case Named:
        item.name = variable.name;
        item.typeText = typeText;
        break;
    case ArrayElement:
        item.name = variable.name;
        item.indexText = variable.index;
        break;
    case Parameter:
        item.name = variable.name;
        break;
    default:
        item.kind = 0;
        break;
    }
    return item;
}

CFBDElemVariableDA::Parameters VariableDAParameters(const ConstantPropertiesData& chosen) {
    CFBDElemVariableDA::Parameters parameters;
    parameters.variableType = chosen.group;
    parameters.dataArrayName = chosen.dataArrayName;
    parameters.attributeNumber = chosen.attribute;
    parameters.valueType = chosen.typeCode;
    parameters.pattern = chosen.kind;
    parameters.variableName = chosen.name;
    return parameters;
}

// Named and Parameter have no case here, so patterns 3 and 5 end as kind 0, like any unknown one.
VariableItem VariableItemOf(const CFBDElemVariableDA::Parameters& variable) {
    VariableItem item;
    item.kind = variable.pattern;
    switch (variable.pattern) {
    case Database:
        item.group = variable.variableType;
        item.attribute = variable.attributeNumber;
        break;
    case Intermediate:
        item.group = variable.variableType;
        break;
    case ArrayElement:
        item.name = variable.variableName;
        break;
    default:
        item.kind = 0;
        break;
    }
    return item;
}

DataArrayEntries DataArrayEntriesOf(const CFBDElemDataArray& array) {
    DataArrayEntries entries;
    for (const CFBDElemDataArray::Entry& entry : array.GetEntries())
        entries.push_back(std::to_string(static_cast<std::uint32_t>(entry.variableNumber)));
    return entries;
}

std::vector<std::int32_t> ReadDataArrayNumbers(const std::vector<std::string>& texts) {
    constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts) {
        // For an empty or blank text this is npos, which fails the loop's bound below and leaves
        // the value at 0.
        std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
        bool negative = false;
        // One sign at most is taken: "-12" gives -12, while "+-5" stops at the second sign and
        // gives 0.
        if (at != std::string::npos && (text[at] == '+' || text[at] == '-'))
            negative = text[at++] == '-';
        std::int64_t value = 0;
        // Capping at every digit keeps a long text from overflowing 64 bits. The cap is one above
        // the highest 32-bit number so that -2147483648 can still be reached.
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            value = std::min(value * 10 + (text[at] - '0'), Highest + 1);
        // The sign is applied before the clamp: "2147483648" becomes 2147483647, but "-2147483648"
        // stays as it is.
        numbers.push_back(static_cast<std::int32_t>(std::clamp(negative ? -value : value, Lowest, Highest)));
    }
    return numbers;
}

CFBDValueElement::Parameters ConstantParameters(const ElementDialogName& chosen) {
    return {chosen.name, chosen.typeCode, chosen.kind, {}};
}

CFBDElemMessage::Parameters MessageParameters(const MessageValues& values, int argCount, const std::string& text) {
    CFBDElemMessage::Parameters message;
    message.messageType = values.kind;
    // Returning here leaves the dictionary fields at their defaults, so values kept from an
    // earlier dictionary message don't get into a text message.
    if (values.kind == TextMessage) {
        message.text = text;
        return message;
    }
    message.dictionaryCode = values.dictNumber;
    message.dictionaryName = values.dictName;
    message.eventCode = values.eventNumber;
    message.eventName = values.eventText;
    message.variableName = values.binding;
    message.parameterCount = argCount;
    return message;
}

// For a text message only the type changes; the dictionary, event and binding already kept stay in
// values.
void PresetMessageValues(MessageValues& values, const CFBDElemMessage::Parameters& message) {
    values.kind = message.messageType;
    if (message.messageType == TextMessage)
        return;
    values.dictNumber = message.dictionaryCode;
    values.dictName = message.dictionaryName;
    values.eventNumber = message.eventCode;
    values.eventText = message.eventName;
    values.binding = message.variableName;
}

CFBDElemProcedureCall::Parameters ProcedureParameters(const std::string& name, int languageCode) {
    return {name, languageCode == StProcedureLanguage ? 2 : 1};
}

} // namespace studio
