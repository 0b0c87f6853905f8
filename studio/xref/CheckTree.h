#pragma once
// A tree with a check box on every item, as the cross-reference tool's panes hold it: the search area (programs
// and their units, each with its unit id), the object kinds and the duplicate kinds (each leaf with the kind it
// stands for). The panes show it; the collector and the click rules work on it without a window.

#include "studio/xref/KindRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace studio {

class CheckTree {
public:
    struct Item {
        std::string text;
        bool checked = false;
        std::uint32_t unitId = 0;
        std::optional<KindRecord> kind;
        Item* parent = nullptr;
        std::vector<std::unique_ptr<Item>> children;
    };

    void Clear() { top_.clear(); }
    bool Empty() const { return top_.empty(); }

    // Appends a new item to the parent's children (to the top level for a null parent).
    Item& Append(Item* parent, std::string text, bool checked);
    // Inserts a new item right after `previous`, or as the parent's first child when `previous` is null.
    Item& InsertAfter(Item* parent, const Item* previous, std::string text, bool checked);
    // Deletes the item with its children.
    void Remove(const Item& item);

    const std::vector<std::unique_ptr<Item>>& TopLevel() const { return top_; }
    const std::vector<std::unique_ptr<Item>>& ChildrenOf(const Item* parent) const;
    // The first item with exactly this text among the top level, their children and their children's children.
    Item* FindWithinThreeLevels(const std::string& text) const;

    static void SetCheckRecursive(Item& item, bool checked);
    int CountChecked() const;
    // The texts of every checked item, at any depth, in tree order.
    std::vector<std::string> CheckedTexts() const;

private:
    std::vector<std::unique_ptr<Item>>& ChildList(Item* parent) { return parent ? parent->children : top_; }

    std::vector<std::unique_ptr<Item>> top_;
};

} // namespace studio
