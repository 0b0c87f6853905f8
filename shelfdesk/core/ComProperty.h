#pragma once
// Reads and writes of a property of a library object, with texts in UTF-8. A failed read gives the empty or zero
// value; the result of a write is the object's, which the records leave to the object (a locked library refuses).

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"

#include <string>

namespace shelfdesk {

template <class Interface, class Method, class... Arguments>
std::string GetText(Interface* object, Method get, Arguments... arguments) {
    com::Bstr text;
    (object->*get)(arguments..., text.Out());
    return text.ToUtf8();
}

template <class Interface, class Method, class... Arguments>
HRESULT SetText(Interface* object, Method put, const std::string& text, Arguments... arguments) {
    const com::Bstr value = com::Bstr::FromUtf8(text);
    return (object->*put)(arguments..., value.Get());
}

template <class Value, class Interface, class Method, class... Arguments>
Value GetValue(Interface* object, Method get, Arguments... arguments) {
    Value value{};
    (object->*get)(arguments..., &value);
    return value;
}

} // namespace shelfdesk
