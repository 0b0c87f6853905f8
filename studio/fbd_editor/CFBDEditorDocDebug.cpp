/*
 * Puts breakpoints and the debugging position on the scheme's elements and passes online-value
 * requests to the project. The commands on the selection refill changes_ with what they altered,
 * while publishing rebuilds breakpoints_ from the elements, copies it to changes_ and hands it to
 * the sink. The position is kept as a kind and id and looked up again before its mark is removed.
 * Repainting goes through the windows and is skipped while no scheme window is open.
 */
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdBreakpoints.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/shell/VariableUpdaterRequests.h"

namespace studio {

namespace {

// The view's option that shows the positions of database variables.
constexpr std::int32_t ShowsPositions = 4;

} // namespace

void CFBDEditorDoc::Redraw() {
    if (windows_ != nullptr && windows_->HasSchemeFrame())
        windows_->RedrawScheme();
}

void CFBDEditorDoc::SetBreakpoints(const std::vector<BreakpointEntry>& breakpoints) {
    CProgramDoc::SetBreakpoints(breakpoints);
    // Marks are only added or updated here: an element the list does not name keeps the breakpoint
    // it has. A state of 0 means present but disabled.
    for (const BreakpointEntry& entry : breakpoints) {
        if (CFBDElement* element = FindElement(entry.elementType, entry.elementNumber)) {
            element->SetBreakpoint();
            element->EnableBreakpoint(entry.state != 0);
        }
    }
    Redraw();
}

// Of the three cases, no breakpoint becomes set, an enabled one is removed and a disabled one is
// set again. Kinds that take no breakpoint are passed over and leave no entry in the change list.
void CFBDEditorDoc::ToggleBreakpoint() {
    changes_.clear();
    for (CFBDElement* element : selection_.GetShown()) {
        if (!TakesBreakpoint(element->GetKind()))
            continue;
        // A disabled breakpoint is enabled again rather than removed.
        const bool set = !(element->HasBreakpoint() && element->IsBreakpointEnabled());
        if (set)
            element->SetBreakpoint();
        else
            element->ClearBreakpoint();
        changes_.push_back(ElementBreakpoint(*element, set, set));
    }
    Redraw();
}

void CFBDEditorDoc::DisableBreakpoints() {
    changes_.clear();
    for (CFBDElement* element : selection_.GetShown()) {
        // A breakpoint already disabled is skipped, so the change list names only elements whose
        // state really changed.
        if (element->HasBreakpoint() && element->IsBreakpointEnabled()) {
            element->EnableBreakpoint(false);
            changes_.push_back(ElementBreakpoint(*element, true, false));
        }
    }
    Redraw();
}

void CFBDEditorDoc::RemoveAllBreakpoints() {
    if (builder_) {
        for (const auto& [key, element] : builder_->GetElementMap()) {
            if (!element->IsCommented())
                element->ClearBreakpoint();
        }
    }
    Redraw();
}

void CFBDEditorDoc::DisableAllBreakpoints() {
    if (builder_) {
        for (const auto& [key, element] : builder_->GetElementMap()) {
            if (!element->IsCommented())
                element->EnableBreakpoint(false);
        }
    }
    Redraw();
}

// Both lists are rebuilt from the elements' own marks, leaving out commented elements. Without a
// scheme the sink still receives an empty list.
void CFBDEditorDoc::PublishBreakpoints() {
    changes_.clear();
    breakpoints_.clear();
    if (builder_) {
        for (const auto& [key, element] : builder_->GetElementMap()) {
            if (!element->IsCommented() && element->HasBreakpoint())
                breakpoints_.push_back(ElementBreakpoint(*element, true, element->IsBreakpointEnabled()));
        }
    }
    changes_ = breakpoints_;
    if (breakpointSink_)
        breakpointSink_(GetFileName(), breakpoints_);
}

void CFBDEditorDoc::SetBreakpointMark(std::int32_t kind, std::int32_t id, bool set, bool enabled) {
    CFBDElement* element = FindElement(kind, id);
    if (element == nullptr)
        return;
    if (set)
        element->SetBreakpoint();
    else
        element->ClearBreakpoint();
    // The enabled flag follows set: a call with set false and enabled true ends with the
    // breakpoint cleared and disabled.
    element->EnableBreakpoint(set && enabled);
    Redraw();
}

void CFBDEditorDoc::ShowPosition(int kind, int id, bool scroll) {
    if (windows_ == nullptr || !windows_->HasSchemeFrame())
        return;
    // The lookup comes before the old mark is touched, so an unknown element leaves the previous
    // position showing.
    CFBDElement* element = FindElement(kind, id);
    if (element == nullptr)
        return;
    // The old mark goes before the new one is set; in the other order, stopping twice at the same
    // element would leave it unmarked.
    SetPositionMark(FindElement(positionKind_, positionId_), false);
    SetPositionMark(element, true);
    // Bringing an element into view paints nothing when it is in view already: the mark is painted here.
    if (scroll)
        windows_->EnsureElementVisible(*element);
    windows_->RedrawScheme();
    positionKind_ = kind;
    positionId_ = id;
}

void CFBDEditorDoc::ClearPosition() {
    if (windows_ != nullptr && windows_->HasSchemeFrame())
        SetPositionMark(FindElement(positionKind_, positionId_), false);
}

std::optional<LoopCounter> CFBDEditorDoc::GetLoopCounter(int number) const {
    const CFBDElement* element = FindElement(fbdformat::FbdSequenceOpKind, number);
    if (element == nullptr)
        return std::nullopt;
    // The lookup by the loop block's kind is what makes this cast valid, as nothing checks it at
    // run time.
    const auto& loop = static_cast<const CFBDElemSequenceOp&>(*element);
    return LoopCounter{static_cast<std::uint32_t>(loop.GetLoopCounter()),
                       static_cast<std::uint32_t>(loop.GetIterationCount())};
}

void CFBDEditorDoc::SetLoopCounter(int number, std::uint32_t counter) {
    if (CFBDElement* element = FindElement(fbdformat::FbdSequenceOpKind, number))
        static_cast<CFBDElemSequenceOp&>(*element).SetLoopCounter(static_cast<std::int32_t>(counter));
}

void CFBDEditorDoc::ClearOnlineValues() {
    if (!builder_)
        return;
    // The scheme's elements are walked once: outputs are emptied on whatever kind has them, then
    // the value text or the counter by kind. A loop's iteration count is left alone.
    for (const auto& [key, element] : builder_->GetElementMap()) {
        for (const auto& output : element->GetOutputs())
            output->ClearValues();
        if (element->GetKind() == fbdformat::FbdDataArrayKind)
            static_cast<CFBDElemDataArray&>(*element).SetValueText({});
        if (element->GetKind() == fbdformat::FbdSequenceOpKind)
            static_cast<CFBDElemSequenceOp&>(*element).SetLoopCounter(0);
    }
    Redraw();
}

// The requests go out in a fixed order: forget the earlier elements if all are wanted, add the
// elements one by one, then refresh once for the whole set.
void CFBDEditorDoc::RequestOnlineValues(bool redraw, bool all) {
    if (windows_ == nullptr || !windows_->HasSchemeFrame() || !builder_)
        return;
    if (all)
        host_.SendToValueUpdater(VariableUpdaterRequests::ClearAll, nullptr);
    // With all set the rectangle stays a default one, since the test below then never looks at it.
    const FbdRect visible = all ? FbdRect{} : windows_->GetVisibleArea();
    for (const auto& [key, element] : builder_->GetElementMap()) {
        if (element->IsCommented() || (!all && !element->IntersectsRect(visible)))
            continue;
        // The request lives on the stack for one turn of the loop, so the pointer passed on is
        // good only during the call.
        OnlineElementRequest request{element.get(), this};
        host_.SendToValueUpdater(VariableUpdaterRequests::AddElement, &request);
    }
    // Only a controller's run-time system on the real controller tells where its database variables stand.
    const std::int32_t system = host_.GetRunTimeSystem();
    // The flag needs the view option, a running session, a remote one and system 1 or 3 together.
    // Display options of 6 contain the bit 4, so in a running remote session system 3 gives 1 and
    // system 2 gives 0.
    std::int32_t showPositions = (windows_->GetDisplayOptions() & ShowsPositions) != 0 && host_.IsDebugRunning() &&
                                         host_.IsRemoteDebug() && (system == 1 || system == 3)
                                     ? 1
                                     : 0;
    host_.SendToValueUpdater(VariableUpdaterRequests::RefreshAll, &showPositions);
    if (redraw)
        windows_->RedrawScheme();
}

// Accepting null lets callers pass a lookup's result straight in, as when no position has been
// shown yet or its element has since been deleted.
void CFBDEditorDoc::SetPositionMark(CFBDElement* element, bool value) {
    if (element != nullptr)
        element->SetCurrentPosition(value);
}

} // namespace studio
