#pragma once
// The pane of the duplicate mode: its box, and the kinds of duplication a refresh looks for while the box is
// checked. While the mode is on, the kinds that cannot be duplicated leave the object-type tree.

#include "studio/xref/RemovedKindItems.h"
#include "studio/xref/ui/CheckTreePane.h"

class QCheckBox;

namespace studio {

class CObjTypeView_;

class CDoubleObjView : public CheckTreePane {
    Q_OBJECT
public:
    CDoubleObjView(XrefProject& project, QWidget* parent = nullptr);

    void SetObjectTypePane(CObjTypeView_* pane) { objectTypes_ = pane; }
    QCheckBox& Box() { return *box_; }
    bool DuplicatesOnly() const;

protected:
    void OnCheckClicked(CheckTree::Item* item) override;

private:
    void OnBoxClicked(bool checked);

    RemovedKindItems removed_;
    QCheckBox* box_;
    CObjTypeView_* objectTypes_ = nullptr;
};

} // namespace studio
