/*
 * Rethrows the exception being handled to sort it by type and logs one line; outside a handler the
 * bare throw terminates the process.
 */
#include "probe/DebuggerLog.h"

#include "common/Logs.h"
#include "probe/DebuggerMessages.h"

#include <exception>

namespace probe {

void LogCurrentError(const std::string& context) {
    try {
        throw;
    } catch (const std::exception& error) {
        common::WriteDebuggerLog(context + error.what());
    } catch (...) {
        common::WriteDebuggerLog(context + DebuggerMessages::UnknownError);
    }
}

} // namespace probe
