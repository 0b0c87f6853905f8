/*
 * Turns the user's actions into changes of one in-memory database and tells the view what to show.
 * The tree selection drives the rest: OnTreeSelChanged stores it in selection_, picks the page
 * and, for a variable, fills shown_, the list that links a row of the attribute page to its
 * attribute. Copy, Paste, ApplyCount and AttributeChanged then work on that stored selection, so
 * it has to be set before them. Changes go into the records of database_ first, and the rows are
 * rebuilt from the records afterwards. Files are written by New, Save and SaveAs, and OpenDb and
 * New both end in Open, which loads the folder.
 */
#include "stationbase/StationBasePresenter.h"

#include "platform/ui/MessageService.h"
#include "stationbase/CFileError.h"
#include "stationbase/CreateDbCheck.h"
#include "stationbase/DefaultLogNames.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace stationbase {

namespace {

// Title for errors while creating a database; it differs from Caption in its capital К.
constexpr const char* NewDatabaseCaption = "Редактор БД Контроллера";

// A signed decimal number after white space; 0 when there is none. Numbers beyond the 64-bit range hold at its
// ends, which every range check refuses.
std::int64_t ReadCount(const std::string& text) {
    std::string_view rest(text);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) {
        rest.remove_prefix(1);
    }
    // The sign is taken off by hand because std::from_chars accepts neither white space nor a
    // leading plus.
    const bool negative = !rest.empty() && rest.front() == '-';
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        rest.remove_prefix(1);
    }
    std::int64_t value = 0;
    // Text with no digits leaves value at 0, and trailing text is ignored, so "12abc" gives 12. An
    // overflow becomes INT64_MAX rather than INT64_MIN, since its negation still fits: a huge
    // negative number ends as -INT64_MAX.
    if (std::from_chars(rest.data(), rest.data() + rest.size(), value).ec == std::errc::result_out_of_range) {
        value = INT64_MAX;
    }
    return negative ? -value : value;
}

// Names a variable by its kind's letters with the number, counted from 1, directly after them. The
// tree and the title of the attribute page both use it, so the two agree.
std::string VariableText(const KindInfo& kind, std::size_t number) {
    return std::string(kind.letters) + std::to_string(number);
}

// Decides the state of a check box: "-1" and "1" are on, while "0", empty text and text without a
// number are off.
bool IsNonZeroNumber(const std::string& text) {
    return ReadCount(text) != 0;
}

} // namespace

// Both references are kept, not copied, so the view and the attribute table must outlive the
// presenter. The window starts with the empty page and the database commands off, matching open_
// being false.
StationBasePresenter::StationBasePresenter(StationBaseView& view, const TamoVarAttrInfo& attributes)
    : view_(view), attributes_(attributes) {
    view_.SetTitle(InitialTitle);
    view_.EnableDatabaseCommands(false);
    view_.ShowPage(Page::Empty);
}

// An entry's position must equal the number it starts with, because BuildRow uses the stored value
// as the list index: value "1" selects the second entry, "1--Строковый".
const std::vector<std::string>& StationBasePresenter::ManualTypeEntries() {
    static const std::vector<std::string> entries = {"0--Вещественный\n", "1--Строковый\n", "2--Логический\n"};
    return entries;
}

void StationBasePresenter::ShowError(const std::string& text, const char* caption) const {
    ui::GetMessageService().Show(text, caption, ui::MessageIcon::Error);
}

// Guards each step that would drop the database. With nothing open or nothing changed it lets the
// caller go on without a question.
bool StationBasePresenter::AskToSaveChanges() {
    if (!open_ || !modified_) {
        return true;
    }
    switch (ui::GetMessageService().Show("База данных контроллера была изменена. Сохранить изменения?", Caption,
                                         ui::MessageIcon::Exclamation, ui::MessageButtons::YesNoCancel)) {
    case ui::MessageAnswer::Yes:
        // A save that fails returns false here, so the caller stops and the unsaved changes are
        // not lost.
        return Save();
    case ui::MessageAnswer::No:
        return true;
    // Cancel, like an answer other than Yes or No, stops the caller.
    default:
        return false;
    }
}

// The folder is chosen before the question about changes, so cancelling the folder dialog asks
// nothing more.
bool StationBasePresenter::OpenDb(const std::string& folder) {
    std::string chosen = folder.empty() ? view_.BrowseForDbFolder(false) : folder;
    if (chosen.empty() || !AskToSaveChanges()) {
        return false;
    }
    return Open(chosen);
}

// Loads into a separate object and moves it into database_ after LoadAll has succeeded. A failed
// load therefore leaves the open database, its modified mark and the page on screen as they were.
bool StationBasePresenter::Open(const std::string& folder) {
    CControllerDataBase loaded;
    loaded.SetFolder(folder);
    try {
        loaded.LoadAll();
    } catch (const CFileError& error) {
        ShowError(error.GetMessage());
        return false;
    }
    database_ = std::move(loaded);
    // Must be set before OnTreeSelChanged below, which shows the empty page while open_ is false.
    open_ = true;
    modified_ = false;
    view_.ShowTree(BuildTree());
    // A missing log name file is just announced; opening writes nothing, and Save creates the file
    // later.
    if (!database_.LogNameFileExists()) {
        ui::GetMessageService().Show("Файл " + database_.GetFolder() + "/" + LogNameFile +
                                         " не найден.\nПри сохранении БД файл будет создан с настройками поумолчанию",
                                     Caption, ui::MessageIcon::Exclamation);
    }
    view_.SelectRoot();
    // The view does not report a selection that the presenter asked for, so the root's page is
    // brought up by hand after SelectRoot.
    OnTreeSelChanged(RootItem, 0);
    view_.EnableDatabaseCommands(true);
    view_.SetTitle(std::string(Caption) + ": " + database_.GetFolder());
    return true;
}

// Makes one group per kind in the order of Kinds(), including kinds with no records. Variable
// numbers run from 1 to the count: three records give numbers 1, 2 and 3.
std::vector<TreeGroup> StationBasePresenter::BuildTree() const {
    std::vector<TreeGroup> groups;
    for (const KindInfo& kind : Kinds()) {
        TreeGroup group{kind.code, kind.groupText, {}};
        const std::size_t count = database_.RecordCount(kind.kind);
        group.variables.reserve(count);
        for (std::size_t number = 1; number <= count; ++number) {
            group.variables.push_back(VariableText(kind, number));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// Asks for the new database first and then about unsaved changes; cancelling either ends it before
// anything is written.
void StationBasePresenter::New() {
    const auto request = view_.AskNewDatabase();
    if (!request || !AskToSaveChanges()) {
        return;
    }
    const std::string folder = request->path + "/" + request->name;
    // Counts are assigned by member name, so the differing order of outputs and inputs in the
    // request does not matter. The casts to an unsigned type rely on the dialog having checked the
    // numbers, as a negative one would turn into a huge count.
    CControllerDataBase::Counts counts;
    counts.analogOutputs = static_cast<std::size_t>(request->analogOutputs);
    counts.analogInputs = static_cast<std::size_t>(request->analogInputs);
    counts.discreteOutputs = static_cast<std::size_t>(request->discreteOutputs);
    counts.discreteInputs = static_cast<std::size_t>(request->discreteInputs);
    counts.manualInputs = static_cast<std::size_t>(request->manualInputs);
    try {
        database_.Create(folder, counts, request->longPositions, request->eventProtocolV2);
    } catch (const CFileError& error) {
        ShowError(error.GetMessage(), NewDatabaseCaption);
        return;
    }
    // Reads the new folder back through the usual path, which also fills the tree, title and
    // commands and clears the modified mark.
    Open(folder);
}

// The modified mark is cleared last, after the records and, where needed, the log names are
// written. A CFileError from either step leaves it set.
bool StationBasePresenter::Save() {
    try {
        database_.SaveAll();
        // Default log names are written just when the file is absent, so names already in the
        // folder are not overwritten.
        if (!database_.LogNameFileExists()) {
            database_.WriteDefaultLogNames();
        }
    } catch (const CFileError& error) {
        ShowError(error.GetMessage());
        return false;
    }
    modified_ = false;
    return true;
}

// Save writes to the database's current folder, so the folder is switched first and put back if
// saving fails. Later saves then still go to the old place.
bool StationBasePresenter::SaveAs() {
    const std::string folder = view_.BrowseForDbFolder(true);
    if (folder.empty()) {
        return false;
    }
    const std::string previous = database_.GetFolder();
    database_.SetFolder(folder);
    if (!Save()) {
        database_.SetFolder(previous);
        return false;
    }
    return true;
}

bool StationBasePresenter::CanClose() {
    return AskToSaveChanges();
}

// Entry point for each change of selection, also called by Open and Paste to refresh the page. A
// number of 0 means the group itself, a higher one a variable in it.
void StationBasePresenter::OnTreeSelChanged(int code, std::size_t number) {
    selection_ = {code, number};
    // Rows of the previous page must not survive: AttributeChanged refuses a row beyond shown_,
    // and ShowAttributePage appends to it, so leftovers would shift the row numbers.
    shown_.clear();
    if (!open_ || code >= VariableItem || code < RootItem) {
        view_.ShowPage(Page::Empty);
        return;
    }
    if (code == RootItem) {
        view_.ShowOptions(database_.LongPositions(), database_.EventProtocolV2());
        view_.ShowPage(Page::Options);
        return;
    }
    const KindInfo* kind = FindKind(code);
    if (kind != nullptr && number > 0) {
        ShowAttributePage(*kind);
        view_.ShowPage(Page::Attributes);
        return;
    }
    if (kind != nullptr) {
        view_.ShowCount(std::string(kind->letters) + ":", static_cast<std::int64_t>(database_.RecordCount(kind->kind)));
        view_.ShowPage(Page::Count);
        return;
    }
    view_.ShowPage(Page::Empty);
}

// Sets the number of variables in the selected group; new ones are added and surplus ones removed
// at the end of the list, so the numbers of the others stay the same.
void StationBasePresenter::ApplyCount(const std::string& text) {
    const KindInfo* kind = FindKind(selection_.code);
    if (!open_ || kind == nullptr) {
        return;
    }
    const std::int64_t count = ReadCount(text);
    // Text without a number reads as 0 and so gets this message as well. The check also precedes
    // the cast to an unsigned type below.
    if (count <= 0) {
        ShowError("Количество переменных всегда должно быть больше нуля");
        return;
    }
    if (!IsCountInRange(count)) {
        ShowError(CountRangeMessage(kind->letters));
        return;
    }
    const auto wanted = static_cast<std::size_t>(count);
    const std::size_t current = database_.RecordCount(kind->kind);
    // Going from 10 to 7 asks about 10 - 7 = 3 variables, removes tree items from number 8 on and
    // drops the last 3 records. Answering anything but OK changes nothing.
    if (wanted < current) {
        const auto answer = ui::GetMessageService().Show(
            "Внимание! Будут удалены " + std::to_string(current - wanted) + " переменных с конца списка.\nПродолжить?",
            Caption, ui::MessageIcon::Exclamation, ui::MessageButtons::OkCancel);
        if (answer != ui::MessageAnswer::Ok) {
            return;
        }
        view_.RemoveVariables(kind->code, wanted + 1);
        database_.RemoveRecords(kind->kind, current - wanted);
    } else {
        // Going from 7 to 10 adds 3 records and the tree texts for numbers 8, 9 and 10. Tree and
        // records must grow by the same amount, since a tree number is used to find its record.
        database_.AddRecords(kind->kind, wanted - current);
        std::vector<std::string> texts;
        for (std::size_t number = current + 1; number <= wanted; ++number) {
            texts.push_back(VariableText(*kind, number));
        }
        view_.AppendVariables(kind->code, texts);
    }
    modified_ = true;
}

// Setting the value already held does not mark the database modified, so no needless question
// about saving follows.
void StationBasePresenter::SetLongPositions(bool on) {
    if (open_ && database_.LongPositions() != on) {
        database_.SetLongPositions(on);
        modified_ = true;
    }
}

void StationBasePresenter::SetEventProtocolV2(bool on) {
    if (open_ && database_.EventProtocolV2() != on) {
        database_.SetEventProtocolV2(on);
        modified_ = true;
    }
}

// Gives the kind when a single variable is selected, and null for the root, a group, an unknown
// code or no open database. Copy, Paste and AttributeChanged use it as their common check.
const KindInfo* StationBasePresenter::SelectedVariableKind() const {
    return open_ && selection_.code >= AnalogInputGroup && selection_.code <= ManualInputGroup && selection_.number > 0
               ? FindKind(selection_.code)
               : nullptr;
}

// Tree numbers start at 1 and record indexes at 0, so variable 1 is record 0. The bytes are copied
// out, so the result stays valid when the database changes; callers take an empty result as no
// record.
std::vector<std::uint8_t> StationBasePresenter::RecordCopy(const KindInfo& kind, std::size_t number) {
    const auto record = database_.GetRecord(kind.kind, static_cast<long long>(number) - 1);
    return {record.begin(), record.end()};
}

void StationBasePresenter::Copy() {
    const KindInfo* kind = SelectedVariableKind();
    if (kind == nullptr) {
        return;
    }
    auto record = RecordCopy(*kind, selection_.number);
    if (!record.empty()) {
        clipboard_.Put(kind->kind, {std::move(record)});
    }
}

// Overwrites the whole selected record with the copied one of the same kind.
void StationBasePresenter::Paste() {
    const KindInfo* kind = SelectedVariableKind();
    if (kind != nullptr) {
        const auto held = clipboard_.Get(kind->kind);
        const auto record = database_.GetRecord(kind->kind, static_cast<long long>(selection_.number) - 1);
        // The copy below writes straight into the database's record through the span, without a
        // bounds check of its own. Equal sizes are what keeps it inside the record, and they also
        // refuse a selected record that is empty.
        if (!held.empty() && held.front().size() == record.size()) {
            std::copy(held.front().begin(), held.front().end(), record.begin());
            modified_ = true;
        } else {
            ShowError("Не возможно вставить данные из Буфера обмена");
        }
    }
    // Rebuilds the page from the record, so pasted values appear at once.
    OnTreeSelChanged(selection_.code, selection_.number);
}

// Packs an attribute's place and type for the database calls. The members are filled by position,
// so the order here must match AttributeDescriptor; reading and clearing pass an empty value.
AttributeDescriptor StationBasePresenter::Describe(std::int32_t number, const AttributeInfo& info,
                                                   const std::string& value) const {
    return {info.type, value, number, info.offset, info.name, info.shift};
}

// Builds one row from the record's bytes, not from what the user typed. The record must not be
// empty, because the type byte of a manual input is read without a check.
AttributeRow StationBasePresenter::BuildRow(const KindInfo& kind, const std::vector<std::uint8_t>& record,
                                            std::int32_t number, const AttributeInfo& info) const {
    AttributeRow row;
    row.number = number;
    row.name = info.name;
    CControllerDataBase::GetTypeName(info.type, row.typeName);
    const bool manual = kind.kind == common::DbVarManualInput;
    // A logical type wins over the list, and the list is used just for the value type of a manual
    // input.
    row.kind = info.type == VarTypeLogical                                    ? CellKind::CheckBox
               : manual && number == CControllerDataBase::ManualTypeAttribute ? CellKind::List
                                                                              : CellKind::Text;
    std::string value = CControllerDataBase::GetAttributeText(kind.kind, record, Describe(number, info, {}));
    if (manual) {
        // The type byte selects which attributes apply to a manual input. The others, or every one
        // when the type is unknown and applying is null, are disabled and show "0" whatever the
        // record holds.
        const auto* applying = CControllerDataBase::ManualTypeAttributes(record[CControllerDataBase::ManualTypeByte]);
        row.enabled = applying && std::find(applying->begin(), applying->end(), number) != applying->end();
        if (!row.enabled) {
            value = "0";
        }
    }
    row.value = value;
    row.checked = IsNonZeroNumber(value);
    // The text is worked out for all three cell kinds, and row.kind says which one counts. With
    // three entries, value "2" gives index 2, while "3" or "-1" gives -1, no entry.
    const auto entry = ReadCount(value);
    row.listIndex =
        entry >= 0 && entry < static_cast<std::int64_t>(ManualTypeEntries().size()) ? static_cast<int>(entry) : -1;
    return row;
}

void StationBasePresenter::ShowAttributePage(const KindInfo& kind) {
    const auto record = RecordCopy(kind, selection_.number);
    std::vector<AttributeRow> rows;
    if (!record.empty()) {
        // Tries each number in turn and skips those the table lacks. With attributes 1, 2 and 5,
        // row 2 holds attribute 5, which is why a row number cannot serve as an attribute number.
        // Rows and shown_ grow together to keep them matched.
        for (std::int32_t number = 1; number <= TamoVarAttrInfo::HighestAttribute; ++number) {
            AttributeInfo info;
            if (attributes_.GetAttribute(kind.kind, number, info)) {
                ShownAttribute shown{info, BuildRow(kind, record, number, info)};
                rows.push_back(shown.row);
                shown_.push_back(std::move(shown));
            }
        }
    }
    view_.ShowAttributes(VariableText(kind, selection_.number), rows);
}

// Stores an edited cell. A row that is not on the current page is ignored, and a value the
// database refuses neither marks a change nor updates the row.
void StationBasePresenter::AttributeChanged(std::size_t row, const std::string& text) {
    const KindInfo* kind = SelectedVariableKind();
    if (kind == nullptr || row >= shown_.size()) {
        return;
    }
    const ShownAttribute& shown = shown_[row];
    const AttributeDescriptor descriptor = Describe(shown.row.number, shown.info, text);
    // The value type of a manual input affects the other rows too, so it does not take the
    // single-row path below.
    if (kind->kind == common::DbVarManualInput && shown.row.number == CControllerDataBase::ManualTypeAttribute) {
        ChangeManualType(selection_.number, descriptor);
        return;
    }
    if (!database_.SetAttributeValue(kind->kind, static_cast<long long>(selection_.number), descriptor, text)) {
        return;
    }
    // Reading the record again shows the value as it was stored, which may differ from the text
    // typed.
    shown_[row].row = BuildRow(*kind, RecordCopy(*kind, selection_.number), shown.row.number, shown.info);
    view_.UpdateAttributeRow(row, shown_[row].row);
    modified_ = true;
}

// A manual input whose value type changes starts afresh: every attribute after the type is cleared in the record,
// as the warning says, so that what the page shows is what the record holds.
void StationBasePresenter::ChangeManualType(std::size_t variable, const AttributeDescriptor& descriptor) {
    // The warning is shown before the record changes but offers no way back. Once the user asks
    // not to see it, it stays off for the life of this presenter.
    if (!typeWarningOff_) {
        typeWarningOff_ = view_.WarnOfTypeChange();
    }
    const auto number = static_cast<long long>(variable);
    const std::string text = descriptor.value.empty() ? "0" : descriptor.value;
    // The type is compared as stored before and after the write, not as text, so choosing the same
    // type again clears nothing. The record must exist, which holds because rows are built from a
    // non-empty record.
    const std::uint8_t before =
        database_.GetRecord(common::DbVarManualInput, number - 1)[CControllerDataBase::ManualTypeByte];
    database_.SetAttributeValue(common::DbVarManualInput, number, descriptor, text);
    const std::uint8_t after =
        database_.GetRecord(common::DbVarManualInput, number - 1)[CControllerDataBase::ManualTypeByte];
    if (CControllerDataBase::ManualTypeAttributes(after) == nullptr) {
        ShowError("Задан неверный тип переменной РВ");
        return;
    }
    if (after != before) {
        for (const ShownAttribute& shown : shown_) {
            if (shown.row.number > CControllerDataBase::ManualTypeAttribute) {
                database_.ClearAttributeValue(common::DbVarManualInput, number,
                                              Describe(shown.row.number, shown.info, {}));
            }
        }
    }
    const KindInfo& kind = *FindKindOf(common::DbVarManualInput);
    const auto record = RecordCopy(kind, variable);
    // Each row is rebuilt, not just the cleared ones, because the new type also decides which rows
    // are enabled.
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        shown_[row].row = BuildRow(kind, record, shown_[row].row.number, shown_[row].info);
        view_.UpdateAttributeRow(row, shown_[row].row);
    }
    modified_ = true;
}

} // namespace stationbase
