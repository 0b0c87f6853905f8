#pragma once
// The record a new variable starts with, per kind: the ranges and limits an engineer would otherwise type into
// every analog channel, and the state names "ОТКР"/"ЗАКР" of a discrete one; every other byte is zero.

#include "common/DbVarKind.h"

#include <cstdint>
#include <span>

namespace stationbase {

class CDefaultValues {
public:
    // Fills a whole record of the kind; a record of another size, or no kind, is only zeroed.
    static void Fill(common::DbVarKind kind, std::span<std::uint8_t> record);
};

} // namespace stationbase
