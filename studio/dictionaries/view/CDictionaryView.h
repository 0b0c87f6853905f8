#pragma once
// The editor of one dictionary at a time: a grid whose rows are the dictionary's records. Its host (the program
// document or the project manager) binds itself, names the category to show and asks the view to load it; the
// same view switches between the host's dictionaries when the host names another. Every change goes through to
// the dictionary at once and each editing action ends in one undo step of the dictionary's table. An edited row
// is checked at once; the whole dictionary when the host saves or checks, and before the view leaves a
// modified one.

#include "platform/ui/CommandRouter.h"
#include "platform/ui/grid/CGridCtrl.h"
#include "studio/dictionaries/view/DictionaryGridModel.h"
#include "studio/dictionaries/view/GridDictionaryRows.h"
#include "studio/dictionaries/view/KeyWordReservedNames.h"
#include "studio/shell/documents/DocumentState.h"

#include <functional>
#include <string>
#include <vector>

namespace studio {

class IDictionaryHost;

class CDictionaryView : public ui::CGridCtrl, public ui::CommandTarget {
    Q_OBJECT
public:
    // Shows the message of a per-cell check.
    using CellMessage = std::function<void(const std::string& message)>;

    // The store must outlive the view; it is the IDE's, rebuilt for the project's platform whenever the view
    // loads, checks or gains the focus.
    explicit CDictionaryView(CKeyWordsStore& words, QWidget* parent = nullptr);

    DictionaryGridModel& Dictionary() { return *model_; }
    // The host stays bound for the view's life and must outlive it.
    void SetHost(IDictionaryHost& host) { host_ = &host; }
    void SetFrameState(const FrameState& state) { state_ = state; }
    const FrameState& GetFrameState() const { return state_; }
    // By default the message dialog, unless the engineer silenced it.
    void SetCellMessage(CellMessage message) { cellMessage_ = std::move(message); }

    // True when the grid shows the dictionary of the frame state's category afterwards; false when the engineer
    // kept the old content. Hosts load with (false, true, true) after naming a category.
    bool LoadDictionary(bool force, bool checkOldContent, bool sortByName);
    // True when the loaded dictionary has no errors; the faulty rows are kept for CheckBeforeClose.
    bool VerifyDictionary(bool reportToOutput, bool clearOutput);
    // False when the engineer keeps a faulty dictionary; OK deletes its faulty rows from the grid and the table.
    bool CheckBeforeClose();
    // Selects the row of the record, as a double click on an output line asks.
    void SelectRowByRecordId(std::int32_t id);
    const std::vector<int>& GetFaultyRows() const { return faultyRows_; }

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override;

    void OnAddRows();
    void OnDeleteRows();
    bool CanDeleteRows() const;
    void OnEditUndo();
    bool CanUndo();
    void OnDeleteSelection();
    void OnEditCut();
    void OnEditPaste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnKey(QKeyEvent* event);
    // The selection decides what the frame's commands may do here: after a click or a key the frame asks again,
    // when this is its active window.
    void UpdateFrameCommands();
    explicit CDictionaryView(CKeyWordsStore& words, std::unique_ptr<DictionaryGridModel> model, QWidget* parent);
    // A fresh dictionary object of the loaded category from the host.
    void Refetch();
    void CheckEditedRow(int row, int col);
    bool HasValidSelection() const;

    DictionaryGridModel* model_;
    CKeyWordsStore& words_;
    KeyWordReservedNames reserved_;
    GridDictionaryRows rows_;
    IDictionaryHost* host_ = nullptr;
    FrameState state_;
    DictionaryCategory loaded_{};
    std::vector<int> faultyRows_;
    CellMessage cellMessage_;
};

} // namespace studio
