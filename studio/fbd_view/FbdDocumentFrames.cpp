/*
 * Opens, reuses and feeds the scheme and dictionary windows of one diagram document, and answers
 * the view's questions from the document, its host and the project. A page request either brings
 * an open window forward or builds a view, wires it up and puts it in a new window. The views can
 * go away with their windows, so they are held through guarded pointers that turn null by
 * themselves, and calls that need a closed view do nothing or give a neutral answer. The gesture
 * input belongs to the view, while the dialogs and the operation state are kept here.
 */
#include "studio/fbd_view/FbdDocumentFrames.h"

#include "platform/win/AnsiCompare.h"
#include "studio/dictionaries/view/CDictionaryView.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdEditInput.h"
#include "studio/fbd_view/FbdEditInputTarget.h"
#include "studio/fbd_view/FbdViewCommands.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/dialogs/CDlgTypeConversion.h"
#include "studio/shell/documents/CChildFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStatusBar>

namespace studio {

FbdDocumentFrames::FbdDocumentFrames(CFBDEditorDoc& document, FbdDocumentHost& host, CKeyWordsStore& words,
                                     ProjectOutput* output, FbdCommandDialogsMaker makeDialogs)
    : document_(document), host_(host), words_(words), dictionaries_(document, output), schemeWindow_(document),
      dictionaryWindow_(document), makeDialogs_(std::move(makeDialogs)) {}

// Defined here because the header only forward-declares FbdEditInputTarget, and the unique_ptr
// member needs the complete type to delete it.
FbdDocumentFrames::~FbdDocumentFrames() = default;

// editInput_ is a bare pointer to an object the view owns and is not reset when the view goes, so
// view_ decides whether it is handed out.
FbdEditInput* FbdDocumentFrames::GetEditInput() const {
    return view_ ? editInput_ : nullptr;
}

CFBDEditorView* FbdDocumentFrames::GetView() const {
    return view_.data();
}

CDictionaryView* FbdDocumentFrames::GetDictionaryView() const {
    return dictionaryView_.data();
}

// Category 0 is the scheme; any other number asks for a dictionary page.
bool FbdDocumentFrames::ShowPage(const FrameState& state) {
    return state.category == 0 ? ShowScheme() : ShowDictionary(state);
}

bool FbdDocumentFrames::ShowScheme() {
    if (view_ && HasSchemeFrame()) {
        schemeWindow_.Activate();
        return true;
    }
    auto* view = new CFBDEditorView(*this);
    view->SetZoomListener([](int32_t index) {
        if (CMainFrame* frame = GetMainFrame())
            frame->SelectZoomComboItem(index);
    });
    view->SetActivationListener([this] { OnViewActivated(); });
    view->SetEditListener([view] {
        CMainFrame* frame = GetMainFrame();
        const QMdiSubWindow* active = frame != nullptr ? frame->GetWorkbook()->activeSubWindow() : nullptr;
        if (active != nullptr && active->widget() == view)
            frame->UpdateCommands();
    });
    // The hooks capture the local view because view_ is set only once the window exists; they are
    // kept by the input, which the view owns.
    auto input = std::make_unique<FbdEditInput>(
        *this, document_,
        FbdEditInput::ViewHooks{[view] { view->RefreshVariablePositions(); },
                                [view](const CFBDElement& element) { view->StartNameDrag(element); },
                                [](const std::string& reason) {
                                    if (CMainFrame* frame = GetMainFrame())
                                        frame->statusBar()->showMessage(QString::fromStdString(reason));
                                }});
    // Taken before the input is moved into the view, which leaves the local pointer empty; the
    // operation state below must be made before that move for the same reason.
    editInput_ = input.get();
    // Fetches the paint environment at each measurement, so a caption is measured with the
    // settings in force at that moment.
    document_.Insertion().SetCaptionWidth(
        [this](const CFBDElement& element) { return CFBDEditorView::MeasureCaption(element, GetPaintEnvironment()); });
    dialogs_ = makeDialogs_(document_, *view);
    operation_ = std::make_unique<FbdEditInputTarget>(*input, *dialogs_, [view] { view->ShowInputCursor(); });
    view->SetInput(std::move(input));
    view->SetCommands(std::make_unique<FbdViewCommands>(document_, *view, *this, *operation_, *dialogs_));
    // Until a window takes the view it has no other owner, so a failed creation deletes it here.
    if (!schemeWindow_.Create(view)) {
        delete view;
        return false;
    }
    view_ = view;
    schemeWindow_.Activate();
    return true;
}

// With the flag off, an activation only turns it on, and the check waits for a later one. view_
// can still be null here, because the listener is set before ShowScheme stores the view.
void FbdDocumentFrames::OnViewActivated() {
    if (!typeCheck_.checkTypes) {
        typeCheck_.checkTypes = true;
        return;
    }
    host_.CheckTypes(document_, typeCheck_);
    if (view_)
        view_->viewport()->update();
}

// An open view gets the new state first and then reloads; its frame takes the state only when the
// load returns true, so otherwise the frame keeps describing the earlier page. A new window's
// frame gets the state before the first load, whatever that load returns.
bool FbdDocumentFrames::ShowDictionary(const FrameState& state) {
    if (dictionaryView_ && HasDictionaryFrame()) {
        dictionaryView_->SetFrameState(state);
        if (dictionaryView_->LoadDictionary(false, true, true))
            dictionaryWindow_.Get()->SetFrameState(state.documentKind, state.unitKind, state.category);
        dictionaryWindow_.Activate();
        return true;
    }
    auto* view = new CDictionaryView(words_);
    view->SetHost(dictionaries_);
    view->SetFrameState(state);
    if (!dictionaryWindow_.Create(view)) {
        delete view;
        return false;
    }
    dictionaryView_ = view;
    dictionaryWindow_.Get()->SetFrameState(state.documentKind, state.unitKind, state.category);
    view->LoadDictionary(true, false, true);
    dictionaryWindow_.Activate();
    return true;
}

bool FbdDocumentFrames::CheckDictionaryBeforeClose() {
    return !dictionaryView_ || dictionaryView_->CheckBeforeClose();
}

bool FbdDocumentFrames::VerifyDictionary() {
    return !dictionaryView_ || dictionaryView_->VerifyDictionary(true, false);
}

void FbdDocumentFrames::RedrawScheme() {
    if (view_)
        view_->Redraw();
}

void FbdDocumentFrames::EnsureElementVisible(const CFBDElement& element) {
    if (view_)
        view_->EnsureElementVisible(element);
}

FbdRect FbdDocumentFrames::GetVisibleArea() const {
    return view_ ? view_->GetVisibleArea() : FbdRect{};
}

std::int32_t FbdDocumentFrames::GetDisplayOptions() const {
    return view_ ? static_cast<std::int32_t>(view_->GetDisplayOptions()) : 0;
}

void FbdDocumentFrames::CenterSchemeOn(FbdPoint point) {
    if (!view_)
        return;
    view_->CenterOnPoint(point);
    view_->setFocus();
}

// The table number is ignored: the record is looked for in the page the view shows. True says only
// that a view was there, not that the row was found.
bool FbdDocumentFrames::SelectDictionaryRow(int, int record) {
    if (!dictionaryView_)
        return false;
    dictionaryView_->SelectRowByRecordId(record);
    return true;
}

void FbdDocumentFrames::ReloadDictionary() {
    if (!dictionaryView_)
        return;
    // The grid shows the rows anew behind the window the engineer works in, which keeps the focus.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    dictionaryView_->LoadDictionary(true, false, false);
    if (focused)
        focused->setFocus();
}

FbdScheme* FbdDocumentFrames::GetScheme() const {
    return document_.GetSchemeBuilder();
}

void FbdDocumentFrames::ClearSelection() {
    document_.Selection().Clear();
}

void FbdDocumentFrames::Select(CFBDElement& element) {
    document_.Selection().Select(&element, true);
}

int FbdDocumentFrames::GetIdeMode() const {
    return host_.GetIdeMode();
}

DiagramViewOptions FbdDocumentFrames::GetViewOptions() const {
    const ShellProjectManager* project = GetProjectManager();
    return project != nullptr ? project->GetViewOptions() : DiagramViewOptions{};
}

std::string FbdDocumentFrames::GetFileName() const {
    return document_.GetFileName();
}

void FbdDocumentFrames::ShowTypeConversion(int outputType, int inputType) {
    CDlgTypeConversion::ShowIfWanted(host_.GetKeyWords(), outputType, inputType, view_);
}

bool FbdDocumentFrames::IsShowingRunOrder() const {
    return document_.GetLoopDisplayFlag() != 0;
}

void FbdDocumentFrames::LoadDbPositions() {
    host_.LoadDbPositions();
}

std::optional<std::string> FbdDocumentFrames::FindDbPosition(int32_t variableType, int32_t variableNumber) {
    return host_.FindDbPosition(variableType, variableNumber);
}

FbdPaintEnvironment FbdDocumentFrames::GetPaintEnvironment() const {
    FbdPaintEnvironment environment;
    environment.debugRemote = GetIdeMode() == IdeModeDebug && ::studio::IsRemoteDebugging() != 0;
    if (const ShellProjectManager* project = GetProjectManager()) {
        const std::string debugFile = project->GetDebugFile();
        // An empty debug file means no scheme counts as debugged. Case is ignored, so Main.dfb
        // matches MAIN.DFB.
        environment.debuggedSchemeActive = !debugFile.empty() && win::EqualNoCase(debugFile, document_.GetFileName());
        environment.valueRefresh = project->IsValueRefresh();
    }
    const CKeyWordsStore& words = host_.GetKeyWords();
    // The lambda refers to the store instead of copying it, so the environment must not be used
    // after the store is gone.
    environment.typeShortName = [&words](int32_t type) { return words.GetTypeShortName(type); };
    return environment;
}

} // namespace studio
