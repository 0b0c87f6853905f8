#pragma once
// A field for an identifier: takes letters, digits (not in first place) and '_' only.

#include "studio/element_dialogs/FilteredEdit.h"
#include "studio/element_dialogs/IdentNameKeys.h"

namespace studio {

class CEditIdentName : public FilteredEdit {
public:
    using FilteredEdit::FilteredEdit;

protected:
    bool AcceptKey(const std::u16string&, int selectionStart, int, char16_t key) const override {
        return AcceptIdentNameKey(key, selectionStart);
    }
};

} // namespace studio
