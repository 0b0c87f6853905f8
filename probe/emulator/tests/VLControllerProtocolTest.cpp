/*
 * Drives the UDP server of a controller with real datagrams over loopback and compares its answers
 * byte for byte. Request and JournalRequest build a datagram, Exchange sends it and waits, and
 * Answer gives the expected reply, which is the request with a new status plus the fields and data
 * a test fills in. SetUp loads a database, two dictionaries and a journal, and StartServer puts a
 * server on top of them and resumes it, since a started server is paused. Tests read the same
 * database directly to check what was served or stored.
 */
#include "probe/emulator/VLControllerProtocol.h"

#include "probe/emulator/ControllerCycle.h"
#include "testing/ControllerFolder.h"
#include "testing/ControllerUdpClient.h"
#include "testing/TemporaryFolder.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace emulator {

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Selectors are wire numbers for the record kinds. They are not contiguous: the tests below use 5
// for discrete outputs, and expect 3 to be refused when reading records and 4 when reading values.
constexpr std::int16_t AnalogSelector = 0;
constexpr std::int16_t DiscreteInputSelector = 1;
constexpr std::int16_t ManualSelector = 2;
constexpr std::int16_t AnalogOutputSelector = 7;

// Bytes 0 to 5 and 8 get recognizable values so that a comparison of whole datagrams shows whether
// the server echoes them. The status starts at 0x7777, which no expected answer carries, so a
// server that leaves it unset is noticed.
ControllerDatagram Request(std::uint8_t command, std::int16_t selector, std::uint32_t first, std::uint32_t count) {
    ControllerDatagram request;
    for (std::size_t i = 0; i < 6; ++i) {
        request.bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    request.bytes[8] = 0x5A;
    request.SetCommand(command);
    request.SetSelector(selector);
    request.SetFirst(first);
    request.SetCount(count);
    request.SetStatus(0x7777);
    return request;
}

// Journal requests put their function in the selector: 0 takes messages, 1 lists the dictionaries,
// and 2 lists events of the given dictionary from position first.
ControllerDatagram JournalRequest(std::int16_t function, std::int16_t dictionary = 0, std::uint32_t first = 0) {
    ControllerDatagram request = Request(ControllerDatagram::JournalCommand, function, first, 0);
    request.SetJournalMark(ControllerDatagram::JournalRequestMark);
    request.SetDictionary(dictionary);
    return request;
}

// The request as the server answers it: the same bytes but for the head fields and data a test names.
ControllerDatagram Answer(ControllerDatagram request, std::uint16_t status) {
    request.SetStatus(status);
    return request;
}

// Numbering differs on the two sides: records of the database count from 1, while first and the
// indexes inside a request count from 0. Tests add or subtract one wherever they cross over.
class VLControllerProtocolTest : public ::testing::Test {
protected:
    // The counts are chosen around the limits of a datagram: 20 discrete inputs, 16 analog outputs
    // and 60 manual inputs are each more than one answer can hold. The journal gets a pointer to
    // the dictionaries, so they are created before it.
    void SetUp() override {
        folder_.WriteAll({{common::DbVarAnalogInput, 3},
                          {common::DbVarDiscreteInput, 20},
                          {common::DbVarDiscreteOutput, 2},
                          {common::DbVarAnalogOutput, 16},
                          {common::DbVarManualInput, 60}});
        folder_.WriteDictionary("sys.dic", 301, {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}, {7, "g"}});
        folder_.WriteDictionary("user.dic", 7, {{15001, "user"}});
        ASSERT_EQ(database_.Load(folder_.Path()), 1);
        dictionaries_ = std::make_unique<common::CntrEventDictHlp>(folder_.Path());
        journal_ = std::make_unique<common::EventJournal>(dictionaries_.get());
        StartServer({});
    }

    // The old server is destroyed first because the new one binds the same port. Start alone does
    // not prove that anything is served, hence the check of IsRunning, and without Resume the
    // requests would stay unanswered. A failed assertion here leaves only this helper, not the
    // calling test.
    void StartServer(std::vector<std::string> servers) {
        server_.reset();
        server_ =
            std::make_unique<VLControllerProtocol>("127.0.0.1", port_, &database_, journal_.get(), std::move(servers));
        ASSERT_TRUE(server_->Start());
        ASSERT_TRUE(server_->IsRunning());
        server_->Resume();
    }

    // Gives nothing if no answer arrives in time. A wrong size is recorded as a failure, and the
    // copy is limited to the shorter length so that it stays inside both buffers.
    std::optional<ControllerDatagram> Exchange(const ControllerDatagram& request,
                                               std::chrono::milliseconds timeout = 5s) {
        const auto answer = client_.Exchange("127.0.0.1", port_, request.bytes, timeout);
        if (!answer) {
            return std::nullopt;
        }
        EXPECT_EQ(answer->size(), ControllerDatagram::Size);
        ControllerDatagram datagram;
        std::copy_n(answer->begin(), std::min(answer->size(), datagram.bytes.size()), datagram.bytes.begin());
        return datagram;
    }

    // Returns a copy, so a state taken before a request can be compared with the record after it.
    Bytes Record(common::DbVarKind kind, std::uint32_t number) {
        const std::uint8_t* record = database_.GetRecord(kind, number);
        return Bytes(record, record + database_.RecordSize(kind));
    }

    // Members are destroyed in reverse order, so the server goes before the journal, the
    // dictionaries and the database it was given pointers to.
    testing_peers::TemporaryHome home_;
    testing_peers::ControllerFolder folder_{home_.File("db")};
    common::VLControllerDB database_;
    std::unique_ptr<common::CntrEventDictHlp> dictionaries_;
    std::unique_ptr<common::EventJournal> journal_;
    std::uint16_t port_ = testing_peers::ControllerUdpClient::FreePort();
    std::unique_ptr<VLControllerProtocol> server_;
    testing_peers::ControllerUdpClient client_;
};

// A discrete input record has 56 bytes, so 18 of them take 1008 bytes and a nineteenth would need
// 1064. A request is served completely or refused with status 1 and no data; it is not cut down to
// what fits.
TEST_F(VLControllerProtocolTest, ReadRecordsServesWholeRecordsThatFit) {
    const ControllerDatagram request = Request(ControllerDatagram::ReadRecordsCommand, DiscreteInputSelector, 0, 18);
    ControllerDatagram expected = Answer(request, 0);
    for (std::uint32_t n = 1; n <= 18; ++n) {
        const Bytes record = Record(common::DbVarDiscreteInput, n);
        std::copy(record.begin(), record.end(), expected.Data() + (n - 1) * 56);
    }
    EXPECT_EQ(Exchange(request)->bytes, expected.bytes);

    struct Refused {
        const char* what;
        std::int16_t selector;
        std::uint32_t first, count;
    };
    // The range must be checked without trusting a 32-bit sum. First 3 with count 18 asks for
    // record 21 of 20. First 1 with count 0xFFFFFFFF adds up to 0, as does first 0xFFFFFFFF with
    // count 1, and both would pass a plain comparison with the table size.
    const Refused refused[] = {
        {"19 records are 1064 bytes", DiscreteInputSelector, 0, 19},
        {"one past the last record", DiscreteInputSelector, 3, 18},
        {"a count that wraps", DiscreteInputSelector, 1, 0xFFFFFFFF},
        {"a first that wraps", AnalogSelector, 0xFFFFFFFF, 1},
        {"no kind", 3, 0, 1},
    };
    for (const Refused& r : refused) {
        const ControllerDatagram refusedRequest =
            Request(ControllerDatagram::ReadRecordsCommand, r.selector, r.first, r.count);
        EXPECT_EQ(Exchange(refusedRequest)->bytes, Answer(refusedRequest, 1).bytes) << r.what;
    }
}

TEST_F(VLControllerProtocolTest, WriteRecordKeepsByteOneAndTheFilteredInput) {
    ControllerDatagram request = Request(ControllerDatagram::WriteRecordCommand, AnalogSelector, 1, 0);
    // The record starts at byte 25 of the datagram, right behind the head. Filling all 114 bytes
    // with one value makes each byte that the server holds back stand out.
    for (std::size_t i = 25; i < 25 + 114; ++i) {
        request.bytes[i] = 0xC3;
    }
    const Bytes before = Record(common::DbVarAnalogInput, 2);
    // Status 1 answers this successful write as well as the one beyond the table below, so only
    // the record itself tells them apart.
    EXPECT_EQ(Exchange(request)->bytes, Answer(request, 1).bytes);
    Bytes expected(114, 0xC3);
    expected[1] = before[1];
    // Bytes 99 to 102 hold the filtered input. The write must keep them, and byte 1, as they were
    // in the database.
    std::copy_n(before.begin() + 99, 4, expected.begin() + 99);
    EXPECT_EQ(Record(common::DbVarAnalogInput, 2), expected);

    const Bytes third = Record(common::DbVarAnalogInput, 3);
    ControllerDatagram beyond = request;
    // First 3 means record 4 of 3. The last real record is compared afterwards to show that the
    // write did not land there instead.
    beyond.SetFirst(3);
    EXPECT_EQ(Exchange(beyond)->bytes, Answer(beyond, 1).bytes);
    EXPECT_EQ(Record(common::DbVarAnalogInput, 3), third);
}

// An entry is 67 bytes: 64 from the value element and three from the record. Fifteen take 1005
// bytes and sixteen would need 1072. Starting at 1 makes the range end with channel 16, the last
// in the storage.
TEST_F(VLControllerProtocolTest, ReadValuesOfAnalogOutputsUpToFifteen) {
    const ControllerDatagram request = Request(ControllerDatagram::ReadValuesCommand, AnalogOutputSelector, 1, 15);
    ControllerDatagram expected = Answer(request, 0);
    for (std::uint32_t i = 0; i < 15; ++i) {
        const auto* element = static_cast<const std::uint8_t*>(database_.GetValue2(common::DbVarAnalogOutput, i + 2));
        std::uint8_t* entry = expected.Data() + i * 67;
        std::copy_n(element, 64, entry);
        const Bytes record = Record(common::DbVarAnalogOutput, i + 2);
        entry[64] = record[201];
        entry[65] = record[195];
        entry[66] = record[196];
    }
    EXPECT_EQ(Exchange(request)->bytes, expected.bytes) << "the last channel's window stays in the value storage";

    // Too many values are not refused like too many records: the answer has status 0 but carries
    // no entries.
    const ControllerDatagram sixteen = Request(ControllerDatagram::ReadValuesCommand, AnalogOutputSelector, 0, 16);
    EXPECT_EQ(Exchange(sixteen)->bytes, Answer(sixteen, 0).bytes);
}

// Entry layouts depend on the kind. An analog input gives 4 value bytes and record bytes 107 to
// 111, nine in all; a discrete output gives its value byte and record bytes 48 to 50, four in all.
TEST_F(VLControllerProtocolTest, ReadValuesOfEveryKindAndQueuedRecords) {
    const ControllerDatagram analog = Request(ControllerDatagram::ReadValuesCommand, AnalogSelector, 2, 1);
    ControllerDatagram expected = Answer(analog, 0);
    std::copy_n(static_cast<const std::uint8_t*>(database_.GetValue2(common::DbVarAnalogInput, 3)), 4, expected.Data());
    const Bytes record = Record(common::DbVarAnalogInput, 3);
    std::copy_n(record.begin() + 107, 5, expected.Data() + 4);
    EXPECT_EQ(Exchange(analog)->bytes, expected.bytes);

    const ControllerDatagram discrete = Request(ControllerDatagram::ReadValuesCommand, 5, 0, 2);
    expected = Answer(discrete, 0);
    for (std::uint32_t n = 1; n <= 2; ++n) {
        const Bytes out = Record(common::DbVarDiscreteOutput, n);
        const std::uint8_t entry[] = {
            *static_cast<const std::uint8_t*>(database_.GetValue2(common::DbVarDiscreteOutput, n)), out[48], out[49],
            out[50]};
        std::copy(std::begin(entry), std::end(entry), expected.Data() + (n - 1) * 4);
    }
    EXPECT_EQ(Exchange(discrete)->bytes, expected.bytes);

    // A queued record takes precedence over the values asked for. Although inputs 1 to 5 are
    // requested, the answer turns into command 1 with one whole record, and first is 19 for record
    // 20. Serving it also takes it off the queue.
    ASSERT_EQ(database_.QueueRecord(common::DbVarDiscreteInput, 20), 1);
    const ControllerDatagram queued = Request(ControllerDatagram::ReadValuesCommand, DiscreteInputSelector, 0, 5);
    expected = Answer(queued, 0);
    expected.SetCommand(1);
    expected.SetCount(1);
    expected.SetFirst(19);
    const Bytes twentieth = Record(common::DbVarDiscreteInput, 20);
    std::copy(twentieth.begin(), twentieth.end(), expected.Data());
    EXPECT_EQ(Exchange(queued)->bytes, expected.bytes);
    EXPECT_EQ(database_.QueuedRecordCount(common::DbVarDiscreteInput), 0u);
}

// Unlike the other kinds, manual inputs have entries of different lengths, so the server has to
// add up sizes as it goes. Byte 27 of the record selects the form: 0 a real, 2 a logical value, 1
// a text.
TEST_F(VLControllerProtocolTest, ManualTextEntriesStopAtTheLastThatFits) {
    for (std::uint32_t n = 1; n <= 60; ++n) {
        std::uint8_t* record = database_.GetRecord(common::DbVarManualInput, n);
        record[27] = n == 2 ? 0 : n == 3 ? 2 : 1;
    }
    const ControllerDatagram request = Request(ControllerDatagram::ReadValuesCommand, ManualSelector, 0, 60);
    const auto answer = Exchange(request);
    // The three first entries take 18 + 5 + 2 = 25 bytes and 55 more texts take 990, together
    // 1015. One more text would need 1033, so the count comes back as 58 instead of 60.
    ASSERT_TRUE(answer);
    // A real (5 bytes) and a logical value (2 bytes) among text entries (18 bytes): 1015 bytes hold 58 entries.
    EXPECT_EQ(answer->Count(), 58u);
    EXPECT_EQ(answer->Status(), 0);
    const Bytes first = Record(common::DbVarManualInput, 1);
    // A text entry is record bytes 28 to 44 followed by byte 46; byte 45 is left out.
    EXPECT_EQ(
        Bytes(answer->Data(), answer->Data() + 18),
        Bytes({first[28], first[29], first[30], first[31], first[32], first[33], first[34], first[35], first[36],
               first[37], first[38], first[39], first[40], first[41], first[42], first[43], first[44], first[46]}));
    // The second entry starts at 18 and ends with its record's byte 46 at offset 22. The third
    // therefore starts at 23, which proves that the real took 5 bytes and not 18.
    EXPECT_EQ(answer->Data()[18 + 4], Record(common::DbVarManualInput, 2)[46]);
    EXPECT_EQ(answer->Data()[18 + 5], Record(common::DbVarManualInput, 3)[28]);
    EXPECT_TRUE(
        std::all_of(answer->Data() + 18 + 5 + 2 + 55 * 18, answer->bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

// An entry is a two-byte index counted from 0 followed by the value. The count of 100000 is far
// more than a datagram holds, so the server must stop at the end of the data and not at the count.
TEST_F(VLControllerProtocolTest, WriteValuesStoresInputsAndReadsNoFurtherThanTheData) {
    ControllerDatagram request = Request(ControllerDatagram::WriteValuesCommand, AnalogSelector, 0, 100000);
    // 170 entries of 6 bytes fit in the data; each writes input 1 with its own value, the last one wins.
    for (std::size_t i = 0; i < 170; ++i) {
        std::uint8_t* entry = request.Data() + i * 6;
        entry[0] = 0;
        entry[1] = 0;
        win::StoreLittleEndian(entry + 2, static_cast<std::uint32_t>(i));
    }
    request.Data()[6] = 3; // record count: skipped
    EXPECT_EQ(Exchange(request)->bytes, Answer(request, 0).bytes);
    EXPECT_EQ(win::LoadLittleEndian<std::uint32_t>(
                  static_cast<const std::uint8_t*>(database_.GetValue(common::DbVarAnalogInput, 1))),
              169u);

    // Index 59 is manual input 60, the last one. Its value must arrive both in the input element
    // and at offset 37 of the record, without a cycle in between.
    ControllerDatagram manual = Request(ControllerDatagram::WriteValuesCommand, ManualSelector, 0, 1);
    manual.Data()[0] = 59;
    win::StoreLittleEndian(manual.Data() + 2, 0x40490FDBu);
    EXPECT_EQ(Exchange(manual)->Status(), 0);
    EXPECT_EQ(win::LoadLittleEndian<std::uint32_t>(
                  static_cast<const std::uint8_t*>(database_.GetValue(common::DbVarManualInput, 60))),
              0x40490FDBu);
    EXPECT_EQ(win::LoadLittleEndian<std::uint32_t>(database_.GetRecord(common::DbVarManualInput, 60) + 37), 0x40490FDBu);

    // For analog outputs the value is a block of 64 bytes, so an entry is 66 bytes long. Index 15
    // is the last channel, where writing too far would leave the table.
    ControllerDatagram block = Request(ControllerDatagram::WriteValuesCommand, AnalogOutputSelector, 0, 1);
    block.Data()[0] = 15;
    std::fill_n(block.Data() + 2, 64, 0xE1);
    EXPECT_EQ(Exchange(block)->Status(), 0);
    const auto* element = static_cast<const std::uint8_t*>(database_.GetValue(common::DbVarAnalogOutput, 16));
    EXPECT_TRUE(std::all_of(element, element + 64, [](std::uint8_t b) { return b == 0xE1; }));
}

// A served journal request is recognized by mark 24 in the answer, even when there is nothing to
// send and the count stays 0.
TEST_F(VLControllerProtocolTest, JournalMessagesLeaveInOrderWhileTheyFit) {
    EXPECT_EQ(Exchange(JournalRequest(0))->bytes, [] {
        ControllerDatagram expected = Answer(JournalRequest(0), 0);
        expected.SetJournalMark(24);
        return expected.bytes;
    }());

    // Each message takes 273 bytes on the wire with its text of 252 characters. Three make 819
    // bytes and a fourth would need 1092, so five messages leave in two answers. Copies are kept
    // because sending removes the messages from the journal.
    std::vector<common::EventDictRolMsg> messages;
    for (int i = 0; i < 5; ++i) {
        common::EventDictRolMsg message(301, 15001 + i, 1, static_cast<std::int16_t>(i + 1));
        message.AddText(std::string(252, static_cast<char>('a' + i)));
        journal_->Post(message);
        messages.push_back(message);
    }
    ControllerDatagram expected = Answer(JournalRequest(0), 0);
    expected.SetJournalMark(24);
    expected.SetCount(3);
    for (int i = 0; i < 3; ++i) {
        messages[i].WriteWire(expected.Data() + i * 273);
    }
    EXPECT_EQ(Exchange(JournalRequest(0))->bytes, expected.bytes);
    EXPECT_EQ(journal_->Oldest()->Event(), 15004u) << "the fourth did not fit and stays";
    EXPECT_EQ(Exchange(JournalRequest(0))->Count(), 2u);
    EXPECT_FALSE(journal_->HasMessages());
}

// The list holds one head of 13 bytes per dictionary. The helper builds heads for empty
// dictionaries, so the event count in byte 7 is put in afterwards: 7 for dictionary 301 and 1 for
// dictionary 7.
TEST_F(VLControllerProtocolTest, DictionaryAndEventLists) {
    ControllerDatagram expected = Answer(JournalRequest(1), 0);
    expected.SetJournalMark(24);
    expected.SetCount(2);
    const Bytes sys = testing_peers::ControllerFolder::DictionaryBytes(301, {});
    const Bytes user = testing_peers::ControllerFolder::DictionaryBytes(7, {});
    std::copy_n(sys.begin(), 7, expected.Data());
    expected.Data()[7] = 7;
    std::copy_n(sys.begin() + 9, 4, expected.Data() + 9);
    std::copy_n(user.begin(), 13, expected.Data() + 13);
    expected.Data()[13 + 7] = 1;
    EXPECT_EQ(Exchange(JournalRequest(1))->bytes, expected.bytes);

    struct Case {
        std::int16_t dictionary;
        std::uint32_t first, count;
    };
    // An event takes 303 bytes, so at most three are sent. From 0 the limit is the datagram; from
    // 4 the three left are events 5 to 7; from 6 only one remains. A start at or past the end and
    // the unknown dictionary 302 give status 0 with count 0.
    for (const Case c : {Case{301, 0, 3}, Case{301, 4, 3}, Case{301, 6, 1}, Case{301, 7, 0}, Case{301, 0xFFFFFFFF, 0},
                         Case{302, 0, 0}}) {
        const auto answer = Exchange(JournalRequest(2, c.dictionary, c.first));
        ASSERT_TRUE(answer);
        ControllerDatagram events = Answer(JournalRequest(2, c.dictionary, c.first), 0);
        events.SetJournalMark(24);
        events.SetCount(c.count);
        for (std::uint32_t i = 0; i < c.count; ++i) {
            const auto event = dictionaries_->FindDictionary(301).GetEvent(c.first + i);
            std::copy(event.begin(), event.end(), events.Data() + i * 303);
        }
        EXPECT_EQ(answer->bytes, events.bytes) << c.dictionary << " from " << c.first;
    }
}

// The 98 files added here and the two from SetUp make 100 dictionaries. Heads of 13 bytes allow
// 78, which take 1014 bytes, while 79 would need 1027. The last head sent is checked at 77 * 13 =
// 1001.
TEST_F(VLControllerProtocolTest, HundredDictionariesGiveSeventyEightHeads) {
    for (int i = 0; i < 98; ++i) {
        folder_.WriteDictionary("user" + std::to_string(100 + i) + ".dic", static_cast<std::uint16_t>(1000 + i), {});
    }
    dictionaries_ = std::make_unique<common::CntrEventDictHlp>(folder_.Path());
    journal_ = std::make_unique<common::EventJournal>(dictionaries_.get());
    StartServer({});
    const auto answer = Exchange(JournalRequest(1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Count(), 78u);
    EXPECT_EQ(win::LoadLittleEndian<std::uint16_t>(answer->Data() + 77 * 13), dictionaries_->GetDictionary(77).Number());
    EXPECT_TRUE(std::all_of(answer->Data() + 78 * 13, answer->bytes.end(), [](std::uint8_t b) { return b == 0; }));
}

// Two outcomes are told apart. A journal command with another mark or function is echoed with
// status 0 and keeps its own mark instead of 24. Unknown commands, and a values request for a
// selector without a kind, get status 1.
TEST_F(VLControllerProtocolTest, CommandsThatServeNothing) {
    ControllerDatagram otherMark = JournalRequest(1);
    otherMark.SetJournalMark(22);
    EXPECT_EQ(Exchange(otherMark)->bytes, Answer(otherMark, 0).bytes);
    const ControllerDatagram otherFunction = JournalRequest(3);
    EXPECT_EQ(Exchange(otherFunction)->bytes, Answer(otherFunction, 0).bytes);
    for (const std::uint8_t command : {10, 3, 255}) {
        const ControllerDatagram request = Request(command, AnalogSelector, 0, 1);
        EXPECT_EQ(Exchange(request)->bytes, Answer(request, 1).bytes) << int{command};
    }
    const ControllerDatagram noKind = Request(ControllerDatagram::ReadValuesCommand, 4, 0, 1);
    EXPECT_EQ(Exchange(noKind)->bytes, Answer(noKind, 1).bytes);
}

// Requests to be ignored are writes of 0xEE, so if one were carried out it would show in the
// record. An ignored request gets no answer at all, not even one with an error status.
TEST_F(VLControllerProtocolTest, MalformedAndForeignRequestsAreIgnored) {
    ControllerDatagram write = Request(ControllerDatagram::WriteRecordCommand, DiscreteInputSelector, 0, 0);
    std::fill(write.bytes.begin() + 25, write.bytes.begin() + 25 + 56, 0xEE);
    const Bytes before = Record(common::DbVarDiscreteInput, 1);
    // The sizes are a single byte, one byte less than the 25-byte head, and one byte less than a
    // whole datagram; the oversized one below is a byte too long. Only the exact size counts.
    for (const std::size_t size : {std::size_t{1}, std::size_t{24}, ControllerDatagram::Size - 1}) {
        client_.Send("127.0.0.1", port_, std::span(write.bytes).first(size));
    }
    Bytes oversized(write.bytes.begin(), write.bytes.end());
    oversized.push_back(0);
    client_.Send("127.0.0.1", port_, oversized);
    // Requests are served in order: the first answer is that of the well-formed request behind them.
    const ControllerDatagram read = Request(ControllerDatagram::ReadRecordsCommand, DiscreteInputSelector, 0, 1);
    const auto answer = Exchange(read);
    ASSERT_TRUE(answer);
    EXPECT_EQ(Bytes(answer->Data(), answer->Data() + 56), before);
    EXPECT_EQ(answer->Status(), 0);
    EXPECT_FALSE(client_.Receive(50ms));
    EXPECT_EQ(Record(common::DbVarDiscreteInput, 1), before);

    // A host that is not one of the configured servers.
    StartServer({"127.0.0.1"});
    testing_peers::ControllerUdpClient foreign("127.0.0.2");
    // The foreign requests are sent first. Once the configured client has its answer, the server
    // is past both of them, so the silence afterwards is no matter of timing.
    foreign.Send("127.0.0.1", port_, write.bytes);
    foreign.Send("127.0.0.1", port_, read.bytes);
    EXPECT_EQ(Exchange(read)->Status(), 0) << "the configured server is served";
    EXPECT_FALSE(foreign.Receive(50ms));
    EXPECT_EQ(Record(common::DbVarDiscreteInput, 1), before);
}

// This thread holds the database lock that the server needs to finish its request. If Suspend
// waited for that request, neither could go on, so it has to return at once and let the request
// finish after the lock is released.
TEST_F(VLControllerProtocolTest, PausingWhileARequestWaitsForTheLockNeverBlocks) {
    {
        const auto lock = database_.Lock();
        client_.Send("127.0.0.1", port_,
                     Request(ControllerDatagram::ReadRecordsCommand, DiscreteInputSelector, 0, 1).bytes);
        // Gives the server time to receive the request and reach the lock; sent too late, it would
        // only meet a server already paused.
        std::this_thread::sleep_for(50ms);
        EXPECT_TRUE(server_->Suspend());
    }
    EXPECT_TRUE(client_.Receive(5s)) << "the request in hand is finished";
    client_.Send("127.0.0.1", port_,
                 Request(ControllerDatagram::ReadRecordsCommand, DiscreteInputSelector, 0, 1).bytes);
    EXPECT_FALSE(client_.Receive(200ms)) << "paused";
    // The request sent during the pause was not dropped: it waits in the socket and is the one
    // answered now.
    server_->Resume();
    EXPECT_TRUE(client_.Receive(5s)) << "served once resumed";
}

// The seed is fixed, so the same 500 requests come on each run and a failure can be repeated by
// its index. The numbers sit at and around the table sizes 3, 16, 20 and 60 and at the 32-bit
// limits.
TEST_F(VLControllerProtocolTest, RandomRequestsAreAnsweredWithinTheTables) {
    std::mt19937 random(15);
    const std::uint8_t commands[] = {0, 1, 2, 5, 10, 11};
    const std::uint32_t numbers[] = {0, 1, 2, 3, 15, 16, 18, 19, 20, 59, 60, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
    const auto pick = [&random](const auto& from) { return from[random() % std::size(from)]; };
    for (int i = 0; i < 500; ++i) {
        ControllerDatagram request;
        for (auto& byte : request.bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        // The head fields are set after the random fill, because wholly random ones would seldom
        // reach a served command. Selectors run from -1 to 8, so some name no kind.
        request.SetCommand(pick(commands));
        request.SetJournalMark(random() % 2 ? ControllerDatagram::JournalRequestMark : 0);
        request.SetSelector(static_cast<std::int16_t>(random() % 10) - 1);
        request.SetCount(pick(numbers));
        request.SetFirst(pick(numbers));
        // Queued records now and then bring in the path where a values request is answered with a
        // whole record.
        if (i % 7 == 0) {
            database_.QueueRecord(common::DbVarAnalogOutput, 16);
        }
        const auto answer = Exchange(request);
        ASSERT_TRUE(answer) << i;
        EXPECT_LE(answer->Status(), 1) << i;
    }
}

// A second thread cycles the same database and journal without pause while requests are served.
// Only the arrival of answers is checked, since which values they carry depends on timing.
TEST_F(VLControllerProtocolTest, DebuggerCyclesWhileServersPoll) {
    ControllerCycle cycle(database_, journal_.get());
    std::atomic<bool> done = false;
    std::thread debugger([&] {
        while (!done) {
            cycle.ProcessCycle();
        }
    });
    ControllerDatagram write = Request(ControllerDatagram::WriteValuesCommand, AnalogSelector, 0, 1);
    for (std::uint32_t i = 0; i < 200; ++i) {
        // The index goes round 0, 1, 2, so all three analog inputs are written while they are
        // being cycled.
        write.Data()[0] = static_cast<std::uint8_t>(i % 3);
        win::StoreLittleEndian(write.Data() + 2, std::bit_cast<std::uint32_t>(static_cast<float>(i)));
        ASSERT_TRUE(Exchange(write)) << i;
        ASSERT_TRUE(Exchange(Request(ControllerDatagram::ReadValuesCommand, AnalogSelector, 0, 3))) << i;
        ASSERT_TRUE(Exchange(JournalRequest(0))) << i;
    }
    done = true;
    debugger.join();
}

// Start throws for a port in use, an address that cannot be parsed or an invalid entry in the
// server list. An empty address or port 0 counts as nothing to serve: Start returns true and
// IsRunning stays false.
TEST_F(VLControllerProtocolTest, StartReportsWhatCannotBeServed) {
    VLControllerProtocol taken("127.0.0.1", port_, &database_, journal_.get());
    EXPECT_THROW(taken.Start(), VLControllerProtocol::Error) << "the port is in use";
    VLControllerProtocol badAddress("127.0.0.300", testing_peers::ControllerUdpClient::FreePort(), &database_,
                                    journal_.get());
    EXPECT_THROW(badAddress.Start(), VLControllerProtocol::Error);
    VLControllerProtocol badServer("127.0.0.1", testing_peers::ControllerUdpClient::FreePort(), &database_,
                                   journal_.get(), {"x"});
    EXPECT_THROW(badServer.Start(), VLControllerProtocol::Error);

    VLControllerProtocol noPort("127.0.0.1", 0, &database_, journal_.get());
    EXPECT_TRUE(noPort.Start());
    EXPECT_FALSE(noPort.IsRunning());
    VLControllerProtocol noAddress("", testing_peers::ControllerUdpClient::FreePort(), &database_, journal_.get());
    EXPECT_TRUE(noAddress.Start());
    EXPECT_FALSE(noAddress.IsRunning());
}

// The request is sent before Resume and answered after it, so the socket is already bound and
// receiving while the server is paused.
TEST_F(VLControllerProtocolTest, StartedServerIsPausedUntilResumed) {
    const std::uint16_t port = testing_peers::ControllerUdpClient::FreePort();
    VLControllerProtocol server("127.0.0.1", port, &database_, journal_.get());
    ASSERT_TRUE(server.Start());
    client_.Send("127.0.0.1", port, Request(10, 0, 0, 0).bytes);
    EXPECT_FALSE(client_.Receive(200ms));
    server.Resume();
    EXPECT_TRUE(client_.Receive(5s));
}

} // namespace

} // namespace emulator
