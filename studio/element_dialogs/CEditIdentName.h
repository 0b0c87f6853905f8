#pragma once
// A field for an identifier: takes letters, digits (not in first place) and '_' only, and no typed character once
// the text is as long as an identifier may be. A longer text put in by the program stays whole.

#include "studio/element_dialogs/FilteredEdit.h"
#include "studio/element_dialogs/IdentNameKeys.h"

namespace studio {

class CEditIdentName : public FilteredEdit {
public:
    static constexpr int MaxLength = 63;

    using FilteredEdit::FilteredEdit;

protected:
    bool AcceptKey(const std::u16string& text, int selectionStart, int selectionEnd, char16_t key) const override {
        const auto kept = static_cast<int>(text.size()) - (selectionEnd - selectionStart);
        if (key != u'\b' && kept >= MaxLength) {
            return false;
        }
        return AcceptIdentNameKey(key, selectionStart);
    }
};

} // namespace studio
