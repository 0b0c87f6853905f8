/*
 * Lays out one radio button per style item and finds buttons and items by the item's number, which
 * doubles as the button's id in the group. The items are held as a span, so the array behind them
 * must outlive the widget.
 */
#include "studio/element_dialogs/StyleItemRadios.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace studio {

namespace {

constexpr int RadioRows = 9;

} // namespace

StyleItemRadios::StyleItemRadios(std::span<const StyleItemEntry> items, QWidget* parent)
    : QGroupBox("Элемент", parent), items_(items), group_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    int index = 0;
    for (const StyleItemEntry& entry : items_) {
        auto* button = new QRadioButton(entry.label, this);
        group_->addButton(button, entry.item);
        // Fills column by column: with 9 rows, index 10 lands in row 1, column 1.
        layout->addWidget(button, index % RadioRows, index / RadioRows);
        ++index;
    }
}

QRadioButton* StyleItemRadios::Button(int item) const {
    // Gives null for an item that has no button.
    return static_cast<QRadioButton*>(group_->button(item));
}

void StyleItemRadios::EnableItems(const std::function<bool(int)>& hasItem) {
    for (const StyleItemEntry& entry : items_)
        Button(entry.item)->setEnabled(hasItem(entry.item));
}

int StyleItemRadios::FirstItem(const std::function<bool(int)>& hasItem) const {
    for (const StyleItemEntry& entry : items_) {
        if (hasItem(entry.item))
            return entry.item;
    }
    return -1;
}

} // namespace studio
