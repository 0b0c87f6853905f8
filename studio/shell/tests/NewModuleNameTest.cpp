/*
 * Checks the rules that turn a typed name and a kind index into a module file name or a refusal. A
 * table runs names through CheckNewModuleName and compares either the file name or the message.
 * The other tests look at how a refusal is presented and at the order and contents of the kind
 * list that the index refers to.
 */
#include "studio/shell/dialogs/NewModuleName.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

constexpr const char* BadCharacters =
    "Имя файла содержит недопустимые символы.\nИмя файла должно содержать символы букв, цифр, знак "
    "подчёркивания.\nПервым символом имени не может быть цифра.";

struct NameCase {
    std::string typed;
    int kind;
    std::string fileName; // empty: refused with `message`
    std::string message;
};

// Typing the extension lowers the whole name, so Main.DFB gives main.dfb, while a bare Main keeps
// its capital. The extension must match the kind, and a second dot is refused as a wrong type.
TEST(NewModuleName, NamesAcceptedAndRefused) {
    // The limit of 79 counts the name without its extension: 79 letters plus .dfb pass and 80
    // letters do not.
    const std::string longName(79, 'a');
    const NameCase cases[] = {
        {"Main", 0, "Main.dfb", ""},
        {"Main.DFB", 0, "main.dfb", ""},
        {"Main", 4, "Main.lg", ""},
        {"Main.LG", 4, "main.lg", ""},
        {"Main.lg", 0, "", "Задан не верный тип файла"},
        {"a.b.dfb", 0, "", "Задан не верный тип файла"},
        {longName, 0, longName + ".dfb", ""},
        {longName + "a", 0, "", "Длина имени файла не должна превышать 79 символов"},
        {"", 0, "", "Не задано имя файла"},
        {"1x", 0, "", BadCharacters},
        {"-x", 0, "", BadCharacters},
        {"a b", 0, "", BadCharacters},
        {"a1", 0, "a1.dfb", ""},
        {"Насос_2", 1, "Насос_2.dfb", ""},
        {" a", 0, " a.dfb", ""},
        {".dfb", 0, "", BadCharacters},
        {"№1", 0, "", BadCharacters},
        {"a№", 0, "", BadCharacters},
        // A leading blank does not let a separator or a blank through later in the name.
        {" a/b", 0, "", BadCharacters},
        {" a b", 0, "", BadCharacters},
        {" ../x", 0, "", "Задан не верный тип файла"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const NewModuleNameResult result = CheckNewModuleName(c.typed, c.kind);
        EXPECT_EQ(result.fileName, c.fileName);
        // An accepted name carries no refusal, so it is compared as an empty text to match the
        // table.
        EXPECT_EQ(result.refusal ? result.refusal->text : "", c.message);
    }
}

TEST(NewModuleName, CaptionsIconsAndFocusFollowTheCheck) {
    const auto empty = CheckNewModuleName("", 0).refusal;
    EXPECT_EQ(empty->caption, "ОШИБКА");
    EXPECT_EQ(empty->icon, ui::MessageIcon::Error);
    EXPECT_TRUE(empty->focusName);
    const auto tooLong = CheckNewModuleName(std::string(80, 'x'), 0).refusal;
    EXPECT_EQ(tooLong->caption, "ИСР VELMOR");
    EXPECT_EQ(tooLong->icon, ui::MessageIcon::Exclamation);
    const auto invalid = CheckNewModuleName("1x", 0).refusal;
    EXPECT_EQ(invalid->caption, "ИСР VELMOR");
    EXPECT_EQ(invalid->icon, ui::MessageIcon::Exclamation);
    // No kind marked is the last check: a good name gets that far and the focus stays where it was.
    const auto noKind = CheckNewModuleName("Main", 0, false).refusal;
    // Stops the test here if there is no refusal, because the lines below dereference it.
    ASSERT_TRUE(noKind);
    EXPECT_EQ(noKind->text, "Не указан тип создаваемого модуля");
    EXPECT_EQ(noKind->caption, "ОШИБКА");
    EXPECT_FALSE(noKind->focusName);
    // With both faults present the bad characters are reported, which shows that the name is
    // checked before the kind.
    EXPECT_EQ(CheckNewModuleName("1x", 0, false).refusal->text, BadCharacters);
}

TEST(NewModuleName, KindsInListOrder) {
    const auto kinds = ModuleKinds();
    ASSERT_EQ(kinds.size(), 5u);
    EXPECT_STREQ(kinds[0].text, "Программа ФБД");
    EXPECT_STREQ(kinds[3].text, "Алгоблок ФБД");
    EXPECT_EQ(kinds[3].unitKind, 9);
    EXPECT_STREQ(kinds[4].text, "Файл СТ");
    EXPECT_EQ(kinds[4].language, 32);
    EXPECT_STREQ(ModuleKindExtension(4), ".lg");
    EXPECT_STREQ(ModuleKindExtension(2), ".dfb");
}

} // namespace

} // namespace studio
