#pragma once
// The editing gestures of the diagram view: placing new elements, drawing lines, selecting, moving, copying by
// dragging, resizing, moving a line's segment or an IF block's divider, the rubber band, and the keys. It is a
// state machine over the document, fed with points in scheme units, so that it runs without a window; the view
// paints its contours over the scheme and sets its cursor.

#include "studio/fbd_editor/FbdElementRef.h"
#include "studio/fbd_editor/FbdInsertData.h"
#include "studio/fbd_view/FbdViewInput.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace studio {

class CFBDContact;
class CFBDEditorDoc;

class FbdEditInput : public FbdViewInput {
public:
    enum State : int32_t {
        InsertFunction = 1,
        InsertVariables = 2,
        InsertConstants = 3,
        Idle = 4,
        DrawLine = 6,
        InsertComment = 7,
        InsertSequenceOp = 9,
        InsertConditionalOp = 10,
        InsertVariablesDA = 11,
        InsertDataArray = 12,
        InsertExit = 13,
        InsertProcedureCall = 14,
        InsertBlockOrder = 15,
        DrawInvertedLine = 16,
        InsertMessage = 17,
        InsertBreak = 18,
        InsertExpressions = 19,
        RubberBand = 200,
        Pressed = 201,
        Moving = 202,
        Copying = 203,
        OverHandle = 300,
        PressedOnHandle = 301,
        Resizing = 302,
        LineFromOutput = 400,
        LineFromInput = 401,
        InvertedLineFromOutput = 402,
        InvertedLineFromInput = 403,
        PressedOnLine = 500,
        MovingSegment = 501,
        Pasting = 600,
        PressedOnDivider = 700,
        MovingDivider = 701,
    };

    // What the machine asks of the window around it; each may be left empty.
    struct ViewHooks {
        // The positions of the database variables are shown anew after elements came or went.
        std::function<void()> refreshPositions;
        // While debugging, a press on a variable drags its name out of the view.
        std::function<void(const CFBDElement&)> startNameDrag;
        // Says why a placement, a line or a move was refused, in the status bar.
        std::function<void(const std::string&)> tellRefusal;
    };

    // The host and the document must outlive this.
    FbdEditInput(FbdViewHost& host, CFBDEditorDoc& document, ViewHooks hooks = {});

    bool Press(FbdPoint point, Qt::KeyboardModifiers modifiers) override;
    bool Move(FbdPoint point, Qt::KeyboardModifiers modifiers) override;
    bool Release(FbdPoint point, Qt::KeyboardModifiers modifiers) override;
    bool Key(int key, Qt::KeyboardModifiers modifiers) override;
    // Ends whatever gesture is going on, the scheme unchanged.
    void Cancel() override;
    bool IsDragging() const override;
    void PaintOverlay(FbdPainter& painter) override;
    Qt::CursorShape Cursor() const override;

    // The next clicks place the entries, one each, in the insert state given; a state that places one element
    // of its own (FOR, IF, exit, break, order) takes one empty entry. An empty list, or a state that is no
    // insert state, leaves the view idle.
    void ArmInsertion(State state, std::deque<FbdInsertData> entries);
    // The next press on a contact starts a line, inverted at its input with inverted set.
    void ArmLine(bool inverted);
    // The copy buffer follows the mouse until the next press drops it there.
    void ArmPaste();
    // What another hit test of the view found (the context menu's), kept as a press keeps its own.
    void SetHit(const FbdElementRef& hit) { hit_ = hit; }

    State GetState() const { return state_; }
    std::size_t PendingCount() const { return pending_.size(); }
    // The cursor resource of the state; for a resize the handle the document found picks it.
    int32_t GetCursorId() const;
    // Where the contour of the gesture is drawn: the current point minus the press point.
    FbdPoint GetOffset() const { return {current_.x - press_.x, current_.y - press_.y}; }
    // Where the moved selection is drawn and dropped: snapped to the grid as the project says, the other way
    // while Alt is held.
    FbdPoint GetMoveContourOffset() const;

private:
    bool Editing() const;
    // The project's grid snap, turned over while Alt is held.
    bool SnapsNow() const;
    void PressInsert();
    int InsertEntry(const FbdInsertData& entry);
    void PressIdle(Qt::KeyboardModifiers modifiers);
    void PressPlain(bool alt);
    void PressShift();
    void PressDebug(Qt::KeyboardModifiers modifiers);
    void PressLine();
    bool StartLineAt(int32_t outputState, int32_t inputState);
    void ReleaseLine();
    void ReleaseSelect();
    void ReleaseRubberBand(Qt::KeyboardModifiers modifiers);
    void MoveDrag(Qt::KeyboardModifiers modifiers);
    void MoveSelectionArrow(int key, bool unit);
    // The element, or else the innermost container block, under the point.
    CFBDElement* ElementOrContainerAt(FbdPoint point);
    bool IsSelected(const CFBDElement* element) const;
    void SelectOnly(CFBDElement* element);
    void RefreshPositions();
    // Tells the document's reason for the refusal, or else the one given.
    void TellRefusal(const std::string& otherwise = {});
    void PaintLineRoute(FbdPainter& painter) const;
    void PaintMoveContours(FbdPainter& painter, const std::vector<CFBDElement*>& elements, FbdPoint offset,
                           bool refused) const;

    CFBDEditorDoc& document_;
    ViewHooks hooks_;
    State state_ = Idle;
    FbdPoint press_;
    FbdPoint current_;
    bool buttonDown_ = false;
    // Alt at the last move, which turns the grid snap of the move contour over.
    bool altHeld_ = false;
    FbdElementRef hit_;
    // The end a line was started from.
    CFBDContact* lineStart_ = nullptr;
    std::deque<FbdInsertData> pending_;
};

} // namespace studio
