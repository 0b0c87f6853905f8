#pragma once
// The SCADA server versions that take variable attributes field by field: per product, the lowest first,
// second, third and fourth numbers. Each number is compared on its own against the lowest entry of its level.

#include <cstdint>
#include <map>
#include <set>

class ServerBDVersionControl {
public:
    // Product 1 from version 4.0.400.1.
    ServerBDVersionControl();

    bool IsSupported(std::uint32_t product, std::uint32_t major, std::uint32_t minor, std::uint32_t release,
                     std::uint32_t build) const;

private:
    using Builds = std::set<std::uint32_t>;
    using Releases = std::map<std::uint32_t, Builds>;
    using Minors = std::map<std::uint32_t, Releases>;
    using Majors = std::map<std::uint32_t, Minors>;

    std::map<std::uint32_t, Majors> products_;
};
