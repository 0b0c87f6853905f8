/*
 * Holds an ordered list of variable numbers whose entries remember the table row they came from.
 * On loading, the element's own record gives the name, then entries are added row by row and
 * sorted once at the end. Edits replace the values by position and keep existing row ids, so an
 * entry that still needs a row can be told from one that has it.
 */
#include "studio/fbd_model/CFBDElemDataArray.h"

#include "studio/fbd_model/CFBDSchemeVisitor.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

namespace {

constexpr CFBDElement::Size DataArrayMinimum{60, 20};

} // namespace

CFBDElemDataArray::CFBDElemDataArray(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record)
    : CFBDTextElement(fbdformat::FbdDataArrayKind, record.RecordId(), DataArrayMinimum) {
    BuildFromRecord(style, record);
}

CFBDElemDataArray::CFBDElemDataArray(const fbdformat::FbdRecord& style, const CFBDElemDataArray& source)
    : CFBDTextElement(source), name_(source.name_), entries_(source.entries_) {
    // The source still owns its rows; with the ids kept, two elements would point at the same
    // rows.
    for (Entry& entry : entries_)
        entry.rowId = 0;
    BuildAsCopy(style, source);
}

CFBDElemDataArray::CFBDElemDataArray(NewElement, const fbdformat::FbdRecord& style, std::string name)
    : CFBDTextElement(fbdformat::FbdDataArrayKind, 0, DataArrayMinimum), name_(std::move(name)) {
    BuildNew(style);
}

std::unique_ptr<CFBDElemDataArray> CFBDElemDataArray::CreateNew(const fbdformat::FbdRecord& style, std::string name) {
    return std::make_unique<CFBDElemDataArray>(NewElement{}, style, std::move(name));
}

void CFBDElemDataArray::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitDataArray(this);
}

std::string CFBDElemDataArray::GetText() const {
    return name_;
}

bool CFBDElemDataArray::AddNumberRow(const fbdformat::FbdRecord& row) {
    // A row of another table is refused by an exception before the list changes.
    if (row.Table().instance != fbdformat::FbdDataArrayNumberKind)
        throw RecordKindError(GetKind(), row.Table().instance);
    entries_.push_back({row.RecordId(), row.GetInt(FbdField::FBDNumber), row.GetInt(FbdField::FBDVariableNumber)});
    return true;
}

void CFBDElemDataArray::SortNumbers() {
    // Entries with equal numbers keep the order in which they were added.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& left, const Entry& right) { return left.number < right.number; });
}

bool CFBDElemDataArray::GetNumbers(std::span<int32_t> values) const {
    if (values.size() != entries_.size())
        return false;
    std::transform(entries_.begin(), entries_.end(), values.begin(),
                   [](const Entry& entry) { return entry.variableNumber; });
    return true;
}

bool CFBDElemDataArray::SetNumbers(std::span<const int32_t> values) {
    // Cutting first drops surplus entries. With rows 7 and 8 in the list, the values 5, 6, 9 give
    // rows 7, 8 and 0 with numbers 1, 2 and 3; the single value 5 leaves only row 7.
    entries_.resize(std::min(entries_.size(), values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Entry entry{0, static_cast<int32_t>(i + 1), values[i]};
        if (i < entries_.size())
            entries_[i] = {entries_[i].rowId, entry.number, entry.variableNumber};
        else
            entries_.push_back(entry);
    }
    return true;
}

void CFBDElemDataArray::ReadFields(const fbdformat::FbdRecord& record) {
    CFBDTextElement::ReadFields(record);
    name_ = record.GetText(FbdField::FBDText);
}

void CFBDElemDataArray::WriteFields(fbdformat::FbdRecord& record) const {
    CFBDTextElement::WriteFields(record);
    record.SetText(FbdField::FBDText, name_);
}

} // namespace studio
