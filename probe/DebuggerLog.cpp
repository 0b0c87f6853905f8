#include "probe/DebuggerLog.h"

#include "common/Logs.h"
#include "probe/DebuggerMessages.h"

#include <exception>

namespace probe {

void LogCurrentError(const std::string& context) {
    try {
        throw;
    } catch (const std::exception& error) {
        WriteDebuggerLog(context + error.what());
    } catch (...) {
        WriteDebuggerLog(context + DebuggerMessages::UnknownError);
    }
}

} // namespace probe
