#pragma once
// A dictionary over one table of the store and the undo history that watches it. The kinds fix the columns:
// column i is the table's i-th field after the record id, and the values' kinds and widths are the fields' own.
// The object keeps the row ids as it read them; changes made to the table through another object show only in
// a new object.

#include "fbdformat/FbdFieldName.h"
#include "platform/tablestore/TableStoreTable.h"
#include "platform/tablestore/TableStoreUndo.h"
#include "studio/dictionaries/IDictionaryInt.h"
#include "studio/dictionaries/IDictionaryOwner.h"

#include <span>
#include <string_view>

namespace studio {

// A column of a kind: its caption and kind, and the name of the table field it must sit on.
struct DictionaryColumnSpec {
    std::string_view caption;
    DictionaryColumnKind kind;
    fbdformat::FbdFieldName field;
};

// The table and its undo history as their holder (the scheme builder, the project's dictionaries) hands them
// out; both must outlive the dictionary. Without an undo history nothing can be committed or undone.
struct DictionaryTableHandles {
    tablestore::TableStoreTable* table = nullptr;
    tablestore::TableStoreUndo* undo = nullptr;
};

class DictionaryBase : public IDictionaryInt {
public:
    // Throws TableMismatch when the table is missing or its fields are not the columns'.
    DictionaryBase(std::span<const DictionaryColumnSpec> columns, DictionaryTableHandles handles,
                   IDictionaryOwner& owner);

    const std::vector<std::int32_t>& GetRowIds() const override { return rowIds_; }
    const std::vector<DictionaryColumn>& GetColumns() const override { return columns_; }
    std::int32_t InsertRow() override;
    bool DeleteRow(std::int32_t id) override;
    bool GetValue(std::int32_t id, std::uint32_t column, DictionaryValue& value) const override;
    bool SetValue(std::int32_t id, std::uint32_t column, const DictionaryValue& value) override;
    bool CommitStep(const std::string& caption) override;
    bool Undo() override;
    bool CanUndo() const override;

private:
    void RefreshRowIds();
    void CheckRow(std::int32_t id) const;
    const tablestore::TableFieldDescriptor& CheckField(std::int32_t id, std::uint32_t column) const;

    tablestore::TableStoreTable* table_;
    tablestore::TableStoreUndo* undo_;
    std::vector<DictionaryColumn> columns_;
    std::vector<std::int32_t> rowIds_;
    std::vector<tablestore::TableFieldDescriptor> fields_;
    IDictionaryOwner* owner_;
};

} // namespace studio
