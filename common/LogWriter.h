#pragma once
// The log writer shared by every program: one line per call appended to "<data folder>LOG/<file name>",
// with an optional local-time stamp before the text and CR LF after it. The file is Windows-1251 text, so
// the UTF-8 text is converted on the way out. Several processes may write one log: every line is written
// under a named mutex, and the file is opened and closed for each line. A line that cannot get the mutex
// within the wait time is dropped. A log larger than 1 MiB is deleted and started afresh before the next
// line. The folder "LOG" is created when it is missing.
//
// The path is fixed at the first write and kept for the life of the writer; the logs of the programs keep
// one writer each for the life of the process (see Logs.h).

#include "platform/win/Clock.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace common {

class LogWriter {
public:
    static constexpr std::int64_t SizeLimit = 1048576;

    LogWriter(std::string fileName, std::string mutexName, std::chrono::milliseconds wait);

    // 1 when the line was written, 0 when it was dropped. Never throws.
    int Write(std::string_view text, bool withStamp = true);

    // "[ dd.mm.yyyy hh:mm:ss.mmm ] "
    static std::string FormatStamp(const win::SYSTEMTIME& time);

    // Empty when the data folder cannot be determined; every line is dropped then.
    const std::string& GetPath();

private:
    bool AppendLine(const std::string& line);

    std::string fileName_;
    std::string mutexName_;
    std::chrono::milliseconds wait_;
    std::once_flag pathOnce_;
    std::string path_;
};

} // namespace common
