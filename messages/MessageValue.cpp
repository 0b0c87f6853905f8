/*
 * Turns the untyped argument pointers of a message call into MessageValue objects, and program
 * strings into UTF-8. ReadArgumentValues walks the list and chooses a width by VARTYPE; numbers go
 * through Load, strings through ReadProgramText, which bounds the bytes before ProgramTextToUtf8
 * converts them. No state is kept between calls, and the results own their data, so they stay
 * valid after the program's data area changes.
 */
#include "messages/MessageValue.h"

#include "platform/com/VarType.h"
#include "platform/win/CodePage.h"

#include <cstring>

namespace messages {

namespace {

// T must be trivially copyable. Dereferencing a cast pointer instead would be undefined at an
// address not aligned for T.
template <class T> T Load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

} // namespace

std::string ProgramTextToUtf8(std::string_view text, ProgramCodePage page) {
    return page == ProgramCodePage::Oem ? win::OemToUtf8(text) : win::AnsiToUtf8(text);
}

std::string ReadProgramText(const void* storage, ProgramCodePage page) {
    if (storage == nullptr) {
        return {};
    }
    const auto* bytes = static_cast<const std::uint8_t*>(storage);
    const auto capacity = Load<std::uint32_t>(bytes);
    // One byte of the capacity is left for the terminator: capacity 6 with length 9 yields 5
    // bytes. Capacity 0 is handled apart because 0 - 1 would wrap to 4294967295.
    const auto length = Load<std::uint32_t>(bytes + 4);
    // The text never reaches past its storage, whatever the length word says.
    const std::uint32_t usable = capacity > 0 ? std::min(length, capacity - 1) : 0;
    return ProgramTextToUtf8(std::string_view(reinterpret_cast<const char*>(bytes + 8), usable), page);
}

std::vector<MessageValue> ReadArgumentValues(const VLArgumentList* list, ProgramCodePage page) {
    std::vector<MessageValue> values;
    if (list == nullptr || list->pairs == nullptr) {
        return values;
    }
    for (std::uint32_t i = 0; i < list->count; ++i) {
        const VLArgumentPair& pair = list->pairs[i];
        if (pair.address == nullptr) {
            // A skipped element leaves no placeholder, so the values after it move up to earlier
            // conversions.
            continue;
        }
        switch (pair.vartype) {
        case VT_I1:
            values.push_back(MessageValue::Integer(Load<std::int8_t>(pair.address)));
            break;
        case VT_BOOL:
            // A logical value is read as one byte, not as a two-byte VARIANT_BOOL, and any nonzero
            // byte becomes 1.
            values.push_back(MessageValue::Integer(Load<std::uint8_t>(pair.address) != 0 ? 1 : 0));
            break;
        case VT_I2:
            values.push_back(MessageValue::Integer(Load<std::int16_t>(pair.address)));
            break;
        case VT_I4:
            values.push_back(MessageValue::Integer(Load<std::int32_t>(pair.address)));
            break;
        case VT_R4:
            values.push_back(MessageValue::Real(Load<float>(pair.address)));
            break;
        case VT_R8:
            values.push_back(MessageValue::Real(Load<double>(pair.address)));
            break;
        case VT_BSTR:
            // The address is that of the string storage itself, not of a pointer to it.
            values.push_back(MessageValue::Text(ReadProgramText(pair.address, page)));
            break;
        default:
            break;
        }
    }
    return values;
}

} // namespace messages
