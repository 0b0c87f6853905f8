// The object-type and duplicate-kind trees: the two kind tables, check propagation on a click, the duplicate kinds
// following the checked kinds, and the non-duplicable kinds leaving and coming back in place.

#include "studio/xref/KindTrees.h"

#include "studio/xref/RemovedKindItems.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Searches only the folders directly under the first root. A missing name throws, so the test ends
// with that name in the message instead of going on with a bad reference.
CheckTree::Item& Folder(CheckTree& tree, const std::string& text) {
    for (const auto& folder : tree.TopLevel()[0]->children) {
        if (folder->text == text)
            return *folder;
    }
    throw std::runtime_error("no folder " + text);
}

std::vector<std::string> Texts(const std::vector<std::unique_ptr<CheckTree::Item>>& items) {
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(item->text);
    return texts;
}

TEST(KindTreesTest, OlderPlatformsListThreeTypesAndNewerOnesEveryType) {
    CheckTree basic;
    BuildObjectKindTree(basic, false);
    CheckTree full;
    BuildObjectKindTree(full, true);
    EXPECT_EQ(
        Texts(basic.TopLevel()[0]->children),
        (std::vector<std::string>{"Переменные БД", "Промежуточные переменные", "Глобальные переменные",
                                  "Глоб.переменные массива", "Локальные переменные", "Лок.переменные массива",
                                  "Глоб.константы", "Лок.константы", "Системные таймеры", "Функции", "Алгоблоки"}));
    EXPECT_EQ(Texts(Folder(basic, "Переменные БД").children), (std::vector<std::string>{"ВА", "АВ", "ВД", "ДВ", "РВ"}));
    EXPECT_EQ(Folder(basic, "Переменные БД").children[4]->kind, (KindRecord{4, 292, 0, 1}));
    // Older platforms list Вещ32, Цел16 and Лог, and constants add Стр to them.
    EXPECT_EQ(Texts(Folder(basic, "Лок.константы").children),
              (std::vector<std::string>{"Вещ32", "Цел16", "Лог", "Стр"}));
    EXPECT_EQ(Folder(basic, "Лок.константы").children[3]->kind, (KindRecord{2, 304, 0, 2}));
    EXPECT_EQ(Texts(Folder(full, "Глоб.переменные массива").children),
              (std::vector<std::string>{"Вещ32", "Вещ64", "Цел8", "Цел16", "Цел32", "Лог"}));
    // In the records checked in this file the last field is 1 for variables and timers, 2 for
    // constants, 3 for functions and 4 for algoblocks; the last two have 0 in the other fields.
    EXPECT_EQ(Folder(full, "Глоб.переменные массива").children[1]->kind, (KindRecord{1, 314, 1, 1}));
    EXPECT_EQ(Folder(full, "Системные таймеры").children[2]->kind, (KindRecord{3, 300, 0, 1}));
    EXPECT_EQ(Folder(full, "Алгоблоки").kind, (KindRecord{0, 0, 0, 4}));
    EXPECT_EQ(full.CountChecked(), static_cast<int>(full.CheckedTexts().size()));
}

// The tests rely on the built object-type tree starting out checked: a first click on a folder
// clears it.
class KindClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildObjectKindTree(kinds, false);
        BuildDuplicateKindTree(duplicates);
    }
    // ToggleObjectKind flips the item's own check and also updates its folder, the root and the
    // duplicate tree, so a test passes the item as it stands.
    void Click(CheckTree::Item& item) { ToggleObjectKind(kinds, item, duplicates); }
    CheckTree::Item& Root() { return *kinds.TopLevel()[0]; }

    CheckTree kinds;
    CheckTree duplicates;
};

TEST_F(KindClickTest, UncheckingTheLastTypeUnchecksItsFolderAndThenTheRoot) {
    // From a cleared tree, one click on a type checks it, its folder and the root. The second
    // click removes the only check left, so both parents must clear again.
    CheckTree::SetCheckRecursive(Root(), false);
    CheckTree::Item& globals = Folder(kinds, "Глобальные переменные");
    Click(*globals.children[0]);
    EXPECT_TRUE(globals.checked);
    EXPECT_TRUE(Root().checked);
    Click(*globals.children[0]);
    EXPECT_FALSE(globals.checked);
    EXPECT_FALSE(Root().checked);
}

TEST_F(KindClickTest, AFolderClickChecksItsChildrenAndLeavesSiblingsAlone) {
    CheckTree::Item& locals = Folder(kinds, "Локальные переменные");
    Click(locals);
    EXPECT_FALSE(locals.checked);
    for (const auto& child : locals.children)
        EXPECT_FALSE(child->checked);
    EXPECT_TRUE(Folder(kinds, "Глобальные переменные").checked);
    EXPECT_TRUE(Root().checked);
}

TEST_F(KindClickTest, DuplicateKindsFollowTheCheckedKinds) {
    // These six are the variable folders. Constants and functions stay checked throughout, and the
    // empty list further down shows that they have no duplicate kind of their own.
    for (const char* folder : {"Переменные БД", "Промежуточные переменные", "Глобальные переменные",
                               "Глоб.переменные массива", "Локальные переменные", "Лок.переменные массива"})
        Click(Folder(kinds, folder));
    EXPECT_EQ(Texts(duplicates.TopLevel()), (std::vector<std::string>{"Алгоблоки", "Системные таймеры"}));

    Click(Folder(kinds, "Алгоблоки"));
    Click(Folder(kinds, "Системные таймеры"));
    EXPECT_TRUE(duplicates.TopLevel().empty());

    // One variable folder is enough to bring back both the source and the receiver kind.
    Click(Folder(kinds, "Локальные переменные"));
    EXPECT_EQ(Texts(duplicates.TopLevel()), (std::vector<std::string>{"Переменные-источники", "Переменные-приёмники"}));
    EXPECT_TRUE(duplicates.TopLevel()[0]->checked);
    EXPECT_EQ(duplicates.TopLevel()[1]->kind->kind, ObjectKind::ReceiverVariables);

    Click(Folder(kinds, "Системные таймеры"));
    EXPECT_EQ(Texts(duplicates.TopLevel()),
              (std::vector<std::string>{"Переменные-источники", "Переменные-приёмники", "Системные таймеры"}));
}

TEST_F(KindClickTest, DuplicateModeTakesOutTheNonDuplicableKindsAndPutsThemBackInPlace) {
    CheckTree::Item& constants = Folder(kinds, "Лок.константы");
    // Set directly, not through Click, so only this one check changes and its folder stays as it
    // was.
    constants.children[1]->checked = false;
    const auto before = Texts(Root().children);

    RemovedKindItems removed;
    removed.Remove(kinds);
    // Three of the eleven folders go: both constant folders and the functions.
    EXPECT_EQ(Texts(Root().children),
              (std::vector<std::string>{"Переменные БД", "Промежуточные переменные", "Глобальные переменные",
                                        "Глоб.переменные массива", "Локальные переменные", "Лок.переменные массива",
                                        "Системные таймеры", "Алгоблоки"}));

    removed.Restore(kinds);
    // The functions stood between the timers and the algoblocks, so Restore has to insert at the
    // old positions; appending at the end would fail here.
    EXPECT_EQ(Texts(Root().children), before);
    // Looked up anew, so the test doesn't depend on the reference taken before Remove still naming
    // an item of the tree.
    CheckTree::Item& restored = Folder(kinds, "Лок.константы");
    EXPECT_EQ(Texts(restored.children), (std::vector<std::string>{"Вещ32", "Цел16", "Лог", "Стр"}));
    EXPECT_FALSE(restored.children[1]->checked) << "the old checks come back";
    EXPECT_TRUE(restored.children[0]->checked);
    EXPECT_EQ(restored.children[3]->kind, (KindRecord{2, 304, 0, 2}));
    EXPECT_EQ(Folder(kinds, "Функции").kind, (KindRecord{0, 0, 0, 3}));
    // Restore must leave nothing held back, or the same folders could be put in again later.
    EXPECT_TRUE(removed.Items().empty());
}

} // namespace
} // namespace studio
