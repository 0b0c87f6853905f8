/*
 * Maps a target code to a run-time version through a table built once, on the first call of
 * Instance. Lookup searches the rows for the code and turns their keys into one comparable number;
 * FindVersion and IsAtLeast build on it.
 */
#include "common/TargetVersionTable.h"

namespace common {

namespace {

constexpr float SchemeOneModern = 2.2f;
constexpr float ModernRunTime = 8.0f;
constexpr float OlderRunTime = 7.1f;

// Both sides of every comparison go through this one formula, so that equal versions compare equal. A scheme-1
// version stands for 8.0 from 2.2 on and for 7.1 below: compared as it stands, a request for 2.1 would be granted by
// every target, 6.5 and 7.0 included.
float VersionNumber(int32_t scheme, int32_t major, int32_t minor, int32_t micro) {
    // Minor and micro must stay below 10, as each fills one decimal place: 7.1.1 gives 7.11, but
    // 7.10.0 would give 8.0.
    const long double number = static_cast<long double>(minor) / 10 + major + static_cast<long double>(micro) / 100;
    const auto version = static_cast<float>(number);
    if (scheme == 1) {
        return version >= SchemeOneModern ? ModernRunTime : OlderRunTime;
    }
    return version;
}

} // namespace

const TargetVersionTable& TargetVersionTable::Instance() {
    static const TargetVersionTable table;
    return table;
}

TargetVersionTable::TargetVersionTable() {
    // The keys are scheme, major, minor and micro. No code stands in two rows, so the search order
    // does not affect the answer.
    rows_[0][6][5][0] = {3, 4, 8};
    rows_[0][7][0][0] = {5, 6, 7};
    rows_[0][7][1][0] = {9, 10};
    rows_[0][7][1][1] = {12, 19, 20, 21};
    rows_[0][8][0][0] = {14, 15, 16, 18};
    rows_[1][1][0][0] = {1};
    rows_[1][2][0][0] = {2};
    rows_[1][2][1][0] = {11};
    rows_[1][2][2][0] = {13};
}

bool TargetVersionTable::Lookup(int32_t targetCode, int32_t& major, int32_t& minor, int32_t& micro,
                                float& version) const {
    for (const auto& [scheme, majors] : rows_) {
        for (const auto& [majorKey, minors] : majors) {
            for (const auto& [minorKey, micros] : minors) {
                for (const auto& [microKey, codes] : micros) {
                    if (codes.contains(targetCode)) {
                        major = majorKey;
                        minor = minorKey;
                        micro = microKey;
                        version = VersionNumber(scheme, majorKey, minorKey, microKey);
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

std::optional<float> TargetVersionTable::FindVersion(int32_t targetCode) const {
    int32_t major = 0, minor = 0, micro = 0;
    float version = 0.0f;
    if (!Lookup(targetCode, major, minor, micro, version)) {
        return std::nullopt;
    }
    return version;
}

bool TargetVersionTable::IsAtLeast(int32_t targetCode, int32_t scheme, int32_t major, int32_t minor,
                                   int32_t micro) const {
    const std::optional<float> version = FindVersion(targetCode);
    // Target 11 is 2.1 in scheme 1, which counts as 7.1: asked for scheme 0 version 7.1.1 (7.11)
    // it fails, while target 13 (2.2, so 8.0) passes.
    return version && VersionNumber(scheme, major, minor, micro) <= *version;
}

} // namespace common
