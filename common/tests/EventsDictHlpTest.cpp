/*
 * Runs EventsDictHlp against a peer server whose tables come from text fixtures. Construction
 * reads the text and key tables and the list of dictionaries; a dictionary's events are fetched
 * only when it is first selected, and their type, category, state and status keys are turned into
 * texts. RowsAsked looks through the peer's recorded exchanges to show which rows were requested
 * and in what batches. Other tests spoil the answers in transit to check that reading stays within
 * the data received. Serve has to come before construction, which fails without a server.
 */
#include "common/EventsDictHlp.h"

#include "common/ServerTableRecords.h"
#include "common/tests/ServerPeerFixture.h"
#include "platform/dde/ServerCodes.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Texts, the four key tables, three dictionaries (the second named by a missing text, the third with the number of
// the first) and their events tables.
const std::string TextTables = R"(
table 0x70001 1 Тексты
field 1 3 4 Номер
field 2 8 64 Текст
row 1 1 "Насосная"
row 2 2 "Котельная"
row 3 3 "Насос %d включен"
row 4 4 "Уровень %5.1f м в %s"
row 5 5 Авария
row 6 6 Тревога
row 7 7 Активно
row 8 8 Новое
row 9 9 "Первый текст 9"
row 10 9 "Второй текст 9"
table 0x70004 4 Типы
field 1 3 4 Ключ
field 2 3 4 Текст
row 1 1 5
row 2 1 6
table 0x70005 5 Категории
field 1 3 4 Ключ
field 2 3 4 Текст
row 1 1 6
row 2 2 42
table 0x70006 6 Состояния
field 1 3 4 Ключ
field 2 3 4 Прочее
field 3 3 4 Текст
row 1 1 5 7
table 0x70003 3 Статусы
field 1 3 4 Ключ
field 2 3 4 Текст
row 1 1 8
)";

// The first dictionary row means number 1, events in table 0x70000 + 0x10 = 0x70010, and text 1 as
// the name. In the events table, event 10 has key 1 for type, category, state and status, then
// text 3, and one argument. Event 70000 does not fit in 16 bits, so a number cut to a word would
// not be found.
const std::string Dictionaries = R"(
table 0x7012C 300 Словари
field 1 3 4 Номер
field 2 3 4 Таблица
field 3 3 4 Имя
row 1 1 0x10 1
row 2 5 0x11 99
row 3 1 0x12 2
table 0x70010 16 События1
field 1 3 4 Номер
field 2 3 4 Тип
field 3 3 4 Категория
field 4 3 4 Состояние
field 5 3 4 Статус
field 6 3 4 Текст
field 7 2 2 Резерв
field 8 17 1 Аргументы
row 1 10 1 1 1 1 3 0 1
row 2 11 7 2 1 1 4 0 2
row 3 70000 1 1 1 1 9 0 0
table 0x70011 17 События5
field 1 3 4 Номер
table 0x70012 18 События1б
field 1 3 4 Номер
)";

class EventsDictHlpTest : public ServerPeerFixture {
protected:
    // The rows asked for with 100/118 from a table, in order, and the number of asks per exchange that asked any.
    std::pair<std::vector<std::uint32_t>, std::vector<std::size_t>> RowsAsked(std::uint32_t table) const {
        std::vector<std::uint32_t> rows;
        std::vector<std::size_t> batches;
        for (const auto& exchange : peer_->Exchanges()) {
            std::size_t batch = 0;
            for (const auto& item : exchange) {
                // A row request carries the table code at offset 0 and the row number at offset 4.
                if (item.command == dde::ServerCodes::RowByNumber && dde::DdeBlock::ReadWord(item.data, 0) == table) {
                    rows.push_back(dde::DdeBlock::ReadWord(item.data, 4));
                    ++batch;
                }
            }
            // Exchanges without a request for this table are left out, so the number of batches is
            // the number of round trips spent on it.
            if (batch != 0) {
                batches.push_back(batch);
            }
        }
        return {rows, batches};
    }
};

TEST_F(EventsDictHlpTest, ConstructionReadsTheDictionaryListWithoutEvents) {
    Serve(TextTables + Dictionaries);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    ASSERT_EQ(dictionaries.GetDictionaryCount(), 3u);
    const struct {
        std::uint32_t number;
        std::string name;
        // The second dictionary names text 99, which the fixture does not have, so the placeholder
        // appears in place of a name and the dictionary itself is kept.
        std::uint32_t eventsTable;
    } expected[] = {{1, "Насосная", 0x70010}, {5, "не задано", 0x70011}, {1, "Котельная", 0x70012}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const common::EventsDictHlp::Dictionary& dictionary = dictionaries.GetDictionary(i);
        EXPECT_EQ(dictionary.Number(), expected[i].number);
        EXPECT_EQ(dictionary.Name(), expected[i].name);
        EXPECT_EQ(dictionary.EventsTable(), expected[i].eventsTable);
        EXPECT_EQ(dictionary.GetEventCount(), 0u);
    }
    EXPECT_EQ(dictionaries.Current(), nullptr);
    // No row of the first events table may have been requested yet; construction reads only the
    // list of dictionaries.
    EXPECT_TRUE(RowsAsked(0x70010).first.empty());
    ASSERT_NE(dictionaries.FindTable(0x70001), nullptr);
    // The fixture declares 4 bytes for the number and 64 for the text, and a row has 4 more bytes
    // ahead of its fields, which makes 72.
    EXPECT_EQ(dictionaries.FindTable(0x70001)->rowLength, 72u);
    EXPECT_EQ(dictionaries.FindTable(0x70001)->rowCount, 10u);
    EXPECT_EQ(dictionaries.FindTable(0x20001), nullptr);
}

TEST_F(EventsDictHlpTest, EventsAreReadOnFirstSelectionWithTheirTextsResolved) {
    Serve(TextTables + Dictionaries);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    // Selecting by number also makes the dictionary current and fetches its events.
    common::EventsDictHlp::Dictionary& first = dictionaries.FindDictionary(1);
    EXPECT_EQ(&first, &dictionaries.GetDictionary(0)) << "the first of two dictionaries numbered 1";
    EXPECT_EQ(dictionaries.Current(), &first);
    ASSERT_EQ(first.GetEventCount(), 3u);

    const common::EventsDictHlp::Event& pump = first.FindEvent(10);
    EXPECT_EQ(pump.text, "Насос %d включен");
    // Type key 1 stands twice in table 0x70004, with texts 5 and 6. The first row wins, and text 5
    // is the one expected here.
    EXPECT_EQ(pump.type, "Авария") << "a key keeps its first text";
    EXPECT_EQ(pump.category, "Тревога");
    // The states table has an extra field between key and text. Taking that one would give id 5
    // and the text of the type, where id 7 is right. The offset is 4 bytes ahead of the fields, 4
    // for the key and 4 for the extra field.
    EXPECT_EQ(pump.state, "Активно") << "the state's text id is at offset 12";
    EXPECT_EQ(pump.status, "Новое");
    EXPECT_EQ(pump.argumentCount, 1);

    const common::EventsDictHlp::Event& level = first.FindEvent(11);
    EXPECT_EQ(level.text, "Уровень %5.1f м в %s");
    // Both ways of losing a text end in the same placeholder: a key without a row, and a key whose
    // row names a text that does not exist.
    EXPECT_EQ(level.type, "не задано") << "type key 7 is missing";
    EXPECT_EQ(level.category, "не задано") << "category 2 names missing text 42";
    EXPECT_EQ(level.argumentCount, 2);

    EXPECT_EQ(first.FindEvent(70000).text, "Первый текст 9") << "a text id keeps its first text";
    EXPECT_EQ(first.GetEvent(2).number, 70000u);

    // The three rows were requested during the first selection. Selecting again, by number or by
    // index, must not add to this count.
    const std::size_t asked = RowsAsked(0x70010).first.size();
    EXPECT_EQ(asked, 3u);
    dictionaries.FindDictionary(1);
    dictionaries.SelectDictionary(0);
    EXPECT_EQ(RowsAsked(0x70010).first.size(), asked) << "a dictionary's events are read once";
}

TEST_F(EventsDictHlpTest, DictionaryWithoutRowsAsksForNoRowButIsSelectedAgainEveryTime) {
    Serve(TextTables + Dictionaries);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    // Counted after construction, so that only traffic caused by the selection can change it.
    const std::size_t exchanges = peer_->Exchanges().size();
    common::EventsDictHlp::Dictionary& empty = dictionaries.FindDictionary(5);
    EXPECT_EQ(empty.GetEventCount(), 0u);
    EXPECT_EQ(dictionaries.Current(), &empty);
    EXPECT_EQ(peer_->Exchanges().size(), exchanges) << "a table without rows is not asked for";
    EXPECT_THROW(empty.FindEvent(1), common::EventsDictHlp::Dictionary::EventNotFound);
}

TEST_F(EventsDictHlpTest, LookupsOutOfRangeOrMissingCarryTheirNumber) {
    Serve(TextTables + Dictionaries);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    // Runs a call and returns the number carried by its exception. If nothing is thrown, the
    // result is 0xDEADBEEF, which none of the checks expects, so a missing exception fails the
    // comparison. Exceptions not derived from NumberedError pass through and fail the test.
    const auto value = [](auto&& call) -> std::uint32_t {
        try {
            call();
        } catch (const common::NumberedError& error) {
            return error.Value();
        }
        return 0xDEADBEEF;
    };
    EXPECT_EQ(value([&] { dictionaries.FindDictionary(99); }), 99u);
    EXPECT_THROW(dictionaries.FindDictionary(99), common::EventsDictHlp::DictionaryNotFound);
    // Three dictionaries have the indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(value([&] { dictionaries.GetDictionary(3); }), 3u);
    EXPECT_THROW(dictionaries.SelectDictionary(-1), common::EventsDictHlp::IndexIsInvalid);
    common::EventsDictHlp::Dictionary& first = dictionaries.FindDictionary(1);
    EXPECT_EQ(value([&] { first.FindEvent(77); }), 77u);
    EXPECT_THROW(first.FindEvent(77), common::EventsDictHlp::Dictionary::EventNotFound);
    EXPECT_THROW(first.GetEvent(3), common::EventsDictHlp::Dictionary::IndexIsInvalid);
}

TEST_F(EventsDictHlpTest, MissingTableFailsTheConstruction) {
    std::string fixture = TextTables + Dictionaries;
    const std::size_t states = fixture.find("table 0x70006");
    // Cuts out everything from the states table up to the statuses table, which follows it in the
    // fixture. The length is worked out before erase changes the string.
    fixture.erase(states, fixture.find("table 0x70003") - states);
    Serve(fixture);
    try {
        common::EventsDictHlp dictionaries("VEZ", "ZOZ");
        FAIL() << "constructed without the states table";
    } catch (const common::EventsDictHlp::TableNotFound& error) {
        EXPECT_EQ(error.Value(), 0x70006u);
    }
}

TEST_F(EventsDictHlpTest, NoServerFailsTheConstruction) {
    try {
        // Serve is not called here, so nobody answers; the error has to carry the second
        // constructor argument as the server's name.
        common::EventsDictHlp dictionaries("VEZ", "ZOZ");
        FAIL() << "constructed without a server";
    } catch (const common::TamoDDEHlp::ServerNotFound& error) {
        EXPECT_EQ(error.ServerName(), "ZOZ");
    }
}

// 200 rows of 3008 bytes: 86 row answers fill the 256 KiB buffer, so the rows travel in batches of 86, 86 and 28,
// every row asked for once.
TEST_F(EventsDictHlpTest, LargeTableIsReadInBatchesThatFillTheBuffer) {
    std::string fixture = "table 0x70001 1 Тексты\nfield 1 3 4 Номер\nfield 2 8 3000 Текст\n";
    for (int row = 1; row <= 200; ++row) {
        fixture += "row " + std::to_string(row) + " " + std::to_string(row) + " текст" + std::to_string(row) + "\n";
    }
    // Drops the small texts table from the usual fixture, since the large one built above uses the
    // same code 0x70001.
    std::string rest = TextTables.substr(TextTables.find("table 0x70004"));
    fixture += rest + Dictionaries;
    const std::size_t names = fixture.find("row 1 1 0x10 1");
    // Replaces the 14 characters just found, so that the first dictionary takes its name from text
    // 200. That row travels in the last batch, and the name comes out right only if all batches
    // were read.
    fixture.replace(names, 14, "row 1 1 0x10 200");
    Serve(fixture);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    EXPECT_EQ(dictionaries.GetDictionary(0).Name(), "текст200");
    const auto [rows, batches] = RowsAsked(0x70001);
    std::vector<std::uint32_t> expected(200);
    std::iota(expected.begin(), expected.end(), 1u);
    EXPECT_EQ(rows, expected);
    // An answer holds the row and at least the 8 bytes of table code and row number. 87 answers of
    // 3016 bytes would need 262392 bytes, more than the 262144 of the buffer. After two batches of
    // 86, 200 - 172 = 28 rows remain.
    EXPECT_EQ(batches, (std::vector<std::size_t>{86, 86, 28}));
}

// Answers shorter than their records: a text without its zero ends with the data, a dictionary row too short for
// its fields is left out, a table list that counts more tables than it carries gives those it carries.
TEST_F(EventsDictHlpTest, ReadsAreBoundedByTheDataReceived) {
    Serve(TextTables + Dictionaries);
    peer_->GetFaults().spoil = [](std::uint32_t command, std::vector<std::uint8_t>& data) {
        if (command == dde::ServerCodes::GroupTables) {
            // The first word of the table list is its count. The early return is needed because
            // this answer does not begin with a table code and a row number, as row answers do.
            win::StoreLittleEndian<std::uint32_t>(data.data(), 1000);
            return;
        }
        const std::uint32_t table = win::LoadLittleEndian<std::uint32_t>(data.data());
        const std::uint32_t row = win::LoadLittleEndian<std::uint32_t>(data.data() + 4);
        if (command == dde::ServerCodes::RowByNumber && table == 0x70001 && row == 1) {
            // Leaves 8 bytes of table code and row number, 8 bytes of the row up to the text, and
            // four letters at one byte each.
            data.resize(8 + 8 + 4); // "Насо", no zero
        } else if (command == dde::ServerCodes::RowByNumber && table == 0x7012C && row == 2) {
            // A dictionary row needs 4 + 3 * 4 = 16 bytes, so 14 end in the middle of the name
            // field. The dictionary numbered 5 drops out and the third one moves up to index 1.
            data.resize(8 + 14);
        }
    };
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    ASSERT_EQ(dictionaries.GetDictionaryCount(), 2u);
    EXPECT_EQ(dictionaries.GetDictionary(0).Name(), "Насо");
    EXPECT_EQ(dictionaries.GetDictionary(1).Number(), 1u);
    EXPECT_EQ(dictionaries.GetDictionary(1).Name(), "Котельная");
}

// The table list as the server answers it, with the row length and row count of one table replaced.
std::function<void(std::uint32_t, std::vector<std::uint8_t>&)> ClaimRows(std::uint32_t table, std::uint32_t rowLength,
                                                                          std::uint32_t rowCount) {
    // Captures by value, because the returned function is called by the peer long after the
    // arguments of ClaimRows are gone.
    return [=](std::uint32_t command, std::vector<std::uint8_t>& data) {
        if (command != dde::ServerCodes::GroupTables) {
            return;
        }
        // The records start behind the 4-byte count. The condition stops before a record that
        // would reach past the end of the data.
        for (std::size_t at = 4; at + ServerTableRecords::TableSize <= data.size(); at += ServerTableRecords::TableSize) {
            common::VLTableDescriptor descriptor =
                ServerTableRecords::ReadTable(std::span(data).subspan(at, ServerTableRecords::TableSize));
            if (descriptor.tableCode == table) {
                descriptor.rowLength = rowLength;
                descriptor.rowCount = rowCount;
                const std::vector<std::uint8_t> record = ServerTableRecords::WriteTable(descriptor);
                // The changed record goes back to its old place, so the count and the other tables
                // stay as the server sent them.
                std::copy(record.begin(), record.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
    };
}

// A server that claims 0xFFFFFFFF rows of length 0 kept the reader asking for tens of minutes: reading stops at the
// first batch that brings no row.
TEST_F(EventsDictHlpTest, ARowCountBeyondTheRowsAnsweredEndsWithTheFirstEmptyBatch) {
    Serve(TextTables + Dictionaries);
    peer_->GetFaults().spoil = ClaimRows(common::EventsDictHlp::TextsTable, 0, 0xFFFFFFFFu);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    // The rows that did arrive are still used: the name is resolved although the claimed count was
    // never reached.
    EXPECT_EQ(dictionaries.GetDictionary(0).Name(), "Насосная");
    const auto [rows, batches] = RowsAsked(common::EventsDictHlp::TextsTable);
    ASSERT_EQ(batches.size(), 2u) << "one batch with the rows there are, one that brings none";
    EXPECT_EQ(rows.size(), batches[0] + batches[1]);
}

TEST_F(EventsDictHlpTest, RowsTooLongForAnAnswerAreRefused) {
    Serve(TextTables + Dictionaries);
    // A row as long as the whole buffer leaves no space for the table code and row number that
    // come with it.
    peer_->GetFaults().spoil = ClaimRows(common::EventsDictHlp::TextsTable, common::EventsDictHlp::BufferSize, 1);
    try {
        common::EventsDictHlp dictionaries("VEZ", "ZOZ");
        FAIL() << "constructed with rows longer than an answer";
    } catch (const common::EventsDictHlp::TableIsDamaged& error) {
        EXPECT_EQ(error.Value(), common::EventsDictHlp::TextsTable);
    }
    // The length is judged from the table list alone, before any row is requested.
    EXPECT_TRUE(RowsAsked(common::EventsDictHlp::TextsTable).first.empty());
}

TEST_F(EventsDictHlpTest, ReloadForgetsTheEventsRead) {
    Serve(TextTables + Dictionaries);
    common::EventsDictHlp dictionaries("VEZ", "ZOZ");
    ASSERT_EQ(dictionaries.FindDictionary(1).GetEventCount(), 3u);
    // Everything is read anew: the list has its three dictionaries again, but none is current and
    // the events fetched before are gone until the next selection.
    dictionaries.Reload();
    EXPECT_EQ(dictionaries.Current(), nullptr);
    EXPECT_EQ(dictionaries.GetDictionaryCount(), 3u);
    EXPECT_EQ(dictionaries.GetDictionary(0).GetEventCount(), 0u);
}

} // namespace
