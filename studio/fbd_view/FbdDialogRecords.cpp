/*
 * Converts between what the element dialogs hand over and the parameter records of the diagram
 * elements. Variables and messages also go back into the dialogs' form; constants and procedure
 * calls go only from dialog to element. The kind of a variable read back, or of a message, decides
 * which fields count.
 */
#include "studio/fbd_view/FbdDialogRecords.h"

namespace studio {

namespace {

enum VariablePattern : std::int32_t { Database = 1, Intermediate = 2, Named = 3, ArrayElement = 4, Parameter = 5 };

} // namespace

// Copies the fields without looking at the kind, so those that do not belong to the chosen kind
// keep what the dialog left in them.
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

// Fills only the fields that identify a variable of its pattern; the rest keep the defaults of
// VariableItem. The type text is used for pattern 3 alone.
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
    // An unknown pattern becomes kind 0 with no other field filled.
    default:
        item.kind = 0;
        break;
    }
    return item;
}

CFBDValueElement::Parameters ConstantParameters(const ElementDialogName& chosen) {
    return {chosen.name, chosen.typeCode, chosen.kind, {}};
}

CFBDElemMessage::Parameters MessageParameters(const MessageValues& values, int argCount, const std::string& text) {
    CFBDElemMessage::Parameters message;
    message.messageType = values.kind;
    // A text message carries only its type and text; the dictionary, event and variable fields
    // stay at their defaults.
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

void PresetMessageValues(MessageValues& values, const CFBDElemMessage::Parameters& message) {
    values.kind = message.messageType;
    // The text itself is not copied here, and the other values stay as the caller had them.
    if (message.messageType == TextMessage)
        return;
    values.dictNumber = message.dictionaryCode;
    values.dictName = message.dictionaryName;
    values.eventNumber = message.eventCode;
    values.eventText = message.eventName;
    values.binding = message.variableName;
}

// StProcedureLanguage gives 2; any other code, even an unknown one, gives 1.
CFBDElemProcedureCall::Parameters ProcedureParameters(const std::string& name, int languageCode) {
    return {name, languageCode == StProcedureLanguage ? 2 : 1};
}

} // namespace studio
