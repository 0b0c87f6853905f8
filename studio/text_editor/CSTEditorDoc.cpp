/*
 * Keeps one text program together: the buffer owns the text and the line flags, the view shows
 * them, and the document passes commands between the two. Breakpoints live as flags on buffer
 * lines, and the lists for the outside are built from those flags. Lines count from 0 in the
 * buffer and the model but from 1 in BreakpointEntry, so the conversions sit in the methods here.
 * Most debugger and caret operations do nothing until Show has created the view.
 */
#include "studio/text_editor/CSTEditorDoc.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/IdeMode.h"
#include "studio/shell/ShellTexts.h"
#include "studio/text_editor/CSTEditorView.h"

#include <algorithm>

namespace studio {

namespace {

// BreakpointEntry as a text document fills it: the line, set and enabled.
BreakpointEntry LineBreakpoint(int line, bool set, bool enabled) {
    // A removal is reported with set and enabled both false, which leaves reserved and state at 0.
    BreakpointEntry entry;
    entry.line = line;
    entry.reserved = set ? 1 : 0;
    entry.state = enabled ? 1 : 0;
    return entry;
}

} // namespace

CSTEditorDoc::CSTEditorDoc() : buffer_(*this) {
    SetFrameState(TextDocument, FrameState::Program, 0);
    buffer_.FreeAll();
    buffer_.InitNew();
}

// The view may be gone already, hence the test. If it lives, it must let go of the buffer before
// the text is freed.
CSTEditorDoc::~CSTEditorDoc() {
    if (view_) {
        view_->SetDocument(nullptr);
        view_->AttachToBuffer(nullptr);
    }
    buffer_.FreeAll();
}

CSTEditorView* CSTEditorDoc::GetView() const {
    return view_.data();
}

bool CSTEditorDoc::Show() {
    if (view_ && window_.Get() != nullptr) {
        ActivateFrame();
        return true;
    }
    if (DocumentWindow::GetWorkbook() == nullptr) {
        return false;
    }
    auto* view = new CSTEditorView;
    view->setObjectName(QStringLiteral("STVIEW"));
    // The order matters: OnInitialUpdate attaches the buffer of the document set here, and
    // ActivateFrame does nothing while view_ is null.
    view->SetDocument(this);
    view_ = view;
    view->OnInitialUpdate();
    window_.Create(view);
    // A window opened during a debug session starts locked, like a call to SetReadOnly from
    // outside.
    if (view->Model().GetIdeMode() == IdeModeDebug) {
        SetReadOnly(true);
    }
    ActivateFrame();
    return true;
}

// The window comes to the front whatever the flag: a text program is opened to be read.
bool CSTEditorDoc::Open(const std::string& path, bool) {
    buffer_.FreeAll();
    if (!buffer_.LoadFromFile(path))
        return false;
    // Taken before Show, which may lock the buffer for debugging; the file's own state has to be
    // known apart from that lock.
    fileReadOnly_ = buffer_.IsReadOnly();
    return Show();
}

bool CSTEditorDoc::Save(int) {
    if (!WriteText(GetPathName(), true)) {
        return false;
    }
    // Followers hear only of a successful write to the document's own path; SaveAs does not tell
    // them.
    Tell(DocumentEvent::Saved);
    return true;
}

bool CSTEditorDoc::SaveAs(const std::string& path) {
    return WriteText(path, path == GetPathName());
}

bool CSTEditorDoc::WriteText(const std::string& path, bool clearModified) {
    if (buffer_.SaveToFile(path, clearModified)) {
        return true;
    }
    ui::GetMessageService().Show(ShellTexts::SaveFailed + path, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
    return false;
}

bool CSTEditorDoc::CloseWindow(const FrameState&) {
    // The list goes out while the document still has its window.
    PublishBreakpoints();
    window_.Destroy();
    return true;
}

void CSTEditorDoc::ActivateFrame() {
    if (view_) {
        window_.Activate();
    }
}

bool CSTEditorDoc::PrintDocument() {
    return view_ && view_->PrintDocument() > 0;
}

// Adds marks for the given entries and leaves marks on other lines as they are. Without a view
// even the list is not stored.
void CSTEditorDoc::SetBreakpoints(const std::vector<BreakpointEntry>& breakpoints) {
    if (!view_) {
        return;
    }
    CProgramDoc::SetBreakpoints(breakpoints);
    for (const BreakpointEntry& entry : breakpoints) {
        view_->Model().SetBreakpointMark(entry.line - 1, true, entry.state != 0);
    }
}

void CSTEditorDoc::ToggleBreakpoint() {
    changes_.clear();
    if (!view_) {
        return;
    }
    const int line = view_->Model().GetCursorPos().y;
    const std::uint32_t flags = buffer_.GetLineFlags(line);
    const bool present = (flags & CSTTextBuffer::Breakpoint) != 0;
    const bool disabled = (flags & CSTTextBuffer::BreakpointDisabled) != 0;
    const bool set = !present || disabled;
    view_->Model().SetBreakpointMark(line, set, set);
    changes_.push_back(LineBreakpoint(line + 1, set, set));
}

void CSTEditorDoc::DisableBreakpoints() {
    changes_.clear();
    if (!view_) {
        return;
    }
    const int line = view_->Model().GetCursorPos().y;
    // A line without a breakpoint gets none here, and the change list stays empty.
    if (buffer_.GetLineFlags(line) & CSTTextBuffer::Breakpoint) {
        view_->Model().SetBreakpointMark(line, true, false);
        changes_.push_back(LineBreakpoint(line + 1, true, false));
    }
}

void CSTEditorDoc::RemoveAllBreakpoints() {
    if (!view_) {
        return;
    }
    for (int line = 0; line < buffer_.GetLineCount(); ++line) {
        view_->Model().SetBreakpointMark(line, false, false);
    }
}

void CSTEditorDoc::DisableAllBreakpoints() {
    if (!view_) {
        return;
    }
    for (int line = 0; line < buffer_.GetLineCount(); ++line) {
        if (buffer_.GetLineFlags(line) & CSTTextBuffer::Breakpoint) {
            view_->Model().SetBreakpointMark(line, true, false);
        }
    }
}

// Rebuilds the list from the line flags, so marks moved or toggled since SetBreakpoints count. It
// needs no view, and the sink is called for an empty list too.
void CSTEditorDoc::PublishBreakpoints() {
    breakpoints_.clear();
    for (int line = 0; line < buffer_.GetLineCount(); ++line) {
        const std::uint32_t flags = buffer_.GetLineFlags(line);
        if (flags & CSTTextBuffer::Breakpoint) {
            breakpoints_.push_back(LineBreakpoint(line + 1, true, (flags & CSTTextBuffer::BreakpointDisabled) == 0));
        }
    }
    if (breakpointSink_) {
        breakpointSink_(GetFileName(), breakpoints_);
    }
}

void CSTEditorDoc::ShowLinePosition(int line, bool scroll) {
    if (!view_) {
        return;
    }
    // The old mark goes first: if the debugger stays on the same line, the reverse order would
    // erase the new one.
    view_->Model().SetExecutionMark(executionLine_, false);
    view_->Model().SetExecutionMark(line, true);
    executionLine_ = line;
    if (scroll) {
        // GoToLine counts from 1, while the line given here counts from 0.
        GoToLine(line + 1);
    }
}

void CSTEditorDoc::ClearPosition() {
    if (view_) {
        view_->Model().SetExecutionMark(executionLine_, false);
    }
}

void CSTEditorDoc::SetLineBreakpoint(int line, bool set, bool enabled) {
    if (view_) {
        view_->Model().SetBreakpointMark(line - 1, set, enabled);
    }
}

void CSTEditorDoc::GoToLine(int line) {
    GoToPosition(line, 1);
}

void CSTEditorDoc::GoToPosition(int line, int column) {
    if (!view_) {
        return;
    }
    view_->setFocus();
    const int y = std::clamp(line - 1, 0, buffer_.GetLineCount() - 1);
    const int x = std::clamp(column - 1, 0, buffer_.GetLineLength(y));
    view_->Model().LandAt({x, y});
}

// The reference is to a member, so the next call overwrites the text an earlier caller still
// refers to.
const std::string& CSTEditorDoc::GetText() {
    const int last = buffer_.GetLineCount() - 1;
    text_ = last < 0 ? std::string() : buffer_.GetText(0, 0, last, buffer_.GetLineLength(last));
    return text_;
}

void CSTEditorDoc::SetReadOnly(bool readOnly) {
    // Unlocking is refused for a file that was read-only when loaded.
    buffer_.SetReadOnly(readOnly || fileReadOnly_);
}

} // namespace studio
