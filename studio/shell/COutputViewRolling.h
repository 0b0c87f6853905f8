#pragma once
// A read-only tab of the output window that only grows at its end: the debugging messages and the journal.

#include <QPlainTextEdit>
#include <string>

class QMenu;

namespace studio {

class COutputViewRolling : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit COutputViewRolling(QWidget* parent = nullptr);

    // Adds the line at the end; the caret goes there and a selection of the user's is dropped.
    void AppendLine(const std::string& text);
    virtual void Clear();
    // The commands of the view's context menu, with their states for the caret and selection of now.
    void FillContextMenu(QMenu& menu);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The jump command that heads the menu of a located view; none here.
    virtual void AddJumpCommand(QMenu& menu);
};

} // namespace studio
