/*
 * Chooses the verifier for a dictionary category by way of its table. One function builds the
 * check of the whole dictionary, the other the check around a single cell. The caller owns the
 * result and must test it for null before use.
 */
#include "studio/dictionaries/DictionaryVerifiers.h"

#include "studio/dictionaries/CArgDictVeryfier.h"
#include "studio/dictionaries/CConstDictVeryfier.h"
#include "studio/dictionaries/CDTDictVerifier.h"
#include "studio/dictionaries/CVarDictVerifyer.h"

namespace studio {

std::unique_ptr<CDictionaryVeryfier> MakeDictionaryVerifier(DictionaryCategory category, IDictionaryRows& rows,
                                                            const CKeyWordsStore& words) {
    switch (const DictionaryTable table = TableOfCategory(category)) {
    case DictionaryTable::Variables:
        return std::make_unique<CVarDictVerifyer>(rows, words);
    case DictionaryTable::Constants:
        return std::make_unique<CConstDictVeryfier>(rows, words);
    case DictionaryTable::Arguments:
    case DictionaryTable::Returns:
        // Input and output parameters share a verifier class, so the table is passed on to tell
        // them apart.
        return std::make_unique<CArgDictVeryfier>(table, rows, words);
    }
    return nullptr;
}

std::unique_ptr<CDictionaryVeryfier> MakeCellVerifier(DictionaryCategory category, IDictionaryRows& rows,
                                                      const CKeyWordsStore& words, int row, int column) {
    const DictionaryTable table = TableOfCategory(category);
    // An unknown category maps to the zero table and gets no verifier, just as in
    // MakeDictionaryVerifier.
    if (table == DictionaryTable{})
        return nullptr;
    return std::make_unique<CDTDictVerifier>(table, rows, words, row, column);
}

} // namespace studio
