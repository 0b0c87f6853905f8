#include "common/VLServerDB.h"

#include "platform/dde/TamoLink.h"

VLServerDB::VLServerDB(const VLServerDB& other)
    : VLSystemDBInt(other), site_(other.site_), serverName_(other.serverName_), tables_(other.tables_),
      pending_(other.pending_), attributeMode_(other.attributeMode_) {}

VLServerDB::~VLServerDB() {
    Close();
    if (ownsSite_) {
        CloseSite(site_);
    }
}

int VLServerDB::Open(const std::string& client, const std::string& server) {
    serverName_ = server;
    site_ = InitSite(client.c_str(), 0, nullptr);
    if (site_ == 0) {
        throw InitSiteDDEError();
    }
    ownsSite_ = true;
    const auto kinds = DbVarKinds();
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        tables_[i].SetSite(site_);
        tables_[i].SetServerName(server);
        tables_[i].ReadStructure(kinds[i].serverTableCode);
    }
    return 1;
}

void VLServerDB::Close() {
    for (auto& table : tables_) {
        table.ClearRecords();
        table.Reset();
    }
}

int VLServerDB::QueueSend(DbVarKind kind, std::uint32_t number) {
    pending_.emplace_back(kind, number);
    return 1;
}

int VLServerDB::AddRecord(DbVarKind kind, std::uint32_t number) {
    VLServerTable* table = GetTable(kind);
    return table ? table->AddRecords(number, 1) : 0;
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
    return column ? static_cast<int>(column->offset) : -1;
}

int VLServerDB::GetValueOffset(DbVarKind kind) {
    return GetFieldOffset(kind, ValueFieldId(kind));
}

std::uint8_t* VLServerDB::GetFirstRecord(DbVarKind kind) {
    VLServerTable* table = GetTable(kind);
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
    return table ? static_cast<int>(table->FindRowById(number)) - 1 : -1;
}
