/*
 * Answers blocks of client requests against three stores: the program list, the internal variables
 * and the server tables. The DDE site calls Serve, which takes the lock, walks the items of the
 * block and chooses by command. Table questions go through Describe, records through GetRecord and
 * PutRecord; these look for a server table with ServerTable and reach an internal variable through
 * KindOf and Element. The stores and the mutex are held by reference, so they must outlive this
 * object.
 */
#include "engine/KernelDdeSite.h"

#include "common/ServerTableRecords.h"
#include "platform/dde/DdeAnswer.h"
#include "platform/dde/DdeServerSite.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kernel {

KernelDdeSite::KernelDdeSite(const std::vector<std::unique_ptr<interpreter::VLWorkSpace>>& programs,
                             interpreter::VLInternalDB& internalDB, common::VLServerDB& serverDB, std::mutex& lock)
    : programs_(programs), internalDB_(internalDB), serverDB_(serverDB), lock_(lock) {}

// Defined here because the header only forward-declares DdeServerSite, and unique_ptr needs the
// complete type to delete it.
KernelDdeSite::~KernelDdeSite() = default;

bool KernelDdeSite::Open(const std::string& name) {
    try {
        // The callback keeps this, so the object must stay at its address while the site is open;
        // the deleted copy operations help to keep it there. If the construction throws, site_ is
        // left as it was.
        site_ = std::make_unique<dde::DdeServerSite>(
            name, [this](dde::DdeBuffer answer, dde::DdeConstBuffer request) { return Serve(answer, request); });
        return true;
    } catch (const dde::DdeServerSite::Error&) {
        return false;
    }
}

// The result 0 means "no internal variable" and Element turns it into null. The program table, the
// server codes and the unused id 5 all end there.
std::uint32_t KernelDdeSite::KindOf(std::uint32_t table) {
    switch (table) {
    case 2:
        return interpreter::VLInternalDBInt::RealKind;
    case 3:
        return interpreter::VLInternalDBInt::IntegerKind;
    case 4:
        return interpreter::VLInternalDBInt::BoolKind;
    case 6:
        return interpreter::VLInternalDBInt::SecondTimerKind;
    case 7:
        return interpreter::VLInternalDBInt::MinuteTimerKind;
    case 8:
        return interpreter::VLInternalDBInt::HourTimerKind;
    default:
        return 0;
    }
}

common::VLServerTable* KernelDdeSite::ServerTable(std::uint32_t table) {
    for (const common::DbVarKind kind :
         {common::DbVarAnalogInput, common::DbVarAnalogOutput, common::DbVarDiscreteInput, common::DbVarDiscreteOutput,
          common::DbVarManualInput}) {
        common::VLServerTable* candidate = serverDB_.GetTable(kind);
        // Without the test for 0, a request for table 0 would match a server table whose tableCode
        // is 0.
        if (candidate != nullptr && candidate->TableInfo().tableCode == table && table != 0) {
            return candidate;
        }
    }
    return nullptr;
}

std::optional<KernelDdeSite::TableView> KernelDdeSite::Describe(std::uint32_t table) {
    if (common::VLServerTable* server = ServerTable(table)) {
        return TableView{table, server->TableInfo().name, server->RowCount(), server->RowLength(), server->Columns()};
    }
    struct OwnTable {
        std::uint32_t id;
        const char* name;
        const char* field;
        std::uint32_t type, size;
    };
    // The size is that of the value alone and must agree with the width Element reports for the
    // same table. A new variable table needs a row here, a case in KindOf and an entry in Tables.
    static constexpr std::array<OwnTable, 7> OwnTables{{
        {1, "Описание программ", "Имя программы", 8, ProgramNameBytes},
        {2, "Промежуточная вещественная", "Значение", 4, 4},
        {3, "Промежуточная целая", "Значение", 2, 2},
        {4, "Промежуточная логическая", "Значение", 11, 1},
        {6, "Секундный таймер", "Время", 4, 4},
        {7, "Минутный таймер", "Время", 4, 4},
        {8, "Часовой таймер", "Время", 4, 4},
    }};
    const auto own = std::find_if(OwnTables.begin(), OwnTables.end(), [&](const auto& o) { return o.id == table; });
    if (own == OwnTables.end()) {
        return std::nullopt;
    }
    const std::uint32_t records =
        table == ProgramTable ? static_cast<std::uint32_t>(programs_.size()) : internalDB_.Count(KindOf(table));
    // The record number takes bytes 0 to 3 and the value starts at 4, the layout GetRecord builds.
    // An integer record is 4 + 2 = 6 bytes long, a program record 4 + 64 = 68.
    return TableView{table,
                     win::Utf8ToAnsi(own->name),
                     records,
                     4 + own->size,
                     {common::VLColumnDescriptor{0, "RecordID", 3, 4, 0},
                      common::VLColumnDescriptor{1, win::Utf8ToAnsi(own->field), own->type, own->size, 4}}};
}

std::vector<std::uint8_t> KernelDdeSite::TableRecord(const TableView& table) {
    common::VLTableDescriptor descriptor;
    descriptor.tableId = FixedTableId;
    descriptor.tableCode = table.id;
    descriptor.name = table.name;
    descriptor.columnCount = static_cast<std::uint32_t>(table.fields.size());
    descriptor.rowLength = table.recordSize;
    descriptor.rowCount = table.records;
    return ServerTableRecords::WriteTable(descriptor, true);
}

// Returns a pointer into the store itself, through which PutRecord writes, so it may be used only
// while the lock is held. With a count of 10, numbers 0 and 11 give null and leave size untouched.
// The width test needs the minute and hour kinds to be no lower than SecondTimerKind; a timer kind
// below it would be cut to one byte.
std::uint8_t* KernelDdeSite::Element(std::uint32_t kind, std::uint32_t number, std::size_t& size) {
    if (kind == 0 || number < 1 || number > internalDB_.Count(kind)) {
        return nullptr;
    }
    std::uint32_t vartype = 0;
    auto* element = static_cast<std::uint8_t*>(internalDB_.GetVariable(kind, number, vartype));
    // A logical variable travels as its low byte; a timer as its value.
    size = kind == interpreter::VLInternalDBInt::RealKind || kind >= interpreter::VLInternalDBInt::SecondTimerKind ? 4
           : kind == interpreter::VLInternalDBInt::IntegerKind                                                     ? 2
                                                                                                                   : 1;
    return element;
}

std::optional<std::vector<std::uint8_t>> KernelDdeSite::GetRecord(std::uint32_t table, std::uint32_t number) {
    std::vector<std::uint8_t> record(4);
    win::StoreLittleEndian<std::uint32_t>(record.data(), number);
    if (table == ProgramTable) {
        // Number 0 is served like number 1, with the first program, though the record still
        // carries the 0 that was asked for. Number 3 gives index 2; with no programs even index 0
        // is out of range.
        const std::size_t index = number == 0 ? 0 : number - 1;
        if (index >= programs_.size()) {
            return std::nullopt;
        }
        const std::string name = win::Utf8ToAnsi(programs_[index]->GetName());
        record.resize(4 + ProgramNameBytes, 0);
        // At most 62 of the 64 bytes are copied, so a longer name is cut and at least two of the
        // zeros from resize remain behind it.
        std::memcpy(record.data() + 4, name.data(), std::min(name.size(), ProgramNameBytes - 2));
        return record;
    }
    if (common::VLServerTable* server = ServerTable(table)) {
        const std::uint8_t* row = server->GetRow(number);
        if (row == nullptr) {
            return std::nullopt;
        }
        // A server row goes out whole, without the number prefix built above; its bounds are left
        // to GetRow, which answers null for none.
        return std::vector<std::uint8_t>(row, row + server->RowLength());
    }
    std::size_t size = 0;
    const std::uint8_t* element = Element(KindOf(table), number, size);
    if (element == nullptr) {
        return std::nullopt;
    }
    record.insert(record.end(), element, element + size);
    return record;
}

void KernelDdeSite::PutRecord(std::uint32_t table, std::uint32_t number, dde::DdeConstBuffer record) {
    if (common::VLServerTable* server = ServerTable(table)) {
        server->SetRow(number, record.data(), record.size());
        return;
    }
    std::size_t size = 0;
    std::uint8_t* element = Element(KindOf(table), number, size);
    // The record's own leading number is skipped, not compared with the number argument. An
    // integer needs at least 6 bytes, and bytes beyond those are ignored. Programs have no kind,
    // so a write to them ends here.
    if (element == nullptr || record.size() < 4 + size) {
        return;
    }
    std::memcpy(element, record.data() + 4, size);
}

int KernelDdeSite::Serve(dde::DdeBuffer answer, dde::DdeConstBuffer request) {
    // Held for the whole block, so its items see no change from other holders of the lock between
    // them, while a read does see a write handled earlier in the same block.
    const std::lock_guard guard(lock_);
    dde::DdeAnswer answers(answer, request);
    dde::DdeBlock items(request);
    while (const auto item = items.Next()) {
        if (item->status != 0) {
            continue;
        }
        if (item->command == SiteCommand) {
            // The last field ends at 74 + 4 = 78, the size of the reply. Bytes not stored here
            // stay zero, which also ends the six-letter name.
            std::array<std::uint8_t, 78> site{};
            win::StoreLittleEndian<std::uint32_t>(site.data(), 1);
            win::StoreLittleEndian<std::uint32_t>(site.data() + 6, 120);
            std::memcpy(site.data() + 10, "Velmor", 6);
            win::StoreLittleEndian<std::uint32_t>(site.data() + 74, 12);
            answers.Reply(*item, site);
        } else if (item->command == TablesCommand || item->command == TablesCommandToo) {
            std::vector<std::uint8_t> data(4);
            // The count comes first, then one record for each entry of Tables, so a table without
            // a description must still add its record.
            win::StoreLittleEndian<std::uint32_t>(data.data(), static_cast<std::uint32_t>(Tables.size()));
            for (const std::uint32_t table : Tables) {
                // A server table the server did not describe is listed empty under its code.
                TableView undescribed;
                undescribed.id = table;
                const auto record = TableRecord(Describe(table).value_or(undescribed));
                data.insert(data.end(), record.begin(), record.end());
            }
            // The size tests in the conditions below guard the loads from the item's data. An item
            // that is too short, or has an unknown command, matches no branch and gets no answer.
            answers.Reply(*item, data);
        } else if ((item->command == TableCommand || item->command == FieldsCommand) && item->data.size() >= 4) {
            const auto table = Describe(win::LoadLittleEndian<std::uint32_t>(item->data.data()));
            if (!table) {
                answers.Refuse(*item);
                continue;
            }
            std::vector<std::uint8_t> data;
            if (item->command == TableCommand) {
                data = TableRecord(*table);
            } else {
                data.resize(4);
                win::StoreLittleEndian<std::uint32_t>(data.data(), static_cast<std::uint32_t>(table->fields.size()));
                for (const common::VLColumnDescriptor& field : table->fields) {
                    const auto record = ServerTableRecords::WriteField(field);
                    data.insert(data.end(), record.begin(), record.end());
                }
            }
            answers.Reply(*item, data);
        } else if ((item->command == ReadCommand || item->command == WriteCommand) && item->data.size() >= 8) {
            const std::uint32_t table = win::LoadLittleEndian<std::uint32_t>(item->data.data());
            const std::uint32_t number = win::LoadLittleEndian<std::uint32_t>(item->data.data() + 4);
            if (item->command == WriteCommand) {
                // A write is neither replied to nor refused, even when PutRecord ignores it.
                PutRecord(table, number, item->data.subspan(8));
                continue;
            }
            const auto record = GetRecord(table, number);
            if (!record) {
                answers.Refuse(*item);
                continue;
            }
            // The reply repeats the table and number of the request before the record. For an
            // integer variable that makes 8 + 6 = 14 bytes, with the number in it twice.
            std::vector<std::uint8_t> data(item->data.begin(), item->data.begin() + 8);
            data.insert(data.end(), record->begin(), record->end());
            answers.Reply(*item, data);
        }
    }
    return 1;
}

} // namespace kernel
