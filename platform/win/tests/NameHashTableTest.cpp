/*
 * Runs a hash table that ignores letter case in its names beside a std::unordered_map using the
 * same hash and equality, and expects equal answers at each step. One helper walks the table and
 * looks each entry up in the reference, since the two may list entries in different orders. The
 * other tests cover what that comparison cannot show: addresses that hold through growth, erasure
 * and a move, names that differ by one letter or one script, and reuse after clear. The seeds are
 * constants, not taken from the clock.
 */
#include "platform/win/NameHashTable.h"

#include "platform/win/tests/RandomNames.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace win;

// The table it replaces, as the reference: libstdc++'s with the same hash and equality.
struct Hash {
    std::size_t operator()(const std::string& name) const { return HashNoCase(name); }
};
// Must agree with Hash: two names equal here need the same hash, or the reference would keep both
// as separate entries.
struct Equal {
    bool operator()(const std::string& left, const std::string& right) const { return EqualNoCase(left, right); }
};
using Reference = std::unordered_map<std::string, int, Hash, Equal>;

// Every entry of one is in the other, with the same spelling and value.
void ExpectSameEntries(const NameHashMap<int>& table, const Reference& reference) {
    // A fatal failure here leaves only this helper; the calling test goes on with its next step.
    ASSERT_EQ(table.size(), reference.size());
    // Counted apart from size(), so a walk that skips entries is caught even when the stored count
    // is right.
    std::size_t walked = 0;
    for (const auto& [name, value] : table) {
        ++walked;
        const auto expected = reference.find(name);
        ASSERT_NE(expected, reference.end()) << name;
        // The lookup ignores case, so it would accept another spelling; only this comparison shows
        // which spelling was stored.
        EXPECT_EQ(name, expected->first);
        EXPECT_EQ(value, expected->second) << name;
    }
    EXPECT_EQ(walked, reference.size());
}

std::vector<std::string> RandomNames(int count, unsigned seed) {
    // Pieces are strings and not chars because a Cyrillic letter takes two bytes in UTF-8.
    const std::vector<std::string> alphabet = {"a", "A", "B", "b", "z", "Q", "_", "7", "А", "б", "Ж", "я",
                                               "Я", "Ё", "ё", "е", "Е", "-", "'", "Ъ", "x", "Щ"};
    std::vector<std::string> names;
    tests::AddRandomNames(names, alphabet, count, 7, seed);
    return names;
}

TEST(NameHashTableTest, InsertFindAndEraseAgreeWithTheStandardTableOnRandomNames) {
    // Few enough names that many are met again in another letter case; enough that the table grows several times.
    const std::vector<std::string> names = RandomNames(3000, 97531);
    std::mt19937 random(8642);
    NameHashMap<int> table;
    Reference reference;
    for (int step = 0; step < 40000; ++step) {
        const std::string& name = names[random() % names.size()];
        const int value = static_cast<int>(random() % 1000);
        // Four of the six outcomes leave the name present and one removes it, so after a few draws
        // per name about four fifths of the distinct names are in the table, and both hits and
        // misses stay frequent.
        switch (random() % 6) {
        case 0:
        case 1: {
            // For a name already present, the old value and the first spelling must stay, so the
            // entry is compared as well as the flag.
            const auto [entry, added] = table.try_emplace(name, value);
            const auto [expected, expectedAdded] = reference.try_emplace(name, value);
            ASSERT_EQ(added, expectedAdded) << name;
            ASSERT_EQ(entry->first, expected->first);
            ASSERT_EQ(entry->second, expected->second);
            break;
        }
        case 2:
            table.insert_or_assign(name, value);
            reference.insert_or_assign(name, value);
            break;
        case 3:
            // A name not yet present starts from a zero int, so it ends up with value itself; a
            // present one adds to what it had.
            table[name] += value;
            reference[name] += value;
            break;
        case 4:
            ASSERT_EQ(table.erase(name), reference.erase(name)) << name;
            break;
        default: {
            const auto found = table.find(name);
            const auto expected = reference.find(name);
            ASSERT_EQ(found == table.end(), expected == reference.end()) << name;
            ASSERT_EQ(table.contains(name), expected != reference.end());
            // A lookup by HashedName has to end at the very entry the plain string found, or at
            // end() as well.
            ASSERT_EQ(table.find(HashedName(name)), found);
            if (found != table.end()) {
                ASSERT_EQ(found->first, expected->first);
                ASSERT_EQ(found->second, expected->second);
            }
        }
        }
        if (step % 5000 == 0) {
            ExpectSameEntries(table, reference);
        }
    }
    ExpectSameEntries(table, reference);
    // Emptied by erasing every name, then filled again: the slots and the erased entries are taken again.
    for (const std::string& name : names) {
        // Names that differ only in case occur more than once here, so a later erase may find
        // nothing; the result is therefore not checked.
        table.erase(name);
    }
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());
    reference.clear();
    for (std::size_t i = 0; i < names.size(); i += 3) {
        // The index serves as the value, so a repeated name shows which insertion won: if names 0
        // and 3 are equal, the value stays 0.
        table.try_emplace(names[i], static_cast<int>(i));
        reference.try_emplace(names[i], static_cast<int>(i));
    }
    ExpectSameEntries(table, reference);
}

TEST(NameHashTableTest, EntriesStayInPlaceWhileTheTableGrows) {
    NameHashMap<std::vector<int>> table;
    std::vector<const std::string*> keys;
    std::vector<std::vector<int>*> values;
    for (int i = 0; i < 5000; ++i) {
        // Binds to the entry inside the table, not to a copy, so the addresses kept below are
        // those of the stored key and value.
        auto& [key, value] = *table.try_emplace("Имя" + std::to_string(i)).first;
        value.push_back(i);
        keys.push_back(&key);
        values.push_back(&value);
        // First true at i = 3, which erases number 1, then at 10, which erases 8; i - 2 is never
        // negative. The null key marks the number as erased, and its entry in values is not read
        // again.
        if (i % 7 == 3) {
            table.erase("ИМЯ" + std::to_string(i - 2));
            keys[i - 2] = nullptr;
        }
    }
    for (int i = 0; i < 5000; ++i) {
        const auto found = table.find("имя" + std::to_string(i));
        if (keys[i] == nullptr) {
            EXPECT_EQ(found, table.end());
            continue;
        }
        ASSERT_NE(found, table.end());
        EXPECT_EQ(&found->first, keys[i]);
        EXPECT_EQ(&found->second, values[i]);
        EXPECT_EQ(*values[i], std::vector<int>{i});
    }
}

TEST(NameHashTableTest, ReferencesIntoNestedTablesSurviveLaterInsertions) {
    // As a call graph keeps them: a caller's set of reached names is filled while more callers are added.
    NameHashMap<NameHashSet> reached;
    // This reference is held while 200 more names enter the outer table, so it stays usable only
    // if growth leaves entries where they are.
    NameHashSet& first = reached["Главная"];
    for (int i = 0; i < 200; ++i) {
        reached["Вызов" + std::to_string(i)].insert("f" + std::to_string(i));
        first.insert("F" + std::to_string(i));
    }
    EXPECT_EQ(&reached.find("ГЛАВНАЯ")->second, &first);
    EXPECT_EQ(first.size(), 200U);
    EXPECT_TRUE(reached["вызов77"].contains("F77"));
    // A moved table keeps its entries where they were.
    NameHashMap<NameHashSet> moved = std::move(reached);
    EXPECT_EQ(&moved.find("главная")->second, &first);
}

struct Case {
    std::vector<std::string_view> inserted; // in this order; a name equal to an earlier one is not taken
    std::string_view looked;
    std::string_view found; // the spelling found; empty when none is
    // Needed because an empty name can be a real entry: the first two cases both have an empty
    // found and differ only here.
    bool present;
};

TEST(NameHashTableTest, EdgeCasesFindTheFirstSpelling) {
    const Case cases[] = {
        {{}, "", "", false},
        {{""}, "", "", true},
        {{"a"}, "", "", false},
        {{""}, "a", "", false},
        {{"Counter", "COUNTER", "counter"}, "cOuNtEr", "Counter", true},
        {{"counter1"}, "counter2", "", false}, // one character apart
        {{"counter"}, "counte", "", false},
        {{"counte"}, "counter", "", false},
        {{"ПРОГРАММА", "программа"}, "Программа", "ПРОГРАММА", true},
        {{"ёлка"}, "ЁЛКА", "ёлка", true}, // Ё and ё are one letter
        {{"ёлка"}, "елка", "", false},    // Ё and Е are not
        {{"Елка", "ёлка"}, "ЁЛКА", "ёлка", true},
        {{"вещ32"}, "веш32", "", false},
        {{"a"}, "а", "", false}, // Latin beside Cyrillic of the same look
        {{"co-op"}, "CO-OP", "co-op", true},
        {{"co-op"}, "coop", "", false},
        {{"it's"}, "ITS", "", false},
        {{"Alpha_Альфа"}, "ALPHA_альфа", "Alpha_Альфа", true},
    };
    for (const Case& c : cases) {
        NameHashSet set;
        for (const std::string_view name : c.inserted) {
            set.insert(name);
        }
        const auto found = set.find(c.looked);
        // Fatal, so that the end iterator is not dereferenced below when a name is missing.
        ASSERT_EQ(found != set.end(), c.present) << c.looked;
        EXPECT_EQ(set.contains(c.looked), c.present) << c.looked;
        if (c.present) {
            EXPECT_EQ(*found, c.found) << c.looked;
        }
    }
}

TEST(NameHashTableTest, ClearedTablesTakeNewEntries) {
    NameHashMap<int> table;
    for (int round = 0; round < 3; ++round) {
        // Rounds add 100, 200 and 300 names, so each round after a clear goes beyond the size
        // reached before.
        for (int i = 0; i < 100 * (round + 1); ++i) {
            EXPECT_TRUE(table.try_emplace("N" + std::to_string(i), round).second);
        }
        EXPECT_EQ(table.size(), 100U * (round + 1));
        // The value is the round number, so an entry left over from an earlier round would show.
        EXPECT_EQ(table.find("n42")->second, round);
        table.clear();
        EXPECT_TRUE(table.empty());
        EXPECT_FALSE(table.contains("n42"));
        EXPECT_EQ(table.begin(), table.end());
    }
}

} // namespace
