#pragma once
// The document of one diagram program unit (program, procedure, function or algoblock) kept in one scheme file: it
// owns the scheme builder through which the scheme is read, changed and written, and the dictionaries of the unit,
// and decides when its windows are shown and closed. The selection, the hit tests, the insertions, the moves, copy
// and paste, the style sheet's edits, the files' conversions and the renames that follow the dictionaries are
// collaborators the document composes over its scheme; callers reach them through its accessors. Every operation
// is logic over the scheme; the windows come from the view layer.

#include "studio/dictionaries/IDictionaryOwner.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/fbd_editor/FbdCommandState.h"
#include "studio/fbd_editor/FbdCopyPaste.h"
#include "studio/fbd_editor/FbdDeclarations.h"
#include "studio/fbd_editor/FbdDictionaryRenames.h"
#include "studio/fbd_editor/FbdDocumentFiles.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdDocumentWindows.h"
#include "studio/fbd_editor/FbdEditSteps.h"
#include "studio/fbd_editor/FbdElementRef.h"
#include "studio/fbd_editor/FbdHitTests.h"
#include "studio/fbd_editor/FbdInsertion.h"
#include "studio/fbd_editor/FbdMoves.h"
#include "studio/fbd_editor/FbdPlacement.h"
#include "studio/fbd_editor/FbdSelection.h"
#include "studio/fbd_editor/FbdStyles.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDValueElement.h"
#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_model/FunctionCallTemplate.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/shell/documents/CProgramDoc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace studio {

class CFBDElemComment;
class CFBDElemDataArray;
class CFBDElemFunction;
class CFBDElemSequenceOp;

class CFBDEditorDoc : public CProgramDoc, public IDictionaryOwner, private FbdEditSteps {
public:
    // Both must outlive the document; without a host the document stands outside any project.
    explicit CFBDEditorDoc(FbdDocumentHost* host = nullptr, FbdDocumentWindows* windows = nullptr);
    ~CFBDEditorDoc() override;

    void SetWindows(FbdDocumentWindows* windows) { windows_ = windows; }
    // The conversions of older scheme files.
    FbdDocumentFiles& Files() { return files_; }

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
    // Closes the window of the state's page, or both for CloseAllWindows; true when no window is left, the
    // breakpoints then published.
    bool CloseWindow(const FrameState& state) override;
    bool HasNoWindow() const override;
    CChildFrame* GetFrame() const override;
    // The scheme's window and the dictionary's, whichever are open.
    std::vector<CChildFrame*> GetFrames() const override;
    void ActivateFrame() override;
    bool VerifyDictionary();

    // The scheme of an opened or saved document, null before.
    CFbdSchemeBuilder* GetSchemeBuilder() const { return builder_.get(); }
    FbdDocumentHost& GetHost() const { return host_; }
    // The unit's dictionaries over the scheme; null before the document has a scheme.
    SchemeDictionaries* GetDictionaries() const { return dictionaries_.get(); }
    void SetModifiedFlag(bool modified) override { CProgramDoc::SetModifiedFlag(modified); }
    // The elements follow their dictionary.
    void DictionaryChanged() override { renames_.DictionaryChanged(); }

    FbdSelection& Selection() { return selection_; }
    const FbdSelection& Selection() const { return selection_; }

    // Upkeep after edits.
    bool UpdateBranchPoints() override;
    bool UpdateRunOrder(std::int32_t loopDisplay);
    std::int32_t GetLoopDisplayFlag() const { return loopDisplay_; }
    // Detaches the line from its elements and removes it; the branch points are recomputed in any case.
    void DeleteConnection(CFBDConnection* line);

    // The place of an error or a search hit: the element selected alone in the middle of the diagram view, or the
    // row of a dictionary table (320 to 323) in the dictionary window; the document's own page stays.
    void ShowElement(int kind, int id) override;
    void ShowDictionaryItem(int table, int record) override;

    // --- Debugging: breakpoints on the elements, exchanged with the project, and the mark of the element where
    // the program stands. Each command repaints the scheme.

    // Marks the elements the list names, with their enabled flags; entries of elements the scheme lacks are kept.
    void SetBreakpoints(const std::vector<BreakpointEntry>& breakpoints) override;
    // On the shown selection: the change list receives one entry per element changed.
    void ToggleBreakpoint() override;
    void DisableBreakpoints() override;
    // On every uncommented element; the lists stay as they are.
    void RemoveAllBreakpoints() override;
    void DisableAllBreakpoints() override;
    // Both lists become the scheme's breakpoints, which the project then keeps for the file.
    void PublishBreakpoints() override;
    // Takes back or disables one breakpoint the debugger refused; without set the breakpoint goes.
    void SetBreakpointMark(std::int32_t kind, std::int32_t id, bool set, bool enabled);
    // Only while the scheme is shown; an element the scheme lacks changes nothing.
    void ShowPosition(int kind, int id, bool scroll) override;
    // Takes the mark away without repainting.
    void ClearPosition() override;
    static void SetPositionMark(CFBDElement* element, bool value);
    // While the scheme is shown: has the online-value updater take the outputs of the elements in view, or of
    // every element (the updater's earlier ones forgotten), and read their values; then repaints, with redraw.
    void RequestOnlineValues(bool redraw, bool all) override;

    // Queries of the scheme.
    CFBDElement* FindElement(std::int32_t kind, std::int32_t id) const;
    std::int32_t CountElements(std::int32_t kind, bool withCommented) const;
    // The names of the data arrays of the loop block and of every loop block around it, each once, innermost
    // first.
    std::vector<std::string> DataArrayNames(const CFBDElemSequenceOp& loop) const;

    // The unit's input and output parameters, ordered by their numbers.
    bool GetArguments(std::vector<Declaration>& arguments);
    bool GetReturns(std::vector<Declaration>& returns);
    // Rebuilds the shared lists of the scheme's declarations that the pickers offer where the element (or, without
    // one, the selection) is edited, then the project's.
    void CollectDeclarations(const CFBDElement* edited);

    // Before debugging: each loop block learns the size of its data array, each function call whether a loop
    // block lies around it.
    bool LinkDataArrays() override;
    bool MarkFunctionsInLoops() override;
    std::optional<LoopCounter> GetLoopCounter(int number) const override;
    void SetLoopCounter(int number, std::uint32_t counter) override;
    // The outputs' values, the arrays' value texts and the loop counters are emptied, and the scheme repainted.
    void ClearOnlineValues() override;

    // --- Editing. Each operation answers 1 when done and 0 when refused, the scheme then unchanged; each change
    // done is one undo step. None repaints.

    FbdInsertion& Insertion() { return insertion_; }
    const FbdHitTests& HitTests() const { return hitTests_; }
    // The shown-selected element whose resize handle lies under the point; the handle is kept for the resize.
    int HitResizeHandle(std::int32_t x, std::int32_t y, FbdElementRef& ref);

    FbdMoves& Moves() { return moves_; }
    const FbdMoves& Moves() const { return moves_; }

    // Resizing, deleting, undoing, inverting and commenting.
    int CanResizeElement(const FbdElementRef& ref, FbdPoint sizeChange) const;
    // With commit false the caller writes the element and closes the step under its own caption.
    int ResizeElement(CFBDElement* element, FbdPoint sizeChange, bool commit) override;
    // The handle the last resize hit test found, 0 for none.
    std::int32_t GetResizeHandle() const { return resizeHandle_; }
    int DeleteSelection();
    int Undo();
    int Redo();
    int InvertConnection();
    int InvertConnectionAt(CFBDConnection* line);
    int CommentSelection();
    int UncommentSelection();
    FbdCommandState GetDeleteState() const;
    FbdCommandState GetUndoState() const;
    FbdCommandState GetRedoState() const;
    FbdCommandState GetInvertState() const;
    FbdCommandState GetCommentState() const;
    FbdCommandState GetUncommentState() const;

    // Copy and paste through the copy buffer all diagram documents share.
    FbdCopyPaste& CopyPaste() { return copyPaste_; }
    const FbdCopyPaste& CopyPaste() const { return copyPaste_; }
    // Copies the selection, then deletes it.
    int Cut();

    // --- Element properties: the dialog's result taken into the element, the lines that no longer fit deleted, all
    // one undo step under the kind's caption. A cancelled dialog calls none of these.

    // Exits, IF blocks, order blocks and breaks have no properties to edit.
    static bool HasProperties(std::int32_t kind);
    // A changed value type deletes the element's lines.
    int EditVariable(CFBDElemVariable& variable, const CFBDElemVariable::Parameters& chosen);
    int EditVariableDA(CFBDElemVariableDA& variable, const CFBDElemVariableDA::Parameters& chosen);
    // A constant or an expression.
    int EditValueElement(CFBDValueElement& element, const CFBDValueElement::Parameters& chosen);
    // Inputs follow the parameter count: added ones take any type, removed ones take their lines with them.
    int EditMessage(CFBDElemMessage& message, const CFBDElemMessage::Parameters& chosen);
    int EditComment(CFBDElemComment& comment, const std::string& text);
    // The language code of the chosen procedure, 16 a diagram and 32 a text, decides the call type; another code
    // leaves it.
    int EditProcedureCall(CFBDElemProcedureCall& call, const std::string& name, std::int32_t languageCode);
    // One row of the data-array dialog: the array's name and its variable numbers in order.
    struct DataArrayRow {
        std::string name;
        std::vector<std::int32_t> numbers;
    };
    // The data arrays the loop block holds, in the scheme's order: the rows its dialog shows.
    std::vector<CFBDElemDataArray*> LoopDataArrays(const CFBDElemSequenceOp& loop) const;
    // One row per data array of the loop, in that order; 0 when the loop holds none or the rows do not match.
    int EditLoopDataArrays(CFBDElemSequenceOp& loop, const std::vector<DataArrayRow>& rows);
    int EditDataArray(CFBDElemDataArray& array, const DataArrayRow& row);
    // A new function of the call takes the replaced one's place, size and look; a line stays where the new
    // function's contact of its number still fits the line's other end. 0, with nothing changed, when the new
    // function does not fit there. ref receives the new function.
    int ReplaceFunction(FbdElementRef& ref, CFBDElement& replaced, const FunctionCallTemplate& call);

    // The scheme style the style sheet edits.
    FbdStyles& Styles() { return styles_; }

private:
    void DeleteConnections(CFBDElement& element);
    bool FitsInPlaceOf(const CFBDElement& replaced, CFBDElement& created) const;
    bool KeepsLine(const CFBDConnection& line, const CFBDElement& replaced, const CFBDElemFunction& created) const;
    void ChangeValueType(CFBDElement& element, std::int32_t before, std::int32_t valueType);
    void CommitProperties(CFBDElement& element, const char* caption);
    void StoreDataArray(CFBDElemDataArray& array, const DataArrayRow& row);

    void ReplaceBuilder(const std::string& path);
    bool ReadInterface(IDictionaryInt& dictionary, std::vector<Declaration>& declarations) const;
    // The data arrays of the loop block and of every loop block around it, appended as constant rows; with unique
    // set only rows the list lacks.
    void AppendDataArrays(const CFBDElemSequenceOp& loop, bool unique, std::vector<DictionaryRow>& rows) const;

    static FbdDocumentHost& NoProject();

    // Editing helpers.
    const fbdformat::FbdRecord& Style() const { return builder_->GetSchemeProperties(); }
    void CommitEdit(const char* caption) override;
    void JoinEdit() override;
    FbdRect SectionRect(const FbdOwner& owner) const;
    // The element could take the rectangle: inside its section, clear of its neighbours, around its members.
    bool CanTakeRect(const CFBDElement& element, const FbdRect& rect) const;
    int ChangeCommenting(std::int32_t mode, const char* caption);
    void InvertInputEnd(CFBDConnection& line);
    void AfterReload();
    // An element whose text grew is widened to show it, as far as its neighbours leave room.
    void WidenToCaption(CFBDElement& element);

    FbdDocumentHost& host_;
    FbdDocumentWindows* windows_;

    // Debugging: the scheme repainted while its view is open.
    void Redraw();
    // The element of the debugging position by kind and id, 0 for none: an edit between two sessions may free the
    // element itself, so it is looked up again.
    std::int32_t positionKind_ = 0;
    std::int32_t positionId_ = 0;

    std::unique_ptr<CFbdSchemeBuilder> builder_;
    FbdSelection selection_{builder_};
    FbdHitTests hitTests_{builder_};
    FbdCopyPaste copyPaste_;
    FbdStyles styles_{builder_, selection_, *this};
    FbdInsertion insertion_{builder_, windows_, host_, hitTests_, *this};
    FbdMoves moves_{builder_, selection_, hitTests_, *this, host_};
    FbdDocumentFiles files_{host_};
    std::unique_ptr<SchemeDictionaries> dictionaries_;
    FbdDictionaryRenames renames_{builder_, dictionaries_, windows_, host_, *this};
    std::int32_t loopDisplay_ = 0;
    // The handle the last resize hit test found.
    std::int32_t resizeHandle_ = 0;
};

} // namespace studio
