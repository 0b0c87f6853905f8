/*
 * Appends a crash report when one of five fatal signals arrives. Install does in advance what a
 * signal handler may not: it fills g_writer with the paths, the UTC offset and the earlier
 * handlers, and registers an alternate stack. On a fault OnFatalSignal runs WriteReport, which
 * opens the file, refreshes g_map, takes the registers from the signal context and writes the
 * sections in turn; the earlier handler then gets the signal. The address lookups and memory dumps
 * depend on g_map, so it has to be read before them.
 */
#include "common/WriteCrashReport.h"

#include "common/CrashException.h"
#include "common/CrashReportText.h"
#include "common/ProcessMemoryMap.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <elf.h>
#include <fcntl.h>
#include <filesystem>
#include <link.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

namespace common {

namespace {

// A signal's position in this list is also its index in InstalledWriter::previous, so the loops
// and SignalIndex rely on one order.
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t SignalCount = sizeof FatalSignals / sizeof FatalSignals[0];

// Everything the handler needs is prepared when the writer is installed.
struct InstalledWriter {
    bool active = false;
    // Fixed arrays, because the handler may run with the heap in a broken state and must not
    // allocate.
    char reportPath[4096] = {};
    char fallbackPath[4096] = {};
    char executablePath[4096] = {};
    long utcOffsetSeconds = 0;
    struct sigaction previous[SignalCount] = {};
};
InstalledWriter g_writer;
ProcessMemoryMap g_map;
// Static storage, so the memory stays valid for as long as the kernel has it registered.
alignas(16) char g_alternateStack[64 * 1024];

struct Registers {
    std::uintptr_t ip = 0, sp = 0, fp = 0;
    std::uint64_t general[16] = {};
    std::uint64_t flags = 0;
    std::uint16_t cs = 0, ss = 0, fs = 0, gs = 0;
    bool known = false;
};

// Off x86-64 the result stays zero with known false; the report then takes the fault address from
// the siginfo and leaves out the registers and the call stack.
Registers RegistersOf(const void* context) {
    Registers r;
#if defined(__x86_64__)
    const auto& g = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    // The same order as the names in WriteRegisters; a change here needs the same change there.
    const int order[16] = {REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI, REG_R8,  REG_R9,
                           REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15, REG_RBP, REG_RSP};
    for (int i = 0; i < 16; ++i) {
        r.general[i] = static_cast<std::uint64_t>(g[order[i]]);
    }
    r.ip = static_cast<std::uintptr_t>(g[REG_RIP]);
    r.sp = static_cast<std::uintptr_t>(g[REG_RSP]);
    r.fp = static_cast<std::uintptr_t>(g[REG_RBP]);
    r.flags = static_cast<std::uint64_t>(g[REG_EFL]);
    // One 64-bit word packs four 16-bit selectors, from the low end CS, GS, FS, SS.
    const auto segments = static_cast<std::uint64_t>(g[REG_CSGSFS]);
    r.cs = static_cast<std::uint16_t>(segments);
    r.gs = static_cast<std::uint16_t>(segments >> 16);
    r.fs = static_cast<std::uint16_t>(segments >> 32);
    r.ss = static_cast<std::uint16_t>(segments >> 48);
    r.known = true;
#else
    (void)context;
#endif
    return r;
}

struct CivilTime {
    long long year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Local calendar time from the epoch seconds, without the time-zone machinery a handler may not enter.
CivilTime LocalCivilTime(std::time_t seconds) {
    const long long local = static_cast<long long>(seconds) + g_writer.utcOffsetSeconds;
    long long days = local / 86400;
    long long rest = local % 86400;
    // Division rounds toward zero, so a moment before 1970 needs a borrowed day: -1 becomes day -1
    // with 86399 seconds, 23:59:59 on 31.12.1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468; // days from 0000-03-01 to 1970-01-01
    // Years are counted from 1 March, which puts the leap day at the end of a year, where it
    // shifts no other month.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilTime t;
    t.day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    t.month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    t.year = yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0);
    t.hour = rest / 3600;
    t.minute = rest / 60 % 60;
    t.second = rest % 60;
    return t;
}

void WriteDate(CrashReportText& out, const CivilTime& t) {
    out.Dec(static_cast<std::uint64_t>(t.day), 2).Text(".").Dec(static_cast<std::uint64_t>(t.month), 2).Text(".");
    out.Dec(static_cast<std::uint64_t>(t.year), 4);
}

void WriteTime(CrashReportText& out, const CivilTime& t) {
    out.Dec(static_cast<std::uint64_t>(t.hour), 2).Text(":").Dec(static_cast<std::uint64_t>(t.minute), 2);
    out.Text(":").Dec(static_cast<std::uint64_t>(t.second), 2);
}

void WriteFileTime(CrashReportText& out, const char* label, std::time_t seconds) {
    const CivilTime t = LocalCivilTime(seconds);
    out.Text(label);
    WriteDate(out, t);
    out.Text(" ");
    WriteTime(out, t);
    out.Line();
}

void WriteFileInfo(CrashReportText& out) {
    out.Text("File info:").Line();
    out.Text("  Name: ").Text(g_writer.executablePath).Line();
    out.Text("  Version: not present").Line();
    struct statx status {};
    if (::statx(AT_FDCWD, g_writer.executablePath, 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        out.Text("  Attributes: error ").Dec(static_cast<std::uint64_t>(errno)).Line();
        return;
    }
    out.Text("  Size: ").Dec(status.stx_size).Line();
    // A file system that keeps no birth time gives the time of the last status change instead.
    const bool born = (status.stx_mask & STATX_BTIME) != 0;
    WriteFileTime(out, "  Creation Time: ", born ? status.stx_btime.tv_sec : status.stx_ctime.tv_sec);
    WriteFileTime(out, "  Last Write Time: ", status.stx_mtime.tv_sec);
    WriteFileTime(out, "  Last Access Time: ", status.stx_atime.tv_sec);
    out.Text("  Attributes:").Line();
    const char* name = std::strrchr(g_writer.executablePath, '/');
    if (name != nullptr && name[1] == '.') {
        out.Text("    FILE_ATTRIBUTE_HIDDEN").Line();
    }
    if ((status.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        out.Text("    FILE_ATTRIBUTE_READONLY").Line();
    }
}

struct LogicalAddress {
    std::uint32_t section = 0;
    std::uint64_t offset = 0;
    const char* module = "";
};

// The 1-based number of the loaded segment of the module's image that holds the address, and the offset in
// it; 0 and 0 when the image cannot be read.
LogicalAddress LogicalAddressOf(std::uintptr_t address) {
    LogicalAddress result;
    const ProcessMemoryMap::Region* region = g_map.Find(address);
    if (region == nullptr) {
        return result;
    }
    result.module = region->path;
    const std::uintptr_t base = g_map.ModuleBase(*region);
    // The ELF header is read straight from memory, so the map has to show the module's first
    // region as readable and large enough; a wild address would otherwise fault inside the
    // handler.
    const ProcessMemoryMap::Region* head = base != 0 ? g_map.Find(base) : nullptr;
    if (head == nullptr || !head->readable || head->end - base < sizeof(ElfW(Ehdr))) {
        return result;
    }
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(base);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_phentsize != sizeof(ElfW(Phdr)) ||
        header->e_phoff + std::uint64_t{header->e_phnum} * sizeof(ElfW(Phdr)) > head->end - base) {
        return result;
    }
    const auto* segments = reinterpret_cast<const ElfW(Phdr)*>(base + header->e_phoff);
    std::uintptr_t bias = base;
    bool firstLoad = true;
    std::uint32_t number = 0;
    for (int i = 0; i < header->e_phnum; ++i) {
        const ElfW(Phdr)& segment = segments[i];
        if (segment.p_type != PT_LOAD) {
            continue;
        }
        if (firstLoad) {
            // The bias is what the loader added to the file's addresses. A position-independent
            // image whose first segment is at 0 has a bias equal to base; one linked at 0x400000
            // and loaded there has bias 0.
            bias = base - (segment.p_vaddr & ~static_cast<ElfW(Addr)>(segment.p_align > 0 ? segment.p_align - 1 : 0));
            firstLoad = false;
        }
        ++number;
        const std::uintptr_t start = bias + segment.p_vaddr;
        const std::uint64_t size = segment.p_memsz > segment.p_filesz ? segment.p_memsz : segment.p_filesz;
        // Subtracting, instead of adding size to start, avoids overflow near the top of the
        // address space. With a segment that starts 0x1000 past base, an address 0x1234 past base
        // gives offset 0x234.
        if (address >= start && address - start < size) {
            result.section = number;
            result.offset = address - start;
            return result;
        }
    }
    return result;
}

void WriteException(CrashReportText& out, const CrashException& exception) {
    out.Text("Exception code: ").Hex(exception.code, 8).Text(" ").Text(exception.name).Line();
}

// The dump shows the stack and the memory the registers point at as they are, beyond any object's bounds, so the
// address sanitizer is kept out of this read (a build with it would abort in the middle of the report).
__attribute__((no_sanitize("address"))) std::uint64_t ReadLittleEndian(std::uintptr_t address, int width) {
    const volatile unsigned char* bytes = reinterpret_cast<const volatile unsigned char*>(address);
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // The byte at the lowest address is the least significant: 34 12 with width 2 gives
        // 0x1234. The callers check the range in g_map beforehand.
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return value;
}

void WriteMemoryLines(CrashReportText& out, std::uintptr_t address, int lines, int perLine, int width) {
    for (int line = 0; line < lines; ++line) {
        out.Text("  ");
        for (int i = 0; i < perLine; ++i) {
            out.Hex(ReadLittleEndian(address, width), width * 2).Text(" ");
            address += static_cast<std::uintptr_t>(width);
        }
        out.Line();
    }
}

void WriteRegisters(CrashReportText& out, const Registers& r) {
    if (!r.known) {
        return;
    }
    static const char* const names[16] = {"RAX", "RBX", "RCX", "RDX", "RSI", "RDI", "R8 ", "R9 ",
                                          "R10", "R11", "R12", "R13", "R14", "R15", "RBP", "RSP"};
    out.Text("Registers:").Line();
    for (int i = 0; i < 14; ++i) {
        out.Text("  ").Text(names[i]).Text(": ").Hex(r.general[i], 16);
        if (i % 4 == 3 || i == 13) {
            out.Line();
        }
    }
    out.Text("  CS:RIP: ").Hex(r.cs, 4).Text(":").Hex(r.ip, 16).Line();
    out.Text("  SS:RSP: ").Hex(r.ss, 4).Text(":").Hex(r.sp, 16).Line();
    out.Text("  RBP: ").Hex(r.fp, 16).Line();
    out.Text("  FS: ").Hex(r.fs, 4).Text("  GS: ").Hex(r.gs, 4).Line();
    out.Text("  Flags: ").Hex(r.flags, 8).Line();
    out.Text("Stack dump: ").Hex(r.sp, 16).Line();
    // The 256 bytes asked for equal the 8 lines of 4 words written below; the two have to change
    // together, as reading past a checked range may fault again.
    if (g_map.IsWritable(r.sp, 8 * 4 * 8)) {
        WriteMemoryLines(out, r.sp, 8, 4, 8);
    }
    for (int i = 0; i < 4; ++i) {
        if (g_map.IsWritable(r.general[i], 32)) {
            out.Text(names[i]).Text(" [").Hex(r.general[i], 16).Text("] : ").Line();
            WriteMemoryLines(out, r.general[i], 2, 16, 1);
        }
    }
}

void WriteFaultAddress(CrashReportText& out, std::uintptr_t address, const LogicalAddress& logical) {
    out.Text("Fault address:  ").Hex(address, 16).Text(" ").Hex(logical.section, 2).Text(":");
    out.Hex(logical.offset, 8).Text(" ").Text(logical.module).Line();
}

// Follows the chain of saved frame pointers: at frame lies the caller's frame, and one word above
// it the return address. Code built without frame pointers breaks the chain, and the list may then
// end early or skip callers.
void WriteCallStack(CrashReportText& out, const Registers& r) {
    out.Text("Call stack:").Line();
    out.Text("  Address           Frame             Logical addr  Module").Line();
    std::uintptr_t ip = r.ip;
    std::uintptr_t frame = r.fp;
    for (int depth = 0; depth < 256; ++depth) {
        const LogicalAddress logical = LogicalAddressOf(ip);
        out.Text("  ").Hex(ip, 16).Text("  ").Hex(frame, 16).Text("  ").Hex(logical.section, 4).Text(":");
        out.Hex(logical.offset, 8).Text(" ").Text(logical.module).Line();
        // The stack may be corrupt here, so a frame has to be aligned and pass the map's check
        // before its two words are read.
        if (frame % sizeof(std::uintptr_t) != 0 || !g_map.IsWritable(frame, 2 * sizeof(std::uintptr_t))) {
            break;
        }
        const std::uintptr_t next = ReadLittleEndian(frame, static_cast<int>(sizeof(std::uintptr_t)));
        ip = ReadLittleEndian(frame + sizeof next, static_cast<int>(sizeof ip));
        // Callers' frames lie at higher addresses. A link that does not go up could loop, or is
        // the end of the chain, such as a saved frame of 0.
        if (next <= frame) {
            break;
        }
        frame = next;
    }
}

int OpenReport(const char* path) {
    // O_APPEND keeps earlier reports, and O_SYNC has the data on disk as each write returns,
    // before the process dies.
    return ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
}

// Makes the folders of the fallback report, one level after another, with nothing but system calls.
void MakeFallbackFolders() {
    char folder[sizeof g_writer.fallbackPath];
    std::memcpy(folder, g_writer.fallbackPath, sizeof folder);
    // Starts after the leading slash and cuts the path at one slash after another: /a/b/x.RPT
    // tries /a, then /a/b. A folder that exists makes mkdir fail, which is ignored; the open that
    // follows decides.
    for (char* slash = std::strchr(folder + 1, '/'); slash != nullptr; slash = std::strchr(slash + 1, '/')) {
        *slash = '\0';
        ::mkdir(folder, 0755);
        *slash = '/';
    }
}

// Beside the executable first; an installed program's folder is not the user's to write, so the report then goes
// to the user's state folder.
int OpenReport() {
    int fd = OpenReport(g_writer.reportPath);
    if (fd < 0 && g_writer.fallbackPath[0] != '\0') {
        MakeFallbackFolders();
        fd = OpenReport(g_writer.fallbackPath);
    }
    return fd;
}

void WriteReport(int signal, const siginfo_t& info, const void* context) {
    const int fd = OpenReport();
    if (fd < 0) {
        return;
    }
    g_map.Read();
    const Registers registers = RegistersOf(context);
    const CrashException exception = CrashException::Of(signal, info, registers.known, registers.sp);
    const std::uintptr_t address = registers.known ? registers.ip : reinterpret_cast<std::uintptr_t>(info.si_addr);
    const LogicalAddress logical = LogicalAddressOf(address);
    {
        CrashReportText out(fd);
        static const char* const hyphens =
            "------------------------------------------------------------------------------";
        out.Line().Text(hyphens).Line();
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const CivilTime t = LocalCivilTime(now.tv_sec);
        out.Text("Date: ");
        WriteDate(out, t);
        out.Text("  Time: ");
        WriteTime(out, t);
        out.Line();
        WriteFileInfo(out);
        WriteException(out, exception);
        out.Text("Fault address:  ").Hex(address, 16).Text("  ").Text(logical.module).Line();
        WriteRegisters(out, registers);
        WriteException(out, exception);
        WriteFaultAddress(out, address, logical);
        if (registers.known) {
            WriteCallStack(out, registers);
        }
        out.Text(hyphens).Line();
    }
    ::close(fd);
}

std::size_t SignalIndex(int signal) {
    std::size_t i = 0;
    while (i < SignalCount && FatalSignals[i] != signal) {
        ++i;
    }
    return i;
}

// The signal stays blocked while its handler runs, so the raise at the end is held back until this
// function returns and then meets the restored earlier handling.
void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    const std::size_t index = SignalIndex(signal);
    if (index == SignalCount) {
        return;
    }
    WriteReport(signal, *info, context);
    // Hand the signal to whoever had it before; by default the process ends as it would have without us.
    const struct sigaction& previous = g_writer.previous[index];
    ::sigaction(signal, &previous, nullptr);
    // The flag tells which of the two handler fields was set; they may share storage, so without
    // this test a handler could be called with the wrong arguments.
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        ::raise(signal);
    }
}

// The report's file name in the user's state folder: $XDG_STATE_HOME/velmor, else ~/.local/state/velmor; empty
// when neither is known.
std::string FallbackPath(const std::string& reportPath) {
    const std::string name = std::filesystem::path(reportPath).filename().string();
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return std::string(state) + "/velmor/" + name;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/velmor/" + name;
    }
    return {};
}

void Install(const std::string& reportPath, const std::string& executablePath) {
    // The sizes include the terminating zero, so up to 4095 characters fit. On refusal no handler
    // is installed and active stays as it was; an empty executable path is accepted.
    if (reportPath.empty() || reportPath.size() >= sizeof g_writer.reportPath ||
        executablePath.size() >= sizeof g_writer.executablePath) {
        return;
    }
    std::memcpy(g_writer.reportPath, reportPath.c_str(), reportPath.size() + 1);
    std::memcpy(g_writer.executablePath, executablePath.c_str(), executablePath.size() + 1);
    const std::string fallback = FallbackPath(reportPath);
    if (fallback.size() < sizeof g_writer.fallbackPath) {
        std::memcpy(g_writer.fallbackPath, fallback.c_str(), fallback.size() + 1);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) != nullptr) {
        // Taken now because localtime_r may take locks and load zone data, which the handler must
        // not do.
        g_writer.utcOffsetSeconds = local.tm_gmtoff;
    }
    // After a stack overflow the handler has no room on the ordinary stack. The alternate one
    // serves just the thread that makes this call.
    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Nothing extra is blocked; the signal being handled is blocked by itself, so a second fault
    // of the same kind in the handler ends the process instead of entering the handler again.
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < SignalCount; ++i) {
        ::sigaction(FatalSignals[i], &action, &g_writer.previous[i]);
    }
    g_writer.active = true;
}

// A link that cannot be read gives an empty path and no exception; the default constructor then
// installs nothing, as ReportPath of an empty path is empty.
std::string ExecutablePath() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

} // namespace

WriteCrashReport::WriteCrashReport() {
    const std::string executable = ExecutablePath();
    Install(ReportPath(executable), executable);
}

WriteCrashReport::WriteCrashReport(const std::string& reportPath) {
    Install(reportPath, ExecutablePath());
}

WriteCrashReport::~WriteCrashReport() {
    if (!g_writer.active) {
        return;
    }
    for (std::size_t i = 0; i < SignalCount; ++i) {
        ::sigaction(FatalSignals[i], &g_writer.previous[i], nullptr);
    }
    g_writer.active = false;
}

std::string WriteCrashReport::ReportPath(const std::string& executablePath) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, the start of the name. A
    // dot before nameStart belongs to a folder: /a.b/tool gives /a.b/tool.RPT.
    const std::size_t nameStart = executablePath.find_last_of('/') + 1;
    const std::size_t dot = executablePath.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) {
        return executablePath.empty() ? std::string() : executablePath + ".RPT";
    }
    // tool.so has 7 characters with the dot at 4, so 2 are left and the result is empty, which
    // makes Install refuse. tool.exe has 3 left and gives tool.RPT.
    if (executablePath.size() - dot - 1 < 3) {
        return {};
    }
    return executablePath.substr(0, dot + 1) + "RPT";
}

} // namespace common
