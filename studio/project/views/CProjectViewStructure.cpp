/*
 * Shows the project's units by group and lets the user reorder programs. Refresh reconciles the
 * tree with the model through structureTreeMark and leaves surviving nodes where they are, so it
 * does not reorder them. A move therefore changes both sides: MoveProgram asks the model first and
 * then shifts the tree row to match. Ctrl with an arrow key and drag and drop both end in
 * MoveProgram followed by ShowMoved. Each unit node carries its key, from which it is opened,
 * inspected or sent to a unit command.
 */
#include "studio/project/views/CProjectViewStructure.h"

#include "common/RtsCode.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/project/views/UnitGroups.h"
#include "studio/shell/CommandIds.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <array>

namespace studio {

CProjectViewStructure::CProjectViewStructure(QWidget* parent) : CProjectView(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Confines dragging to this tree; dropEvent replaces the row move that Qt would otherwise
    // make.
    setDragDropMode(QAbstractItemView::InternalMove);
    // Dragging near an edge scrolls the tree.
    setAutoScroll(true);
    // Scrolling starts once the cursor is within 10 pixels of the edge.
    setAutoScrollMargin(10);
    Handle(CommandId::ItemOpen, [this] {
        if (const QStandardItem* node = SelectedUnit()) {
            OpenUnit(*node);
        }
    });
    Handle(CommandId::ItemProperties, [this] {
        if (const QStandardItem* node = SelectedUnit()) {
            Manager()->ShowProgramProperties(KeyOf(node));
        }
    });
    for (const std::uint32_t id : {CommandId::TranslateFile, CommandId::ItemDebug}) {
        // The id is captured by value because the handler runs long after the loop variable is
        // gone.
        Handle(id, [this, id] {
            if (const QStandardItem* node = SelectedUnit()) {
                Manager()->RunUnitCommand(id, KeyOf(node));
            }
        });
    }
}

void CProjectViewStructure::Refresh() {
    if (Manager() == nullptr) {
        return;
    }
    CProjectModel& model = Manager()->GetModel();
    const bool open = Manager()->IsProjectOpen();
    const QString rootLabel = open ? QString::fromStdString(Manager()->GetProjectTitle())
                                   : QString::fromUtf8(CIdeProjectManager::NoProjectLabel);
    QStandardItem* root = GetRoot();
    if (root == nullptr) {
        root = InsertNode(rootLabel, ProjectImage, *GetTree().invisibleRootItem(), 0);
        for (const char* label : GroupLabels) {
            // The order of groups_ must follow GroupKinds, whose positions index it further down.
            groups_.push_back(InsertNode(QString::fromUtf8(label), GroupImage, *root, root->rowCount()));
        }
    }
    root->setText(rootLabel);
    for (const auto& unit : model.GetUnits()) {
        unit->structureTreeMark = 0;
    }
    for (QStandardItem* group : groups_) {
        for (int row = group->rowCount() - 1; row >= 0; --row) {
            const UnitKey key = KeyOf(group->child(row));
            // With no project open each unit counts as missing, which empties the groups.
            const int index = open ? model.FindUnit(key) : -1;
            if (index < 0) {
                group->removeRow(row);
            } else {
                // Marks the unit as already shown so that the insertion loop below does not add a
                // second node for it.
                model.GetUnits()[index]->structureTreeMark = 1;
            }
        }
    }
    for (const auto& unit : model.GetUnits()) {
        const auto kind = std::find(GroupKinds.begin(), GroupKinds.end(), unit->frameState.unitKind);
        if (!open || unit->structureTreeMark != 0 || kind == GroupKinds.end()) {
            continue;
        }
        QStandardItem* group = groups_[kind - GroupKinds.begin()];
        const QString label = QString::fromStdString(unit->name);
        // New programs go to the end, which on a first fill gives the order of the model's units;
        // other kinds are placed by name. A program that already has a node keeps its row.
        const int row = *kind == FrameState::Program ? group->rowCount() : FindSortedPosition(label, *group);
        QStandardItem* node =
            InsertNode(label, unit->frameState.documentKind == TextDocument ? TextImage : FbdImage, *group, row);
        node->setData(QVariant::fromValue(unit->Key()), KeyRole);
        // Only programs have an order the user can change, so other units cannot be dragged.
        node->setDragEnabled(*kind == FrameState::Program);
    }
    // The first group node itself takes no drop, since a move needs another program as its target.
    groups_.front()->setDropEnabled(false);
    if (expandPending_) {
        expandPending_ = false;
        expand(root->index());
    }
}

// Tells a program by the label of its group, ignoring case. The depth test before it guarantees
// that the node has a parent.
bool CProjectViewStructure::IsProgramNode(const QStandardItem* node) const {
    return node != nullptr && GetDepth(node) == 3 && HasKey(node) &&
           node->parent()->text().toLower() == QString::fromUtf8(ProgramsGroup).toLower();
}

// The model decides: when it refuses the move, the tree is left untouched and null is returned. It
// also refuses early while debugging or when either node is not a program.
QStandardItem* CProjectViewStructure::MoveProgram(QStandardItem* moved, QStandardItem* target) {
    if (Manager() == nullptr || Manager()->IsDebugging() || !IsProgramNode(moved) || !IsProgramNode(target) ||
        !Manager()->GetModel().MoveUnit(KeyOf(moved), KeyOf(target))) {
        return nullptr;
    }
    QStandardItem* group = moved->parent();
    const int from = moved->row();
    // Both rows are read before anything is taken out, because taking a row shifts those after it.
    // With A B C D, moving row 1 onto row 3 leaves A C D and then gives A C D B; moving row 3 onto
    // row 1 gives A D B C.
    const int to = target->row();
    if (from != to) {
        // Taking a row hands over its items without deleting them, so the moved pointer stays
        // valid and can be returned.
        const QList<QStandardItem*> row = group->takeRow(from);
        group->insertRow(to, row);
    }
    Manager()->SetModified(true);
    return moved;
}

// The moved node must still match a unit in the model, or the refresh would delete it before it is
// selected. Null, meaning no move, leaves nothing selected.
void CProjectViewStructure::ShowMoved(QStandardItem* moved) {
    Refresh();
    clearSelection();
    if (moved != nullptr) {
        SelectNode(moved);
    }
}

void CProjectViewStructure::OpenUnit(const QStandardItem& node) {
    const UnitKey key = KeyOf(&node);
    Manager()->OpenDocumentAtLine(key.fileName, key.frameState, key.line);
}

void CProjectViewStructure::FillContextMenu(QMenu& menu, QStandardItem& node, int depth) {
    if (depth == 1) {
        FillProjectMenu(menu);
    } else if (depth == 3 && HasKey(&node)) {
        const UnitKey key = KeyOf(&node);
        // Translating and debugging are offered for programs only, with a project open and no
        // debugging under way.
        const bool program =
            key.frameState.unitKind == FrameState::Program && Manager()->IsProjectOpen() && !Manager()->IsDebugging();
        const common::RtsCode kind = common::RtsCodeOf(Manager()->GetTargetCode().m_rts);
        AddTitle(menu, node);
        AddCommand(menu, CommandId::ItemOpen);
        menu.addSeparator();
        AddCommand(menu, CommandId::TranslateFile, program);
        menu.addSeparator();
        // Debugging also requires the target to be of the controller or station kind.
        AddCommand(menu, CommandId::ItemDebug,
                   program && (kind == common::ControllerRts || kind == common::StationRts));
        menu.addSeparator();
        AddCommand(menu, CommandId::ItemProperties);
    }
}

// Gives the command handlers one shared test, so that they quietly do nothing on the root or on a
// group.
const QStandardItem* CProjectViewStructure::SelectedUnit() const {
    const QStandardItem* node = SelectedNode();
    return node != nullptr && GetDepth(node) == 3 && HasKey(node) ? node : nullptr;
}

void CProjectViewStructure::keyPressEvent(QKeyEvent* event) {
    QStandardItem* node = SelectedNode();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool move =
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && (event->modifiers() & Qt::ControlModifier);
    if (Manager() == nullptr || node == nullptr || (!enter && !move)) {
        CProjectView::keyPressEvent(event);
        return;
    }
    if (enter) {
        if (GetDepth(node) == 3 && HasKey(node)) {
            OpenUnit(*node);
        } else {
            ToggleExpansion(*node);
        }
        return;
    }
    // Ctrl with an arrow is swallowed even when no move is possible, so the base class does not
    // act on it.
    if (Manager()->IsDebugging() || !IsProgramNode(node)) {
        return;
    }
    const int target = node->row() + (event->key() == Qt::Key_Up ? -1 : 1);
    // Stops at both ends of the group: Ctrl+Up on row 0 gives -1, and Ctrl+Down on row 2 of three
    // gives 3.
    if (target < 0 || target >= node->parent()->rowCount()) {
        return;
    }
    ShowMoved(MoveProgram(node, node->parent()->child(target)));
}

void CProjectViewStructure::mouseDoubleClickEvent(QMouseEvent* event) {
    const QStandardItem* node = GetTree().itemFromIndex(indexAt(event->pos()));
    if (Manager() != nullptr && node != nullptr && GetDepth(node) == 3 && HasKey(node)) {
        OpenUnit(*node);
    }
    CProjectView::mouseDoubleClickEvent(event);
}

// Goes through the manager, which rebuilds the units, because refreshing this tree alone would
// only show the units the model already has.
void CProjectViewStructure::focusInEvent(QFocusEvent* event) {
    if (Manager() != nullptr) {
        Manager()->RebuildUnitsAndRefresh(1);
    }
    CProjectView::focusInEvent(event);
}

void CProjectViewStructure::startDrag(Qt::DropActions actions) {
    QStandardItem* node = SelectedNode();
    if (Manager() == nullptr || Manager()->IsDebugging() || !IsProgramNode(node)) {
        return;
    }
    dragged_ = node;
    // The base call returns only when the drag is over, so dragged_ is set throughout the move and
    // drop events and cleared right after them.
    CProjectView::startDrag(actions);
    dragged_ = nullptr;
}

void CProjectViewStructure::dragMoveEvent(QDragMoveEvent* event) {
    QStandardItem* target = GetTree().itemFromIndex(indexAt(event->position().toPoint()));
    CProjectView::dragMoveEvent(event);
    // Runs after the base class, whose acceptance it overrides: only nodes in the same group as
    // the dragged one are valid targets.
    if (dragged_ == nullptr || target == nullptr || target->parent() != dragged_->parent()) {
        event->ignore();
    }
}

// The drop is a program move, never the item model's own: the model of the project decides the order.
void CProjectViewStructure::dropEvent(QDropEvent* event) {
    // Reporting an ignored action keeps Qt from deleting the source row after the drag, as it does
    // for a move; MoveProgram has already put that row in place.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (Manager() == nullptr || Manager()->IsDebugging()) {
        return;
    }
    QStandardItem* target = GetTree().itemFromIndex(indexAt(event->position().toPoint()));
    QStandardItem* moved = dragged_ != nullptr ? dragged_ : SelectedNode();
    // A drop on empty space moves nothing, but it still refreshes the tree and clears the
    // selection.
    ShowMoved(target == nullptr ? nullptr : MoveProgram(moved, target));
}

} // namespace studio
