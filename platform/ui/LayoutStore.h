#pragma once
// The arrangement of a main window's toolbars and docking panes, saved and restored under a profile name in
// the application's profile, so that every mode of the window keeps the layout the user left in it.

#include "platform/ui/ApplicationProfile.h"

#include <string>

class QMainWindow;

namespace ui {

class LayoutStore {
public:
    explicit LayoutStore(ApplicationProfile& profile) : profile_(profile) {}

    void Save(const QMainWindow& window, const std::string& profileName);
    // False, leaving the window as it is, when nothing is saved under the name or it does not apply.
    bool Load(QMainWindow& window, const std::string& profileName);

private:
    ApplicationProfile& profile_;
};

} // namespace ui
