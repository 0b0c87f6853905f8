/*
 * Implements the dialogs that list, edit, autofill and erase the pens of a plotter. CDlg_ListPen
 * owns the list widget, and the other three work on that list by reference, so their changes
 * appear in it at once. Each dialog marks the shared document modified itself after a change. In
 * the pen editor an index of -1 or an empty field means "leave this as it is", which lets one edit
 * serve several rows with different values.
 */
#include "curvesheet/ui/PenDialogs.h"

#include "curvesheet/CodeTables.h"
#include "curvesheet/CurveSheetCommands.h"
#include "curvesheet/RowTexts.h"
#include "curvesheet/ui/FilteredEdits.h"
#include "curvesheet/ui/TrendLists.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/StandardCommandIds.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>
#include <string_view>

namespace curvesheet {
namespace {

constexpr const char* NoFreeId = "Нет свободных идентификаторов перьев.";
constexpr const char* NoValueType = " ";
// The model knows Вещ64 as well, which the controller's drivers do not deliver: no pen is offered it.
constexpr std::string_view UndeliveredValueType = "VT_R8";

// Indexes the texts returned by RowTexts, so the order here must match the order of the columns
// there.
enum PenColumn { IdColumn, KindColumn, NumberColumn, ApertureColumn, ValueTypeColumn };

QComboBox* KindBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const CodeName& kind : VariableKinds) {
        box->addItem(QString::fromUtf8(kind.second));
    }
    return box;
}

// The blank entry sits at index 0 and one type is left out, so an index in this box is not an
// index into ValueTypes. Entries are therefore found and read back by their text.
QComboBox* ValueTypeBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QString::fromUtf8(NoValueType));
    for (const CodeName& type : ValueTypes) {
        if (type.first != UndeliveredValueType) {
            box->addItem(QString::fromUtf8(type.second));
        }
    }
    return box;
}

// Gives an empty string when nothing is chosen, which callers that must tell "no choice" apart
// test for by index beforehand.
std::string Selected(const QComboBox& box) {
    return box.currentIndex() < 0 ? std::string() : box.currentText().toStdString();
}

// Value types can be chosen only for a plotter with externalFill 1; a list without a current
// plotter counts as one without it.
bool DriverPlotter(const CListPen& list) {
    const Plotter* plotter = list.CurrentPlotter();
    return plotter != nullptr && plotter->params.externalFill.value == 1;
}

// The returned layout has no parent yet; the caller must add it to another layout, which then
// takes ownership.
QHBoxLayout* Buttons(QPushButton* accept, QPushButton* reject) {
    accept->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(reject);
    return buttons;
}

} // namespace

void FillPlotterBox(QComboBox& box, const TrendConfig& config, std::uint16_t selected) {
    box.clear();
    for (const Plotter& plotter : config.plotters) {
        box.addItem(QString::number(plotter.params.id.value), plotter.params.id.value);
    }
    // findData gives -1 for an id that is not in the configuration, and the box then shows no
    // plotter. The id is stored as item data, so readers need not parse the caption.
    box.setCurrentIndex(box.findData(selected));
}

CDlg_ListPen::CDlg_ListPen(TrendDocument& document, std::uint16_t plotterId, QWidget* parent)
    : QDialog(parent), document_(document) {
    setWindowTitle(QStringLiteral("Событийные перья"));
    plotters = new QComboBox(this);
    list = new CListPen(document, this);
    autofill = new QPushButton(QStringLiteral("Автозаполнение"), this);
    add = ui::MakeCommandButton(CurveSheetCommands(), CommandId::AddRow, this);
    edit = ui::MakeCommandButton(CurveSheetCommands(), CommandId::EditRow, this);
    remove = ui::MakeCommandButton(CurveSheetCommands(), ui::StandardCommandId::EditDeleteSelection, this);
    eraseRange = new QPushButton(QStringLiteral("Удалить диапазон"), this);
    auto* close = ui::MakeCommandButton(CurveSheetCommands(), ui::StandardCommandId::FileClose, this);
    close->setDefault(true);
    setWindowIcon(ui::Pictogram(QStringLiteral("pen")));
    close->setToolTip(QStringLiteral("Закрыть список перьев"));
    ui::Decorate(*autofill, QStringLiteral("auto-fill"),
                 QStringLiteral("Добавить по перу на каждую переменную БД из диапазона номеров"));
    add->setToolTip(QStringLiteral("Добавить перо"));
    edit->setToolTip(QStringLiteral("Изменить выделенные перья"));
    remove->setToolTip(QStringLiteral("Удалить выделенные перья"));
    ui::Decorate(*eraseRange, QStringLiteral("eraser"), QStringLiteral("Удалить перья самописца с ID из диапазона"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("ID самописца"), this));
    top->addWidget(plotters);
    top->addStretch();
    auto* side = new QVBoxLayout;
    for (QPushButton* button : {autofill, add, edit, remove, eraseRange}) {
        side->addWidget(button);
    }
    side->addStretch();
    side->addWidget(close);
    auto* middle = new QHBoxLayout;
    middle->addWidget(list, 1);
    middle->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    resize(800, 380);

    // Filled before currentIndexChanged is connected; otherwise the index changes during filling
    // would already load the list. The Load at the end of the constructor does it once, for the
    // final choice.
    FillPlotterBox(*plotters, document_.Config(), plotterId);
    connect(plotters, &QComboBox::currentIndexChanged, this, &CDlg_ListPen::Load);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &CDlg_ListPen::UpdateButtons);
    // A double click does not pass through the edit button and its enabled state, so Edit checks
    // the selection itself.
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CDlg_ListPen::Edit);
    // The list's items and keys act as the buttons do, and not while these are disabled.
    connect(list->editAction, &QAction::triggered, edit, &QPushButton::click);
    connect(list->deleteAction, &QAction::triggered, remove, &QPushButton::click);
    connect(add, &QPushButton::clicked, this, &CDlg_ListPen::Add);
    connect(edit, &QPushButton::clicked, this, &CDlg_ListPen::Edit);
    connect(remove, &QPushButton::clicked, this, &CDlg_ListPen::Delete);
    connect(autofill, &QPushButton::clicked, this, [this] {
        CDld_PenAutofill(document_, *list, this).exec();
        // The autofill dialog works on this dialog's list, so the buttons are brought in line with
        // the selection once it has closed.
        UpdateButtons();
    });
    connect(eraseRange, &QPushButton::clicked, this, [this] {
        CDlg_PenEraser(document_, *list, this).exec();
        UpdateButtons();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    Load();
}

void CDlg_ListPen::Load() {
    // Without a current entry the data is an invalid QVariant, and toUInt turns it into 0.
    list->Fill(static_cast<std::uint16_t>(plotters->currentData().toUInt()));
    UpdateButtons();
}

void CDlg_ListPen::UpdateButtons() {
    const bool selected = !list->selectedItems().isEmpty();
    edit->setEnabled(selected);
    remove->setEnabled(selected);
}

void CDlg_ListPen::Add() {
    try {
        // The document is marked only when AddPen reports success; when no identifier is free, the
        // exception skips the mark and the user gets a message.
        if (list->AddPen(PenParams())) {
            document_.SetModified();
        }
    } catch (const NoFreeIdError&) {
        ui::GetMessageService().Show(NoFreeId, "", ui::MessageIcon::Exclamation);
    }
    UpdateButtons();
}

void CDlg_ListPen::Edit() {
    if (!list->selectedItems().isEmpty()) {
        CDlg_EditPen(document_, *list, this).exec();
    }
}

// Relies on the remove button being disabled without a selection; the list's delete action goes
// through that button's click too.
void CDlg_ListPen::Delete() {
    list->DeleteSelected();
    UpdateButtons();
    document_.SetModified();
}

CDlg_EditPen::CDlg_EditPen(TrendDocument& document, CListPen& list, QWidget* parent)
    : QDialog(parent), document_(document), list_(list) {
    setWindowTitle(QStringLiteral("Перья - Настройка"));
    ids = new QLineEdit(this);
    ids->setReadOnly(true);
    kind = KindBox(this);
    number = new CEditNumber(this);
    number->SetRange(1, 32767);
    aperture = new CEditFloat(this);
    // Zero lies below the minimum of 0.0001 and is therefore passed as an exception. The upper
    // limit is the largest float, so the cast to float in Update stays in range.
    aperture->SetRange(0.0001, std::numeric_limits<float>::max(), {0.0});
    valueType = ValueTypeBox(this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ID пера"), ids);
    form->addRow(QStringLiteral("Тип переменной БД"), kind);
    form->addRow(QStringLiteral("Номер переменной в БД"), number);
    form->addRow(QStringLiteral("Апертура"), aperture);
    form->addRow(QStringLiteral("Тип значения"), valueType);
    auto* apply = new QPushButton(QStringLiteral("Применить"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    apply->setObjectName(QStringLiteral("apply"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(Buttons(apply, cancel));

    connect(apply, &QPushButton::clicked, this, [this] {
        // Both fields are checked before any row changes. The || stops at the first failure, so
        // the user sees one message and the focus stays on that field.
        if (!number->CheckBeforeApply() || !aperture->CheckBeforeApply()) {
            return;
        }
        list_.ApplyToSelected(Update());
        document_.SetModified();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Fill();
}

// The first selected row fills the fields; a field in which another row differs shows empty.
void CDlg_EditPen::Fill() {
    const std::vector<int> rows = list_.SelectedRows();
    if (rows.empty()) {
        return;
    }
    const bool driver = DriverPlotter(list_);
    const std::vector<std::string> first = list_.RowTexts(rows.front());
    kind->setCurrentIndex(kind->findText(QString::fromStdString(first[KindColumn])));
    number->setText(QString::fromStdString(first[NumberColumn]));
    aperture->setText(QString::fromStdString(first[ApertureColumn]));
    if (driver) {
        // A driver plotter's pen with no type text is shown as the first entry of ValueTypes. A
        // type that the box does not offer, such as VT_R8, gives index -1, and Update then leaves
        // the pen's type alone.
        const std::string type = first[ValueTypeColumn].empty() ? ValueTypes[0].second : first[ValueTypeColumn];
        valueType->setCurrentIndex(valueType->findText(QString::fromStdString(type)));
    } else {
        // Index 0 is the blank entry. It is not negative, so Update still passes its text through
        // ValueTypeCode although the box is disabled.
        valueType->setCurrentIndex(0);
        valueType->setEnabled(false);
    }
    CRegionMaker range;
    for (const int row : rows) {
        const std::vector<std::string> texts = list_.RowTexts(row);
        range.AddValue(list_.RowId(row));
        if (texts[KindColumn] != first[KindColumn]) {
            // -1 marks a kind that differs among the rows; Update skips it unless the user picks
            // one.
            kind->setCurrentIndex(-1);
        }
        for (const auto& [column, field] : {std::pair<int, CorrectedEdit*>{NumberColumn, number},
                                            std::pair<int, CorrectedEdit*>{ApertureColumn, aperture}}) {
            if (texts[column] != first[column]) {
                // Must come before clear, which emits textChanged at once: the check would
                // otherwise judge the empty text as not allowed.
                field->SetEmptyAllowed(true);
                field->clear();
            }
        }
        if (driver && texts[ValueTypeColumn] != first[ValueTypeColumn]) {
            valueType->setCurrentIndex(-1);
        }
    }
    std::string shown;
    range.Format(shown);
    ids->setText(QString::fromStdString(shown));
    // Comes last because setText and clear above run through the fields' checks, and a correction
    // there sets the modified mark. From here on the mark stands for what happens after filling.
    number->ClearModified();
    aperture->ClearModified();
}

// Sets only the values that are to reach every selected row. If the rows have numbers 5 and 9 and
// the user types just an aperture of 0.5, the number stays unset, while the aperture is set, along
// with the kind and value type if their boxes show a choice.
PenParams CDlg_EditPen::Update() const {
    PenParams update;
    if (kind->currentIndex() >= 0) {
        update.type.Set(KindCode(Selected(*kind)));
    }
    // The second test covers a field that was typed into and emptied again: it is modified, but
    // has no value to apply.
    if (number->IsModified() && !number->text().isEmpty()) {
        // The field's maximum of 32767 fits into 16 bits, so the cast loses nothing.
        update.number.Set(static_cast<std::uint16_t>(number->Value()));
    }
    if (aperture->IsModified() && !aperture->text().isEmpty()) {
        update.aperture.Set(static_cast<float>(aperture->Value()));
    }
    if (valueType->currentIndex() >= 0) {
        update.externalType.Set(ValueTypeCode(Selected(*valueType)));
    }
    return update;
}

CDld_PenAutofill::CDld_PenAutofill(TrendDocument& document, CListPen& list, QWidget* parent)
    : QDialog(parent), document_(document), list_(list) {
    setWindowTitle(QStringLiteral("Перья - Автозаполнение"));
    // A default PenParams supplies the suggested kind and aperture, so the dialog starts from the
    // same values as a newly added pen.
    const PenParams defaults;
    kind = KindBox(this);
    kind->setCurrentIndex(kind->findText(QString::fromStdString(KindName(defaults.type.value))));
    range = new CEditRegion(this);
    aperture = new QLineEdit(QString::fromStdString(FixedText(defaults.aperture.value)), this);
    valueType = ValueTypeBox(this);
    // Starts without a choice, and Add then leaves the type unset. For a plotter that is not
    // filled by a driver the box is disabled, so it stays that way.
    valueType->setCurrentIndex(-1);
    valueType->setEnabled(DriverPlotter(list_));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Тип переменной БД"), kind);
    form->addRow(QStringLiteral("Диапазон номеров переменных в БД"), range);
    form->addRow(QStringLiteral("Апертура"), aperture);
    form->addRow(QStringLiteral("Тип значения"), valueType);
    auto* addButton = new QPushButton(QStringLiteral("Добавить"), this);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    addButton->setObjectName(QStringLiteral("add"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(Buttons(addButton, close));

    connect(addButton, &QPushButton::clicked, this, &CDld_PenAutofill::Add);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// A number outside the variable numbers a pen can hold is refused before anything is added, so that a range
// typed too wide can neither flood the plotter with pens nor wrap into the 16-bit number.
void CDld_PenAutofill::Add() {
    PenParams pen;
    pen.type.Set(KindCode(Selected(*kind)));
    pen.aperture.Set(static_cast<float>(RealValue(aperture->text().toStdString())));
    if (valueType->currentIndex() >= 0) {
        pen.externalType.Set(ValueTypeCode(Selected(*valueType)));
    }
    // A failed check returns with the dialog still open, so the user can correct the range.
    if (!range->Validate()) {
        return;
    }
    // The open end is off: a piece such as 5- stands for 5 alone and cannot run on to the highest
    // number.
    const CRegionMaker ranges = range->Ranges(false);
    if (!ranges.Within(0, LargestNumber)) {
        ui::GetMessageService().Show(CEditRegion::InvalidRange, CEditRegion::ErrorCaption, ui::MessageIcon::None);
        return;
    }
    std::vector<std::int32_t> numbers;
    ranges.Expand(numbers);
    // Zero passes the bounds check but gets no pen. The ranges are sorted and merged, so it can
    // only be the first entry: 0-3 expands to 0, 1, 2, 3 and adds pens for 1, 2 and 3.
    if (!numbers.empty() && numbers.front() == 0) {
        numbers.erase(numbers.begin());
    }
    try {
        for (const std::int32_t value : numbers) {
            // The same pen object serves for the whole range, with only the number changing; kind,
            // aperture and value type stay as set above.
            pen.number.Set(static_cast<std::uint16_t>(value));
            if (list_.AddPen(pen)) {
                // Marked inside the loop, so that pens added before the identifiers run out still
                // count as a change; they are not taken back.
                document_.SetModified();
            }
        }
    } catch (const NoFreeIdError&) {
        ui::GetMessageService().Show(NoFreeId, "", ui::MessageIcon::Exclamation);
    }
    accept();
}

CDlg_PenEraser::CDlg_PenEraser(TrendDocument& document, CListPen& list, QWidget* parent)
    : QDialog(parent), document_(document), list_(list) {
    setWindowTitle(QStringLiteral("Перья - Удаление"));
    plotters = new QComboBox(this);
    // Starts with the plotter shown in the list, but the user may choose another, which Erase has
    // to handle differently.
    FillPlotterBox(*plotters, document_.Config(), list_.PlotterId());
    range = new CEditRegion(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Удалить из самописца"), plotters);
    form->addRow(QStringLiteral("Диапазон ID перьев"), range);
    auto* erase = new QPushButton(QStringLiteral("Удалить"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    erase->setObjectName(QStringLiteral("erase"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(Buttons(erase, cancel));

    connect(erase, &QPushButton::clicked, this, &CDlg_PenEraser::Erase);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlg_PenEraser::Erase() {
    if (!range->Validate()) {
        return;
    }
    // The open end is on here, unlike in the autofill: 5- is not cut down to 5 alone.
    const CRegionMaker ranges = range->Ranges(true);
    const auto plotterId = static_cast<std::uint16_t>(plotters->currentData().toUInt());
    // The index is tested first, because without a choice the id above reads as 0, which is no
    // selected plotter.
    Plotter* plotter = plotters->currentIndex() < 0 ? nullptr : document_.Config().FindPlotter(plotterId);
    if (plotter != nullptr) {
        // The ids are gathered before anything is deleted, since removing pens while looping over
        // plotter->pens would invalidate the loop's iterators.
        std::vector<std::uint16_t> matched;
        for (const PenParams& pen : plotter->pens) {
            if (ranges.Contains(pen.id.value)) {
                matched.push_back(pen.id.value);
            }
        }
        for (const std::uint16_t id : matched) {
            // Pens of the plotter on screen are deleted through the list, so that its rows follow;
            // for another plotter the list shows nothing of them, and the configuration is changed
            // directly.
            if (plotterId == list_.PlotterId()) {
                list_.DeletePen(id);
            } else {
                plotter->RemovePen(id);
            }
        }
        // A range that matches no pen leaves the modified mark alone, yet the dialog still closes.
        if (!matched.empty()) {
            document_.SetModified();
        }
    }
    accept();
}

} // namespace curvesheet
