/*
 * Builds two fixed-text note dialogs from shared helpers: AddLines stacks the labels, and
 * AddButton makes buttons that end the dialog with their own id, which exec then returns.
 */
#include "studio/element_dialogs/ProcedureNameDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

QPushButton* AddButton(QDialog& dialog, QHBoxLayout& row, const char* text, int id) {
    auto* button = new QPushButton(text, &dialog);
    row.addWidget(button);
    // Every button closes the dialog, the help one included, so a caller learns of the wish for
    // help only from the result. Closing by Escape gives QDialog's 0, which is why the ids start
    // at 1.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.done(id); });
    return button;
}

void AddLines(QDialog& dialog, QVBoxLayout& layout, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        layout.addWidget(new QLabel(line, &dialog));
}

} // namespace

CNameIsProcDlg::CNameIsProcDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Неверное имя файла");
    auto* layout = new QVBoxLayout(this);
    AddLines(*this, *layout,
             {"Открытие или сохранение схемы ФБД возможно только под именем,",
              "соответствующим правилам назначения имен процедурам VELMORА."});
    // The row is made without a parent; addLayout below hands it to the outer layout, which then
    // owns it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The default button answers Enter, so Enter closes the note rather than asking for help.
    AddButton(*this, *row, "Закрыть", CloseId)->setDefault(true);
    AddButton(*this, *row, "Справка", HelpId);
    layout->addLayout(row);
}

CRuleProcNameDlg::CRuleProcNameDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Назначение имени процедуры в DOZEDOR");
    auto* layout = new QVBoxLayout(this);
    AddLines(*this, *layout,
             {"Правила назначения имени процедуры в DOZEDOR :", "1. Имя процедуры может начинаться только с буквы",
              "2. Далее могут следовать буквы, цифры или символ подчеркивания '_'",
              "3. Буквы в имени процедуры могут быть русского или латинского алфавитов"});
    auto* row = new QHBoxLayout;
    row->addStretch();
    AddButton(*this, *row, "Закрыть", 1)->setDefault(true);
    layout->addLayout(row);
}

} // namespace studio
