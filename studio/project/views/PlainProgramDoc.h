#pragma once
// The window of a program file while its kind has no editor of its own: the file's text, read only, in a
// window of the frame's program area. A scheme file is binary and shows no text.

#include "studio/project/ProjectProgramDocument.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;

namespace studio {

class PlainProgramDoc : public ProjectProgramDocument {
public:
    // `closed` is told when the engineer closes the window.
    PlainProgramDoc(QMdiArea& workbook, std::function<void(ProjectProgramDocument*)> closed);
    ~PlainProgramDoc() override;

    bool SetPathName(const std::string& path) override { return StorePathName(path); }
    bool Open(const std::string& path, bool activate) override;
    bool IsModified() const override { return false; }
    bool Save(int) override { return true; }
    bool SaveAs(const std::string& path) override;
    bool SaveModified() override { return true; }
    bool CloseWindow(const FrameState& state) override;
    bool HasWindows() const override { return !window_.isNull(); }
    bool IsActive() const override;
    void ActivateFrame() override;
    void GoToLine(std::int32_t line) override;
    void ShowElement(std::int32_t, std::int32_t) override {}
    void ShowDictionaryItem(std::int32_t, std::int32_t) override {}

    QPlainTextEdit* GetTextView() const { return text_; }
    int GetCurrentLine() const;

private:
    QMdiArea& workbook_;
    std::function<void(ProjectProgramDocument*)> closed_;
    QPointer<QMdiSubWindow> window_;
    QMetaObject::Connection closedConnection_;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace studio
