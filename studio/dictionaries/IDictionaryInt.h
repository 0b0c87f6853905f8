#pragma once
// A dictionary of a program or of the project (variables, constants, input or output parameters): one table of
// the table store, its rows named by record id and its columns by index. Every change goes to the table at once;
// CommitStep closes the changes since the last step as one undo step of that table alone.

#include "studio/dictionaries/DictionaryColumn.h"
#include "studio/dictionaries/DictionaryValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class IDictionaryInt {
public:
    class Error {
    public:
        virtual ~Error() = default;
    };
    class InvalidRowID : public Error {
    public:
        explicit InvalidRowID(std::int32_t id) : id(id) {}
        std::int32_t id;
    };
    class InvalidColumnID : public Error {
    public:
        explicit InvalidColumnID(std::uint32_t column) : column(column) {}
        std::uint32_t column;
    };
    class CanNotInsertRow : public Error {};
    // The table's fields are not those of the dictionary's kind: a damaged file or the wrong table.
    class TableMismatch : public Error {};

    virtual ~IDictionaryInt() = default;

    // The record ids as read when the object was built or by its own last insert, delete or undo.
    virtual const std::vector<std::int32_t>& GetRowIds() const = 0;
    virtual const std::vector<DictionaryColumn>& GetColumns() const = 0;
    virtual std::int32_t InsertRow() = 0;
    // False, with the row ids unchanged, when the store refuses.
    virtual bool DeleteRow(std::int32_t id) = 0;
    virtual bool GetValue(std::int32_t id, std::uint32_t column, DictionaryValue& value) const = 0;
    // False, with the record and the owner's modified flag as they were, when the store refuses the value: a
    // record deleted meanwhile, a value of the other kind, or a text the field cannot hold whole (longer than
    // the field, or with characters that code page 1251 lacks).
    virtual bool SetValue(std::int32_t id, std::uint32_t column, const DictionaryValue& value) = 0;
    virtual bool CommitStep(const std::string& caption) = 0;
    virtual bool Undo() = 0;
    virtual bool CanUndo() const = 0;
};

} // namespace studio
