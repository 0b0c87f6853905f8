/*
 * Reads one piece of a range text into a closed range, and tests, joins and lists such ranges;
 * Parse puts the bounds in order because the other methods count on min_ not exceeding max_.
 */
#include "curvesheet/CRegion.h"

#include <utility>

namespace curvesheet {

std::int32_t DecimalValue(std::string_view text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Clamping at each digit keeps the product far inside 64 bits however long the text is:
        // 99999999999 stays at 2147483647.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), CRegion::OpenEnd);
    }
    return static_cast<std::int32_t>(value);
}

void CRegion::Parse(std::string_view piece, bool openEnd) {
    const std::size_t dash = piece.find('-');
    if (dash == std::string_view::npos) {
        min_ = max_ = DecimalValue(piece);
        return;
    }
    min_ = DecimalValue(piece.substr(0, dash));
    std::string_view upper = piece.substr(dash + 1);
    upper = upper.substr(0, upper.find('-'));
    if (!upper.empty()) {
        max_ = DecimalValue(upper);
    } else {
        max_ = openEnd ? OpenEnd : min_;
    }
    // A piece typed backwards is turned round, so 9-4 becomes 4-9.
    if (max_ < min_) {
        std::swap(min_, max_);
    }
}

bool CRegion::Touches(const CRegion& other) const {
    // Widened to 64 bits because min_ - 1 would overflow at the smallest 32-bit number. 1-3
    // touches 4-6, since 3 >= 4 - 1.
    return std::int64_t{other.max_} >= std::int64_t{min_} - 1 && std::int64_t{max_} >= std::int64_t{other.min_} - 1;
}

bool CRegion::MergeWith(const CRegion& other) {
    if (!Touches(other)) {
        return false;
    }
    min_ = std::min(min_, other.min_);
    max_ = std::max(max_, other.max_);
    return true;
}

void CRegion::AppendValues(std::vector<std::int32_t>& values) const {
    // A 32-bit counter could never pass a max_ of OpenEnd, so the loop counts in 64 bits.
    for (std::int64_t value = min_; value <= max_; ++value) {
        values.push_back(static_cast<std::int32_t>(value));
    }
}

} // namespace curvesheet
