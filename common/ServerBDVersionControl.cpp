#include "common/ServerBDVersionControl.h"

#include <tuple>

namespace common {

ServerBDVersionControl::ServerBDVersionControl() {
    products_[1][4][0][400].insert(1);
}

bool ServerBDVersionControl::IsSupported(std::uint32_t product, std::uint32_t major, std::uint32_t minor,
                                         std::uint32_t release, std::uint32_t build) const {
    const auto majors = products_.find(product);
    if (majors == products_.end()) {
        return false;
    }
    // The lowest version of the product is the first entry at every level; the constructor fills no level empty.
    const auto& [lowestMajor, minors] = *majors->second.begin();
    const auto& [lowestMinor, releases] = *minors.begin();
    const auto& [lowestRelease, builds] = *releases.begin();
    return std::tie(major, minor, release, build) >= std::tie(lowestMajor, lowestMinor, lowestRelease, *builds.begin());
}

} // namespace common
