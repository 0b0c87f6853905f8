#pragma once
// The trend editor's commands: the shared ones of every program and its own, with what this program says of
// each. The main window's buttons, the pen list's buttons and the lists' context menus show them.

#include "platform/ui/CommandRegistry.h"

#include <cstdint>

namespace curvesheet {

namespace CommandId {

inline constexpr std::uint32_t GlobalSettings = 33201;
inline constexpr std::uint32_t AddRow = 33202;
inline constexpr std::uint32_t EditRow = 33203;
inline constexpr std::uint32_t PlotterPens = 33204;

} // namespace CommandId

const ui::CommandRegistry& CurveSheetCommands();

} // namespace curvesheet
