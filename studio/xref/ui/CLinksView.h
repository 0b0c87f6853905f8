#pragma once
// The references of the selected object: program, unit and number; a double click opens the source at the
// reference, a click on a heading sorts the rows by that column.

#include "studio/xref/ReferenceRecord.h"

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace studio {

class XrefProject;

class CLinksView : public QWidget {
    Q_OBJECT
public:
    CLinksView(XrefProject& project, QWidget* parent = nullptr);

    void InitColumns();
    void Clear();
    void AddRow(const ReferenceRecord& record);
    QTreeWidget& List() { return *list_; }
    // Opens the source at the row's reference.
    void OpenRow(QTreeWidgetItem* row);

private:
    XrefProject& project_;
    QTreeWidget* list_;
};

} // namespace studio
