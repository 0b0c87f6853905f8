#pragma once
// The cross-reference tool's window: the search-area and object-type panes over the duplicate-mode pane on the
// left, the found objects in the middle, the references on the right. It owns the collector, wires the panes and
// keeps the search data in step with the project while it is open.

#include "interfaces/IVLSeeker.h"
#include "platform/com/ComPtr.h"

#include <QWidget>
#include <memory>

namespace studio {

class CDoubleObjView;
class CFindObjView;
class CLinksView;
class CObjTypeView_;
class CReferenceCollector;
class CSearchAreaView;
class XrefProject;

class LinksDialog : public QWidget {
    Q_OBJECT
public:
    // With the project's search server, or with the one given.
    explicit LinksDialog(XrefProject& project, QWidget* parent = nullptr);
    LinksDialog(XrefProject& project, com::ComPtr<IVLSeeker> server, QWidget* parent = nullptr);
    ~LinksDialog() override;

    // Parses the project, fills the panes and runs the first refresh; false, with a message, when the project
    // cannot be searched.
    bool Initialize();
    // A refresh as the "Обновить" button runs it.
    void Refresh();

    CSearchAreaView& SearchArea() { return *area_; }
    CObjTypeView_& ObjectTypes() { return *kinds_; }
    CDoubleObjView& Duplicates() { return *duplicates_; }
    CFindObjView& FoundObjects() { return *found_; }
    CLinksView& Links() { return *links_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Build();
    void OnActivate();

    XrefProject& project_;
    std::unique_ptr<CReferenceCollector> collector_;
    CSearchAreaView* area_ = nullptr;
    CObjTypeView_* kinds_ = nullptr;
    CDoubleObjView* duplicates_ = nullptr;
    CLinksView* links_ = nullptr;
    CFindObjView* found_ = nullptr;
};

} // namespace studio
