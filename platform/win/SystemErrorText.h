#pragma once
// The reason of a failed system call as the user reads it: in Russian, as every message of the programs is, and
// never the C library's English text.

#include <string>

namespace win {

// The text for an errno value; one the table lacks is named by its number.
std::string SystemErrorText(int error);

} // namespace win
