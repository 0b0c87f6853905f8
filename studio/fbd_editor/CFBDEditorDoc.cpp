/*
 * Carries one diagram document through opening, saving and closing, with the scheme builder at the
 * centre. Opening or first saving creates the builder and its dictionaries together, and the
 * collaborators built over builder_ work on whichever builder it currently holds. Opening and line
 * deletion end by recomputing the branch points, and saving works out the run order before
 * anything is written. Windows are reached through windows_, which may be null, so the window
 * methods test it first.
 */
#include "studio/fbd_editor/CFBDEditorDoc.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/FbdBranchPoints.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"

#include <optional>

namespace studio {

CFBDEditorDoc::CFBDEditorDoc(FbdDocumentHost* host, FbdDocumentWindows* windows)
    : host_(host != nullptr ? *host : NoProject()), windows_(windows),
      copyPaste_(builder_, selection_, hitTests_, *this, CFBDBuffer::Instance()) {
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

// The selection lets go of the old scheme's elements and the dictionaries go before the builder
// whose tables they use; new dictionaries can be made only once the new builder stands. The caller
// still has to open or create the file.
void CFBDEditorDoc::ReplaceBuilder(const std::string& path) {
    selection_.Forget();
    dictionaries_.reset();
    builder_ = std::make_unique<CFbdSchemeBuilder>(path, false, CFbdTypeConverter(host_.GetPlatformVersionId()));
    dictionaries_ = std::make_unique<SchemeDictionaries>(*builder_, *this);
    renames_.Forget();
}

bool CFBDEditorDoc::Open(const std::string& path, bool ask) {
    bool result = true;
    try {
        ReplaceBuilder(path);
        try {
            builder_->Open();
            builder_->LinkComments();
        } catch (const CFbdSchemeBuilder::FileVersionError& error) {
            // A conversion that is declined or fails leaves at once and skips the common ending
            // below, unlike an exception, which ends in the outer catch and runs through it.
            if (!files_.ConvertOlderVersion(path, error.Version(), ask, GetFrameState().unitKind))
                return false;
            // A fresh builder reads the converted file under the same path. An exception thrown
            // from inside this handler goes to the outer catch, so a second version error counts
            // as a failed open.
            ReplaceBuilder(path);
            builder_->Open();
            if (!files_.TakeFunctionNames(*builder_))
                return false;
        }
        // A unit kind found in the scheme replaces the one in the frame state; without one the
        // state stays as it was.
        if (const std::optional<std::int32_t> unitKind =
                FbdDocumentFiles::UnitKindOf(builder_->GetSchemeProperties())) {
            FrameState state = GetFrameState();
            state.unitKind = *unitKind;
            SetFrameState(state);
        }
    } catch (const std::exception&) {
        FbdDocumentFiles::ShowOpenFailed(path);
        result = false;
    }
    UpdateBranchPoints();
    // Array sizes and loop marks are needed only for debugging, so they are worked out here from
    // the loaded scheme when the IDE is in that mode.
    if (host_.GetIdeMode() == IdeModeDebug) {
        LinkDataArrays();
        MarkFunctionsInLoops();
    }
    selection_.Clear();
    renames_.RememberEntries();
    CProgramDoc::SetModifiedFlag(false);
    return result;
}

bool CFBDEditorDoc::Save(int) {
    if (!VerifyDictionary())
        return false;
    // A document never opened has no builder until its first save. When the file cannot be
    // created, both dictionaries and builder are dropped again, so the next save starts from this
    // branch once more.
    if (!builder_) {
        ReplaceBuilder(GetPathName());
        if (!builder_->Create()) {
            FbdDocumentFiles::ShowSaveFailed(GetPathName());
            dictionaries_.reset();
            builder_.reset();
            return false;
        }
        FbdDocumentFiles::SetUnitKind(builder_->GetSchemeProperties(), GetFrameState().unitKind);
        builder_->SaveSchemeProperties();
        renames_.RememberEntries();
    }
    // The run order comes before the elements are updated, so that whatever it changes on them is
    // included in what is written. Passing the stored flag keeps the loop display as it is.
    UpdateRunOrder(loopDisplay_);
    for (const auto& [key, element] : builder_->GetElementMap())
        builder_->UpdateElement(key.kind, key.id, FbdScheme::RowAndRoute);
    if (!builder_->Save()) {
        FbdDocumentFiles::ShowSaveFailed(GetPathName());
        return false;
    }
    // The project is told before the flag is cleared, because the test reads that flag. A failed
    // write has returned above, leaving the document modified.
    if (IsModified())
        host_.SetProjectModified();
    CProgramDoc::SetModifiedFlag(false);
    return true;
}

bool CFBDEditorDoc::SaveAs(const std::string& path) {
    return files_.SaveAs(*this, path);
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

// The result tells whether the document has no window left, not whether this one closed: closing
// the scheme window while the dictionary stays open destroys it and still answers false. A
// dictionary page that fails its check keeps its window.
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
    // The qualifier is needed because the member of the same name hides the free function.
    if (builder_)
        studio::UpdateBranchPoints(builder_->GetConnectionMap());
    return true;
}

bool CFBDEditorDoc::UpdateRunOrder(std::int32_t loopDisplay) {
    loopDisplay_ = loopDisplay;
    if (!builder_)
        return true;
    // The constructor of this temporary does the whole computation; the object is gone at the end
    // of the statement.
    CFBDRunOrderGraph{*builder_};
    // With loop display off, the marks are taken from the lines after the computation, so none it
    // may have set remains.
    if (loopDisplay_ == 0) {
        for (const auto& [id, line] : builder_->GetConnectionMap())
            line->SetClosesLoop(false);
    }
    return true;
}

CFBDElement* CFBDEditorDoc::FindElement(std::int32_t kind, std::int32_t id) const {
    return builder_ ? builder_->FindElement(kind, id) : nullptr;
}

void CFBDEditorDoc::DeleteConnection(CFBDConnection* line) {
    // The builder detaches the line from both its elements as it removes it.
    if (line != nullptr && builder_) {
        // The selection must drop the line before the builder removes it, or it could keep a
        // pointer to a line that no longer exists.
        selection_.Forget(line);
        builder_->RemoveElement(line->GetKind(), line->GetId());
    }
    UpdateBranchPoints();
}

// With three elements of the kind, one of them commented out, the count is 3 when withCommented is
// set and 2 otherwise; without a scheme it is 0.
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
