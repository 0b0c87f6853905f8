#pragma once
// The operation state of the view's commands kept by the editing gestures themselves: an armed insertion takes
// the entries the insert dialog chose, one per click; the lines and the paste arm the gestures of their own.

#include "studio/fbd_view/FbdInsertionTarget.h"

#include <functional>

namespace studio {

class FbdCommandDialogs;
class FbdEditInput;

class FbdEditInputTarget final : public FbdInsertionTarget {
public:
    // Both must outlive this; showCursor, which may be empty, shows the cursor of the gestures' state at once.
    FbdEditInputTarget(FbdEditInput& input, FbdCommandDialogs& dialogs, std::function<void()> showCursor = {})
        : input_(input), dialogs_(dialogs), showCursor_(std::move(showCursor)) {}

    std::int32_t GetOperationState() const override;
    // An insertion chosen by a dialog is armed anew with the dialog's entries; any other state already set stays
    // as it is.
    void SetOperationState(std::int32_t state, bool showCursor) override;
    std::int32_t GetHitKind() const override { return hitKind_; }
    void SetHit(const FbdElementRef& hit) override;

private:
    void ArmGesture(std::int32_t state);

    FbdEditInput& input_;
    FbdCommandDialogs& dialogs_;
    std::function<void()> showCursor_;
    std::int32_t hitKind_ = 0;
};

} // namespace studio
