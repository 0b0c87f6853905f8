/*
 * Binds a dictionary view to a document window. Showing builds the view once and loads it from the
 * host; saving and closing are then decided by the view's own checks. The view is held by a
 * QPointer, which turns null when the view is deleted, so the methods test it before use.
 */
#include "studio/dictionaries/view/CDictionaryDoc.h"

#include "studio/dictionaries/view/CDictionaryView.h"
#include "studio/shell/documents/CChildFrame.h"

namespace studio {

CDictionaryDoc::CDictionaryDoc(IDictionaryHost& host, CKeyWordsStore& words, const std::string& path,
                               const FrameState& state)
    : host_(host), words_(words) {
    SetPathName(path);
    SetFrameState(state);
}

CDictionaryDoc::~CDictionaryDoc() = default;

CDictionaryView* CDictionaryDoc::GetView() const {
    return view_.data();
}

bool CDictionaryDoc::Show() {
    if (view_ && window_.Get() != nullptr) {
        ActivateFrame();
        return true;
    }
    auto* view = new CDictionaryView(words_);
    view->SetHost(host_);
    view->SetFrameState(GetFrameState());
    // Until Create succeeds this method still owns the view, so a failure deletes it here, and
    // view_ is set only afterwards.
    if (!window_.Create(view)) {
        delete view;
        return false;
    }
    view_ = view;
    view->LoadDictionary(true, false, true);
    ActivateFrame();
    return true;
}

bool CDictionaryDoc::Open(const std::string&, bool activate) {
    if (!Show())
        return false;
    if (activate)
        ActivateFrame();
    return true;
}

bool CDictionaryDoc::Save(int flag) {
    return flag == 0 || Verify();
}

bool CDictionaryDoc::Verify() {
    // With no view there is nothing to check, which counts as passing.
    return !view_ || view_->VerifyDictionary(true, false);
}

bool CDictionaryDoc::CloseWindow(const FrameState&) {
    if (view_ && !view_->CheckBeforeClose())
        return false;
    window_.Destroy();
    return true;
}

void CDictionaryDoc::ShowDictionaryItem(int, int recordId) {
    if (view_)
        view_->SelectRowByRecordId(recordId);
}

} // namespace studio
