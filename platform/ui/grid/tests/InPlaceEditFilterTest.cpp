/*
 * Tests the rules that decide what may enter a cell's editor. AcceptsTypedCharacter judges one key
 * against the present text and selection, AcceptsPasteCandidate judges the whole text that a paste
 * would leave, and ChooseInitialInput decides what an editor shows when it opens. All three depend
 * on the edit mode, and only the paste check is given a list of reserved names. The cases are
 * tables of plain values, so a new rule usually needs just another row.
 */
#include "platform/ui/grid/InPlaceEditFilter.h"

#include "platform/ui/grid/GridKeys.h"
#include "platform/ui/grid/GridTypes.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

// The reserved words and system prefixes as the IDE's keyword store holds them.
const ReservedNameList& StoreNames() {
    // The first list holds whole words, the second prefixes. A prefix is reserved alone or with
    // nothing but digits after it: "ва" and "ва12" are refused, while "вах" and "ва1б" remain
    // ordinary names. The list is static, so it is built once and the returned reference stays
    // valid for every test.
    static const ReservedNameList names({"программа",
                                         "процедура",
                                         "функция",
                                         "алгоблок",
                                         "выход",
                                         "входные_переменные",
                                         "выходные_переменные",
                                         "переменные",
                                         "константы",
                                         "начало",
                                         "конец",
                                         "если",
                                         "иначе_если",
                                         "иначе",
                                         "для",
                                         "прервать",
                                         "вкл",
                                         "выкл",
                                         "цел",
                                         "вещ",
                                         "лог",
                                         "цел8",
                                         "цел16",
                                         "цел32",
                                         "вещ32",
                                         "вещ64"},
                                        {"ва", "ав", "вд", "дв", "пв", "рв", "пц", "пл", "тс", "тм", "тц", "тч"});
    return names;
}

// One key press: the editor's text before it, the selection, the character and the expected
// verdict.
struct TypedCase {
    int mode;
    std::u32string text;
    // Start and end positions in characters; equal values are a bare caret. UTF-32 text makes a
    // Cyrillic letter one position, like a Latin one.
    EditorSelection selection;
    char32_t typed;
    bool accepted;
};

class TypedCharacter : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacter, FollowsTheEditMode) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(AcceptsTypedCharacter(c.mode, c.text, c.selection, c.typed), c.accepted);
}

// Sizes are judged by the text that would result. Typing 7 after "3276" gives 32767 and passes, 8
// gives 32768 and fails; 9 over the first digit of "100" gives 900, but 4 over that of "10000"
// gives 40000. Leading zeros do no harm, since "00009" is worth 9. For numbers, a second minus is
// refused in front of "-5" but accepted when the first one is selected and so replaced.
INSTANTIATE_TEST_SUITE_P(
    EditModes, TypedCharacter,
    testing::Values(
        // Names: a digit never first, letters of both alphabets and "_" anywhere, nothing else.
        TypedCase{EditIdentifier, U"", {0, 0}, U'1', false}, TypedCase{EditIdentifier, U"a", {1, 1}, U'1', true},
        TypedCase{EditIdentifier, U"ab", {0, 2}, U'1', true}, TypedCase{EditIdentifier, U"ab", {0, 0}, U'_', true},
        TypedCase{EditIdentifier, U"", {0, 0}, U'ж', true}, TypedCase{EditIdentifier, U"", {0, 0}, U'Я', true},
        TypedCase{EditIdentifier, U"", {0, 0}, U'ё', false}, TypedCase{EditIdentifier, U"a", {1, 1}, U' ', false},
        TypedCase{EditIdentifier, U"a", {1, 1}, U'-', false},
        // Sizes: digits while the value stays at most 32767.
        TypedCase{EditDigits, U"3276", {4, 4}, U'7', true}, TypedCase{EditDigits, U"3276", {4, 4}, U'8', false},
        TypedCase{EditDigits, U"100", {0, 1}, U'9', true}, TypedCase{EditDigits, U"10000", {0, 1}, U'4', false},
        TypedCase{EditDigits, U"", {0, 0}, U'a', false}, TypedCase{EditDigits, U"0000", {4, 4}, U'9', true},
        // Numbers: one leading minus, one point, digits not before a minus.
        TypedCase{EditNumber, U"-5", {0, 0}, U'-', false}, TypedCase{EditNumber, U"-5", {0, 1}, U'-', true},
        TypedCase{EditNumber, U"5", {0, 0}, U'-', true}, TypedCase{EditNumber, U"5", {1, 1}, U'-', false},
        TypedCase{EditNumber, U"-5", {0, 0}, U'7', false}, TypedCase{EditNumber, U"-5", {2, 2}, U'7', true},
        TypedCase{EditNumber, U"1.5", {1, 2}, U'.', false}, TypedCase{EditNumber, U"15", {1, 1}, U'.', true},
        TypedCase{EditNumber, U"15", {2, 2}, U'e', false},
        // Free text with or without the double quote.
        TypedCase{EditNoQuote, U"", {0, 0}, U'"', false}, TypedCase{EditNoQuote, U"", {0, 0}, U'\'', true},
        TypedCase{EditAny, U"", {0, 0}, U'"', true}, TypedCase{7, U"", {0, 0}, U'"', true}));

// The candidate is a complete text and not the pasted piece, so this case needs no selection.
struct PasteCandidateCase {
    int mode;
    std::u32string candidate;
    bool accepted;
};

class PasteCandidate : public testing::TestWithParam<PasteCandidateCase> {};

TEST_P(PasteCandidate, FollowsTheEditMode) {
    const PasteCandidateCase& c = GetParam();
    EXPECT_EQ(AcceptsPasteCandidate(c.mode, c.candidate, StoreNames()), c.accepted);
}

// A line break at the end is tolerated, as often comes along with copied text: "12\r\n" is a valid
// size, but "1 2" is not. It does not hide a reserved name either, and case makes no difference,
// so "ВА12\r\n" is refused like "ва12". A tab passes in a name even though a typed space does not.
// Numbers may begin with a point after the minus, as in "-.5", but a second point, an exponent or
// a minus at the end is refused. EditAny ignores reserved names.
INSTANTIATE_TEST_SUITE_P(
    EditModes, PasteCandidate,
    testing::Values(
        // The candidate is the editor's text followed by the clipboard's: "ва" + "12" is "ва12".
        PasteCandidateCase{EditIdentifier, U"ва12", false}, PasteCandidateCase{EditIdentifier, U"ВА12\r\n", false},
        PasteCandidateCase{EditIdentifier, U"ва", false}, PasteCandidateCase{EditIdentifier, U"ва1б", true},
        PasteCandidateCase{EditIdentifier, U"вах", true}, PasteCandidateCase{EditIdentifier, U"1a", false},
        PasteCandidateCase{EditIdentifier, U"Программа", false}, PasteCandidateCase{EditIdentifier, U"a\tb", true},
        PasteCandidateCase{EditIdentifier, U"a-b", false},
        // The reserved names are the keyword store's: its words and prefixes, not a list of the grid's own.
        PasteCandidateCase{EditIdentifier, U"алгоблок", false}, PasteCandidateCase{EditIdentifier, U"тц12", false},
        PasteCandidateCase{EditIdentifier, U"Вещ64", false}, PasteCandidateCase{EditDigits, U"32767", true},
        PasteCandidateCase{EditDigits, U"32768", false}, PasteCandidateCase{EditDigits, U"12\r\n", true},
        PasteCandidateCase{EditDigits, U"1 2", false}, PasteCandidateCase{EditNumber, U"-.5", true},
        PasteCandidateCase{EditNumber, U"5-", false}, PasteCandidateCase{EditNumber, U"1.2.3", false},
        PasteCandidateCase{EditNumber, U"1e5", false}, PasteCandidateCase{EditNumber, U"-5\r\n", true},
        PasteCandidateCase{EditNoQuote, U"a\"b", false}, PasteCandidateCase{EditNoQuote, U"a'b", true},
        PasteCandidateCase{EditAny, U"\"ва12\"", true}));

// The first two names are refused above with the store's list and pass here with an empty one.
// "1ва" still fails, because the rule about a leading digit does not come from the list. Plain
// tests can share the name PasteCandidate with the parameterised ones, since GoogleTest registers
// those under the prefix EditModes/.
TEST(PasteCandidate, WithoutReservedNamesOnlyTheCharactersCount) {
    EXPECT_TRUE(AcceptsPasteCandidate(EditIdentifier, U"алгоблок", NoReservedNames()));
    EXPECT_TRUE(AcceptsPasteCandidate(EditIdentifier, U"ва12", NoReservedNames()));
    EXPECT_FALSE(AcceptsPasteCandidate(EditIdentifier, U"1ва", NoReservedNames()));
}

TEST(PasteCandidate, TabsBecomeSpaces) {
    // Each tab becomes exactly one space, the one at the end included, so the text keeps its
    // length.
    EXPECT_EQ(WithTabsAsSpaces(U"a\tb\t"), U"a b ");
}

// One way of opening the editor: how it was started and with which key, then the text it should
// show and the character, if there is one, to be typed into it.
struct StartCase {
    int mode;
    EditStart start;
    char32_t key;
    std::u32string shown;
    // Empty when no character is to be typed, either because the mode refuses the key or because
    // editing did not start with a character.
    std::optional<char32_t> typed;
};

class EditorStart : public testing::TestWithParam<StartCase> {};

TEST_P(EditorStart, ShowsTheCellOrTypesTheKey) {
    const StartCase& c = GetParam();
    // The cell's text is "42" in every case, so a shown text of "42" means the cell was kept and
    // an empty one means typing replaces it.
    const InitialInput input = ChooseInitialInput(c.mode, c.start, U"42", c.key);
    EXPECT_EQ(input.text, c.shown);
    EXPECT_EQ(input.typed, c.typed);
}

// A typed character opens an empty editor and is passed on only if the mode accepts it as the
// first character: '7' for a size, but not '1' for a name. A refused key still opens the editor
// empty and does not bring back "42". The mouse and the Return key show the cell's text and type
// nothing, whatever key value comes with them.
INSTANTIATE_TEST_SUITE_P(Starts, EditorStart,
                         testing::Values(StartCase{EditDigits, EditStart::TypedCharacter, U'a', U"", std::nullopt},
                                         StartCase{EditDigits, EditStart::TypedCharacter, U'7', U"", U'7'},
                                         StartCase{EditIdentifier, EditStart::TypedCharacter, U'1', U"", std::nullopt},
                                         StartCase{EditIdentifier, EditStart::TypedCharacter, U'_', U"", U'_'},
                                         StartCase{EditNumber, EditStart::TypedCharacter, U'-', U"", U'-'},
                                         StartCase{EditNumber, EditStart::TypedCharacter, U'.', U"", U'.'},
                                         StartCase{EditNoQuote, EditStart::TypedCharacter, U'"', U"", std::nullopt},
                                         StartCase{9, EditStart::TypedCharacter, U'x', U"", std::nullopt},
                                         StartCase{EditNumber, EditStart::Mouse, 0, U"42", std::nullopt},
                                         StartCase{EditNumber, EditStart::ReturnKey, 13, U"42", std::nullopt}));

// Key codes and characters share one number here, so only the left button and Return are told
// apart from typing. The '!' has the value 33, which is also the virtual key code of Page Up, and
// it must still count as a typed character.
TEST(EditorStart, TheFirstKeyTellsHowTheEditingStarted) {
    EXPECT_EQ(EditStartOfKey(VK_LBUTTON), EditStart::Mouse);
    EXPECT_EQ(EditStartOfKey(VK_RETURN), EditStart::ReturnKey);
    EXPECT_EQ(EditStartOfKey(U'a'), EditStart::TypedCharacter);
    EXPECT_EQ(EditStartOfKey(U'!'), EditStart::TypedCharacter);
}

} // namespace

} // namespace ui
