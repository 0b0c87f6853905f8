#pragma once
// Rewriting a file the user owns without risking it: the new bytes go to a temporary file beside the target,
// which is renamed over the target only once every byte is on disk, and the folder is synced so that the rename
// survives a crash too. A failure at any step leaves the target as it was and no temporary file behind.
//
// The target is the file a symbolic link points to, so the link stays a link and its file gets the text. The
// temporary file is named ".<name>.velmor-save-XXXXXX" after the target: a save killed half-way leaves a file
// that is recognisably ours and belongs to one document, and the next save of that document removes it.

#include <functional>
#include <string>
#include <string_view>

namespace win {

// Puts the written temporary file in the target's place; false (errno set) when it cannot.
using ReplaceStep = std::function<bool(const std::string& temporary, const std::string& target)>;

bool RenameOver(const std::string& temporary, const std::string& target);
// Writes every byte, going on after an interrupted or short write; false, with errno set, when a write fails.
bool WriteAll(int descriptor, std::string_view bytes);
// False, with errno set, when the target could not be replaced.
bool WriteFileSafely(const std::string& path, std::string_view bytes, const ReplaceStep& replace = RenameOver);

} // namespace win
