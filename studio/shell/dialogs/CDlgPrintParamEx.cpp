/*
 * Connects the numbering controls to a PageNumbering model that decides what is chosen and what is
 * enabled. User input goes into model_ through the signal handlers, and Show copies the model's
 * mode, format, texts and enabled states back to the widgets. The start number, the position and
 * the marker boxes are loaded once in the constructor and afterwards only send their values to the
 * model. Confirm finishes the exchange when the surrounding sheet is accepted.
 */
#include "studio/shell/dialogs/CDlgPrintParamEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace studio {

namespace {

// The index in this array is the number handed to SetPosition and taken from GetPosition, so
// "Сверху" is 2. Another order would change what a kept value means.
constexpr const char* Positions[] = {"Слева", "Справа", "Сверху", "Снизу", "По короткой стороне", "По длинной стороне"};

} // namespace

CDlgPrintParamEx::CDlgPrintParamEx(PrintSettings& settings, QWidget* parent)
    : QWidget(parent), model_(settings), numberGroup_(new QGroupBox(QStringLiteral("Номер"), this)),
      startLabel_(new QLabel(this)), start_(new QSpinBox(this)),
      positionLabel_(new QLabel(QStringLiteral("Расположение"), this)), position_(new QComboBox(this)),
      marks_(new QCheckBox(QStringLiteral("Устанавливать"), this)),
      borders_(new QCheckBox(QStringLiteral("Печатать границы маркеров"), this)), example_(new QLabel(this)) {
    auto* numbering = new QGroupBox(QStringLiteral("Нумерация страниц"), this);
    auto* numberingLayout = new QVBoxLayout(numbering);
    modeButtons_[PrintSettings::Through] = Radio(QStringLiteral("Сквозная (<№Стр>)"), numbering);
    modeButtons_[PrintSettings::PerFile] = Radio(QStringLiteral("Для каждого файла"), numbering);
    modeButtons_[PrintSettings::NoNumber] = Radio(QStringLiteral("Без номера"), numbering);
    // A map runs in key order, so the buttons stand by the value of their mode and not in the
    // order they were created.
    for (const auto& [mode, button] : modeButtons_) {
        numberingLayout->addWidget(button);
    }

    auto* formatLayout = new QVBoxLayout(numberGroup_);
    formatButtons_[PrintSettings::PageOnly] = Radio(QStringLiteral("<№Стр>"), numberGroup_);
    formatButtons_[PrintSettings::PageOfTotal] = Radio(QStringLiteral("Стр<№Стр.>из<Всего стр.>"), numberGroup_);
    formatButtons_[PrintSettings::SectionAndPage] = Radio(QStringLiteral("<№ Раздела> -< №Стр.>"), numberGroup_);
    formatButtons_[PrintSettings::FileAndPage] =
        Radio(QStringLiteral("<Имя файла>(<№Стр.>из<Всего стр>)"), numberGroup_);
    // Kept for the stored format values; the pages never offer them.
    formatButtons_[PrintSettings::PageOnly]->hide();
    formatButtons_[PrintSettings::PageOfTotal]->hide();
    for (const auto& [format, button] : formatButtons_) {
        formatLayout->addWidget(button);
    }
    auto* startRow = new QHBoxLayout;
    start_->setObjectName(QStringLiteral("1785"));
    start_->setRange(1, 1000);
    startRow->addWidget(startLabel_);
    startRow->addWidget(start_);
    formatLayout->addLayout(startRow);
    auto* exampleRow = new QHBoxLayout;
    example_->setObjectName(QStringLiteral("1794"));
    exampleRow->addWidget(new QLabel(QStringLiteral("Примеры:"), numberGroup_));
    exampleRow->addWidget(example_);
    formatLayout->addLayout(exampleRow);
    auto* positionRow = new QHBoxLayout;
    position_->setObjectName(QStringLiteral("1789"));
    for (const char* text : Positions) {
        position_->addItem(QString::fromUtf8(text));
    }
    positionRow->addWidget(positionLabel_);
    positionRow->addWidget(position_);
    formatLayout->addLayout(positionRow);

    auto* markers = new QGroupBox(QStringLiteral("Межстраничные маркеры"), this);
    auto* markersLayout = new QVBoxLayout(markers);
    marks_->setObjectName(QStringLiteral("1786"));
    borders_->setObjectName(QStringLiteral("1787"));
    markersLayout->addWidget(marks_);
    markersLayout->addWidget(borders_);

    auto* layout = new QGridLayout(this);
    layout->addWidget(numbering, 0, 0);
    layout->addWidget(markers, 1, 0);
    layout->addWidget(numberGroup_, 0, 1, 2, 1);

    for (const auto& [mode, button] : modeButtons_) {
        // value = mode copies the key into the handler, which outlives the loop variables. clicked
        // is used because setChecked does not send it, so Show can set the buttons without
        // entering the handlers again.
        connect(button, &QRadioButton::clicked, this, [this, value = mode] {
            model_.ChooseMode(value);
            Show();
        });
    }
    for (const auto& [format, button] : formatButtons_) {
        connect(button, &QRadioButton::clicked, this, [this, value = format] {
            model_.ChooseFormat(value);
            Show();
        });
    }
    // toggled also answers setChecked, so loading a ticked box below already passes through the
    // model and Show.
    connect(marks_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetCrossPageMarks(on);
        Show();
    });
    connect(borders_, &QCheckBox::toggled, this, [this](bool on) { model_.SetMarkerBorders(on); });
    connect(position_, &QComboBox::currentIndexChanged, this, [this](int index) { model_.SetPosition(index); });
    connect(start_, &QSpinBox::valueChanged, this, [this](int value) { model_.SetFirstNumber(value); });

    // These come after the connections, so a value that differs from the widget's initial one is
    // written back to the model. An equal one sends no signal, hence the plain call of Show at the
    // end.
    start_->setValue(model_.GetFirstNumber());
    position_->setCurrentIndex(model_.GetPosition());
    marks_->setChecked(model_.GetCrossPageMarks());
    borders_->setChecked(model_.GetMarkerBorders());
    Show();
}

// With exclusivity off, a click on the checked button unchecks it; the Show in its handler then
// sets it again from the model.
QRadioButton* CDlgPrintParamEx::Radio(const QString& text, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setAutoExclusive(false); // the model decides which is on
    return button;
}

void CDlgPrintParamEx::Activate() {
    model_.Activate();
    Show();
}

void CDlgPrintParamEx::Confirm() {
    // The box holds 1 to 1000. A model value of 0 would be shown as 1 without a signal, the box
    // being at 1 already, so the shown number is passed on here before the model confirms.
    model_.SetFirstNumber(start_->value());
    model_.Confirm();
}

void CDlgPrintParamEx::Show() {
    // Each button is compared on its own: at most one of a group is on, and none if the model's
    // value has no button.
    for (const auto& [mode, button] : modeButtons_) {
        button->setChecked(model_.GetMode() == mode);
    }
    for (const auto& [format, button] : formatButtons_) {
        button->setChecked(model_.GetFormat() == format);
    }
    const PageNumberingControls& controls = model_.GetControls();
    modeButtons_[PrintSettings::PerFile]->setEnabled(controls.perFileMode);
    formatButtons_[PrintSettings::PageOnly]->setEnabled(controls.pageFormat);
    formatButtons_[PrintSettings::PageOfTotal]->setEnabled(controls.pageFormat);
    formatButtons_[PrintSettings::SectionAndPage]->setEnabled(controls.sectionFormats);
    formatButtons_[PrintSettings::FileAndPage]->setEnabled(controls.sectionFormats);
    startLabel_->setText(QString::fromStdString(model_.GetStartLabel()));
    start_->setEnabled(controls.start);
    startLabel_->setEnabled(controls.start);
    position_->setEnabled(controls.position);
    positionLabel_->setEnabled(controls.position);
    example_->setText(QString::fromStdString(model_.GetExample()));
    borders_->setEnabled(controls.markerBorders);
}

} // namespace studio
