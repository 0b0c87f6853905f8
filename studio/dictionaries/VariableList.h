#pragma once
// What the sorted index reads of a list of variables that lives elsewhere: the server's or the controller's
// database variables, or the numbers offered for temporary variables. Positions run from 0 to count - 1.

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

class NumberedList {
public:
    virtual ~NumberedList() = default;
    virtual std::int32_t GetCount() const = 0;
    // 0 for an entry the list cannot deliver.
    virtual std::int32_t GetNumber(std::int32_t position) const = 0;
};

class VariableList : public NumberedList {
public:
    // Nothing for an entry the list cannot deliver.
    virtual std::optional<std::string> GetName(std::int32_t position) const = 0;
    virtual std::optional<std::string> GetPurpose(std::int32_t position) const = 0;
    virtual std::optional<std::string> GetPosition(std::int32_t position) const = 0;
    virtual std::optional<std::string> GetLongName(std::int32_t position) const = 0;
};

} // namespace studio
