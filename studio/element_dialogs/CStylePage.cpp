/*
 * Edits line, fill and size values of the current style item, kept in one table per property. A
 * change in a control goes through Apply, which writes the table entry of the current item and
 * then calls Refresh to bring colours, radio buttons and enabled states into line. The other way,
 * ShowItemValues copies table entries into the list and number controls with their signals
 * blocked, so that showing an item is not taken for an edit. Colours are shown by Refresh alone. A
 * negative current item means that there is none, and edits are then ignored.
 */
#include "studio/element_dialogs/CStylePage.h"

#include "platform/ui/widgets/SpinButtons.h"
#include "platform/ui/widgets/SpinPosition.h"
#include "studio/element_dialogs/ColourField.h"
#include "studio/element_dialogs/StyleItemRadios.h"
#include "studio/shell/controls/CLineStyleComboBox.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace studio {

namespace {

const CFBDDefaultData& Defaults() {
    return CFBDDefaultData::GetInstance();
}

// A missing or negative value leaves the field blank, while 0 is shown as "0". The blocker keeps
// textChanged from writing the shown number back to the table.
void ShowNumber(QLineEdit& edit, const int* value) {
    const QSignalBlocker blocker(&edit);
    edit.setText(value != nullptr && *value >= 0 ? QString::number(*value) : QString());
}

// An index outside the list becomes -1, which leaves the combo box without a choice: with 5
// entries, 4 is the last value shown and 5 gives -1.
void ShowListEntry(QComboBox& list, const int* value) {
    const QSignalBlocker blocker(&list);
    list.setCurrentIndex(value != nullptr && *value >= 0 && *value < list.count() ? *value : -1);
}

} // namespace

CStylePage::CStylePage(QWidget* parent) : StyleItemPage(ColourStyleItems(), parent) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(radios_, 0, 0, 3, 1);

    auto* line = new QGroupBox("Линия", this);
    auto* lineForm = new QFormLayout(line);
    lineColour_ = new ColourField(line);
    lineForm->addRow("Цвет:", lineColour_);
    pattern_ = new CLineStyleComboBox(line);
    lineForm->addRow("Шаблон:", pattern_);
    thickness_ = AddNumberField(line, 10);
    // The row takes the parent widget, which holds the edit together with its spin buttons.
    lineForm->addRow("Толщина:", thickness_->parentWidget());
    layout->addWidget(line, 0, 1);

    auto* fill = new QGroupBox("Заливка", this);
    auto* fillForm = new QFormLayout(fill);
    fillColour_ = new ColourField(fill);
    fillForm->addRow("Цвет:", fillColour_);
    fillStyle_ = new QComboBox(fill);
    fillForm->addRow("Стиль:", fillStyle_);
    layout->addWidget(fill, 1, 1);

    auto* size = new QGroupBox(this);
    auto* sizeForm = new QFormLayout(size);
    width_ = AddNumberField(size, 500);
    sizeForm->addRow("Ширина:", width_->parentWidget());
    height_ = AddNumberField(size, 1000);
    sizeForm->addRow("Высота:", height_->parentWidget());
    layout->addWidget(size, 2, 1);

    AddDefaultRow(*layout, 3, "Использовать  по умолчанию");

    // The connections are made after the controls are built and placed, so nothing done to them
    // above reaches Apply.
    connect(thickness_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ApplyText(StylePageValues::LineThickness, text); });
    connect(width_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ApplyText(StylePageValues::Width, text); });
    connect(height_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ApplyText(StylePageValues::Height, text); });
    connect(pattern_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Apply(StylePageValues::LinePattern, index); });
    connect(fillStyle_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Apply(StylePageValues::FillStyle, index); });
    connect(lineColour_, &ColourField::ColourChosen, this,
            [this](const QColor& colour) { Apply(StylePageValues::LineColor, ColorRefFromColor(colour)); });
    connect(fillColour_, &ColourField::ColourChosen, this,
            [this](const QColor& colour) { Apply(StylePageValues::FillColor, ColorRefFromColor(colour)); });
}

// Returns the edit, not the widget around it. Callers reach the whole field, spin buttons
// included, through parentWidget(), so the edit must stay a direct child of that widget.
QLineEdit* CStylePage::AddNumberField(QWidget* parent, int maximum) {
    auto* field = new QWidget(parent);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(field);
    row->addWidget(edit);
    row->addWidget(new ui::SpinButtons(*edit, ui::SpinRange{1, maximum}, field));
    return edit;
}

// The tables must be filled before this call, since the item shown first is chosen by the values
// they hold.
void CStylePage::Initialise() {
    thickness_->clear();
    width_->clear();
    height_->clear();
    ShowFirstItem();
}

void CStylePage::ShowItemValues() {
    ShowListEntry(*pattern_, values_[StylePageValues::LinePattern].Find(currentItem_));
    ShowListEntry(*fillStyle_, values_[StylePageValues::FillStyle].Find(currentItem_));
    ShowNumber(*thickness_, values_[StylePageValues::LineThickness].Find(currentItem_));
    ShowNumber(*width_, values_[StylePageValues::Width].Find(currentItem_));
    ShowNumber(*height_, values_[StylePageValues::Height].Find(currentItem_));
    // While a default is forced, the check box is left as it is and does not follow the mark of
    // the item.
    if (forcedDefault_ == 0)
        useDefault_->setChecked(values_.Marks().IsMarked(currentItem_));
}

void CStylePage::Apply(StylePageValues::Property property, int value) {
    if (currentItem_ < 0)
        return;
    // Refresh has to follow the change, because the swatches and the enabled states are worked out
    // from the tables.
    values_[property].Change(currentItem_, value);
    Refresh();
}

void CStylePage::ApplyText(StylePageValues::Property property, const QString& text) {
    // Text that gives no value is ignored, so the table keeps the last number that was accepted
    // while the user is still typing.
    if (const auto value = ui::SpinFieldValue(text.toStdString()))
        Apply(property, *value);
}

void CStylePage::RestoreBase() {
    if (currentItem_ < 0)
        return;
    values_.RestoreBase(currentItem_, Defaults());
    // Shows the restored numbers and list entries; the colours follow in Refresh.
    ShowItemValues();
    Refresh();
}

void CStylePage::Refresh() {
    // The colours first: taking a built-in colour ends the use-default mark, which opens the other controls.
    if (currentItem_ >= 0) {
        // The swatch gets the colour that the refresh returned, but the colour dialog gets only
        // the item's own table entry. An item without its own entry can thus show a colour while
        // its dialog stays shut.
        const auto show = [](ColourField& field, std::optional<int> colour, const int* own) {
            field.GetSwatch()->SetColour(colour ? std::optional(ColorFromColorRef(*colour)) : std::nullopt);
            field.SetDialogColour(own != nullptr ? std::optional(ColorFromColorRef(*own)) : std::nullopt);
        };
        const std::optional<int> line = values_.RefreshLineColor(currentItem_, Defaults());
        show(*lineColour_, line, values_[StylePageValues::LineColor].Find(currentItem_));
        const std::optional<int> fill = values_.RefreshFillColor(currentItem_, Defaults());
        show(*fillColour_, fill, values_[StylePageValues::FillColor].Find(currentItem_));
    }
    radios_->EnableItems([this](int item) { return values_.HasItem(item); });
    // Two conditions open a control: the item is not marked as default, and the table of that
    // property has an entry for it. An unmarked item with a width but no pattern gets the width
    // field enabled and the pattern list disabled. Without a current item all five controls are
    // disabled.
    const bool open = currentItem_ >= 0 && !values_.Marks().IsMarked(currentItem_);
    const auto enable = [&](QWidget* control, StylePageValues::Property property) {
        control->setEnabled(open && values_[property].Has(currentItem_));
    };
    enable(pattern_, StylePageValues::LinePattern);
    // Disabling the parent widget takes the spin buttons along with the edit.
    enable(thickness_->parentWidget(), StylePageValues::LineThickness);
    enable(fillStyle_, StylePageValues::FillStyle);
    enable(width_->parentWidget(), StylePageValues::Width);
    enable(height_->parentWidget(), StylePageValues::Height);
}

} // namespace studio
