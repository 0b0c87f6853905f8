#pragma once
// What the next left click in the diagram view does: the commands arm an insertion, a line or a paste by setting
// the operation state, and the mouse handling carries it out. The record of the object last found under the mouse
// lives there too, since the check marks of the data-array commands look at its kind.

#include "studio/fbd_editor/FbdElementRef.h"

#include <cstdint>

namespace studio {

namespace FbdOperation {
inline constexpr std::int32_t InsertFunction = 1;
inline constexpr std::int32_t InsertVariable = 2;
inline constexpr std::int32_t InsertConstant = 3;
inline constexpr std::int32_t Idle = 4;
inline constexpr std::int32_t DrawLine = 6;
inline constexpr std::int32_t InsertComment = 7;
inline constexpr std::int32_t InsertForBlock = 9;
inline constexpr std::int32_t InsertIfBlock = 10;
inline constexpr std::int32_t InsertDataArrayVariable = 11;
inline constexpr std::int32_t InsertDataArray = 12;
inline constexpr std::int32_t InsertExit = 13;
inline constexpr std::int32_t InsertProcedure = 14;
inline constexpr std::int32_t InsertOrderBlock = 15;
inline constexpr std::int32_t DrawInvertedLine = 16;
inline constexpr std::int32_t InsertMessage = 17;
inline constexpr std::int32_t InsertBreak = 18;
inline constexpr std::int32_t InsertExpression = 19;
// A line being drawn from an output or an input, plain and inverted.
inline constexpr std::int32_t LineFromOutput = 400;
inline constexpr std::int32_t LineFromInput = 401;
inline constexpr std::int32_t InvertedLineFromOutput = 402;
inline constexpr std::int32_t InvertedLineFromInput = 403;
inline constexpr std::int32_t Paste = 600;
} // namespace FbdOperation

class FbdInsertionTarget {
public:
    virtual ~FbdInsertionTarget() = default;

    virtual std::int32_t GetOperationState() const = 0;
    // With showCursor the view shows the state's cursor at once; else the cursor changes at the next mouse move.
    virtual void SetOperationState(std::int32_t state, bool showCursor) = 0;
    // The kind of the object last found under the mouse; 0 when nothing was.
    virtual std::int32_t GetHitKind() const = 0;
    // What a hit outside the gestures found (the context menu's): the target of the next insertion, as a click's.
    virtual void SetHit(const FbdElementRef& hit) = 0;
};

} // namespace studio
