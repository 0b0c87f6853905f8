#pragma once
// While debugging, a press on a variable, a constant, a data array or an array element drags its name out of the
// diagram view as plain text, to be dropped into a watch pane or another program. Nothing else is dragged.

#include <optional>
#include <string>

namespace studio {

class CFBDElement;

// The text dragged from the element in the IDE's mode; none when the element drags nothing.
std::optional<std::string> NameDragText(const CFBDElement& element, int ideMode);

} // namespace studio
