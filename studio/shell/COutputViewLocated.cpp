/*
 * Shows lines that can lead to a place in the project, and opens that place on a double click or
 * from the context menu. lineCount_ is the link between text and places: it counts the added
 * lines, so it is also the block number of the empty last line and the number the next line will
 * get. An entry stores that number, and FindCaretEntry compares it with the caret's block. This
 * holds only while each added text is a single line and text and entries are emptied together.
 */
#include "studio/shell/COutputViewLocated.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/NameFunctions.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/ShellTexts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <chrono>
#include <thread>

namespace studio {

namespace {

// Clearing pauses so briefly that a view cleared and refilled at once is seen to empty first.
constexpr auto ClearPause = std::chrono::milliseconds(70);

// The length test comes first because size() - 4 would wrap round for a shorter name, and substr
// would then throw.
bool IsProjectFile(const std::string& fileName) {
    return fileName.size() >= 4 && CompareNoCase(fileName.substr(fileName.size() - 4), ".fbp") == 0;
}

} // namespace

COutputViewLocated::COutputViewLocated(int jumpCommand, QWidget* parent)
    : COutputViewRolling(parent), jumpCommand_(jumpCommand) {}

COutputViewMain::COutputViewMain(QWidget* parent) : COutputViewLocated(CommandId::GoToError, parent) {}

COutputViewFind::COutputViewFind(QWidget* parent) : COutputViewLocated(CommandId::GoTo, parent) {}

// Must run before lineCount_ is raised, since it compares the caret with the old last line. After
// three adds the blocks are 0 to 3 and lineCount_ is 3: a caret in block 3 follows the new text,
// one in block 1 stays there.
void COutputViewLocated::Add(const std::string& text) {
    const QTextCursor noted = textCursor();
    const int caretLine = document()->findBlock(noted.selectionStart()).blockNumber();
    const int firstVisible = verticalScrollBar()->value();

    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(text) + '\n');

    if (caretLine == lineCount_) {
        QTextCursor atEnd(document());
        atEnd.movePosition(QTextCursor::End);
        setTextCursor(atEnd);
        ensureCursorVisible();
    } else {
        setTextCursor(noted);
        verticalScrollBar()->setValue(firstVisible);
    }
}

void COutputViewLocated::AddLine(const std::string& text) {
    Add(text);
    ++lineCount_;
    viewport()->update();
}

void COutputViewLocated::AddLocatedLine(const std::string& text, const std::string& file,
                                        std::unique_ptr<CErrorInfo> record) {
    Add(text);
    // Stored before the count goes up: the first line added gets number 0, like the first block of
    // the text.
    entries_.push_back({lineCount_, file, std::move(record)});
    ++lineCount_;
}

// Old entries left behind would match the line numbers of the next texts and lead to the wrong
// places.
void COutputViewLocated::Clear() {
    lineCount_ = 0;
    clear();
    entries_.clear();
    entries_.shrink_to_fit();
    // Painted at once rather than by update(), because the sleep below holds up the event loop and
    // the empty view would not be seen.
    viewport()->repaint();
    std::this_thread::sleep_for(ClearPause);
}

// The result points into entries_, so it is valid only until the next located line is added or the
// view is cleared.
const COutputViewLocated::SError* COutputViewLocated::FindCaretEntry() const {
    const int caretLine = textCursor().blockNumber();
    for (const SError& entry : entries_) {
        if (entry.line == caretLine) {
            return &entry;
        }
    }
    return nullptr;
}

void COutputViewLocated::JumpToSource() {
    const SError* entry = FindCaretEntry();
    ShellProjectManager* manager = GetProjectManager();
    if (entry == nullptr || manager == nullptr) {
        return;
    }
    // The project file gets its own test, so a message about it can be opened even when FindFile
    // does not find it.
    if (!manager->FindFile(entry->file) && !IsProjectFile(entry->file)) {
        ui::GetMessageService().Show(ShellTexts::FileNotInProject, ShellTexts::ApplicationTitle,
                                     ui::MessageIcon::Exclamation);
        return;
    }
    manager->GoToError(entry->file, entry->record.get());
}

void COutputViewLocated::GoToCaretEntry() {
    const SError* entry = FindCaretEntry();
    ShellProjectManager* manager = GetProjectManager();
    if (entry != nullptr && manager != nullptr) {
        manager->GoToError(entry->file, entry->record.get());
    }
}

void COutputViewLocated::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The caret has to move first, since the jump looks up the entry by the caret's line.
        setTextCursor(cursorForPosition(event->position().toPoint()));
        JumpToSource();
    }
    event->accept();
}

void COutputViewLocated::AddJumpCommand(QMenu& menu) {
    QAction* jump =
        menu.addAction(QString::fromStdString(CommandMenuText(jumpCommand_)), this, [this] { GoToCaretEntry(); });
    jump->setData(jumpCommand_);
    jump->setEnabled(FindCaretEntry() != nullptr);
    menu.addSeparator();
}

} // namespace studio
