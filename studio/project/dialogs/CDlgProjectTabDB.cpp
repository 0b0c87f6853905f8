/*
 * Edits the channel database folder and the address and port of the database computer. The address
 * list is built from the workstation's own addresses plus the stored one, and the platform text of
 * the common page decides on each activation whether the page can be used. Validate parses the
 * port into port_ and Store writes it from there, so Store must follow a successful Validate.
 */
#include "studio/project/dialogs/CDlgProjectTabDB.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/WorkstationAddresses.h"
#include "studio/project/dialogs/BrowseFolderField.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace studio {

CDlgProjectTabDB::CDlgProjectTabDB(CDlgProjectProperty& sheet, int mode) : CProjectPropertyPage(sheet, mode) {
    auto* layout = new QGridLayout(this);
    layout->addWidget(Named(new QLabel("Путь к БД канала:", this), PathLabel), 0, 0);
    layout->addWidget(Named(new QLineEdit(this), PathEdit), 0, 1);
    auto* browse = Named(new QPushButton("...", this), BrowseButton);
    browse->setMaximumWidth(32);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(Named(new QLabel("IP-адрес:", this), AddressLabel), 1, 0);
    layout->addWidget(Named(new QComboBox(this), AddressList), 1, 1);
    layout->addWidget(Named(new QLabel("Порт:", this), PortLabel), 2, 0);
    auto* port = Named(new QLineEdit(this), PortEdit);
    // Only digits can be typed, but an empty field is possible; CheckPort decides about it in
    // Validate.
    port->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), port));
    layout->addWidget(port, 2, 1);
    layout->setRowStretch(3, 1);
    connect(browse, &QPushButton::clicked, this,
            [this] { BrowseFolderField(this, *GetControl<QLineEdit>(PathEdit), "Выбор каталога базы данных:"); });
}

void CDlgProjectTabDB::OnInitDialog() {
    const ProjectValues& values = Manager().Values();
    if (!IsCreateMode()) {
        GetControl<QLineEdit>(PathEdit)->setText(QString::fromStdString(values.dbPath));
        GetControl<QLineEdit>(PortEdit)->setText(QString::number(values.port));
    }
    auto* list = GetControl<QComboBox>(AddressList);
    for (const std::string& address : WorkstationAddresses())
        list->addItem(QString::fromStdString(address));
    // An address stored for another computer stays choosable, so that opening the page does not lose it.
    const QString stored = QString::fromStdString(values.ip);
    if (!stored.isEmpty() && list->findText(stored) < 0)
        list->addItem(stored);
    list->model()->sort(0);
    // The search comes after the sort because sorting moves the rows, and an index taken earlier
    // could point to another address.
    const int found = stored.isEmpty() ? -1 : list->findText(stored);
    // The stored address wins, then the first row; an empty list keeps no selection, and Validate
    // then passes an empty text to CheckAddress.
    list->setCurrentIndex(found >= 0 ? found : (list->count() > 0 ? 0 : -1));
    // The controls are only hidden: Validate and Store still read the address and port from them.
    if (Manager().GetEnvironment().standalone)
        ShowControls({AddressList, PortEdit, AddressLabel, PortLabel}, false);
    if (IsDebugging())
        EnableControls({PathEdit, BrowseButton, PortEdit, AddressList}, false);
}

void CDlgProjectTabDB::OnSetActive() {
    // The platform is recognised by its displayed text, in any letter case. While the common page
    // has not been shown the text is empty, so the page counts as not Windows and stays enabled.
    const bool windows = sheet_.GetPlatformText().toLower().contains("windows");
    // The folder is emptied, not just locked, so Store writes an empty path for such a platform.
    // Switching back to another platform does not bring the old text back.
    if (windows)
        GetControl<QLineEdit>(PathEdit)->clear();
    // The debugging test is repeated here because this call would otherwise undo the lock set in
    // OnInitDialog.
    EnableControls({PortEdit, PathEdit, AddressList, BrowseButton}, !windows && !IsDebugging());
}

bool CDlgProjectTabDB::Validate() {
    const std::string path = GetControl<QLineEdit>(PathEdit)->text().toStdString();
    // An empty folder is accepted; only a path that was given is checked.
    if (!path.empty()) {
        if (const auto refusal = property_checks::CheckChannelData(path))
            return Refuse(refusal->text, PathEdit);
    }
    if (const auto refusal =
            property_checks::CheckAddress(GetControl<QComboBox>(AddressList)->currentText().toStdString()))
        return Refuse(refusal->text, AddressList);
    // On success port_ holds the number that Store writes.
    if (const auto refusal = property_checks::CheckPort(GetControl<QLineEdit>(PortEdit)->text().toStdString(), port_))
        return Refuse(refusal->text, PortEdit);
    return true;
}

void CDlgProjectTabDB::Store() {
    const std::string path = GetControl<QLineEdit>(PathEdit)->text().toStdString();
    const std::string address = GetControl<QComboBox>(AddressList)->currentText().toStdString();
    if (IsCreateMode()) {
        ProjectSettings& settings = Settings();
        settings.dbPath = path;
        settings.ip = address;
        settings.port = port_;
        return;
    }
    Manager().SetDbPath(path);
    Manager().SetDbIp(address);
    Manager().SetDbPort(port_);
}

} // namespace studio
