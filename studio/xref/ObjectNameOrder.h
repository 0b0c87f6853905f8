#pragma once
// The order of the cross-reference tool's object names: byte by byte in Windows-1251, the code page in which the
// project's names are written, so that "Ёмкость" sorts before "Авария" and "ёмкость" before "авария" as they do in
// the project's files.

#include <string_view>

namespace studio {

struct ObjectNameOrder {
    bool operator()(std::string_view left, std::string_view right) const;
};

} // namespace studio
