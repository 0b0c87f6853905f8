#pragma once

#include <cstdint>

namespace studio {

// The kinds of program files, numbered as the project file stores them.
enum DocumentKind : std::int32_t {
    FbdDocument = 16,
    TextDocument = 32,
};

} // namespace studio
