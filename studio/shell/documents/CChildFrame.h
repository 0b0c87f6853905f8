#pragma once
// The window of one program, diagram or dictionary in the main frame's tabbed area. Its caption comes from
// the file name and the dictionary category, with "*" after it while the document has unsaved changes, which the
// tab shows too; its close box only asks whoever owns the document to close it.

#include "studio/shell/documents/DocumentState.h"

#include <QMdiSubWindow>
#include <functional>
#include <string>

namespace studio {

class CDocAbstract;

struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int showCommand = 1; // 1 normal, 2 minimised, 3 maximised
};

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);

    void SetDocument(CDocAbstract* document) { document_ = document; }
    CDocAbstract* GetDocument() const { return document_; }
    void SetFrameState(int kind, int unitKind, int category);
    const FrameState& GetFrameState() const { return frameState_; }
    void SetName(const std::string& fileName);
    const std::string& GetName() const { return name_; }
    const std::string& GetCaption() const { return caption_; }
    void SetModified(bool modified);
    WindowPlacement GetPlacement() const;
    void SetPlacement(const WindowPlacement& placement);
    // Who closes the document when the close box is pressed; without one the window stays.
    void SetCloseRequest(std::function<void()> request) { closeRequest_ = std::move(request); }
    // Closes the window for good, as the document's owner decided.
    void DestroyWindow();

    // The caption of a frame state and file name.
    static std::string MakeCaption(const FrameState& state, const std::string& fileName);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateCaption();

    std::string caption_;
    CDocAbstract* document_ = nullptr;
    FrameState frameState_;
    std::string name_;
    bool modified_ = false;
    std::function<void()> closeRequest_;
    bool destroying_ = false;
};

} // namespace studio
