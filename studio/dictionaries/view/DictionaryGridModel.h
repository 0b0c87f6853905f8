#pragma once
// The cells of a dictionary view: the grid model that lays one dictionary out in rows (row 0 the headings,
// column 0 the row numbers, each row's record id in its cells and in the item data of column 0) and keeps every
// text it is told to store in the record at once. The rows it adds and deletes are added to and deleted from the
// table with them, so the grid the checks read and the table never part.

#include "platform/ui/grid/GridModel.h"
#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/dictionaries/IDictionaryInt.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace studio {

class CKeyWordsStore;

class DictionaryGridModel : public ui::GridModel {
public:
    // Called after an edit in place has been taken into the cell and the record.
    using CellEdited = std::function<void(int row, int col)>;

    // The store must outlive the model.
    DictionaryGridModel(CKeyWordsStore& words, const ui::GridTextMetrics* metrics, const ui::GridFont& font);

    // Lays the dictionary out, or empties the grid for none. Variables and constants are sorted by name when asked.
    void Load(IDictionaryInt* dictionary, DictionaryCategory category, bool sortByName);
    // The dictionary in use from now on: the owner made a new object over the same table.
    void SetDictionary(IDictionaryInt* dictionary) { dictionary_ = dictionary; }
    IDictionaryInt* GetDictionary() const { return dictionary_; }
    DictionaryCategory GetCategory() const { return category_; }
    bool IsParameters() const;
    void SetCellEdited(CellEdited cellEdited) { cellEdited_ = std::move(cellEdited); }
    // Whether the edit in place that ended last gave its cell another text.
    bool EditChangedCell() const { return editChangedCell_; }
    // Whether the grid's column shows the dictionary's types.
    bool IsTypeGridColumn(int col) const;

    // A new record and its row before `before` (parameters: at the end); -1 without a dictionary.
    int InsertDictionaryRow(int before);
    // New rows after every block of wholly selected rows, as many as the block has; one row at the end when
    // nothing is selected or a row is only partly selected. Closes one undo step.
    void AddRows();
    // False, with nothing deleted, when some row is only partly selected. Closes one undo step.
    bool DeleteSelectedRows();
    bool IsRowSelected(int row) const;
    bool IsRowUnselected(int row) const;
    // True when some row is neither wholly selected nor wholly unselected.
    bool HasPartlySelectedRow() const;
    // Deletes the rows and their records; failures of single records are ignored.
    void DeleteRowsAndRecords(std::vector<int> rows);
    // Row numbers in column 0; a parameter's number is written into its record too.
    void RenumberRows();
    // The row of the record; -1 for none.
    int FindRowOfRecord(std::int32_t id) const;
    // Closes one undo step of the dictionary when the table changed since the last one: an action that changed
    // nothing leaves no step for the engineer to undo in vain.
    void Commit(std::string_view caption);

    // Stores the text in the record when asked; a text the record refuses is replaced by the stored one and
    // reported.
    bool SetItemText(int row, int col, std::string_view text, bool store = false, bool commit = false) override;
    void OnEndEditCell(int row, int col, std::string_view text) override;
    // Each sort reverses the one before; after the first since the load, rows without a name go to the end.
    bool SortTextItems(int col, bool ascending) override;

private:
    // The dictionary column a grid column shows; none for the numbering column of variables and constants.
    std::optional<std::uint32_t> DictionaryColumnOf(int col) const;
    void LayOutColumns();
    void FillRow(int row, std::int32_t id);
    void SetUpRow(int row, std::int32_t id);
    void ApplyArrayRule(int row, std::int32_t id);
    std::vector<std::string> TypeNames();
    std::string StoredText(std::int32_t id, std::uint32_t column) const;
    bool IsTypeColumn(std::uint32_t column) const;
    // A record's value as the grid shows it, and a text of the grid as the record keeps it: type names are kept in
    // Latin and shown in the language.
    std::string ShownText(std::int32_t id, std::uint32_t column) const;
    std::string StoredForm(std::uint32_t column, std::string_view text) const;
    void MoveUnnamedRowsToEnd();

    CKeyWordsStore& words_;
    IDictionaryInt* dictionary_ = nullptr;
    DictionaryCategory category_{};
    CellEdited cellEdited_;
    bool sorted_ = true;
    bool changed_ = false;
    bool editing_ = false;
    bool editChangedCell_ = false;
};

} // namespace studio
