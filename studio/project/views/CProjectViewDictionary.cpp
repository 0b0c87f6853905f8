/*
 * Keeps a tree of global and local dictionaries in step with the project model and turns clicks,
 * keys and menu commands into documents to open. Refresh makes the fixed nodes on its first run
 * and later only adds or removes file nodes, using dictionaryTreeMark on the model's files to tell
 * which already have one. A node is understood by its depth (1 root, 2 global dictionary or group,
 * 3 file, 4 local dictionary) together with its label or stored key. OpenNode combines these into
 * the frame state that the manager opens, and a local dictionary borrows the key of its parent
 * file node.
 */
#include "studio/project/views/CProjectViewDictionary.h"

#include "studio/project/views/CIdeProjectManager.h"
#include "studio/project/views/UnitGroups.h"
#include "studio/shell/CommandIds.h"

#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <array>

namespace studio {

namespace {

// Labels are kept in lower case because Category folds the node's text before comparing; a capital
// letter here would never match.
struct DictionaryNode {
    const char* label;
    int depth;
    std::int32_t category;
};

constexpr std::array<DictionaryNode, 6> Dictionaries = {{
    {"глобальные переменные", 2, FrameState::ProjectVariables},
    {"глобальные константы", 2, FrameState::ProjectConstants},
    {"локальные переменные", 4, 1024},
    {"локальные константы", 4, 2048},
    {"входные параметры", 4, 4096},
    {"выходные параметры", 4, 8192},
}};

// The key of a file node: the file's base name, its name, its kinds.
UnitKey FileKey(const ProjectFileEntry& file) {
    // The last member stays zero, and SameFile does not compare it.
    return {file.baseName, file.name, file.frameState, 0};
}

// Names match without regard to case, and the category is left out. A file whose unit kind changed
// no longer matches, so one refresh drops its node from the old group and adds one to the new
// group.
bool SameFile(const UnitKey& left, const UnitKey& right) {
    return QString::fromStdString(left.name).compare(QString::fromStdString(right.name), Qt::CaseInsensitive) == 0 &&
           QString::fromStdString(left.fileName).compare(QString::fromStdString(right.fileName), Qt::CaseInsensitive) ==
               0 &&
           left.frameState.documentKind == right.frameState.documentKind &&
           left.frameState.unitKind == right.frameState.unitKind;
}

} // namespace

CProjectViewDictionary::CProjectViewDictionary(QWidget* parent) : CProjectView(parent) {
    Handle(CommandId::ItemOpen, [this] {
        QStandardItem* node = SelectedNode();
        if (node == nullptr) {
            return;
        }
        // A file node goes through the manager's GoToError with no error given, while
        // dictionaries, groups and the root take the same path as the Enter key.
        if (GetDepth(node) == 3 && HasKey(node)) {
            Manager()->GoToError(KeyOf(node).fileName, nullptr);
        } else {
            OpenNode(*node, false);
        }
    });
    Handle(CommandId::ItemProperties, [this] {
        const QStandardItem* node = SelectedNode();
        if (node != nullptr && GetDepth(node) == 3 && HasKey(node)) {
            // The file's own unit: the program-properties dialog expects a unit, not a file.
            Manager()->ShowUnitOrFileProperties(KeyOf(node).fileName);
        }
    });
}

// Depth is checked along with the label, so a file that happens to be called like a dictionary is
// not mistaken for one. For example, "Локальные константы" at depth 4 gives 2048, but the same
// text at depth 3 gives 0.
std::int32_t CProjectViewDictionary::Category(const QStandardItem& node) {
    const QString label = node.text().toLower();
    const int depth = GetDepth(&node);
    for (const DictionaryNode& dictionary : Dictionaries) {
        if (dictionary.depth == depth && label == QString::fromUtf8(dictionary.label)) {
            return dictionary.category;
        }
    }
    return 0;
}

// Works as mark and sweep: clear the marks, drop nodes without a file while marking files that
// have a node, then insert the unmarked files. Surviving nodes are not rebuilt and so keep their
// expansion and selection.
void CProjectViewDictionary::Refresh() {
    if (Manager() == nullptr) {
        return;
    }
    const bool open = Manager()->IsProjectOpen();
    const CProjectModel& model = Manager()->GetModel();
    const QString rootLabel = open ? QString::fromStdString(Manager()->GetProjectTitle())
                                   : QString::fromUtf8(CIdeProjectManager::NoProjectLabel);
    QStandardItem* root = GetRoot();
    if (root == nullptr) {
        root = InsertNode(rootLabel, ProjectImage, *GetTree().invisibleRootItem(), 0);
        InsertNode(QString::fromUtf8("Глобальные переменные"), VariablesImage, *root, root->rowCount());
        InsertNode(QString::fromUtf8("Глобальные константы"), ConstantsImage, *root, root->rowCount());
        for (const char* label : GroupLabels) {
            // The position in groups_ is later looked up from the position in GroupKinds, so
            // GroupLabels and GroupKinds must list the groups in the same order.
            groups_.push_back(InsertNode(QString::fromUtf8(label), GroupImage, *root, root->rowCount()));
        }
    }
    root->setText(rootLabel);
    // A mark left from the previous refresh would stop a file from getting a node after its old
    // one was removed.
    for (const auto& file : model.GetFiles()) {
        file->dictionaryTreeMark = 0;
    }
    for (QStandardItem* group : groups_) {
        // Rows are walked from the last to the first, so removing one does not shift those still
        // to be visited.
        for (int row = group->rowCount() - 1; row >= 0; --row) {
            const UnitKey key = KeyOf(group->child(row));
            bool kept = false;
            for (const auto& file : model.GetFiles()) {
                // With no project open nothing matches, and all file nodes are removed. The loop
                // goes on after a match so that each file equal to the key is marked.
                if (open && SameFile(key, FileKey(*file))) {
                    file->dictionaryTreeMark = 1;
                    kept = true;
                }
            }
            if (!kept) {
                group->removeRow(row);
            }
        }
    }
    if (open) {
        for (const auto& file : model.GetFiles()) {
            const auto kind = std::find(GroupKinds.begin(), GroupKinds.end(), file->frameState.unitKind);
            // Skips files that already have a node, text documents, and unit kinds that have no
            // group; the last check also protects the index computed below.
            if (file->dictionaryTreeMark != 0 || file->frameState.documentKind == TextDocument ||
                kind == GroupKinds.end()) {
                continue;
            }
            QStandardItem* group = groups_[kind - GroupKinds.begin()];
            QStandardItem* node =
                InsertNode(QString::fromStdString(file->baseName), FbdImage, *group, group->rowCount());
            // Functions and algoblocks get four children, the other kinds only the two local
            // dictionaries.
            if (*kind == FrameState::Function || *kind == FrameState::Algoblock) {
                InsertNode(QString::fromUtf8("Входные параметры"), VariablesImage, *node, node->rowCount());
                InsertNode(QString::fromUtf8("Выходные параметры"), VariablesImage, *node, node->rowCount());
            }
            InsertNode(QString::fromUtf8("Локальные переменные"), VariablesImage, *node, node->rowCount());
            InsertNode(QString::fromUtf8("Локальные константы"), ConstantsImage, *node, node->rowCount());
            // Only the file node carries a key; its children at depth 4 reach it through their
            // parent.
            node->setData(QVariant::fromValue(FileKey(*file)), KeyRole);
        }
    }
    // The root is opened on the first refresh only, so a root collapsed by the user stays
    // collapsed.
    if (expandPending_) {
        expandPending_ = false;
        expand(root->index());
    }
}

// Depth and category choose the action, and a node that fits no branch is left alone, such as a
// file node without a key. Only a file's own document is brought to the front by the flag.
void CProjectViewDictionary::OpenNode(QStandardItem& node, bool activate) {
    const int depth = GetDepth(&node);
    const std::int32_t category = Category(node);
    if (depth == 2 && category != 0) {
        Manager()->OpenDictionaryWindow(Manager()->GetProjectName(), {FrameState::ProjectDocument, 0, category});
    } else if (depth == 3 && HasKey(&node)) {
        const UnitKey key = KeyOf(&node);
        CProgramDoc* document = Manager()->OpenDocument(key.fileName, key.frameState, true);
        if (document != nullptr && activate) {
            document->ActivateFrame();
        }
    } else if (depth == 4 && category != 0 && HasKey(node.parent())) {
        const UnitKey key = KeyOf(node.parent());
        // The file's kinds are kept and only the category is replaced: "Входные параметры" under a
        // function opens that function's file with category 4096.
        Manager()->OpenDocument(key.fileName, {key.frameState.documentKind, key.frameState.unitKind, category}, true);
    } else if (depth <= 2) {
        ToggleExpansion(node);
    }
}

// Group nodes at depth 2 have category 0 and so get no entries.
void CProjectViewDictionary::FillContextMenu(QMenu& menu, QStandardItem& node, int depth) {
    const bool open = Manager()->IsProjectOpen();
    if (depth == 1) {
        FillProjectMenu(menu);
    } else if ((depth == 2 || depth == 4) && Category(node) != 0) {
        AddCommand(menu, CommandId::ItemOpen, open);
    } else if (depth == 3) {
        AddTitle(menu, node);
        AddCommand(menu, CommandId::ItemOpen, open);
        menu.addSeparator();
        AddCommand(menu, CommandId::ItemProperties);
    }
}

// A handled Enter is not passed on to the base class; other keys are, and so is Enter when nothing
// is selected.
void CProjectViewDictionary::keyPressEvent(QKeyEvent* event) {
    QStandardItem* node = SelectedNode();
    if (Manager() != nullptr && node != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        OpenNode(*node, false);
        return;
    }
    CProjectView::keyPressEvent(event);
}

void CProjectViewDictionary::mouseDoubleClickEvent(QMouseEvent* event) {
    QStandardItem* node = GetTree().itemFromIndex(indexAt(event->pos()));
    // Groups and the root are held back from OpenNode, which would toggle their expansion; the
    // base class receives the double click in every case.
    if (Manager() != nullptr && node != nullptr && (GetDepth(node) != 2 || Category(*node) != 0)) {
        if (GetDepth(node) > 1) {
            OpenNode(*node, true);
        }
    }
    CProjectView::mouseDoubleClickEvent(event);
}

void CProjectViewDictionary::focusInEvent(QFocusEvent* event) {
    // Files may have been added or removed while the focus was elsewhere, so the tree is matched
    // with the model again.
    Refresh();
    CProjectView::focusInEvent(event);
}

} // namespace studio
