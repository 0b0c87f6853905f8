#pragma once
// A program file of the project as it is edited: its path and names, whether it changed, the window that
// shows it, and its breakpoints. The text document and the diagram document fill in the operations.

#include "studio/project/ProjectEntries.h"
#include "studio/text_editor/CDocAbstract.h"

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QMdiArea;

namespace studio {

class CChildFrame;

class CProgramDoc : public CDocAbstract {
public:
    // Whoever keeps the project's breakpoints: the file name with extension and the document's whole list.
    using BreakpointSink = std::function<void(const std::string& fileName, const std::vector<BreakpointEntry>&)>;
    // Whoever follows what the file holds: told after each save of it.
    using SavedSink = std::function<void()>;

    CProgramDoc();
    ~CProgramDoc() override;

    virtual bool Show() = 0;
    virtual bool Open(const std::string& path) = 0;
    virtual bool Save(int mode) = 0;
    virtual bool SaveAs(const std::string& path) = 0;
    virtual bool HasNoWindow() { return true; }
    virtual bool Close();
    virtual void SetModifiedFlag(bool modified) { modified_ = modified; }
    virtual CChildFrame* GetFrame();
    virtual void Redraw() = 0;
    virtual void ActivateFrame() = 0;
    virtual void SetBreakpoints(const std::vector<BreakpointEntry>& breakpoints) { breakpoints_ = breakpoints; }
    virtual void ToggleBreakpoint() = 0;
    virtual void RemoveAllBreakpoints() = 0;
    virtual void DisableBreakpoints() = 0;
    virtual void DisableAllBreakpoints() = 0;
    virtual void PublishBreakpoints() = 0;
    virtual void ShowLinePosition(int, bool) {}
    virtual void ShowPosition(int, int, bool) {}
    virtual void ClearPosition() {}

    // Stores the path and derives the folder and names; false when one of them is empty.
    bool SetPathName(const std::string& path);
    const std::string& GetPathName() const { return path_; }
    const std::string& GetFolder() const { return folder_; }
    const std::string& GetFileName() const { return fileName_; }
    const std::string& GetName() const { return name_; }
    void SetFrameState(int kind, int unitKind, int category);
    const FrameState& GetFrameState() const { return frameState_; }
    bool IsModified() const { return modified_; }
    const std::vector<BreakpointEntry>& GetBreakpoints() const { return breakpoints_; }
    const std::vector<BreakpointEntry>& GetBreakpointChanges() const { return changes_; }
    // Asks whether to save changes; true when closing may go on.
    bool SaveModified();
    void SetBreakpointSink(BreakpointSink sink) { breakpointSink_ = std::move(sink); }
    void SetSavedSink(SavedSink sink) { savedSink_ = std::move(sink); }

    // The tabbed area program windows open in: the main frame's, unless another was given (tests, tools).
    static QMdiArea* GetWorkbook();
    static void SetWorkbook(QMdiArea* workbook);

protected:
    std::vector<BreakpointEntry> breakpoints_;
    std::vector<BreakpointEntry> changes_;
    QPointer<CChildFrame> frame_;
    FrameState frameState_{FbdDocument, 0, 0};
    BreakpointSink breakpointSink_;
    SavedSink savedSink_;

private:
    std::string path_;
    std::string folder_;
    std::string fileName_;
    std::string name_;
    bool modified_ = false;
};

} // namespace studio
