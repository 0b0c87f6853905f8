/*
 * Builds the two check trees and keeps the second in step with the first. Leaves and childless
 * folders carry the KindRecord they stand for; the root and the folders with children carry none.
 * A toggle spreads the new check downwards, recomputes the ancestors upwards, and only then reads
 * the folders' checks to add or remove duplicate kinds. ToggleObjectKind relies on the folder
 * positions and texts set by BuildObjectKindTree, so a change to one must be carried into the
 * other.
 */
#include "studio/xref/KindTrees.h"

#include "common/ValueTypes.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace studio {

namespace {

struct TypeLeaf {
    const char* text;
    std::int32_t typeCode;
};

using common::ValueTypeId;

constexpr std::array BasicVariableTypes = {ValueTypeId::Real32, ValueTypeId::Integer16, ValueTypeId::Logical};
constexpr std::array AllVariableTypes = {ValueTypeId::Real32,    ValueTypeId::Real64,    ValueTypeId::Integer8,
                                         ValueTypeId::Integer16, ValueTypeId::Integer32, ValueTypeId::Logical};

// A folder with one leaf per value type; its scope and kind are copied into the KindRecord of
// every leaf.
struct TypedFolder {
    const char* text;
    std::int32_t scope;
    std::int32_t isArray;
    std::int32_t kind;
};

// The four variable folders must stay ahead of the constants: with the two folders built before
// them they fill the positions that VariableFolderCount covers.
constexpr std::array<TypedFolder, 6> TypedFolders = {{
    {"Глобальные переменные", 1, 0, ObjectKind::Variables},
    {"Глоб.переменные массива", 1, 1, ObjectKind::Variables},
    {"Локальные переменные", 2, 0, ObjectKind::Variables},
    {"Лок.переменные массива", 2, 1, ObjectKind::Variables},
    {"Глоб.константы", 1, 0, ObjectKind::Constants},
    {"Лок.константы", 2, 0, ObjectKind::Constants},
}};

// The first six folders under the root hold variables; what the duplicate kinds follow.
constexpr std::size_t VariableFolderCount = 6;

void AddLeaf(CheckTree& tree, CheckTree::Item& folder, std::string text, KindRecord kind) {
    tree.Append(&folder, std::move(text), true).kind = kind;
}

// A missing kind is appended at the end, checked; one already present keeps its place and its
// check. A kind that was removed and is wanted again therefore returns checked, whatever its check
// was before.
void EnsureDuplicateKind(CheckTree& duplicates, const char* text, std::int32_t kind, bool wanted) {
    const auto& items = duplicates.TopLevel();
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->text == text; });
    if (wanted && found == items.end())
        duplicates.Append(nullptr, text, true).kind = KindRecord{0, 0, 0, kind};
    else if (!wanted && found != items.end())
        duplicates.Remove(**found);
}

bool AnyChecked(const std::vector<std::unique_ptr<CheckTree::Item>>& items) {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item->checked; });
}

} // namespace

void BuildObjectKindTree(CheckTree& tree, bool allTypes) {
    tree.Clear();
    CheckTree::Item& root = tree.Append(nullptr, "Все объекты", true);
    CheckTree::Item& database = tree.Append(&root, "Переменные БД", true);
    for (const TypeLeaf leaf : {TypeLeaf{"ВА", 290}, {"АВ", 291}, {"ВД", 293}, {"ДВ", 294}, {"РВ", 292}})
        AddLeaf(tree, database, leaf.text, {4, leaf.typeCode, 0, ObjectKind::Variables});
    CheckTree::Item& intermediate = tree.Append(&root, "Промежуточные переменные", true);
    for (const TypeLeaf leaf : {TypeLeaf{"ПВ", 295}, {"ПЦ", 296}, {"ПЛ", 297}})
        AddLeaf(tree, intermediate, leaf.text, {3, leaf.typeCode, 0, ObjectKind::Variables});
    for (const TypedFolder& typed : TypedFolders) {
        CheckTree::Item& folder = tree.Append(&root, typed.text, true);
        const auto addType = [&](ValueTypeId id, std::int32_t isArray) {
            const common::ValueType& type = common::ValueTypeOf(id);
            AddLeaf(tree, folder, std::string(type.name), {typed.scope, type.typeCode, isArray, typed.kind});
        };
        // With allTypes a variable folder gets six leaves and a constant folder seven, counting
        // the string type added below; without it, three and four.
        if (allTypes) {
            for (const ValueTypeId id : AllVariableTypes)
                addType(id, typed.isArray);
        } else {
            for (const ValueTypeId id : BasicVariableTypes)
                addType(id, typed.isArray);
        }
        if (typed.kind == ObjectKind::Constants)
            addType(ValueTypeId::String, 0);
    }
    CheckTree::Item& timers = tree.Append(&root, "Системные таймеры", true);
    for (const TypeLeaf leaf : {TypeLeaf{"ТС", 298}, {"ТМ", 299}, {"ТЧ", 300}})
        AddLeaf(tree, timers, leaf.text, {3, leaf.typeCode, 0, ObjectKind::Variables});
    tree.Append(&root, "Функции", true).kind = KindRecord{0, 0, 0, ObjectKind::Functions};
    tree.Append(&root, "Алгоблоки", true).kind = KindRecord{0, 0, 0, ObjectKind::Algoblocks};
}

void BuildDuplicateKindTree(CheckTree& tree) {
    tree.Clear();
    tree.Append(nullptr, "Переменные-источники", true).kind = KindRecord{0, 0, 0, ObjectKind::SourceVariables};
    tree.Append(nullptr, "Переменные-приёмники", true).kind = KindRecord{0, 0, 0, ObjectKind::ReceiverVariables};
    tree.Append(nullptr, "Алгоблоки", true).kind = KindRecord{0, 0, 0, ObjectKind::Algoblocks};
    tree.Append(nullptr, "Системные таймеры", true).kind = KindRecord{0, 0, 0, ObjectKind::SystemTimers};
}

void ToggleObjectKind(CheckTree& kinds, CheckTree::Item& item, CheckTree& duplicates) {
    CheckTree::SetCheckRecursive(item, !item.checked);
    // Works from the item up to the root, since a parent's check is computed from children that
    // must already be settled. Of the five leaves in "Переменные БД", clearing four keeps the
    // folder checked and clearing the fifth unchecks it.
    for (CheckTree::Item* child = &item; child->parent; child = child->parent)
        child->parent->checked = AnyChecked(child->parent->children);
    if (kinds.TopLevel().empty())
        return;
    CheckTree::Item& root = *kinds.TopLevel().front();
    // CountChecked includes the root, so its own check is taken off first. With a single leaf left
    // checked the count is leaf, folder and root: 3 - 1 = 2, and the root stays checked.
    root.checked = kinds.CountChecked() - (root.checked ? 1 : 0) > 0;

    bool variables = false;
    bool timers = false;
    bool algoblocks = false;
    for (std::size_t number = 0; number < root.children.size(); ++number) {
        const CheckTree::Item& folder = *root.children[number];
        if (!folder.checked)
            continue;
        // Positions 0 and 1 are the database and intermediate variables, 2 to 5 the global and
        // local ones with their arrays; the constants at 6 and 7 do not count.
        variables = variables || number < VariableFolderCount;
        // Matched by text because positions after the variables can shift: with both constant
        // folders taken out, the timers move from 8 to 6.
        timers = timers || folder.text == "Системные таймеры";
        algoblocks = algoblocks || folder.text == "Алгоблоки";
    }
    EnsureDuplicateKind(duplicates, "Переменные-источники", ObjectKind::SourceVariables, variables);
    EnsureDuplicateKind(duplicates, "Переменные-приёмники", ObjectKind::ReceiverVariables, variables);
    EnsureDuplicateKind(duplicates, "Алгоблоки", ObjectKind::Algoblocks, algoblocks);
    EnsureDuplicateKind(duplicates, "Системные таймеры", ObjectKind::SystemTimers, timers);
}

} // namespace studio
