/*
 * Builds the element for a variable picked by a data array, carries its settings to and from
 * scheme records and forms its caption. The data array's name takes the place that a number or
 * index has in a plain variable's name. The settings are in parameters_ before the base asks for
 * the contacts, which take their value type from there.
 */
#include "studio/fbd_model/CFBDElemVariableDA.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdDbVariableNames.h"

using fbdformat::FbdField;

namespace studio {

namespace {

constexpr CFBDElement::Size VariableDAMinimum{75, 11};

} // namespace

CFBDElemVariableDA::CFBDElemVariableDA(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdVariableDAKind, record.RecordId(), VariableDAMinimum) {
    BuildFromRecord(style, record);
}

// The contacts come with the base's copy, so BuildAsCopy does not ask for them again; the
// parameters are copied here because no record is read.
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

// This overload overrides the base's and gives the bare name; the one with an argument builds the
// caption and can fail.
std::string CFBDElemVariableDA::GetText() const {
    return parameters_.variableName;
}

bool CFBDElemVariableDA::GetText(std::string& caption) const {
    // Both kinds of caption use the bracketed array name, so it is formed before the pattern is
    // looked at.
    const std::string index = "[" + parameters_.dataArrayName + "]";
    switch (parameters_.pattern) {
    case 1:
    case 2: {
        const std::string_view prefix = DbVariablePrefix(parameters_.variableType);
        // A type without a prefix leaves the switch and ends like an unknown pattern: an empty
        // caption and false.
        if (prefix.empty())
            break;
        // The bracketed name stands between prefix and suffix, where GetShortDbName of a plain
        // variable puts the variable's number.
        caption =
            std::string(prefix) + index + DbAttributeSuffix(parameters_.variableType, parameters_.attributeNumber);
        return true;
    }
    case 4:
        caption = parameters_.variableName + index;
        return true;
    // Patterns 3 and 5, which name a plain variable, have no caption here.
    default:
        break;
    }
    caption.clear();
    return false;
}

// Must read the same fields that WriteFields writes; the value type read here decides the type of
// the contacts made next.
void CFBDElemVariableDA::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    parameters_.variableType = record.GetInt(FbdField::FBDVariableType);
    parameters_.dataArrayName = record.GetText(FbdField::FBDDataArrayName);
    parameters_.attributeNumber = record.GetInt(FbdField::FBDVariableAttrNumber);
    parameters_.valueType = record.GetInt(FbdField::FBDValueType);
    parameters_.pattern = record.GetInt(FbdField::FBDVariablePattern);
    parameters_.variableName = record.GetText(FbdField::FBDVariableName);
}

void CFBDElemVariableDA::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetInt(FbdField::FBDVariableType, parameters_.variableType);
    record.SetText(FbdField::FBDDataArrayName, parameters_.dataArrayName);
    record.SetInt(FbdField::FBDVariableAttrNumber, parameters_.attributeNumber);
    record.SetInt(FbdField::FBDValueType, parameters_.valueType);
    record.SetInt(FbdField::FBDVariablePattern, parameters_.pattern);
    record.SetText(FbdField::FBDVariableName, parameters_.variableName);
}

void CFBDElemVariableDA::CreateContacts() {
    AppendValueContacts(parameters_.valueType, true);
}

} // namespace studio
