#pragma once
// The SCADA server database as a system database: five VLServerTables, one per kind, caching the records that
// were asked for. The table layouts are read when the database opens; a record is fetched the first time it is
// asked for and stays cached for the life of the database, so each number costs at most one exchange.
//
// The database that opened the DDE site closes it when it is destroyed; a snapshot (a copy) shares the site
// and leaves it open.

#include "common/VLServerTable.h"
#include "common/VLSystemDBInt.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace common {

class VLServerDB : public VLSystemDBInt {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class InitSiteDDEError : public Error {
    public:
        InitSiteDDEError() : Error("the DDE site cannot be opened") {}
    };

    VLServerDB() = default;
    // A snapshot: the same site and server, copies of the tables and of the pending sends.
    VLServerDB(const VLServerDB& other);
    VLServerDB& operator=(const VLServerDB&) = delete;
    virtual ~VLServerDB();

    // Opens the client site and reads the five table layouts (a table whose layout does not read takes no
    // records). 1, or throws InitSiteDDEError or VLServerTable::ServerNotFoundError.
    int Open(const std::string& client, const std::string& server);
    // Forgets every cached record and table layout; the site stays open.
    void Close();

    // The server's version; 0 for a malformed answer or a fourth number 0. Throws
    // VLServerTable::ServerNotFoundError.
    int GetServerVersion(std::uint16_t& major, std::uint16_t& minor, std::uint16_t& release, std::uint16_t& build);
    // Re-reads every cached record. Throws VLServerTable::ServerNotFoundError.
    int Refresh();
    // Writes the cycle's changes (in attribute mode the fields that differ from `reference`, else the changed
    // records whole) and, when `sendQueued` is 1, the queued sends; a queued send leaves the queue only once the
    // server took it. 0 when a table cannot be written or the server did not take a send of a record that is not
    // cached, NotReadCode when it did not answer the read of such a record or its answer was refused. Throws
    // VLServerTable::ServerNotFoundError when a poke is not taken and VLServerTable::RecordTooLargeError for a
    // record that does not fit the assembly area.
    int Commit(int sendQueued, VLServerDB* reference);
    static constexpr int NotReadCode = static_cast<int>(0x80004112);

    int QueueSend(DbVarKind kind, std::uint32_t number);
    const std::vector<std::pair<DbVarKind, std::uint32_t>>& PendingSends() const { return pending_; }
    int AddRecord(DbVarKind kind, std::uint32_t number);
    // Puts the text into the SCADA message journal with the current local time, cut to the 254 bytes the
    // journal's record holds (never inside a character). 1 when the journal took it, 0 otherwise.
    static int WriteJournalMessage(const std::string& text);
    VLServerTable* GetTable(DbVarKind kind);
    static std::uint32_t ValueFieldId(DbVarKind kind);
    bool IsAttributeMode() const { return attributeMode_; }
    void SetAttributeMode(bool on) { attributeMode_ = on; }
    std::uint32_t Site() const { return site_; }

    // Cached, or fetched now (throws VLServerTable::ServerNotFoundError when the server does not answer).
    int Exists(DbVarKind kind, std::uint32_t number) override;
    std::uint8_t* GetRecord(DbVarKind kind, std::uint32_t number) override;
    int RecordSize(DbVarKind kind) override;
    void* GetValue(DbVarKind, std::uint32_t) override { return nullptr; }
    void* GetValue2(DbVarKind, std::uint32_t) override { return nullptr; }
    int ValueSize(DbVarKind) override { return 0; }
    int Value2Size(DbVarKind) override { return 0; }
    // -1 for a field the table lacks.
    int GetFieldOffset(DbVarKind kind, std::uint32_t fieldId) override;
    int GetValueOffset(DbVarKind kind) override;
    std::uint8_t* GetFirstRecord(DbVarKind kind) override;
    std::uint32_t* GetChangedFlag(DbVarKind kind, std::uint32_t number) override;
    std::uint32_t* GetFirstChangedFlag(DbVarKind kind) override;
    int GetRecordIndex(DbVarKind kind, std::uint32_t number) override;

private:
    // Sends the queue in order, marking each entry the server took, or that cannot be sent, in `done`.
    int SendQueued(std::vector<bool>& done);
    // A record that is not cached: its field 0 is read and sent back. 1 when done or refused by the server.
    int SendUncached(const VLServerTable& table, std::uint32_t number);

    std::uint32_t site_ = 0;
    bool ownsSite_ = false;
    std::string serverName_;
    std::array<VLServerTable, 5> tables_; // in the order of DbVarKinds()
    std::vector<std::pair<DbVarKind, std::uint32_t>> pending_;
    bool attributeMode_ = false;
};

} // namespace common
