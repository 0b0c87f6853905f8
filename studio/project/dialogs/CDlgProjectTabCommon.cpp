/*
 * Shows the project's name, folder, target platform and variable check, and takes them back on OK.
 * OnInitDialog copies the catalogue into codes_ and fills the platform list from it, so that
 * SelectedCode can turn a row back into a platform code. Validate keeps the checked path in
 * accepted_ and prepares a platform change on the sheet; Store uses that path and needs a selected
 * platform, so it may run only after Validate has returned true.
 */
#include "studio/project/dialogs/CDlgProjectTabCommon.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectCommandTexts.h"
#include "studio/project/dialogs/BrowseFolderField.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"
#include "studio/shell/CVLTarget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace studio {

CDlgProjectTabCommon::CDlgProjectTabCommon(CDlgProjectProperty& sheet, int mode) : CProjectPropertyPage(sheet, mode) {
    auto* layout = new QFormLayout(this);
    layout->addRow("Файл проекта:", Named(new QLineEdit(this), FileNameEdit));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(Named(new QLineEdit(this), FolderEdit));
    auto* browse = Named(new QPushButton("...", this), BrowseButton);
    browse->setMaximumWidth(32);
    folderRow->addWidget(browse);
    layout->addRow("Папка:", folderRow);
    layout->addRow("Платформа:", Named(new QComboBox(this), PlatformList));
    layout->addRow(Named(new QCheckBox("Контролировать используемые переменные", this), VariableControlCheck));
    connect(browse, &QPushButton::clicked, this,
            [this] { BrowseFolderField(this, *GetControl<QLineEdit>(FolderEdit), "Выберите каталог проекта:"); });
}

void CDlgProjectTabCommon::OnInitDialog() {
    auto* name = GetControl<QLineEdit>(FileNameEdit);
    auto* folder = GetControl<QLineEdit>(FolderEdit);
    auto* list = GetControl<QComboBox>(PlatformList);
    name->setMaxLength(260);
    if (IsCreateMode()) {
        name->setText(QString::fromStdString(Manager().GetDefaultProjectName()));
    } else {
        name->setText(QString::fromStdString(Manager().GetProjectName()));
        folder->setText(QString::fromStdString(Manager().GetProjectFolder()));
    }
    const VLTargetCode projectTarget = Manager().GetTargetCode();
    const CVLTarget& catalogue = sheet_.GetCatalogue();
    codes_.reserve(catalogue.GetCount());
    // The list and codes_ grow together and are not sorted afterwards: row n of the list is
    // codes_[n], and SelectedCode depends on that.
    for (std::size_t index = 0; index < catalogue.GetCount(); ++index) {
        codes_.push_back(catalogue.GetAt(index));
        list->addItem(QString::fromStdString(catalogue.GetDisplayName(&codes_.back())));
    }
    // Qt selects the first row by itself when it is added to an empty list. Clearing the selection
    // makes a project platform that the catalogue lacks show as nothing selected instead of as the
    // first platform.
    list->setCurrentIndex(-1);
    for (std::size_t index = 0; index < codes_.size(); ++index) {
        if (CVLTarget::Equals(&projectTarget, &codes_[index])) {
            list->setCurrentIndex(static_cast<int>(index));
            break;
        }
    }
    if (IsCreateMode()) {
        // A new project whose platform was not found gets the fourth row. With three platforms or
        // fewer nothing is selected, and Validate refuses until the user picks one.
        if (list->currentIndex() < 0 && codes_.size() > 3)
            list->setCurrentIndex(3);
    } else {
        EnableControls({FileNameEdit, FolderEdit, BrowseButton}, false);
        GetControl<QCheckBox>(VariableControlCheck)->setChecked(Manager().Values().variableControl != 0);
    }
    if (IsDebugging())
        EnableControls({FileNameEdit, FolderEdit, BrowseButton, PlatformList, VariableControlCheck}, false);
}

std::optional<VLTargetCode> CDlgProjectTabCommon::SelectedCode() const {
    const int index = GetControl<QComboBox>(PlatformList)->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= codes_.size())
        return std::nullopt;
    return codes_[static_cast<std::size_t>(index)];
}

int CDlgProjectTabCommon::OnQuerySiblings() const {
    const std::optional<VLTargetCode> code = SelectedCode();
    // Without a selection the test stops before the catalogue is asked, and the answer is 2, the
    // same as for a platform of another kind.
    return code && sheet_.GetCatalogue().IsKind3(&*code) ? 1 : 2;
}

QString CDlgProjectTabCommon::GetPlatformText() const {
    return GetControl<QComboBox>(PlatformList)->currentText();
}

bool CDlgProjectTabCommon::Validate() {
    accepted_ = property_checks::CheckProjectPath(GetControl<QLineEdit>(FolderEdit)->text().toStdString(),
                                                  GetControl<QLineEdit>(FileNameEdit)->text().toStdString(),
                                                  property_checks::PathRules::PropertySheet, IsCreateMode());
    if (!accepted_)
        return false;
    const std::optional<VLTargetCode> code = SelectedCode();
    if (!code)
        return Refuse(project_texts::NoPlatform, PlatformList);
    PlatformChange& change = sheet_.GetPlatformChange();
    // OK can be pressed again after a refusal, so every pass drops the earlier preparation first.
    // A user who went back to the project's own platform then ends with no change pending.
    change.Forget();
    // Prepare is reached only in edit mode and only for a platform that differs; when it returns
    // false, the page refuses.
    if (!IsCreateMode() && change.Differs(*code) && !change.Prepare(*code))
        return false;
    return true;
}

void CDlgProjectTabCommon::Store() {
    const bool variableControl = GetControl<QCheckBox>(VariableControlCheck)->isChecked();
    if (IsCreateMode()) {
        // The dereference relies on Validate having refused an empty selection.
        const VLTargetCode code = *SelectedCode();
        ProjectSettings& settings = Settings();
        settings.path = accepted_->path;
        settings.targetRts = code.m_rts;
        settings.targetOs = code.m_os;
        settings.targetVersion = code.m_ver;
        settings.variableControl = variableControl ? 1 : 0;
    } else {
        // The platform is not written in this branch: in edit mode the new code went to the
        // sheet's PlatformChange during Validate.
        Manager().SetProjectFilePath(accepted_->path);
        Manager().SetVariableControl(variableControl ? 1 : 0);
    }
}

} // namespace studio
