#pragma once
// Which run-time version each target code of a project ("target_ver") runs. Versions are numbered in two schemes:
// scheme 0 gives the run-time version itself, scheme 1 is a second numbering whose versions from 2.2 on stand for
// run time 8.0 and whose older versions for 7.1. The table is compiled in and never changes.

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace common {

class TargetVersionTable {
public:
    using TargetCodes = std::set<int32_t>;
    using MicroMap = std::map<int32_t, TargetCodes>;
    using MinorMap = std::map<int32_t, MicroMap>;
    using MajorMap = std::map<int32_t, MinorMap>;
    using SchemeMap = std::map<int32_t, MajorMap>;

    static const TargetVersionTable& Instance();

    // The run-time version the target code runs, in scheme-0 terms (7.1.1 is 7.11); none for a code without a row.
    std::optional<float> FindVersion(int32_t targetCode) const;
    // The first row, in ascending key order, whose set holds the target code: its major, minor and micro version
    // and the run-time version in scheme-0 terms; false with the outputs untouched for a code without a row.
    bool Lookup(int32_t targetCode, int32_t& major, int32_t& minor, int32_t& micro, float& version) const;
    // Whether the target code runs at least the version given in the scheme; false for a code without a row.
    bool IsAtLeast(int32_t targetCode, int32_t scheme, int32_t major, int32_t minor, int32_t micro) const;

    const SchemeMap& Rows() const { return rows_; }

private:
    TargetVersionTable();

    SchemeMap rows_;
};

} // namespace common
