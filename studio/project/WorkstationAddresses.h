#pragma once
// The IPv4 addresses of this workstation in dotted form, sorted, for the lists from which the project dialogs
// choose the address of the DB computer. Empty when none can be found.

#include <string>
#include <vector>

namespace studio {

std::vector<std::string> WorkstationAddresses();

} // namespace studio
