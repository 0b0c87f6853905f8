/*
 * Loads and saves the find settings as entries of one profile section, with the entry names taken
 * from SearchProfile. Reading supplies an empty text or 0 as the default for each entry.
 */
#include "studio/project/dialogs/FindSettings.h"

#include "platform/ui/ApplicationProfile.h"
#include "studio/shell/dialogs/SearchProfile.h"

namespace studio {

using namespace SearchProfile;

FindSettings FindSettings::Read(const ui::ApplicationProfile& profile) {
    FindSettings settings;
    settings.findWhat = profile.GetProfileString(Section, FindWhat, "");
    settings.matchCase = profile.GetProfileInt(Section, MatchCase, 0);
    settings.wholeWord = profile.GetProfileInt(Section, WholeWord, 0);
    settings.direction = profile.GetProfileInt(Section, DirectionUp, 0);
    settings.inFile = profile.GetProfileInt(Section, InFile, 0);
    settings.inProject = profile.GetProfileInt(Section, InProject, 0);
    return settings;
}

// Writes every field, so a caller that changes one setting must start from Read, or the other
// entries are overwritten with the defaults of a fresh FindSettings.
void FindSettings::Write(ui::ApplicationProfile& profile) const {
    profile.WriteProfileInt(Section, MatchCase, matchCase);
    profile.WriteProfileInt(Section, WholeWord, wholeWord);
    profile.WriteProfileInt(Section, InFile, inFile);
    profile.WriteProfileInt(Section, InProject, inProject);
    profile.WriteProfileString(Section, FindWhat, findWhat);
    profile.WriteProfileInt(Section, DirectionUp, direction);
}

} // namespace studio
