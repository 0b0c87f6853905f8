#pragma once
// The services and request codes of the SCADA server that its clients and our stand-in server speak: the first
// two words of every request item.

#include <cstdint>

namespace dde::ServerCodes {

// Services
inline constexpr std::uint32_t TableService = 100;
inline constexpr std::uint32_t VersionService = 1000;

// Requests of the version service
inline constexpr std::uint32_t VersionQuery = 10;

// Requests of the table service
inline constexpr std::uint32_t GroupTables = 11;
inline constexpr std::uint32_t TableDescription = 101;
inline constexpr std::uint32_t ColumnDescription = 102;
inline constexpr std::uint32_t FieldRead = 105;
inline constexpr std::uint32_t FieldWrite = 106;
inline constexpr std::uint32_t RecordRead = 109;
inline constexpr std::uint32_t RecordWrite = 117;
inline constexpr std::uint32_t RowByNumber = 118;
inline constexpr std::uint32_t FieldDifference = 125;

} // namespace dde::ServerCodes
