/*
 * Decides, from one typed character and the position where it lands, whether an identifier field
 * takes it: '7' is refused at 0.
 */
#include "studio/element_dialogs/IdentNameKeys.h"

namespace studio {

bool AcceptIdentNameKey(char16_t key, int selectionStart) {
    if (key == u'\b' || key == u'_')
        return true;
    const bool latin = (key >= u'a' && key <= u'z') || (key >= u'A' && key <= u'Z');
    const bool cyrillic = key >= u'\u0410' && key <= u'\u044F';
    if (latin || cyrillic)
        return true;
    return key >= u'0' && key <= u'9' && selectionStart != 0;
}

} // namespace studio
