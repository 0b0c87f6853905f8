/*
 * A grid for editing one dictionary category at a time. Edits go through the grid model to the
 * dictionary fetched from the host, and commands that change several cells are closed with a named
 * Commit, so they undo as one step. Single edits are checked at once by a cell verifier, while the
 * whole check collects faulty rows that CheckBeforeClose may delete. The dictionary pointer is
 * fetched anew before undo and on focus, and loaded_ names the category on show while
 * state_.category names the one asked for.
 */
#include "studio/dictionaries/view/CDictionaryView.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/QtGridTextMetrics.h"
#include "studio/dictionaries/DictionaryVerifiers.h"
#include "studio/dictionaries/view/CDictionaryMessageDlg.h"
#include "studio/dictionaries/view/DictionaryViewTexts.h"
#include "studio/dictionaries/view/IDictionaryHost.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/ShellServices.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

namespace studio {

CDictionaryView::CDictionaryView(CKeyWordsStore& words, QWidget* parent)
    : CDictionaryView(words,
                      std::make_unique<DictionaryGridModel>(words, &ui::QtGridTextMetrics::Shared(),
                                                            ui::QtGridTextMetrics::FromQFont(QFont())),
                      parent) {}

// The base grid takes ownership of the model; model_ is only a typed pointer to the same object.
// The cast holds because the parameter already has that type.
CDictionaryView::CDictionaryView(CKeyWordsStore& words, std::unique_ptr<DictionaryGridModel> model, QWidget* parent)
    : CGridCtrl(parent, std::move(model)), model_(static_cast<DictionaryGridModel*>(&Model())), words_(words),
      reserved_(words), rows_(*model_),
      cellMessage_([this](const std::string& message) { CDictionaryMessageDlg::ShowMessage(message, this); }) {
    model_->Settings().allowRowResize = false;
    SetReservedNames(reserved_);
    // Hooks the model's edit notice to the per-cell check, so each edit it reports is verified
    // straight away.
    model_->SetCellEdited([this](int row, int col) { CheckEditedRow(row, col); });
    using namespace CommandId;
    const auto state = [](bool enabled) { return ui::CommandState{enabled, false}; };
    Handle(AddLine, [this] { OnAddRows(); });
    // The grid prints through the IDE's print service, as the program windows do.
    const auto always = [state] { return state(true); };
    Handle(
        FilePrint, [this] { Print(); }, always);
    Handle(
        FilePrintDirect, [this] { Print(); }, always);
    Handle(
        FilePrintPreview, [this] { PrintPreview(); }, always);
    Handle(
        DeleteLine, [this] { OnDeleteRows(); }, [this, state] { return state(CanDeleteRows()); });
    Handle(
        EditUndo, [this] { OnEditUndo(); }, [this, state] { return state(CanUndo()); });
    Handle(
        EditDelete, [this] { OnDeleteSelection(); }, [this, state] { return state(HasValidSelection()); });
    // Cut and paste are enabled by the grid's own rules.
    Handle(
        EditCut, [this] { OnEditCut(); },
        [this] {
            // The grid's command object fills in the state, so the menu and the grid cannot
            // disagree on when cutting is possible.
            ui::CommandState cut;
            EditCommands().OnUpdateCommand(EditCut, cut);
            return cut;
        });
    Handle(
        EditPaste, [this] { OnEditPaste(); },
        [this] {
            ui::CommandState paste;
            EditCommands().OnUpdateCommand(EditPaste, paste);
            return paste;
        });
}

bool CDictionaryView::OnCommand(std::uint32_t id) {
    // Handlers registered in the constructor win, so cut, paste and delete get their Commit; an id
    // without one, such as EditCopy, falls through to the grid's edit commands.
    return CommandTarget::OnCommand(id) || EditCommands().OnCommand(id);
}

bool CDictionaryView::OnUpdateCommand(std::uint32_t id, ui::CommandState& state) {
    return CommandTarget::OnUpdateCommand(id, state) || EditCommands().OnUpdateCommand(id, state);
}

// Returns false only when the user refuses to drop faulty rows of the old content; the grid then
// keeps the dictionary it shows.
bool CDictionaryView::LoadDictionary(bool force, bool checkOldContent, bool sortByName) {
    const auto category = static_cast<DictionaryCategory>(state_.category);
    if (category == loaded_ && !force)
        return true;
    // Must come before the model is loaded, since the check works on the rows still in the grid.
    if (checkOldContent && !CheckBeforeClose())
        return false;
    // The type names are those of the project's platform, which may have changed since the last look.
    RefreshKeyWordsStore();
    // Painting is held back while the rows are replaced and resumes once loaded_ matches them.
    SetRedraw(false);
    model_->Load(host_ ? host_->FetchDictionary(category) : nullptr, category, sortByName);
    loaded_ = category;
    SetRedraw(true, true);
    setFocus();
    return true;
}

void CDictionaryView::Refetch() {
    // Replaces only the model's dictionary pointer, without rebuilding rows as Load does. It asks
    // for loaded_, not state_.category, because the rows on show belong to the former.
    if (host_ && model_->GetDictionary())
        model_->SetDictionary(host_->FetchDictionary(loaded_));
}

// Runs the check for the loaded category and keeps the rows that failed. With no verifier or no
// dictionary it returns true, so closing is not held up.
bool CDictionaryView::VerifyDictionary(bool reportToOutput, bool clearOutput) {
    faultyRows_.clear();
    RefreshKeyWordsStore();
    // Ends any open cell editor before the verifier reads the rows.
    EndEditing();
    std::unique_ptr<CDictionaryVeryfier> verifier = MakeDictionaryVerifier(loaded_, rows_, words_);
    if (!verifier || !model_->GetDictionary())
        return true;
    if (host_)
        verifier->SetOutput(host_->GetOutput(), host_->GetOutputOwner(), host_->GetFileName());
    verifier->SetReportToOutput(reportToOutput);
    verifier->SetClearOutput(clearOutput);
    const bool passed = verifier->Verify();
    // CheckBeforeClose deletes exactly these rows if the user agrees, so they must come from the
    // latest check.
    faultyRows_ = verifier->GetFaultyRows();
    viewport()->update();
    return passed;
}

// Decides whether the current content may be left. Unmodified or passing content goes through;
// otherwise the user chooses between losing the faulty rows (true) and staying (false).
bool CDictionaryView::CheckBeforeClose() {
    if (!model_->GetModified() || VerifyDictionary(true, true)) {
        faultyRows_.clear();
        return true;
    }
    const QWidget* frame = parentWidget();
    std::string title = frame ? frame->windowTitle().toStdString() : std::string();
    if (title.empty())
        title = " ";
    std::string message(DictionaryViewText::FaultyAtClose);
    // The text must contain "%s": without it find gives npos and replace throws std::out_of_range.
    message.replace(message.find("%s"), 2, title);
    const std::int32_t requested = state_.category;
    // Set back before asking, so a refusal leaves the requested category equal to the one on show.
    // With 1 loaded and 2 requested, Cancel leaves 1, while OK restores 2 and LoadDictionary goes
    // on to it.
    state_.category = static_cast<std::int32_t>(loaded_);
    if (ui::GetMessageService().Show(message, {}, ui::MessageIcon::Question, ui::MessageButtons::OkCancel) !=
        ui::MessageAnswer::Ok)
        return false;
    state_.category = requested;
    model_->DeleteRowsAndRecords(faultyRows_);
    // Deleting leaves gaps in the row numbers, so they are renumbered afterwards.
    model_->RenumberRows();
    faultyRows_.clear();
    viewport()->update();
    return true;
}

void CDictionaryView::SelectRowByRecordId(std::int32_t id) {
    const int row = model_->FindRowOfRecord(id);
    if (row < 0)
        return;
    // The selection runs from column 1 to the last, leaving out column 0: with 5 columns it covers
    // 1 to 4. An unknown id returned earlier and keeps the old selection.
    model_->SetSelectedRange({row, 1, row, model_->GetColumnCount() - 1});
    model_->SetFocusCell({row, 1});
    EnsureVisible(row, 1);
    viewport()->update();
}

void CDictionaryView::CheckEditedRow(int row, int col) {
    // Another type chosen may leave lines of the project's schemes joining contacts that no longer fit.
    if (host_ && model_->IsTypeGridColumn(col) && model_->EditChangedCell())
        host_->TypesChanged();
    std::unique_ptr<CDictionaryVeryfier> verifier = MakeCellVerifier(loaded_, rows_, words_, row, col);
    if (!verifier)
        return;
    try {
        // A cell verifier reports failure by throwing VerifyError, not by its return value.
        // Silencing hides only the message; editing is ended either way.
        verifier->Verify();
    } catch (const CDictionaryVeryfier::VerifyError& error) {
        if (!CDictionaryMessageDlg::IsSilenced())
            cellMessage_(error.GetMessage());
        EndEditing();
    }
}

void CDictionaryView::OnAddRows() {
    model_->AddRows();
    viewport()->update();
}

bool CDictionaryView::CanDeleteRows() const {
    // Needs a valid focus cell, a non-empty selection and no row that is selected only in part.
    return model_->IsValid(model_->GetFocusCell()) && !model_->HasPartlySelectedRow() && HasValidSelection();
}

void CDictionaryView::OnDeleteRows() {
    if (!model_->GetDictionary())
        return;
    // The model refuses by returning false, which is explained to the user as partly selected
    // rows; the host is marked modified only after a real deletion.
    if (!model_->DeleteSelectedRows()) {
        ui::GetMessageService().Show(std::string(DictionaryViewText::PartlySelectedRows), {},
                                     ui::MessageIcon::Exclamation);
        return;
    }
    if (host_)
        host_->SetModifiedFlag(true);
    viewport()->update();
}

bool CDictionaryView::CanUndo() {
    // Asks the host again first, so the answer comes from its current dictionary; this is why the
    // method is not const.
    Refetch();
    const IDictionaryInt* dictionary = model_->GetDictionary();
    return dictionary && dictionary->CanUndo();
}

void CDictionaryView::OnEditUndo() {
    Refetch();
    IDictionaryInt* dictionary = model_->GetDictionary();
    if (!dictionary || !dictionary->CanUndo())
        return;
    dictionary->Undo();
    // Undo changes the dictionary behind the grid, so the rows are reloaded by force. The old
    // content is not checked, which would prompt about rows just undone, and the rows are not
    // sorted by name.
    LoadDictionary(true, false, false);
}

bool CDictionaryView::HasValidSelection() const {
    const ui::CCellRange range = model_->GetSelectedCellRange();
    return model_->IsValid(range) && range.Count() > 0;
}

void CDictionaryView::OnDeleteSelection() {
    EditCommands().OnDeleteSelection();
    // Closes the emptied cells into one named step; the same Commit follows the Delete key in
    // OnKey.
    model_->Commit(DictionaryViewText::DeleteDataStep);
    viewport()->update();
}

void CDictionaryView::OnEditCut() {
    // The grid empties the cut cells through the dictionary; the emptying is one step like a deletion.
    EditCommands().OnEditCut();
    model_->Commit(DictionaryViewText::DeleteDataStep);
    viewport()->update();
}

void CDictionaryView::OnEditPaste() {
    // Taken before the paste and put back at the end, so the focus cell stays where the user left
    // it.
    const ui::CCellID focus = model_->GetFocusCell();
    EditCommands().OnEditPaste();
    model_->Commit(DictionaryViewText::PasteStep);
    model_->UpdateArrayShading();
    model_->SetFocusCell(focus);
    setFocus();
    viewport()->update();
}

void CDictionaryView::keyPressEvent(QKeyEvent* event) {
    OnKey(event);
    UpdateFrameCommands();
}

void CDictionaryView::mousePressEvent(QMouseEvent* event) {
    CGridCtrl::mousePressEvent(event);
    UpdateFrameCommands();
}

void CDictionaryView::mouseReleaseEvent(QMouseEvent* event) {
    CGridCtrl::mouseReleaseEvent(event);
    UpdateFrameCommands();
}

void CDictionaryView::UpdateFrameCommands() {
    CMainFrame* frame = GetMainFrame();
    const QMdiSubWindow* active = frame != nullptr ? frame->GetWorkbook()->activeSubWindow() : nullptr;
    // Only the view in the active window refreshes the frame's commands; otherwise a background
    // view would do so on another window's behalf.
    if (active != nullptr && active->widget() == this)
        frame->UpdateCommands();
}

// Cut, paste and undo are caught before the grid sees them, because the grid's own key handling
// would bypass the Commit and reload done here.
void CDictionaryView::OnKey(QKeyEvent* event) {
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (ctrl && event->key() == Qt::Key_X) {
        OnEditCut();
        return;
    }
    if ((ctrl && event->key() == Qt::Key_V) || (shift && event->key() == Qt::Key_Insert)) {
        OnEditPaste();
        return;
    }
    if (ctrl && event->key() == Qt::Key_Z) {
        OnEditUndo();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        // F2 edits the top-left cell of the selection, wherever the focus is in it.
        const ui::CCellRange range = model_->GetSelectedCellRange();
        const ui::CCellID topLeft{range.minRow, range.minCol};
        if (model_->IsValid(range) && model_->GetFocusCell() != topLeft)
            model_->SetFocusCell(topLeft);
    }
    CGridCtrl::keyPressEvent(event);
    if (event->key() == Qt::Key_Delete) {
        // The grid has emptied the cells by now, so the step is closed only after its key handler
        // ran.
        model_->Commit(DictionaryViewText::DeleteDataStep);
        viewport()->update();
    }
}

void CDictionaryView::focusInEvent(QFocusEvent* event) {
    CGridCtrl::focusInEvent(event);
    RefreshKeyWordsStore();
    // The host may have changed its dictionary while the focus was elsewhere, so the pointer is
    // renewed before the user goes on.
    Refetch();
}

void CDictionaryView::contextMenuEvent(QContextMenuEvent* event) {
    using namespace CommandId;
    QMenu menu(QString::fromUtf8(DictionaryViewText::MenuTitle), this);
    const auto add = [&](std::uint32_t id) {
        QAction* action = menu.addAction(QString::fromStdString(CommandMenuText(id)));
        // Each state is asked from this view alone and fixed when the menu is built.
        action->setEnabled(ui::CommandRouter::Update({this}, id).enabled);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    add(AddLine);
    add(DeleteLine);
    menu.addSeparator();
    add(EditCut);
    add(EditCopy);
    add(EditPaste);
    add(EditDelete);
    // Returns once the menu is closed and a chosen command has run, so the frame then sees the new
    // state.
    menu.exec(event->globalPos());
    UpdateFrameCommands();
}

} // namespace studio
