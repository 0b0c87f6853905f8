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

constexpr const char* Positions[] = {"Слева", "Справа", "Сверху", "Снизу", "По короткой стороне",
                                     "По длинной стороне"};

struct Choice {
    const char* id;
    int value;
};
constexpr Choice ModeButtons[] = {{"1784", PrintSettings::Through}, {"1051", PrintSettings::PerFile},
                                  {"1783", PrintSettings::NoNumber}};
constexpr Choice FormatButtons[] = {{"1045", PrintSettings::PageOnly},
                                    {"1050", PrintSettings::PageOfTotal},
                                    {"1052", PrintSettings::SectionAndPage},
                                    {"1053", PrintSettings::FileAndPage}};

} // namespace

CDlgPrintParamEx::CDlgPrintParamEx(PrintSettings& settings, QWidget* parent)
    : QWidget(parent), model_(settings), numberGroup_(new QGroupBox(QStringLiteral("Номер"), this)),
      startLabel_(new QLabel(this)), start_(new QSpinBox(this)), positionLabel_(new QLabel(QStringLiteral("Расположение"), this)),
      position_(new QComboBox(this)), marks_(new QCheckBox(QStringLiteral("Устанавливать"), this)),
      borders_(new QCheckBox(QStringLiteral("Печатать границы маркеров"), this)), example_(new QLabel(this)) {
    auto* numbering = new QGroupBox(QStringLiteral("Нумерация страниц"), this);
    auto* numberingLayout = new QVBoxLayout(numbering);
    numberingLayout->addWidget(Radio(QStringLiteral("Сквозная (<№Стр>)"), "1784", numbering));
    numberingLayout->addWidget(Radio(QStringLiteral("Для каждого файла"), "1051", numbering));
    numberingLayout->addWidget(Radio(QStringLiteral("Без номера"), "1783", numbering));

    auto* formatLayout = new QVBoxLayout(numberGroup_);
    auto* pageOnly = Radio(QStringLiteral("<№Стр>"), "1045", numberGroup_);
    auto* pageOfTotal = Radio(QStringLiteral("Стр<№Стр.>из<Всего стр.>"), "1050", numberGroup_);
    // Kept for the stored format values; the pages never offer them.
    pageOnly->hide();
    pageOfTotal->hide();
    formatLayout->addWidget(pageOnly);
    formatLayout->addWidget(pageOfTotal);
    formatLayout->addWidget(Radio(QStringLiteral("<№ Раздела> -< №Стр.>"), "1052", numberGroup_));
    formatLayout->addWidget(Radio(QStringLiteral("<Имя файла>(<№Стр.>из<Всего стр>)"), "1053", numberGroup_));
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

    for (const Choice& mode : ModeButtons) {
        connect(GetRadio(mode.id), &QRadioButton::clicked, this, [this, value = mode.value] {
            model_.ChooseMode(value);
            Show();
        });
    }
    for (const Choice& format : FormatButtons) {
        connect(GetRadio(format.id), &QRadioButton::clicked, this, [this, value = format.value] {
            model_.ChooseFormat(value);
            Show();
        });
    }
    connect(marks_, &QCheckBox::toggled, this, [this](bool on) {
        model_.SetCrossPageMarks(on);
        Show();
    });
    connect(borders_, &QCheckBox::toggled, this, [this](bool on) { model_.SetMarkerBorders(on); });
    connect(position_, &QComboBox::currentIndexChanged, this, [this](int index) { model_.SetPosition(index); });
    connect(start_, &QSpinBox::valueChanged, this, [this](int value) { model_.SetFirstNumber(value); });

    start_->setValue(model_.GetFirstNumber());
    position_->setCurrentIndex(model_.GetPosition());
    marks_->setChecked(model_.GetCrossPageMarks());
    borders_->setChecked(model_.GetMarkerBorders());
    Show();
}

QRadioButton* CDlgPrintParamEx::Radio(const QString& text, const char* controlId, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromUtf8(controlId));
    button->setAutoExclusive(false); // the model decides which is on
    return button;
}

QRadioButton* CDlgPrintParamEx::GetRadio(const char* controlId) const {
    return findChild<QRadioButton*>(QString::fromUtf8(controlId));
}

void CDlgPrintParamEx::Activate() {
    model_.Activate();
    Show();
}

void CDlgPrintParamEx::Confirm() {
    model_.SetFirstNumber(start_->value());
    model_.Confirm();
}

void CDlgPrintParamEx::Show() {
    for (const Choice& mode : ModeButtons) {
        GetRadio(mode.id)->setChecked(model_.GetMode() == mode.value);
    }
    for (const Choice& format : FormatButtons) {
        GetRadio(format.id)->setChecked(model_.GetFormat() == format.value);
    }
    const PageNumberingControls& controls = model_.GetControls();
    GetRadio("1051")->setEnabled(controls.perFileMode);
    GetRadio("1045")->setEnabled(controls.pageFormat);
    GetRadio("1050")->setEnabled(controls.pageFormat);
    GetRadio("1052")->setEnabled(controls.sectionFormats);
    GetRadio("1053")->setEnabled(controls.sectionFormats);
    startLabel_->setText(QString::fromStdString(model_.GetStartLabel()));
    start_->setEnabled(controls.start);
    startLabel_->setEnabled(controls.start);
    position_->setEnabled(controls.position);
    positionLabel_->setEnabled(controls.position);
    example_->setText(QString::fromStdString(model_.GetExample()));
    borders_->setEnabled(controls.markerBorders);
}

} // namespace studio
