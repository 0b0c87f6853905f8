#pragma once
// Formatted writes into a crash report from inside a signal handler: no allocation, no locale, no stdio; every
// piece goes out through write(2) as soon as its line is complete, so what was written survives a second fault.

#include <cstddef>
#include <cstdint>

namespace common {

class CrashReportText {
public:
    explicit CrashReportText(int fd) : fd_(fd) {}
    ~CrashReportText() { Flush(); }
    CrashReportText(const CrashReportText&) = delete;
    CrashReportText& operator=(const CrashReportText&) = delete;

    CrashReportText& Text(const char* text);
    // Upper-case hexadecimal, zero-padded to the given number of digits.
    CrashReportText& Hex(std::uint64_t value, int digits);
    // Decimal, zero-padded to at least the given number of digits.
    CrashReportText& Dec(std::uint64_t value, int digits = 1);
    // CR LF, then everything so far goes to the file.
    CrashReportText& Line();
    void Flush();

private:
    void Put(char c);

    int fd_;
    char buffer_[256];
    std::size_t used_ = 0;
};

} // namespace common
