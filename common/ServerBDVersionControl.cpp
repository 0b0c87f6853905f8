#include "common/ServerBDVersionControl.h"

ServerBDVersionControl::ServerBDVersionControl() {
    products_[1][4][0][400].insert(1);
}

bool ServerBDVersionControl::IsSupported(std::uint32_t product, std::uint32_t major, std::uint32_t minor,
                                         std::uint32_t release, std::uint32_t build) const {
    const auto majors = products_.find(product);
    if (majors == products_.end() || majors->second.empty()) {
        return false;
    }
    const auto& [lowestMajor, minors] = *majors->second.begin();
    if (major < lowestMajor || minors.empty()) {
        return false;
    }
    const auto& [lowestMinor, releases] = *minors.begin();
    if (minor < lowestMinor || releases.empty()) {
        return false;
    }
    const auto& [lowestRelease, builds] = *releases.begin();
    return release >= lowestRelease && !builds.empty() && build >= *builds.begin();
}
