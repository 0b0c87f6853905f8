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

template <typename Control> Control* Named(Control* control, int id) {
    control->setObjectName(QString::number(id));
    control->setEnabled(false);
    return control;
}

} // namespace

CProjectProperties::CProjectProperties(int /*mode*/, QWidget* parent, const std::string& catalogueFile)
    : QDialog(parent), platforms_([] { return nullptr; }) {
    // A broken file gives the platforms read before the break, without a word.
    if (catalogueFile.empty())
        platforms_.Load();
    else
        platforms_.LoadFrom(catalogueFile);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Имя файла проекта:", this), 0, 0);
    layout->addWidget(Named(new QLineEdit(this), FileNameEdit), 0, 1);
    layout->addWidget(new QLabel("Папка:", this), 1, 0);
    layout->addWidget(Named(new QLineEdit(this), FolderEdit), 1, 1);
    layout->addWidget(Named(new QPushButton("...", this), BrowseButton), 1, 2);
    layout->addWidget(new QLabel("Платформа:", this), 2, 0);
    layout->addWidget(Named(new QComboBox(this), PlatformList), 2, 1);
    auto* group = new QGroupBox(" Связь с БД ", this);
    auto* db = new QGridLayout(group);
    db->addWidget(Named(new QLabel("Путь к БД канала:", group), DbPathLabel), 0, 0);
    db->addWidget(Named(new QLineEdit(group), DbPathEdit), 0, 1);
    auto* browseDb = Named(new QPushButton("...", group), DbBrowseButton);
    db->addWidget(browseDb, 0, 2);
    db->addWidget(Named(new QLabel("IP адрес:", group), AddressLabel), 1, 0);
    db->addWidget(Named(new QComboBox(group), AddressList), 1, 1);
    db->addWidget(Named(new QLabel("IP порт:", group), PortLabel), 2, 0);
    auto* port = Named(new QLineEdit(group), PortEdit);
    port->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), port));
    db->addWidget(port, 2, 1);
    layout->addWidget(group, 3, 0, 1, 3);
    layout->addWidget(Named(new QCheckBox("Контролировать используемые переменные", this), VariableControlCheck), 4, 0,
                      1, 3);
    layout->addWidget(ui::MakeOkCancelButtons(*this), 5, 0, 1, 3);
    connect(GetControl<QComboBox>(PlatformList), &QComboBox::currentIndexChanged, this,
            &CProjectProperties::OnPlatformChanged);
    connect(browseDb, &QPushButton::clicked, this,
            [this] { BrowseFolderField(this, *GetControl<QLineEdit>(DbPathEdit), "Выбор каталога базы данных:"); });
}

void CProjectProperties::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!initialized_) {
        initialized_ = true;
        OnInitDialog();
    }
}

void CProjectProperties::OnInitDialog() {
    GetControl<QLineEdit>(FileNameEdit)->setMaxLength(260);
    auto* list = GetControl<QComboBox>(PlatformList);
    const QSignalBlocker quiet(list);
    codes_.reserve(platforms_.GetCount());
    for (std::size_t index = 0; index < platforms_.GetCount(); ++index) {
        codes_.push_back(platforms_.GetAt(index));
        list->addItem(QString::fromStdString(platforms_.GetDisplayName(&codes_.back())));
    }
    list->setEnabled(true);
    setWindowTitle("Свойства проекта");
    list->setCurrentIndex(-1);
    for (std::size_t index = 0; index < codes_.size(); ++index) {
        if (CVLTarget::Equals(&target_, &codes_[index])) {
            list->setCurrentIndex(static_cast<int>(index));
            break;
        }
    }
    OnPlatformChanged();
    auto* addresses = GetControl<QComboBox>(AddressList);
    for (const std::string& address : WorkstationAddresses())
        addresses->addItem(QString::fromStdString(address));
    addresses->setCurrentIndex(addresses->count() > 0 ? 0 : -1);
    GetControl<QLineEdit>(PortEdit)->setText("0");
    GetControl<QCheckBox>(VariableControlCheck)->setChecked(variableControl_ != 0);
    GetControl<QCheckBox>(VariableControlCheck)->setEnabled(true);
    GetControl<QLineEdit>(FileNameEdit)->setText(QString::fromStdString(fileName_));
    GetControl<QLineEdit>(FolderEdit)->setText(QString::fromStdString(folder_));
    GetControl<QLineEdit>(DbPathEdit)->setText(QString::fromStdString(dbPath_));
}

bool CProjectProperties::IsControllerSelected() const {
    const int index = GetControl<QComboBox>(PlatformList)->currentIndex();
    const VLTargetCode& code = index >= 0 ? codes_[static_cast<std::size_t>(index)] : target_;
    return platforms_.IsKind3(&code) || platforms_.IsKind1(&code);
}

void CProjectProperties::OnPlatformChanged() {
    const bool controller = IsControllerSelected();
    for (const int id : {DbPathLabel, PortLabel, AddressLabel, DbPathEdit, PortEdit, DbBrowseButton, AddressList})
        GetControl<QWidget>(id)->setEnabled(controller);
}

bool CProjectProperties::Refuse(const std::string& text, int control, bool error) const {
    QApplication::beep();
    ui::GetMessageService().Show(text, project_texts::Caption,
                                 error ? ui::MessageIcon::Error : ui::MessageIcon::Exclamation);
    if (control != 0)
        GetControl<QWidget>(control)->setFocus();
    return false;
}

void CProjectProperties::accept() {
    fileName_ = GetControl<QLineEdit>(FileNameEdit)->text().toStdString();
    folder_ = GetControl<QLineEdit>(FolderEdit)->text().toStdString();
    dbPath_ = GetControl<QLineEdit>(DbPathEdit)->text().toStdString();
    const int index = GetControl<QComboBox>(PlatformList)->currentIndex();
    if (index < 0) {
        property_checks::ShowRefusal(project_texts::NoPlatform);
        return;
    }
    target_ = codes_[static_cast<std::size_t>(index)];
    variableControl_ = GetControl<QCheckBox>(VariableControlCheck)->isChecked() ? 1 : 0;
    const auto path =
        property_checks::CheckProjectPath(folder_, fileName_, property_checks::PathRules::MissingPlatform, false);
    if (!path)
        return;
    fileName_ = path->fileName;
    ip_.reset();
    port_.reset();
    if (IsControllerSelected()) {
        if (variableControl_ != 0 && dbPath_.empty()) {
            Refuse(project_texts::NoChannelPath, DbPathEdit, false);
            return;
        }
        if (!dbPath_.empty()) {
            if (const auto refusal = property_checks::CheckChannelData(dbPath_)) {
                QApplication::beep();
                ui::GetMessageService().Show(refusal->text, project_texts::TranslatorCaption, ui::MessageIcon::Error);
                return;
            }
        }
        std::int32_t port = 0;
        if (const auto refusal =
                property_checks::CheckPort(GetControl<QLineEdit>(PortEdit)->text().toStdString(), port)) {
            Refuse(refusal->text, PortEdit, true);
            return;
        }
        const std::string address = GetControl<QComboBox>(AddressList)->currentText().toStdString();
        if (const auto refusal = property_checks::CheckAddress(address)) {
            Refuse(refusal->text, AddressList, true);
            return;
        }
        ip_ = address;
        port_ = port;
    }
    QDialog::accept();
}

MissingPlatformChoice CProjectProperties::GetChoice() const {
    MissingPlatformChoice choice;
    choice.target = target_;
    choice.dbPath = dbPath_;
    choice.variableControl = variableControl_;
    choice.dbIp = ip_;
    choice.dbPort = port_;
    return choice;
}

} // namespace studio
