#pragma once
// What the pages of the scheme style sheet share: the table of values they edit per style item, the radios that
// choose the item shown, the use-default box and the restore button. The caller fills the table, starts the page,
// and after OK reads back the values whose changed test is true and each item's use-default mark.

#include "studio/element_dialogs/StyleItemRadios.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace studio {

template <typename PageValues> class StyleItemPage : public QWidget {
public:
    PageValues& Values() { return values_; }
    bool HasItem(int item) const { return values_.HasItem(item); }
    bool UsesDefault(int item) const { return values_.Marks().IsMarked(item); }
    void SetForcedDefault(int forced) { forcedDefault_ = forced; }
    void Clear() { values_.Clear(); }

    int GetCurrentItem() const { return currentItem_; }
    void ShowItem(int item) {
        if (item == currentItem_)
            return;
        currentItem_ = item;
        ShowItemValues();
        Refresh();
    }
    StyleItemRadios* GetRadios() const { return radios_; }
    QCheckBox* GetUseDefaultBox() const { return useDefault_; }
    QPushButton* GetRestoreButton() const { return restore_; }

protected:
    StyleItemPage(std::span<const StyleItemEntry> items, QWidget* parent)
        : QWidget(parent), radios_(new StyleItemRadios(items, this)) {}

    // The use-default box and the restore button in the row of the page's grid, made after the page's own
    // controls so that the keyboard reaches them last.
    void AddDefaultRow(QGridLayout& layout, int row, const char* useDefaultLabel) {
        useDefault_ = new QCheckBox(useDefaultLabel, this);
        restore_ = new QPushButton("Восстановить базовые настройки", this);
        layout.addWidget(useDefault_, row, 0);
        layout.addWidget(restore_, row, 1);
        connect(radios_->Group(), &QButtonGroup::idClicked, this, [this](int item) { ShowItem(item); });
        connect(restore_, &QPushButton::clicked, this, [this] { RestoreBase(); });
    }

    // Page start, once the page has cleared its fields: the first item that has a value is shown, and a forced
    // use-default mark is set where the user cannot take it off.
    void ShowFirstItem() {
        const int first = radios_->FirstItem([this](int item) { return values_.HasItem(item); });
        if (first >= 0) {
            radios_->Button(first)->setChecked(true);
            ShowItem(first);
        }
        if (forcedDefault_ != 0) {
            useDefault_->setChecked(true);
            useDefault_->setEnabled(false);
        }
        Refresh();
    }

    // The values of the item just chosen in the controls.
    virtual void ShowItemValues() = 0;
    virtual void RestoreBase() = 0;
    virtual void Refresh() = 0;

    PageValues values_;
    int forcedDefault_ = 0;
    int currentItem_ = -1;
    StyleItemRadios* radios_;
    QCheckBox* useDefault_ = nullptr;
    QPushButton* restore_ = nullptr;
};

} // namespace studio
