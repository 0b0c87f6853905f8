/*
 * Walks over rows that were read in full beforehand and converts their values on request. A
 * position in the row list serves as the cursor; MoveFirst, MoveNext and FindFirst move it, and
 * the field getters read the row it points to through CurrentValue. Where a value needs
 * converting, it goes through ToVariant and follows the VARIANT rules. Once Close has run, the
 * public calls throw ObjectClosed.
 */
#include "platform/dao/CdbRecordset.h"

#include "platform/com/Bstr.h"
#include "platform/dao/FindCriteria.h"
#include "platform/win/AnsiCompare.h"

#include <limits>

namespace dao {

namespace {

constexpr std::size_t NoColumn = std::numeric_limits<std::size_t>::max();

// A whole number outside the LONG range becomes a DOUBLE: 3000000000 is passed on as 3e9, and
// GetLong then reports TypeMismatch for it.
com::Variant ToVariant(const FieldValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        if (*integer >= std::numeric_limits<LONG>::min() && *integer <= std::numeric_limits<LONG>::max()) {
            return com::Variant(static_cast<LONG>(*integer));
        }
        return com::Variant(static_cast<DOUBLE>(*integer));
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return com::Variant(*real);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return com::Variant(std::string_view(*text));
    }
    // VT_NULL, unlike VT_EMPTY, refuses conversion to a number, so Null cannot turn into 0.
    VARIANT null;
    VariantInit(&null);
    null.vt = VT_NULL;
    return com::Variant::Attach(null);
}

} // namespace

CdbRecordset::CdbRecordset(std::vector<std::string> columns, std::vector<Row> rows)
    : columns_(std::move(columns)), rows_(std::move(rows)) {}

void CdbRecordset::CheckOpen() const {
    if (!open_) {
        throw Error(DaoError::ObjectClosed, "The recordset is closed.");
    }
}

bool CdbRecordset::GetEOF() const {
    CheckOpen();
    return position_ >= rows_.size();
}

long CdbRecordset::GetRecordCount() const {
    CheckOpen();
    return static_cast<long>(rows_.size());
}

void CdbRecordset::MoveFirst() {
    CheckOpen();
    if (rows_.empty()) {
        throw Error(DaoError::NoCurrentRecord, "No current record.");
    }
    position_ = 0;
}

// Stepping off the last row is allowed: with two rows the position goes 0, 1, 2, where GetEOF is
// true, and the next call throws.
void CdbRecordset::MoveNext() {
    if (GetEOF()) {
        throw Error(DaoError::NoCurrentRecord, "No current record.");
    }
    ++position_;
}

// Letter case is ignored, and of two columns with the same name the first wins.
std::size_t CdbRecordset::FindColumn(std::string_view column) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (win::lstrcmpiA(columns_[i], column) == 0) {
            return i;
        }
    }
    return NoColumn;
}

// The column is checked before the row, so a wrong name is reported even at EOF. The reference
// points into rows_ and is valid until Close at the latest.
const FieldValue& CdbRecordset::CurrentValue(std::string_view column) const {
    CheckOpen();
    const std::size_t index = FindColumn(column);
    if (index == NoColumn) {
        throw Error(DaoError::ItemNotFound, "Item not found in this collection: '" + std::string(column) + "'.");
    }
    if (GetEOF()) {
        throw Error(DaoError::NoCurrentRecord, "No current record.");
    }
    return rows_[position_][index];
}

com::Variant CdbRecordset::GetField(std::string_view column) const {
    return ToVariant(CurrentValue(column));
}

long CdbRecordset::GetLong(std::string_view column) const {
    com::Variant value = GetField(column);
    // Null is tested first to get its own error; ChangeType would fail on it as a plain mismatch.
    // A real 2.5 yields 2, by rounding half to even.
    if (value.Type() == VT_NULL) {
        throw Error(DaoError::InvalidUseOfNull, "Invalid use of Null: '" + std::string(column) + "'.");
    }
    if (FAILED(value.ChangeType(VT_I4))) {
        throw Error(DaoError::TypeMismatch, "Type mismatch: '" + std::string(column) + "'.");
    }
    return value.Get().lVal;
}

std::string CdbRecordset::GetString(std::string_view column) const {
    const FieldValue& field = CurrentValue(column);
    // Text is returned as stored, without a trip through UTF-16.
    if (const auto* text = std::get_if<std::string>(&field)) {
        return *text;
    }
    com::Variant value = ToVariant(field);
    if (value.Type() == VT_NULL) {
        throw Error(DaoError::InvalidUseOfNull, "Invalid use of Null: '" + std::string(column) + "'.");
    }
    if (FAILED(value.ChangeType(VT_BSTR))) {
        throw Error(DaoError::TypeMismatch, "Type mismatch: '" + std::string(column) + "'.");
    }
    return com::ToUtf8(value.Get().bstrVal);
}

// The fields are resolved before the scan, so an unknown one throws even when there are no rows.
// The scan starts at the first row whatever the position; without a match the position stays and
// just noMatch_ is set.
void CdbRecordset::FindFirst(std::string_view criteria) {
    CheckOpen();
    const FindCriteria parsed(criteria);
    std::vector<std::size_t> columns;
    for (const FindCriteria::Condition& condition : parsed.GetConditions()) {
        const std::size_t index = FindColumn(condition.column);
        if (index == NoColumn) {
            throw Error(DaoError::UnknownFieldInExpression,
                        "Unknown field '" + condition.column + "' in the search criterion.");
        }
        columns.push_back(index);
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        bool all = true;
        for (std::size_t i = 0; i < columns.size() && all; ++i) {
            all = FindCriteria::Equals(rows_[row][columns[i]], parsed.GetConditions()[i].literal);
        }
        if (all) {
            position_ = row;
            noMatch_ = false;
            return;
        }
    }
    noMatch_ = true;
}

bool CdbRecordset::GetNoMatch() const {
    CheckOpen();
    return noMatch_;
}

void CdbRecordset::Close() {
    CheckOpen();
    open_ = false;
    rows_.clear();
}

} // namespace dao
