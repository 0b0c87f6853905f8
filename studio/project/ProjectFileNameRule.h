#pragma once
// The rule for names of files added to a project: letters, digits and the underscore; no digit first. The
// name is checked with its extension, so the dot is allowed after the first character.

#include <string_view>

namespace studio {

// The name in UTF-8.
bool IsValidProjectFileName(std::string_view name);

} // namespace studio
