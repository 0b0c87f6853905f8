/*
 * Checks the rules that element dialogs apply to what an engineer types or picks: identifier keys
 * and names, message variable names, event texts in the OEM code page, expression types and
 * procedure lists. The tests are mostly tables of inputs with expected answers, so a changed rule
 * shows up as a named row. The rules are free functions called directly, without opening a dialog.
 * The one stateful object is the keyword store, which has to be rebuilt for a platform version
 * before its type map is read.
 */
#include "platform/win/CodePage.h"
#include "studio/element_dialogs/ExpressionTypes.h"
#include "studio/element_dialogs/IdentNameKeys.h"
#include "studio/element_dialogs/MessageBinding.h"
#include "studio/element_dialogs/ProcedureChoice.h"
#include "studio/shell/CharacterClasses.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// The filter judges a key by the position it would land on: '1' is refused at 0 and accepted at 1.
// Backspace has to pass or the field could not be corrected, while the control codes of Ctrl+C and
// Ctrl+V (3 and 22) are refused. Both cases of ё are refused as keys although IsValidIdentifier
// accepts "ёлка", so the two rules cannot replace each other.
TEST(ElementNameRulesTest, IdentifierFieldKeys) {
    const std::tuple<char16_t, int, bool> cases[] = {
        {u'1', 0, false}, {u'1', 1, true},  {u'a', 0, true},     {u'_', 0, true},     {u'\b', 0, true},
        {u'ё', 1, false}, {u'Ё', 1, false}, {u'Ж', 0, true},     {u'я', 0, true},     {u'А', 0, true},
        {u'-', 1, false}, {u' ', 1, false}, {u'\x03', 1, false}, {u'\x16', 1, false}, {u'Z', 3, true},
    };
    for (const auto& [key, start, accepted] : cases)
        EXPECT_EQ(AcceptIdentNameKey(key, start), accepted) << static_cast<int>(key) << " at " << start;
}

TEST(ElementNameRulesTest, BindingNames) {
    // An empty name passes, meaning that no variable is bound. Leading zeros do not count, so
    // "ва0012" is number 12. The twenty nines overflow even 64 bits and must still be reported as
    // out of range. "va12" is in Latin letters and is malformed, whereas "ва" has a good prefix
    // and merely lacks its number.
    const std::pair<std::string, BindingNameCheck> cases[] = {
        {"", BindingNameCheck::Accepted},
        {"ва1", BindingNameCheck::Accepted},
        {"ВА12", BindingNameCheck::Accepted},
        {"рв32767", BindingNameCheck::Accepted},
        {"ва0012", BindingNameCheck::Accepted},
        {"ва0", BindingNameCheck::NumberOutOfRange},
        {"ва32768", BindingNameCheck::NumberOutOfRange},
        {"ва99999999999999999999", BindingNameCheck::NumberOutOfRange},
        {"ва", BindingNameCheck::NumberMissing},
        {"вб12", BindingNameCheck::Malformed},
        {"ва1x", BindingNameCheck::Malformed},
        {"va12", BindingNameCheck::Malformed},
        {"в", BindingNameCheck::Malformed},
    };
    for (const auto& [name, check] : cases)
        EXPECT_EQ(CheckBindingName(name), check) << name;
    EXPECT_EQ(BindingNameCheckText(BindingNameCheck::NumberOutOfRange),
              "Номер переменной должен быть в пределах от 1 до 32767.");
    EXPECT_EQ(BindingName(1, 12), "ва12");
    EXPECT_EQ(BindingName(5, 3), "рв3");
    // Type 6 has no variable prefix, so the result is empty rather than a bare number.
    EXPECT_EQ(BindingName(6, 3), "");
}

TEST(ElementNameRulesTest, ControllerEventTextsLeaveThePseudoGraphicsAlone) {
    // The plain conversion gives Windows-1251 bytes, where Ё is A8 and ё is B8;
    // ControllerEventText gives UTF-8 instead.
    EXPECT_EQ(win::OemToChar("\xF0"), "\xA8");
    EXPECT_EQ(win::OemToChar("\xF1"), "\xB8");
    // The Cyrillic letters lie in two separate OEM runs, 80..AF for А..п and E0..EF for р..я, with
    // Ё and ё apart at F0 and F1. The first two rows take the ends of the runs, where a wrong
    // offset would show.
    const std::pair<std::string, std::string> cases[] = {
        {"\x80\xAF", "Ап"},
        {"\xE0\xEF", "ря"},
        {"\xF0\xF1", "Ёё"},
        {"Pump 1", "Pump 1"},
    };
    for (const auto& [oem, text] : cases)
        EXPECT_EQ(ControllerEventText(oem), text);
    // Box drawing is not Cyrillic: 0xB0..0xDF never become А..п.
    for (int byte = 0xB0; byte <= 0xDF; ++byte) {
        const std::string text = ControllerEventText(std::string(1, static_cast<char>(byte)));
        const std::u16string wide = win::Utf8ToUtf16(text);
        // This must stop the test on failure, because the next line reads wide[0].
        ASSERT_EQ(wide.size(), 1u) << byte;
        EXPECT_FALSE(wide[0] >= u'\u0410' && wide[0] <= u'\u044F') << byte;
    }
}

TEST(ElementNameRulesTest, ExpressionTypePreselection) {
    CKeyWordsStore store;
    struct Case {
        std::uint32_t version;
        int typeCode;
        std::optional<std::string> name;
    };
    // The same code can mean different types on different platforms: 1 is "Вещ" on 12 and "Вещ32"
    // on 14, and 6 has a type only on 14. A code without a type preselects nothing.
    const Case cases[] = {
        {12, 1, "Вещ"},   {12, 2, "Цел"},   {12, 5, "*"},     {12, 6, std::nullopt},
        {14, 1, "Вещ32"}, {14, 6, "Вещ64"}, {14, 8, "Цел32"}, {14, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        // One store serves all rows, so the first row for 14 also proves that a rebuild replaces
        // the types of 12.
        store.Rebuild(c.version);
        EXPECT_EQ(PreselectExpressionType(store.GetExpressionTypeMap(), c.typeCode), c.name)
            << c.version << "/" << c.typeCode;
    }
    store.Rebuild(12);
    EXPECT_EQ(ExpressionTypeNames(store.GetExpressionTypeMap()).size(), 6u);
    store.Rebuild(14);
    EXPECT_EQ(ExpressionTypeNames(store.GetExpressionTypeMap()).size(), 7u);
}

TEST(ElementNameRulesTest, ProcedureFiltersAndNames) {
    const std::pair<std::string, ProcedureFilter> endings[] = {
        {"pump.DFB", ProcedureFilter::Fbd},
        {"pump.lg", ProcedureFilter::St},
        {"pump", ProcedureFilter::All},
        {"", ProcedureFilter::All},
    };
    for (const auto& [name, filter] : endings)
        EXPECT_EQ(ProcedureFilterOfName(name), filter) << name;

    // Language 32 is ST and 16 is FBD. The unfiltered list puts ST first even though fbdA leads
    // the input. The lookup by name ignores case in Cyrillic too, and an unknown name gives 0.
    const std::vector<ProcedureEntry> procedures = {{"fbdA", 16}, {"stA", 32}, {"fbdB", 16}, {"Насос", 32}};
    const auto names = [](const std::vector<ProcedureEntry>& entries) {
        std::vector<std::string> result;
        for (const ProcedureEntry& entry : entries)
            result.push_back(entry.name);
        return result;
    };
    EXPECT_EQ(names(FilterProcedures(procedures, ProcedureFilter::All)),
              (std::vector<std::string>{"stA", "Насос", "fbdA", "fbdB"}));
    EXPECT_EQ(names(FilterProcedures(procedures, ProcedureFilter::St)), (std::vector<std::string>{"stA", "Насос"}));
    EXPECT_EQ(names(FilterProcedures(procedures, ProcedureFilter::Fbd)), (std::vector<std::string>{"fbdA", "fbdB"}));
    EXPECT_EQ(ProcedureLanguageOf(procedures, "НАСОС"), 32);
    EXPECT_EQ(ProcedureLanguageOf(procedures, "none"), 0);

    const std::pair<std::string, bool> validity[] = {
        {"1proc", false}, {"ёлка", true}, {"My_Proc1", true}, {"_x", false}, {"a-b", false}, {"", false},
    };
    for (const auto& [name, valid] : validity)
        EXPECT_EQ(IsValidIdentifier(name), valid) << name;
}

} // namespace
} // namespace studio
