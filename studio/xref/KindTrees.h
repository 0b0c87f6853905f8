#pragma once
// The object-type tree and the duplicate-kind tree of the cross-reference tool, and what a click on a check box of
// the object-type tree does to both.

#include "studio/xref/CheckTree.h"

namespace studio {

// The kinds of objects under the root "Все объекты", every item checked. Platforms from version 8 on know every
// numeric type; older ones only Вещ32, Цел16 and Лог.
void BuildObjectKindTree(CheckTree& tree, bool allTypes);
// "Переменные-источники", "Переменные-приёмники", "Алгоблоки" and "Системные таймеры", checked.
void BuildDuplicateKindTree(CheckTree& tree);

// A click on the check box of `item`: the item and its descendants take the opposite check, its ancestors follow
// their children, the root follows the tree, and the duplicate kinds that the checked kinds allow are brought in
// step.
void ToggleObjectKind(CheckTree& kinds, CheckTree::Item& item, CheckTree& duplicates);

} // namespace studio
