/*
 * Turns typed method calls into request and reply exchanges with a controller. A command method
 * creates a CommandExchange for its code, adds the echoed fields and then the further reply items
 * in wire order, runs it and reads the values out of the reply items. Execute and its two variants
 * go through Exchange, which does the transfer under the optional lock and checks the reply.
 * Failures leave as Error: number 0 for a broken link or a reply that does not match, otherwise
 * the number the controller sent. Texts are UTF-8 for callers and OEM on the wire.
 */
#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"

#include "netprobe/protocol/CommandExchange.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/ProtocolCommands.h"
#include "platform/win/CodePage.h"

#include <optional>

namespace netprotocol {

namespace {

using U8 = Numeric<std::uint8_t>;
using U16 = Numeric<std::uint16_t>;
using U32 = Numeric<std::uint32_t>;

// The order is that of the time fields in WriteFileRequest and WriteFileReply; the reply has to
// repeat them.
void EchoTime(CommandExchange& exchange, const FileTime& time) {
    exchange.Echo(time.year);
    exchange.Echo(time.month);
    exchange.Echo(time.day);
    exchange.Echo(time.hour);
    exchange.Echo(time.minute);
    exchange.Echo(time.second);
}

// The reply items of a file's time, size and check sum, read after the exchange.
class FileInfoItems {
public:
    // Adds the eight items to the expected reply, so it must run before the exchange and after the
    // items that precede the time. Members are initialised in the order of their declaration, not
    // of this list, so the declarations below must keep the wire order too.
    explicit FileInfoItems(CommandExchange& exchange)
        : year_(exchange.Reply<U16>()), month_(exchange.Reply<U8>()), day_(exchange.Reply<U8>()),
          hour_(exchange.Reply<U8>()), minute_(exchange.Reply<U8>()), second_(exchange.Reply<U8>()),
          size_(exchange.Reply<U32>()), crc_(exchange.Reply<U16>()) {}

    // Meaningful only after the exchange has succeeded; until then the items hold 0.
    RemoteFileInfo Value() const {
        return {{year_.Value(), month_.Value(), day_.Value(), hour_.Value(), minute_.Value(), second_.Value()},
                size_.Value(),
                crc_.Value()};
    }

private:
    // These refer to items owned by the exchange, which must therefore outlive this object.
    const U16& year_;
    const U8& month_;
    const U8& day_;
    const U8& hour_;
    const U8& minute_;
    const U8& second_;
    const U32& size_;
    const U16& crc_;
};

// Keeps the order of the list; an empty list gives an empty vector.
std::vector<std::string> TextsOf(const DataList<StringVal>& list) {
    std::vector<std::string> texts;
    texts.reserve(list.Items().size());
    for (const StringVal& item : list.Items()) {
        texts.push_back(win::OemToUtf8(item.Value()));
    }
    return texts;
}

// The reply to a file write carries the block's length as a U32, so the expected value needs the
// same width.
std::uint32_t BlockLength(std::span<const std::uint8_t> block) {
    return static_cast<std::uint32_t>(block.size());
}

} // namespace

// Number 0 stands for a failure of the exchange itself and gets the general communication text
// from ProtocolErrorText.
RemoteDebuggerProtocolClient::Error::Error(std::uint16_t errorNumber)
    : std::runtime_error(ProtocolErrorText(errorNumber)), errorNumber_(errorNumber) {}

// Returns the number of an error reply or 0 for a matching reply, and throws Error(0) when the
// transfer fails or the reply repeats other values than were sent. KeepAliveStatus uses it
// directly; the other commands come through Execute.
std::uint16_t RemoteDebuggerProtocolClient::Exchange(CommandExchange& exchange) {
    // Empty when the client has no lock. When held, the lock is also released if the throw below
    // leaves the method.
    std::optional<std::scoped_lock<std::recursive_mutex>> held;
    if (lock_ != nullptr) {
        held.emplace(*lock_);
    }
    // The whole transfer happens under the lock, so that threads sharing it cannot mix their
    // frames on the stream or take each other's replies.
    if (!exchange.Transfer(stream_)) {
        throw Error(0);
    }
    // From here on only the caller's exchange is used, so other threads need not wait for the
    // checks.
    held.reset();
    const ProtocolMessage& reply = exchange.ReplyMessage();
    // Tested before Matches, since an error reply fills none of the expected items and would
    // otherwise be reported as error 0, losing its number.
    if (reply.IsErrorReply()) {
        return reply.ErrorNumber();
    }
    // The frame arrived whole, but its echoes differ from the request, so it is not the answer to
    // this command.
    if (!exchange.Matches()) {
        throw Error(0);
    }
    return 0;
}

// Once this returns, the reply items the caller holds references to are filled; after a throw they
// must not be used.
void RemoteDebuggerProtocolClient::Execute(CommandExchange& exchange) {
    if (const std::uint16_t errorNumber = Exchange(exchange); errorNumber != 0) {
        throw Error(errorNumber);
    }
}

// The caller adds its echoes first, because the three items added here end the reply. For
// RunProgramCycle(5), a reply of 5, 7, 120, 1 passes the echo check with the first 5 and returns
// {7, 120, 1}.
StopPosition RemoteDebuggerProtocolClient::ExecuteToStop(CommandExchange& exchange) {
    const auto& progNum = exchange.Reply<U16>();
    const auto& instrNum = exchange.Reply<U32>();
    const auto& breakpoint = exchange.Reply<U8>();
    Execute(exchange);
    return {progNum.Value(), instrNum.Value(), breakpoint.Value()};
}

// Adds the value block as the last reply item, so the echoes must already be there. The bytes are
// returned uninterpreted and their number is whatever the controller sent.
std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ExecuteRead(CommandExchange& exchange) {
    const auto& value = exchange.Reply<BinaryDataVal>();
    Execute(exchange);
    return value.Value();
}

// Sends one block together with the file's time; the block may be empty, in which case a length of
// 0 is expected back.
void RemoteDebuggerProtocolClient::WriteFile(std::uint8_t directory, const std::string& filename, const FileTime& time,
                                             std::span<const std::uint8_t> block) {
    CommandExchange exchange(commands::WriteFile);
    exchange.Echo(directory);
    exchange.EchoString(win::Utf8ToOem(filename));
    EchoTime(exchange, time);
    // The block goes into the request only, and the reply must hold its length instead: 100 bytes
    // sent have to be answered with 100. This is why Echo is not used here.
    exchange.Request<BinaryDataRef>(static_cast<const void*>(block.data()), block.size());
    exchange.Expect(BlockLength(block));
    Execute(exchange);
}

// Same exchange as WriteFile without the time. A length in the reply other than the block's ends
// in Error(0).
void RemoteDebuggerProtocolClient::AppendFile(std::uint8_t directory, const std::string& filename,
                                              std::span<const std::uint8_t> block) {
    CommandExchange exchange(commands::AppendFile);
    exchange.Echo(directory);
    exchange.EchoString(win::Utf8ToOem(filename));
    exchange.Request<BinaryDataRef>(static_cast<const void*>(block.data()), block.size());
    exchange.Expect(BlockLength(block));
    Execute(exchange);
}

std::vector<std::string> RemoteDebuggerProtocolClient::ListDirectory(std::uint8_t directory) {
    CommandExchange exchange(commands::ListDirectory);
    exchange.Echo(directory);
    // Added after the echo, as the list follows the directory on the wire, and before Execute,
    // which needs the complete reply layout.
    const auto& names = exchange.Reply<DataList<StringVal>>();
    Execute(exchange);
    return TextsOf(names);
}

RemoteFileInfo RemoteDebuggerProtocolClient::GetFileInfo(std::uint8_t directory, const std::string& filename) {
    CommandExchange exchange(commands::GetFileInfo);
    exchange.Echo(directory);
    exchange.EchoString(win::Utf8ToOem(filename));
    // Has to stand between the echoes and Execute: its constructor appends the time, size and
    // check sum to the expected reply.
    const FileInfoItems info(exchange);
    Execute(exchange);
    return info.Value();
}

// Both directories are U8, so swapping them would still give a valid frame with matching echoes;
// only the order here tells source from destination.
void RemoteDebuggerProtocolClient::CopyFile(std::uint8_t srcDir, std::uint8_t destDir, const std::string& filename) {
    CommandExchange exchange(commands::CopyFile);
    exchange.Echo(srcDir);
    exchange.Echo(destDir);
    exchange.EchoString(win::Utf8ToOem(filename));
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::DeleteFile(std::uint8_t directory, const std::string& filename) {
    CommandExchange exchange(commands::DeleteFile);
    exchange.Echo(directory);
    exchange.EchoString(win::Utf8ToOem(filename));
    Execute(exchange);
}

std::uint16_t RemoteDebuggerProtocolClient::GetProgramCount(std::uint8_t rtePart) {
    CommandExchange exchange(commands::GetProgramCount);
    exchange.Echo(rtePart);
    const auto& programCount = exchange.Reply<U16>();
    Execute(exchange);
    return programCount.Value();
}

// The file name comes between the echoed numbers and the file's time, so its item is added before
// FileInfoItems.
RemoteProgramInfo RemoteDebuggerProtocolClient::GetProgramInfo(std::uint8_t rtePart, std::uint16_t progNum) {
    CommandExchange exchange(commands::GetProgramInfo);
    exchange.Echo(rtePart);
    exchange.Echo(progNum);
    const auto& filename = exchange.Reply<StringVal>();
    const FileInfoItems info(exchange);
    Execute(exchange);
    const RemoteFileInfo file = info.Value();
    return {win::OemToUtf8(filename.Value()), file.time, file.size, file.crc};
}

// Old number first, then new. Both are U16, so the echo check would not reveal a swap.
void RemoteDebuggerProtocolClient::RenumberProgram(std::uint8_t rtePart, std::uint16_t oldNum, std::uint16_t newNum) {
    CommandExchange exchange(commands::RenumberProgram);
    exchange.Echo(rtePart);
    exchange.Echo(oldNum);
    exchange.Echo(newNum);
    Execute(exchange);
}

// The part precedes the directory; both are U8 and only their position tells them apart.
void RemoteDebuggerProtocolClient::AddProgram(std::uint8_t rtePart, std::uint8_t directory,
                                              const std::string& filename) {
    CommandExchange exchange(commands::AddProgram);
    exchange.Echo(rtePart);
    exchange.Echo(directory);
    exchange.EchoString(win::Utf8ToOem(filename));
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::RemoveProgram(std::uint8_t rtePart, std::uint16_t num) {
    CommandExchange exchange(commands::RemoveProgram);
    exchange.Echo(rtePart);
    exchange.Echo(num);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::ReloadPrograms(std::uint8_t rtePart) {
    CommandExchange exchange(commands::ReloadPrograms);
    exchange.Echo(rtePart);
    Execute(exchange);
}

// The mode is passed on without a check here; a controller that refuses it answers with an error
// number, which is thrown.
void RemoteDebuggerProtocolClient::InitRte(std::uint8_t rtePart, std::uint8_t mode) {
    CommandExchange exchange(commands::InitRte);
    exchange.Echo(rtePart);
    exchange.Echo(mode);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::SetDebugMode(std::uint8_t mode) {
    CommandExchange exchange(commands::SetDebugMode);
    exchange.Echo(mode);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::SetRollingOutput(std::uint8_t flag) {
    CommandExchange exchange(commands::SetRollingOutput);
    exchange.Echo(flag);
    Execute(exchange);
}

// Returns the status byte as received, without mapping it to an enumeration.
std::uint8_t RemoteDebuggerProtocolClient::GetProgramState(std::uint16_t progNum) {
    CommandExchange exchange(commands::GetProgramState);
    exchange.Echo(progNum);
    const auto& status = exchange.Reply<U8>();
    Execute(exchange);
    return status.Value();
}

void RemoteDebuggerProtocolClient::StartProgram(std::uint16_t progNum) {
    CommandExchange exchange(commands::StartProgram);
    exchange.Echo(progNum);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::StopProgram(std::uint16_t progNum) {
    CommandExchange exchange(commands::StopProgram);
    exchange.Echo(progNum);
    Execute(exchange);
}

// The returned program number is a field of its own and may differ from progNum, which is compared
// with the echo only.
StopPosition RemoteDebuggerProtocolClient::RunProgramCycle(std::uint16_t progNum) {
    CommandExchange exchange(commands::RunProgramCycle);
    exchange.Echo(progNum);
    return ExecuteToStop(exchange);
}

// The count is echoed ahead of the stop position; the instruction number in the result is the
// separate U32 after it.
StopPosition RemoteDebuggerProtocolClient::ExecuteInstructions(std::uint16_t progNum, std::uint32_t count) {
    CommandExchange exchange(commands::ExecuteInstructions);
    exchange.Echo(progNum);
    exchange.Echo(count);
    return ExecuteToStop(exchange);
}

// The frames have the same layout as those of ExecuteInstructions; only the command code makes the
// U32 a target instead of a count.
StopPosition RemoteDebuggerProtocolClient::RunToInstruction(std::uint16_t progNum, std::uint32_t toInstr) {
    CommandExchange exchange(commands::RunToInstruction);
    exchange.Echo(progNum);
    exchange.Echo(toInstr);
    return ExecuteToStop(exchange);
}

// The request has no items, so its frame is just code, length 0 and CRC, 8 bytes, and the reply
// has no echo to compare.
std::uint16_t RemoteDebuggerProtocolClient::GetCurrentProgram() {
    CommandExchange exchange(commands::GetCurrentProgram);
    const auto& progNum = exchange.Reply<U16>();
    Execute(exchange);
    return progNum.Value();
}

std::uint32_t RemoteDebuggerProtocolClient::GetCurrentInstruction(std::uint16_t progNum) {
    CommandExchange exchange(commands::GetCurrentInstruction);
    exchange.Echo(progNum);
    const auto& instrNum = exchange.Reply<U32>();
    Execute(exchange);
    return instrNum.Value();
}

// The breakpoint is identified by program and instruction number together; RemoveBreakPoint and
// EnableBreakPoint take the same pair.
void RemoteDebuggerProtocolClient::InsertBreakPoint(std::uint16_t progNum, std::uint32_t instrNum) {
    CommandExchange exchange(commands::InsertBreakPoint);
    exchange.Echo(progNum);
    exchange.Echo(instrNum);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::RemoveBreakPoint(std::uint16_t progNum, std::uint32_t instrNum) {
    CommandExchange exchange(commands::RemoveBreakPoint);
    exchange.Echo(progNum);
    exchange.Echo(instrNum);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::RemoveAllBreakPoints(std::uint16_t progNum) {
    CommandExchange exchange(commands::RemoveAllBreakPoints);
    exchange.Echo(progNum);
    Execute(exchange);
}

// The flag is sent as given, and the reply has to repeat it along with the breakpoint's two
// numbers.
void RemoteDebuggerProtocolClient::EnableBreakPoint(std::uint16_t progNum, std::uint32_t instrNum, std::uint8_t flag) {
    CommandExchange exchange(commands::EnableBreakPoint);
    exchange.Echo(progNum);
    exchange.Echo(instrNum);
    exchange.Echo(flag);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::EnableAllBreakPoints(std::uint16_t progNum, std::uint8_t flag) {
    CommandExchange exchange(commands::EnableAllBreakPoints);
    exchange.Echo(progNum);
    exchange.Echo(flag);
    Execute(exchange);
}

// Type, number and attribute are echoed in this order before the value, as in SystemVariableValue.
std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ReadSystemVariable(std::uint8_t varType, std::uint16_t varNum,
                                                                           std::uint16_t attrNum) {
    CommandExchange exchange(commands::ReadSystemVariable);
    exchange.Echo(varType);
    exchange.Echo(varNum);
    exchange.Echo(attrNum);
    return ExecuteRead(exchange);
}

std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ReadInternalVariable(std::uint8_t varType,
                                                                             std::uint16_t varNum) {
    CommandExchange exchange(commands::ReadInternalVariable);
    exchange.Echo(varType);
    exchange.Echo(varNum);
    return ExecuteRead(exchange);
}

// Starts with the program number, unlike the reads of system, internal and global variables, which
// start with the type.
std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ReadLocalVariable(std::uint16_t progNum, std::uint8_t dataType,
                                                                          std::uint32_t addr) {
    CommandExchange exchange(commands::ReadLocalVariable);
    exchange.Echo(progNum);
    exchange.Echo(dataType);
    exchange.Echo(addr);
    return ExecuteRead(exchange);
}

// The index follows the address as a second U32; swapping the two would still pass the echo check.
std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ReadLocalArrayElement(std::uint16_t progNum,
                                                                              std::uint8_t dataType, std::uint32_t addr,
                                                                              std::uint32_t index) {
    CommandExchange exchange(commands::ReadLocalArrayElement);
    exchange.Echo(progNum);
    exchange.Echo(dataType);
    exchange.Echo(addr);
    exchange.Echo(index);
    return ExecuteRead(exchange);
}

// The name is converted once and the OEM form is what the reply has to repeat.
std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ReadGlobalVariable(std::uint8_t dataType,
                                                                           const std::string& varName) {
    CommandExchange exchange(commands::ReadGlobalVariable);
    exchange.Echo(dataType);
    exchange.EchoString(win::Utf8ToOem(varName));
    return ExecuteRead(exchange);
}

std::vector<std::uint8_t> RemoteDebuggerProtocolClient::ReadGlobalArrayElement(std::uint8_t dataType,
                                                                               const std::string& arrName,
                                                                               std::uint32_t index) {
    CommandExchange exchange(commands::ReadGlobalArrayElement);
    exchange.Echo(dataType);
    exchange.EchoString(win::Utf8ToOem(arrName));
    exchange.Echo(index);
    return ExecuteRead(exchange);
}

// EchoBlock puts the value into the request and expects it back in full, unlike WriteFile, where
// only the length returns. The block comes last, as in the reply to ReadSystemVariable.
void RemoteDebuggerProtocolClient::WriteSystemVariable(std::uint8_t varType, std::uint16_t varNum,
                                                       std::uint16_t attrNum, std::span<const std::uint8_t> value) {
    CommandExchange exchange(commands::WriteSystemVariable);
    exchange.Echo(varType);
    exchange.Echo(varNum);
    exchange.Echo(attrNum);
    exchange.EchoBlock(value);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::WriteInternalVariable(std::uint8_t varType, std::uint16_t varNum,
                                                         std::span<const std::uint8_t> value) {
    CommandExchange exchange(commands::WriteInternalVariable);
    exchange.Echo(varType);
    exchange.Echo(varNum);
    exchange.EchoBlock(value);
    Execute(exchange);
}

// Same fields as ReadLocalVariable with the value appended, so bytes obtained there can be written
// back unchanged.
void RemoteDebuggerProtocolClient::WriteLocalVariable(std::uint16_t progNum, std::uint8_t dataType, std::uint32_t addr,
                                                      std::span<const std::uint8_t> value) {
    CommandExchange exchange(commands::WriteLocalVariable);
    exchange.Echo(progNum);
    exchange.Echo(dataType);
    exchange.Echo(addr);
    exchange.EchoBlock(value);
    Execute(exchange);
}

// Address before index, as in ReadLocalArrayElement; the value closes both request and reply.
void RemoteDebuggerProtocolClient::WriteLocalArrayElement(std::uint16_t progNum, std::uint8_t dataType,
                                                          std::uint32_t addr, std::uint32_t index,
                                                          std::span<const std::uint8_t> value) {
    CommandExchange exchange(commands::WriteLocalArrayElement);
    exchange.Echo(progNum);
    exchange.Echo(dataType);
    exchange.Echo(addr);
    exchange.Echo(index);
    exchange.EchoBlock(value);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::WriteGlobalVariable(std::uint8_t dataType, const std::string& varName,
                                                       std::span<const std::uint8_t> value) {
    CommandExchange exchange(commands::WriteGlobalVariable);
    exchange.Echo(dataType);
    exchange.EchoString(win::Utf8ToOem(varName));
    exchange.EchoBlock(value);
    Execute(exchange);
}

// The index stands between the name and the value, as GlobalElementValue lays it out.
void RemoteDebuggerProtocolClient::WriteGlobalArrayElement(std::uint8_t dataType, const std::string& arrName,
                                                           std::uint32_t index, std::span<const std::uint8_t> value) {
    CommandExchange exchange(commands::WriteGlobalArrayElement);
    exchange.Echo(dataType);
    exchange.EchoString(win::Utf8ToOem(arrName));
    exchange.Echo(index);
    exchange.EchoBlock(value);
    Execute(exchange);
}

std::uint32_t RemoteDebuggerProtocolClient::GetRollingCount() {
    CommandExchange exchange(commands::GetRollingCount);
    const auto& rollingCount = exchange.Reply<U32>();
    Execute(exchange);
    return rollingCount.Value();
}

// The request names no message, so the returned number is what a caller can pass to
// DeleteRollingMessage. An error reply, such as NoRollingMessages (26), is thrown and not turned
// into an empty message.
RollingMessage RemoteDebuggerProtocolClient::GetRollingMessage() {
    CommandExchange exchange(commands::GetRollingMessage);
    const auto& msgId = exchange.Reply<U32>();
    const auto& text = exchange.Reply<StringVal>();
    Execute(exchange);
    return {msgId.Value(), win::OemToUtf8(text.Value())};
}

void RemoteDebuggerProtocolClient::DeleteRollingMessage(std::uint32_t msgId) {
    CommandExchange exchange(commands::DeleteRollingMessage);
    exchange.Echo(msgId);
    Execute(exchange);
}

// Neither frame carries items, so a reply with a matching CRC and length 0 is the whole
// confirmation.
void RemoteDebuggerProtocolClient::EndSystemDbLoad() {
    CommandExchange exchange(commands::EndSystemDbLoad);
    Execute(exchange);
}

void RemoteDebuggerProtocolClient::BeginSystemDbLoad(std::uint8_t mode) {
    CommandExchange exchange(commands::BeginSystemDbLoad);
    exchange.Echo(mode);
    Execute(exchange);
}

// Hands the controller's error number to the caller instead of throwing it, 0 meaning a normal
// reply. A failed transfer still throws Error(0).
std::uint16_t RemoteDebuggerProtocolClient::KeepAliveStatus() {
    CommandExchange exchange(commands::KeepAlive);
    return Exchange(exchange);
}

// The same exchange as KeepAliveStatus, but an error reply is thrown as well.
void RemoteDebuggerProtocolClient::KeepAlive() {
    CommandExchange exchange(commands::KeepAlive);
    Execute(exchange);
}

// The filter is echoed before the list. The texts come back without message numbers, in the order
// received.
std::vector<std::string> RemoteDebuggerProtocolClient::GetRollingMessages(std::uint32_t filterFlags) {
    CommandExchange exchange(commands::GetRollingMessages);
    exchange.Echo(filterFlags);
    const auto& messages = exchange.Reply<DataList<StringVal>>();
    Execute(exchange);
    return TextsOf(messages);
}

// The frame does not say which messages are meant; it holds no items in either direction.
void RemoteDebuggerProtocolClient::AcknowledgeRollingMessages() {
    CommandExchange exchange(commands::AcknowledgeRollingMessages);
    Execute(exchange);
}

} // namespace netprotocol
