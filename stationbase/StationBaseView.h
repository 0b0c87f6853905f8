#pragma once
// What the editor's logic needs of its window: the tree of the database, the four pages on the right, the
// commands that need an open database, and the dialogs that ask the user something. Message boxes go through the
// message service of platform/ui. The window reports the user's actions to the presenter; what the presenter
// asks of the view never comes back to it as such a report.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stationbase {

enum class Page { Empty = 0, Options = 1, Count = 2, Attributes = 3 };

struct TreeGroup {
    int code = 0; // the ControllerDbKind of the group
    std::string text;
    std::vector<std::string> variables;
};

enum class CellKind { Text, CheckBox, List };

struct AttributeRow {
    std::int32_t number = 0;
    std::string name;
    std::string typeName;
    CellKind kind = CellKind::Text;
    std::string value;    // the text of a text cell
    bool checked = false; // a check box
    int listIndex = 0;    // the chosen entry of a list
    bool enabled = true;
};

// What the New dialog gives back once its checks passed.
struct CreateDbRequest {
    std::string name;
    std::string path;
    // ВА, АВ, ДВ, ВД, РВ, as the dialog's groups run.
    std::int64_t analogInputs = 1, analogOutputs = 1, discreteOutputs = 1, discreteInputs = 1, manualInputs = 1;
    bool longPositions = true;
    bool eventProtocolV2 = true;
};

class StationBaseView {
public:
    virtual ~StationBaseView() = default;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void EnableDatabaseCommands(bool enabled) = 0;

    // The root "БД контроллера" with the groups under it; no groups empties the tree.
    virtual void ShowTree(const std::vector<TreeGroup>& groups) = 0;
    virtual void SelectRoot() = 0;
    // Removes the group's variables from number `first` on.
    virtual void RemoveVariables(int code, std::size_t first) = 0;
    virtual void AppendVariables(int code, const std::vector<std::string>& texts) = 0;

    virtual void ShowPage(Page page) = 0;
    virtual void ShowOptions(bool longPositions, bool eventProtocolV2) = 0;
    virtual void ShowCount(const std::string& label, std::int64_t count) = 0;
    virtual void ShowAttributes(const std::string& title, const std::vector<AttributeRow>& rows) = 0;
    virtual void UpdateAttributeRow(std::size_t row, const AttributeRow& content) = 0;

    // Empty when the user cancelled.
    virtual std::string BrowseForDbFolder(bool forSaving) = 0;
    virtual std::optional<CreateDbRequest> AskNewDatabase() = 0;
    // The warning before a manual input changes its value type; true when the user asked not to see it again.
    virtual bool WarnOfTypeChange() = 0;
};

} // namespace stationbase
