/*
 * Covers the way of an event message from its arguments to readable text. Dictionary files are
 * written to a temporary folder and loaded by CntrEventDictHlp, which finds an event by dictionary
 * and event number. EventDictRolMsg collects typed arguments within size limits and lays them out
 * for the wire. EventJournal queues messages oldest first and, given dictionaries, merges a
 * message's arguments into its event's text; queueing alone works without any dictionaries.
 */
#include "common/EventJournal.h"

#include "testing/ControllerFolder.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

class EventJournalTest : public ::testing::Test {
protected:
    testing_peers::TemporaryHome home_;
    // Has to be declared after home_, because members are initialised in order of declaration and
    // this one asks home_ for its path.
    testing_peers::ControllerFolder folder_{home_.File("db")};
};

TEST_F(EventJournalTest, LoadsOnlySysAndUserDictionariesByteForByte) {
    // USER1.DIC is written first, yet the sys dictionary must come out at index 0. The mixed case
    // of the names shows that case is ignored, while events.dic fails by its name and user2.txt by
    // its extension.
    folder_.WriteDictionary("USER1.DIC", 7, {{15001, "first"}, {15002, ""}});
    folder_.WriteDictionary("Sys.dic", 301, {{15120, "fault"}});
    folder_.WriteDictionary("events.dic", 400, {{1, "skipped"}});
    folder_.WriteDictionary("user2.txt", 401, {{1, "skipped"}});
    const common::CntrEventDictHlp dictionaries(folder_.Path());

    ASSERT_EQ(dictionaries.DictionaryCount(), 2u);
    EXPECT_EQ(dictionaries.GetDictionary(0).Number(), 301);
    EXPECT_EQ(dictionaries.GetDictionary(1).Number(), 7);
    const auto& user = dictionaries.FindDictionary(7);
    ASSERT_EQ(user.EventCount(), 2u);
    EXPECT_STREQ(common::CntrEventDictHlp::Dictionary::Text(user.FindEvent(15001)), "first");
    EXPECT_STREQ(common::CntrEventDictHlp::Dictionary::Text(user.FindEvent(15002)), "");

    // The head and each event are kept as the file holds them; the text area is zero behind the text.
    const auto file = testing_peers::ControllerFolder::DictionaryBytes(7, {{15001, "first"}, {15002, ""}});
    // The head is the first 13 bytes of the file; the first event starts right behind it.
    EXPECT_EQ(std::vector<std::uint8_t>(user.Head().begin(), user.Head().end()),
              std::vector<std::uint8_t>(file.begin(), file.begin() + 13));
    const auto event = user.GetEvent(0);
    // An event has 45 fixed bytes, then its text. "first" takes 6 bytes with its zero, and in
    // memory that grows to a fixed area of 256. The two bytes that follow the text in the file
    // therefore move to offset 45 + 256 = 301.
    std::vector<std::uint8_t> expected(file.begin() + 13, file.begin() + 13 + 45 + 6);
    expected.resize(45 + 256, 0);
    expected.insert(expected.end(), {0xAB, 0xCD});
    EXPECT_EQ(std::vector<std::uint8_t>(event.begin(), event.end()), expected);
    // The second event follows a text of length 0: one zero byte, then its two trailing bytes.
    EXPECT_EQ(user.GetEvent(1)[301], 0xAB);
}

TEST_F(EventJournalTest, LookupsThrowWithTheNumberAsked) {
    folder_.WriteDictionary("sys.dic", 301, {{15120, "fault"}});
    const common::CntrEventDictHlp dictionaries(folder_.Path());
    try {
        dictionaries.FindDictionary(302);
        FAIL();
    } catch (const common::CntrEventDictHlp::DictionaryNotFound& e) {
        EXPECT_EQ(e.Value(), 302u);
    }
    try {
        // With one dictionary loaded, 1 is the first index out of range.
        dictionaries.GetDictionary(1);
        FAIL();
    } catch (const common::CntrEventDictHlp::IndexIsInvalid& e) {
        EXPECT_EQ(e.Value(), 1u);
    }
    const auto& dictionary = dictionaries.GetDictionary(0);
    try {
        dictionary.FindEvent(15121);
        FAIL();
    } catch (const common::CntrEventDictHlp::Dictionary::EventNotFound& e) {
        EXPECT_EQ(e.Value(), 15121u);
    }
    EXPECT_THROW(dictionary.GetEvent(1), common::CntrEventDictHlp::Dictionary::IndexIsInvalid);
}

TEST_F(EventJournalTest, FolderWithoutDictionariesIsDictionaryNotFoundOne) {
    folder_.WriteDictionary("events.dic", 400, {});
    // A folder with no matching file, no path at all and a folder that does not exist all have to
    // end in the same exception, carrying 1 although nobody asked for a number.
    for (const std::string& path : {folder_.Path(), std::string(), home_.File("missing")}) {
        try {
            common::CntrEventDictHlp dictionaries(path);
            FAIL() << path;
        } catch (const common::CntrEventDictHlp::DictionaryNotFound& e) {
            EXPECT_EQ(e.Value(), 1u) << path;
        }
    }
}

TEST_F(EventJournalTest, ShortDictionaryFileReadsAsZeroEvents) {
    auto bytes = testing_peers::ControllerFolder::DictionaryBytes(301, {{15001, "text"}, {15002, "lost"}});
    // Keeps the head, the 45 fixed bytes of the first event and three letters of its text. The
    // head still counts two events, so the second one exists but reads as zeros.
    bytes.resize(13 + 45 + 3);
    folder_.WriteFile("sys.dic", bytes);
    const common::CntrEventDictHlp dictionaries(folder_.Path());
    const auto& dictionary = dictionaries.GetDictionary(0);
    ASSERT_EQ(dictionary.EventCount(), 2u);
    EXPECT_STREQ(common::CntrEventDictHlp::Dictionary::Text(dictionary.GetEvent(0)), "tex");
    EXPECT_EQ(common::CntrEventDictHlp::Dictionary::EventNumber(dictionary.GetEvent(1)), 0u);
}

TEST(EventDictRolMsgTest, ArgumentsAndTheirLimits) {
    common::EventDictRolMsg message(301, 15001, 1, 4);
    message.AddByte(0x1FF);
    message.AddWord(-2);
    message.AddInt(70000);
    message.AddFloat(1.5f);
    message.AddDouble(2.0);
    message.AddText("ab");
    ASSERT_EQ(message.ArgumentCount(), 6u);
    // Each value is cut to its type and stored low byte first: 0x1FF keeps only 0xFF, -2 as a word
    // is 0xFFFE, and 70000 is 0x00011170.
    EXPECT_EQ(message.GetArgument(0).value, std::vector<std::uint8_t>{0xFF});
    EXPECT_EQ(message.GetArgument(1).value, (std::vector<std::uint8_t>{0xFE, 0xFF}));
    EXPECT_EQ(message.GetArgument(2).value, (std::vector<std::uint8_t>{0x70, 0x11, 0x01, 0x00}));
    EXPECT_EQ(message.GetArgument(3).value, (std::vector<std::uint8_t>{0, 0, 0xC0, 0x3F}));
    EXPECT_EQ(message.GetArgument(5).value, (std::vector<std::uint8_t>{'a', 'b', 0}));
    // The fixed part takes 18 bytes and each argument adds two bytes to its value. The text "ab"
    // therefore costs 2 + 3 = 5 with its closing zero, and the whole message 52.
    EXPECT_EQ(message.WireSize(), 18u + 3 + 4 + 6 + 6 + 10 + 5);

    common::EventDictRolMsg text(301, 1, 1, 1);
    try {
        // The text's own length is checked first, so 254 characters fail with that length and not
        // with the size of the block.
        text.AddText(std::string(254, 'x'));
        FAIL();
    } catch (const common::EventDictRolMsg::StringLengthError& e) {
        EXPECT_EQ(e.Value(), 254u);
    }
    EXPECT_EQ(text.ArgumentCount(), 0u);
    try {
        // 253 characters pass that check but need 253 + 1 + 2 = 256 bytes in the argument block,
        // one too many. With 252 the block is 255 bytes and fits. A refused text must leave the
        // message without an argument.
        text.AddText(std::string(253, 'x'));
        FAIL();
    } catch (const common::EventDictRolMsg::ArgBlockLengthError& e) {
        EXPECT_EQ(e.Value(), 256u);
    }
    EXPECT_EQ(text.ArgumentCount(), 0u);
    text.AddText(std::string(252, 'x'));
    EXPECT_EQ(text.WireSize(), 18u + 255);
}

TEST(EventDictRolMsgTest, WireLayout) {
    common::EventDictRolMsg message(0x01020304, 15120, 8, -1);
    message.AddWord(0x1234);
    message.AddText("z");
    std::vector<std::uint8_t> wire(message.WireSize());
    message.WriteWire(wire.data());
    // The comparison starts at byte 6, behind the time and two bytes that are left unchecked.
    // After the two numbers, the 8 and the -1 comes the argument count, 2. Each argument then has
    // a type byte, the length of its value and the value: 0x1234 gives 3, 2, 0x34, 0x12.
    const std::vector<std::uint8_t> tail = {0x04, 0x03, 0x02, 0x01, 0x10, 0x3B, 0, 0, 8,   0xFF,
                                            0xFF, 2,    3,    2,    0x34, 0x12, 9, 2, 'z', 0};
    EXPECT_EQ(std::vector<std::uint8_t>(wire.begin() + 6, wire.end()), tail);
    // The cast keeps the top byte of the time from being shifted into the sign bit of an int.
    EXPECT_EQ(wire[0] | wire[1] << 8 | wire[2] << 16 | static_cast<std::uint32_t>(wire[3]) << 24, message.Time());
}

TEST_F(EventJournalTest, PostedMessagesLeaveOldestFirst) {
    common::EventJournal journal(nullptr);
    EXPECT_FALSE(journal.HasMessages());
    EXPECT_EQ(journal.Oldest(), nullptr);
    journal.Post(common::EventDictRolMsg(301, 1, 1, 1));
    journal.Post(common::EventDictRolMsg(301, 2, 1, 1));
    const common::EventDictRolMsg* first = journal.Oldest();
    journal.Post(common::EventDictRolMsg(301, 3, 1, 1));
    // The pointer was taken before the third Post and must still lead to the first message, so
    // adding to the queue may not move those already in it.
    EXPECT_EQ(first->Event(), 1u);
    journal.RemoveOldest();
    EXPECT_EQ(journal.Oldest()->Event(), 2u);
    journal.RemoveOldest();
    journal.RemoveOldest();
    EXPECT_FALSE(journal.HasMessages());
    // Removing from an empty journal has to be harmless.
    journal.RemoveOldest();
}

TEST_F(EventJournalTest, FormatTextPutsArgumentsOfTheRightTypeIntoTheText) {
    struct Case {
        const char* text;
        void (*arguments)(common::EventDictRolMsg&);
        const char* expected;
    };
    // A conversion uses up its argument even when the type does not fit, and then prints nothing:
    // a word under %.1f and a float under %d both vanish. A conversion with no argument left
    // prints nothing either. A word under %d is padded to five places, a byte is not. A null
    // expectation marks the row where only the length is checked.
    const Case cases[] = {
        {"real %.1f int %d", [](common::EventDictRolMsg& m) { m.AddFloat(2.5f), m.AddWord(7); }, "real 2.5 int     7"},
        {"real %.1f int %d", [](common::EventDictRolMsg& m) { m.AddWord(7), m.AddFloat(2.5f); }, "real  int "},
        {"%02X|%c|%-4s|", [](common::EventDictRolMsg& m) { m.AddByte(10), m.AddByte('A'), m.AddText("ab"); },
         "0A|A|ab  |"},
        {"%ld %hs end %", [](common::EventDictRolMsg& m) { m.AddByte(3), m.AddText("t"); }, "3 t end "},
        {"%d %d", [](common::EventDictRolMsg& m) { m.AddByte(1); }, "1 "},
        {"100%% %d", [](common::EventDictRolMsg& m) { m.AddByte(1); }, "100% 1"},
        {"%s", [](common::EventDictRolMsg& m) { m.AddInt(5); }, ""},
        // Conversions that would read or write through arguments never passed are copied as they stand.
        {"%n|%*d|%p|%d", [](common::EventDictRolMsg& m) { m.AddByte(9); }, "%n|%*d|%p|9"},
        // "r" is no conversion letter: it takes no argument, which goes to the next conversion.
        {"%r|%d", [](common::EventDictRolMsg& m) { m.AddByte(4); }, "%r|4"},
        {"%.2000f", [](common::EventDictRolMsg& m) { m.AddFloat(1.0f); }, nullptr},
    };
    std::vector<testing_peers::ControllerFolder::DictionaryEvent> events;
    for (std::uint32_t i = 0; i < std::size(cases); ++i) {
        // Event numbers start at 1, so the text of case i is found under event i + 1, the number
        // its message is built with below.
        events.push_back({i + 1, cases[i].text});
    }
    folder_.WriteDictionary("sys.dic", 301, events);
    const common::CntrEventDictHlp dictionaries(folder_.Path());
    const common::EventJournal journal(&dictionaries);
    for (std::uint32_t i = 0; i < std::size(cases); ++i) {
        common::EventDictRolMsg message(301, i + 1, 1, 1);
        cases[i].arguments(message);
        // The leading "<" shows that FormatText appends to the string and does not replace it.
        std::string out = "<";
        journal.FormatText(message, out);
        if (cases[i].expected) {
            EXPECT_EQ(out, std::string("<") + cases[i].expected) << cases[i].text;
        } else {
            // Uncut, "%.2000f" would give 2002 characters for 1.0; the text stops at 1024, counted
            // without the "<" already there.
            EXPECT_EQ(out.size(), 1u + 1024) << cases[i].text;
        }
    }
    std::string out;
    EXPECT_THROW(journal.FormatText(common::EventDictRolMsg(301, 99, 1, 1), out),
                 common::CntrEventDictHlp::Dictionary::EventNotFound);
    EXPECT_THROW(journal.FormatText(common::EventDictRolMsg(302, 1, 1, 1), out),
                 common::CntrEventDictHlp::DictionaryNotFound);
}

} // namespace
