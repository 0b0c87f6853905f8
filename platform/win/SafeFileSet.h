#pragma once
// Replacing several files that belong together, such as the record files of one database folder: either every one
// of them gets its new bytes or none does. Each new file is first written in full beside its target through the
// safe save; only once all are on disk are they put in their targets' places, and when one cannot be, the targets
// already replaced get their previous files back.

#include "platform/win/SafeFileWrite.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace win {

struct FileToWrite {
    std::string path;
    std::string_view bytes;
};

// False, with errno set and `failed` naming the file whose step failed, when the set could not be replaced; the
// files are then all as they were, and nothing of the attempt stays beside them.
bool WriteFilesSafely(std::span<const FileToWrite> files, std::size_t& failed, const ReplaceStep& replace = RenameOver);

} // namespace win
