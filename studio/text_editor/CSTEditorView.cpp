/*
 * Turns keys, menu choices and frame commands into work on the text model of one program.
 * ShortcutCommand maps a key to a command id, and the handlers registered in the constructor carry
 * out the commands and report whether they are enabled. The find and replace dialogs take their
 * starting values from the application profile and write them back when they close. Dialog and
 * search texts are in the ANSI code page, while the profile and messages use UTF-8, so texts are
 * converted at that border. The document must be set before OnInitialUpdate, which attaches its
 * buffer.
 */
#include "studio/text_editor/CSTEditorView.h"

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/CPreviewViewEx.h"
#include "platform/win/CodePage.h"
#include "studio/shell/CEditorApp.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/dialogs/CDlgFind.h"
#include "studio/shell/dialogs/SearchProfile.h"
#include "studio/shell/services/DocumentPrinting.h"
#include "studio/text_editor/BracketMatching.h"
#include "studio/text_editor/CEditReplaceDlg.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/LanguageColouring.h"
#include "studio/text_editor/TextEditActions.h"
#include "studio/text_editor/TextPrinting.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrinter>
#include <filesystem>
#include <optional>

namespace studio {

namespace {

// The context menu; 0 is a separator.
constexpr std::uint32_t ContextMenu[] = {
    CommandId::EditCut, CommandId::EditCopy, CommandId::EditPaste, CommandId::EditDelete, 0, CommandId::EditFind,
};

// The frame's commands the view carries out itself when their default keys are pressed in it.
constexpr std::uint32_t FrameKeyCommands[] = {
    CommandId::FileSave,
    CommandId::FilePrint,
    CommandId::EditFind,
    CommandId::EditFindNext,
};

// The text offset of a place, with one byte for each line break.
int OffsetOf(const TextViewModel& view, TextPosition position) {
    int offset = position.x;
    for (int line = 0; line < position.y; ++line) {
        offset += view.GetLineLength(line) + 1;
    }
    return offset;
}

TextPosition PositionOf(const TextViewModel& view, int offset) {
    for (int line = 0; line < view.GetLineCount(); ++line) {
        const int length = view.GetLineLength(line);
        if (offset <= length) {
            return {offset, line};
        }
        offset -= length + 1;
    }
    const int last = view.GetLineCount() - 1;
    return {view.GetLineLength(last), last};
}

// Without a project manager the margins are the defaults of FilePageSettings.
MarginRect FileMargins() {
    FilePageSettings settings;
    if (ShellProjectManager* projectManager = GetProjectManager()) {
        projectManager->GetActivePageSettings(settings);
    }
    return {settings.left, settings.top, settings.right, settings.bottom};
}

} // namespace

CSTEditorView::CSTEditorView(QWidget* parent) : CSTTextView(parent) {
    Model().SetColorizer(ColorizeLine);
    // The model gets the function and not its present value, so it can ask for the mode at the
    // time it needs it.
    Model().SetIdeModeSource(GetIdeMode);
    RegisterEditorCommands();
}

// Without a main frame, views share one profile that is built on first use and lives until the
// program ends.
ui::ApplicationProfile& CSTEditorView::Profile() {
    if (CMainFrame* frame = GetMainFrame()) {
        return frame->GetProfile();
    }
    static ui::ApplicationProfile profile(CEditorApp::RegistryKey);
    return profile;
}

void CSTEditorView::OnInitialUpdate() {
    if (document_ != nullptr) {
        AttachToBuffer(&document_->GetBuffer());
    }
}

QString CSTEditorView::LinePaneText() const {
    const TextPosition cursor = Model().GetCursorPos();
    return QString::fromUtf8(LinePaneFormat).arg(cursor.y + 1).arg(cursor.x + 1);
}

void CSTEditorView::OnModelChanged() {
    CSTTextView::OnModelChanged();
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr) {
        return;
    }
    // The pane belongs to the view with the focus; a change in another view must not overwrite its
    // position.
    if (hasFocus()) {
        frame->SetLinePaneText(LinePaneText().toStdString(), this);
    }
    // An edit, a selection or a bookmark changes what the commands of the active window may do.
    const QMdiSubWindow* active = frame->GetWorkbook()->activeSubWindow();
    // The commands follow the active window, so a change in a background view need not refresh
    // them.
    if (active != nullptr && active->widget() == this) {
        frame->UpdateCommands();
    }
}

void CSTEditorView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // The menu uses the same state and action as the frame's commands, so an item is enabled under
    // the same conditions. exec blocks until the menu closes, which keeps the local menu alive for
    // its callbacks.
    ui::FillContextMenu(
        menu, IdeCommands(), ContextMenu,
        [this](std::uint32_t id) {
            ui::CommandState state;
            OnUpdateCommand(id, state);
            return state.enabled;
        },
        [this](std::uint32_t id) { OnCommand(id); });
    menu.exec(event->globalPos());
}

std::uint32_t CSTEditorView::ShortcutCommand(const QKeyEvent& event) const {
    // Other modifiers, such as the keypad flag, are dropped, since they would make the comparisons
    // below fail.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event.key();
    std::uint32_t command = 0;
    const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
    // These keys come from the command table and win over the fixed keys below, so a changed
    // default key in the table needs no change here.
    for (const std::uint32_t id : FrameKeyCommands) {
        if (ui::CommandKeys(IdeCommands(), id).contains(pressed)) {
            return id;
        }
    }
    const Qt::KeyboardModifiers controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // F2 works on bookmarks: Ctrl toggles, no modifier goes on, Shift goes back, and Ctrl+Shift
    // clears them all. Other combinations fall through to the base class.
    if (key == Qt::Key_F2) {
        if (modifiers == Qt::ControlModifier) {
            command = CommandId::ToggleBookmark;
        } else if (modifiers == Qt::NoModifier) {
            command = CommandId::NextBookmark;
        } else if (modifiers == Qt::ShiftModifier) {
            command = CommandId::PreviousBookmark;
        } else if (modifiers == controlShift) {
            command = CommandId::ClearAllBookmarks;
        }
    } else if (key == Qt::Key_F3 && modifiers == Qt::ShiftModifier) {
        command = CommandId::EditFindPrevious;
    } else if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_A:
            command = CommandId::SelectAllText;
            break;
        case Qt::Key_BracketRight:
            command = CommandId::MatchBrace;
            break;
        case Qt::Key_H:
            command = CommandId::EditReplace;
            break;
        default:
            break;
        }
    }
    // 0 means that no key matched here, and the base view then decides.
    return command != 0 ? command : CSTTextView::ShortcutCommand(event);
}

// Pairs each command with its action and a function giving its state. The state functions run when
// asked, so they see the bookmarks, document and mode of that moment. The actions capture this, so
// they must not be called after the view is gone.
void CSTEditorView::RegisterEditorCommands() {
    const auto always = [] { return ui::CommandState{true, false}; };
    const auto withBookmarks = [this] { return ui::CommandState{Model().HasBookmarks(), false}; };
    Handle(
        CommandId::ToggleBookmark, [this] { Model().ToggleBookmark(); }, always);
    Handle(
        CommandId::NextBookmark,
        [this] {
            // The command may come from a menu or toolbar, so the focus is brought to the text
            // before the caret moves.
            setFocus();
            Model().GoToNextBookmark();
        },
        withBookmarks);
    Handle(
        CommandId::PreviousBookmark,
        [this] {
            setFocus();
            Model().GoToPrevBookmark();
        },
        withBookmarks);
    Handle(
        CommandId::ClearAllBookmarks, [this] { Model().ClearAllBookmarks(); }, withBookmarks);
    Handle(
        CommandId::SelectAllText, [this] { Model().SelectAll(); }, always);
    Handle(
        CommandId::MatchBrace, [this] { OnMatchBrace(); }, always);
    Handle(
        CommandId::EditFind, [this] { OnEditFind(); }, always);
    Handle(
        CommandId::EditFindNext, [this] { FindAgain(false); }, always);
    Handle(
        CommandId::EditFindPrevious, [this] { FindAgain(true); },
        [] {
            // The last search is static in the model: a search made in one view enables this
            // command in the others too.
            return ui::CommandState{TextViewModel::GetLastSearch().has_value(), false};
        });
    Handle(
        CommandId::EditReplace, [this] { OnEditReplace(); },
        [this] {
            // Both conditions count: a file that cannot be written blocks replacing in edit mode
            // too.
            return ui::CommandState{Model().GetIdeMode() == IdeModeEdit && Model().IsEditable(), false};
        });
    Handle(
        CommandId::FilePrint, [this] { PrintDocument(); }, always);
    Handle(
        CommandId::FilePrintDirect, [this] { PrintDocument(); }, always);
    Handle(
        CommandId::FilePrintPreview, [this] { OnFilePrintPreview(); }, always);
    Handle(
        CommandId::FileSave,
        [this] {
            if (document_ != nullptr) {
                // A text document ignores the save mode, so 0 has no special effect.
                document_->Save(0);
            }
        },
        [this] {
            return ui::CommandState{document_ != nullptr, false};
        });
}

// Repeats the last search from any view and does nothing if there has been none. A message appears
// only when the search fails, with the text converted to UTF-8 for display.
void CSTEditorView::FindAgain(bool backwards) {
    if (TextViewModel::GetLastSearch() && !Model().FindNext(backwards)) {
        std::string message = SearchProfile::NotFound;
        message.replace(message.find("%s"), 2, win::AnsiToUtf8(*TextViewModel::GetLastSearch()));
        ui::GetMessageService().Show(message, "", ui::MessageIcon::None);
    }
}

// Leaves an empty field after the event and adds one comma per argument: (3, 7, 2) gives
// "3,7,,,,". A negative count is taken as 0, since it would otherwise turn into a huge string
// length.
std::string CSTEditorView::EventReferenceText(int dictionary, int event, int arguments) {
    return std::to_string(dictionary) + "," + std::to_string(event) + ",," + std::string(std::max(arguments, 0), ',');
}

void CSTEditorView::InsertEventReference(int dictionary, int event, int arguments) {
    Model().ReplaceSelectionStep(EventReferenceText(dictionary, event, arguments), ActionPaste);
}

void CSTEditorView::OnMatchBrace() {
    TextViewModel& model = Model();
    const int last = model.GetLineCount() - 1;
    // Lines are joined with a single "\n" because OffsetOf and PositionOf count one byte per line
    // break. With CR LF the offsets would drift by one for each line above.
    const std::string text = model.GetBuffer() == nullptr
                                 ? std::string()
                                 : model.GetBuffer()->GetText(0, 0, last, model.GetLineLength(last), "\n");
    TextPosition start;
    TextPosition end;
    model.GetSelection(start, end);
    // With a selection the search starts from its beginning, wherever the caret stands. A negative
    // result means no match, and the caret stays put.
    const int target = FindMatchingBracket(text, OffsetOf(model, model.HasSelection() ? start : model.GetCursorPos()));
    if (target >= 0) {
        model.LandAt(PositionOf(model, target));
    }
}

// Runs the find dialog over this view. An accepted dialog sets the text and flags that FindAgain
// uses later, and may go on to search the project's files.
void CSTEditorView::OnEditFind() {
    ui::ApplicationProfile& profile = Profile();
    using namespace SearchProfile;
    TextPosition position = Model().GetCursorPos();
    CDlgFind dialog(
        profile,
        [this, &position](const std::string& text, int flags) {
            return Model().FindAndHighlight(text, position, flags);
        },
        this);
    dialog.matchCase = profile.GetProfileInt(FindSection, MatchCase, 0) != 0;
    dialog.wholeWord = profile.GetProfileInt(FindSection, WholeWord, 0) != 0;
    dialog.direction = profile.GetProfileInt(FindSection, DirectionUp, 0);
    dialog.searchText = win::Utf8ToAnsi(profile.GetProfileString(FindSection, FindWhat, ""));
    dialog.inProject = profile.GetProfileInt(FindSection, InProject, 0) != 0;
    dialog.inFile = profile.GetProfileInt(FindSection, InFile, 0) != 0;
    TextPosition start;
    TextPosition end;
    Model().GetSelection(start, end);
    // A selection within one line replaces the stored search text: x from 4 to 9 gives five
    // characters, cut at SelectedTextLimit. A selection over several lines is ignored, because the
    // text is taken from a single line.
    if (Model().HasSelection() && start.y == end.y) {
        dialog.searchText = std::string(Model().GetLineText(start.y).substr(start.x, end.x - start.x))
                                .substr(0, TextViewModel::SelectedTextLimit);
    }
    // The dialog takes the focus, so the model is told to keep showing the selection until Run
    // returns.
    Model().SetKeepSelectionShown(true);
    const bool accepted = dialog.Run();
    Model().SetKeepSelectionShown(false);
    if (accepted) {
        setFocus();
        TextViewModel::SetLastSearch(dialog.searchText);
        Model().SetLastSearchFlags((dialog.matchCase ? FindMatchCase : 0) | (dialog.wholeWord ? FindWholeWord : 0) |
                                   (dialog.direction == 0 ? FindDirectionUp : 0));
    }
    profile.WriteProfileInt(FindSection, MatchCase, dialog.matchCase ? 1 : 0);
    profile.WriteProfileInt(FindSection, WholeWord, dialog.wholeWord ? 1 : 0);
    profile.WriteProfileInt(FindSection, InFile, dialog.inFile ? 1 : 0);
    profile.WriteProfileInt(FindSection, InProject, dialog.inProject ? 1 : 0);
    // The options are stored even after a cancel, but the search text is then stored empty.
    profile.WriteProfileString(FindSection, FindWhat, accepted ? win::AnsiToUtf8(dialog.searchText) : "");
    profile.WriteProfileInt(FindSection, DirectionUp, dialog.direction);
    if (accepted && dialog.inProject) {
        FindInProjectFiles(win::AnsiToUtf8(dialog.searchText), dialog.wholeWord);
    }
}

// Prepares the replace dialog, which does the finding and replacing itself while Run is active.
// After Run only the selection is restored and the fields are stored.
void CSTEditorView::OnEditReplace() {
    if (!Model().IsEditable()) {
        return;
    }
    ui::ApplicationProfile& profile = Profile();
    using namespace SearchProfile;
    CEditReplaceDlg dialog(Model(), this);
    dialog.matchCase = profile.GetProfileInt(ReplaceSection, MatchCase, 0) != 0;
    dialog.wholeWord = profile.GetProfileInt(ReplaceSection, WholeWord, 0) != 0;
    dialog.searchText = win::Utf8ToAnsi(profile.GetProfileString(ReplaceSection, FindWhat, ""));
    dialog.replaceText = win::Utf8ToAnsi(profile.GetProfileString(ReplaceSection, ReplaceWith, ""));
    const bool selection = Model().HasSelection();
    if (selection) {
        // Saved before the dialog runs, because its searches and replacements may move the
        // selection; RestoreSelectionAfterReplace below is the counterpart.
        Model().SaveSelectionForReplace();
        Model().GetSelection(dialog.blockBegin, dialog.blockEnd);
        dialog.scope = CEditReplaceDlg::InSelection;
        // Searching starts and restarts at the beginning of the block, not at the caret, which may
        // stand at its end.
        dialog.currentPosition = dialog.restartPosition = dialog.blockBegin;
    } else {
        dialog.scope = CEditReplaceDlg::WholeFile;
        // With no selection there is nothing to choose between, so the whole file is the only
        // scope.
        dialog.enableScopeSelection = false;
        dialog.currentPosition = dialog.restartPosition = Model().GetCursorPos();
    }
    Model().SetKeepSelectionShown(true);
    dialog.Run();
    Model().SetKeepSelectionShown(false);
    Model().RestoreSelectionAfterReplace();
    // Written however the dialog was closed, since Run reports no result.
    profile.WriteProfileInt(ReplaceSection, MatchCase, dialog.matchCase ? 1 : 0);
    profile.WriteProfileInt(ReplaceSection, WholeWord, dialog.wholeWord ? 1 : 0);
    profile.WriteProfileString(ReplaceSection, FindWhat, win::AnsiToUtf8(dialog.searchText));
    profile.WriteProfileString(ReplaceSection, ReplaceWith, win::AnsiToUtf8(dialog.replaceText));
}

// The PDF printer writes beside the program file.
int CSTEditorView::PrintDocument() {
    // The result is the number of pages printed; 0 covers a missing main frame, printing that was
    // not prepared and a failure.
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr) {
        return 0;
    }
    // "C:/proj/main.lg" proposes "C:/proj/main.pdf".
    const std::string pdf = document_ == nullptr
                                ? std::string("text.pdf")
                                : (std::filesystem::path(document_->GetPathName()).replace_extension(".pdf")).string();
    const std::optional<PreparedPrinting> prepared =
        PreparePrinting(*frame, QString::fromStdString(pdf), Model().HasSelection(), this);
    // Nothing was prepared, so it ends without the error message that a failed print shows.
    if (!prepared) {
        return 0;
    }
    QPrinter& printer = *prepared->printer;
    if (document_ != nullptr) {
        printer.setDocName(QString::fromStdString(document_->GetFileName()));
    }
    TextPrinting printing(Model(), FileMargins());
    int pages = 0;
    if (prepared->selection) {
        TextPosition start;
        TextPosition end;
        Model().GetSelection(start, end);
        // Only the line numbers are passed, so columns play no part: a selection inside one line
        // is given as that line.
        pages = printing.PrintSelection(printer, start.y, end.y);
    } else {
        pages = printing.Print(printer, prepared->range);
    }
    if (pages == 0) {
        ui::GetMessageService().Show("Не удалось напечатать текст", "", ui::MessageIcon::Error);
    }
    CountPrintedPages(*frame, pages);
    return pages;
}

// Draws the pages with the same TextPrinting and margins as printing, but for the whole text.
// Printing from the preview goes through PrintDocument and so prepares a printer of its own.
void CSTEditorView::OnFilePrintPreview() {
    CMainFrame* frame = GetMainFrame();
    if (frame == nullptr) {
        return;
    }
    // Declared before the preview, which refers to it, so it is destroyed after the preview.
    const std::unique_ptr<QPrinter> printer = PreviewPrinter(*frame);
    ui::CPreviewViewEx preview(
        *printer, [this](QPrinter& target) { TextPrinting(Model(), FileMargins()).Print(target); },
        [this] { PrintDocument(); }, this);
    preview.exec();
}

} // namespace studio
