/*
 * Formats text and numbers into a fixed member buffer that Put fills and Flush empties to the
 * descriptor. Calls chain, and Line ends each report line by flushing it.
 */
#include "common/CrashReportText.h"

#include "platform/win/SafeFileWrite.h"

#include <string_view>

namespace common {

CrashReportText& CrashReportText::Text(const char* text) {
    while (*text != '\0') {
        Put(*text++);
    }
    return *this;
}

CrashReportText& CrashReportText::Hex(std::uint64_t value, int digits) {
    static const char figures[] = "0123456789ABCDEF";
    // Starts at the highest requested digit, so 0x1F with 4 digits gives 001F; digits above the
    // requested width are dropped.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        Put(figures[(value >> shift) & 0xF]);
    }
    return *this;
}

CrashReportText& CrashReportText::Dec(std::uint64_t value, int digits) {
    // Digits come out lowest first; the largest 64-bit value has 20, so 24 suffice.
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < digits; ++pad) {
        Put('0');
    }
    while (count > 0) {
        Put(reversed[--count]);
    }
    return *this;
}

CrashReportText& CrashReportText::Line() {
    Put('\r');
    Put('\n');
    Flush();
    return *this;
}

void CrashReportText::Put(char c) {
    if (used_ == sizeof buffer_) {
        Flush();
    }
    buffer_[used_++] = c;
}

// What cannot be written is dropped: a crash report has nowhere to say so.
void CrashReportText::Flush() {
    win::WriteAll(fd_, std::string_view(buffer_, used_));
    used_ = 0;
}

} // namespace common
