#pragma once
// The tables of a scheme file: their type numbers, instance ids, record layouts, and the definitions the
// table store creates them from.

#include "fbdformat/FbdFieldName.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fbdformat {

// The type codes of a definition's fields.
enum class FbdFieldType : int32_t { Int16 = 2, Int32 = 3, Float32 = 4, Text = 8, Bool8 = 11, Byte = 17 };

struct FbdFieldDefinition {
    int32_t id;
    FbdFieldName name;
    FbdFieldType type;
    // In bytes; a text holds one character less, for its terminating zero.
    int32_t size;
    int32_t offset;
};

struct FbdTableDefinition {
    uint16_t type;
    int32_t instance;
    std::string_view definitionName;
    std::string_view recordName;
    int32_t recordSize;
    std::span<const FbdFieldDefinition> fields;

    // Null when the table has no field of that name; a name made at run time is looked up here.
    const FbdFieldDefinition* FindField(std::string_view name) const;
};

// The 24 definitions, in ascending order of type.
std::span<const FbdTableDefinition> FbdTableDefinitions();
// Null for an unknown type or instance.
const FbdTableDefinition* FindTableByType(uint16_t type);
const FbdTableDefinition* FindTableByInstance(int32_t instance);

// The definition as the store receives it ("TABLEDEF"); empty for an unknown type.
std::vector<uint8_t> MakeTableDefinitionResource(uint16_t type);
// The same for a layout of the table's type that is not the current one.
std::vector<uint8_t> MakeLayoutDefinitionResource(const FbdTableDefinition& table);

} // namespace fbdformat
