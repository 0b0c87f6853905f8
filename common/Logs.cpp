/*
 * Each log has a function-local static writer, built at the first call and kept afterwards, so its
 * path is settled once; the mutex wait is 500 ms for VelmorProbe.log and 1000 ms for the others.
 */
#include "common/Logs.h"

#include "common/LogWriter.h"

namespace common {

using namespace std::chrono_literals;

int WriteDebuggerLog(std::string_view text, bool withStamp) {
    static LogWriter writer("VelmorProbe.log", "VelmorProbe_Mutex", 500ms);
    return writer.Write(text, withStamp);
}

int WriteKernelLog(std::string_view text, bool withStamp) {
    static LogWriter writer("velmorengine.log", "VELMORENGINE_LOG_MUTEX", 1000ms);
    return writer.Write(text, withStamp);
}

int WriteFbdLog(std::string_view text, bool withStamp) {
    static LogWriter writer("FBD.LOG", "FBD_LOG_MUTEX", 1000ms);
    return writer.Write(text, withStamp);
}

} // namespace common
