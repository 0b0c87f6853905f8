#include "studio/dictionaries/CConstDictVeryfier.h"

namespace studio {

bool CConstDictVeryfier::VerifyString(int row) {
    const std::string value = Cell(row, ValueColumn);
    if (value.empty())
        Raise(VerifyRule::StringValueEmpty, row);
    // A double quote would end the string in the program's text.
    if (value.size() > LongestText || value.find('"') != std::string::npos)
        Raise(VerifyRule::StringValueTooLong, row);
    return true;
}

} // namespace studio
