/*
 * Represents a call by the callee's names, its numbering and extra-input settings, and one contact
 * per argument or result. A new call takes all of these from a template, while a loaded one takes
 * the names and settings from its record and gets its contacts later. Two working values, the
 * algoblock mark and the loop flag, are not among the fields written here, so they start at 0
 * again after a reload.
 */
#include "studio/fbd_model/CFBDElemFunction.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

using fbdformat::FbdField;

namespace studio {

namespace {

constexpr CFBDElement::Size FunctionMinimum{40, 18};

} // namespace

CFBDElemFunction::CFBDElemFunction(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdFunctionKind, record.RecordId(), FunctionMinimum) {
    BuildFromRecord(style, record);
}

// The algoblock mark and the loop flag are not copied: the copy starts with both at 0.
CFBDElemFunction::CFBDElemFunction(const fbdformat::FbdRecord& style, const CFBDElemFunction& source)
    : CFBDTextElement(source), libraryName_(source.libraryName_), functionName_(source.functionName_),
      numbering_(source.numbering_), numberSet_(source.numberSet_), algoblockNumber_(source.algoblockNumber_),
      extraInputs_(source.extraInputs_), extraInputCount_(source.extraInputCount_) {
    BuildAsCopy(style, source);
}

CFBDElemFunction::CFBDElemFunction(NewElement, const fbdformat::FbdRecord& style, const FunctionCallTemplate& call)
    : CFBDTextElement(fbdformat::FbdFunctionKind, 0, FunctionMinimum), libraryName_(call.LibraryName),
      functionName_(call.FunctionName), numbering_(call.IsNumbering), numberSet_(call.HasNumber),
      algoblockNumber_(call.NumberText), extraInputs_(call.IsArgsCountIndefinite),
      extraInputCount_(call.ExtraInputCount) {
    // Contacts take their number from the template's contact, not from the index key, and go in
    // before BuildNew, so the build already finds them.
    for (const auto& [index, contact] : call.Inputs)
        AppendContact(std::make_unique<CFBDContact>(this, true, contact.Number, contact.Type, contact.Name));
    for (const auto& [index, contact] : call.Outputs)
        AppendContact(std::make_unique<CFBDContact>(this, false, contact.Number, contact.Type, contact.Name));
    BuildNew(style);
}

std::unique_ptr<CFBDElemFunction> CFBDElemFunction::CreateNew(const fbdformat::FbdRecord& style,
                                                              const FunctionCallTemplate& call) {
    return std::make_unique<CFBDElemFunction>(NewElement{}, style, call);
}

void CFBDElemFunction::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitFunction(this);
}

std::string CFBDElemFunction::GetText() const {
    return functionName_;
}

void CFBDElemFunction::ToRecord(fbdformat::FbdRecord& record) {
    // The mark is cleared after the base has written, which is why this method cannot be const.
    CFBDTextElement::ToRecord(record);
    algoblockMark_ = 0;
}

void CFBDElemFunction::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    libraryName_ = record.GetText(FbdField::FBDLibraryName);
    functionName_ = record.GetText(FbdField::FBDText);
    numbering_ = record.GetInt(FbdField::FBDFunctionIsNumbering);
    numberSet_ = record.GetInt(FbdField::FBDFunctionIsNumberingEnable);
    algoblockNumber_ = record.GetText(FbdField::FBDFunctionAlgoblockNum);
    extraInputs_ = record.GetInt(FbdField::FBDFunctionIsIndefinite);
    extraInputCount_ = record.GetInt(FbdField::FBDFunctionIndefiniteCount);
}

void CFBDElemFunction::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetText(FbdField::FBDLibraryName, libraryName_);
    record.SetText(FbdField::FBDText, functionName_);
    // The flags are integers in memory but booleans in the record, so any non-zero value is
    // written as true; the extra input count is stored as it stands, even when the extra-input
    // flag is 0.
    record.SetBool(FbdField::FBDFunctionIsNumbering, numbering_ != 0);
    record.SetBool(FbdField::FBDFunctionIsNumberingEnable, numberSet_ != 0);
    record.SetText(FbdField::FBDFunctionAlgoblockNum, algoblockNumber_);
    record.SetBool(FbdField::FBDFunctionIsIndefinite, extraInputs_ != 0);
    record.SetInt(FbdField::FBDFunctionIndefiniteCount, extraInputCount_);
}

} // namespace studio
