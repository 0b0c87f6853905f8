/*
 * Builds the diagram element that calls a procedure and moves its settings to and from scheme
 * records. Each constructor prepares the base and parameters_, then ends with one of the base's
 * build steps, which call back into the overrides here. ReadFields and WriteFields have to stay a
 * matching pair, or a saved call would not load as it was.
 */
#include "studio/fbd_model/CFBDElemProcedureCall.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

using fbdformat::FbdField;

namespace studio {

namespace {

constexpr CFBDElement::Size ProcedureCallMinimum{50, 31};

} // namespace

// The build step runs in the constructor's body, not in the base's constructor: there a virtual
// call would not yet reach this class's ReadFields and CreateContacts.
CFBDElemProcedureCall::CFBDElemProcedureCall(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdProcedureCallKind, record.RecordId(), ProcedureCallMinimum) {
    BuildFromRecord(style, record);
}

CFBDElemProcedureCall::CFBDElemProcedureCall(const fbdformat::FbdRecord& style, const CFBDElemProcedureCall& source)
    : CFBDTextElement(source), parameters_(source.parameters_) {
    // BuildAsCopy reads no record, so parameters_ has to be copied in the initializer list above.
    BuildAsCopy(style, source);
}

CFBDElemProcedureCall::CFBDElemProcedureCall(NewElement, const fbdformat::FbdRecord& style,
                                             const Parameters& parameters)
    : CFBDTextElement(fbdformat::FbdProcedureCallKind, 0, ProcedureCallMinimum), parameters_(parameters) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemProcedureCall> CFBDElemProcedureCall::CreateNew(const fbdformat::FbdRecord& style,
                                                                        const Parameters& parameters) {
    return std::make_unique<CFBDElemProcedureCall>(NewElement{}, style, parameters);
}

void CFBDElemProcedureCall::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitProcedureCall(this);
}

void CFBDElemProcedureCall::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    // The procedure's name is kept in the record's text field.
    parameters_.procedureName = record.GetText(FbdField::FBDText);
    parameters_.callType = record.GetInt(FbdField::FBDProcedureCallType);
}

void CFBDElemProcedureCall::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetText(FbdField::FBDText, parameters_.procedureName);
    record.SetInt(FbdField::FBDProcedureCallType, parameters_.callType);
}

void CFBDElemProcedureCall::CreateContacts() {
    AppendLogicalInput();
}

} // namespace studio
