/*
 * Shows the common values of the selected plotters in one form and writes the edits back to them,
 * and edits the archive path in a second, smaller form. The number fields are built from one
 * table, which ties a list column to a label, limits and the parameter it sets. Values come in as
 * the texts of the list rows, are compared row by row, and leave as a PlotterParams in which
 * untouched numbers stay unset, so that plotters keep the values in which they differ. Filling has
 * to end by clearing the modified marks, because the later update goes by them.
 */
#include "curvesheet/ui/PlotterDialogs.h"

#include "curvesheet/RowTexts.h"
#include "curvesheet/ui/FilteredEdits.h"
#include "curvesheet/ui/TrendLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace curvesheet {
namespace {

enum class Group { None, Operative, Archive };

// The limits are unsigned because the time unit goes up to 2592000000 ms, 30 days, which a signed
// 32-bit int cannot hold. The setter is a plain function pointer, so the lambdas in the table must
// capture nothing.
struct NumberField {
    int column;
    const char* label;
    Group group;
    std::uint32_t minimum;
    std::uint32_t maximum;
    bool zeroAllowed;
    void (*set)(PlotterParams&, std::uint32_t);
};

constexpr std::uint32_t Largest = 4294967295u;

// In the order the list shows them and "Применить" applies them.
const std::array<NumberField, 8> NumberFields{{
    {1, "Единица времени (мс)", Group::None, 1, 2592000000u, false,
     [](PlotterParams& p, std::uint32_t v) { p.timeUnit.Set(v); }},
    {3, "Дискретность\nтренда", Group::None, 1, Largest, false,
     [](PlotterParams& p, std::uint32_t v) { p.resolution.Set(v); }},
    {4, "Ёмкость", Group::Operative, 1, Largest, false,
     [](PlotterParams& p, std::uint32_t v) { p.operativeDepth.Set(v); }},
    {5, "Количество точек", Group::Operative, 3, 100000, true,
     [](PlotterParams& p, std::uint32_t v) { p.maxOperativePoints.Set(v); }},
    {6, "Ёмкость", Group::Archive, 0, Largest, false, [](PlotterParams& p, std::uint32_t v) { p.archiveDepth.Set(v); }},
    {7, "Количество точек", Group::Archive, 3, 100000, true,
     [](PlotterParams& p, std::uint32_t v) { p.maxArchivePoints.Set(v); }},
    {8, "Период сохранения", Group::Archive, 0, Largest, false,
     [](PlotterParams& p, std::uint32_t v) { p.savePeriod.Set(v); }},
    {10, "Количество файлов", Group::Archive, 2, 10, false,
     [](PlotterParams& p, std::uint32_t v) { p.atFilesNumber.Set(static_cast<std::uint16_t>(v)); }},
}};

// These two columns are edited by a combo box and a check box, so they have no entry in the number
// table and are handled separately in Fill and Update.
constexpr int SourceColumn = 2;
constexpr int CompressionColumn = 9;

} // namespace

CDlg_EditPlotter::CDlg_EditPlotter(TrendDocument& document, CListPlotter& list, QWidget* parent)
    : QDialog(parent), document_(document), list_(list) {
    setWindowTitle(QStringLiteral("Настройка самописца"));
    ids = new QLineEdit(this);
    ids->setReadOnly(true);
    source = new QComboBox(this);
    source->addItems({QString::fromUtf8(RuntimeSource), QString::fromUtf8(DriverSource)});
    compression = new QCheckBox(QStringLiteral("Сжатие    "), this);
    compression->setLayoutDirection(Qt::RightToLeft);

    auto* main = new QFormLayout;
    auto* operative = new QFormLayout;
    auto* archive = new QFormLayout;
    main->addRow(QStringLiteral("ID"), ids);
    for (std::size_t i = 0; i < NumberFields.size(); ++i) {
        const NumberField& field = NumberFields[i];
        numbers[i] = new CEditNumber(this);
        numbers[i]->setAlignment(Qt::AlignRight);
        // A field with zeroAllowed takes 0 besides its range, as with the point counts: 0 or 3 to
        // 100000, but not 1 or 2.
        numbers[i]->SetRange(field.minimum, field.maximum,
                             field.zeroAllowed ? std::vector<std::uint32_t>{0} : std::vector<std::uint32_t>{});
        QFormLayout* form = field.group == Group::Operative ? operative
                            : field.group == Group::Archive ? archive
                                                            : main;
        form->addRow(QString::fromUtf8(field.label), numbers[i]);
        // The source is column 2 of the list, so its row goes in right after that of column 1.
        if (field.column == 1) {
            main->addRow(QStringLiteral("Тип источника данных"), source);
        }
    }
    // By now the archive form holds columns 6, 7, 8 and 10 as rows 0 to 3. Inserting at 3 puts
    // column 9 between 8 and 10, so this has to follow the loop.
    archive->insertRow(3, compression);
    auto* operativeBox = new QGroupBox(QStringLiteral("Оперативный тренд"), this);
    operativeBox->setLayout(operative);
    auto* archiveBox = new QGroupBox(QStringLiteral("Архивный тренд"), this);
    archiveBox->setLayout(archive);

    auto* apply = new QPushButton(QStringLiteral("Применить"), this);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    apply->setObjectName(QStringLiteral("apply"));
    apply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(main);
    layout->addWidget(operativeBox);
    layout->addWidget(archiveBox);
    layout->addLayout(buttons);

    // The signal comes from a click and not from the setters Fill calls, so the flag means a
    // choice by the user. A mixed box goes from partial to checked on its first click; dropping
    // the third state then keeps the user from returning to partial.
    connect(compression, &QCheckBox::clicked, this, [this] {
        compressionClicked_ = true;
        compression->setTristate(false);
    });
    connect(apply, &QPushButton::clicked, this, &CDlg_EditPlotter::Apply);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

// The first selected row fills the fields; a field in which another row differs shows empty.
void CDlg_EditPlotter::Fill() {
    // Without a selection the fields stay as they were built.
    const std::vector<int> rows = list_.SelectedRows();
    if (rows.empty()) {
        return;
    }
    const std::vector<std::string> first = list_.RowTexts(rows.front());
    for (std::size_t i = 0; i < NumberFields.size(); ++i) {
        numbers[i]->setText(QString::fromStdString(first[NumberFields[i].column]));
    }
    // A text that is not in the box gives index -1, which Update takes as no choice.
    source->setCurrentIndex(source->findText(QString::fromStdString(first[SourceColumn])));
    compression->setChecked(first[CompressionColumn] != CompressionOff);

    CRegionMaker range;
    // Comparing with the first row alone is enough: for 10, 10, 20 the third row empties the
    // field, and nothing later fills it again.
    for (const int row : rows) {
        const std::vector<std::string> texts = list_.RowTexts(row);
        range.AddValue(list_.RowId(row));
        for (std::size_t i = 0; i < NumberFields.size(); ++i) {
            if (texts[NumberFields[i].column] != first[NumberFields[i].column]) {
                // A field emptied here must be allowed to stay empty, or the rows could not be
                // applied without giving them one common value.
                numbers[i]->SetEmptyAllowed(true);
                numbers[i]->clear();
            }
        }
        if (texts[SourceColumn] != first[SourceColumn]) {
            source->setCurrentIndex(-1);
        }
        if (texts[CompressionColumn] != first[CompressionColumn]) {
            compression->setTristate(true);
            compression->setCheckState(Qt::PartiallyChecked);
        }
    }
    std::string shown;
    range.Format(shown);
    ids->setText(QString::fromStdString(shown));
    // This comes after all the texts are set, so that from here on a modified field is one the
    // user typed in.
    for (CEditNumber* number : numbers) {
        number->ClearModified();
    }
}

PlotterParams CDlg_EditPlotter::Update() const {
    PlotterParams update;
    for (std::size_t i = 0; i < NumberFields.size(); ++i) {
        if (numbers[i]->IsModified() && !numbers[i]->text().isEmpty()) {
            NumberFields[i].set(update, numbers[i]->Value());
        }
    }
    // The source is set whenever one is shown, touched or not: index 0 is the runtime, 1 the
    // driver. Where the rows differ it is -1 and stays unset.
    if (source->currentIndex() >= 0) {
        update.externalFill.Set(source->currentIndex());
    }
    if (compressionClicked_) {
        update.compressedArchive.Set(compression->checkState() == Qt::Checked ? 1 : 0);
    }
    return update;
}

// Every number is checked before anything is written, so a rejected one leaves the plotters
// unchanged and the dialog open.
void CDlg_EditPlotter::Apply() {
    for (CEditNumber* number : numbers) {
        if (!number->CheckBeforeApply()) {
            return;
        }
    }
    list_.ApplyToSelected(Update());
    document_.SetModified();
    accept();
}

CDlg_GlobalParameters::CDlg_GlobalParameters(TrendDocument& document, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(QStringLiteral("Общие настройки"));
    path = new QLineEdit(this);
    // The limit counts UTF-16 units, while the path is stored as UTF-8, where a Cyrillic letter
    // takes two bytes.
    path->setMaxLength(PathLength);
    path->setMinimumWidth(300);
    std::string& archivePath = document_.Config().archivePath;
    if (archivePath.empty()) {
        archivePath = TrendConfig::DefaultArchivePath;
    }
    path->setText(QString::fromStdString(archivePath));

    auto* apply = new QPushButton(QStringLiteral("Применить"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    apply->setObjectName(QStringLiteral("apply"));
    apply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Путь к каталогу архивных трендов"), this));
    layout->addWidget(path);
    layout->addLayout(buttons);

    connect(apply, &QPushButton::clicked, this, [this] {
        document_.Config().archivePath = path->text().toStdString();
        document_.SetModified();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace curvesheet
