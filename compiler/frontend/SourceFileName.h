#pragma once
// The parts of a source file name from a project's file list that decide how it is parsed: the name without its
// folders, the extension (".lg" for text, ".dfb" for diagrams, in any letter case) and the name without extension.

#include <string_view>

namespace frontend {

inline constexpr std::string_view TextSourceExtension = ".lg";
inline constexpr std::string_view DiagramExtension = ".dfb";

std::string_view BareName(std::string_view fileName);
// Whether the last "." of the bare name starts extension, compared ignoring letter case.
bool HasExtension(std::string_view fileName, std::string_view extension);
std::string_view Stem(std::string_view fileName);

} // namespace frontend
