#pragma once
// Every file the translator writes replaces the old one whole, or leaves it as it was: the new contents go to a
// temporary file beside it, which takes the old file's place only once it is whole on disk (win::SafeFileReplacement).
// A failure names the file and the reason.

#include "common/FileNameError.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace codegen {

class OutputFileError : public common::FileNameError {
public:
    using FileNameError::FileNameError;
};

// What the translator tells of a file it could not write.
std::string UnwrittenFileText(const std::string& path, const std::string& reason);

// Has `write` write the new contents to the temporary file whose path it is given, then puts that file in the place
// of the one at path. Throws OutputFileError, naming path, when the file cannot be written whole or replaced, or is
// no regular file (a folder or a pipe of that name is left alone).
void ReplaceOutputFile(const std::string& path, const std::function<void(const std::string& temporary)>& write);
// The same for bytes, given whole or in pieces written one after the other.
void WriteOutputFile(const std::string& path, std::string_view bytes);
void WriteOutputFile(const std::string& path, const std::vector<std::string_view>& pieces);
// The reason a system call failed with errno, as the system gives it.
std::string SystemReason(int error);

} // namespace codegen
