/*
 * Takes whole folders out of the object-type tree and rebuilds them later from flat records.
 * Remove stores each folder followed by its direct children, and Restore replays the records in
 * that order, finding parents and neighbours by text because the old items are gone. Remove begins
 * by discarding earlier records, so Restore has to come before a second Remove.
 */
#include "studio/xref/RemovedKindItems.h"

#include <algorithm>
#include <array>

namespace studio {

namespace {

constexpr std::array<const char*, 3> NotDuplicable = {"Глоб.константы", "Лок.константы", "Функции"};

bool IsNotDuplicable(const std::string& text) {
    return std::find(NotDuplicable.begin(), NotDuplicable.end(), text) != NotDuplicable.end();
}

RemovedKindItem Record(const CheckTree::Item& item, const CheckTree::Item* previous) {
    return {item.parent ? item.parent->text : std::string(),
            previous ? previous->text : std::string(),
            previous != nullptr,
            item.checked,
            item.kind,
            item.text};
}

} // namespace

void RemovedKindItems::Remove(CheckTree& kinds) {
    removed_.clear();
    if (kinds.TopLevel().empty())
        return;
    const CheckTree::Item& root = *kinds.TopLevel().front();
    std::vector<const CheckTree::Item*> taken;
    const CheckTree::Item* previous = nullptr;
    for (const auto& folder : root.children) {
        if (IsNotDuplicable(folder->text)) {
            removed_.push_back(Record(*folder, previous));
            const CheckTree::Item* previousChild = nullptr;
            for (const auto& child : folder->children) {
                removed_.push_back(Record(*child, previousChild));
                previousChild = child.get();
            }
            taken.push_back(folder.get());
        }
        // Folders being removed count as neighbours too: "Лок.константы" records "Глоб.константы",
        // which Restore has already put back when it is needed.
        previous = folder.get();
    }
    // Deleted only after the loop, as erasing from root.children would invalidate the iteration
    // and leave `previous` dangling.
    for (const CheckTree::Item* folder : taken)
        kinds.Remove(*folder);
}

void RemovedKindItems::Restore(CheckTree& kinds) {
    for (const RemovedKindItem& item : removed_) {
        CheckTree::Item* parent = kinds.FindWithinThreeLevels(item.parentText);
        if (!parent)
            continue;
        const CheckTree::Item* previous = nullptr;
        if (item.hadPrevious) {
            const auto& siblings = parent->children;
            const auto found = std::find_if(siblings.begin(), siblings.end(),
                                            [&](const auto& sibling) { return sibling->text == item.previousText; });
            // A neighbour that cannot be found makes the item its parent's first child.
            previous = found == siblings.end() ? nullptr : found->get();
        }
        CheckTree::Item& restored = kinds.InsertAfter(parent, previous, item.text, item.checked);
        restored.kind = item.kind;
    }
    removed_.clear();
}

} // namespace studio
