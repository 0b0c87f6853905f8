#pragma once
// The pane that chooses what a refresh searches: the kinds of objects, with checks that follow each other up the
// tree and keep the duplicate kinds in step.

#include "studio/xref/ui/CheckTreePane.h"

namespace studio {

class CDoubleObjView;

class CObjTypeView_ : public CheckTreePane {
    Q_OBJECT
public:
    CObjTypeView_(XrefProject& project, QWidget* parent = nullptr);

    void SetDuplicatePane(CDoubleObjView* pane) { duplicates_ = pane; }
    // Fills the tree with every kind the platform knows, all checked.
    void Build(bool allTypes);
    int CountChecked() const { return tree_.CountChecked(); }

protected:
    void OnCheckClicked(CheckTree::Item* item) override;

private:
    CDoubleObjView* duplicates_ = nullptr;
};

} // namespace studio
