#pragma once
// The search settings the project's find commands share with the text editor's find, kept in the application's
// profile under "CrystalEdit\Find".

#include "studio/shell/dialogs/SearchProfile.h"

#include <string>

namespace ui {
class ApplicationProfile;
}

namespace studio {

struct FindSettings {
    static constexpr const char* Section = SearchProfile::FindSection;

    std::string findWhat;
    int matchCase = 0;
    int wholeWord = 0;
    // As the text editor keeps it under "DirectionUp": 1 searches towards the end, 0 towards the start.
    int direction = 0;
    int inFile = 0;
    int inProject = 0;

    static FindSettings Read(const ui::ApplicationProfile& profile);
    void Write(ui::ApplicationProfile& profile) const;
};

} // namespace studio
