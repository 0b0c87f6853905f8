#pragma once
// The names of the scheme tables' fields as constants, made from FbdFieldNames.def: a record is read and written
// through FbdField::FBDOwnerNumber and the like, so a misspelt name does not compile. A name made at run time (a
// style prefix joined to a field's own name, a field named in a text) goes through the table's FindField instead.

#include <ostream>
#include <string_view>

namespace fbdformat {

class FbdFieldName {
public:
    constexpr std::string_view Text() const { return text_; }
    constexpr operator std::string_view() const { return text_; }

    friend constexpr bool operator==(FbdFieldName, FbdFieldName) = default;

private:
    friend struct FbdField;
    constexpr explicit FbdFieldName(std::string_view text) : text_(text) {}

    std::string_view text_;
};

inline std::ostream& operator<<(std::ostream& out, FbdFieldName name) {
    return out << name.Text();
}

// Only the names of FbdFieldNames.def are made: the constructor is private to this list.
struct FbdField {
#define FBD_FIELD(name) static constexpr FbdFieldName name{#name};
#include "fbdformat/FbdFieldNames.def"
#undef FBD_FIELD
};

} // namespace fbdformat
