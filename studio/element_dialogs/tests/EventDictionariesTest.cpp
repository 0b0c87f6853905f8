/*
 * Checks how controller and server event dictionaries are opened, sorted and searched by number.
 * Controller tests write binary dictionary files into a temporary folder and open that folder;
 * server tests serve a text fixture, sometimes with a table renumbered, and open what the server
 * offers. Both sources yield the same kind of object, so sorting and checking run through common
 * functions. Dictionaries and events are addressed by index when listed and sorted, but by their
 * own numbers when checked.
 */
#include "studio/element_dialogs/EventDictionaries.h"

#include "common/tests/ServerPeerFixture.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <fstream>

namespace studio {
namespace {

// A controller event: its number, the four numbers shown as type, category, state and status, its argument count
// and its text.
struct ControllerEvent {
    std::uint32_t number;
    std::array<std::uint32_t, 4> values;
    std::uint8_t arguments;
    std::string text;
};

// Writes a dictionary file as a controller keeps it: the 13-byte head, then per event its 45-byte head, the OEM text
// with its zero and two more bytes.
void WriteDictionary(const std::filesystem::path& path, std::uint16_t number,
                     const std::vector<ControllerEvent>& events) {
    // The head holds the dictionary number at offset 0 and the event count at offset 7, both
    // 16-bit; its other bytes stay zero.
    std::vector<std::uint8_t> bytes(13, 0);
    win::StoreLittleEndian(bytes.data(), number);
    win::StoreLittleEndian(bytes.data() + 7, static_cast<std::uint16_t>(events.size()));
    for (const ControllerEvent& event : events) {
        // The conversion comes before the length is taken, because the file counts OEM bytes:
        // "Альфа" is 5 there but 10 in UTF-8.
        const std::string text = win::Utf8ToOem(event.text);
        std::vector<std::uint8_t> head(45, 0);
        win::StoreLittleEndian(head.data(), event.number);
        // The four values follow the event number as 32-bit fields at offsets 4, 8, 12 and 16.
        for (std::size_t k = 0; k < 4; ++k) {
            win::StoreLittleEndian(head.data() + 4 + 4 * k, event.values[k]);
        }
        head[26] = event.arguments;
        // The length has a single byte, so a test text must not exceed 255 OEM characters.
        head[44] = static_cast<std::uint8_t>(text.size());
        bytes.insert(bytes.end(), head.begin(), head.end());
        bytes.insert(bytes.end(), text.begin(), text.end());
        // The terminating zero and the two further bytes are not part of the stored length. The
        // record for "Альфа" therefore takes 45 + 5 + 3 = 53 bytes, and the next head starts right
        // after it.
        bytes.insert(bytes.end(), {0, 0, 0});
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test opens the folder.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives the cells of one column in the order given, so that a test can compare a sorted list as
// the user would read it.
std::vector<std::string> Column(const EventDictionaries& dictionaries, unsigned dictionary,
                                const std::vector<unsigned>& order, int column) {
    std::vector<std::string> texts;
    for (const unsigned event : order) {
        texts.push_back(dictionaries.EventCell(dictionary, event, column));
    }
    return texts;
}

TEST(EventDictionariesTest, ControllerEventsSortTheirNumbersAsTheirTextsExceptTheCategory) {
    testing_peers::TemporaryFolder folder;
    // The values are chosen so that text order and numeric order differ. States 2, 10 and 9 sort
    // as "10", "2", "9", giving {1, 0, 2}, where numbers would give {0, 2, 1}. Categories 10, 9
    // and 100 sort as numbers: 9, 10, 100. Case is ignored in the texts, so "алфавит" precedes
    // "Альфа".
    WriteDictionary(
        folder.Path() / "sys1.dic", 1,
        {{3, {9, 10, 2, 20}, 1, "бета %d"}, {1, {10, 9, 10, 3}, 0, "Альфа"}, {2, {1, 100, 9, 100}, 2, "алфавит"}});
    const auto dictionaries = OpenControllerEventDictionaries(folder.Path().string());
    ASSERT_NE(dictionaries, nullptr);
    ASSERT_EQ(dictionaries->DictionaryCount(), 1u);
    ASSERT_TRUE(dictionaries->Select(0));
    struct Case {
        int column;
        std::vector<unsigned> order;
    };
    const Case cases[] = {
        {Code, {1, 2, 0}},     {Text, {2, 1, 0}},  {Type, {2, 1, 0}},
        {Category, {1, 0, 2}}, {State, {1, 0, 2}}, {Status, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        // SortEvents reorders the indexes in place, so each column starts again from file order.
        std::vector<unsigned> order = {0, 1, 2};
        SortEvents(*dictionaries, 0, c.column, order);
        EXPECT_EQ(order, c.order) << c.column;
    }
    std::vector<unsigned> order = {0, 1, 2};
    SortEvents(*dictionaries, 0, Type, order);
    EXPECT_EQ(Column(*dictionaries, 0, order, Type), (std::vector<std::string>{"1", "10", "9"}));
    EXPECT_EQ(Column(*dictionaries, 0, order, Text), (std::vector<std::string>{"алфавит", "Альфа", "бета %d"}));
}

TEST(EventDictionariesTest, AControllerEventKeepsItsOemTextAndHasNoDictionaryName) {
    testing_peers::TemporaryFolder folder;
    // 40000 does not fit a signed 16-bit number, so this also checks that the dictionary number is
    // read as unsigned.
    WriteDictionary(folder.Path() / "user40000.dic", 40000, {{7, {0, 0, 0, 0}, 2, "Ёмкость %d, %d"}});
    auto dictionaries = OpenControllerEventDictionaries(folder.Path().string());
    ASSERT_NE(dictionaries, nullptr);
    const EventCheck check = CheckEvent(*dictionaries, 40000, 7);
    ASSERT_TRUE(check.event);
    EXPECT_EQ(check.event->dictNumber, 40000);
    EXPECT_EQ(check.event->dictName, "");
    EXPECT_EQ(check.event->eventNumber, 7);
    // The checked event carries the raw OEM bytes, not the UTF-8 that the server's events give.
    EXPECT_EQ(check.event->eventText, win::Utf8ToOem("Ёмкость %d, %d"));
    EXPECT_EQ(check.event->argCount, 2);
    // The dictionary is looked up first: event 7 exists, but under 40000, so asking for it under 1
    // reports the dictionary as unknown.
    EXPECT_EQ(CheckEvent(*dictionaries, 1, 7).failure, UnknownDictionaryText);
    EXPECT_EQ(CheckEvent(*dictionaries, 40000, 8).failure, UnknownEventText);
}

TEST(EventDictionariesTest, AFolderWithoutDictionariesGivesNone) {
    testing_peers::TemporaryFolder folder;
    EXPECT_EQ(OpenControllerEventDictionaries(folder.Path().string()), nullptr);
    EXPECT_EQ(OpenControllerEventDictionaries(""), nullptr);
    EXPECT_EQ(OpenControllerEventDictionaries((folder.Path() / "missing").string()), nullptr);
}

TEST(EventDictionariesTest, ListsStartOnTheRememberedRowWhileItIsOne) {
    // Each row is the remembered row, the row count and the expected start. Row 3 of 3 is already
    // past the end and falls back to 0; an empty list gives -1 whatever was remembered.
    const std::tuple<int, unsigned, int> cases[] = {{-1, 0, -1}, {-1, 3, 0}, {2, 3, 2}, {3, 3, 0}, {5, 0, -1}};
    for (const auto& [remembered, count, row] : cases) {
        EXPECT_EQ(StartRow(remembered, count), row) << remembered << " of " << count;
    }
}

class ServerEventDictionariesTest : public ServerPeerFixture {
protected:
    // Returns the fixture by value, so a test can alter its own copy before serving it.
    static std::string Example() { return testing_peers::ScadaPeer::ReadFixture(EXAMPLES_DIR "/messages/zoz.txt"); }
};

TEST_F(ServerEventDictionariesTest, TheServersDictionariesAndEventsAreCheckedByNumber) {
    Serve(Example());
    auto dictionaries = OpenServerEventDictionaries();
    ASSERT_NE(dictionaries, nullptr);
    ASSERT_EQ(dictionaries->DictionaryCount(), 2u);
    EXPECT_EQ(dictionaries->DictionaryName(1), "Котельная");

    const EventCheck found = CheckEvent(*dictionaries, 1, 6);
    ASSERT_TRUE(found.event);
    EXPECT_EQ(found.event->dictName, "Насосная станция");
    EXPECT_EQ(found.event->eventText, "Уровень %5.1f м, режим %s");
    EXPECT_EQ(found.event->argCount, 2);
    // Number 40000 is a dictionary here, the one at index 1, so its row fails on the event and not
    // on the dictionary.
    const std::tuple<std::uint32_t, std::uint32_t, const char*> failures[] = {
        {2, 6, UnknownDictionaryText}, {1, 40001, UnknownEventText}, {40000, 6, UnknownEventText}};
    for (const auto& [dictionary, event, text] : failures) {
        const EventCheck check = CheckEvent(*dictionaries, dictionary, event);
        EXPECT_FALSE(check.event);
        EXPECT_EQ(check.failure, text) << dictionary << "/" << event;
    }

    std::vector<unsigned> order = {0, 1, 2, 3, 4};
    SortEvents(*dictionaries, 0, Text, order);
    // Code 70000 is beyond 16 bits and must come through whole. The server's type cell below is a
    // word, where a controller's is a number.
    EXPECT_EQ(Column(*dictionaries, 0, order, Code), (std::vector<std::string>{"7", "5", "8", "70000", "6"}));
    EXPECT_EQ(dictionaries->EventCell(0, 1, Type), "Авария");
}

// A server that does not answer, or that lacks a table the dictionaries need, gives no dictionaries or no events:
// never an exception for the dialog to meet.
TEST_F(ServerEventDictionariesTest, UnreadableDictionariesAreNoneRatherThanAnError) {
    // Nothing has been served yet, so this is the case of a server that does not answer.
    EXPECT_EQ(OpenServerEventDictionaries(), nullptr);

    std::string withoutList = Example();
    // 13 is the length of the replaced text. If the fixture lost this table, find would return
    // npos and replace would throw, so the test cannot pass unnoticed.
    withoutList.replace(withoutList.find("table 0x7012C"), 13, "table 0x7012D");
    Serve(withoutList);
    EXPECT_EQ(OpenServerEventDictionaries(), nullptr);

    std::string withoutEvents = Example();
    withoutEvents.replace(withoutEvents.find("table 0x70010"), 13, "table 0x70020");
    Serve(withoutEvents);
    auto dictionaries = OpenServerEventDictionaries();
    ASSERT_NE(dictionaries, nullptr);
    // Table 0x70010 holds the events of the first dictionary alone: the list still opens, the
    // first dictionary cannot be selected and the second can. Event 5 is in the full example, so
    // its failed check below comes from the lost table.
    EXPECT_FALSE(dictionaries->Select(0));
    EXPECT_EQ(CheckEvent(*dictionaries, 1, 5).failure, ServerNotRunningCheckText);
    EXPECT_TRUE(dictionaries->Select(1));
}

} // namespace
} // namespace studio
