#pragma once
// The tab "Словари": the project's global dictionaries and, per FBD file, its local dictionaries (and its
// parameters for functions and algoblocks). The fixed nodes stay; refreshes add and remove the file nodes.

#include "studio/project/views/CProjectView.h"

namespace studio {

class CProjectViewDictionary : public CProjectView {
    Q_OBJECT
public:
    explicit CProjectViewDictionary(QWidget* parent);

    void Refresh() override;

protected:
    void FillContextMenu(QMenu& menu, QStandardItem& node, int depth) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // What Enter and a double click do; with the flag a file's window comes to the front.
    void OpenNode(QStandardItem& node, bool activate);
    // The dictionary category of a dictionary node, 0 for any other.
    static std::int32_t Category(const QStandardItem& node);

    std::vector<QStandardItem*> groups_;
    bool expandPending_ = true;
};

} // namespace studio
