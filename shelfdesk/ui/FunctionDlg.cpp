/*
 * Edits one function with its arguments and results on a working copy, shown_, which is assigned
 * to model_ only when accept() succeeds. The lists and their current rows live in shown_ and are
 * drawn from it by UpdateControls(). The text fields and check boxes go the other way:
 * StoreFields() reads them into shown_ before a list operation, before a row dialog and on OK.
 * List buttons therefore follow one path: store the fields, change shown_, redraw.
 */
#include "shelfdesk/ui/FunctionDlg.h"

#include "platform/ui/ColumnCaptionFit.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "shelfdesk/core/ArgumentTypes.h"
#include "shelfdesk/ui/ArgumentDialogs.h"
#include "shelfdesk/ui/DialogRefusal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTreeWidget>

namespace shelfdesk {

namespace {

// Rewrites a list in place from its rows and selects the current one.
template <class Row, class Texts>
void RefillList(QTreeWidget* list, const std::vector<Row>& rows, std::size_t current, Texts texts) {
    // Surplus rows go from the end. takeTopLevelItem() hands over ownership, so the item has to be
    // deleted here.
    while (list->topLevelItemCount() > static_cast<int>(rows.size())) {
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    }
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // An item constructed with the list as parent appends itself. Rows are visited in order,
        // so a missing row is always the next one and lands at `index`.
        QTreeWidgetItem* item = static_cast<int>(index) < list->topLevelItemCount()
                                    ? list->topLevelItem(static_cast<int>(index))
                                    : new QTreeWidgetItem(list);
        const QStringList columns = texts(index, rows[index]);
        for (int column = 0; column < columns.size(); ++column) {
            item->setText(column, columns[column]);
        }
        // The selection belongs to the item, not to the row's data, and items are reused; without
        // this an old row could stay selected beside the current one.
        item->setSelected(false);
    }
    // For an empty list no index is in range, and nothing is selected.
    if (current < rows.size()) {
        list->topLevelItem(static_cast<int>(current))->setSelected(true);
        list->setCurrentItem(list->topLevelItem(static_cast<int>(current)));
    }
}

} // namespace

// The numbers given to WithId() become object names, by which AcceptOrRefuse() finds the control
// to focus, so they have to agree with the ids used in the checks. The lists and the OK button are
// created before the closing UpdateControls(), which uses them all.
FunctionDlg::FunctionDlg(FunctionDlgModel& model, QWidget* parent)
    : QDialog(parent), model_(model), shown_(model), number_(WithId(new QLineEdit(this), 1046)),
      name1_(WithId(new QLineEdit(this), 1022)), name2_(WithId(new QLineEdit(this), 1023)),
      exportName_(WithId(new QLineEdit(this), 1028)), description_(WithId(new QLineEdit(this), 1003)),
      numbering_(WithId(new QCheckBox(QStringLiteral("Номер алгоблока"), this), 1020)),
      bindKind_(WithId(new QComboBox(this), 1058)),
      variableInputs_(WithId(new QCheckBox(QStringLiteral("Переменное количество входов"), this), 1043)),
      variableOutputs_(WithId(new QCheckBox(QStringLiteral("Переменное количество выходов"), this), 1044)) {
    setWindowTitle(QString::fromStdString(model.Caption()));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Библиотека"),
                 WithId(new QLabel(QString::fromStdString(model.libraryName), this), 1060));
    form->addRow(QStringLiteral("Номер функции"), number_);
    form->addRow(QStringLiteral("Название функции 1"), name1_);
    form->addRow(QStringLiteral("Название функции 2"), name2_);
    form->addRow(QStringLiteral("Название экспортируемой функции"), exportName_);
    form->addRow(QStringLiteral("Описание"), description_);
    form->addRow(numbering_);
    form->addRow(QStringLiteral("Тип привязки"), bindKind_);
    form->addRow(variableInputs_);
    form->addRow(variableOutputs_);
    layout->addLayout(form);
    auto* lists = new QHBoxLayout;
    lists->addWidget(MakeList(
        args_, argButtons_, 1062, 1019, 1027,
        {QStringLiteral("№"), QStringLiteral("Название"), QStringLiteral("Тип"), QStringLiteral("По умолчанию")},
        "аргумент"));
    lists->addWidget(MakeList(rets_, retButtons_, 1021, 1034, 1039,
                              {QStringLiteral("№"), QStringLiteral("Название"), QStringLiteral("Тип")},
                              "возвращаемое значение"));
    layout->addLayout(lists);
    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);

    bindKind_->addItems({QStringLiteral("Нет"), QStringLiteral("К платформе")});
    // activated() is sent for a choice by the user, not for setCurrentIndex(). A kind the box
    // cannot show thus stays in shown_ until the user picks another, and StoreFields() need not
    // read this box.
    connect(bindKind_, &QComboBox::activated, this, [this](int index) { shown_.bindKind = index; });
    // Lets only digits be typed but sets no limit on their number and accepts an empty field, so
    // StoreFields() still has to test the value.
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), number_));
    number_->setText(QString::fromStdString(shown_.numberText));
    name1_->setText(QString::fromStdString(shown_.data.name1));
    name2_->setText(QString::fromStdString(shown_.data.name2));
    exportName_->setText(QString::fromStdString(shown_.data.executeName));
    description_->setText(QString::fromStdString(shown_.data.description));
    numbering_->setChecked(shown_.data.isNumbering != 0);
    variableInputs_->setChecked(shown_.data.isArgsCountIndefinite != 0);
    variableOutputs_->setChecked(shown_.data.isRetsCountIndefinite != 0);

    // True asks for a new row, false for the properties of the current one.
    connect(argButtons_.add, &QToolButton::clicked, this, [this] { EditArg(true); });
    connect(argButtons_.properties, &QToolButton::clicked, this, [this] { EditArg(false); });
    // Removing and moving change shown_ alone; ArgOperation() stores the fields before and redraws
    // the lists after.
    connect(argButtons_.remove, &QToolButton::clicked, this, [this] { ArgOperation([this] { shown_.DeleteArg(); }); });
    connect(argButtons_.up, &QToolButton::clicked, this, [this] { ArgOperation([this] { shown_.MoveArgUp(); }); });
    connect(argButtons_.down, &QToolButton::clicked, this, [this] { ArgOperation([this] { shown_.MoveArgDown(); }); });
    connect(retButtons_.add, &QToolButton::clicked, this, [this] { EditRet(true); });
    connect(retButtons_.properties, &QToolButton::clicked, this, [this] { EditRet(false); });
    connect(retButtons_.remove, &QToolButton::clicked, this, [this] { ArgOperation([this] { shown_.DeleteRet(); }); });
    connect(retButtons_.up, &QToolButton::clicked, this, [this] { ArgOperation([this] { shown_.MoveRetUp(); }); });
    connect(retButtons_.down, &QToolButton::clicked, this, [this] { ArgOperation([this] { shown_.MoveRetDown(); }); });
    // The clicked row becomes the one that the buttons act on. The redraw is needed because moving
    // up or down depends on its position.
    connect(args_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        shown_.currentArg = static_cast<std::size_t>(args_->indexOfTopLevelItem(item));
        UpdateControls();
    });
    connect(rets_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        shown_.currentRet = static_cast<std::size_t>(rets_->indexOfTopLevelItem(item));
        UpdateControls();
    });
    UpdateControls();
}

// Builds the group for either list and hands back the list and its buttons through the references,
// which the constructor then connects. The listId decides between the two: 1062 means arguments,
// any other value results. firstButtonId names just the add button; the ids for remove, up and
// down are chosen inside.
QWidget* FunctionDlg::MakeList(QTreeWidget*& list, ListButtons& buttons, int listId, int firstButtonId,
                               int propertiesId, const QStringList& columns, const char* what) {
    auto* box = new QGroupBox(listId == 1062 ? QStringLiteral("Входы") : QStringLiteral("Выходы"), this);
    auto* layout = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    const auto button = [this, row](int id, const char* pictogram, const QString& tip) {
        auto* made = WithId(new QToolButton(this), id);
        ui::Decorate(*made, QString::fromLatin1(pictogram), tip);
        row->addWidget(made);
        return made;
    };
    const QString name = QString::fromUtf8(what);
    const bool isArg = listId == 1062;
    // The Russian adjective has to agree in gender with the noun in `what`, so the two lists need
    // different wording.
    buttons.add = button(firstButtonId, "row-add",
                         (isArg ? QStringLiteral("Создать новый ") : QStringLiteral("Создать новое ")) + name);
    buttons.remove = button(isArg ? 1024 : 1035, "row-delete", QStringLiteral("Удалить ") + name);
    buttons.up = button(isArg ? 1025 : 1036, "move-up", QStringLiteral("Переместить ") + name + " вверх");
    buttons.down = button(isArg ? 1026 : 1037, "move-down", QStringLiteral("Переместить ") + name + " вниз");
    buttons.properties =
        button(propertiesId, "project-properties",
               isArg ? QStringLiteral("Свойства аргумента") : QStringLiteral("Свойства возвращаемого значения"));
    buttons.properties->setText(QStringLiteral("Свойства..."));
    buttons.properties->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addStretch();
    layout->addLayout(row);
    list = WithId(new QTreeWidget(box), listId);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    // The header is not clickable: the order of the rows is the order of the arguments or results,
    // not something to sort by.
    list->header()->setSectionsClickable(false);
    // One width for each column of the longer list. The results have three columns and use 25, 90
    // and 50; a fifth column would read past the end of the array.
    const int widths[] = {25, 90, 50, 90};
    for (int column = 0; column < columns.size(); ++column) {
        list->setColumnWidth(column, widths[column]);
    }
    // Comes after the fixed widths, which it adjusts to the captions.
    ui::FitColumnsToCaptions(*list->header());
    layout->addWidget(list);
    return box;
}

// Returns false only when the number may be edited and its text is neither empty nor readable. In
// that case it beeps, focuses the field and leaves the other fields of shown_ as they were.
bool FunctionDlg::StoreFields() {
    // Must come first, because ReadNumber() gets no argument and works on the model's own text.
    shown_.numberText = number_->text().toStdString();
    if (shown_.editable && shown_.systemLibrary && !shown_.ReadNumber() && !shown_.numberText.empty()) {
        QApplication::beep();
        number_->setFocus();
        return false;
    }
    // When no number can be read, as may happen with an empty field, data.number keeps its former
    // value.
    if (const auto number = shown_.ReadNumber()) {
        shown_.data.number = *number;
    }
    shown_.data.name1 = name1_->text().toStdString();
    shown_.data.name2 = name2_->text().toStdString();
    shown_.data.executeName = exportName_->text().toStdString();
    shown_.data.description = description_->text().toStdString();
    shown_.data.isNumbering = numbering_->isChecked() ? 1 : 0;
    shown_.data.isArgsCountIndefinite = variableInputs_->isChecked() ? 1 : 0;
    shown_.data.isRetsCountIndefinite = variableOutputs_->isChecked() ? 1 : 0;
    return true;
}

// The result of StoreFields() is not used: an unreadable number does not stop a list operation.
// What was typed stays in the controls, as UpdateControls() does not rewrite them, and accept()
// reads them again.
void FunctionDlg::ArgOperation(const std::function<void()>& operation) {
    StoreFields();
    operation();
    UpdateControls();
}

// Opens the argument or result dialog over the current row, or over a new row that becomes current.
template <class Dialog, class Model, class Row>
void FunctionDlg::EditRow(bool isNew, std::vector<Row>& rows, std::size_t& current,
                          void (FunctionDlgModel::*add)(const Row&)) {
    StoreFields();
    // Properties without a current row do nothing. A new row needs none.
    if (!isNew && current >= rows.size()) {
        return;
    }
    Model model;
    model.isNew = isNew;
    // Passed on so that a row of a function that cannot be edited can still be looked at, with the
    // dialog's fields and OK button disabled.
    model.editable = shown_.editable;
    if (!isNew) {
        model.data = rows[current];
    }
    Dialog dialog(model, this);
    // The row is edited in `model`, so cancelling leaves `rows` untouched. A new row goes through
    // the model's add function, while an existing one is replaced where it stands.
    if (dialog.exec() == QDialog::Accepted) {
        if (isNew) {
            (shown_.*add)(model.data);
        } else {
            rows[current] = model.data;
        }
    }
    UpdateControls();
}

void FunctionDlg::EditArg(bool isNew) {
    EditRow<FuncArgDlg, ArgumentDlgModel>(isNew, shown_.data.args, shown_.currentArg, &FunctionDlgModel::AddArg);
}

void FunctionDlg::EditRet(bool isNew) {
    EditRow<FuncRetDlg, ResultDlgModel>(isNew, shown_.data.rets, shown_.currentRet, &FunctionDlgModel::AddRet);
}

// Brings the enabled states, the binding kind and both lists in line with shown_. It does not
// write to the text fields or check boxes, so it can run at any time without losing what the user
// has typed.
void FunctionDlg::UpdateControls() {
    const bool editable = shown_.editable;
    // The number can be changed in a system library alone, which is also the condition under which
    // StoreFields() may refuse it.
    number_->setEnabled(editable && shown_.systemLibrary);
    for (QWidget* control : std::initializer_list<QWidget*>{name1_, name2_, exportName_, description_, numbering_,
                                                            bindKind_, variableInputs_, variableOutputs_, ok_}) {
        control->setEnabled(editable);
    }
    // Kinds 0 and 1 are the box's two entries. A kind of 2, for instance, gives -1 and shows none,
    // while shown_ keeps the 2.
    bindKind_->setCurrentIndex(shown_.bindKind <= 1 ? shown_.bindKind : -1);
    // Has to come before the refills: after a row is deleted the current index may lie past the
    // end, and the lists and buttons below use it.
    shown_.ClampCurrent();
    RefillList(args_, shown_.data.args, shown_.currentArg, [](std::size_t index, const FuncArgData& arg) {
        // Rows are numbered from 1 by position, so the numbers follow when a row is moved or
        // deleted.
        return QStringList{QString::number(index + 1), QString::fromStdString(arg.name),
                           QString::fromStdString(TypeShortName(arg.type)),
                           arg.hasDefault != 0 ? QString::fromStdString(arg.defaultText) : QStringLiteral("не задано")};
    });
    RefillList(rets_, shown_.data.rets, shown_.currentRet, [](std::size_t index, const FuncRetData& ret) {
        return QStringList{QString::number(index + 1), QString::fromStdString(ret.name),
                           QString::fromStdString(TypeShortName(ret.type))};
    });
    // With three rows and current 1, both moves are possible; with current 2, 2 + 1 is not below 3
    // and "down" is off. Adding to `current` rather than subtracting from `count` avoids unsigned
    // wraparound for an empty list.
    const auto enable = [editable](const ListButtons& buttons, std::size_t count, std::size_t current) {
        buttons.add->setEnabled(editable);
        buttons.remove->setEnabled(editable && count > 0);
        buttons.up->setEnabled(editable && current > 0);
        buttons.down->setEnabled(editable && count > 1 && current + 1 < count);
        // Does not depend on `editable`, so the rows of a read-only function can still be opened
        // for viewing.
        buttons.properties->setEnabled(count > 0);
    };
    enable(argButtons_, shown_.data.args.size(), shown_.currentArg);
    enable(retButtons_, shown_.data.rets.size(), shown_.currentRet);
}

// Two hurdles keep the dialog open: an unreadable number and a failed Check(), which shows its
// message and focuses the field concerned. The fields are stored first because Check() sees
// shown_, not the controls.
void FunctionDlg::accept() {
    if (!StoreFields()) {
        return;
    }
    if (AcceptOrRefuse(*this, shown_.Check())) {
        // Assigned before the dialog closes, so the result is in place when exec() returns.
        model_ = shown_;
        QDialog::accept();
    }
}

} // namespace shelfdesk
