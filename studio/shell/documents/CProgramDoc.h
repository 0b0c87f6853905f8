#pragma once
// A program file as it is edited: its path and names, whether it changed, its frame state and its breakpoints.
// The text document and the diagram document fill in the operations on their windows; the document manager
// keeps them and learns through the event sink what happens to them.

#include "studio/shell/documents/CDocAbstract.h"
#include "studio/shell/documents/DocumentEvent.h"
#include "studio/shell/documents/DocumentState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace studio {

class CChildFrame;

struct LoopCounter {
    std::uint32_t counter = 0;
    std::uint32_t passes = 0;
};

class CProgramDoc : public CDocAbstract {
public:
    // Whoever keeps the project's breakpoints: the file name with extension and the document's whole list.
    using BreakpointSink = std::function<void(const std::string& fileName, const std::vector<BreakpointEntry>&)>;
    using EventSink = std::function<void(CProgramDoc& document, DocumentEvent event)>;

    CProgramDoc();
    ~CProgramDoc() override;

    // Shows the document's window, or brings it up when it is shown.
    virtual bool Show() = 0;
    // Reads the file and shows its window, brought to the front with the flag; false when it cannot be read.
    virtual bool Open(const std::string& path, bool activate) = 0;
    // The flag asks to check the open dictionary window first.
    virtual bool Save(int flag) = 0;
    virtual bool SaveAs(const std::string& path) = 0;
    // Closes the window the frame state names (CloseAllWindows: every window); false when one stays open.
    virtual bool CloseWindow(const FrameState& state) = 0;
    virtual bool HasNoWindow() const { return GetFrame() == nullptr; }
    virtual CChildFrame* GetFrame() const { return nullptr; }
    // Every window the document shows; each carries the document's modified mark.
    virtual std::vector<CChildFrame*> GetFrames() const;
    virtual void ActivateFrame() = 0;
    virtual void SetBreakpoints(const std::vector<BreakpointEntry>& breakpoints) { breakpoints_ = breakpoints; }
    virtual void ToggleBreakpoint() {}
    virtual void RemoveAllBreakpoints() {}
    virtual void DisableBreakpoints() {}
    virtual void DisableAllBreakpoints() {}
    virtual void PublishBreakpoints() {}
    // The debugger's mark: a text line from 0, or an element of a scheme.
    virtual void ShowLinePosition(int, bool) {}
    virtual void ShowPosition(int, int, bool) {}
    virtual void ClearPosition() {}
    // A program being debugged is not edited: its text is locked for the session.
    virtual void SetReadOnly(bool) {}
    // Before debugging: each FOR loop learns the passes it makes, each call whether a loop lies around it.
    virtual bool LinkDataArrays() { return true; }
    virtual bool MarkFunctionsInLoops() { return true; }
    // The counter a FOR loop shows while debugging and the passes it makes; nothing for a number that is no loop.
    virtual std::optional<LoopCounter> GetLoopCounter(int /*number*/) const { return std::nullopt; }
    virtual void SetLoopCounter(int /*number*/, std::uint32_t /*counter*/) {}
    // The FOR loops of these numbers show 0 again.
    virtual void ResetLoopCounters(const std::vector<std::int32_t>& numbers) {
        for (const std::int32_t number : numbers)
            SetLoopCounter(number, 0);
    }
    // What the session showed (values and loop counters) goes when it ends.
    virtual void ClearOnlineValues() {}
    // While debugging: the values the document shows are read again; all of them, or those in view.
    virtual void RequestOnlineValues(bool /*redraw*/, bool /*all*/) {}
    // The place of an error or a hit: a text line from 1, or an element, or a dictionary row of a scheme.
    virtual void GoToLine(int) {}
    virtual void ShowElement(int, int) {}
    virtual void ShowDictionaryItem(int, int) {}
    // Prints through its view without a further dialog, as a batch of the print dialog asks; false when it has
    // no view that prints.
    virtual bool PrintDocument() { return false; }

    // Stores the path and derives the folder and names; false when one of them is empty.
    bool SetPathName(const std::string& path);
    const std::string& GetPathName() const { return path_; }
    const std::string& GetFolder() const { return folder_; }
    const std::string& GetFileName() const { return fileName_; }
    const std::string& GetName() const { return name_; }
    void SetFrameState(int kind, int unitKind, int category);
    void SetFrameState(const FrameState& state) { frameState_ = state; }
    const FrameState& GetFrameState() const { return frameState_; }
    void SetModifiedFlag(bool modified);
    bool IsModified() const { return modified_; }
    const std::vector<BreakpointEntry>& GetBreakpoints() const { return breakpoints_; }
    const std::vector<BreakpointEntry>& GetBreakpointChanges() const { return changes_; }
    // Asks whether to save changes: Yes saves, No gives true, Cancel false.
    virtual bool SaveModified();
    void SetBreakpointSink(BreakpointSink sink) { breakpointSink_ = std::move(sink); }
    void SetEventSink(EventSink sink) { eventSink_ = std::move(sink); }
    // Passes the close box of the document's window on to whoever keeps the document.
    void RequestClose() { Tell(DocumentEvent::CloseRequested); }

protected:
    void Tell(DocumentEvent event);

    std::vector<BreakpointEntry> breakpoints_;
    std::vector<BreakpointEntry> changes_;
    FrameState frameState_{FbdDocument, 0, 0};
    BreakpointSink breakpointSink_;

private:
    std::string path_;
    std::string folder_;
    std::string fileName_;
    std::string name_;
    bool modified_ = false;
    EventSink eventSink_;
};

} // namespace studio
