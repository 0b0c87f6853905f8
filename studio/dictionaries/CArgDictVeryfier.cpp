/*
 * Compares a boolean parameter's text literally, so a zero-padded "01" fails here.
 */
#include "studio/dictionaries/CArgDictVeryfier.h"

namespace studio {

bool CArgDictVeryfier::VerifyBool(int row) {
    const std::string value = Cell(row, ValueColumn);
    if (!value.empty() && value != "0" && value != "1")
        Raise(VerifyRule::ValueMustBeBool, row);
    return true;
}

} // namespace studio
