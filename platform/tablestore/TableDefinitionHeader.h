#pragma once
// What the store needs of a table definition: the instance id, the record size, the fields and the default
// record, read out of the definition's bytes. A definition that is too short or inconsistent is refused.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tablestore {

struct TableFieldDescriptor {
    int32_t id = 0;
    std::string name;
    int32_t typeCode = 0;
    int32_t size = 0;
    int32_t offset = 0;
};

class TableDefinitionHeader {
public:
    class FormatError : public std::runtime_error {
    public:
        FormatError() : std::runtime_error("damaged table definition") {}
    };

    // Throws FormatError when the bytes do not hold a whole definition.
    explicit TableDefinitionHeader(std::span<const uint8_t> definition);

    int32_t Instance() const { return instance_; }
    int32_t RecordSize() const { return recordSize_; }
    const std::vector<TableFieldDescriptor>& Fields() const { return fields_; }
    const std::vector<uint8_t>& DefaultRecord() const { return defaultRecord_; }

private:
    int32_t instance_ = 0;
    int32_t recordSize_ = 0;
    std::vector<TableFieldDescriptor> fields_;
    std::vector<uint8_t> defaultRecord_;
};

// The definition of a table whose fields lie one after the other in the given order (their offsets are ignored),
// with a zeroed default record. Field names are kept as given, in the store's code page.
std::vector<uint8_t> EncodeTableDefinition(int32_t instance, const std::vector<TableFieldDescriptor>& fields);

} // namespace tablestore
