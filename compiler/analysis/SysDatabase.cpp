/*
 * Translates prefix kinds 1 to 5 into database variable kinds; any other number, 0 and negatives
 * included, gives 0.
 */
#include "compiler/analysis/SysDatabase.h"

namespace analysis {

DbVarKind SysDatabase::KindOfPrefix(int prefixKind) {
    switch (prefixKind) {
    case 1:
        return DbVarAnalogInput;
    case 2:
        return DbVarAnalogOutput;
    case 3:
        return DbVarManualInput;
    case 4:
        return DbVarDiscreteInput;
    case 5:
        return DbVarDiscreteOutput;
    default:
        return 0;
    }
}

} // namespace analysis
