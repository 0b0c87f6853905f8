/*
 * Edits, searches and counts a tree whose items are owned by their parent's child vector, or by
 * the top-level vector when they have no parent. Insertion and removal both pick that vector
 * through ChildList. Each item is its own heap allocation, so references to items survive changes
 * to the vectors around them until the item itself is deleted. Walk gives the counting and listing
 * methods one shared order, parent before children.
 */
#include "studio/xref/CheckTree.h"

#include <algorithm>
#include <functional>

namespace studio {

namespace {

void Walk(const std::vector<std::unique_ptr<CheckTree::Item>>& items,
          const std::function<void(const CheckTree::Item&)>& visit) {
    for (const auto& item : items) {
        visit(*item);
        Walk(item->children, visit);
    }
}

} // namespace

CheckTree::Item& CheckTree::Append(Item* parent, std::string text, bool checked) {
    auto& list = ChildList(parent);
    list.push_back(std::make_unique<Item>(Item{std::move(text), checked, 0, std::nullopt, parent, {}}));
    return *list.back();
}

CheckTree::Item& CheckTree::InsertAfter(Item* parent, const Item* previous, std::string text, bool checked) {
    auto& list = ChildList(parent);
    auto position = list.begin();
    if (previous) {
        position = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.get() == previous; });
        // A `previous` that is not among the parent's children puts the new item last; stepping
        // past end() would be out of range.
        position = position == list.end() ? list.end() : position + 1;
    }
    const auto inserted =
        list.insert(position, std::make_unique<Item>(Item{std::move(text), checked, 0, std::nullopt, parent, {}}));
    return **inserted;
}

void CheckTree::Remove(const Item& item) {
    auto& list = ChildList(item.parent);
    // Only addresses are compared, so the item is never read while it is being destroyed; the
    // caller's reference dangles afterwards.
    std::erase_if(list, [&](const auto& candidate) { return candidate.get() == &item; });
}

const std::vector<std::unique_ptr<CheckTree::Item>>& CheckTree::ChildrenOf(const Item* parent) const {
    return parent ? parent->children : top_;
}

// Searches a whole branch before its next sibling, so where leaf texts repeat under several
// folders the earliest folder's leaf is returned.
CheckTree::Item* CheckTree::FindWithinThreeLevels(const std::string& text) const {
    for (const auto& top : top_) {
        if (top->text == text)
            return top.get();
        for (const auto& child : top->children) {
            if (child->text == text)
                return child.get();
            for (const auto& grandchild : child->children) {
                if (grandchild->text == text)
                    return grandchild.get();
            }
        }
    }
    return nullptr;
}

void CheckTree::SetCheckRecursive(Item& item, bool checked) {
    item.checked = checked;
    for (auto& child : item.children)
        SetCheckRecursive(*child, checked);
}

int CheckTree::CountChecked() const {
    int count = 0;
    Walk(top_, [&](const Item& item) { count += item.checked ? 1 : 0; });
    return count;
}

std::vector<std::string> CheckTree::CheckedTexts() const {
    std::vector<std::string> texts;
    Walk(top_, [&](const Item& item) {
        if (item.checked)
            texts.push_back(item.text);
    });
    return texts;
}

} // namespace studio
