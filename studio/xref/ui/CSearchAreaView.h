#pragma once
// The pane that chooses where a refresh searches: the project's programs and their procedures, functions and
// algoblocks, as the collector fills them in.

#include "studio/xref/ui/CheckTreePane.h"

namespace studio {

class CSearchAreaView : public CheckTreePane {
    Q_OBJECT
public:
    CSearchAreaView(XrefProject& project, QWidget* parent = nullptr);

    // The number of checked items; -1 when the tree has none.
    int CountChecked() const;
    void CheckAll();

protected:
    void OnCheckClicked(CheckTree::Item* item) override;
};

} // namespace studio
