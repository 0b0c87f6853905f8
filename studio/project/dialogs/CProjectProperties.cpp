/*
 * Lets the user choose a platform from a catalogue, along with the database link and the variable
 * check, and hands the result over through GetChoice. The constructor loads the catalogue and
 * builds the controls; the first show fills them from the members, so values must be set before
 * that. A platform of kind 1 or 3 opens the database controls and makes accept check them. accept
 * copies the controls into the members while it checks, so GetChoice should be read only after the
 * dialog was accepted.
 */
#include "studio/project/dialogs/CProjectProperties.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/ProjectEnvironment.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/ProjectTexts.h"
#include "studio/project/WorkstationAddresses.h"
#include "studio/project/dialogs/BrowseFolderField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace studio {

namespace {

// Every control made here starts disabled and has to be enabled on purpose. OnInitDialog does it
// for the platform list and the variable check, OnPlatformChanged for the database controls; the
// name, the folder and its button stay locked.
template <typename Control> Control* Named(Control* control, int id) {
    control->setObjectName(QString::number(id));
    control->setEnabled(false);
    return control;
}

} // namespace

CProjectProperties::CProjectProperties(int /*mode*/, QWidget* parent, const std::string& catalogueFile)
    : QDialog(parent), platforms_([] { return nullptr; }), fileNameEdit_(Named(new QLineEdit(this), FileNameEdit)),
      folderEdit_(Named(new QLineEdit(this), FolderEdit)), platformList_(Named(new QComboBox(this), PlatformList)),
      dbPathLabel_(Named(new QLabel("Путь к БД канала:", this), DbPathLabel)),
      dbPathEdit_(Named(new QLineEdit(this), DbPathEdit)),
      dbBrowseButton_(Named(new QPushButton("...", this), DbBrowseButton)),
      addressLabel_(Named(new QLabel("IP адрес:", this), AddressLabel)),
      addressList_(Named(new QComboBox(this), AddressList)), portLabel_(Named(new QLabel("IP порт:", this), PortLabel)),
      portEdit_(Named(new QLineEdit(this), PortEdit)),
      variableControlCheck_(
          Named(new QCheckBox("Контролировать используемые переменные", this), VariableControlCheck)) {
    // A broken file gives the platforms read before the break, without a word.
    if (catalogueFile.empty())
        platforms_.Load();
    else
        platforms_.LoadFrom(catalogueFile);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Имя файла проекта:", this), 0, 0);
    layout->addWidget(fileNameEdit_, 0, 1);
    layout->addWidget(new QLabel("Папка:", this), 1, 0);
    layout->addWidget(folderEdit_, 1, 1);
    layout->addWidget(Named(new QPushButton("...", this), BrowseButton), 1, 2);
    layout->addWidget(new QLabel("Платформа:", this), 2, 0);
    layout->addWidget(platformList_, 2, 1);
    auto* group = new QGroupBox(" Связь с БД ", this);
    // Adding the controls to the group's layout makes them children of the group box, although
    // they were created with the dialog as parent.
    auto* db = new QGridLayout(group);
    db->addWidget(dbPathLabel_, 0, 0);
    db->addWidget(dbPathEdit_, 0, 1);
    db->addWidget(dbBrowseButton_, 0, 2);
    db->addWidget(addressLabel_, 1, 0);
    db->addWidget(addressList_, 1, 1);
    db->addWidget(portLabel_, 2, 0);
    portEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), portEdit_));
    db->addWidget(portEdit_, 2, 1);
    layout->addWidget(group, 3, 0, 1, 3);
    layout->addWidget(variableControlCheck_, 4, 0, 1, 3);
    layout->addWidget(ui::MakeOkCancelButtons(*this), 5, 0, 1, 3);
    connect(platformList_, &QComboBox::currentIndexChanged, this, &CProjectProperties::OnPlatformChanged);
    connect(dbBrowseButton_, &QPushButton::clicked, this,
            [this] { BrowseFolderField(this, *dbPathEdit_, "Выбор каталога базы данных:"); });
}

void CProjectProperties::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can get several show events. Filling it again would add the platforms and addresses
    // a second time and overwrite what the user has entered.
    if (!initialized_) {
        initialized_ = true;
        OnInitDialog();
    }
}

void CProjectProperties::OnInitDialog() {
    fileNameEdit_->setMaxLength(260);
    // Adding the first row and selecting a row would each call OnPlatformChanged. The blocker
    // lasts to the end of the method, so the one call that is needed is made by hand below.
    const QSignalBlocker quiet(platformList_);
    codes_.reserve(platforms_.GetCount());
    for (std::size_t index = 0; index < platforms_.GetCount(); ++index) {
        // The code goes into codes_ before its row is added, so that row n is always backed by
        // codes_[n].
        codes_.push_back(platforms_.GetAt(index));
        platformList_->addItem(QString::fromStdString(platforms_.GetDisplayName(&codes_.back())));
    }
    platformList_->setEnabled(true);
    setWindowTitle("Свойства проекта");
    // Qt has selected the first added row by itself. Clearing it leaves the list empty when
    // target_ is not in the catalogue, and accept then asks for a platform.
    platformList_->setCurrentIndex(-1);
    for (std::size_t index = 0; index < codes_.size(); ++index) {
        if (CVLTarget::Equals(&target_, &codes_[index])) {
            platformList_->setCurrentIndex(static_cast<int>(index));
            break;
        }
    }
    OnPlatformChanged();
    for (const std::string& address : WorkstationAddresses())
        addressList_->addItem(QString::fromStdString(address));
    // No address or port is kept from before: the list starts on the workstation's first address,
    // if there is one, and the port on 0.
    addressList_->setCurrentIndex(addressList_->count() > 0 ? 0 : -1);
    portEdit_->setText("0");
    variableControlCheck_->setChecked(variableControl_ != 0);
    variableControlCheck_->setEnabled(true);
    fileNameEdit_->setText(QString::fromStdString(fileName_));
    folderEdit_->setText(QString::fromStdString(folder_));
    dbPathEdit_->setText(QString::fromStdString(dbPath_));
}

bool CProjectProperties::IsControllerSelected() const {
    const int index = platformList_->currentIndex();
    // Without a selection the dialog's own target_ is judged, so the database controls fit the
    // project's platform even when the catalogue does not list it.
    const VLTargetCode& code = index >= 0 ? codes_[static_cast<std::size_t>(index)] : target_;
    return platforms_.IsKind3(&code) || platforms_.IsKind1(&code);
}

void CProjectProperties::OnPlatformChanged() {
    const bool controller = IsControllerSelected();
    for (QWidget* control : std::initializer_list<QWidget*>{dbPathLabel_, portLabel_, addressLabel_, dbPathEdit_,
                                                            portEdit_, dbBrowseButton_, addressList_})
        control->setEnabled(controller);
}

bool CProjectProperties::Refuse(const std::string& text, QWidget* control, bool error) const {
    QApplication::beep();
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle,
                                 error ? ui::MessageIcon::Error : ui::MessageIcon::Exclamation);
    // The message comes first, so the focus is set after the user has closed it. A null control
    // leaves the focus where it is.
    if (control != nullptr)
        control->setFocus();
    return false;
}

void CProjectProperties::accept() {
    // The texts are taken over before any check, so a refused OK has already changed the members;
    // the controls keep what was typed, and the next OK reads them again.
    fileName_ = fileNameEdit_->text().toStdString();
    folder_ = folderEdit_->text().toStdString();
    dbPath_ = dbPathEdit_->text().toStdString();
    const int index = platformList_->currentIndex();
    if (index < 0) {
        property_checks::ShowRefusal(project_texts::NoPlatform);
        return;
    }
    // The index is valid here because an empty selection has just been refused. The assignment
    // must come before GetChoice, which hands out target_ and not the list's row.
    target_ = codes_[static_cast<std::size_t>(index)];
    variableControl_ = variableControlCheck_->isChecked() ? 1 : 0;
    const auto path =
        property_checks::CheckProjectPath(folder_, fileName_, property_checks::PathRules::MissingPlatform, false);
    if (!path)
        return;
    // Only the file name is replaced by the checked form; folder_ keeps the text of its field.
    fileName_ = path->fileName;
    // Both start empty on every OK, and a platform without the database link leaves them so. The
    // receiver of the choice can thereby tell "no link" from an address and port that were
    // entered.
    ip_.reset();
    port_.reset();
    if (IsControllerSelected()) {
        // Variable control needs the channel folder. With the check off an empty folder passes,
        // and the next test skips it.
        if (variableControl_ != 0 && dbPath_.empty()) {
            Refuse(project_texts::NoChannelPath, dbPathEdit_, false);
            return;
        }
        if (!dbPath_.empty()) {
            if (const auto refusal = property_checks::CheckChannelData(dbPath_)) {
                QApplication::beep();
                ui::GetMessageService().Show(refusal->text, project_texts::TranslatorCaption, ui::MessageIcon::Error);
                return;
            }
        }
        // The port is parsed into a local variable and reaches port_ only after the address has
        // passed too, so a refusal leaves neither ip_ nor port_ set.
        std::int32_t port = 0;
        if (const auto refusal = property_checks::CheckPort(portEdit_->text().toStdString(), port)) {
            Refuse(refusal->text, portEdit_, true);
            return;
        }
        const std::string address = addressList_->currentText().toStdString();
        if (const auto refusal = property_checks::CheckAddress(address)) {
            Refuse(refusal->text, addressList_, true);
            return;
        }
        ip_ = address;
        port_ = port;
    }
    // This is reached only when every check has passed; the returns above leave the dialog open.
    QDialog::accept();
}

MissingPlatformChoice CProjectProperties::GetChoice() const {
    MissingPlatformChoice choice;
    choice.target = target_;
    // The folder is passed on for every platform, even one whose database controls are disabled,
    // while the address and port are present only for kinds 1 and 3.
    choice.dbPath = dbPath_;
    choice.variableControl = variableControl_;
    choice.dbIp = ip_;
    choice.dbPort = port_;
    return choice;
}

} // namespace studio
