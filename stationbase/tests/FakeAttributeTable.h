#pragma once
// An attribute table for the tests, laid out as the shipped attribute database lays out its manual inputs, with a
// few attributes of every other kind: one of each type for the analog inputs.

#include "interfaces/VarAttrInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace stationbase_tests {

class FakeAttributeTable : public VLTagMeta {
public:
    struct Row {
        std::string name;
        std::int32_t type;
        std::int32_t offset;
        std::int32_t shift;
    };

    FakeAttributeTable();

    bool Exists(std::int32_t kind, std::int32_t number) const override { return Find(kind, number) != nullptr; }
    std::int32_t GetType(std::int32_t kind, std::int32_t number) const override;
    std::int32_t GetOffset(std::int32_t kind, std::int32_t number) const override;
    std::int32_t GetShift(std::int32_t kind, std::int32_t number) const override;
    const char* GetName(std::int32_t kind, std::int32_t number) const override;

    std::map<std::pair<std::int32_t, std::int32_t>, Row> rows;

private:
    const Row* Find(std::int32_t kind, std::int32_t number) const;
};

} // namespace stationbase_tests
