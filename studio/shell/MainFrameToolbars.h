#pragma once
// The frame's four default toolbars and their buttons' commands in order; command 0 is a separator.

#include <cstdint>
#include <span>

namespace studio {

struct ToolbarDefinition {
    std::uint32_t id;
    std::uint32_t titleString;
    std::span<const std::uint32_t> buttons;
};

namespace FrameToolbars {
inline constexpr std::uint32_t Main = 59396;
inline constexpr std::uint32_t Debug = 59397;
inline constexpr std::uint32_t Elements = 59398;
inline constexpr std::uint32_t Translation = 59399;
} // namespace FrameToolbars

std::span<const ToolbarDefinition> DefaultToolbars();

} // namespace studio
