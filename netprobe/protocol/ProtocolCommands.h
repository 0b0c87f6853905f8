#pragma once
// The command codes of the debug protocol, the kinds of the items each request and reply carries in wire
// order, and the error numbers a controller answers with. A reply item that echoes a request field has the
// field's kind; the client compares it with what it sent.

#include "netprobe/protocol/Data.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace netprotocol {

namespace commands {
inline constexpr std::uint16_t WriteFile = 1;
inline constexpr std::uint16_t AppendFile = 2;
inline constexpr std::uint16_t ListDirectory = 3;
inline constexpr std::uint16_t GetFileInfo = 4;
inline constexpr std::uint16_t CopyFile = 5;
inline constexpr std::uint16_t DeleteFile = 6;
inline constexpr std::uint16_t GetProgramCount = 7;
inline constexpr std::uint16_t GetProgramInfo = 8;
inline constexpr std::uint16_t RenumberProgram = 9;
inline constexpr std::uint16_t AddProgram = 10;
inline constexpr std::uint16_t RemoveProgram = 11;
inline constexpr std::uint16_t ReloadPrograms = 12;
inline constexpr std::uint16_t InitRte = 13;
inline constexpr std::uint16_t SetDebugMode = 14;
inline constexpr std::uint16_t SetRollingOutput = 15;
inline constexpr std::uint16_t GetProgramState = 16;
inline constexpr std::uint16_t StartProgram = 17;
inline constexpr std::uint16_t StopProgram = 18;
inline constexpr std::uint16_t RunProgramCycle = 19;
inline constexpr std::uint16_t ExecuteInstructions = 20;
inline constexpr std::uint16_t RunToInstruction = 21;
inline constexpr std::uint16_t GetCurrentProgram = 22;
inline constexpr std::uint16_t GetCurrentInstruction = 23;
inline constexpr std::uint16_t InsertBreakPoint = 24;
inline constexpr std::uint16_t RemoveBreakPoint = 25;
inline constexpr std::uint16_t RemoveAllBreakPoints = 26;
inline constexpr std::uint16_t EnableBreakPoint = 27;
inline constexpr std::uint16_t EnableAllBreakPoints = 28;
inline constexpr std::uint16_t ReadSystemVariable = 29;
inline constexpr std::uint16_t ReadInternalVariable = 30;
inline constexpr std::uint16_t ReadLocalVariable = 31;
inline constexpr std::uint16_t ReadLocalArrayElement = 32;
inline constexpr std::uint16_t ReadGlobalVariable = 33;
inline constexpr std::uint16_t ReadGlobalArrayElement = 34;
inline constexpr std::uint16_t WriteSystemVariable = 35;
inline constexpr std::uint16_t WriteInternalVariable = 36;
inline constexpr std::uint16_t WriteLocalVariable = 37;
inline constexpr std::uint16_t WriteLocalArrayElement = 38;
inline constexpr std::uint16_t WriteGlobalVariable = 39;
inline constexpr std::uint16_t WriteGlobalArrayElement = 40;
inline constexpr std::uint16_t GetRollingCount = 41;
inline constexpr std::uint16_t GetRollingMessage = 42;
inline constexpr std::uint16_t DeleteRollingMessage = 43;
inline constexpr std::uint16_t EndSystemDbLoad = 44;
inline constexpr std::uint16_t BeginSystemDbLoad = 45;
inline constexpr std::uint16_t KeepAlive = 46;
inline constexpr std::uint16_t GetRollingMessages = 47;
inline constexpr std::uint16_t AcknowledgeRollingMessages = 48;
} // namespace commands

// Error numbers of error replies; ProtocolErrorText gives their texts.
namespace errors {
inline constexpr std::uint16_t UnknownCommand = 1;
inline constexpr std::uint16_t CrcMismatch = 2;
inline constexpr std::uint16_t Timeout = 3;
inline constexpr std::uint16_t BadDirectory = 4;
inline constexpr std::uint16_t NoFile = 5;
inline constexpr std::uint16_t NoProgram = 6;
inline constexpr std::uint16_t BadRtePart = 7;
inline constexpr std::uint16_t ProgramLoadFailed = 8;
inline constexpr std::uint16_t BadStartMode = 9;
inline constexpr std::uint16_t BadRestartMode = 10;
inline constexpr std::uint16_t BadDebugMode = 11;
inline constexpr std::uint16_t DataFormat = 12;
inline constexpr std::uint16_t BadInstructionCount = 13;
inline constexpr std::uint16_t BadInstructionNumber = 14;
inline constexpr std::uint16_t BadSystemVariableType = 15;
inline constexpr std::uint16_t SystemVariableNumberOutOfRange = 16;
inline constexpr std::uint16_t BadInternalVariableType = 17;
inline constexpr std::uint16_t InternalVariableNumberOutOfRange = 18;
inline constexpr std::uint16_t BadDataType = 19;
inline constexpr std::uint16_t LocalVariableAddressOutOfRange = 20;
inline constexpr std::uint16_t LocalArrayAddressOutOfRange = 21;
inline constexpr std::uint16_t LocalArrayIndexOutOfRange = 22;
inline constexpr std::uint16_t NoGlobalVariable = 23;
inline constexpr std::uint16_t NoGlobalArray = 24;
inline constexpr std::uint16_t GlobalArrayIndexOutOfRange = 25;
inline constexpr std::uint16_t NoRollingMessages = 26;
inline constexpr std::uint16_t NotImplemented = 27;
inline constexpr std::uint16_t TooManyConnections = 28;
inline constexpr std::uint16_t KernelCallFailed = 29;
inline constexpr std::uint16_t FileOperationFailed = 30;
inline constexpr std::uint16_t DebugModeChangeFailed = 31;
inline constexpr std::uint16_t DebugModeNotSupported = 32;
inline constexpr std::uint16_t RestartFailed = 33;
inline constexpr std::uint16_t ProcessInteractionFailed = 34;
inline constexpr std::uint16_t NoRemoteDebugAccess = 35;
} // namespace errors

// The wire kinds of items: numbers, a string (u16 length), a byte block (u32 length), a list of strings.
enum class ItemKind { U8, U16, U32, String, Bytes, StringList };

struct CommandLayout {
    std::uint16_t code;
    std::string_view name;
    std::span<const ItemKind> request;
    std::span<const ItemKind> reply;
};

// The layout of a command code, or null for a code that is no command (0, 49 and above, 0xFFFF).
const CommandLayout* FindCommandLayout(std::uint16_t code);

// An empty owned item of the kind (Numeric, StringVal, BinaryDataVal or DataList of StringVal), for a side
// that takes frames apart by their layout.
std::unique_ptr<Data> MakeItem(ItemKind kind);

} // namespace netprotocol
