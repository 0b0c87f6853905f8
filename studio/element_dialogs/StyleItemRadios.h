#pragma once
// The group "Элемент" of a style page: one radio button per style item, labelled as the items are.

#include "studio/element_dialogs/StyleItems.h"

#include <QGroupBox>
#include <functional>
#include <map>

class QButtonGroup;
class QRadioButton;

namespace studio {

class StyleItemRadios : public QGroupBox {
public:
    StyleItemRadios(std::span<const StyleItemEntry> items, QWidget* parent);

    QRadioButton* Button(int item) const;
    // Enables each item's button by the test.
    void EnableItems(const std::function<bool(int)>& hasItem);
    // The first item, in the page's order, that the test accepts; -1 when none.
    int FirstItem(const std::function<bool(int)>& hasItem) const;
    QButtonGroup* Group() const { return group_; }

private:
    std::span<const StyleItemEntry> items_;
    QButtonGroup* group_;
};

} // namespace studio
