#pragma once
// The words a name in a dictionary must not be, and the two-letter prefixes that make a name with nothing but
// digits after them a system variable's. The IDE answers from its keyword store; the grid is linked by programs
// without the IDE, so whoever shows dictionaries in a grid hands it these answers. A grid that is given none
// knows no reserved names.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ui {

class ReservedNames {
public:
    virtual ~ReservedNames() = default;
    // Both compare ignoring letter case, Cyrillic included.
    virtual bool IsKeyWord(std::string_view name) const = 0;
    virtual bool IsSystemPrefix(std::string_view prefix) const = 0;
};

// Reserved names from two lists the caller fills.
class ReservedNameList : public ReservedNames {
public:
    ReservedNameList() = default;
    ReservedNameList(const std::vector<std::string>& keyWords, const std::vector<std::string>& prefixes);

    bool IsKeyWord(std::string_view name) const override;
    bool IsSystemPrefix(std::string_view prefix) const override;

private:
    std::unordered_set<std::string> keyWords_;
    std::unordered_set<std::string> prefixes_;
};

// The list without a single name, for grids that were given none.
const ReservedNames& NoReservedNames();

} // namespace ui
