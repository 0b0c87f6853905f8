/*
 * Holds a message's text, codes, names and parameter count, plus a second font for its name.
 * Loading passes the record through a conversion first, so rows from an old-format scheme start
 * with fixed typed fields. The parameter count decides how many inputs follow the logical one, so
 * it must be known before the contacts are created. The name font has to be handled next to the
 * base part in reading, writing, styling and style copying.
 */
#include "studio/fbd_model/CFBDElemMessage.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"
#include "studio/fbd_model/FbdElementKinds.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

namespace {

using fbdformat::FbdRecord;

constexpr CFBDElement::Size MessageMinimum{200, 41};

// The row as a scheme of the old format gives it: the typed fields hold nothing of a message yet.
FbdRecord WithoutTypedFields(const FbdRecord& style, const FbdRecord& record) {
    // Works on a copy, so the caller's record keeps its stored values; the text field is not
    // touched and still loads.
    FbdRecord converted = record;
    // The version comes from the style record, not from the row, so it decides alike for all
    // messages loaded with that style.
    if (style.GetInt(FbdField::FBDSchemeVersion) == CFBDElemMessage::OldSchemeVersion) {
        converted.SetInt(FbdField::FBDMessageType, 2);
        converted.SetInt(FbdField::FBDMessageDictCode, 0);
        converted.SetInt(FbdField::FBDMessageEventCode, 0);
        converted.SetText(FbdField::FBDMessageVarName, "");
        converted.SetText(FbdField::FBDMessageDictName, "");
        converted.SetText(FbdField::FBDMessageEventName, "");
        // With a count of 0, CreateContacts adds no parameter inputs to such a message.
        converted.SetInt(FbdField::FBDMessageParamCount, 0);
    }
    return converted;
}

} // namespace

CFBDElemMessage::CFBDElemMessage(const FbdRecord& style, const FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdMessageKind, record.RecordId(), MessageMinimum) {
    BuildFromRecord(style, WithoutTypedFields(style, record));
}

CFBDElemMessage::CFBDElemMessage(const FbdRecord& style, const CFBDElemMessage& source)
    : CFBDTextElement(source), parameters_(source.parameters_), nameFont_(source.nameFont_) {
    BuildAsCopy(style, source);
}

CFBDElemMessage::CFBDElemMessage(NewElement, const FbdRecord& style, const Parameters& parameters)
    : CFBDTextElement(fbdformat::FbdMessageKind, 0, MessageMinimum), parameters_(parameters) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemMessage> CFBDElemMessage::CreateNew(const FbdRecord& style, const Parameters& parameters) {
    return std::make_unique<CFBDElemMessage>(NewElement{}, style, parameters);
}

bool CFBDElemMessage::ApplyStyle(const FbdRecord& style) {
    // The base runs first and its result is dropped; this override returns true in every case.
    CFBDTextElement::ApplyStyle(style);
    nameFont_ = ReadFont(style, FieldName(StylePrefix(), "Name"));
    return true;
}

void CFBDElemMessage::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitMessage(this);
}

void CFBDElemMessage::ReadFields(const FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    nameFont_ = ReadFont(record, "FBDName");
    parameters_.text = record.GetText(FbdField::FBDText);
    parameters_.messageType = record.GetInt(FbdField::FBDMessageType);
    parameters_.dictionaryCode = record.GetInt(FbdField::FBDMessageDictCode);
    parameters_.eventCode = record.GetInt(FbdField::FBDMessageEventCode);
    parameters_.variableName = record.GetText(FbdField::FBDMessageVarName);
    parameters_.dictionaryName = record.GetText(FbdField::FBDMessageDictName);
    parameters_.eventName = record.GetText(FbdField::FBDMessageEventName);
    parameters_.parameterCount = record.GetInt(FbdField::FBDMessageParamCount);
}

void CFBDElemMessage::WriteFields(FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    WriteFont(record, "FBDName", nameFont_);
    record.SetText(FbdField::FBDText, parameters_.text);
    record.SetInt(FbdField::FBDMessageType, parameters_.messageType);
    record.SetInt(FbdField::FBDMessageDictCode, parameters_.dictionaryCode);
    record.SetInt(FbdField::FBDMessageEventCode, parameters_.eventCode);
    record.SetText(FbdField::FBDMessageVarName, parameters_.variableName);
    record.SetText(FbdField::FBDMessageDictName, parameters_.dictionaryName);
    record.SetText(FbdField::FBDMessageEventName, parameters_.eventName);
    record.SetInt(FbdField::FBDMessageParamCount, parameters_.parameterCount);
}

void CFBDElemMessage::CopyStyleFrom(const CFBDElement& source) {
    CFBDTextElement::CopyStyleFrom(source);
    // The cast is unchecked, so the source must be a message; another kind of element would be
    // undefined behaviour.
    nameFont_ = static_cast<const CFBDElemMessage&>(source).nameFont_;
}

void CFBDElemMessage::CreateContacts() {
    AppendLogicalInput();
    // A damaged count would ask for inputs beyond those a line can name.
    const int32_t parameters = std::clamp(parameters_.parameterCount, 0, MaxContactNumber - 1);
    // Numbering starts at 2, after the logical input: a count of 3 gives inputs 2, 3 and 4, a
    // count of 0 or below gives none, and the largest number reached is MaxContactNumber.
    for (int32_t number = 2; number <= parameters + 1; ++number)
        AppendContact(std::make_unique<CFBDContact>(this, true, number, FbdAnyType, ""));
}

} // namespace studio
