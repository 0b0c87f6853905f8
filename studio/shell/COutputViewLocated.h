#pragma once
// A tab of the output window whose lines may lead to a place in the project: the translation messages and
// the search results. Each located line keeps the file and the place it names; a double click, or the jump
// command of the context menu, opens that place through the project manager.

#include "studio/shell/CErrorInfo.h"
#include "studio/shell/COutputViewRolling.h"

#include <memory>
#include <string>
#include <vector>

namespace studio {

class COutputViewLocated : public COutputViewRolling {
    Q_OBJECT
public:
    struct SError {
        int line;
        std::string file;
        std::unique_ptr<CErrorInfo> record;
    };

    COutputViewLocated(int jumpCommand, QWidget* parent = nullptr);

    // Adds one line. With the caret on the empty last line, as the last add left it, the new end is shown;
    // otherwise the caret, the selection and the scroll position stay where the user left them.
    void AddLine(const std::string& text);
    void AddLocatedLine(const std::string& text, const std::string& file, std::unique_ptr<CErrorInfo> record);
    // Empties the text and forgets every entry.
    void Clear() override;

    int GetLineCount() const { return lineCount_; }
    const std::vector<SError>& GetEntries() const { return entries_; }
    // The entry of the caret's line; null without one.
    const SError* FindCaretEntry() const;
    // Double click: the caret line's place, or the message when its file is neither in the project nor the
    // project file itself.
    void JumpToSource();
    // The menu's jump: the place without the file test.
    void GoToCaretEntry();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void AddJumpCommand(QMenu& menu) override;

private:
    void Add(const std::string& text);

    int jumpCommand_;
    int lineCount_ = 0;
    std::vector<SError> entries_;
};

class COutputViewMain : public COutputViewLocated {
    Q_OBJECT
public:
    explicit COutputViewMain(QWidget* parent = nullptr);
};

class COutputViewFind : public COutputViewLocated {
    Q_OBJECT
public:
    explicit COutputViewFind(QWidget* parent = nullptr);
};

} // namespace studio
