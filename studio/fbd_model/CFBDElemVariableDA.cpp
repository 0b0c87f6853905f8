#include "studio/fbd_model/CFBDElemVariableDA.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdDbVariableNames.h"

namespace studio {

namespace {

constexpr CFBDElement::Size VariableDAMinimum{75, 11};

} // namespace

CFBDElemVariableDA::CFBDElemVariableDA(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdVariableDAKind, record.RecordId(), VariableDAMinimum) {
    BuildFromRecord(style, record);
}

CFBDElemVariableDA::CFBDElemVariableDA(const fbdformat::FbdRecord& style, const CFBDElemVariableDA& source)
    : CFBDTextElement(source), parameters_(source.parameters_) {
    BuildAsCopy(style, source);
}

CFBDElemVariableDA::CFBDElemVariableDA(NewElement, const fbdformat::FbdRecord& style, const Parameters& parameters)
    : CFBDTextElement(fbdformat::FbdVariableDAKind, 0, VariableDAMinimum), parameters_(parameters) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemVariableDA> CFBDElemVariableDA::CreateNew(const fbdformat::FbdRecord& style,
                                                                  const Parameters& parameters) {
    return std::make_unique<CFBDElemVariableDA>(NewElement{}, style, parameters);
}

void CFBDElemVariableDA::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitVariableDA(this);
}

std::string CFBDElemVariableDA::GetText() const {
    return parameters_.variableName;
}

bool CFBDElemVariableDA::GetText(std::string& caption) const {
    const std::string index = "[" + parameters_.dataArrayName + "]";
    switch (parameters_.pattern) {
    case 1:
    case 2: {
        const std::string_view prefix = DbVariablePrefix(parameters_.variableType);
        if (prefix.empty())
            break;
        caption =
            std::string(prefix) + index + DbAttributeSuffix(parameters_.variableType, parameters_.attributeNumber);
        return true;
    }
    case 4:
        caption = parameters_.variableName + index;
        return true;
    default:
        break;
    }
    caption.clear();
    return false;
}

void CFBDElemVariableDA::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    parameters_.variableType = record.GetInt("FBDVariableType");
    parameters_.dataArrayName = record.GetText("FBDDataArrayName");
    parameters_.attributeNumber = record.GetInt("FBDVariableAttrNumber");
    parameters_.valueType = record.GetInt("FBDValueType");
    parameters_.pattern = record.GetInt("FBDVariablePattern");
    parameters_.variableName = record.GetText("FBDVariableName");
}

void CFBDElemVariableDA::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetInt("FBDVariableType", parameters_.variableType);
    record.SetText("FBDDataArrayName", parameters_.dataArrayName);
    record.SetInt("FBDVariableAttrNumber", parameters_.attributeNumber);
    record.SetInt("FBDValueType", parameters_.valueType);
    record.SetInt("FBDVariablePattern", parameters_.pattern);
    record.SetText("FBDVariableName", parameters_.variableName);
}

void CFBDElemVariableDA::CreateContacts() {
    AppendValueContacts(parameters_.valueType, true);
}

} // namespace studio
