#pragma once
// Parses text sources of the language into the units of a project. On the first syntax error the parse raises
// one message, chosen by the construct in which the error lies, and gives the source up: the units built
// before stay in the project and the nodes of the abandoned one stay unattached in the factory.

#include <string>
#include <string_view>

namespace frontend {

class NodeFactory;

// Parses a source file (Windows-1251, "\r\n" read as "\n"). A file that cannot be read raises CannotOpenFile without
// position and parses nothing. The units get the path as their source name, and the path becomes the current file of
// the active translation.
bool ParseFile(const std::string& path, NodeFactory& factory);

// Parses a text made inside the program (UTF-8), with an empty source name and current file.
bool ParseString(std::string_view text, NodeFactory& factory);

// Parses a source already in Windows-1251; the source name goes to the units and becomes the current file.
bool ParseSourceText(std::string ansiText, std::string sourceName, NodeFactory& factory);

} // namespace frontend
