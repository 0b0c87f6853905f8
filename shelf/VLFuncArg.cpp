#include "shelf/VLFuncArg.h"

#include "common/LibraryFileVersion.h"
#include "shelf/ShelfErrors.h"

#include <new>

namespace shelf {

HRESULT VLFuncArg::get_Value(VARIANT* value) {
    if (!value) {
        return E_POINTER;
    }
    VariantInit(value);
    value->llVal = 0;
    switch (type_) {
    case VT_I2:
        value->iVal = integer_;
        break;
    case VT_R4:
        value->fltVal = real_;
        break;
    case VT_BSTR:
        if (const HRESULT hr = GetText(text_, &value->bstrVal); FAILED(hr)) {
            return hr;
        }
        break;
    case VT_BOOL:
        value->boolVal = static_cast<VARIANT_BOOL>(logical_);
        break;
    default:
        break;
    }
    value->vt = type_;
    return S_OK;
}

// The value is converted to the argument's type as Automation converts; a value that has no such form is refused
// rather than read as something it is not. A truth value is kept as 1 or 0, the form in which a library file reads
// back, so that a library saves the same bytes before and after it is read again.
HRESULT VLFuncArg::put_Value(VARIANT value) {
    if (IsLocked()) {
        return E_FAIL;
    }
    if (type_ != VT_I2 && type_ != VT_R4 && type_ != VT_BSTR && type_ != VT_BOOL) {
        return S_OK;
    }
    return com::Guarded(
        [&] {
            com::Variant converted;
            if (FAILED(VariantChangeType(converted.Out(), &value, 0, type_))) {
                return E_INVALIDARG;
            }
            const VARIANT& result = converted.Get();
            switch (type_) {
            case VT_I2:
                integer_ = result.iVal;
                break;
            case VT_R4:
                real_ = result.fltVal;
                break;
            case VT_BSTR:
                text_ = TextOf(result.bstrVal);
                break;
            default:
                logical_ = result.boolVal != 0 ? 1 : 0;
                break;
            }
            return S_OK;
        },
        CurrentFailure);
}

void VLFuncArg::Read(ShelfFile& file, std::uint16_t version) {
    name_ = file.ReadString();
    type_ = file.ReadWord();
    flags_ = version == LibraryFileVersion::OldLibrary ? file.ReadWord() : file.ReadDword();
    if (!(flags_ & IsValueFlag)) {
        return;
    }
    switch (type_) {
    case VT_I2:
        integer_ = static_cast<std::int16_t>(file.ReadWord());
        break;
    case VT_R4:
        real_ = file.ReadFloat();
        break;
    case VT_BSTR:
        text_ = file.ReadString();
        break;
    case VT_BOOL:
        logical_ = file.ReadWord() != 0 ? 1 : 0;
        break;
    default:
        break;
    }
}

void VLFuncArg::Write(ShelfFile& file) const {
    file.WriteString(name_);
    file.WriteWord(type_);
    file.WriteDword(flags_);
    if (!(flags_ & IsValueFlag)) {
        return;
    }
    switch (type_) {
    case VT_I2:
        file.WriteWord(static_cast<std::uint16_t>(integer_));
        break;
    case VT_R4:
        file.WriteFloat(real_);
        break;
    case VT_BSTR:
        file.WriteString(text_);
        break;
    case VT_BOOL:
        file.WriteWord(static_cast<std::uint16_t>(logical_));
        break;
    default:
        break;
    }
}

} // namespace shelf
