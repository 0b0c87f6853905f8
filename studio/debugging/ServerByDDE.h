#pragma once
// The variables of one group of the SCADA server's database, read over DDE: opening a group costs two exchanges
// (the table and its five fields); the rows are read lazily, a batch at a time, when a picker first asks for one
// of them. Every failure is a result (0, or none for a text); nothing is thrown and nothing shown.

#include "common/TamoDDEHlp.h"
#include "studio/debugging/DataBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace debugging {

class ServerByDDE : public DataBase {
public:
    // The exchange buffer, request and answer alike.
    static constexpr std::size_t BufferSize = 0x40000;
    static constexpr std::int32_t BatchRows = 128;
    // Time the server has for each exchange: a header, the five field descriptions or a batch of rows.
    static constexpr std::uint32_t ExchangeTimeoutMs = 5000;

    ServerByDDE();
    ~ServerByDDE() override;
    ServerByDDE(const ServerByDDE&) = delete;
    ServerByDDE& operator=(const ServerByDDE&) = delete;

    // Opens the client site (replacing a previous one) and reads the group's header; the result of
    // ReadGroupHeader, 0 when the site does not open.
    int Open(const char* siteName, const char* serverName, int groupCode);
    // The caller then reads the header to switch the source to the group.
    void SetGroupCode(int groupCode) { groupCode_ = static_cast<std::uint32_t>(groupCode); }
    // 1 when the group's table and fields were read. On any failure the source is left empty, so that a picker
    // never shows a previous group's rows under the new group.
    int ReadGroupHeader();

    std::int32_t GetCount() const override { return static_cast<std::int32_t>(records_.size()); }
    std::int32_t GetNumber(std::int32_t i) const override;
    std::optional<std::string> GetName(std::int32_t i) const override;
    std::optional<std::string> GetPurpose(std::int32_t i) const override;
    std::optional<std::string> GetPosition(std::int32_t i) const override;
    std::optional<std::string> GetLongName(std::int32_t i) const override;

private:
    // The entry, read with its batch when it is not read yet; null when it cannot be.
    const DbVarRecord* Record(std::int32_t i) const;
    std::optional<std::string> Text(std::int32_t i, std::string DbVarRecord::*text) const;
    // Reads the batch of rows from i + 1. A failed exchange, or an answer of another table, ends the batch with
    // the rows read so far.
    void ReadRows(std::int32_t i) const;
    // Sends the request built in the buffer; the answer's length, 0 when there is none.
    int Exchange() const;
    void StartRequest() const;
    void AddItem(std::uint32_t function, std::uint32_t second, bool withSecond) const;
    // Rows per batch: as many as the record length lets the answer hold, at most BatchRows.
    std::int32_t BatchSize() const;

    std::unique_ptr<common::TamoDDEHlp> link_;
    mutable std::vector<std::unique_ptr<DbVarRecord>> records_;
    std::uint32_t groupCode_ = 0;
    std::array<std::uint32_t, 5> fieldOffset_{};
    std::uint32_t recordLength_ = 0;
    mutable std::vector<std::uint8_t> buffer_;
};

} // namespace debugging
