#pragma once
// Every file the translator writes replaces the old one whole.

#include <string>
#include <string_view>
#include <vector>

namespace codegen {

// Creates or truncates the file and writes the bytes; false when it could not be created or written whole.
bool WriteOutputFile(const std::string& path, std::string_view bytes);
// The same for bytes given in pieces, written one after the other as they are.
bool WriteOutputFile(const std::string& path, const std::vector<std::string_view>& pieces);

} // namespace codegen
