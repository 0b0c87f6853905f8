#pragma once
// The client side of the debug protocol: one method per command, each a whole request and reply.
//
// A method returns the reply's outputs, or throws Error: with the controller's number after an error reply,
// with 0 ("Ошибка связи.") after a failed send or receive, a bad frame, a reply with another code or an echo
// that differs from what was sent. Text goes in and out as UTF-8; on the wire it is in the OEM code page.
// Nothing is retried and nothing reconnects; that is the debugger's decision.
//
// ThreadSafeRemoteDebuggerProtocolClient holds a lock that its creator shares among all clients of one
// connection, from the first byte of a request to the last byte of its reply, so that commands of two threads
// never interleave on the wire.

#include "netprobe/protocol/DataStream.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace netprotocol {

class CommandExchange;

struct FileTime {
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;

    bool operator==(const FileTime&) const = default;
};

// A controller file as GetFileInfo reports it; crc is the frame check sum over the whole content.
struct RemoteFileInfo {
    FileTime time;
    std::uint32_t size = 0;
    std::uint16_t crc = 0;
};

struct RemoteProgramInfo {
    std::string filename;
    FileTime time;
    std::uint32_t size = 0;
    std::uint16_t crc = 0;
};

// Where execution stopped, and whether a breakpoint stopped it.
struct StopPosition {
    std::uint16_t progNum = 0;
    std::uint32_t instrNum = 0;
    std::uint8_t breakpoint = 0;
};

struct RollingMessage {
    std::uint32_t msgId = 0;
    std::string text;
};

class RemoteDebuggerProtocolClient {
public:
    class Error : public std::runtime_error {
    public:
        // The text is ProtocolErrorText of the number.
        explicit Error(std::uint16_t errorNumber);
        std::uint16_t ErrorNumber() const { return errorNumber_; }

    private:
        std::uint16_t errorNumber_;
    };

    explicit RemoteDebuggerProtocolClient(DataStream& stream) : stream_(stream) {}

    // Files in the controller's directories. WriteFile carries a file's first block with its time, AppendFile
    // every further block.
    void WriteFile(std::uint8_t directory, const std::string& filename, const FileTime& time,
                   std::span<const std::uint8_t> block);
    void AppendFile(std::uint8_t directory, const std::string& filename, std::span<const std::uint8_t> block);
    std::vector<std::string> ListDirectory(std::uint8_t directory);
    RemoteFileInfo GetFileInfo(std::uint8_t directory, const std::string& filename);
    void CopyFile(std::uint8_t srcDir, std::uint8_t destDir, const std::string& filename);
    void DeleteFile(std::uint8_t directory, const std::string& filename);

    // Programs of a run-time environment.
    std::uint16_t GetProgramCount(std::uint8_t rtePart);
    RemoteProgramInfo GetProgramInfo(std::uint8_t rtePart, std::uint16_t progNum);
    void RenumberProgram(std::uint8_t rtePart, std::uint16_t oldNum, std::uint16_t newNum);
    void AddProgram(std::uint8_t rtePart, std::uint8_t directory, const std::string& filename);
    void RemoveProgram(std::uint8_t rtePart, std::uint16_t num);
    void ReloadPrograms(std::uint8_t rtePart);
    void InitRte(std::uint8_t rtePart, std::uint8_t mode);
    // The controller may take up to TcpConnection::DebugModeTimeout to answer.
    void SetDebugMode(std::uint8_t mode);
    void SetRollingOutput(std::uint8_t flag);
    std::uint8_t GetProgramState(std::uint16_t progNum);
    void StartProgram(std::uint16_t progNum);
    void StopProgram(std::uint16_t progNum);

    // Execution control.
    StopPosition RunProgramCycle(std::uint16_t progNum);
    StopPosition ExecuteInstructions(std::uint16_t progNum, std::uint32_t count);
    StopPosition RunToInstruction(std::uint16_t progNum, std::uint32_t toInstr);
    std::uint16_t GetCurrentProgram();
    std::uint32_t GetCurrentInstruction(std::uint16_t progNum);

    // Breakpoints.
    void InsertBreakPoint(std::uint16_t progNum, std::uint32_t instrNum);
    void RemoveBreakPoint(std::uint16_t progNum, std::uint32_t instrNum);
    void RemoveAllBreakPoints(std::uint16_t progNum);
    void EnableBreakPoint(std::uint16_t progNum, std::uint32_t instrNum, std::uint8_t flag);
    void EnableAllBreakPoints(std::uint16_t progNum, std::uint8_t flag);

    // Variable values in the controller's representation. A read returns the value block as received; an
    // empty block is the controller's way of giving no value. A write succeeds only when the controller sends
    // back the same bytes.
    std::vector<std::uint8_t> ReadSystemVariable(std::uint8_t varType, std::uint16_t varNum, std::uint16_t attrNum);
    std::vector<std::uint8_t> ReadInternalVariable(std::uint8_t varType, std::uint16_t varNum);
    std::vector<std::uint8_t> ReadLocalVariable(std::uint16_t progNum, std::uint8_t dataType, std::uint32_t addr);
    std::vector<std::uint8_t> ReadLocalArrayElement(std::uint16_t progNum, std::uint8_t dataType, std::uint32_t addr,
                                                    std::uint32_t index);
    std::vector<std::uint8_t> ReadGlobalVariable(std::uint8_t dataType, const std::string& varName);
    std::vector<std::uint8_t> ReadGlobalArrayElement(std::uint8_t dataType, const std::string& arrName,
                                                     std::uint32_t index);
    void WriteSystemVariable(std::uint8_t varType, std::uint16_t varNum, std::uint16_t attrNum,
                             std::span<const std::uint8_t> value);
    void WriteInternalVariable(std::uint8_t varType, std::uint16_t varNum, std::span<const std::uint8_t> value);
    void WriteLocalVariable(std::uint16_t progNum, std::uint8_t dataType, std::uint32_t addr,
                            std::span<const std::uint8_t> value);
    void WriteLocalArrayElement(std::uint16_t progNum, std::uint8_t dataType, std::uint32_t addr, std::uint32_t index,
                                std::span<const std::uint8_t> value);
    void WriteGlobalVariable(std::uint8_t dataType, const std::string& varName, std::span<const std::uint8_t> value);
    void WriteGlobalArrayElement(std::uint8_t dataType, const std::string& arrName, std::uint32_t index,
                                 std::span<const std::uint8_t> value);

    // Journal, system database and keep-alive.
    std::uint32_t GetRollingCount();
    RollingMessage GetRollingMessage();
    void DeleteRollingMessage(std::uint32_t msgId);
    void EndSystemDbLoad();
    void BeginSystemDbLoad(std::uint8_t mode);
    // The error number of an error reply, 0 after a good reply; throws only when no reply came through.
    std::uint16_t KeepAliveStatus();
    void KeepAlive();
    std::vector<std::string> GetRollingMessages(std::uint32_t filterFlags);
    void AcknowledgeRollingMessages();

protected:
    RemoteDebuggerProtocolClient(DataStream& stream, std::recursive_mutex& lock) : stream_(stream), lock_(&lock) {}

private:
    // Runs the exchange; returns the number of an error reply, 0 for a reply that answers the request.
    std::uint16_t Exchange(CommandExchange& exchange);
    // Runs the exchange and throws for an error reply.
    void Execute(CommandExchange& exchange);
    StopPosition ExecuteToStop(CommandExchange& exchange);
    std::vector<std::uint8_t> ExecuteRead(CommandExchange& exchange);

    DataStream& stream_;
    std::recursive_mutex* lock_ = nullptr;
};

class ThreadSafeRemoteDebuggerProtocolClient : public RemoteDebuggerProtocolClient {
public:
    ThreadSafeRemoteDebuggerProtocolClient(DataStream& stream, std::recursive_mutex& lock)
        : RemoteDebuggerProtocolClient(stream, lock) {}
};

} // namespace netprotocol
