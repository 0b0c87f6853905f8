#include "studio/fbd_model/CFBDValueElement.h"

namespace studio {

CFBDValueElement::CFBDValueElement(int32_t kind, int32_t id, const Parameters& parameters)
    : CFBDTextElement(kind, id, BaseMinimum), parameters_(parameters) {}

std::string CFBDValueElement::GetText() const {
    return parameters_.text;
}

void CFBDValueElement::TrimLeadingBlanks() {
    const size_t first = parameters_.text.find_first_not_of(" \t\r\n\v\f");
    parameters_.text.erase(0, first == std::string::npos ? parameters_.text.size() : first);
}

void CFBDValueElement::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    parameters_.text = record.GetText("FBDText");
    parameters_.valueType = record.GetInt("FBDValueType");
    parameters_.pattern = record.GetInt("FBDVariablePattern");
    parameters_.value = record.GetText("FBDValue");
}

void CFBDValueElement::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetText("FBDText", parameters_.text);
    record.SetInt("FBDValueType", parameters_.valueType);
    record.SetInt("FBDVariablePattern", parameters_.pattern);
    record.SetText("FBDValue", parameters_.value);
}

void CFBDValueElement::CreateContacts() {
    AppendValueContacts(parameters_.valueType, false);
}

} // namespace studio
