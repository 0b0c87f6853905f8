/*
 * Lays a dictionary's records out as grid rows and writes cell texts back into them. Load fixes
 * the category first, since column mapping, cell types and sorting depend on it, then lays out the
 * columns, fills the rows, sorts and numbers them. Filling goes through the base SetItemText,
 * which touches the cell alone; the override also writes the record when asked to store, and
 * raises changed_. Commit turns a raised changed_ into one undo step, and editing_ makes
 * SetItemText put that off until an edit in place and the corrections after it are done.
 */
#include "studio/dictionaries/view/DictionaryGridModel.h"

#include "common/ValueTypes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/win/AnsiCompare.h"
#include "studio/dictionaries/ValueText.h"
#include "studio/dictionaries/view/DictionaryViewTexts.h"
#include "studio/shell/CKeyWordsStore.h"

namespace studio {

namespace {

// Grid columns, shared by all categories: where variables and constants have the numbering column,
// parameters have their own dictionary column 0. TypeColumn 2 is thus dictionary column 1 for
// variables and 2 for parameters.
constexpr int TypeColumn = 2;
constexpr int ValueColumn = 3;
constexpr int SizeColumn = 4;
constexpr ui::COLORREF ArrayShade = ui::RGB(0xEB, 0xEB, 0xEB);

// The letters that type a type on the type column; Стр is a constant's type only.
std::vector<ui::GridQuickTypeKey> QuickTypeKeys() {
    using common::ValueTypeId;
    const auto key = [](std::array<char32_t, 4> letters, ValueTypeId type, bool constantsOnly) {
        return ui::GridQuickTypeKey{{letters[0], letters[1], letters[2], letters[3]},
                                    std::string(common::ValueTypeOf(type).name),
                                    constantsOnly};
    };
    // Each entry lists both cases of a Latin letter and of the Cyrillic letter on the same key of
    // a Russian keyboard, so the keys work in either layout.
    return {key({U'D', U'd', U'В', U'в'}, ValueTypeId::Real32, false),
            key({U'W', U'w', U'Ц', U'ц'}, ValueTypeId::Integer16, false),
            key({U'K', U'k', U'Л', U'л'}, ValueTypeId::Logical, false),
            key({U'C', U'c', U'С', U'с'}, ValueTypeId::String, true)};
}

int WidthOfKind(DictionaryColumnKind kind) {
    switch (kind) {
    case DictionaryColumnKind::Name:
    case DictionaryColumnKind::Value:
    case DictionaryColumnKind::Comment:
        return 150;
    case DictionaryColumnKind::Type:
        return 70;
    case DictionaryColumnKind::SizeOrNumber:
        return 80;
    }
    return 10;
}

bool IsVariables(DictionaryCategory category) {
    return category == DictionaryCategory::GlobalVariables || category == DictionaryCategory::LocalVariables;
}

bool IsConstants(DictionaryCategory category) {
    return category == DictionaryCategory::GlobalConstants || category == DictionaryCategory::LocalConstants;
}

} // namespace

DictionaryGridModel::DictionaryGridModel(CKeyWordsStore& words, const ui::GridTextMetrics* metrics,
                                         const ui::GridFont& font)
    : GridModel(metrics, font), words_(words) {
    SetQuickTypeKeys(QuickTypeKeys());
}

bool DictionaryGridModel::IsParameters() const {
    return category_ == DictionaryCategory::InputParameters || category_ == DictionaryCategory::OutputParameters;
}

std::optional<std::uint32_t> DictionaryGridModel::DictionaryColumnOf(int col) const {
    if (!dictionary_)
        return std::nullopt;
    // Grid column 3 is dictionary column 2 for variables and constants but 3 for parameters. A
    // negative col wraps to a huge unsigned value here and is turned away by the test below.
    const auto column = static_cast<std::uint32_t>(IsParameters() ? col : col - 1);
    if (col < 0 || (!IsParameters() && col == 0) || column >= dictionary_->GetColumns().size())
        return std::nullopt;
    return column;
}

void DictionaryGridModel::Load(IDictionaryInt* dictionary, DictionaryCategory category, bool sortByName) {
    DeleteAllItems();
    changed_ = false;
    Settings().sortOnClick = true;
    // SortTextItems flips the stored direction, so starting from descending makes the first sort
    // after a load ascending.
    SetSortAscending(false);
    dictionary_ = dictionary;
    category_ = category;
    // IsParameters reads category_, so this test must follow the assignment above. Any other
    // category leaves the grid empty and dictionary_ null, as if there were no dictionary.
    if (!dictionary_ || !(IsVariables(category) || IsConstants(category) || IsParameters())) {
        dictionary_ = nullptr;
        NotifyChanged();
        return;
    }
    LayOutColumns();
    const std::vector<std::int32_t> ids = dictionary_->GetRowIds();
    for (std::size_t r = 0; r < ids.size(); ++r)
        FillRow(static_cast<int>(r) + 1, ids[r]);
    // Lowered before the sort so that the load's own sort leaves unnamed rows where they fall;
    // moving them would delete and recreate records just by opening the dictionary.
    sorted_ = false;
    if (sortByName && !IsParameters())
        SortTextItems(1, true);
    RenumberRows();
    UpdateArrayShading();
    if (GetRowCount() > 1) {
        SetFocusCell({1, 1});
        SetItemState(1, 1, GetItemState(1, 1) | ui::CellSelected);
    }
    NotifyChanged();
}

void DictionaryGridModel::LayOutColumns() {
    const std::vector<DictionaryColumn>& columns = dictionary_->GetColumns();
    // Five dictionary columns make six grid columns for variables and constants, five for
    // parameters, so DictionaryColumnOf has a value for every col of the loop below.
    const int count = static_cast<int>(columns.size()) + (IsParameters() ? 0 : 1);
    SetColumnCount(count);
    SetRowCount(static_cast<int>(dictionary_->GetRowIds().size()) + 1);
    SetFixedColumnCount(1);
    SetFixedRowCount(1);
    SetDictionaryKind(IsVariables(category_)   ? ui::DictionaryVariables
                      : IsConstants(category_) ? ui::DictionaryConstants
                                               : ui::DictionaryParameters);
    Settings().sortOnClick = !IsParameters();
    if (!IsParameters())
        SetColumnUnsortable(0);
    SetNumericSortColumn(0);
    GridModel::SetItemText(0, 0, "№");
    SetColumnWidth(0, 30);
    for (int col = 1; col < count; ++col) {
        const DictionaryColumn& column = columns[*DictionaryColumnOf(col)];
        GridModel::SetItemText(0, col, column.GetCaption());
        SetColumnWidth(col, WidthOfKind(column.GetKind()));
        const bool numeric =
            column.GetKind() == DictionaryColumnKind::Value || column.GetKind() == DictionaryColumnKind::SizeOrNumber;
        if (IsParameters() && numeric)
            SetNumericSortColumn(col);
    }
}

bool DictionaryGridModel::IsTypeGridColumn(int col) const {
    const std::optional<std::uint32_t> column = DictionaryColumnOf(col);
    return dictionary_ && column && IsTypeColumn(*column);
}

bool DictionaryGridModel::IsTypeColumn(std::uint32_t column) const {
    return dictionary_->GetColumns()[column].GetKind() == DictionaryColumnKind::Type;
}

std::string DictionaryGridModel::ShownText(std::int32_t id, std::uint32_t column) const {
    std::string text = StoredText(id, column);
    // The tables name the types in Latin, as the translator reads them; the grid shows the names the language is
    // written in. A name the platform's store cannot translate is shown as stored rather than blanked.
    if (IsTypeColumn(column) && !text.empty() && words_.IsKeyWord(text) == 0) {
        if (std::string translated = words_.TranslateTypeName(text); !translated.empty())
            text = std::move(translated);
    }
    return text;
}

// The reverse of ShownText through the same TranslateTypeName call; the keyword test picks the
// direction. A type that is no keyword, or has no translation, is stored as given.
std::string DictionaryGridModel::StoredForm(std::uint32_t column, std::string_view text) const {
    if (IsTypeColumn(column) && words_.IsKeyWord(std::string(text)) != 0) {
        if (std::string translated = words_.TranslateTypeName(std::string(text)); !translated.empty())
            return translated;
    }
    return std::string(text);
}

std::string DictionaryGridModel::StoredText(std::int32_t id, std::uint32_t column) const {
    DictionaryValue value;
    if (!dictionary_ || !dictionary_->GetValue(id, column, value))
        return std::string();
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    return std::get<std::string>(value);
}

// The base SetItemText keeps the values just read from being written back to the record. Column 0
// is left to RenumberRows.
void DictionaryGridModel::FillRow(int row, std::int32_t id) {
    SetUpRow(row, id);
    for (int col = 1; col < GetColumnCount(); ++col)
        GridModel::SetItemText(row, col, ShownText(id, *DictionaryColumnOf(col)));
    ApplyArrayRule(row, id);
}

std::vector<std::string> DictionaryGridModel::TypeNames() {
    std::vector<std::string> names = words_.GetTypeNamesExcept("*");
    if (!IsConstants(category_))
        std::erase_if(names, [](const std::string& name) { return win::lstrcmpiA(name, "стр") == 0; });
    return names;
}

void DictionaryGridModel::SetUpRow(int row, std::int32_t id) {
    SetCellType(row, TypeColumn, [] { return std::make_unique<ui::CGridCellCombo>(); });
    if (auto* combo = dynamic_cast<ui::CGridCellCombo*>(GetCell(row, TypeColumn))) {
        combo->SetStyle(ui::CBS_DROPDOWNLIST);
        combo->SetOptions(TypeNames());
    }
    SetCellEditMode(row, 1, ui::EditIdentifier);
    SetCellEditMode(row, ValueColumn, IsConstants(category_) ? ui::EditNoQuote : ui::EditNumber);
    if (IsVariables(category_))
        SetCellEditMode(row, SizeColumn, ui::EditDigits);
    // Stamped last, so that the combo cell put in above carries the id too. SetItemText and
    // DeleteRowsAndRecords find the record through its cells, FindRowOfRecord through the item
    // data.
    SetItemData(row, 0, id);
    for (int col = 0; col < GetColumnCount(); ++col)
        if (ui::CGridCellBase* cell = GetCell(row, col))
            cell->SetRecordId(id);
}

// A variable whose size is 1 or more is an array, and its value cell becomes a read-only 0; with
// size 0 the cell stays editable. The 0 goes into the cell alone, so the record keeps its value.
// Variables must have at least four dictionary columns, since the mapped size column is
// dereferenced unchecked.
void DictionaryGridModel::ApplyArrayRule(int row, std::int32_t id) {
    if (!IsVariables(category_))
        return;
    DictionaryValue size;
    const std::uint32_t sizeColumn = *DictionaryColumnOf(SizeColumn);
    if (!dictionary_->GetValue(id, sizeColumn, size) || !std::holds_alternative<std::int32_t>(size) ||
        std::get<std::int32_t>(size) < 1)
        return;
    SetItemState(row, ValueColumn, ui::CellReadOnly);
    GridModel::SetItemText(row, ValueColumn, "0");
    if (ui::CGridCellBase* cell = GetCell(row, ValueColumn))
        cell->OnEndEdit();
}

bool DictionaryGridModel::SetItemText(int row, int col, std::string_view text, bool store, bool commit) {
    ui::CGridCellBase* cell = GetCell(row, col);
    if (!cell || !dictionary_ || !GridModel::SetItemText(row, col, text))
        return false;
    const std::optional<std::uint32_t> column = DictionaryColumnOf(col);
    if (row == 0 || col == 0 || !store || !column)
        return true;
    const std::int32_t id = cell->GetRecordId();
    // An integer column stores the number LeadingInteger reads from the text, while the cell keeps
    // the text as given.
    const DictionaryValue value = dictionary_->GetColumns()[*column].GetValueType() == DictionaryValueType::Integer
                                      ? DictionaryValue(LeadingInteger(text))
                                      : DictionaryValue(StoredForm(*column, text));
    // After a refusal the cell is reset from the record, so the two agree again, and changed_
    // stays as it was.
    if (!dictionary_->SetValue(id, *column, value)) {
        GridModel::SetItemText(row, col, ShownText(id, *column));
        ui::GetMessageService().Show(std::string(DictionaryViewText::RefusedValue),
                                     std::string(DictionaryViewText::MessageCaption), ui::MessageIcon::Exclamation);
        return false;
    }
    changed_ = true;
    if (commit && !editing_)
        Commit(DictionaryViewText::EditCellStep);
    return true;
}

void DictionaryGridModel::OnEndEditCell(int row, int col, std::string_view text) {
    // The edit and what the row's check corrects after it make one step.
    editing_ = true;
    // Compared before the base call, which puts the new text into the cell.
    editChangedCell_ = text != GetItemText(row, col);
    GridModel::OnEndEditCell(row, col, text);
    UpdateArrayShading();
    if (cellEdited_)
        cellEdited_(row, col);
    editing_ = false;
    Commit(DictionaryViewText::EditCellStep);
}

void DictionaryGridModel::Commit(std::string_view caption) {
    if (dictionary_ && changed_)
        dictionary_->CommitStep(std::string(caption));
    changed_ = false;
}

// The direction passed in is ignored: the stored one is reversed instead. The first sort after a
// load returns before unnamed rows are moved.
bool DictionaryGridModel::SortTextItems(int col, bool) {
    const bool result = GridModel::SortTextItems(col, !GetSortAscending());
    if (!sorted_) {
        sorted_ = true;
        return result;
    }
    MoveUnnamedRowsToEnd();
    return result;
}

// Moves rows by deleting and inserting them, so each unnamed row comes back with a new record id.
// With two unnamed rows above A and B, rows 1 and 2 are deleted, A and B move up into their
// places, and the unnamed rows return as 3 and 4 in their old order. Nothing is committed here;
// changed_ stays raised for the next Commit.
void DictionaryGridModel::MoveUnnamedRowsToEnd() {
    std::vector<int> unnamed;
    std::vector<std::vector<std::string>> texts;
    for (int row = 1; row < GetRowCount(); ++row) {
        if (!GetItemText(row, 1).empty())
            continue;
        unnamed.push_back(row);
        std::vector<std::string>& cells = texts.emplace_back();
        // Copied into strings, because the cells are deleted before the texts are written back.
        for (int col = 2; col < GetColumnCount(); ++col)
            cells.emplace_back(GetItemText(row, col));
    }
    if (unnamed.empty())
        return;
    DeleteRowsAndRecords(unnamed);
    for (const std::vector<std::string>& cells : texts) {
        const int row = InsertDictionaryRow(GetRowCount());
        if (row < 0)
            break;
        for (std::size_t i = 0; i < cells.size(); ++i)
            SetItemText(row, static_cast<int>(i) + 2, cells[i], true, false);
    }
    RenumberRows();
}

} // namespace studio
