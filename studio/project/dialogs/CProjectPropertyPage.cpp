/*
 * Backs the pages of the property sheet with a one-time set-up, a way to the sheet's manager and
 * settings, and helpers that address controls by number. The helpers look a control up by its
 * object name, so a number works only after the page has given it to a control through Named. A
 * number that no control carries is passed over silently.
 */
#include "studio/project/dialogs/CProjectPropertyPage.h"

#include "studio/project/CProjectManager.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/dialogs/CDlgProjectProperty.h"
#include "studio/shell/IdeMode.h"

namespace studio {

CProjectPropertyPage::CProjectPropertyPage(CDlgProjectProperty& sheet, int mode) : sheet_(sheet), mode_(mode) {}

void CProjectPropertyPage::EnsureInitialized() {
    if (initialized_)
        return;
    // Set before the set-up runs, so that a call arriving during OnInitDialog returns at once
    // instead of starting it again.
    initialized_ = true;
    OnInitDialog();
}

bool CProjectPropertyPage::IsDebugging() const {
    return Manager().GetIdeMode() == IdeModeDebug;
}

CProjectManager& CProjectPropertyPage::Manager() const {
    return sheet_.GetManager();
}

ProjectSettings& CProjectPropertyPage::Settings() const {
    return sheet_.GetSettings();
}

void CProjectPropertyPage::EnableControls(std::initializer_list<int> ids, bool enable) const {
    for (const int id : ids) {
        if (QWidget* control = GetControl<QWidget>(id))
            control->setEnabled(enable);
    }
}

void CProjectPropertyPage::ShowControls(std::initializer_list<int> ids, bool show) const {
    for (const int id : ids) {
        if (QWidget* control = GetControl<QWidget>(id))
            control->setVisible(show);
    }
}

bool CProjectPropertyPage::Refuse(const std::string& text, int control) const {
    property_checks::ShowRefusal(text);
    // The default 0 stands for no control and leaves the focus where it is.
    if (QWidget* widget = control != 0 ? GetControl<QWidget>(control) : nullptr)
        widget->setFocus();
    // The answer is false in every case, so a page can return the call's result straight from
    // Validate.
    return false;
}

} // namespace studio
