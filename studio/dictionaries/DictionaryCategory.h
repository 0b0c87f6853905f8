#pragma once
// The dictionaries by category, as windows and callers name them, and the tables that hold them: a program's
// in group 300 of its scheme file, the project's in group 301 of the project manager's store. The table id is
// also the error code of the dictionary's checks and the place an output line leads to.

#include <cstdint>

namespace studio {

enum class DictionaryCategory : std::int32_t {
    GlobalVariables = 256,
    GlobalConstants = 512,
    LocalVariables = 1024,
    LocalConstants = 2048,
    InputParameters = 4096,
    OutputParameters = 8192,
};

enum class DictionaryTable : std::int32_t { Variables = 320, Constants = 321, Arguments = 322, Returns = 323 };

// Zero for a number that is no dictionary category.
DictionaryTable TableOfCategory(DictionaryCategory category);

} // namespace studio
