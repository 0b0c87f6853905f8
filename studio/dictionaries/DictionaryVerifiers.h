#pragma once
// The verifier a dictionary view's category asks for: the whole check before the dictionary is saved, closed or
// translated, and the check of one row after an edit. Null for a category that is no dictionary: it passes.

#include "studio/dictionaries/CDictionaryVeryfier.h"
#include "studio/dictionaries/DictionaryCategory.h"

#include <memory>

namespace studio {

std::unique_ptr<CDictionaryVeryfier> MakeDictionaryVerifier(DictionaryCategory category, IDictionaryRows& rows,
                                                            const CKeyWordsStore& words);
std::unique_ptr<CDictionaryVeryfier> MakeCellVerifier(DictionaryCategory category, IDictionaryRows& rows,
                                                      const CKeyWordsStore& words, int row, int column);

} // namespace studio
