/*
 * Checks the sorters that lay a display order over a variable list without changing it: filtering
 * by mask, sorting by column, finding a key, and resetting. FakeVariables plays the list, and a
 * sorter keeps a pointer to it, so the list has to outlive the sorter. Questions go by display
 * line, which the sorter maps to a position in the list. Find gives a line only while a sorted
 * order stands; before Sort and after a Filter it returns -1.
 */
#include "studio/dictionaries/CTempVarListSorter.h"
#include "studio/dictionaries/CVarListSorter.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Filled by position in the order number, name, purpose, position, long name, lost. The defaults
// let short entries such as {4, "b"} stand for the rest.
struct Entry {
    std::int32_t number;
    std::string name;
    std::string purpose = {};
    std::string position = {};
    std::string longName = {};
    // An entry whose block the list failed to read.
    bool lost = false;
};

// Positions are checked by at(), so a sorter that asks beyond the list raises an exception instead
// of reading a stray entry.
class FakeVariables : public VariableList {
public:
    explicit FakeVariables(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    std::int32_t GetCount() const override { return static_cast<std::int32_t>(entries_.size()); }
    std::int32_t GetNumber(std::int32_t position) const override { return At(position).lost ? 0 : At(position).number; }
    std::optional<std::string> GetName(std::int32_t position) const override { return Text(position, &Entry::name); }
    std::optional<std::string> GetPurpose(std::int32_t position) const override {
        return Text(position, &Entry::purpose);
    }
    std::optional<std::string> GetPosition(std::int32_t position) const override {
        return Text(position, &Entry::position);
    }
    std::optional<std::string> GetLongName(std::int32_t position) const override {
        return Text(position, &Entry::longName);
    }

private:
    const Entry& At(std::int32_t position) const { return entries_.at(static_cast<std::size_t>(position)); }
    // The getters of texts share this path, so a lost entry answers nullopt for each of them,
    // which differs from an empty text.
    std::optional<std::string> Text(std::int32_t position, std::string Entry::*field) const {
        return At(position).lost ? std::nullopt : std::optional<std::string>(At(position).*field);
    }
    std::vector<Entry> entries_;
};

// Numbers run from 1 in source order, so a number also tells where the entry stood.
FakeVariables Named(const std::vector<std::string>& names) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({static_cast<std::int32_t>(i + 1), names[i]});
    return FakeVariables(entries);
}

FakeVariables Numbered(const std::vector<std::int32_t>& numbers) {
    std::vector<Entry> entries;
    for (std::int32_t number : numbers)
        entries.push_back({number, "n" + std::to_string(number)});
    return FakeVariables(entries);
}

// The names in display order, the count of lines to show after a filter.
std::vector<std::string> Names(const CVarListSorter& sorter, std::int32_t lines) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < lines; ++i)
        names.push_back(sorter.GetName(i).value_or("<none>"));
    return names;
}

// Asking for more lines than there are matches is intended: lines behind them show up as -1.
std::vector<std::int32_t> Numbers(const VarListIndex& index, std::int32_t lines) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < lines; ++i)
        numbers.push_back(index.GetNumber(i));
    return numbers;
}

TEST(VarListSorterTest, AMaskMatchesTheBeginningOfATextWithStarsForAnyCharacter) {
    struct Case {
        const char* text;
        const char* mask;
        bool matches;
    };
    // A mask is compared position by position from the start, and the text may go on behind it:
    // "150" matches "1*". A star needs a character to stand for, so "1" fails "1*" and an empty
    // text fails "*". Letter case is ignored for Cyrillic too, Ё included.
    const Case cases[] = {
        {"abc", "a*c", true},     {"ABCD", "a*c", true}, {"axc", "a*c", true},      {"ab", "a*c", false},
        {"abc", "AB", true},      {"xab", "AB", false},  {"Ab", "AB", true},        {"", "", true},
        {"anything", "", true},   {"a", "*", true},      {"", "*", false},          {"Ёлка", "ёл", true},
        {"Насос", "нАС*С", true}, {"10", "1*", true},    {"1", "1*", false},        {"150", "1*", true},
        {"21", "1*", false},      {"a*c", "a*c", true},  {"Задвижка", "зб", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.mask);
        EXPECT_EQ(VarListIndex::MatchMask(c.text, c.mask), c.matches);
    }
}

TEST(VarListSorterTest, AFilterKeepsTheMatchesInSourceOrderAndMarksTheRest) {
    const FakeVariables list = Named({"abc", "xab", "Ab", "b", "x"});
    CVarListSorter sorter(&list);
    sorter.Filter(1, "AB");
    EXPECT_EQ(sorter.GetMatchCount(), 2);
    EXPECT_EQ(Names(sorter, 2), (std::vector<std::string>{"abc", "Ab"}));
    // Behind the matches: empty lines, whatever is asked of them.
    EXPECT_EQ(sorter.GetCount(), 5);
    for (const std::int32_t line : {2, 3, 4, 5, -1}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(sorter.GetName(line), std::optional<std::string>(""));
        EXPECT_EQ(sorter.GetPurpose(line), std::optional<std::string>(""));
        EXPECT_EQ(sorter.GetNumber(line), -1);
    }
    // A filter starts from the whole list again, not from the last matches: "xab" had been dropped
    // by the mask before.
    sorter.Filter(1, "xa");
    EXPECT_EQ(sorter.GetMatchCount(), 1);
    EXPECT_EQ(sorter.GetName(0), std::optional<std::string>("xab"));
    sorter.Filter(1, "");
    EXPECT_EQ(sorter.GetMatchCount(), 5);
    EXPECT_EQ(Names(sorter, 5), (std::vector<std::string>{"abc", "xab", "Ab", "b", "x"}));
}

TEST(VarListSorterTest, AFilterOnNumbersMatchesTheirDecimalText) {
    const FakeVariables list = Numbered({1, 5, 10, 15, 19, 20, 100, 150, 199, 200, 1000});
    CVarListSorter sorter(&list);
    // 1 itself drops out because the star wants a second digit; 5, 20 and 200 begin with another
    // one. Seven of the eleven remain, so the eighth line is empty.
    sorter.Filter(0, "1*");
    ASSERT_EQ(sorter.GetMatchCount(), 7);
    EXPECT_EQ(Numbers(sorter, 8), (std::vector<std::int32_t>{10, 15, 19, 100, 150, 199, 1000, -1}));

    CTempVarListSorter temporaries(&list);
    temporaries.Filter(0, "1*");
    EXPECT_EQ(Numbers(temporaries, 8), (std::vector<std::int32_t>{10, 15, 19, 100, 150, 199, 1000, -1}));
    // Temporaries are filtered by number only. Matching the names would give 1, 10, 15; the
    // expected 1, 5, 10 is the plain source order.
    temporaries.Filter(1, "n1");
    EXPECT_EQ(Numbers(temporaries, 3), (std::vector<std::int32_t>{1, 5, 10}));
}

TEST(VarListSorterTest, AFilterOnAnotherColumnKeepsTheSourceOrderAndTheMatchCount) {
    const FakeVariables list = Named({"b", "a", "c"});
    CVarListSorter sorter(&list);
    sorter.Filter(1, "a");
    // Column 4 has no filter: all lines come back in source order, while the match count stays at
    // the 1 of the filter before.
    sorter.Filter(4, "a");
    EXPECT_EQ(sorter.GetMatchCount(), 1);
    EXPECT_EQ(Names(sorter, 3), (std::vector<std::string>{"b", "a", "c"}));
}

struct SortCase {
    const char* what;
    std::int32_t column;
    bool longNames;
    std::vector<std::string> names;
};

TEST(VarListSorterTest, SortingOrdersByTheColumnIgnoringCase) {
    const FakeVariables list({
        {30, "gamma", "Клапан", "3", "Zeta"},
        {-5, "Beta", "авария", "1", "alpha"},
        {7, "alpha", "Байпас", "2", "Mid"},
        {12, "ёж", "ёмкость", "10", ""},
        {2, "Ель", "Ввод", "4", "b"},
    });
    // Positions compare as texts, so "10" stands between "1" and "2". The empty long name comes
    // first, and a column without a sort, 7 here, leaves the source order. The long name mode
    // changes what column 2 compares.
    const SortCase cases[] = {
        {"numbers, signed", 0, false, {"Beta", "Ель", "alpha", "ёж", "gamma"}},
        // Code page 1251 puts Latin first and ё before а.
        {"names", 1, false, {"alpha", "Beta", "gamma", "ёж", "Ель"}},
        {"purposes", 2, false, {"ёж", "Beta", "alpha", "Ель", "gamma"}},
        {"long names", 2, true, {"ёж", "Beta", "Ель", "alpha", "gamma"}},
        {"positions as texts", 3, false, {"Beta", "ёж", "alpha", "gamma", "Ель"}},
        {"another column", 7, false, {"gamma", "Beta", "alpha", "ёж", "Ель"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sorter for each case, so that no order is left from the one before.
        CVarListSorter sorter(&list);
        sorter.SetLongNameMode(c.longNames);
        sorter.Sort(c.column);
        EXPECT_EQ(Names(sorter, 5), c.names);
    }
}

TEST(VarListSorterTest, AnEntryTheListCannotDeliverHasNumberZeroAndNoTexts) {
    // The lost entry was given number 9 but reads as 0, which sorts it between -1 and 4.
    const FakeVariables list({{4, "b"}, {9, "lost", "", "", "", true}, {-1, "a"}});
    CVarListSorter sorter(&list);
    sorter.Sort(0);
    EXPECT_EQ(Numbers(sorter, 3), (std::vector<std::int32_t>{-1, 0, 4}));
    EXPECT_EQ(sorter.GetName(1), std::nullopt);
    EXPECT_EQ(sorter.GetLongName(1), std::nullopt);
    // An entry without a name comes before those with one. The empty mask further down keeps it as
    // well.
    sorter.Sort(1);
    EXPECT_EQ(sorter.GetNumber(0), 0);
    sorter.Filter(1, "");
    EXPECT_EQ(sorter.GetMatchCount(), 3);
}

TEST(VarListSorterTest, AfterASortTheFirstEntryNotBelowAKeyIsFound) {
    const FakeVariables list = Named({"delta", "Alpha", "charlie", "Bravo", "echo"});
    CVarListSorter sorter(&list);
    EXPECT_EQ(sorter.Find("alpha"), -1);
    sorter.Sort(1);
    struct Case {
        const char* key;
        std::int32_t line;
    };
    for (const Case& c : {Case{"alpha", 0}, Case{"BRAVO", 1}, Case{"c", 2}, Case{"ci", 3}, Case{"", 0}, Case{"echo", 4},
                          Case{"f", -1}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(sorter.Find(c.key), c.line);
    }
    sorter.Sort(0);
    EXPECT_EQ(sorter.Find("3"), 2);
    EXPECT_EQ(sorter.Find("6"), -1);
    sorter.Filter(1, "a");
    EXPECT_EQ(sorter.Find("a"), -1);
}

TEST(VarListSorterTest, ResetOrderShowsTheSourceOrderAgain) {
    const FakeVariables list = Named({"b", "a", "c"});
    CVarListSorter sorter(&list);
    sorter.ResetOrder();
    EXPECT_EQ(Names(sorter, 3), (std::vector<std::string>{"b", "a", "c"}));
    sorter.Filter(1, "c");
    sorter.ResetOrder();
    EXPECT_EQ(Names(sorter, 3), (std::vector<std::string>{"b", "a", "c"}));
    const FakeVariables shorter = Named({"z"});
    // A new source drops the old order, so there are no lines until ResetOrder, Filter or Sort
    // builds one.
    sorter.SetSource(&shorter);
    EXPECT_EQ(sorter.GetCount(), 0);
    EXPECT_EQ(sorter.GetName(0), std::optional<std::string>(""));
    sorter.ResetOrder();
    EXPECT_EQ(Names(sorter, 1), std::vector<std::string>{"z"});
}

TEST(VarListSorterTest, TemporaryNumbersSortByNumberOrKeepTheirOrder) {
    const FakeVariables list = Numbered({30, 4, 17});
    CTempVarListSorter sorter(&list);
    EXPECT_EQ(sorter.GetNumber(0), -1);
    // False sorts by number, true puts the source order back. Before the first call there is no
    // order, and each line reads -1.
    sorter.Sort(false);
    EXPECT_EQ(Numbers(sorter, 3), (std::vector<std::int32_t>{4, 17, 30}));
    sorter.Sort(true);
    EXPECT_EQ(Numbers(sorter, 3), (std::vector<std::int32_t>{30, 4, 17}));
}

} // namespace
} // namespace studio
