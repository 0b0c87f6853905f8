/*
 * Maps the dictionary view's categories to four tables of the document's scheme and passes the
 * file name and the modified flag on to the document. The view gets null in three cases: the
 * document has no dictionaries, the category is none of the four, or the table's getter throws the
 * dictionary error.
 */
#include "studio/fbd_view/SchemeDictionaryHost.h"

#include "studio/fbd_editor/CFBDEditorDoc.h"

namespace studio {

IDictionaryInt* SchemeDictionaryHost::FetchDictionary(DictionaryCategory category) {
    // Asked anew at each call, so no pointer is kept that a change in the document could leave
    // stale.
    SchemeDictionaries* dictionaries = document_.GetDictionaries();
    if (dictionaries == nullptr)
        return nullptr;
    try {
        switch (category) {
        case DictionaryCategory::LocalVariables:
            return &dictionaries->GetVariableDictionary();
        case DictionaryCategory::LocalConstants:
            return &dictionaries->GetConstantDictionary();
        case DictionaryCategory::InputParameters:
            return &dictionaries->GetArgumentDictionary();
        case DictionaryCategory::OutputParameters:
            return &dictionaries->GetReturnDictionary();
        default:
            return nullptr;
        }
    } catch (const IDictionaryInt::Error&) {
        // A scheme without the table shows no dictionary of it.
        return nullptr;
    }
}

std::string SchemeDictionaryHost::GetFileName() const {
    return document_.GetFileName();
}

void SchemeDictionaryHost::SetModifiedFlag(bool modified) {
    document_.SetModifiedFlag(modified);
}

} // namespace studio
