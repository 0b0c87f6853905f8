#pragma once
// The picture a command shows on its button, its menu items and the customisation lists.

#include <QIcon>
#include <cstdint>

namespace studio {

// The theme's picture for a standard action, else the IDE's drawing; null for a command without one (a box).
QIcon CommandPicture(std::uint32_t id);

} // namespace studio
