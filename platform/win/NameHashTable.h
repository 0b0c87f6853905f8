#pragma once
// A table of entries keyed by name in any letter case, equal and hashed as lstrcmpiA weighs names, for tables whose
// order nothing reads. Open addressing over a power-of-two array of slots: each slot holds a tag of the name's hash
// beside the index of its entry, so a lookup hashes the name once, reads the slots from the tag's home on and compares
// a name only where the tag matches; a miss usually costs one read of the slots and a hit one more, of the entry.
// Entries live in chunks that never move: a reference to an entry stays valid until the entry is erased or the table
// cleared, whatever is inserted meanwhile (callers hand out references into values).

#include "platform/win/AnsiCompare.h"
#include "platform/win/HashedName.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace win {

template <class Entry> class NameHashTable {
    static constexpr bool kIsMap = !std::is_same_v<Entry, const std::string>;

    template <bool kConst> class Iterator {
        using Table = std::conditional_t<kConst, const NameHashTable, NameHashTable>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<Entry>;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<kConst, const Entry*, Entry*>;
        using reference = std::conditional_t<kConst, const Entry&, Entry&>;

        Iterator() = default;
        operator Iterator<true>() const
            requires(!kConst)
        {
            return Iterator<true>(table_, index_, entry_);
        }

        reference operator*() const { return *entry_; }
        pointer operator->() const { return entry_; }
        Iterator& operator++() {
            ++index_;
            SkipErased();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        friend class NameHashTable;
        template <bool> friend class Iterator;
        Iterator(Table* table, std::uint32_t index, pointer entry) : table_(table), index_(index), entry_(entry) {}
        // The first entry at or after index.
        Iterator(Table* table, std::uint32_t index) : table_(table), index_(index) { SkipErased(); }

        void SkipErased() {
            entry_ = nullptr;
            for (; index_ < table_->used_; ++index_) {
                if (auto& cell = table_->Cell(index_)) {
                    entry_ = &*cell;
                    return;
                }
            }
        }

        Table* table_ = nullptr;
        std::uint32_t index_ = 0;
        pointer entry_ = nullptr;
    };

public:
    using value_type = std::remove_const_t<Entry>;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    NameHashTable() = default;
    template <class InputIt> NameHashTable(InputIt first, InputIt last) { insert(first, last); }
    NameHashTable(NameHashTable&&) noexcept = default;
    NameHashTable& operator=(NameHashTable&&) noexcept = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, used_, nullptr); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, used_, nullptr); }

    // An empty table hashes no name.
    iterator find(std::string_view name) { return empty() ? end() : find(HashedName(name)); }
    const_iterator find(std::string_view name) const { return empty() ? end() : find(HashedName(name)); }
    bool contains(std::string_view name) const { return !empty() && contains(HashedName(name)); }
    iterator find(const HashedName& name) { return At(FindSlot(name)); }
    const_iterator find(const HashedName& name) const { return At(FindSlot(name)); }
    bool contains(const HashedName& name) const { return FindSlot(name) != kNoSlot; }

    // The entry of the name, made from the name and args when there is none (then the name is taken, else left).
    template <class Key, class... Args>
    std::pair<iterator, bool> try_emplace(Key&& name, Args&&... args)
        requires kIsMap
    {
        return Emplace(std::forward<Key>(name), std::piecewise_construct, std::forward_as_tuple(std::forward<Key>(name)),
                       std::forward_as_tuple(std::forward<Args>(args)...));
    }

    // As try_emplace: a name already present keeps its value.
    template <class Key, class Value>
    std::pair<iterator, bool> emplace(Key&& name, Value&& value)
        requires kIsMap
    {
        return try_emplace(std::forward<Key>(name), std::forward<Value>(value));
    }

    template <class Key, class Value>
    std::pair<iterator, bool> insert_or_assign(Key&& name, Value&& value)
        requires kIsMap
    {
        auto result = try_emplace(std::forward<Key>(name), std::forward<Value>(value));
        if (!result.second) {
            result.first->second = std::forward<Value>(value);
        }
        return result;
    }

    template <class Key>
    auto& operator[](Key&& name)
        requires kIsMap
    {
        return try_emplace(std::forward<Key>(name)).first->second;
    }

    template <class Key>
    std::pair<iterator, bool> insert(Key&& name)
        requires(!kIsMap)
    {
        return Emplace(std::forward<Key>(name), std::forward<Key>(name));
    }

    template <class InputIt> void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) {
            if constexpr (kIsMap) {
                try_emplace(first->first, first->second);
            } else {
                insert(*first);
            }
        }
    }

    std::size_t erase(std::string_view name) {
        if (empty()) {
            return 0;
        }
        std::size_t hole = FindSlot(HashedName(name));
        if (hole == kNoSlot) {
            return 0;
        }
        const std::uint32_t index = slots_[hole].entry - 1;
        free_.push_back(index); // first: should it throw, the table is as it was
        Cell(index).reset();
        --size_;
        // Backward shift: a later slot of the run moves into the hole unless its home lies after the hole, so every
        // run stays unbroken from its home and no slot is marked as erased.
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t next = (hole + 1) & mask; slots_[next].entry != 0; next = (next + 1) & mask) {
            const std::size_t home = Home(slots_[next].tag);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
        return 1;
    }

    // Keeps the slots and chunks for the entries to come.
    void clear() {
        for (std::uint32_t index = 0; index < used_; ++index) {
            Cell(index).reset();
        }
        std::fill(slots_.begin(), slots_.end(), Slot{});
        free_.clear();
        used_ = 0;
        size_ = 0;
    }

private:
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t entry = 0; // index + 1; 0 when the slot is free
    };

    static constexpr std::size_t kNoSlot = ~std::size_t{0};
    static constexpr unsigned kFirstChunkBits = 3; // chunk c holds 8 << c entries
    static constexpr std::size_t kFirstCapacity = 8;

    static const std::string& NameOf(const std::string& name) { return name; }
    template <class Value> static const std::string& NameOf(const std::pair<const std::string, Value>& entry) {
        return entry.first;
    }

    std::size_t Home(std::uint32_t tag) const { return tag >> shift_; }

    std::optional<Entry>& Cell(std::uint32_t index) const {
        const auto chunk = static_cast<unsigned>(std::bit_width((index >> kFirstChunkBits) + 1) - 1);
        const std::uint32_t first = ((1U << chunk) - 1) << kFirstChunkBits;
        return chunks_[chunk][index - first];
    }

    std::size_t FindSlot(const HashedName& name) const {
        if (slots_.empty()) {
            return kNoSlot;
        }
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = Home(name.Tag());; slot = (slot + 1) & mask) {
            const Slot found = slots_[slot];
            if (found.entry == 0) {
                return kNoSlot;
            }
            if (found.tag == name.Tag() && EqualNoCase(NameOf(*Cell(found.entry - 1)), name.Text())) {
                return slot;
            }
        }
    }

    iterator At(std::size_t slot) {
        if (slot == kNoSlot) {
            return end();
        }
        const std::uint32_t index = slots_[slot].entry - 1;
        return iterator(this, index, &*Cell(index));
    }

    const_iterator At(std::size_t slot) const {
        if (slot == kNoSlot) {
            return end();
        }
        const std::uint32_t index = slots_[slot].entry - 1;
        return const_iterator(this, index, &*Cell(index));
    }

    // The name's entry, made from args when there is none.
    template <class Key, class... Args> std::pair<iterator, bool> Emplace(const Key& name, Args&&... args) {
        const HashedName hashed{std::string_view(name)};
        const std::uint32_t tag = hashed.Tag();
        if (const std::size_t slot = FindSlot(hashed); slot != kNoSlot) {
            return {At(slot), false};
        }
        if ((size_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::uint32_t index = MakeEntry(std::forward<Args>(args)...);
        Place(Slot{tag, index + 1});
        ++size_;
        return {iterator(this, index, &*Cell(index)), true};
    }

    // Constructs an entry in an erased one's place or after the last; nothing changes when construction throws.
    template <class... Args> std::uint32_t MakeEntry(Args&&... args) {
        const bool reuse = !free_.empty();
        const std::uint32_t index = reuse ? free_.back() : used_;
        if (!reuse && index == (((std::size_t{1} << chunks_.size()) - 1) << kFirstChunkBits)) {
            chunks_.push_back(std::make_unique<std::optional<Entry>[]>(kFirstCapacity << chunks_.size()));
        }
        Cell(index).emplace(std::forward<Args>(args)...);
        if (reuse) {
            free_.pop_back();
        } else {
            ++used_;
        }
        return index;
    }

    // Twice the slots (at most half of them in use), each slot moved by its tag.
    void Grow() {
        const std::size_t capacity = slots_.empty() ? kFirstCapacity : slots_.size() * 2;
        if (capacity > (std::size_t{1} << 32)) {
            throw std::length_error("name table too large");
        }
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        shift_ = 32 - static_cast<unsigned>(std::countr_zero(capacity));
        for (const Slot& moved : old) {
            if (moved.entry != 0) {
                Place(moved);
            }
        }
    }

    // Puts a slot in the first free one from its tag's home on.
    void Place(const Slot& placed) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = Home(placed.tag);
        while (slots_[slot].entry != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = placed;
    }

    std::vector<Slot> slots_;
    unsigned shift_ = 32;
    std::vector<std::unique_ptr<std::optional<Entry>[]>> chunks_;
    std::vector<std::uint32_t> free_; // erased entries, for the next insertions
    std::uint32_t used_ = 0;          // entries made, erased ones included
    std::size_t size_ = 0;
};

using NameHashSet = NameHashTable<const std::string>;
template <class Value> using NameHashMap = NameHashTable<std::pair<const std::string, Value>>;

// The entries of a hashed name table whose names keep passes, in the ordering's order, where a walk over them shows in
// an output.
template <class Value, class Keep>
std::vector<const typename NameHashMap<Value>::value_type*> InNameOrder(const NameHashMap<Value>& table, Keep keep) {
    std::vector<const typename NameHashMap<Value>::value_type*> entries;
    for (const auto& entry : table) {
        if (keep(entry.first)) {
            entries.push_back(&entry);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto* left, const auto* right) { return lstrcmpiA(left->first, right->first) < 0; });
    return entries;
}

template <class Value>
std::vector<const typename NameHashMap<Value>::value_type*> InNameOrder(const NameHashMap<Value>& table) {
    return InNameOrder(table, [](const std::string&) { return true; });
}

} // namespace win
