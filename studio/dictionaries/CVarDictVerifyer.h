#pragma once
// The whole check of a variables dictionary: empty values pass, and an array size must be at most 32767.

#include "studio/dictionaries/CDictionaryVeryfier.h"

namespace studio {

class CVarDictVerifyer : public CDictionaryVeryfier {
public:
    CVarDictVerifyer(IDictionaryRows& rows, const CKeyWordsStore& words)
        : CDictionaryVeryfier(DictionaryTable::Variables, rows, words) {}

protected:
    bool VerifyDimension(int row) override { return VerifyArraySize(row); }
};

} // namespace studio
