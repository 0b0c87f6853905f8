#pragma once
// One property of the style items a style page edits: the values the caller stored, and the items whose value the
// user changed. A change counts only where the caller gave a value and the new one differs, so a property the
// caller left out never gains a value through the dialog.

#include <map>
#include <set>

namespace studio {

template <class Value> class StyleValueMap {
public:
    // Replaces the item's value without marking it changed.
    void Store(int item, const Value& value) { values_[item] = value; }
    bool Read(int item, Value& value) const {
        const auto found = values_.find(item);
        if (found == values_.end())
            return false;
        value = found->second;
        return true;
    }
    const Value* Find(int item) const {
        const auto found = values_.find(item);
        return found == values_.end() ? nullptr : &found->second;
    }
    bool Has(int item) const { return values_.contains(item); }
    bool IsChanged(int item) const { return changed_.contains(item); }
    // The tracked change; true when it took.
    bool Change(int item, const Value& value) {
        const auto found = values_.find(item);
        if (found == values_.end() || found->second == value)
            return false;
        found->second = value;
        changed_.insert(item);
        return true;
    }
    void Clear() {
        values_.clear();
        changed_.clear();
    }
    // Every stored value, for a pass over all items.
    std::map<int, Value>& Values() { return values_; }

private:
    std::map<int, Value> values_;
    std::set<int> changed_;
};

} // namespace studio
