#pragma once
// The commands of the controller database editor, all of them shared ones, with what this program says of each.

#include "platform/ui/CommandRegistry.h"

namespace stationbase {

// The rules of the lines: the window decides, or a database must be open.
enum CommandRule : int { Always, DatabaseOpen };

const ui::CommandRegistry& StationBaseCommands();

} // namespace stationbase
