#pragma once
// The data types of arguments and results (VARTYPE codes) as the librarian shows them, and the text form of a
// default value. Only four types carry a default value in a library; the others never have one.

#include "platform/com/Variant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace shelfdesk {

// The lower-case short names of the function dialog's lists: "цел16", ..., "не задан" for an unknown code.
std::string TypeShortName(std::uint16_t type);
// The names of the argument list and the type boxes: "Цел16", ...; empty for an unknown code.
std::string TypeName(std::uint16_t type);

// The entries of the type boxes, in their order.
inline constexpr std::array<std::uint16_t, 7> TypeBoxCodes{VT_R4, VT_R8, VT_I1, VT_I2, VT_I4, VT_BOOL, VT_BSTR};
// The entry of a code; none for a code outside the box.
std::optional<int> TypeBoxIndex(std::uint16_t type);

// Whether a library keeps a default value for arguments of this type.
bool CarriesDefault(std::uint16_t type);

// "%d", "%f" of the float, the text itself, 1 or 0; empty for a type without default values.
std::string DefaultTextOf(const VARIANT& value, std::uint16_t type);
// The leading number of the text (as atoi, atof read it) in the type's form; a truth value is 1 for any
// non-zero leading integer. None for a type without default values.
std::optional<com::Variant> DefaultValueOf(const std::string& text, std::uint16_t type);

} // namespace shelfdesk
