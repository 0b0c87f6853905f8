#pragma once
// The value part of a VARIANT as the code and debug-information files store it after its type: by its VARTYPE,
// a text as the file's string, nothing for a type without data.

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

namespace codegen {

// The code file gives the unsigned byte (VT_UI1) its byte; the debug-information file knows no such value.
enum class UnsignedByteData { Written, Omitted };

template <class File> void WriteVariantData(File& file, const VARIANT& value, UnsignedByteData unsignedByte) {
    switch (value.vt) {
    case VT_I2:
        file.WriteWord(static_cast<std::uint16_t>(value.iVal));
        break;
    case VT_I4:
        file.WriteDword(static_cast<std::uint32_t>(value.lVal));
        break;
    case VT_R4:
        file.WriteFloat(value.fltVal);
        break;
    case VT_R8:
        file.WriteDouble(value.dblVal);
        break;
    case VT_BSTR:
        file.WriteString(com::ToUtf8(value.bstrVal));
        break;
    case VT_BOOL:
        file.WriteByte(static_cast<std::uint8_t>(value.boolVal));
        break;
    case VT_I1:
        file.WriteByte(static_cast<std::uint8_t>(value.cVal));
        break;
    case VT_UI1:
        if (unsignedByte == UnsignedByteData::Written) {
            file.WriteByte(value.bVal);
        }
        break;
    default:
        break;
    }
}

} // namespace codegen
