#pragma once
// Rewriting a file without risking it: the new bytes go to a temporary file beside the target, which is
// renamed over the target only once every byte is on disk. A failure at any step leaves the target as it was
// and no temporary file behind.

#include <functional>
#include <string>
#include <string_view>

namespace studio {

// Puts the written temporary file in the target's place; false when it cannot.
using ReplaceStep = std::function<bool(const std::string& temporary, const std::string& target)>;

bool RenameOver(const std::string& temporary, const std::string& target);
bool WriteFileSafely(const std::string& path, std::string_view bytes, const ReplaceStep& replace = RenameOver);

} // namespace studio
