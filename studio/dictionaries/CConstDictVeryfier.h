#pragma once
// The whole check of a constants dictionary: every value is required, a real value must be one whole number,
// and a string must be neither empty nor longer than 63 characters, nor hold a double quote.

#include "studio/dictionaries/CDictionaryVeryfier.h"

namespace studio {

class CConstDictVeryfier : public CDictionaryVeryfier {
public:
    CConstDictVeryfier(IDictionaryRows& rows, const CKeyWordsStore& words)
        : CDictionaryVeryfier(DictionaryTable::Constants, rows, words) {}

protected:
    bool VerifyString(int row) override;
    bool ValueRequired() const override { return true; }
};

} // namespace studio
