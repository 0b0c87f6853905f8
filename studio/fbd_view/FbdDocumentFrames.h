#pragma once
// The two windows of a diagram document in the frame's tabbed area: the scheme window around the diagram view,
// and the dictionary window around one dictionary view that shows whichever of the four pages was asked for. It
// is also the view's host, over the document and the project behind it.

#include "studio/fbd_editor/FbdDocumentWindows.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/fbd_view/FbdCommandDialogsMaker.h"
#include "studio/fbd_view/FbdViewHost.h"
#include "studio/fbd_view/SchemeDictionaryHost.h"
#include "studio/shell/documents/DocumentWindow.h"

#include <QPointer>
#include <memory>

namespace studio {

class CDictionaryView;
class CFBDEditorDoc;
class CFBDEditorView;
class FbdEditInput;
class FbdEditInputTarget;
class CKeyWordsStore;
class FbdDocumentHost;

class FbdDocumentFrames : public FbdDocumentWindows, public FbdViewHost {
public:
    // All must outlive this; the output may be null. Each view made takes its commands' dialogs from the maker.
    FbdDocumentFrames(CFBDEditorDoc& document, FbdDocumentHost& host, CKeyWordsStore& words, ProjectOutput* output,
                      FbdCommandDialogsMaker makeDialogs);
    ~FbdDocumentFrames() override;

    // Null while the window is closed.
    CFBDEditorView* GetView() const;
    CDictionaryView* GetDictionaryView() const;
    // The editing gestures of the open view, through which the commands arm insertions, lines and pastes; null
    // while the window is closed.
    FbdEditInput* GetEditInput() const;

    bool ShowPage(const FrameState& state) override;
    CChildFrame* GetSchemeFrame() const override { return schemeWindow_.Get(); }
    CChildFrame* GetDictionaryFrame() const override { return dictionaryWindow_.Get(); }
    bool HasSchemeFrame() const override { return schemeWindow_.Get() != nullptr; }
    bool HasDictionaryFrame() const override { return dictionaryWindow_.Get() != nullptr; }
    void DestroySchemeFrame() override { schemeWindow_.Destroy(); }
    void DestroyDictionaryFrame() override { dictionaryWindow_.Destroy(); }
    bool CheckDictionaryBeforeClose() override;
    bool VerifyDictionary() override;
    void ActivateScheme() override { schemeWindow_.Activate(); }
    void RedrawScheme() override;
    void EnsureElementVisible(const CFBDElement& element) override;
    FbdRect GetVisibleArea() const override;
    std::int32_t GetDisplayOptions() const override;
    void CenterSchemeOn(FbdPoint point) override;
    bool SelectDictionaryRow(int table, int record) override;
    void ReloadDictionary() override;
    void ShowTypeConversion(int outputType, int inputType) override;

    FbdScheme* GetScheme() const override;
    void ClearSelection() override;
    void Select(CFBDElement& element) override;
    int GetIdeMode() const override;
    DiagramViewOptions GetViewOptions() const override;
    std::string GetFileName() const override;
    bool IsShowingRunOrder() const override;
    FbdPaintEnvironment GetPaintEnvironment() const override;
    void LoadDbPositions() override;
    std::optional<std::string> FindDbPosition(int32_t variableType, int32_t variableNumber) override;

private:
    bool ShowScheme();
    bool ShowDictionary(const FrameState& state);
    // The view's activation checks the scheme's types when its flag says so, and otherwise sets the flag.
    void OnViewActivated();

    CFBDEditorDoc& document_;
    FbdDocumentHost& host_;
    CKeyWordsStore& words_;
    SchemeDictionaryHost dictionaries_;
    QPointer<CFBDEditorView> view_;
    // Owned by the view.
    FbdEditInput* editInput_ = nullptr;
    QPointer<CDictionaryView> dictionaryView_;
    DocumentWindow schemeWindow_;
    DocumentWindow dictionaryWindow_;
    FbdTypeCheckState typeCheck_;
    FbdCommandDialogsMaker makeDialogs_;
    // The open view's, over it.
    std::unique_ptr<FbdCommandDialogs> dialogs_;
    // The commands' operation state over the open view's gestures.
    std::unique_ptr<FbdEditInputTarget> operation_;
};

} // namespace studio
