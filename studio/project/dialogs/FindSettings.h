#pragma once
// The search settings the project's find commands share with the text editor's find, kept in the application's
// profile under "CrystalEdit\Find".

#include <string>

namespace ui {
class ApplicationProfile;
}

struct FindSettings {
    static constexpr const char* Section = "CrystalEdit\\Find";

    std::string findWhat;
    int matchCase = 0;
    int wholeWord = 0;
    int directionUp = 0;
    int inFile = 0;
    int inProject = 0;

    static FindSettings Read(const ui::ApplicationProfile& profile);
    void Write(ui::ApplicationProfile& profile) const;
};
