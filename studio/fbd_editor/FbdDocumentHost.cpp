/*
 * Keeps one static store, rebuilt on each call, so references returned earlier see the latest
 * words.
 */
#include "studio/fbd_editor/FbdDocumentHost.h"

#include "studio/shell/CKeyWordsStore.h"

namespace studio {

const CKeyWordsStore& FbdDocumentHost::GetKeyWords() const {
    static CKeyWordsStore keywords;
    keywords.Rebuild(GetPlatformVersionId());
    return keywords;
}

} // namespace studio
