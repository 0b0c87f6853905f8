/*
 * Lets the user edit a library's settings and asks for a library's password. LibraryDlg works on
 * shown_, its own copy of the caller's model: Load puts shown_ into the widgets, Store reads the
 * widgets back, and UpdateControls decides what may be changed. The browse buttons store the
 * fields before they act, so typed text survives the reload that follows. The caller's model is
 * written in accept, once shown_ has passed its check, so a cancelled dialog leaves it as it was.
 * PasswordDlg has a single field, which its caller reads back.
 */
#include "shelfdesk/ui/LibraryDialogs.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "shelfdesk/ui/DialogRefusal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace shelfdesk {

namespace {

QToolButton* BrowseButton(QWidget* parent, int id, const char* tip) {
    auto* button = WithId(new QToolButton(parent), id);
    button->setText(QStringLiteral("…"));
    button->setToolTip(QString::fromUtf8(tip));
    return button;
}

// Puts the field and its button side by side in a new widget without a parent. The layout makes
// both of them children of that row, and the row gets its owner when the form takes it in addRow.
QWidget* WithButton(QLineEdit* edit, QToolButton* button) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(button);
    return row;
}

} // namespace

LibraryDlg::LibraryDlg(LibraryDlgModel& model, QWidget* parent)
    : QDialog(parent), model_(model), shown_(model), name_(WithId(new QLineEdit(this), 1000)),
      file_(WithId(new QLineEdit(this), 1001)),
      browseFile_(BrowseButton(this, 1002, "Выбрать файл с описанием библиотеки")),
      description_(WithId(new QLineEdit(this), 1003)),
      protect_(WithId(new QCheckBox(QStringLiteral("Защитить паролем"), this), 1013)),
      password_(WithId(new QLineEdit(this), 1014)), confirmation_(WithId(new QLineEdit(this), 1015)),
      system_(WithId(new QCheckBox(QStringLiteral("Системная библиотека"), this), 1040)) {
    setWindowTitle(QString::fromStdString(model.Caption()));
    const char* tips[] = {
        "Выбрать файл с реализациями функций для Windows", "Выбрать файл с реализациями функций для Linux",
        "Выбрать файл с реализациями функций для QNX", "Выбрать файл с реализациями функций для Windows."};
    for (int index = 0; index < 4; ++index) {
        // The ids run in step with the index: fields 1005 to 1008, buttons 1009 to 1012, so index
        // 2 gives 1007 and 1011. The same index picks the label and the entry in shown_.modules,
        // so these orders must agree.
        modules_[index] = WithId(new QLineEdit(this), 1005 + index);
        browseModules_[index] = BrowseButton(this, 1009 + index, tips[index]);
    }
    password_->setEchoMode(QLineEdit::Password);
    confirmation_->setEchoMode(QLineEdit::Password);
    // The path is set through the browse button, which stores it in absolute form; the text can
    // still be selected and copied.
    file_->setReadOnly(true);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Название"), name_);
    form->addRow(QStringLiteral("Файл"), WithButton(file_, browseFile_));
    form->addRow(QStringLiteral("Описание"), description_);
    auto* protection = new QGroupBox(QStringLiteral("Защита паролем"), this);
    auto* protectionForm = new QFormLayout(protection);
    protectionForm->addRow(protect_);
    protectionForm->addRow(QStringLiteral("Пароль"), password_);
    protectionForm->addRow(QStringLiteral("Подтверждение"), confirmation_);
    form->addRow(protection);
    auto* marks = new QGroupBox(QStringLiteral("Дополнительные признаки"), this);
    (new QVBoxLayout(marks))->addWidget(system_);
    form->addRow(marks);
    auto* implementations = new QGroupBox(QStringLiteral("Файлы с реализациями функций"), this);
    auto* implementationForm = new QFormLayout(implementations);
    const char* labels[] = {"Для ОС Windows", "Для ОС Linux", "Для ОС QNX", "Для \"Отладчика\""};
    for (int index = 0; index < 4; ++index) {
        implementationForm->addRow(QString::fromUtf8(labels[index]),
                                   WithButton(modules_[index], browseModules_[index]));
    }
    form->addRow(implementations);
    QDialogButtonBox* buttons = ui::MakeOkCancelButtons(*this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    form->addRow(buttons);

    chooseDescriptionFile = [this](const QString& current) {
        return QFileDialog::getSaveFileName(this, windowTitle(), current,
                                            QStringLiteral("Описание библиотеки (*.kli)"));
    };
    chooseModuleFile = [this](const QString& current) {
        return QFileDialog::getOpenFileName(this, windowTitle(), current, QStringLiteral("Все файлы (*)"));
    };
    connect(protect_, &QCheckBox::toggled, this, [this] {
        // shown_.protect must be current before UpdateControls, which looks there and not at the
        // checkbox to enable the password fields.
        Store(shown_);
        UpdateControls();
    });
    connect(browseFile_, &QToolButton::clicked, this, [this] {
        Store(shown_);
        const QString chosen = chooseDescriptionFile(QString::fromStdString(shown_.file));
        if (!chosen.isEmpty()) {
            shown_.file = QFileInfo(chosen).absoluteFilePath().toStdString();
        }
        Load();
    });
    for (int index = 0; index < 4; ++index) {
        connect(browseModules_[index], &QToolButton::clicked, this, [this, index] {
            Store(shown_);
            const QString chosen = chooseModuleFile(QString::fromStdString(shown_.modules[index]));
            if (!chosen.isEmpty()) {
                // Just the file name is kept, without its folder: choosing /work/impl/lib.so
                // stores lib.so. The description file above keeps its full path instead.
                shown_.modules[index] = QFileInfo(chosen).fileName().toStdString();
            }
            Load();
        });
    }
    // Comes after everything is built, because Load ends in UpdateControls, which uses the browse
    // buttons and ok_.
    Load();
}

void LibraryDlg::Load() {
    name_->setText(QString::fromStdString(shown_.name));
    file_->setText(QString::fromStdString(shown_.file));
    description_->setText(QString::fromStdString(shown_.description));
    protect_->setChecked(shown_.protect);
    password_->setText(QString::fromStdString(shown_.password));
    confirmation_->setText(QString::fromStdString(shown_.confirmation));
    system_->setChecked(shown_.systemLibrary);
    for (int index = 0; index < 4; ++index) {
        modules_[index]->setText(QString::fromStdString(shown_.modules[index]));
    }
    UpdateControls();
}

// Does not touch systemLibrary: its checkbox stays disabled, so the value in the model is still
// the right one.
void LibraryDlg::Store(LibraryDlgModel& model) const {
    model.name = name_->text().toStdString();
    model.file = file_->text().toStdString();
    model.description = description_->text().toStdString();
    model.protect = protect_->isChecked();
    model.password = password_->text().toStdString();
    model.confirmation = confirmation_->text().toStdString();
    for (int index = 0; index < 4; ++index) {
        model.modules[index] = modules_[index]->text().toStdString();
    }
}

// Rights come from shown_.editable. Without it the text fields turn read-only, so their text can
// still be read and copied, and OK is disabled, which leaves Cancel as the button to use. The
// password fields also need shown_.protect, and the description file can be chosen just for a new
// library.
void LibraryDlg::UpdateControls() {
    const bool editable = shown_.editable;
    for (QLineEdit* edit : {name_, description_}) {
        edit->setReadOnly(!editable);
    }
    for (QLineEdit* edit : modules_) {
        edit->setReadOnly(!editable);
    }
    browseFile_->setEnabled(editable && shown_.isNew);
    protect_->setEnabled(editable);
    password_->setEnabled(editable && shown_.protect);
    confirmation_->setEnabled(editable && shown_.protect);
    system_->setEnabled(false);
    for (QToolButton* button : browseModules_) {
        button->setEnabled(editable);
    }
    ok_->setEnabled(editable);
}

// The fields are stored first because Check judges shown_. When AcceptOrRefuse returns false, the
// base accept is not called: the dialog stays open with the entered text and model_ is unchanged.
void LibraryDlg::accept() {
    Store(shown_);
    if (AcceptOrRefuse(*this, shown_.Check(windowTitle().toStdString()))) {
        model_ = shown_;
        QDialog::accept();
    }
}

PasswordDlg::PasswordDlg(const std::string& libraryName, QWidget* parent)
    : QDialog(parent), password_(WithId(new QLineEdit(this), 1014)) {
    setWindowTitle(QStringLiteral("Введите пароль"));
    password_->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Библиотека"), WithId(new QLabel(QString::fromStdString(libraryName), this), 1059));
    form->addRow(QStringLiteral("Пароль"), password_);
    form->addRow(ui::MakeOkCancelButtons(*this));
}

// Returns the text as typed even after Cancel, so the caller must look at the dialog's result
// first.
std::string PasswordDlg::GetPassword() const {
    return password_->text().toStdString();
}

} // namespace shelfdesk
