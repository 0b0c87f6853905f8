#pragma once
// The document of one diagram program unit (program, procedure, function or algoblock) kept in one scheme file: it
// owns the scheme builder through which the scheme is read, changed and written, the dictionaries of the unit and
// the selection, and decides when its windows are shown and closed. Every operation is logic over the scheme;
// the windows come from the view layer.

#include "studio/dictionaries/IDictionaryOwner.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/fbd_editor/FbdCommandState.h"
#include "studio/fbd_editor/FbdDeclarations.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdDocumentWindows.h"
#include "studio/fbd_editor/FbdSchemeUpgrade.h"
#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/shell/documents/CProgramDoc.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace studio {

class CFBDElemSequenceOp;

class CFBDEditorDoc : public CProgramDoc, public IDictionaryOwner {
public:
    // Both must outlive the document; without a host the document stands outside any project.
    explicit CFBDEditorDoc(FbdDocumentHost* host = nullptr, FbdDocumentWindows* windows = nullptr);
    ~CFBDEditorDoc() override;

    void SetWindows(FbdDocumentWindows* windows) { windows_ = windows; }
    void SetSchemeUpgrade(SchemeUpgrade upgrade) { upgrade_ = std::move(upgrade); }

    // Shows the window of the current page; false without windows to show it in.
    bool Show() override;
    // Opens the scheme file, converting a file of an older version; with ask set the user is asked first for the
    // versions 3 to 5. False when the scheme could not be opened or converted.
    bool Open(const std::string& path, bool ask) override;
    // Writes the scheme; a new document first creates its file. False, with nothing written, when the open
    // dictionary page does not verify or the file cannot be written.
    bool Save(int verify) override;
    // Writes the current scheme under the path while the document's own file keeps what it held; a path naming
    // the document's own file, however spelt, is a plain save. False, with the message shown, when a step fails.
    bool SaveAs(const std::string& path) override;
    // Converts a scheme file of version 3 in its place; false when it fails or the user breaks it off.
    bool ConvertOldScheme(const std::string& path, std::int32_t unitKind, bool backup);
    // Closes the window of the state's page, or both for CloseAllWindows; true when no window is left, the
    // breakpoints then published.
    bool CloseWindow(const FrameState& state) override;
    bool HasNoWindow() const override;
    CChildFrame* GetFrame() const override;
    void ActivateFrame() override;
    bool VerifyDictionary();

    // The scheme of an opened or saved document, null before.
    CFbdSchemeBuilder* GetSchemeBuilder() const { return builder_.get(); }
    // The unit's dictionaries over the scheme; null before the document has a scheme.
    SchemeDictionaries* GetDictionaries() const { return dictionaries_.get(); }
    void SetModifiedFlag(bool modified) override { CProgramDoc::SetModifiedFlag(modified); }

    // Selection: each element or line with its shown-selected flag.
    const std::map<CFBDElement*, std::int32_t>& GetSelectedElements() const { return selectedElements_; }
    const std::map<CFBDConnection*, std::int32_t>& GetSelectedConnections() const { return selectedConnections_; }
    void Select(CFBDElement* element, bool shown);
    void SelectConnection(CFBDConnection* line, bool shown);
    void SelectInRect(const FbdRect& rect);
    void DeselectInRect(const FbdRect& rect);
    void Deselect(CFBDElement* element);
    // With a loop, IF or order block, its direct members too.
    void DeselectContainer(CFBDElement* element);
    void DeselectConnection(CFBDConnection* line);
    void ClearSelection();

    // Upkeep after edits.
    bool UpdateBranchPoints();
    bool UpdateRunOrder(std::int32_t loopDisplay);
    std::int32_t GetLoopDisplayFlag() const { return loopDisplay_; }
    // 1 at the top level or for a missing element, one more for each block around it.
    std::int32_t GetElementLevel(std::int32_t kind, std::int32_t id) const;
    CFBDElemSequenceOp* FindEnclosingSequenceOp(const CFBDElement& element) const;
    // Detaches the line from its elements and removes it; the branch points are recomputed in any case.
    void DeleteConnection(CFBDConnection* line);

    // The place of an error or a search hit: the element selected alone in the middle of the diagram view, or the
    // row of a dictionary table (320 to 323) in the dictionary window; the document's own page stays.
    void ShowElement(int kind, int id) override;
    void ShowDictionaryItem(int table, int record) override;

    // Queries of the scheme.
    CFBDElement* FindElement(std::int32_t kind, std::int32_t id) const;
    std::int32_t CountElements(std::int32_t kind, bool withCommented) const;
    // Enabled when a shown-selected element is of a kind that can be replaced, is a loop block, or is a loop
    // block or an IF or order block inside one.
    FbdCommandState SelectionHasReplaceable() const;
    FbdCommandState SelectionHasSequenceOp() const;
    FbdCommandState SelectionInSequenceOp() const;

    // The unit's input and output parameters, ordered by their numbers.
    bool GetArguments(std::vector<Declaration>& arguments);
    bool GetReturns(std::vector<Declaration>& returns);
    // Rebuilds the shared lists of the scheme's declarations that the pickers offer where the element (or, without
    // one, the selection) is edited, then the project's.
    void CollectDeclarations(const CFBDElement* edited);

    // Before debugging: each loop block learns the size of its data array, each function call whether a loop
    // block lies around it.
    bool LinkDataArrays();
    bool MarkFunctionsInLoops();

private:
    // The conversion of a file of an older version and the opening of the converted file; false, with the message
    // shown, when it is refused or fails.
    bool OpenOlderVersion(const std::string& path, std::int32_t version, bool ask);
    void TakeUnitKind();
    void ReplaceBuilder(const std::string& path);
    bool ReadInterface(IDictionaryInt& dictionary, std::vector<Declaration>& declarations) const;
    // The data arrays of the loop block and of every loop block around it, appended as constant rows; with unique
    // set only rows the list lacks.
    void AppendDataArrays(const CFBDElemSequenceOp& loop, bool unique, std::vector<DictionaryRow>& rows) const;

    static FbdDocumentHost& NoProject();

    FbdDocumentHost& host_;
    FbdDocumentWindows* windows_;
    SchemeUpgrade upgrade_ = UpgradeSchemeFile;
    std::map<CFBDConnection*, std::int32_t> selectedConnections_;
    std::map<CFBDElement*, std::int32_t> selectedElements_;
    std::unique_ptr<CFbdSchemeBuilder> builder_;
    std::unique_ptr<SchemeDictionaries> dictionaries_;
    std::int32_t loopDisplay_ = 0;
};

} // namespace studio
