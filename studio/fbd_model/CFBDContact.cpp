/*
 * Builds a contact from given values, a stored row or another contact, with all three ways ending
 * in the one constructor that sets the owner, side, number, type and name. Position and values are
 * filled in later, and ToRecord writes the row back through the owner, which must still exist
 * then.
 */
#include "studio/fbd_model/CFBDContact.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElement.h"

using fbdformat::FbdField;

namespace studio {

CFBDContact::CFBDContact(CFBDElement* owner, bool input, int32_t number, int32_t dataType, std::string name)
    : owner_(owner), input_(input), number_(number), dataType_(dataType), name_(std::move(name)) {}

namespace {

struct PinFields {
    // Stays the first member, because the keys below are initialised from it in declaration order.
    const fbdformat::FbdTableDefinition& table = fbdformat::SchemeTable(fbdformat::FbdContactKind);
    fbdformat::FbdFieldKey side{table, FbdField::FBDContType};
    fbdformat::FbdFieldKey number{table, FbdField::FBDContNumber};
    fbdformat::FbdFieldKey type{table, FbdField::FBDValueType};
    fbdformat::FbdFieldKey text{table, FbdField::FBDText};
};

const PinFields& Pin() {
    static const PinFields fields;
    return fields;
}

} // namespace

CFBDContact::CFBDContact(CFBDElement* owner, const fbdformat::FbdRecord& record)
    : CFBDContact(owner, record.GetInt(Pin().side) == 1, record.GetInt(Pin().number), record.GetInt(Pin().type),
                  record.GetText(Pin().text)) {
    // Set in the body, since a delegating constructor can't initialise members itself.
    id_ = record.RecordId();
}

CFBDContact::CFBDContact(CFBDElement* owner, const CFBDContact& source)
    : CFBDContact(owner, source.input_, source.number_, source.dataType_, source.name_) {}

int32_t CFBDContact::GetKind() const {
    return fbdformat::FbdContactKind;
}

FbdPoint CFBDContact::GetConnectionPoint() const {
    // With the box at (100, 40), an input gives (100, 45) and an output (109, 45).
    return {input_ ? x_ : x_ + Size, y_ + 5};
}

bool CFBDContact::HitTest(int32_t x, int32_t y) const {
    return GetRect().Contains(x, y);
}

void CFBDContact::ToRecord(fbdformat::FbdRecord& record) const {
    record.SetInt(FbdField::RecordID, id_);
    record.SetInt(FbdField::FBDOwnerTable, owner_->GetKind());
    // The owner needs its final id before this call, or the row names the wrong element.
    record.SetInt(FbdField::FBDOwnerNumber, owner_->GetId());
    record.SetText(FbdField::FBDText, name_);
    record.SetInt(FbdField::FBDValueType, dataType_);
    record.SetInt(FbdField::FBDContType, input_ ? 1 : 0);
    record.SetInt(FbdField::FBDContNumber, number_);
}

void CFBDContact::SetValue(const std::string& text) {
    // The old text moves out before the new one overwrites it.
    previousValue_ = std::move(currentValue_);
    currentValue_ = text;
}

void CFBDContact::ClearValues() {
    previousValue_.clear();
    currentValue_.clear();
}

void CFBDContact::SetPosition(int32_t x, int32_t y) {
    x_ = x;
    y_ = y;
}

} // namespace studio
