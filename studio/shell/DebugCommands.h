#pragma once
// The requests the debug manager serves on the debugger thread, the events it sends the project manager, and
// their payloads. The value requests and their records are the online-value updater's (DebugValueRequests.h).
// Every payload belongs to the sender, who waits for the answer; a result is 1 for success, 0 for failure.
// Texts are UTF-8.

#include <cstdint>
#include <string>

namespace studio {

namespace DebugCommands {

inline constexpr std::uint32_t OpenControllerDb = 0x10000003;  // ControllerDbRequest
inline constexpr std::uint32_t OpenServerDb = 0x10000004;      // std::int32_t result
inline constexpr std::uint32_t ConnectController = 0x10000005; // ControllerConnectRequest
inline constexpr std::uint32_t LoadSystemDb = 0x10000006;      // SystemDbRequest
inline constexpr std::uint32_t InitControllerRte = 0x10000007; // RteInitRequest
inline constexpr std::uint32_t SetDebugMode = 0x10000008;      // std::uint8_t mode
inline constexpr std::uint32_t ClearProgramLoadList = 0x10000009;
inline constexpr std::uint32_t AppendProgramToLoadList = 0x10000010; // ProgramRequest
inline constexpr std::uint32_t ProgramListLoaded = 0x10000011;       // std::int32_t flag
inline constexpr std::uint32_t LoadProgramList = 0x10000012;         // ProgramListLoad
inline constexpr std::uint32_t Disconnect = 0x10000013;
inline constexpr std::uint32_t CloseDebugger = 0x10000014;   // std::int32_t exit flag
inline constexpr std::uint32_t Load = 0x10000020;            // ProgramRequest
inline constexpr std::uint32_t SetExchangeMode = 0x10000035; // std::int32_t mode
inline constexpr std::uint32_t Restart = 0x10000040;         // std::int32_t result
inline constexpr std::uint32_t StepOver = 0x10000042;        // std::int32_t result
inline constexpr std::uint32_t StepInto = 0x10000043;        // std::int32_t result
inline constexpr std::uint32_t StepOut = 0x10000044;         // std::int32_t result
inline constexpr std::uint32_t RunCycle = 0x10000045;        // std::int32_t result
inline constexpr std::uint32_t Run = 0x10000046;             // RunRequest
inline constexpr std::uint32_t Pause = 0x10000047;
inline constexpr std::uint32_t InsertBreakPoint = 0x10000050;     // BreakPointRequest, flag = result
inline constexpr std::uint32_t RemoveBreakPoint = 0x10000051;     // BreakPointRequest, flag = removed (else disabled)
inline constexpr std::uint32_t RemoveAllBreakPoints = 0x10000052; // std::int32_t removed flag
inline constexpr std::uint32_t SetStepTime = 0x10000070;          // std::int32_t time
inline constexpr std::uint32_t SetCycleTime = 0x10000071;         // std::int32_t time
inline constexpr std::uint32_t InitLocalVarsEnum = 0x10000089;    // std::int32_t result
inline constexpr std::uint32_t InitGlobalVarsEnum = 0x1000008A;   // std::int32_t result
inline constexpr std::uint32_t InitAutoVarsEnum = 0x1000008B;     // std::int32_t result
inline constexpr std::uint32_t NextLocalVar = 0x60000088;         // VarEnumRequest
inline constexpr std::uint32_t NextGlobalVar = 0x6000009B;        // VarEnumRequest
inline constexpr std::uint32_t NextAutoVar = 0x6000009C;          // VarEnumRequest
inline constexpr std::uint32_t SetRollingOutputMode = 0x1000009D; // std::uint8_t mode

} // namespace DebugCommands

namespace DebugEvents {

inline constexpr std::uint32_t CurrentFile = 0x20000001;       // const char* file name
inline constexpr std::uint32_t CurrentPosition = 0x20000002;   // PositionEvent
inline constexpr std::uint32_t EndOfCycle = 0x20000003;        // no payload
inline constexpr std::uint32_t Paused = 0x20000004;            // a byte that carries nothing
inline constexpr std::uint32_t ControllerRefused = 0x20000006; // a byte that carries nothing

} // namespace DebugEvents

struct ControllerDbRequest {
    std::int32_t create = 0;
    const char* folder = nullptr;
    const char* address = nullptr;
    std::int32_t port = 0;
    std::int32_t result = 0;
};

struct ControllerConnectRequest {
    const char* address = nullptr;
    std::int32_t port = 0;
    std::int32_t debugging = 0;
    std::int32_t result = 0;
};

struct ProgramRequest {
    const char* file = nullptr;
    std::int32_t result = 0;
};

struct ProgramListLoad {
    std::int32_t reload = 0;
    std::int32_t start = 0;
    std::int32_t result = 0;
};

// The controller database's folder.
struct SystemDbRequest {
    const char* folder = nullptr;
    std::int32_t result = 0;
};

// 1 initialises the controller's run-time anew, 2 only puts its programs back to the start.
struct RteInitRequest {
    std::uint8_t mode = 0;
    std::int32_t result = 0;
};

struct RunRequest {
    std::int32_t mode = 0;
    std::int32_t result = 0;
    // The ends of cycles after which the debug manager pauses the run; 0 runs on until paused.
    std::int32_t cycles = 0;
};

struct BreakPointRequest {
    const char* file = nullptr;
    std::int32_t type = 0;
    std::int32_t number = 0;
    std::int32_t flag = 0;
};

// The caller repeats the request until found is 0.
struct VarEnumRequest {
    std::string name;
    std::int32_t found = 0;
};

struct PositionEvent {
    std::int32_t type = 0;
    std::int32_t number = 0;
};

} // namespace studio
