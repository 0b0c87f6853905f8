#pragma once
// The tab "Проект": the project's units grouped into "Программы", "Процедуры", "Функции" and "Алгоблоки";
// programs in the project's program order, the others sorted by name ignoring case. Programs are moved by
// Ctrl+Up and Ctrl+Down and by dragging one onto another, which changes the project's program order; no move
// while debugging.

#include "studio/project/views/CProjectView.h"

namespace studio {

class CProjectViewStructure : public CProjectView {
    Q_OBJECT
public:
    static constexpr const char* ProgramsGroup = "Программы";

    explicit CProjectViewStructure(QWidget* parent);

    void Refresh() override;
    // Moves the program of node `moved` to the place of node `target`; the new node of the program, or null
    // when nothing moved.
    QStandardItem* MoveProgram(QStandardItem* moved, QStandardItem* target);

protected:
    void FillContextMenu(QMenu& menu, QStandardItem& node, int depth) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool IsProgramNode(const QStandardItem* node) const;
    // The selected node when it stands for a unit; null otherwise.
    const QStandardItem* SelectedUnit() const;
    void OpenUnit(const QStandardItem& node);
    // After a move: the tree from the model, the moved program selected.
    void ShowMoved(QStandardItem* moved);

    std::vector<QStandardItem*> groups_;
    QStandardItem* dragged_ = nullptr;
    bool expandPending_ = true;
};

} // namespace studio
