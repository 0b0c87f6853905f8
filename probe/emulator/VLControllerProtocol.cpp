/*
 * Answers SCADA requests over UDP from the controller database and the event journal. A worker
 * thread waits while suspended, polls the socket, drops what is not a full-size datagram from an
 * accepted sender, and hands the rest to Serve, which rewrites the same buffer that then goes back
 * as the answer. Serve picks a handler by command, and the selector becomes a record kind for
 * every command but the journal one. The record and value handlers hold the database lock while
 * they work. Indexes on the wire count from 0 and database records from 1, so each handler adds or
 * subtracts one.
 */
#include "probe/emulator/VLControllerProtocol.h"

#include "common/ControllerRecords.h"

#include <algorithm>
#include <arpa/inet.h>
#include <bit>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace emulator {

namespace {

// How long the worker waits for a datagram before it looks at its flags again.
constexpr int PollMilliseconds = 10;

// A journal request carries one of these functions in its selector, the same field that names a
// record kind in the other commands.
constexpr std::int16_t MessagesFunction = 0;
constexpr std::int16_t DictionaryListFunction = 1;
constexpr std::int16_t EventListFunction = 2;
// The dictionary heads that fit in the data area, and the events sent at most per request.
constexpr std::uint32_t DictionaryHeadsPerAnswer = 78;
// Also the page size of the event list: a server asks again with a higher first index to get the
// rest.
constexpr std::uint32_t EventsPerAnswer = 3;
// A written record comes one byte into the data area.
constexpr std::size_t WrittenRecordOffset = 25;
// This offset and the next count from the start of a record, not from the start of the datagram or
// its data area.
constexpr std::size_t AnalogFilteredInputOffset = 99;
constexpr std::size_t HandRealValueOffset = 37;

// The kind a SCADA server names by its selector; 0 for none.
common::DbVarKind SelectedKind(std::int16_t selector) {
    // The result 0 doubles as false in Serve, so a selector without a kind here never reaches a
    // record or value handler.
    switch (selector) {
    case 0:
        return common::DbVarAnalogInput;
    case 1:
        return common::DbVarDiscreteInput;
    case 2:
        return common::DbVarManualInput;
    case 5:
        return common::DbVarDiscreteOutput;
    case 7:
        return common::DbVarAnalogOutput;
    default:
        return 0;
    }
}

// The bytes of one entry of command 5 as the bound check counts them.
std::size_t ValueEntryBound(common::DbVarKind kind) {
    // These sizes must match what ValueEntry builds: 4 output bytes and 5 state bytes give 9, a
    // 4-byte real and the status give 5, 64 output bytes and 3 state bytes give 67, and one output
    // byte with 3 state bytes gives 4. Only the text form of a manual input can exceed its figure,
    // and ReadValues handles that while it fills the answer.
    switch (kind) {
    case common::DbVarAnalogInput:
        return 9;
    case common::DbVarManualInput:
        return 5;
    case common::DbVarAnalogOutput:
        return 67;
    default:
        return 4;
    }
}

// What command 5 reports of a channel: its output value and the record's state bytes.
std::vector<std::uint8_t> ValueEntry(common::DbVarKind kind, common::RecordImage record, const std::uint8_t* output) {
    // The output pointer must have at least 4 readable bytes for an analog input, 1 for a discrete
    // channel and 64 for an analog output. A manual input takes its value from the record and
    // ignores the pointer.
    switch (kind) {
    case common::DbVarAnalogInput: {
        const common::ANALOG r = common::ANALOG::Read(record);
        return {output[0],    output[1],    output[2], output[3],   r.controlFlags,
                r.limitFlags, r.stateFlags, r.quality, r.faultFlags};
    }
    case common::DbVarDiscreteInput: {
        const common::DIS_FV r = common::DIS_FV::Read(record);
        return {output[0], r.channelFlags, r.eventFlags, r.quality};
    }
    case common::DbVarDiscreteOutput: {
        const common::DIS_OUT r = common::DIS_OUT::Read(record);
        return {output[0], r.channelFlags, r.eventFlags, r.quality};
    }
    case common::DbVarManualInput: {
        const common::HAND_INP r = common::HAND_INP::Read(record);
        std::vector<std::uint8_t> entry;
        if (r.valueType == 0) {
            entry.resize(4);
            // The float's bits are stored low byte first whatever the host's byte order: 1.0 is
            // 0x3F800000 and goes out as 00 00 80 3F.
            win::StoreLittleEndian(entry.data(), std::bit_cast<std::uint32_t>(r.realValue));
        } else if (r.valueType == 1) {
            entry.assign(reinterpret_cast<const std::uint8_t*>(r.textValue),
                         reinterpret_cast<const std::uint8_t*>(r.textValue) + common::HAND_INP::TextValueSize);
        } else {
            // Any other value type sends just the first byte of the text field, so its entry is 2
            // bytes long with the status.
            entry = {static_cast<std::uint8_t>(r.textValue[0])};
        }
        entry.push_back(r.status);
        return entry;
    }
    default: {
        const common::ANALOG_OUT r = common::ANALOG_OUT::Read(record);
        // With the kinds that SelectedKind yields, only an analog output gets here; a kind added
        // there needs its own case, or it would be read as an analog output.
        std::vector<std::uint8_t> entry(output, output + 64);
        entry.insert(entry.end(), {r.quality, r.alarmFlags, r.outputFlags});
        return entry;
    }
    }
}

std::uint32_t ParseAddress(const std::string& text) {
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) {
        throw VLControllerProtocol::Error("not an IPv4 address: \"" + text + "\"");
    }
    // The result stays in network byte order, so it can go straight into sin_addr and be compared
    // with a sender's address.
    return address.s_addr;
}

} // namespace

// The addresses are only stored as text here; Start parses them, so a malformed one is reported
// there and not during construction.
VLControllerProtocol::VLControllerProtocol(std::string address, std::uint32_t port, common::VLControllerDB* database,
                                           common::EventJournal* journal, std::vector<std::string> servers)
    : address_(std::move(address)), port_(port), database_(database), journal_(journal),
      serverNames_(std::move(servers)) {}

VLControllerProtocol::~VLControllerProtocol() {
    if (worker_.joinable()) {
        // The flag is set before Resume takes the pause lock, so a suspended worker either sees it
        // when it tests its wait condition or is woken by the notification. The socket is closed
        // only after the join because the worker uses it until it ends.
        stop_ = true;
        Resume();
        worker_.join();
    }
    if (socket_ >= 0) {
        close(socket_);
    }
}

bool VLControllerProtocol::Start() {
    // A second call while the worker exists also ends here, leaving the socket and the suspended
    // state as they are.
    if (worker_.joinable() || address_.empty() || port_ == 0 || !database_ || !journal_) {
        return true;
    }
    if (port_ > 0xFFFF) {
        throw Error("not a UDP port: " + std::to_string(port_));
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(port_));
    // All addresses are parsed before the socket is created, so a malformed one throws with
    // nothing to close.
    local.sin_addr.s_addr = ParseAddress(address_);
    // Emptied first so that a repeated Start after a failure does not list the servers twice.
    servers_.clear();
    for (const std::string& server : serverNames_) {
        servers_.push_back(ParseAddress(server));
    }
    socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        throw Error(std::string("cannot create a UDP socket: ") + std::strerror(errno));
    }
    if (bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        // Saved at once because close may overwrite errno before the message is built.
        const int error = errno;
        close(socket_);
        socket_ = -1;
        throw Error("cannot bind " + address_ + ":" + std::to_string(port_) + ": " + std::strerror(error));
    }
    // Set without the lock because no worker exists yet; it must precede the thread's creation so
    // that the worker begins by waiting for Resume.
    suspended_ = true;
    try {
        worker_ = std::thread(&VLControllerProtocol::ThreadProc, this);
    } catch (const std::system_error& error) {
        throw Error(std::string("cannot start the UDP server: ") + error.what());
    }
    return true;
}

bool VLControllerProtocol::Suspend() {
    // Only the flag changes and nothing waits for the worker, so a request already being served
    // may still finish after this returns.
    const std::lock_guard guard(pauseLock_);
    suspended_ = true;
    return true;
}

bool VLControllerProtocol::Resume() {
    {
        const std::lock_guard guard(pauseLock_);
        suspended_ = false;
    }
    // Notified after the lock is released, so the woken worker can take it at once.
    pauseChanged_.notify_all();
    return true;
}

bool VLControllerProtocol::IsServer(std::uint32_t senderAddress) const {
    if (servers_.empty()) {
        return (ntohl(senderAddress) >> 24) == 127;
    }
    return std::find(servers_.begin(), servers_.end(), senderAddress) != servers_.end();
}

void VLControllerProtocol::ThreadProc() {
    ControllerDatagram datagram;
    while (!stop_) {
        {
            std::unique_lock guard(pauseLock_);
            // The stop flag is part of the condition so that the destructor can end a worker that
            // is still suspended. The lock is released at the end of this block, before polling
            // and serving.
            pauseChanged_.wait(guard, [this] { return !suspended_ || stop_; });
        }
        if (stop_) {
            break;
        }
        pollfd waiting{socket_, POLLIN, 0};
        // A timeout gives 0 and an error a negative number; both lead back to the stop and suspend
        // flags.
        if (poll(&waiting, 1, PollMilliseconds) <= 0 || !(waiting.revents & POLLIN)) {
            continue;
        }
        datagram.bytes.fill(0);
        sockaddr_in sender{};
        socklen_t senderSize = sizeof sender;
        // MSG_TRUNC gives the datagram's real length, so a longer one is seen as such and dropped.
        const ssize_t received = recvfrom(socket_, datagram.bytes.data(), datagram.bytes.size(), MSG_TRUNC,
                                          reinterpret_cast<sockaddr*>(&sender), &senderSize);
        // A failed receive returns -1 and is dropped by the same size comparison.
        if (received != static_cast<ssize_t>(ControllerDatagram::Size) || sender.sin_family != AF_INET ||
            !IsServer(sender.sin_addr.s_addr)) {
            continue;
        }
        Serve(datagram);
        sendto(socket_, datagram.bytes.data(), datagram.bytes.size(), 0, reinterpret_cast<sockaddr*>(&sender),
               senderSize);
    }
}

void VLControllerProtocol::Serve(ControllerDatagram& datagram) {
    // Status 1 is the default answer: an unknown command or a selector without a kind goes back
    // with it, and handlers set 0 themselves.
    datagram.SetStatus(1);
    const common::DbVarKind kind = SelectedKind(datagram.Selector());
    switch (datagram.Command()) {
    case ControllerDatagram::JournalCommand:
        ServeJournal(datagram);
        break;
    case ControllerDatagram::ReadRecordsCommand:
        if (kind) {
            ReadRecords(datagram, kind);
        }
        break;
    case ControllerDatagram::WriteRecordCommand:
        if (kind) {
            WriteRecord(datagram, kind);
        }
        break;
    case ControllerDatagram::ReadValuesCommand:
        if (kind) {
            ReadValues(datagram, kind);
        }
        break;
    case ControllerDatagram::WriteValuesCommand:
        if (kind) {
            WriteValues(datagram, kind);
        }
        break;
    default:
        break;
    }
}

void VLControllerProtocol::ServeJournal(ControllerDatagram& datagram) {
    datagram.SetStatus(0);
    const std::int16_t function = datagram.Selector();
    // A request with another mark or function goes back as it came, except for the status.
    if (datagram.JournalMark() != ControllerDatagram::JournalRequestMark ||
        (function != MessagesFunction && function != DictionaryListFunction && function != EventListFunction)) {
        return;
    }
    std::uint8_t* data = datagram.Data();
    std::fill_n(data, ControllerDatagram::DataSize, 0);
    std::uint32_t count = 0;
    const common::CntrEventDictHlp* dictionaries = journal_->Dictionaries();
    if (function == MessagesFunction) {
        std::size_t placed = 0;
        while (const common::EventDictRolMsg* message = journal_->Oldest()) {
            // A message that would exactly fill the remaining space is also left, since the
            // comparison includes equality. It stays the oldest in the journal and leads the next
            // answer.
            if (message->WireSize() >= ControllerDatagram::DataSize - placed) {
                break;
            }
            message->WriteWire(data + placed);
            placed += message->WireSize();
            // Removed only after its bytes are copied, because the pointer refers to the journal's
            // own oldest message.
            journal_->RemoveOldest();
            ++count;
        }
    } else if (function == DictionaryListFunction && dictionaries) {
        count = std::min(dictionaries->DictionaryCount(), DictionaryHeadsPerAnswer);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto head = dictionaries->GetDictionary(i).Head();
            std::copy(head.begin(), head.end(), data + i * head.size());
        }
    } else if (function == EventListFunction && dictionaries) {
        try {
            const auto& dictionary = dictionaries->FindDictionary(static_cast<std::uint16_t>(datagram.Dictionary()));
            const std::uint32_t first = datagram.First();
            const std::uint32_t events = dictionary.EventCount();
            // Testing first against the number of events keeps the unsigned subtraction from
            // wrapping. With 6 events and first at 4 the answer holds 2; with first at 6 it holds
            // none.
            count = first < events ? std::min(EventsPerAnswer, events - first) : 0;
            for (std::uint32_t i = 0; i < count; ++i) {
                const auto event = dictionary.GetEvent(first + i);
                std::copy(event.begin(), event.end(), data + i * event.size());
            }
        } catch (const common::CntrEventDictHlp::DictionaryNotFound&) {
            // An unknown dictionary number gives a regular answer with no events instead of an
            // exception that would leave the worker thread.
            count = 0;
        }
    }
    datagram.SetCommand(ControllerDatagram::JournalCommand);
    datagram.SetJournalMark(ControllerDatagram::JournalAnswerMark);
    datagram.SetSelector(function);
    datagram.SetCount(count);
}

void VLControllerProtocol::ReadRecords(ControllerDatagram& datagram, common::DbVarKind kind) {
    // The sums and products are done in 64 bits so that they cannot wrap: a first index of
    // 0xFFFFFFFF with a count of 1 gives 0x100000000 and is refused, where 32 bits would give 0
    // and pass.
    const std::uint64_t size = static_cast<std::uint64_t>(database_->RecordSize(kind));
    const std::uint64_t count = datagram.Count();
    const std::uint64_t first = datagram.First();
    const auto lock = database_->Lock();
    if (count * size > ControllerDatagram::DataSize || first + count > database_->RecordCount(kind)) {
        return;
    }
    std::uint8_t* data = datagram.Data();
    std::fill_n(data, ControllerDatagram::DataSize, 0);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* record = database_->GetRecord(kind, static_cast<std::uint32_t>(first + i + 1));
        std::copy_n(record, size, data + i * size);
    }
    datagram.SetStatus(0);
}

// A server rewrites a whole record but for the byte it never owns and, for an analog input, the filtered input
// that the channel algorithm keeps.
void VLControllerProtocol::WriteRecord(ControllerDatagram& datagram, common::DbVarKind kind) {
    const std::size_t size = static_cast<std::size_t>(database_->RecordSize(kind));
    const auto lock = database_->Lock();
    if (datagram.First() >= database_->RecordCount(kind)) {
        return;
    }
    std::uint8_t* record = database_->GetRecord(kind, datagram.First() + 1);
    // The new record is put together in a separate image, so the bytes to be kept are still in the
    // record when they are copied over.
    std::vector<std::uint8_t> image(datagram.bytes.begin() + WrittenRecordOffset,
                                    datagram.bytes.begin() + WrittenRecordOffset + size);
    image[1] = record[1];
    if (kind == common::DbVarAnalogInput) {
        std::copy_n(record + AnalogFilteredInputOffset, 4, image.begin() + AnalogFilteredInputOffset);
    }
    std::copy(image.begin(), image.end(), record);
}

void VLControllerProtocol::ReadValues(ControllerDatagram& datagram, common::DbVarKind kind) {
    datagram.SetStatus(0);
    const auto lock = database_->Lock();
    std::uint8_t* data = datagram.Data();
    // A queued record takes precedence over the values asked for, and each request takes at most
    // one from the queue. Zero stands for an empty queue, as records count from 1.
    const std::uint32_t queued = database_->QueuedRecordCount(kind) ? database_->PopQueuedRecord(kind) : 0;
    if (database_->Exists(kind, queued)) {
        const std::size_t size = static_cast<std::size_t>(database_->RecordSize(kind));
        std::fill_n(data, ControllerDatagram::DataSize, 0);
        std::copy_n(database_->GetRecord(kind, queued), size, data);
        // The answer turns into that of a record read with one record, so the command tells the
        // server that it holds a whole record and not value entries.
        datagram.SetCommand(ControllerDatagram::ReadRecordsCommand);
        datagram.SetCount(1);
        datagram.SetFirst(queued - 1);
        return;
    }
    const std::uint64_t count = datagram.Count();
    const std::uint64_t first = datagram.First();
    if (first + count > database_->RecordCount(kind) || count * ValueEntryBound(kind) > ControllerDatagram::DataSize) {
        return;
    }
    std::fill_n(data, ControllerDatagram::DataSize, 0);
    std::size_t placed = 0;
    std::uint32_t written = 0;
    for (; written < count; ++written) {
        const auto number = static_cast<std::uint32_t>(first + written + 1);
        const common::RecordImage record(database_->GetRecord(kind, number), database_->RecordSize(kind));
        const auto* output = static_cast<const std::uint8_t*>(database_->GetValue2(kind, number));
        const std::vector<std::uint8_t> entry = ValueEntry(kind, record, output);
        // Text entries of manual inputs are longer than the bound counts: the answer ends with the last that fits.
        if (placed + entry.size() > ControllerDatagram::DataSize) {
            break;
        }
        std::copy(entry.begin(), entry.end(), data + placed);
        placed += entry.size();
    }
    // The count is what was really placed, which can be less than was asked for when text entries
    // fill the data area early.
    datagram.SetCount(written);
}

void VLControllerProtocol::WriteValues(ControllerDatagram& datagram, common::DbVarKind kind) {
    // An entry: a u16 index and the value.
    const std::size_t valueSize = static_cast<std::size_t>(common::VLControllerDB::ValueStride(kind));
    const std::size_t entrySize = 2 + valueSize;
    // The count is cut to the whole entries that fit in the data area, so a larger one in the
    // request cannot lead the loop past it.
    const std::uint64_t count = std::min<std::uint64_t>(datagram.Count(), ControllerDatagram::DataSize / entrySize);
    const std::uint8_t* data = datagram.Data();
    const auto lock = database_->Lock();
    const std::uint32_t records = database_->RecordCount(kind);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + i * entrySize;
        const std::uint16_t index = win::LoadLittleEndian<std::uint16_t>(entry);
        // An entry for a record that does not exist is passed over and the later ones are still
        // applied. If an index occurs twice, the later entry wins.
        if (index >= records) {
            continue;
        }
        auto* input = static_cast<std::uint8_t*>(database_->GetValue(kind, index + 1u));
        std::copy_n(entry + 2, valueSize, input);
        // The next cycle takes a manual input's real value from its input element, so both receive it.
        if (kind == common::DbVarManualInput) {
            std::copy_n(entry + 2, valueSize, database_->GetRecord(kind, index + 1u) + HandRealValueOffset);
        }
    }
    datagram.SetStatus(0);
}

} // namespace emulator
