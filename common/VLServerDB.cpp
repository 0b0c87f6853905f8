/*
 * Keeps a client's copy of the server's tables, one per kind, and sends local changes and queued
 * records back over the DDE link. Open has to come first: it opens the site and gives each table
 * the site, the server name and its structure. Refresh then reads the records, the accessors find
 * rows by kind and record number, and Commit writes changes table by table before it turns to the
 * queue filled by QueueSend. Queued records whose row is held locally travel in batches, while
 * others go through a separate read and write.
 */
#include "common/VLServerDB.h"

#include "common/ServerDbBuffers.h"
#include "common/WireVariant.h"
#include "platform/dde/ServerCodes.h"
#include "platform/dde/TamoLink.h"
#include "platform/journal/RollClientSetMessage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <vector>

namespace common {

namespace {

constexpr std::size_t VersionBufferSize = 2000;
constexpr std::size_t FieldExchangeSize = 2048;

} // namespace

// The copy uses the same site number, but ownsSite_ is not taken over: if both objects held it,
// both destructors would close the same site.
VLServerDB::VLServerDB(const VLServerDB& other)
    : VLSystemDBInt(other), site_(other.site_), serverName_(other.serverName_), tables_(other.tables_),
      pending_(other.pending_), attributeMode_(other.attributeMode_) {}

VLServerDB::~VLServerDB() {
    Close();
    if (ownsSite_) {
        dde::CloseSite(site_);
    }
}

int VLServerDB::Open(const std::string& client, const std::string& server) {
    serverName_ = server;
    // The flag is dropped as soon as the old site is closed. If InitSite then fails and throws,
    // the destructor does not close the old site a second time.
    if (ownsSite_) {
        dde::CloseSite(site_);
        ownsSite_ = false;
    }
    site_ = dde::InitSite(client.c_str(), 0, nullptr);
    if (site_ == 0) {
        throw InitSiteDDEError();
    }
    ownsSite_ = true;
    const auto kinds = DbVarKinds();
    // Table i belongs to entry i of DbVarKinds(), the pairing GetTable relies on. The site and
    // server name are set before the structure is read.
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        tables_[i].SetSite(site_);
        tables_[i].SetServerName(server);
        tables_[i].ReadStructure(kinds[i].serverTableCode);
    }
    return 1;
}

void VLServerDB::Close() {
    // Only the tables are emptied. The site stays open until the next Open or the destructor.
    for (auto& table : tables_) {
        table.ClearRecords();
        table.Reset();
    }
}

int VLServerDB::GetServerVersion(std::uint16_t& major, std::uint16_t& minor, std::uint16_t& release,
                                 std::uint16_t& build) {
    std::vector<std::uint8_t> request(VersionBufferSize);
    std::vector<std::uint8_t> answer(VersionBufferSize);
    dde::ConstructReq(request);
    const std::uint8_t zeros[8] = {};
    dde::AddRequest(request,
                    dde::DdeRequestDescriptor{dde::ServerCodes::VersionService, dde::ServerCodes::VersionQuery, 0, 8},
                    zeros);
    const int length =
        dde::ServiceRequest_data(site_, serverName_.c_str(), request, answer, ServerDbBuffers::TimeoutMs);
    // No answer at all throws, whereas an answer of the wrong shape returns 0 below.
    if (length <= 0) {
        throw VLServerTable::ServerNotFoundError();
    }
    dde::DdeBlock block(dde::DdeConstBuffer(answer).first(static_cast<std::size_t>(length)));
    const auto item = block.Next();
    if (length != 97 || !item || item->status != 0 || item->length != 8) {
        return 0;
    }
    const std::uint8_t* data = item->data.data();
    // A build number of 0 is refused before the outputs are written, so they are untouched
    // whenever 0 is returned. The four numbers are little-endian 16-bit values: the bytes 07 00 01
    // 00 02 00 05 00 give 7.1.2, build 5.
    if (win::LoadLittleEndian<std::uint16_t>(data + 6) == 0) {
        return 0;
    }
    major = win::LoadLittleEndian<std::uint16_t>(data);
    minor = win::LoadLittleEndian<std::uint16_t>(data + 2);
    release = win::LoadLittleEndian<std::uint16_t>(data + 4);
    build = win::LoadLittleEndian<std::uint16_t>(data + 6);
    return 1;
}

// The records of every table travel in the same batches: one exchange per cycle while they fit one answer.
int VLServerDB::Refresh() {
    VLServerTable::ReadAllRecords(tables_);
    return 1;
}

int VLServerDB::Commit(int sendQueued, VLServerDB* reference) {
    for (auto& table : tables_) {
        // Attribute mode writes what differs from the reference database, the other mode the
        // records marked as changed. The first table that returns 0 ends the commit with the queue
        // untouched.
        if ((attributeMode_ ? table.WriteDifferences(reference) : table.WriteChangedRecords()) == 0) {
            return 0;
        }
    }
    if (sendQueued != 1) {
        return 1;
    }
    // An entry leaves the queue once the server took it (or cannot be sent at all); whatever was not taken when
    // the commit stops stays queued for the next one.
    std::vector<bool> done(pending_.size(), false);
    const auto forgetDone = [&] {
        std::size_t i = 0;
        // The counter pairs each entry with its mark, which relies on erase_if testing the entries
        // once each from front to back. With marks true, false, true only the second entry stays.
        std::erase_if(pending_, [&](const auto&) { return done[i++]; });
    };
    try {
        // A result other than 1 also passes through forgetDone, so entries the server took before
        // the stop are not sent again.
        const int result = SendQueued(done);
        forgetDone();
        return result;
    } catch (const VLServerTable::Error&) {
        forgetDone();
        throw;
    }
}

// Marks in done the entries that may leave the queue. The queue itself must not change meanwhile,
// because batch and done refer to entries by position.
int VLServerDB::SendQueued(std::vector<bool>& done) {
    const dde::DdeBuffer request = ServerDbBuffers::SendRequest();
    std::vector<std::size_t> batch;
    std::size_t running = dde::DdeBlock::HeadSize;
    const auto send = [&] {
        // Entries are marked only after the poke succeeded. When it throws, the whole batch stays
        // unmarked and therefore queued.
        if (dde::ServicePoke_data(site_, serverName_.c_str(), request, ServerDbBuffers::TimeoutMs) <= 0) {
            throw VLServerTable::ServerNotFoundError();
        }
        for (const std::size_t entry : batch) {
            done[entry] = true;
        }
        batch.clear();
        dde::ConstructReq(request);
        running = dde::DdeBlock::HeadSize;
    };
    dde::ConstructReq(request);
    for (std::size_t entry = 0; entry < pending_.size(); ++entry) {
        const auto [kind, number] = pending_[entry];
        VLServerTable* table = GetTable(kind);
        // A kind without a table can never be sent, so its entry is marked done instead of staying
        // in the queue for ever.
        if (table == nullptr) {
            done[entry] = true;
            continue;
        }
        if (const std::uint32_t rowNo = table->FindRowById(number); rowNo != 0) {
            // The whole record, then a write of its field 0 with the RecordID.
            const std::vector<std::uint8_t> record = table->RecordImage(rowNo);
            VARIANT id{};
            id.vt = VT_I4;
            // The row's first four bytes are taken as its RecordID.
            id.ulVal = win::LoadLittleEndian<std::uint32_t>(table->GetRow(rowNo));
            std::vector<std::uint8_t> field = table->FieldAddress(0, number);
            const WireVariant value = ToWireVariant(id);
            field.insert(field.end(), value.begin(), value.end());
            // Both items are measured together before either is added, so a record and its field
            // write are not split between two blocks. A 200-byte record with a 28-byte field needs
            // 228 bytes plus two item heads.
            const std::size_t size = 2 * dde::DdeBlock::ItemHeadSize + record.size() + field.size();
            if (ServerDbBuffers::RequestSize - running < size) {
                send();
            }
            dde::AddRequest(request,
                            dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::RecordWrite, 0,
                                                      static_cast<std::uint32_t>(record.size())},
                            record.data());
            dde::AddRequest(request,
                            dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::FieldWrite, 0,
                                                      static_cast<std::uint32_t>(field.size())},
                            field.data());
            running += size;
            batch.push_back(entry);
            continue;
        }
        // This exchange has its own buffer and leaves the batch under construction intact. It
        // happens at once, so the record can reach the server before entries queued ahead of it
        // that still wait in the batch.
        const int result = SendUncached(*table, number);
        if (result != 1) {
            // A batch not yet sent is abandoned here; its entries are unmarked and go out with a
            // later commit.
            return result;
        }
        done[entry] = true;
    }
    // The loop sends only when the next pair does not fit, so the last batch is still waiting
    // here.
    if (!batch.empty()) {
        send();
    }
    return 1;
}

// Returns 1 when the entry is finished with, NotReadCode when the read got no usable answer, and 0
// when the write was not taken. The last two stop SendQueued and keep the entry queued.
int VLServerDB::SendUncached(const VLServerTable& table, std::uint32_t number) {
    // The record's field 0 is read and sent straight back, in a buffer of its own that serves request and answer.
    std::vector<std::uint8_t> exchange(FieldExchangeSize);
    dde::ConstructReq(exchange);
    std::vector<std::uint8_t> read = table.FieldAddress(0, number);
    dde::AddRequest(exchange,
                    dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::FieldRead, 0, 12},
                    read.data());
    const int length =
        dde::ServiceRequest_data(site_, serverName_.c_str(), exchange, exchange, ServerDbBuffers::TimeoutMs);
    // An answer that does not fit the buffer or is malformed tells nothing of the record either: the send stays
    // queued rather than being dropped unseen.
    if (length <= 0) {
        return NotReadCode;
    }
    dde::DdeBlock answer(dde::DdeConstBuffer(exchange).first(static_cast<std::size_t>(length)));
    const auto item = answer.Next();
    // The server did answer, but without a usable value, so there is nothing to send back and the
    // 1 lets the entry leave the queue.
    if (!item || item->status != 0 || item->data.size() < sizeof(WireVariant)) {
        return 1;
    }
    // Appending the value to the 12-byte field address turns the read's parameters into those of
    // the write. It has to be copied before ConstructReq empties the buffer that holds the answer.
    read.insert(read.end(), item->data.begin(), item->data.begin() + sizeof(WireVariant));
    dde::ConstructReq(exchange);
    dde::AddRequest(exchange,
                    dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::FieldWrite, 0,
                                              static_cast<std::uint32_t>(read.size())},
                    read.data());
    return dde::ServicePoke_data(site_, serverName_.c_str(), exchange, ServerDbBuffers::TimeoutMs) > 0 ? 1 : 0;
}

// Nothing is checked or sent here: kind and number are resolved when Commit runs with sendQueued
// equal to 1.
int VLServerDB::QueueSend(DbVarKind kind, std::uint32_t number) {
    pending_.emplace_back(kind, number);
    return 1;
}

int VLServerDB::AddRecord(DbVarKind kind, std::uint32_t number) {
    VLServerTable* table = GetTable(kind);
    return table ? table->AddRecords(number, 1) : 0;
}

int VLServerDB::WriteJournalMessage(const std::string& text) {
    constexpr std::size_t MaxText = 254;
    std::size_t length = std::min(text.size(), MaxText);
    // When the cut would fall inside a UTF-8 character, the length moves back to that character's
    // first byte. With a two-byte character at bytes 253 and 254, the length goes from 254 to 253
    // and the character is left out whole.
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        --length;
    }
    // The message starts zeroed because text.copy adds no terminating zero.
    journal::RollClientMessage message{8, {}};
    text.copy(message.text, length);
    const journal::RollClientBlock block{};
    const win::FILETIME now = win::FileTimeToLocalFileTime(win::GetSystemTimeAsFileTime());
    return journal::RollClientSetMessage(5, 5, block, 300, now, 1, &message);
}

VLServerTable* VLServerDB::GetTable(DbVarKind kind) {
    const auto kinds = DbVarKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].kind == kind) {
            return &tables_[i];
        }
    }
    return nullptr;
}

std::uint32_t VLServerDB::ValueFieldId(DbVarKind kind) {
    const DbVarKindInfo* info = FindDbVarKind(kind);
    return info ? info->serverValueFieldId : 0;
}

int VLServerDB::Exists(DbVarKind kind, std::uint32_t number) {
    VLServerTable* table = GetTable(kind);
    if (table == nullptr || number == 0) {
        return 0;
    }
    // A record not held locally is looked for with ReadRecord, so this check can change the
    // table's contents.
    return table->HasRecord(number) ? 1 : table->ReadRecord(number);
}

std::uint8_t* VLServerDB::GetRecord(DbVarKind kind, std::uint32_t number) {
    VLServerTable* table = GetTable(kind);
    return table ? table->GetRowById(number) : nullptr;
}

int VLServerDB::RecordSize(DbVarKind kind) {
    VLServerTable* table = GetTable(kind);
    return table ? static_cast<int>(table->RowLength()) : 0;
}

int VLServerDB::GetFieldOffset(DbVarKind kind, std::uint32_t fieldId) {
    VLServerTable* table = GetTable(kind);
    const VLColumnDescriptor* column = table ? table->GetColumn(fieldId) : nullptr;
    // The failure value is -1 because 0 is a valid offset.
    return column ? static_cast<int>(column->offset) : -1;
}

int VLServerDB::GetValueOffset(DbVarKind kind) {
    // An unknown kind gives field id 0, but GetFieldOffset finds no table for it either and
    // returns -1.
    return GetFieldOffset(kind, ValueFieldId(kind));
}

std::uint8_t* VLServerDB::GetFirstRecord(DbVarKind kind) {
    VLServerTable* table = GetTable(kind);
    // Rows count from 1, as FindRowById uses 0 for not found.
    return table ? table->GetRow(1) : nullptr;
}

std::uint32_t* VLServerDB::GetChangedFlag(DbVarKind kind, std::uint32_t number) {
    VLServerTable* table = GetTable(kind);
    return table ? table->GetChangedFlagById(number) : nullptr;
}

std::uint32_t* VLServerDB::GetFirstChangedFlag(DbVarKind kind) {
    VLServerTable* table = GetTable(kind);
    return table ? table->GetChangedFlag(1) : nullptr;
}

int VLServerDB::GetRecordIndex(DbVarKind kind, std::uint32_t number) {
    VLServerTable* table = GetTable(kind);
    // Turns the row number into an index from 0: row 1 gives 0, and the 0 for a missing record
    // becomes -1, the same as for an unknown kind.
    return table ? static_cast<int>(table->FindRowById(number)) - 1 : -1;
}

} // namespace common
