#pragma once
// The editor's logic over an abstract window: opening, creating and saving a database folder, the question
// before unsaved changes are dropped, the tree and the page each tree item shows, variable counts, the folder's
// options, copying and pasting a variable, and the editing of attribute values.
//
// Every change of the records or the options marks the database modified, and only a save that wrote every file
// clears the mark; unsaved changes are never dropped without a question, neither by closing nor by opening or
// creating another database. Opening reads and writes nothing but reads.

#include "stationbase/CControllerDataBase.h"
#include "stationbase/ControllerDbKind.h"
#include "stationbase/InternalClipboard.h"
#include "stationbase/StationBaseView.h"
#include "stationbase/TamoVarAttrInfo.h"

#include <string>
#include <vector>

namespace stationbase {

class StationBasePresenter {
public:
    static constexpr const char* Caption = "Редактор БД контроллера";
    static constexpr const char* InitialTitle = "Редактор БД Контроллера";

    StationBasePresenter(StationBaseView& view, const TamoVarAttrInfo& attributes);

    // An empty folder asks for one; false when nothing was opened. A folder that does not load is reported and
    // leaves the database that was open, if any, open as it was.
    bool OpenDb(const std::string& folder);
    void New();
    // False when a file could not be written; the message was shown and the changes stay marked.
    bool Save();
    bool SaveAs();
    // Whether the window may close now, after asking about unsaved changes.
    bool CanClose();

    // The root (RootItem), a group (its code, number 0) or a variable (its group's code and its number from 1);
    // any other code shows the empty page.
    void OnTreeSelChanged(int code, std::size_t number);
    void ApplyCount(const std::string& text);
    void SetLongPositions(bool on);
    void SetEventProtocolV2(bool on);
    void Copy();
    void Paste();
    // The value cell of attribute row `row` was edited: its text, "-1" or "0" for a check box, the entry's text
    // for a list.
    void AttributeChanged(std::size_t row, const std::string& text);

    bool IsOpen() const { return open_; }
    bool IsModified() const { return modified_; }
    CControllerDataBase& Database() { return database_; }
    // The texts of the value type list of a manual input.
    static const std::vector<std::string>& ManualTypeEntries();

private:
    struct Selection {
        int code = -1;
        std::size_t number = 0;
    };
    struct ShownAttribute {
        AttributeInfo info;
        AttributeRow row;
    };

    bool Open(const std::string& folder);
    // Yes saves, No drops, Cancel keeps; true when the caller may go on.
    bool AskToSaveChanges();
    void ShowError(const std::string& text, const char* caption = Caption) const;
    std::vector<TreeGroup> BuildTree() const;
    const KindInfo* SelectedVariableKind() const;
    void ShowAttributePage(const KindInfo& kind);
    AttributeRow BuildRow(const KindInfo& kind, const std::vector<std::uint8_t>& record, std::int32_t number,
                          const AttributeInfo& info) const;
    AttributeDescriptor Describe(std::int32_t number, const AttributeInfo& info, const std::string& value) const;
    void ChangeManualType(std::size_t variable, const AttributeDescriptor& descriptor);
    std::vector<std::uint8_t> RecordCopy(const KindInfo& kind, std::size_t number);

    StationBaseView& view_;
    const TamoVarAttrInfo& attributes_;
    CControllerDataBase database_;
    InternalClipboard clipboard_;
    Selection selection_;
    std::vector<ShownAttribute> shown_;
    bool open_ = false;
    bool modified_ = false;
    bool typeWarningOff_ = false;
};

} // namespace stationbase
