#pragma once
// The value field of a debugged variable: takes only the keys its value type allows.

#include "studio/element_dialogs/FilteredEdit.h"
#include "studio/shell/ValueInput.h"

namespace studio {

class CValueEdit1 : public FilteredEdit {
public:
    using FilteredEdit::FilteredEdit;

    void SetValueType(ValueInputType type) { type_ = type; }

protected:
    bool AcceptKey(const std::u16string& text, int selectionStart, int selectionEnd, char16_t key) const override {
        return AcceptValueKey(type_, {text, selectionStart, selectionEnd}, key);
    }

private:
    ValueInputType type_ = ValueInputType::Real32;
};

} // namespace studio
