#pragma once
// The logs of the programs, each with its own file and mutex, so that they never share a lock. Each returns
// 1 when the line was written and 0 when it was dropped; the text is UTF-8.

#include <string_view>

namespace common {

// The local debugger's "VelmorProbe.log".
int WriteDebuggerLog(std::string_view text, bool withStamp = true);
// The run-time kernel's "velmorengine.log".
int WriteKernelLog(std::string_view text, bool withStamp = true);
// The IDE's "FBD.LOG".
int WriteFbdLog(std::string_view text, bool withStamp = true);

} // namespace common
