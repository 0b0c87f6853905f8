#pragma once
// The debugger log's line for a failure that the debugger gets past: whoever looks into a stuck program or a
// missing library function finds the reason there.

#include <string>

namespace probe {

// Puts the reason of the exception being handled into the debugger log, after `context`.
void LogCurrentError(const std::string& context = {});

} // namespace probe
