#pragma once
// The whole check of a program's input or output parameters: empty values pass, a boolean value is exactly "0"
// or "1", and a name of a reserved prefix and digits counts as a keyword.

#include "studio/dictionaries/CDictionaryVeryfier.h"

namespace studio {

class CArgDictVeryfier : public CDictionaryVeryfier {
public:
    // The arguments' or the returns' table.
    CArgDictVeryfier(DictionaryTable table, IDictionaryRows& rows, const CKeyWordsStore& words)
        : CDictionaryVeryfier(table, rows, words) {}

protected:
    bool VerifyBool(int row) override;
};

} // namespace studio
