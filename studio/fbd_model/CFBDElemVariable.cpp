/*
 * Builds the variable element, carries its settings to and from scheme records and forms its
 * names. The settings reach parameters_ from a record, a source element or the dialog before the
 * contacts are made, because the contacts take their value type from there. The pattern in
 * parameters_ decides how a name is put together, and which of the other settings count for it.
 */
#include "studio/fbd_model/CFBDElemVariable.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdDbVariableNames.h"

using fbdformat::FbdField;

namespace studio {

namespace {

// The height leaves out the contacts: with one input and one output the base's ComputeMinSize adds
// the size of one contact to these 11 units.
constexpr CFBDElement::Size VariableMinimum{75, 11};
constexpr int32_t ArrayElementPattern = 4;

} // namespace

CFBDElemVariable::CFBDElemVariable(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdVariableKind, record.RecordId(), VariableMinimum) {
    BuildFromRecord(style, record);
}

// The display text and the full-name flag are not copied, so a copy starts with an empty text and
// the flag at 0.
CFBDElemVariable::CFBDElemVariable(const fbdformat::FbdRecord& style, const CFBDElemVariable& source)
    : CFBDTextElement(source), parameters_(source.parameters_) {
    BuildAsCopy(style, source);
}

CFBDElemVariable::CFBDElemVariable(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters)
    : CFBDTextElement(fbdformat::FbdVariableKind, 0, VariableMinimum), parameters_(parameters) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemVariable> CFBDElemVariable::CreateNew(const fbdformat::FbdRecord& style,
                                                              const Parameters& parameters) {
    return std::make_unique<CFBDElemVariable>(NewElement{}, style, parameters);
}

void CFBDElemVariable::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitVariable(this);
}

std::string CFBDElemVariable::GetText() const {
    return parameters_.name;
}

bool CFBDElemVariable::GetShortDbName(std::string& text) const {
    switch (parameters_.pattern) {
    case 1:
    case 2: {
        const std::string_view prefix = DbVariablePrefix(parameters_.variableType);
        // An empty prefix means the type is unknown to the name tables. The text is cleared so
        // that the caller does not keep an old name.
        if (prefix.empty()) {
            text.clear();
            return false;
        }
        // The name is the type's prefix, the variable's number and the attribute's suffix, with
        // nothing between them.
        text = std::string(prefix) + std::to_string(parameters_.variableNumber) +
               DbAttributeSuffix(parameters_.variableType, parameters_.attributeNumber);
        return true;
    }
    case 3:
    case 5:
        text = parameters_.name;
        return true;
    case ArrayElementPattern:
        // An array variable named M with index 3 gives M[3]; the index is a text and goes in as it
        // stands.
        text = parameters_.name + "[" + parameters_.index + "]";
        return true;
    // A pattern outside 1 to 5, such as the initial 0, gives an empty text but still counts as
    // success.
    default:
        text.clear();
        return true;
    }
}

// For M[3] this gives M, where GetShortDbName gives the index too. The result of GetShortDbName is
// not passed on: the return is true even when the text is empty.
bool CFBDElemVariable::GetDisplayName(std::string& text) const {
    if (parameters_.pattern == ArrayElementPattern)
        text = parameters_.name;
    else
        GetShortDbName(text);
    return true;
}

void CFBDElemVariable::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    parameters_.variableType = record.GetInt(FbdField::FBDVariableType);
    parameters_.variableNumber = record.GetInt(FbdField::FBDVariableNumber);
    parameters_.attributeNumber = record.GetInt(FbdField::FBDVariableAttrNumber);
    parameters_.valueType = record.GetInt(FbdField::FBDValueType);
    parameters_.pattern = record.GetInt(FbdField::FBDVariablePattern);
    parameters_.name = record.GetText(FbdField::FBDVariableName);
    parameters_.dimension = record.GetInt(FbdField::FBDVariableDimension);
    parameters_.index = record.GetText(FbdField::FBDVariableIndex);
    parameters_.parameterType = record.GetInt(FbdField::FBDVariableParamType);
}

void CFBDElemVariable::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetInt(FbdField::FBDVariableType, parameters_.variableType);
    record.SetInt(FbdField::FBDVariableNumber, parameters_.variableNumber);
    record.SetInt(FbdField::FBDVariableAttrNumber, parameters_.attributeNumber);
    record.SetInt(FbdField::FBDValueType, parameters_.valueType);
    record.SetInt(FbdField::FBDVariablePattern, parameters_.pattern);
    record.SetText(FbdField::FBDVariableName, parameters_.name);
    record.SetInt(FbdField::FBDVariableDimension, parameters_.dimension);
    record.SetText(FbdField::FBDVariableIndex, parameters_.index);
    record.SetInt(FbdField::FBDVariableParamType, parameters_.parameterType);
}

// Relies on valueType being set already. A later SetValueType changes the parameter alone; the
// contacts' types are changed through SetContactType.
void CFBDElemVariable::CreateContacts() {
    AppendValueContacts(parameters_.valueType, true);
}

} // namespace studio
