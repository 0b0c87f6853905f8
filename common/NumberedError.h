#pragma once
// An error that carries one number with its text: the dictionary, event, index or length concerned.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace common {

class NumberedError : public std::runtime_error {
public:
    NumberedError(const std::string& what, std::uint32_t value) : std::runtime_error(what), value_(value) {}
    std::uint32_t Value() const { return value_; }

private:
    std::uint32_t value_;
};

} // namespace common
