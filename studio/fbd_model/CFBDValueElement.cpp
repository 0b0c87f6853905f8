/*
 * Keeps the four parameters of a value element and moves them between memory and the record, next
 * to the font that the base class handles.
 */
#include "studio/fbd_model/CFBDValueElement.h"

using fbdformat::FbdField;

namespace studio {

CFBDValueElement::CFBDValueElement(int32_t kind, int32_t id, const Parameters& parameters)
    : CFBDTextElement(kind, id, BaseMinimum), parameters_(parameters) {}

std::string CFBDValueElement::GetText() const {
    return parameters_.text;
}

void CFBDValueElement::TrimLeadingBlanks() {
    // With two blanks before "A+B", first is 2 and two characters go; a text of blanks alone gives
    // npos and is emptied whole. Blanks inside or at the end stay.
    const size_t first = parameters_.text.find_first_not_of(" \t\r\n\v\f");
    parameters_.text.erase(0, first == std::string::npos ? parameters_.text.size() : first);
}

void CFBDValueElement::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    parameters_.text = record.GetText(FbdField::FBDText);
    parameters_.valueType = record.GetInt(FbdField::FBDValueType);
    parameters_.pattern = record.GetInt(FbdField::FBDVariablePattern);
    parameters_.value = record.GetText(FbdField::FBDValue);
}

void CFBDValueElement::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetText(FbdField::FBDText, parameters_.text);
    record.SetInt(FbdField::FBDValueType, parameters_.valueType);
    record.SetInt(FbdField::FBDVariablePattern, parameters_.pattern);
    record.SetText(FbdField::FBDValue, parameters_.value);
}

void CFBDValueElement::CreateContacts() {
    // The contact gets the value type held at this moment, so the parameters must be in place
    // before this call.
    AppendValueContacts(parameters_.valueType, false);
}

} // namespace studio
