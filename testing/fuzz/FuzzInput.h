#pragma once
// The bytes of one fuzz input, taken from the front as the entry needs them; past the end every take gives zeros
// or nothing, so an entry never has to check what is left.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace testing_peers {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool Empty() const { return bytes_.empty(); }
    std::size_t Left() const { return bytes_.size(); }

    // Up to n bytes.
    std::span<const std::uint8_t> Take(std::size_t n) {
        const auto taken = bytes_.first(std::min(n, bytes_.size()));
        bytes_ = bytes_.subspan(taken.size());
        return taken;
    }
    std::vector<std::uint8_t> TakeVector(std::size_t n) {
        const auto taken = Take(n);
        return {taken.begin(), taken.end()};
    }
    // A little-endian number of the type's width.
    template <class T> T Number() {
        std::uint64_t value = 0;
        const auto taken = Take(sizeof(T));
        for (std::size_t i = 0; i < taken.size(); ++i) {
            value |= std::uint64_t{taken[i]} << (8 * i);
        }
        return static_cast<T>(value);
    }
    // Everything that is left.
    std::span<const std::uint8_t> Rest() { return Take(bytes_.size()); }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace testing_peers
