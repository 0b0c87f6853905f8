#pragma once
// The frame's four default toolbars and their buttons in order; command 0 is a separator.

#include <cstdint>
#include <span>

struct ToolbarButton {
    std::uint32_t command;
    const char* text;
};

struct ToolbarDefinition {
    std::uint32_t id;
    std::uint32_t titleString;
    std::span<const ToolbarButton> buttons;
};

namespace FrameCommands {
// The commands whose buttons are boxes.
inline constexpr std::uint32_t PlatformBox = 32814;
inline constexpr std::uint32_t CycleCounterBox = 31436;
inline constexpr std::uint32_t StepTimeBox = 31438;
inline constexpr std::uint32_t CycleTimeBox = 31437;
inline constexpr std::uint32_t ZoomBox = 31439;
// The commands that show and hide the panes.
inline constexpr std::uint32_t ProjectWindow = 33038;
inline constexpr std::uint32_t OutputWindow = 32955;
inline constexpr std::uint32_t VariablesWindow = 35036;
inline constexpr std::uint32_t AutoVariablesWindow = 35069;
} // namespace FrameCommands

namespace FrameToolbars {
inline constexpr std::uint32_t Main = 59396;
inline constexpr std::uint32_t Debug = 59397;
inline constexpr std::uint32_t Elements = 59398;
inline constexpr std::uint32_t Translation = 59399;
} // namespace FrameToolbars

std::span<const ToolbarDefinition> DefaultToolbars();
