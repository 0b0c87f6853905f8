#pragma once
// The programs of a project in the order in which the IDE runs them: the files in the order the project file lists
// them ([FILE1], [FILE2], ...), a diagram program by its file's name, a text file by the program headers it holds,
// in their order.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The project file of a folder when it holds exactly one ("*.fbp").
std::optional<std::filesystem::path> FindProjectFile(const std::filesystem::path& folder);

// The program names (UTF-8) of a project file; empty for a file that lists none or cannot be read.
std::vector<std::string> ProjectPrograms(const std::filesystem::path& projectFile);

// The names of the programs a text (UTF-8) declares, in order, passing over comments and quoted texts.
std::vector<std::string> TextPrograms(std::string_view text);

} // namespace tools
