#pragma once
// A snapshot recordset: the rows a query gave when it was opened, read-only, with a current record. A new
// recordset stands on its first row (at its end when it has none).

#include "platform/com/Variant.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/FieldValue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dao {

class CdbRecordset {
public:
    class Error : public DaoError {
    public:
        using DaoError::DaoError;
    };

    using Row = std::vector<FieldValue>;

    CdbRecordset(std::vector<std::string> columns, std::vector<Row> rows);

    // Every operation of a closed recordset throws Error (ObjectClosed).
    bool GetEOF() const;
    long GetRecordCount() const;
    // Both throw Error (NoCurrentRecord) on an empty recordset; MoveNext also at the end.
    void MoveFirst();
    void MoveNext();

    // The value of a column of the current record, the column named ignoring case: VT_NULL, VT_I4 (a whole
    // number beyond 32 bits as VT_R8), VT_R8 or VT_BSTR. Throws Error: ItemNotFound for an unknown column,
    // NoCurrentRecord at the end.
    com::Variant GetField(std::string_view column) const;
    // The same, converted as the engine converts: InvalidUseOfNull for a Null, TypeMismatch when it does not
    // convert.
    long GetLong(std::string_view column) const;
    std::string GetString(std::string_view column) const;

    // Makes the first row that meets the criterion (FindCriteria) current; without one, the current record stays
    // and GetNoMatch answers true. Throws FindCriteria::Error for a bad criterion, Error
    // (UnknownFieldInExpression) for a column the recordset lacks.
    void FindFirst(std::string_view criteria);
    bool GetNoMatch() const;

    void Close();

private:
    void CheckOpen() const;
    const FieldValue& CurrentValue(std::string_view column) const;
    std::size_t FindColumn(std::string_view column) const;

    std::vector<std::string> columns_;
    std::vector<Row> rows_;
    std::size_t position_ = 0;
    bool noMatch_ = false;
    bool open_ = true;
};

} // namespace dao
