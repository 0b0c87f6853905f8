/*
 * Plays the controller's end of the debug protocol: one thread accepts connections, one serves the
 * current client, and short-lived ones turn surplus clients away. ServeRequest reads and checks a
 * frame, Answer applies a fault that a test has set, and Reply picks a group handler by command
 * code. The handler calls the run-time and fills the reply with echoed items and results. Frames
 * are built in memory and written once the run-time's own mutex is released, while mutex_ guards
 * what the serving threads share with tests. Start must precede the first client, and Stop ends
 * the threads in a fixed order.
 */
#include "testing/ControllerDebugPeer.h"

#include "netprobe/protocol/BinaryDataVal.h"
#include "netprobe/protocol/DataList.h"
#include "netprobe/protocol/MemoryStream.h"
#include "netprobe/protocol/Numeric.h"
#include "netprobe/protocol/ProtocolCommands.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/StringVal.h"
#include "netprobe/protocol/WireForm.h"
#include "testing/ControllerDebugPeerItems.h"
#include "testing/ControllerDebugPeerStream.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_peers {

namespace {

using netprotocol::BinaryDataVal;
using netprotocol::DataList;
using netprotocol::Numeric;
using netprotocol::ProtocolMessage;
using netprotocol::StringVal;
namespace commands = netprotocol::commands;
using controllerpeer::Block;
using controllerpeer::Number;
using controllerpeer::Text;

// A frame body longer than this is not read: no command carries more than a 64 KiB block and a little besides.
constexpr std::uint32_t LargestSkippedBody = 1u << 24;

// Copies the first `count` items of the request into the reply: the fields the client checks as echoes.
void Echo(const ProtocolMessage& request, ProtocolMessage& reply, std::size_t count) {
    // The layout gives the type of each item, so the copy keeps the width the client sent. The
    // result of the lookup is used unchecked: the code must name a command, which ServeRequest has
    // established before a handler runs. The count must not exceed the number of request items.
    // For CopyFile with count 3, two U8 items and a string are copied.
    const auto kinds = netprotocol::FindCommandLayout(request.Code())->request;
    for (std::size_t i = 0; i < count; ++i) {
        switch (kinds[i]) {
        case netprotocol::ItemKind::U8:
            reply.Add<Numeric<std::uint8_t>>(Number<std::uint8_t>(request, i));
            break;
        case netprotocol::ItemKind::U16:
            reply.Add<Numeric<std::uint16_t>>(Number<std::uint16_t>(request, i));
            break;
        case netprotocol::ItemKind::U32:
            reply.Add<Numeric<std::uint32_t>>(Number<std::uint32_t>(request, i));
            break;
        case netprotocol::ItemKind::String:
            reply.Add<StringVal>(Text(request, i));
            break;
        case netprotocol::ItemKind::Bytes:
            reply.Add<BinaryDataVal>(Block(request, i).data(), Block(request, i).size());
            break;
        // A list is passed over and nothing is added for it, so items after it would move up one
        // place in the reply.
        case netprotocol::ItemKind::StringList:
            break;
        }
    }
}

// The items go out in the order they are added, so the sequence and widths here are the wire
// format: a 16-bit year, five 8-bit parts from month to second, a 32-bit size and a 16-bit CRC.
void AddFileInfo(ProtocolMessage& reply, const netprotocol::RemoteFileInfo& info) {
    reply.Add<Numeric<std::uint16_t>>(info.time.year);
    for (const std::uint8_t part :
         {info.time.month, info.time.day, info.time.hour, info.time.minute, info.time.second}) {
        reply.Add<Numeric<std::uint8_t>>(part);
    }
    reply.Add<Numeric<std::uint32_t>>(info.size);
    reply.Add<Numeric<std::uint16_t>>(info.crc);
}

// Shared by the three commands that move execution, so their replies end in the same three items:
// program, instruction, and 1 or 0 for whether a breakpoint ended the run.
void AddStop(ProtocolMessage& reply, const ControllerRuntimePrograms::Stop& stop) {
    reply.Add<Numeric<std::uint16_t>>(stop.position.program);
    reply.Add<Numeric<std::uint32_t>>(stop.position.instruction);
    reply.Add<Numeric<std::uint8_t>>(stop.breakpoint ? 1 : 0);
}

void AddBlock(ProtocolMessage& reply, const std::vector<std::uint8_t>& bytes) {
    reply.Add<BinaryDataVal>(bytes.data(), bytes.size());
}

DataList<StringVal> TextList(const std::vector<std::string>& texts) {
    std::vector<StringVal> items;
    for (const std::string& text : texts) {
        items.emplace_back(text);
    }
    return DataList<StringVal>(std::move(items));
}

// Sends the message into memory instead of the socket. Answer needs the finished bytes to spoil
// them, and can let go of the run-time's mutex before a slow client holds up the write.
std::vector<std::uint8_t> FrameBytes(const ProtocolMessage& message) {
    netprotocol::MemoryStream memory;
    message.Send(memory);
    return memory.Output();
}

std::vector<std::uint8_t> ErrorReplyBytes(std::uint16_t number) {
    netprotocol::MemoryStream memory;
    netprotocol::SendErrorReply(number, memory);
    return memory.Output();
}

// Recomputes the CRC over everything but the last two bytes and stores it there, low byte first:
// 0x1234 becomes 0x34, 0x12. The frame must already have room for the CRC, since with fewer than
// two bytes the subtraction would wrap.
void PutCrc(std::vector<std::uint8_t>& frame) {
    netprotocol::Crc16 crc;
    crc.Add(frame.data(), frame.size() - 2);
    frame[frame.size() - 2] = static_cast<std::uint8_t>(crc.Value() & 0xFF);
    frame[frame.size() - 1] = static_cast<std::uint8_t>(crc.Value() >> 8);
}

} // namespace

// The run-time is given the folder from options_, not from the parameter, which has been moved
// from by then. This works because options_ is declared before runtime_ and so is initialised
// first.
ControllerDebugPeer::ControllerDebugPeer(Options options)
    : options_(std::move(options)), runtime_(options_.workFolder) {}

// Destroying a std::thread that is still joinable terminates the process, so the threads are ended
// here even when a test has not called Stop.
ControllerDebugPeer::~ControllerDebugPeer() {
    Stop();
}

// Binds and listens before it returns, so a client may connect at once and wait in the backlog
// until the accepting thread takes it. Call Stop before starting again: assigning to acceptor_
// while it is joinable terminates the process.
void ControllerDebugPeer::Start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) {
        throw Error(std::string("socket: ") + std::strerror(errno));
    }
    // With SO_REUSEADDR a fixed port can be bound again while old connections on it are still in
    // TIME_WAIT.
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options_.port);
    if (::inet_pton(AF_INET, options_.address.c_str(), &address.sin_addr) != 1 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 4) != 0) {
        // The reason is kept before close, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        ::close(listener_);
        // Marks the socket as closed, so that a later Stop does not close a descriptor number that
        // may have been reused.
        listener_ = -1;
        throw Error("cannot listen on " + options_.address + ":" + std::to_string(options_.port) + ": " + reason);
    }
    // With port 0 the system picks the port during bind, so the real number is read back here for
    // Port().
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // An earlier Stop leaves this flag set. It must be cleared before the thread starts, or
    // AcceptLoop would return at once.
    stopping_ = false;
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

// The accepting thread is joined first, because it alone adds refusals and replaces server_; after
// that both can be touched from here without a lock. The current stream is closed before server_
// is joined, since Serve may be waiting for a client that stays silent. Every step checks what is
// there, so a second call, or one without Start, does nothing harmful.
void ControllerDebugPeer::Stop() {
    stopping_ = true;
    if (acceptor_.joinable()) {
        acceptor_.join();
    }
    EndRefusals(true);
    DropConnection();
    if (server_.joinable()) {
        server_.join();
    }
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
}

void ControllerDebugPeer::AcceptLoop() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The wait is limited to 100 ms so that stopping_ is looked at regularly. A timeout and an
        // error are treated alike: go round again.
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        // A client may have gone between poll and accept, and such a failure costs one turn of the
        // loop.
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            continue;
        }
        // Replies are small and the client waits for them, so Nagle's algorithm is turned off to
        // send them without delay.
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto stream = std::make_shared<ControllerDebugPeerStream>(socket);
        // Counted before the place is decided, so Connections() includes the refused ones.
        ++connections_;
        // Threads of refusals that have ended are joined here, on the next accepted connection,
        // which keeps the list from growing over a long test.
        EndRefusals(false);
        if (!Occupy(stream)) {
            Refuse(std::move(stream));
            continue;
        }
        // The previous serving thread has lost its place but may not have returned yet. It must be
        // joined before server_ is assigned, as assigning over a joinable thread terminates the
        // process.
        if (server_.joinable()) {
            server_.join();
        }
        server_ = std::thread([this, stream] { Serve(stream); });
    }
}

bool ControllerDebugPeer::Occupy(const std::shared_ptr<ControllerDebugPeerStream>& stream) {
    std::shared_ptr<ControllerDebugPeerStream> held;
    {
        // The pointer is copied and the lock released before the wait below, so that Serve can
        // empty the place meanwhile and test threads are not blocked for up to 100 ms.
        const std::lock_guard lock(mutex_);
        held = current_;
    }
    // A client that closed its connection and connects again at once may come before the server has read the
    // end of the old one, and on a loaded machine before that end has even reached the peer: the place of a
    // connection its client leaves within a moment is free. Only this loop fills the place; the server may empty it.
    if (held && !held->ClientHungUp(HangUpWait)) {
        return false;
    }
    const std::lock_guard lock(mutex_);
    // The place may have changed during the unlocked wait. If it still holds the stream whose
    // client hung up, or has been emptied, it can be taken; a different stream there means it is
    // in use.
    if (current_ != held && current_ != nullptr) {
        return false;
    }
    current_ = stream;
    return true;
}

// The thread has its own copies of both shared pointers, and the list keeps the others, so
// EndRefusals can close the stream while the thread is still reading from it. Refused requests are
// not entered in requests_ and use up no fault.
void ControllerDebugPeer::Refuse(std::shared_ptr<ControllerDebugPeerStream> stream) {
    auto over = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, stream, over] {
        stream->SetDeadline(options_.frameTimeout);
        ProtocolMessage request;
        // The whole first frame is read before the answer, because closing a TCP socket with
        // unread input can reset the connection and lose the reply.
        if (request.ReceiveCode(*stream) && SkipFrame(*stream)) {
            const std::vector<std::uint8_t> reply = ErrorReplyBytes(netprotocol::errors::TooManyConnections);
            stream->Write(reply.data(), reply.size());
        }
        stream->Close();
        *over = true;
    });
    refusals_.push_back(Refusal{std::move(stream), std::move(over), std::move(thread)});
}

void ControllerDebugPeer::EndRefusals(bool all) {
    for (auto refusal = refusals_.begin(); refusal != refusals_.end();) {
        if (!all && !*refusal->over) {
            ++refusal;
            continue;
        }
        // For a refusal still in progress the close comes before the join, so that Stop need not
        // sit out the frame timeout. One whose flag is set has finished its work, and the join is
        // brief.
        refusal->stream->Close();
        refusal->thread.join();
        refusal = refusals_.erase(refusal);
    }
}

// Called after the code has been read, so the length comes next. The two bytes added are the CRC,
// which is read but not checked: a length of 10 takes 12 more bytes off the stream. A length above
// the limit counts as a failure before anything is allocated.
bool ControllerDebugPeer::SkipFrame(ControllerDebugPeerStream& stream) {
    std::uint32_t length = 0;
    if (!netprotocol::ReadNumber(stream, length) || length > LargestSkippedBody) {
        return false;
    }
    std::vector<std::uint8_t> rest;
    return netprotocol::ReadBlockBody(stream, rest, static_cast<std::size_t>(length) + 2);
}

void ControllerDebugPeer::Serve(std::shared_ptr<ControllerDebugPeerStream> stream) {
    while (!stopping_ && ServeRequest(*stream)) {
    }
    // The place is free before the client can see the connection end, so that it may connect again at once.
    {
        const std::lock_guard lock(mutex_);
        // After a takeover in Occupy or a DropConnection the place may already belong to a newer
        // client, and clearing it unconditionally would let a second one in beside it.
        if (current_ == stream) {
            current_.reset();
        }
    }
    stream->Close();
}

bool ControllerDebugPeer::ServeRequest(ControllerDebugPeerStream& stream) {
    // Between frames the client may stay silent as long as it likes; a frame's time runs from its first byte, so
    // that a client that stops in the middle of one gives its place up.
    if (!stream.WaitForBytes()) {
        return false;
    }
    stream.SetDeadline(options_.frameTimeout);
    ProtocolMessage request;
    if (!request.ReceiveCode(stream)) {
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        // Recorded as soon as the code is read, so unknown codes and frames that later prove
        // damaged appear in Requests() too.
        requests_.push_back(request.Code());
    }
    const netprotocol::CommandLayout* layout = netprotocol::FindCommandLayout(request.Code());
    std::uint16_t frameError = 0;
    if (layout == nullptr) {
        // The rest of the unknown frame must be taken off the stream, or its body would be read as
        // the next request. If that fails, the connection ends without a reply.
        if (!SkipFrame(stream)) {
            return false;
        }
        frameError = netprotocol::errors::UnknownCommand;
    } else {
        // The request is given one item of the right kind per entry in the layout, and ReceiveBody
        // then fills them. The handlers rely on this when they read items by position.
        for (const netprotocol::ItemKind kind : layout->request) {
            request.AddItem(netprotocol::MakeItem(kind));
        }
        // After a bad CRC or length the connection goes on, with the next frame expected right
        // behind this one. A broken frame leaves no such boundary.
        switch (request.ReceiveBody(stream)) {
        case netprotocol::FrameStatus::Complete:
            break;
        case netprotocol::FrameStatus::BadCrc:
            frameError = netprotocol::errors::CrcMismatch;
            break;
        case netprotocol::FrameStatus::BadLength:
            frameError = netprotocol::errors::DataFormat;
            break;
        case netprotocol::FrameStatus::Broken: {
            // What is left of the frame cannot be told from the next one: answer and end the connection.
            const std::vector<std::uint8_t> reply = ErrorReplyBytes(netprotocol::errors::Timeout);
            stream.Write(reply.data(), reply.size());
            return false;
        }
        }
    }
    // Damaged frames are answered before Answer is reached, so they neither run a command nor use
    // up a fault's count.
    if (frameError != 0) {
        const std::vector<std::uint8_t> reply = ErrorReplyBytes(frameError);
        return stream.Write(reply.data(), reply.size()) == reply.size();
    }
    return Answer(stream, request);
}

std::unique_ptr<ControllerDebugPeer::Fault> ControllerDebugPeer::TakeFault(std::uint16_t code) {
    const std::lock_guard lock(mutex_);
    const auto found = faults_.find(code);
    if (found == faults_.end()) {
        return nullptr;
    }
    // The fault is copied before the count goes down, because the entry may be erased just after.
    // With times 2, the first request leaves 1, the second brings it to 0 and removes the entry,
    // and the third goes unspoiled. A count of -1 is not above zero, so it is left alone and lasts
    // until the fault is replaced or cleared.
    auto fault = std::make_unique<Fault>(found->second);
    if (found->second.times > 0 && --found->second.times == 0) {
        faults_.erase(found);
    }
    return fault;
}

// Drop, Silent and ErrorReply act before the command reaches the run-time, so it has no effect
// there. WrongCrc and WrongEcho spoil the finished frame after the command has run, so a write has
// taken place although the client sees a bad answer.
bool ControllerDebugPeer::Answer(ControllerDebugPeerStream& stream, const ProtocolMessage& request) {
    const std::unique_ptr<Fault> fault = TakeFault(request.Code());
    if (fault && fault->kind == FaultKind::Drop) {
        return false;
    }
    if (fault && fault->kind == FaultKind::Silent) {
        return true;
    }
    std::vector<std::uint8_t> frame;
    if (fault && fault->kind == FaultKind::ErrorReply) {
        frame = ErrorReplyBytes(fault->errorNumber);
    } else {
        try {
            // Held while the reply is built and turned into bytes, since handlers keep references
            // into the run-time. A test that works on Runtime() during a session can hold the same
            // mutex to keep commands out.
            const std::lock_guard lock(runtime_.Mutex());
            frame = FrameBytes(Reply(request));
        } catch (const ControllerRefusal& refusal) {
            frame = ErrorReplyBytes(refusal.number);
        } catch (const std::exception&) {
            // An exception that left the thread's function would terminate the process, so other
            // failures become a general error reply and the connection goes on.
            frame = ErrorReplyBytes(netprotocol::errors::ProcessInteractionFailed);
        }
    }
    if (fault && fault->kind == FaultKind::WrongCrc) {
        // The last byte is the high half of the CRC. Inverting it gives a different value whatever
        // it was: 0x12 becomes 0xED.
        frame.back() ^= 0xFF;
    }
    // The first item starts after the code and the length.
    if (fault && fault->kind == FaultKind::WrongEcho && frame.size() > 8) {
        // Six bytes come before the first item, two of code and four of length, and two of CRC end
        // the frame, so a reply of 8 bytes has no item to change and goes out as it is. Flipping
        // the lowest bit turns an echoed 2 into 3.
        frame[6] ^= 0x01;
        // The CRC is made to fit the changed bytes, so the client can notice the fault by
        // comparing the echo and not by the CRC.
        PutCrc(frame);
    }
    return stream.Write(frame.data(), frame.size()) == frame.size();
}

// The groups are told apart by upper bounds, so this depends on the numeric order of the command
// codes: a new command must be handled in the group its number falls into. A code that its handler
// has no case for gets a reply without items.
ProtocolMessage ControllerDebugPeer::Reply(const ProtocolMessage& request) {
    ProtocolMessage reply(request.Code());
    const std::uint16_t code = request.Code();
    if (code <= commands::DeleteFile) {
        ReplyFiles(request, reply);
    } else if (code <= commands::StopProgram) {
        ReplyPrograms(request, reply);
    } else if (code <= commands::EnableAllBreakPoints) {
        ReplyExecution(request, reply);
    } else if (code <= commands::WriteGlobalArrayElement) {
        ReplyVariables(request, reply);
    } else {
        ReplyJournal(request, reply);
    }
    return reply;
}

void ControllerDebugPeer::ReplyFiles(const ProtocolMessage& request, ProtocolMessage& reply) {
    ControllerRuntimeFiles& files = runtime_.Files();
    // Read ahead of the switch because item 0 is the directory for the whole group. In each case
    // the run-time is called before the echo; if it refuses, the exception discards the reply and
    // an error is sent instead.
    const auto directory = Number<std::uint8_t>(request, 0);
    switch (request.Code()) {
    case commands::WriteFile: {
        const netprotocol::FileTime time{Number<std::uint16_t>(request, 2), Number<std::uint8_t>(request, 3),
                                         Number<std::uint8_t>(request, 4),  Number<std::uint8_t>(request, 5),
                                         Number<std::uint8_t>(request, 6),  Number<std::uint8_t>(request, 7)};
        const std::uint32_t size = files.Write(directory, Text(request, 1), time, Block(request, 8));
        // Echoes the directory, the name and the six time fields, items 0 to 7. The file's data,
        // item 8, is not sent back; the size the run-time returned follows instead.
        Echo(request, reply, 8);
        reply.Add<Numeric<std::uint32_t>>(size);
        break;
    }
    case commands::AppendFile: {
        const std::uint32_t size = files.Append(directory, Text(request, 1), Block(request, 2));
        Echo(request, reply, 2);
        reply.Add<Numeric<std::uint32_t>>(size);
        break;
    }
    case commands::ListDirectory:
        Echo(request, reply, 1);
        reply.AddItem(std::make_unique<DataList<StringVal>>(TextList(files.List(directory))));
        break;
    case commands::GetFileInfo: {
        const netprotocol::RemoteFileInfo info = files.Info(directory, Text(request, 1));
        Echo(request, reply, 2);
        AddFileInfo(reply, info);
        break;
    }
    case commands::CopyFile:
        files.Copy(directory, Number<std::uint8_t>(request, 1), Text(request, 2));
        Echo(request, reply, 3);
        break;
    case commands::DeleteFile:
        files.Delete(directory, Text(request, 1));
        Echo(request, reply, 2);
        break;
    }
}

void ControllerDebugPeer::ReplyPrograms(const ProtocolMessage& request, ProtocolMessage& reply) {
    switch (request.Code()) {
    case commands::GetProgramCount: {
        const auto count = static_cast<std::uint16_t>(runtime_.Programs(Number<std::uint8_t>(request, 0)).size());
        Echo(request, reply, 1);
        reply.Add<Numeric<std::uint16_t>>(count);
        break;
    }
    case commands::GetProgramInfo: {
        const auto& programs = runtime_.Programs(Number<std::uint8_t>(request, 0));
        const auto number = Number<std::uint16_t>(request, 1);
        // Program numbers count from 0, so with three programs 2 is the last valid one and 3 is
        // refused.
        if (number >= programs.size()) {
            throw ControllerRefusal(netprotocol::errors::NoProgram, "no program " + std::to_string(number));
        }
        Echo(request, reply, 2);
        reply.Add<StringVal>(programs[number].name);
        AddFileInfo(reply, programs[number].info);
        break;
    }
    case commands::RenumberProgram:
        runtime_.RenumberProgram(Number<std::uint8_t>(request, 0), Number<std::uint16_t>(request, 1),
                                 Number<std::uint16_t>(request, 2));
        Echo(request, reply, 3);
        break;
    case commands::AddProgram:
        runtime_.AddProgram(Number<std::uint8_t>(request, 0), Number<std::uint8_t>(request, 1), Text(request, 2));
        Echo(request, reply, 3);
        break;
    case commands::RemoveProgram:
        runtime_.RemoveProgram(Number<std::uint8_t>(request, 0), Number<std::uint16_t>(request, 1));
        Echo(request, reply, 2);
        break;
    case commands::ReloadPrograms:
        runtime_.ReloadPrograms(Number<std::uint8_t>(request, 0));
        Echo(request, reply, 1);
        break;
    case commands::InitRte:
        runtime_.InitRte(Number<std::uint8_t>(request, 0), Number<std::uint8_t>(request, 1));
        Echo(request, reply, 2);
        break;
    case commands::SetDebugMode:
        runtime_.SetDebugMode(Number<std::uint8_t>(request, 0));
        Echo(request, reply, 1);
        break;
    // The journal is only ever fetched here: there is no output of it to switch.
    case commands::SetRollingOutput:
        Echo(request, reply, 1);
        break;
    case commands::GetProgramState:
        // The result is not needed. The call comes first so that a refusal it throws for this
        // number is sent instead of a state; the state itself is that of the whole run-time.
        runtime_.Active(Number<std::uint16_t>(request, 0));
        Echo(request, reply, 1);
        reply.Add<Numeric<std::uint8_t>>(runtime_.IsRunning() ? 1 : 0);
        break;
    case commands::StartProgram:
        runtime_.Start(Number<std::uint16_t>(request, 0));
        Echo(request, reply, 1);
        break;
    case commands::StopProgram:
        runtime_.Stop(Number<std::uint16_t>(request, 0));
        Echo(request, reply, 1);
        break;
    }
}

void ControllerDebugPeer::ReplyExecution(const ProtocolMessage& request, ProtocolMessage& reply) {
    // Handled before item 0 is read as a program number, which the other commands of this group
    // begin with. Its reply has no echo, just the current program.
    if (request.Code() == commands::GetCurrentProgram) {
        const ControllerRuntimePrograms& programs = runtime_.Active(0);
        reply.Add<Numeric<std::uint16_t>>(programs.Current().program);
        return;
    }
    const auto program = Number<std::uint16_t>(request, 0);
    ControllerRuntimePrograms& programs = runtime_.Active(program);
    switch (request.Code()) {
    case commands::RunProgramCycle:
        // The three commands that move execution halt the run-time before they step it; those that
        // read a position or change breakpoints leave it running.
        runtime_.Halt();
        Echo(request, reply, 1);
        AddStop(reply, programs.RunCycle());
        break;
    case commands::ExecuteInstructions: {
        const auto count = Number<std::uint32_t>(request, 1);
        // Checked before Halt, so a refused count does not stop a running program. A count equal
        // to RunLimit is still accepted.
        if (count > ControllerRuntimePrograms::RunLimit) {
            throw ControllerRefusal(netprotocol::errors::BadInstructionCount, "count " + std::to_string(count));
        }
        runtime_.Halt();
        Echo(request, reply, 2);
        AddStop(reply, programs.Execute(count));
        break;
    }
    case commands::RunToInstruction:
        runtime_.Halt();
        Echo(request, reply, 2);
        // The target instruction belongs to the program named in item 0, so the client cannot give
        // a target in another program.
        AddStop(reply, programs.RunTo({program, Number<std::uint32_t>(request, 1)}));
        break;
    case commands::GetCurrentInstruction:
        Echo(request, reply, 1);
        reply.Add<Numeric<std::uint32_t>>(programs.InstructionOf(program));
        break;
    case commands::InsertBreakPoint:
        programs.InsertBreakPoint({program, Number<std::uint32_t>(request, 1)});
        Echo(request, reply, 2);
        break;
    case commands::RemoveBreakPoint:
        programs.RemoveBreakPoint({program, Number<std::uint32_t>(request, 1)});
        Echo(request, reply, 2);
        break;
    case commands::RemoveAllBreakPoints:
        programs.RemoveAllBreakPoints(program);
        Echo(request, reply, 1);
        break;
    case commands::EnableBreakPoint:
        programs.EnableBreakPoint({program, Number<std::uint32_t>(request, 1)}, Number<std::uint8_t>(request, 2) != 0);
        Echo(request, reply, 3);
        break;
    case commands::EnableAllBreakPoints:
        programs.EnableAllBreakPoints(program, Number<std::uint8_t>(request, 1) != 0);
        Echo(request, reply, 2);
        break;
    }
}

void ControllerDebugPeer::ReplyVariables(const ProtocolMessage& request, ProtocolMessage& reply) {
    // These commands work on what is loaded and do not go through Active, unlike the execution
    // commands. Reads echo the items that address the variable and then append its bytes.
    ControllerRuntimePrograms& programs = runtime_.Loaded();
    switch (request.Code()) {
    case commands::ReadSystemVariable: {
        const auto value = programs.ReadSystem(Number<std::uint8_t>(request, 0), Number<std::uint16_t>(request, 1),
                                               Number<std::uint16_t>(request, 2));
        Echo(request, reply, 3);
        AddBlock(reply, value);
        break;
    }
    case commands::ReadInternalVariable: {
        const auto value = programs.ReadInternal(Number<std::uint8_t>(request, 0), Number<std::uint16_t>(request, 1));
        Echo(request, reply, 2);
        AddBlock(reply, value);
        break;
    }
    case commands::ReadLocalVariable: {
        const auto value = programs.ReadLocal(Number<std::uint16_t>(request, 0), Number<std::uint8_t>(request, 1),
                                              Number<std::uint32_t>(request, 2));
        Echo(request, reply, 3);
        AddBlock(reply, value);
        break;
    }
    case commands::ReadLocalArrayElement: {
        const auto value =
            programs.ReadLocalElement(Number<std::uint16_t>(request, 0), Number<std::uint8_t>(request, 1),
                                      Number<std::uint32_t>(request, 2), Number<std::uint32_t>(request, 3));
        Echo(request, reply, 4);
        AddBlock(reply, value);
        break;
    }
    case commands::ReadGlobalVariable: {
        const auto value = programs.ReadGlobal(Number<std::uint8_t>(request, 0), Text(request, 1));
        Echo(request, reply, 2);
        AddBlock(reply, value);
        break;
    }
    case commands::ReadGlobalArrayElement: {
        const auto value = programs.ReadGlobalElement(Number<std::uint8_t>(request, 0), Text(request, 1),
                                                      Number<std::uint32_t>(request, 2));
        Echo(request, reply, 3);
        AddBlock(reply, value);
        break;
    }
    // A write answers with the value as it was sent: the client compares the two.
    case commands::WriteSystemVariable:
        programs.WriteSystem(Number<std::uint8_t>(request, 0), Number<std::uint16_t>(request, 1),
                             Number<std::uint16_t>(request, 2), Block(request, 3));
        // Three addressing items and the value make four. The echo count of each write is one more
        // than that of the matching read, which keeps the value in the reply.
        Echo(request, reply, 4);
        break;
    case commands::WriteInternalVariable:
        programs.WriteInternal(Number<std::uint8_t>(request, 0), Number<std::uint16_t>(request, 1), Block(request, 2));
        Echo(request, reply, 3);
        break;
    case commands::WriteLocalVariable:
        programs.WriteLocal(Number<std::uint16_t>(request, 0), Number<std::uint8_t>(request, 1),
                            Number<std::uint32_t>(request, 2), Block(request, 3));
        Echo(request, reply, 4);
        break;
    case commands::WriteLocalArrayElement:
        programs.WriteLocalElement(Number<std::uint16_t>(request, 0), Number<std::uint8_t>(request, 1),
                                   Number<std::uint32_t>(request, 2), Number<std::uint32_t>(request, 3),
                                   Block(request, 4));
        Echo(request, reply, 5);
        break;
    case commands::WriteGlobalVariable:
        programs.WriteGlobal(Number<std::uint8_t>(request, 0), Text(request, 1), Block(request, 2));
        Echo(request, reply, 3);
        break;
    case commands::WriteGlobalArrayElement:
        programs.WriteGlobalElement(Number<std::uint8_t>(request, 0), Text(request, 1),
                                    Number<std::uint32_t>(request, 2), Block(request, 3));
        Echo(request, reply, 4);
        break;
    }
}

void ControllerDebugPeer::ReplyJournal(const ProtocolMessage& request, ProtocolMessage& reply) {
    switch (request.Code()) {
    case commands::GetRollingCount:
        reply.Add<Numeric<std::uint32_t>>(runtime_.JournalCount());
        break;
    case commands::GetRollingMessage: {
        // A reference into the run-time, usable here because Answer holds the run-time's mutex
        // until the reply has been turned into bytes.
        const ControllerRuntime::JournalMessage& message = runtime_.FirstJournalMessage();
        reply.Add<Numeric<std::uint32_t>>(message.id);
        reply.Add<StringVal>(message.text);
        break;
    }
    case commands::DeleteRollingMessage:
        runtime_.DeleteJournalMessage(Number<std::uint32_t>(request, 0));
        Echo(request, reply, 1);
        break;
    case commands::EndSystemDbLoad:
        runtime_.EndSystemDbLoad();
        break;
    case commands::BeginSystemDbLoad:
        runtime_.BeginSystemDbLoad(Number<std::uint8_t>(request, 0));
        Echo(request, reply, 1);
        break;
    case commands::KeepAlive:
        // The reply has no items: the client gets its code back in an otherwise empty frame.
        break;
    case commands::GetRollingMessages:
        Echo(request, reply, 1);
        reply.AddItem(std::make_unique<DataList<StringVal>>(TextList(runtime_.JournalMessages())));
        break;
    case commands::AcknowledgeRollingMessages:
        runtime_.AcknowledgeJournal();
        break;
    }
}

// A code has one fault at a time: setting another replaces it together with what was left of its
// count. A request that has already taken its copy is not affected.
void ControllerDebugPeer::SetFault(std::uint16_t code, Fault fault) {
    const std::lock_guard lock(mutex_);
    faults_[code] = fault;
}

void ControllerDebugPeer::ClearFaults() {
    const std::lock_guard lock(mutex_);
    faults_.clear();
}

void ControllerDebugPeer::DropConnection() {
    const std::lock_guard lock(mutex_);
    if (current_) {
        current_->Close();
        // The place is free at once, as when a connection ends by itself: the client may connect again before the
        // serving thread has noticed the drop.
        current_.reset();
    }
}

// Stays true after a client has hung up until Serve notices or a new connection takes the place,
// so a test that needs a free place should wait for false.
bool ControllerDebugPeer::IsServing() const {
    const std::lock_guard lock(mutex_);
    return current_ != nullptr;
}

// Returns a copy, because the serving thread may append to the list as soon as the lock is
// released.
std::vector<std::uint16_t> ControllerDebugPeer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void ControllerDebugPeer::ClearRequests() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
}

} // namespace testing_peers
