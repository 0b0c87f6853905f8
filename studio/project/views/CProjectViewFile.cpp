/*
 * Shows the project's files in two groups by document kind and lets the user add, open, remove and
 * inspect them. Refresh throws the whole tree away and builds it again, so any node pointer taken
 * before it is dead afterwards. File nodes store no key: their label is the file name that goes to
 * the manager, and the model supplies the frame state for it. Commands that add or remove a file
 * flag the structure as changed and then refresh.
 */
#include "studio/project/views/CProjectViewFile.h"

#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CommandIds.h"

#include <QKeyEvent>
#include <QMenu>

namespace studio {

namespace {

// A copy of a node's state by value, because the nodes themselves do not outlive the clearing of
// the tree.
struct SavedNode {
    QString label;
    bool expanded;
    bool selected;
};

} // namespace

CProjectViewFile::CProjectViewFile(QWidget* parent) : CProjectView(parent) {
    Handle(CommandId::FileNew, [this] { AddToSelectedGroup(&CIdeProjectManager::NewFile); });
    Handle(CommandId::FileOpen, [this] { AddToSelectedGroup(&CIdeProjectManager::OpenFiles); });
    Handle(CommandId::ItemOpen, [this] {
        if (const QStandardItem* node = SelectedNode()) {
            Manager()->GoToError(node->text().toStdString(), nullptr);
        }
        Manager()->GetModel().SetStructureChanged(true);
    });
    Handle(CommandId::ItemRemove, [this] {
        if (const QStandardItem* node = SelectedNode()) {
            Manager()->RemoveFile(node->text().toStdString());
            Manager()->GetModel().SetStructureChanged(true);
            // The refresh deletes the selected node, so it has to come after the last use of that
            // node.
            Refresh();
        }
    });
    Handle(CommandId::ItemProperties, [this] {
        if (const QStandardItem* node = SelectedNode()) {
            Manager()->ShowFileProperties(node->text().toStdString());
        }
    });
}

// Saves the state of each node, clears, rebuilds from the model, restores the state by label and
// finally sorts. The saving must come first, since clearing the tree loses both expansion and
// selection.
void CProjectViewFile::Refresh() {
    std::vector<SavedNode> saved;
    const QStandardItem* selected = SelectedNode();
    for (QStandardItem* node : AllNodes()) {
        saved.push_back({node->text(), isExpanded(node->index()), node == selected});
    }
    // Without a manager the tree is left empty, without even a root.
    GetTree().clear();
    if (Manager() == nullptr) {
        return;
    }
    const bool open = Manager()->IsProjectOpen();
    const QString rootLabel = open ? QString::fromStdString(Manager()->GetProjectName())
                                   : QString::fromUtf8(CIdeProjectManager::NoProjectLabel);
    QStandardItem* root = InsertNode(rootLabel, ProjectImage, *GetTree().invisibleRootItem(), 0);
    QStandardItem* fbd = InsertNode(QString::fromUtf8(FbdGroup), FbdImage, *root, root->rowCount());
    QStandardItem* text = InsertNode(QString::fromUtf8(TextGroup), TextImage, *root, root->rowCount());
    if (open) {
        for (const auto& file : Manager()->GetModel().GetFiles()) {
            const std::int32_t kind = file->frameState.documentKind;
            // Files of any other document kind are not listed.
            if (kind == FbdDocument || kind == TextDocument) {
                QStandardItem* group = kind == FbdDocument ? fbd : text;
                InsertNode(QString::fromStdString(file->name), kind == FbdDocument ? FbdImage : TextImage, *group,
                           group->rowCount());
            }
        }
    }
    // The root is opened whatever its earlier state, which also covers the change of its label
    // when a project is opened or closed.
    expand(root->index());
    for (QStandardItem* node : AllNodes()) {
        // Labels are the only link between old and new nodes. Nodes with equal labels therefore
        // share their restored state, and a renamed file starts without any.
        for (const SavedNode& state : saved) {
            if (QString::compare(state.label, node->text(), Qt::CaseInsensitive) != 0) {
                continue;
            }
            if (state.expanded) {
                expand(node->index());
            }
            if (state.selected) {
                SelectNode(node);
            }
        }
    }
    // Sorting moves the existing items instead of recreating them, so the state restored above
    // stays with them.
    fbd->sortChildren(0);
    text->sortChildren(0);
}

std::int32_t CProjectViewFile::GroupKind(const QStandardItem& node) {
    // The depth check comes first so that a file whose name equals a group label is not taken for
    // the group.
    if (GetDepth(&node) != 2) {
        return 0;
    }
    if (QString::compare(node.text(), QString::fromUtf8(FbdGroup), Qt::CaseInsensitive) == 0) {
        return FbdDocument;
    }
    return QString::compare(node.text(), QString::fromUtf8(TextGroup), Qt::CaseInsensitive) == 0 ? TextDocument : 0;
}

void CProjectViewFile::FillContextMenu(QMenu& menu, QStandardItem& node, int depth) {
    // Adding and removing files is offered only for an open project that is not being debugged;
    // opening and properties carry no such condition.
    const bool editing = Manager()->IsProjectOpen() && !Manager()->IsDebugging();
    switch (depth) {
    case 1:
        FillProjectMenu(menu);
        break;
    case 2:
        AddCommand(menu, CommandId::FileNew, editing);
        AddCommand(menu, CommandId::FileOpen, editing);
        break;
    case 3:
        AddTitle(menu, node);
        AddCommand(menu, CommandId::ItemOpen);
        AddCommand(menu, CommandId::ItemRemove, editing);
        menu.addSeparator();
        AddCommand(menu, CommandId::ItemProperties);
        break;
    default:
        break;
    }
}

// The member pointer lets the new and open commands share one path. The manager receives a frame
// state holding just the group's document kind, with the other two members zero; a selected root
// or file node ends the call early.
void CProjectViewFile::AddToSelectedGroup(bool (CIdeProjectManager::*add)(const FrameState&)) {
    const QStandardItem* node = SelectedNode();
    if (node == nullptr || GroupKind(*node) == 0) {
        return;
    }
    (Manager()->*add)(FrameState{GroupKind(*node), 0, 0});
    Manager()->GetModel().SetStructureChanged(true);
    Refresh();
}

void CProjectViewFile::OpenFileNode(const QStandardItem& node, bool activate) {
    const std::string name = node.text().toStdString();
    // The kind is looked up by name in the model because the node holds nothing but its label. The
    // document may come back null, hence the check before activating it.
    CProgramDoc* document = Manager()->OpenDocument(name, Manager()->GetModel().GetFileFrameState(name), true);
    if (document != nullptr && activate) {
        document->ActivateFrame();
    }
}

void CProjectViewFile::keyPressEvent(QKeyEvent* event) {
    QStandardItem* node = SelectedNode();
    // Only Enter and Delete are handled here, and neither reaches the base class once a node is
    // selected.
    if (Manager() == nullptr || node == nullptr ||
        (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Delete)) {
        CProjectView::keyPressEvent(event);
        return;
    }
    const int depth = GetDepth(node);
    if (event->key() == Qt::Key_Delete) {
        if (depth == 3) {
            Manager()->RemoveFile(node->text().toStdString());
        }
    } else if (depth == 3) {
        OpenFileNode(*node, false);
    } else {
        // Enter on the root or on a group opens or closes that branch.
        ToggleExpansion(*node);
    }
}

void CProjectViewFile::mouseDoubleClickEvent(QMouseEvent* event) {
    QStandardItem* node = GetTree().itemFromIndex(indexAt(event->pos()));
    // A double click brings the file's window to the front, unlike Enter, and the base class still
    // gets the event.
    if (Manager() != nullptr && node != nullptr && GetDepth(node) == 3) {
        OpenFileNode(*node, true);
    }
    CProjectView::mouseDoubleClickEvent(event);
}

} // namespace studio
