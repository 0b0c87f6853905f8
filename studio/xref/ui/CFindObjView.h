#pragma once
// The found objects: a refresh collects the references of the checked kinds in the checked units and lists every
// object with its kind; selecting one lists its references in the links pane; "Найти" selects an object by part
// of its name; a red label tells that the search data changed since the last refresh.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace studio {

class CDoubleObjView;
class CLinksView;
class CObjTypeView_;
class CReferenceCollector;
class CSearchAreaView;
class XrefProject;

class CFindObjView : public QWidget {
    Q_OBJECT
public:
    struct Panes {
        CSearchAreaView& area;
        CObjTypeView_& kinds;
        CDoubleObjView& duplicates;
        CLinksView& links;
    };

    CFindObjView(XrefProject& project, CReferenceCollector& collector, Panes panes, QWidget* parent = nullptr);

    void InitColumns();
    void Refresh();
    // Shows the label when the project or one of its documents is modified; hides it otherwise.
    void UpdateChangedLabel();
    void ShowChanged();

    QTreeWidget& List() { return *list_; }
    QLineEdit& ObjectEdit() { return *edit_; }
    QPushButton& FindButton() { return *find_; }
    QPushButton& RefreshButton() { return *refresh_; }
    bool ChangedShown() const;

private:
    void OnSelected();
    void OnFind();
    void OnEditChanged();

    XrefProject& project_;
    CReferenceCollector& collector_;
    Panes panes_;
    QLineEdit* edit_;
    QPushButton* find_;
    QTreeWidget* list_;
    QLabel* changed_;
    QPushButton* refresh_;
    bool changedShown_ = false;
};

} // namespace studio
