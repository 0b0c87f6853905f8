/*
 * Turns one call into one line of text and appends it to the journal file under the shared home
 * folder. The time and numbers are formatted first, the cleaned text is added, and the finished
 * line goes out in one write. Exceptions from the steps inside the try block end as the answer 0.
 */
#include "platform/journal/RollClientSetMessage.h"

#include "platform/win/Registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace journal {

std::string RollClientJournalPath() {
    return win::VelmorHome() + "/SPC TAMO/Tamoplex/LOG/Journal.log";
}

int RollClientSetMessage(uint32_t source, uint32_t type, RollClientBlock, uint32_t priority, win::FILETIME time,
                         uint32_t count, const RollClientMessage* message) {
    if (message == nullptr) {
        return 0;
    }
    try {
        const win::SYSTEMTIME at = win::FileTimeToSystemTime(time);
        // A usual timestamp takes 23 characters and a tab, and four 32-bit numbers take at most 10
        // digits and a tab each: 24 + 44 = 68, plus the terminator.
        char head[96];
        std::snprintf(head, sizeof head, "%02u.%02u.%04u %02u:%02u:%02u.%03u\t%u\t%u\t%u\t%u\t", at.wDay, at.wMonth,
                      at.wYear, at.wHour, at.wMinute, at.wSecond, at.wMilliseconds, source, type, priority, count);
        std::string line = head;
        std::string text(message->text, strnlen(message->text, sizeof message->text));
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        line += text;
        line += '\n';

        const std::filesystem::path path = RollClientJournalPath();
        // A folder that cannot be made throws here, and the handler below turns that into 0.
        std::filesystem::create_directories(path.parent_path());
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (file < 0) {
            return 0;
        }
        // One write of the whole line: appends of several writers never interleave within a message.
        const ssize_t written = ::write(file, line.data(), line.size());
        const bool closed = ::close(file) == 0;
        return written == static_cast<ssize_t>(line.size()) && closed ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace journal
