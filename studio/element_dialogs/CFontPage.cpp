/*
 * Shows and edits the two fonts, one for the name and one for the text, of the style item
 * currently chosen. User changes go from a control into the tables of values_ under currentItem_,
 * and Refresh then works out colours and enabled states again. ShowValues goes the other way, from
 * tables to controls, with signals blocked so that showing an item never writes to it. The
 * overrides ShowItemValues, RestoreBase and Refresh plug this into the base page, which holds the
 * radio buttons and the use-default box.
 */
#include "studio/element_dialogs/CFontPage.h"

#include "platform/ui/widgets/SpinButtons.h"
#include "platform/ui/widgets/SpinPosition.h"
#include "studio/element_dialogs/ColourField.h"
#include "studio/element_dialogs/StyleItemRadios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace studio {

namespace {

using Font = FontPageValues::Font;

// Flags, FlagLabels and the flags array of each control group run in parallel: index 1 is Italic,
// its label and its check box. A change in the order of one must be made in the others.
constexpr std::array<FontPageValues::Property, 4> Flags = {FontPageValues::Bold, FontPageValues::Italic,
                                                           FontPageValues::Underline, FontPageValues::StrikeOut};
constexpr std::array<const char*, 4> FlagLabels = {"Жирный", "Курсив", "Подчеркивание", "Зачеркивание"};
constexpr int MaxFontSize = 72;

const CFBDDefaultData& Defaults() {
    return CFBDDefaultData::GetInstance();
}

// No value and 0 both show as unchecked, a negative value as the undecided state and a positive
// one as checked.
Qt::CheckState FlagState(const int* value) {
    if (value == nullptr || *value == 0)
        return Qt::Unchecked;
    return *value < 0 ? Qt::PartiallyChecked : Qt::Checked;
}

} // namespace

CFontPage::CFontPage(QWidget* parent) : StyleItemPage(FontStyleItems(), parent) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(radios_, 0, 0, 2, 1);
    layout->addWidget(BuildFontGroup("Название элемента", Font::Name), 0, 1);
    layout->addWidget(BuildFontGroup("Текст элемента", Font::Text), 1, 1);
    AddDefaultRow(*layout, 2, "Использовать по умолчанию");
}

// Builds the same controls for either font. The handlers capture the font, so each group writes
// only to its own tables, and they do nothing to the tables while no item is chosen.
QWidget* CFontPage::BuildFontGroup(const char* title, Font font) {
    auto* group = new QGroupBox(title, this);
    auto* form = new QFormLayout(group);
    FontControls& controls = controls_[Index(font)];
    controls.face = new QComboBox(group);
    form->addRow("Шрифт:", controls.face);
    auto* sizeField = new QWidget(group);
    auto* sizeRow = new QHBoxLayout(sizeField);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    controls.size = new QLineEdit(sizeField);
    sizeRow->addWidget(controls.size);
    sizeRow->addWidget(new ui::SpinButtons(*controls.size, ui::SpinRange{1, MaxFontSize}, sizeField));
    form->addRow("Размер:", sizeField);
    controls.colour = new ColourField(group);
    form->addRow("Цвет:", controls.colour);
    auto* flagRow = new QHBoxLayout;
    for (std::size_t index = 0; index < Flags.size(); ++index) {
        QCheckBox* box = new QCheckBox(FlagLabels[index], group);
        box->setTristate(true);
        controls.flags[index] = box;
        flagRow->addWidget(box);
        const FontPageValues::Property flag = Flags[index];
        // The box shows what the page decides, not what a click alone would make of it.
        connect(box, &QCheckBox::clicked, this, [this, box, font, flag] {
            // The click has already moved the box to its next state by itself. ToggleFlag changes
            // the stored value, and the box is then set from the table, so the two agree.
            if (currentItem_ >= 0)
                values_.ToggleFlag(currentItem_, font, flag);
            const QSignalBlocker blocker(box);
            box->setCheckState(FlagState(values_(font, flag).Find(currentItem_)));
            Refresh();
        });
    }
    form->addRow(flagRow);
    connect(controls.face, &QComboBox::currentIndexChanged, this, [this, font](int index) {
        // Index -1 means that no face is selected and must not reach the table.
        if (currentItem_ < 0 || index < 0)
            return;
        const std::string face = Controls(font).face->itemText(index).toStdString();
        if (!face.empty())
            values_.Face(font).Change(currentItem_, face);
        Refresh();
    });
    connect(controls.size, &QLineEdit::textChanged, this, [this, font](const QString& text) {
        if (currentItem_ < 0)
            return;
        // Text that yields no value leaves the stored size as it was, so a half-typed entry does
        // not wipe it.
        if (const auto size = ui::SpinFieldValue(text.toStdString()))
            values_(font, FontPageValues::Size).Change(currentItem_, *size);
        Refresh();
    });
    connect(controls.colour, &ColourField::ColourChosen, this, [this, font](const QColor& colour) {
        if (currentItem_ >= 0)
            values_(font, FontPageValues::Color).Change(currentItem_, ColorRefFromColor(colour));
        Refresh();
    });
    return group;
}

// Gives null for a property that is not one of the four flags, such as Size or Color.
QCheckBox* CFontPage::GetStyleBox(Font font, FontPageValues::Property flag) const {
    for (std::size_t index = 0; index < Flags.size(); ++index) {
        if (Flags[index] == flag)
            return Controls(font).flags[index];
    }
    return nullptr;
}

void CFontPage::Initialise() {
    for (const FontControls& controls : controls_) {
        // Clearing and filling the list moves its current index, which would otherwise be stored
        // as a face for the current item.
        const QSignalBlocker blocker(controls.face);
        controls.face->clear();
        QStringList faces;
        for (const QString& family : QFontDatabase::families()) {
            // Names that differ only in case are listed once, in keeping with ShowValues, which
            // looks a face up without regard to case.
            if (!faces.contains(family, Qt::CaseInsensitive))
                faces.push_back(family);
        }
        faces.sort(Qt::CaseInsensitive);
        controls.face->addItems(faces);
        // addItems has made the first face current; -1 shows that none is chosen yet.
        controls.face->setCurrentIndex(-1);
        controls.size->clear();
    }
    ShowFirstItem();
}

// Unlike a restore, choosing an item shows its use-default mark.
void CFontPage::ShowItemValues() {
    ShowValues();
    // When the default is forced, Refresh keeps the box ticked, so the item's own mark must not
    // replace that.
    if (forcedDefault_ == 0)
        useDefault_->setChecked(values_.Marks().IsMarked(currentItem_));
}

void CFontPage::ShowValues() {
    for (Font font : {Font::Name, Font::Text}) {
        const FontControls& controls = Controls(font);
        {
            const QSignalBlocker blocker(controls.face);
            const std::string* face = values_.Face(font).Find(currentItem_);
            // The whole name has to match here. A face that is not stored or not installed leaves
            // the list without a selection.
            controls.face->setCurrentIndex(
                face == nullptr ? -1 : controls.face->findText(QString::fromStdString(*face), Qt::MatchFixedString));
        }
        {
            const QSignalBlocker blocker(controls.size);
            const int* size = values_(font, FontPageValues::Size).Find(currentItem_);
            // A missing or negative size is shown as an empty field.
            controls.size->setText(size != nullptr && *size >= 0 ? QString::number(*size) : QString());
        }
        for (std::size_t index = 0; index < Flags.size(); ++index) {
            const QSignalBlocker blocker(controls.flags[index]);
            controls.flags[index]->setCheckState(FlagState(values_(font, Flags[index]).Find(currentItem_)));
        }
    }
}

void CFontPage::RestoreBase() {
    if (currentItem_ < 0)
        return;
    values_.RestoreBase(currentItem_, Defaults());
    ShowValues();
    // A second, looser search for the face: a listed name that merely begins with the stored one
    // is enough. The list is sorted, so the exact name, if present, comes before longer ones:
    // "Arial" is found before "Arial Black".
    for (Font font : {Font::Name, Font::Text}) {
        QComboBox* list = Controls(font).face;
        if (const std::string* face = values_.Face(font).Find(currentItem_)) {
            const QSignalBlocker blocker(list);
            const int found = list->findText(QString::fromStdString(*face), Qt::MatchStartsWith);
            list->setCurrentIndex(found);
        }
    }
    Refresh();
}

void CFontPage::Refresh() {
    // The colours first: taking the built-in text colour ends the use-default mark, which opens the other controls.
    for (Font font : {Font::Name, Font::Text}) {
        if (currentItem_ < 0)
            break;
        const FontControls& controls = Controls(font);
        // The swatch and the colour dialog can differ: the swatch shows what RefreshColor returns,
        // the dialog gets only the item's own stored colour, read after that call so that it sees
        // any change made there.
        const std::optional<int> shown = values_.RefreshColor(currentItem_, font, Defaults());
        controls.colour->GetSwatch()->SetColour(shown ? std::optional(ColorFromColorRef(*shown)) : std::nullopt);
        const int* own = values_(font, FontPageValues::Color).Find(currentItem_);
        controls.colour->SetDialogColour(own != nullptr ? std::optional(ColorFromColorRef(*own)) : std::nullopt);
    }
    radios_->EnableItems([this](int item) { return values_.HasItem(item); });
    // Each control below is open only if an item is chosen, the item is not marked as using the
    // default, and its table holds a value for the item.
    const bool open = currentItem_ >= 0 && !values_.Marks().IsMarked(currentItem_);
    for (Font font : {Font::Name, Font::Text}) {
        const FontControls& controls = Controls(font);
        controls.face->setEnabled(open && values_.Face(font).Has(currentItem_));
        controls.size->setEnabled(open && values_(font, FontPageValues::Size).Has(currentItem_));
        for (std::size_t index = 0; index < Flags.size(); ++index)
            controls.flags[index]->setEnabled(open && values_(font, Flags[index]).Has(currentItem_));
        controls.colour->setEnabled(open && values_(font, FontPageValues::Color).Has(currentItem_));
    }
    // A forced default ticks the box and also locks it.
    if (forcedDefault_ != 0)
        useDefault_->setChecked(true);
    useDefault_->setEnabled(forcedDefault_ == 0 && currentItem_ >= 0);
}

} // namespace studio
