#pragma once
// The SCADA server versions that take variable attributes field by field: per product, the versions from which
// the mode is known to work. A version is supported when, as an ordered (major, minor, release, build) tuple, it
// is not below the lowest version listed for its product; so every newer server is supported too.

#include <cstdint>
#include <map>
#include <set>

namespace common {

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

} // namespace common
