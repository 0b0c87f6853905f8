#include "studio/fbd_editor/CFBDEditorDoc.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/FbdBranchPoints.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"

namespace studio {

CFBDEditorDoc::CFBDEditorDoc(FbdDocumentHost* host, FbdDocumentWindows* windows)
    : host_(host != nullptr ? *host : NoProject()), windows_(windows) {
    SetFrameState(FbdDocument, FrameState::Program, 0);
}

CFBDEditorDoc::~CFBDEditorDoc() {
    // The dictionaries stand on the builder's tables.
    dictionaries_.reset();
}

FbdDocumentHost& CFBDEditorDoc::NoProject() {
    static FbdDocumentHost none;
    return none;
}

bool CFBDEditorDoc::Show() {
    return windows_ != nullptr && windows_->ShowPage(GetFrameState());
}

bool CFBDEditorDoc::HasNoWindow() const {
    return windows_ == nullptr || (!windows_->HasSchemeFrame() && !windows_->HasDictionaryFrame());
}

CChildFrame* CFBDEditorDoc::GetFrame() const {
    if (windows_ == nullptr)
        return nullptr;
    return GetFrameState().category != 0 ? windows_->GetDictionaryFrame() : windows_->GetSchemeFrame();
}

std::vector<CChildFrame*> CFBDEditorDoc::GetFrames() const {
    std::vector<CChildFrame*> frames;
    if (windows_ == nullptr)
        return frames;
    for (CChildFrame* frame : {windows_->GetSchemeFrame(), windows_->GetDictionaryFrame()}) {
        if (frame != nullptr)
            frames.push_back(frame);
    }
    return frames;
}

void CFBDEditorDoc::ActivateFrame() {
    if (windows_ != nullptr && windows_->HasSchemeFrame())
        windows_->ActivateScheme();
}

bool CFBDEditorDoc::VerifyDictionary() {
    return windows_ == nullptr || !windows_->HasDictionaryFrame() || windows_->VerifyDictionary();
}

bool CFBDEditorDoc::CloseWindow(const FrameState& state) {
    if (windows_ != nullptr) {
        if (state.documentKind == FrameState::CloseAllWindows) {
            windows_->DestroyDictionaryFrame();
            windows_->DestroySchemeFrame();
        } else if (state.category != 0) {
            if (windows_->HasDictionaryFrame() && !windows_->CheckDictionaryBeforeClose())
                return false;
            windows_->DestroyDictionaryFrame();
        } else {
            windows_->DestroySchemeFrame();
        }
    }
    if (!HasNoWindow())
        return false;
    PublishBreakpoints();
    return true;
}

bool CFBDEditorDoc::UpdateBranchPoints() {
    if (builder_)
        studio::UpdateBranchPoints(builder_->GetConnectionMap());
    return true;
}

bool CFBDEditorDoc::UpdateRunOrder(std::int32_t loopDisplay) {
    loopDisplay_ = loopDisplay;
    if (!builder_)
        return true;
    CFBDRunOrderGraph{*builder_};
    if (loopDisplay_ == 0) {
        for (const auto& [id, line] : builder_->GetConnectionMap())
            line->SetClosesLoop(false);
    }
    return true;
}

CFBDElement* CFBDEditorDoc::FindElement(std::int32_t kind, std::int32_t id) const {
    return builder_ ? builder_->FindElement(kind, id) : nullptr;
}

std::int32_t CFBDEditorDoc::GetElementLevel(std::int32_t kind, std::int32_t id) const {
    std::int32_t level = 1;
    for (const CFBDElement* element = FindElement(kind, id); element != nullptr && element->GetOwnerKind() != 0;
         element = FindElement(element->GetOwnerKind(), element->GetOwnerId())) {
        ++level;
    }
    return level;
}

CFBDElemSequenceOp* CFBDEditorDoc::FindEnclosingSequenceOp(const CFBDElement& element) const {
    for (const CFBDElement* member = &element; member->GetOwnerKind() != 0;) {
        CFBDElement* owner = FindElement(member->GetOwnerKind(), member->GetOwnerId());
        if (owner == nullptr)
            return nullptr;
        if (owner->GetKind() == fbdformat::FbdSequenceOpKind)
            return static_cast<CFBDElemSequenceOp*>(owner);
        member = owner;
    }
    return nullptr;
}

void CFBDEditorDoc::DeleteConnection(CFBDConnection* line) {
    // The builder detaches the line from both its elements as it removes it.
    if (line != nullptr && builder_) {
        selectedConnections_.erase(line);
        builder_->RemoveElement(line->GetKind(), line->GetId());
    }
    UpdateBranchPoints();
}

std::int32_t CFBDEditorDoc::CountElements(std::int32_t kind, bool withCommented) const {
    std::int32_t count = 0;
    if (builder_) {
        for (const auto& [key, element] : builder_->GetElementMap()) {
            if (element->GetKind() == kind && (withCommented || !element->IsCommented()))
                ++count;
        }
    }
    return count;
}

} // namespace studio
