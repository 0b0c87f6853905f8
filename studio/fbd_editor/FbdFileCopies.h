#pragma once
// File copies for writing a scheme under another name: each copy is made under a unique private name in the
// folder of the file it will replace, and only then renamed over it, so that a failure leaves every file whole.

#include <filesystem>
#include <optional>

namespace studio {

// Whether the two paths name one file, however each is spelt (relative, with "..", through links).
bool IsSameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// A copy of the source in the folder of the target, under a name created for it alone, so that no file another
// user placed there is written through; nothing when it cannot be made, no file then left behind.
std::optional<std::filesystem::path> CopyBeside(const std::filesystem::path& source,
                                                const std::filesystem::path& target);

// Renames the copy over the target; false, with the copy removed, when it cannot.
bool MoveOver(const std::filesystem::path& copy, const std::filesystem::path& target);

} // namespace studio
