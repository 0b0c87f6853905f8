#pragma once
// The numbers an intermediate variable may take, 1 to 9999, as a list the pickers' sorted index reads.

#include "studio/dictionaries/VariableList.h"

#include <cstdint>
#include <vector>

namespace debugging {

class TempVarList : public studio::NumberedList {
public:
    static constexpr std::int32_t LastNumber = 9999;

    TempVarList() { Fill(); }

    void Refill() { Fill(); }
    void Fill();
    void Clear() { numbers_.clear(); }

    std::int32_t GetCount() const override { return static_cast<std::int32_t>(numbers_.size()); }
    // 0 out of range.
    std::int32_t GetNumber(std::int32_t i) const override;
    // Appends 0 .. count - 1; the count.
    unsigned GetIndexList(std::vector<int>& out) const;

private:
    std::vector<std::int32_t> numbers_;
};

// Appends 0 .. count - 1 to out, reserving first; the count. Every source of the pickers lists its indexes so.
unsigned AppendIndexes(std::int32_t count, std::vector<int>& out);

} // namespace debugging
