/*
 * Checks the functions that turn typed array numbers into entry lists, validate those lists and
 * expand their intervals, along with the number and name patterns used to pick variables. An entry
 * list is a row of number texts in which a marker between two numbers stands for the run joining
 * them. Each test walks a table of inputs and expected results through functions that take their
 * whole input as arguments, so cases share no state and can be added or reordered freely.
 */
#include "studio/element_dialogs/DataArrayEntries.h"

#include "studio/dictionaries/VarListIndex.h"
#include "studio/element_dialogs/DataArrayKinds.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

const std::string M(DataArrayIntervalMarker);

// The order of the rules matters where a list breaks two at once: a lone marker is both first and
// last, and MarkerFirst must win. One number cannot close an interval and open the next, so 5,
// marker, 7, marker, 9 fails, while 7 and 8 between the markers pass. An empty list has no fault.
TEST(DataArrayEntriesTest, ValidationNamesTheFirstBrokenRule) {
    struct Case {
        DataArrayEntries entries;
        std::optional<DataArrayListFault> fault;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"5"}, std::nullopt},
        {{"5", M, "9"}, std::nullopt},
        {{"5", M, "9", "12", M, "20"}, std::nullopt},
        {{M, "5"}, DataArrayListFault::MarkerFirst},
        {{"5", M}, DataArrayListFault::MarkerLast},
        {{M}, DataArrayListFault::MarkerFirst},
        {{"5", "", "9"}, DataArrayListFault::EmptyEntry},
        {{"5", M, M, "9"}, DataArrayListFault::MarkersAdjacent},
        {{"5", M, "7", M, "9"}, DataArrayListFault::MarkerEveryOther},
        {{"5", M, "7", "8", M, "9"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entries));
        EXPECT_EQ(ValidateDataArrayEntries(c.entries), c.fault);
    }
    // Pins the numeric value of the enumerator, so inserting a fault ahead of it or renumbering
    // the enum fails here.
    EXPECT_EQ(static_cast<int>(DataArrayListFault::MarkerFirst), 3089);
    EXPECT_EQ(DataArrayListFaultText(DataArrayListFault::MarkersAdjacent),
              "Интервалы между номерами не могут следовать друг за другом");
}

// A place is the 1-based position of an entry in the expanded numbers, and a marker gets 0. For 3,
// 1, marker, 4, 7 the expansion is 3, 1, 2, 3, 4, 7, so 4 has place 5 and 7 has place 6. Falling
// bounds count down, and equal bounds give the number twice. An empty entry expands to 0 but gets
// no place.
TEST(DataArrayEntriesTest, ExpansionAndPlacesFollowTheIntervals) {
    struct Case {
        DataArrayEntries entries;
        std::vector<int> expanded;
        std::vector<int> places;
    };
    const Case cases[] = {
        {{"5", M, "9"}, {5, 6, 7, 8, 9}, {1, 0, 5}},
        {{"9", M, "5"}, {9, 8, 7, 6, 5}, {1, 0, 5}},
        {{"5", M, "6"}, {5, 6}, {1, 0, 2}},
        {{"5", M, "5"}, {5, 5}, {1, 0, 2}},
        {{"3", "1", M, "4", "7"}, {3, 1, 2, 3, 4, 7}, {1, 2, 0, 5, 6}},
        {{"5", "", "6"}, {5, 0, 6}, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.entries));
        EXPECT_EQ(ExpandDataArrayEntries(c.entries), c.expanded);
        EXPECT_EQ(DataArrayEntryPlaces(c.entries), c.places);
    }
}

// Reading and checking are separate: the reader drops signs and leading zeros, while the checker
// returns the number as typed, sign included. Exactly three dots make a marker; two or four merely
// separate. A value too long for an integer is read as 65536, one above the limit, so it stays out
// of range instead of wrapping.
TEST(DataArrayEntriesTest, SequenceTextIsReadAndItsNumbersChecked) {
    struct Case {
        std::string text;
        DataArrayEntries entries;
        std::optional<std::string> badNumber;
    };
    const Case cases[] = {
        {"1 2 ... 10 0012", {"1", "2", M, "10", "12"}, std::nullopt},
        {"5...10", {"5", M, "10"}, std::nullopt},
        {"5 .... 7 .. 8", {"5", "7", "8"}, std::nullopt},
        {"+7", {"7"}, std::nullopt},
        {"65535", {"65535"}, std::nullopt},
        {"abc", {}, std::nullopt},
        {"0", {"0"}, "0"},
        {"65536", {"65536"}, "65536"},
        {"99999999999999999999", {"65536"}, "99999999999999999999"},
        {"-1", {"1"}, "-1"},
        {"+", {}, "+"},
        {"5-3", {"5", "3"}, "-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadDataArraySequence(c.text), c.entries);
        EXPECT_EQ(FindBadSequenceNumber(c.text), c.badNumber);
    }
}

// Reading stops at the first non-digit, so "12abc" gives 12 and "-5" gives nothing. The accepted
// range is 1 to 65535, and a longer digit string must be refused, not overflow.
TEST(DataArrayEntriesTest, CellTakesLeadingDigitsWithinRange) {
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"1", 1},
        {"65535", 65535},
        {"12abc", 12},
        {"0", std::nullopt},
        {"65536", std::nullopt},
        {"", std::nullopt},
        {"...", std::nullopt},
        {"-5", std::nullopt},
        {"123456789012345", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadDataArrayCellNumber(text), value);
    }
}

TEST(DataArrayEntriesTest, KindsOfTheTypeList) {
    // Entries outside the list, such as -1 and 20, get the same kind 14 as entry 8.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 5}, {5, 11}, {7, 13}, {8, 14}, {20, 14}, {-1, 14}};
    for (const auto& [entry, kind] : cases)
        EXPECT_EQ(DataArrayKindOfEntry(entry), kind) << entry;
}

TEST(DataArrayEntriesTest, NumberPatternActsAsAPrefixWithSingleWildcards) {
    // The asterisk takes exactly one digit and the rest is free, so "1*" needs two digits or more:
    // 1 itself is left out, and 10, 19 and 1999 match. The result must be in ascending order.
    std::vector<int> expected;
    for (const auto& [from, to] : {std::pair{10, 19}, {100, 199}, {1000, 1999}})
        for (int number = from; number <= to; ++number)
            expected.push_back(number);
    EXPECT_EQ(NumbersMatching(1, 9999, "1*"), expected);
    EXPECT_EQ(NumbersMatching(1, 9999, "").size(), 9999u);

    // Matching ignores case for Cyrillic too. Text may run on past the mask but not end before it:
    // in "Ab" the asterisk takes the b, leaving nothing for the mask's last letter.
    const std::tuple<std::string, std::string, bool> masks[] = {
        {"AXb", "A*b", true},  {"axB", "A*b", true},    {"AXbc", "A*b", true},    {"Ab", "A*b", false},
        {"BXb", "A*b", false}, {"ПуСк1", "пу*к", true}, {"Пуск", "ПУСК5", false},
    };
    for (const auto& [text, mask, passes] : masks)
        EXPECT_EQ(VarListIndex::MatchMask(text, mask), passes) << text << " / " << mask;
}

} // namespace
} // namespace studio
