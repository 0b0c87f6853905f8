/*
 * Keeps a client-side copy of one server table and exchanges it with the server through request
 * and poke blocks. The layout must be read first, because record lengths, batch budgets and answer
 * checks are all derived from it; records can then be loaded, reloaded in batches and written
 * back. Each exchange is built in the shared request buffer and, for reads, answered in the shared
 * answer buffer, so an answer has to be used up before the next request. The vector changed_ runs
 * parallel to the rows, with the flag of row n at index n - 1, and decides which records are
 * written whole.
 */
#include "common/VLServerTable.h"

#include "common/ServerDbBuffers.h"
#include "common/ServerTableRecords.h"
#include "common/VLServerDB.h"
#include "common/WireVariant.h"
#include "platform/dde/ServerCodes.h"
#include "platform/dde/TamoLink.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace common {

namespace {

// Per record of a batch: its answer item (head, table code, id and image) is what the budget counts.
std::size_t RecordBudget(std::uint32_t rowLength) {
    // For a row of 100 bytes this counts 124. Both the read batches and the whole-record writes
    // use this figure.
    return std::size_t{rowLength} + 24;
}

} // namespace

// The base class adds the rows first, so that RowCount() already gives the new size here. Flags
// that exist keep their values and the added ones start at 0, so a freshly loaded record does not
// count as changed.
int VLServerTable::AddRecords(std::uint32_t firstId, std::uint32_t count) {
    const int result = VLTable::AddRecords(firstId, count);
    changed_.resize(RowCount(), 0);
    return result;
}

int VLServerTable::DeleteRecord(std::uint32_t id) {
    // Row numbers start at 1, and 0 means the id is not cached. Deleting such an id counts as
    // done.
    const std::uint32_t rowNo = FindRowById(id);
    if (rowNo == 0) {
        return 1;
    }
    // Deleting row 3 erases changed_[2], and the flags behind it move up one place. Without this
    // the flags would belong to the wrong rows.
    changed_.erase(changed_.begin() + (rowNo - 1));
    return VLTable::DeleteRecord(id);
}

int VLServerTable::ClearRecords() {
    changed_.clear();
    return VLTable::ClearRecords();
}

// Sends whatever the caller has built in the table request buffer. The returned length matters:
// callers must read no further into the answer buffer, since bytes behind it do not belong to this
// answer.
std::size_t VLServerTable::Request() {
    const int result = dde::ServiceRequest_data(site_, serverName_.c_str(), ServerDbBuffers::TableRequest(),
                                                ServerDbBuffers::Answer(), ServerDbBuffers::TimeoutMs);
    if (result <= 0) {
        throw ServerNotFoundError();
    }
    return static_cast<std::size_t>(result);
}

void VLServerTable::Poke(dde::DdeConstBuffer request) {
    if (dde::ServicePoke_data(site_, serverName_.c_str(), request, ServerDbBuffers::TimeoutMs) <= 0) {
        throw ServerNotFoundError();
    }
}

// Works in two exchanges: the first fetches the table's description with its column count, the
// second asks for all columns in one request. The table is given its layout after the last check,
// so a refused answer leaves it without columns and the call can be repeated.
int VLServerTable::ReadStructure(std::uint32_t tableCode) {
    if (site_ == 0 || ColumnCount() != 0) {
        return 0;
    }
    const dde::DdeBuffer request = ServerDbBuffers::TableRequest();
    dde::ConstructReq(request);
    std::uint8_t code[4];
    win::StoreLittleEndian(code, tableCode);
    dde::AddRequest(request,
                    dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::TableDescription, 0, 4},
                    code);
    const std::size_t length = Request();
    dde::DdeBlock answer(ServerDbBuffers::Answer().first(length));
    const auto table = answer.Next();
    if (length != dde::DdeBlock::HeadSize + dde::DdeBlock::ItemHeadSize + ServerTableRecords::TableSize || !table ||
        table->status != 0 || table->length != ServerTableRecords::TableSize) {
        return 0;
    }
    const VLTableDescriptor descriptor = ServerTableRecords::ReadTable(table->data);
    if (descriptor.tableCode != tableCode) {
        return 0;
    }
    const std::uint32_t columnCount = descriptor.columnCount;

    // The answer to the column requests must fit the answer buffer, and so must the requests.
    const std::size_t columnItem = dde::DdeBlock::ItemHeadSize + ServerTableRecords::FieldSize;
    // The exact length expected for the column answer. It is compared with the buffer size before
    // anything is built, and with the received length afterwards, so a short or long answer is
    // refused before it is parsed.
    const std::size_t columnsAnswer = dde::DdeBlock::HeadSize + columnItem * std::size_t{columnCount};
    if (columnsAnswer > ServerDbBuffers::AnswerSize ||
        dde::DdeBlock::HeadSize + (dde::DdeBlock::ItemHeadSize + 8) * std::size_t{columnCount} >
            ServerDbBuffers::RequestSize) {
        return 0;
    }
    dde::ConstructReq(request);
    for (std::uint32_t i = 0; i < columnCount; ++i) {
        std::uint8_t data[8];
        win::StoreLittleEndian(data, tableCode);
        win::StoreLittleEndian(data + 4, i);
        dde::AddRequest(
            request,
            dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::ColumnDescription, 0, 8}, data);
    }
    std::size_t columnsLength = 0;
    try {
        columnsLength = Request();
    } catch (const ServerNotFoundError&) {
        Reset();
        throw;
    }
    if (columnsLength != columnsAnswer) {
        return 0;
    }
    dde::DdeBlock items(ServerDbBuffers::Answer().first(columnsLength));
    std::vector<VLColumnDescriptor> columns;
    // Starts at 4 for the RecordID that opens each row; the loop leaves that field out so it is
    // not counted twice. With a RecordID and two fields of 2 and 8 bytes the sum is 14. It is kept
    // in 64 bits so that large column sizes reach the check below as a large number.
    std::uint64_t rowLength = 4;
    for (std::uint32_t i = 0; i < columnCount; ++i) {
        const auto item = items.Next();
        if (!item || item->status != 0 || item->length != ServerTableRecords::FieldSize) {
            return 0;
        }
        VLColumnDescriptor column = ServerTableRecords::ReadField(item->data);
        if (column.fieldId != RecordIdFieldId) {
            rowLength += column.size;
            columns.push_back(std::move(column));
        }
    }
    // A record that could never travel in one answer is no record: refuse the layout rather than rows whose
    // length wraps around.
    if (dde::DdeBlock::HeadSize + RecordBudget(0) + rowLength > ServerDbBuffers::AnswerSize) {
        return 0;
    }
    SetTableInfo(descriptor);
    AddColumns(columns);
    return 1;
}

// The image starts with the RecordID, so the id at offset 4 must be repeated at offset 8. With
// rows of 20 bytes the item must hold 28. The length is tested first, so the words are read from
// an item of the expected size.
bool VLServerTable::IsRecordAnswer(const dde::DdeItem& item) const {
    return item.status == 0 && item.length == std::size_t{RowLength()} + 8 &&
           dde::DdeBlock::ReadWord(item.data, 0) == TableInfo().tableCode &&
           dde::DdeBlock::ReadWord(item.data, 4) == dde::DdeBlock::ReadWord(item.data, 8);
}

int VLServerTable::ReadRecord(std::uint32_t id) {
    // A table needs at least one column besides RecordID before a record can be read, so
    // ReadStructure has to succeed first.
    if (site_ == 0 || ColumnCount() < 2) {
        return 0;
    }
    const dde::DdeBuffer request = ServerDbBuffers::TableRequest();
    dde::ConstructReq(request);
    std::uint8_t data[8];
    win::StoreLittleEndian(data, TableInfo().tableCode);
    win::StoreLittleEndian(data + 4, id);
    dde::AddRequest(
        request, dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::RecordRead, 0, 8}, data);
    const std::size_t length = Request();
    dde::DdeBlock answer(ServerDbBuffers::Answer().first(length));
    const auto item = answer.Next();
    // IsRecordAnswer shows that the item is a sound record of this table; the last comparison
    // makes sure it is the one asked for.
    if (length <= dde::DdeBlock::HeadSize || !item || !IsRecordAnswer(*item) ||
        dde::DdeBlock::ReadWord(item->data, 4) != id) {
        return 0;
    }
    // The row must exist before SetRowById can find it by its id. The first 8 bytes of the data,
    // table code and id, are not part of the row. A reload leaves the record's changed flag as it
    // was.
    if (!AddRecords(id, 1)) {
        return 0;
    }
    return SetRowById(id, item->data.data() + 8, RowLength());
}

int VLServerTable::ReadAllRecords() {
    return ReadAllRecords(std::span(this, 1));
}

int VLServerTable::ReadAllRecords(std::span<VLServerTable> tables) {
    if (tables.empty() || tables.front().site_ == 0) {
        return 0;
    }
    const dde::DdeBuffer request = ServerDbBuffers::TableRequest();
    // Counts the size of the expected answer, not of the request: a read request carries 8 bytes
    // of data but brings back a whole row.
    std::size_t running = dde::DdeBlock::HeadSize;
    const auto send = [&] {
        const std::size_t length = tables.front().Request();
        // An answer that arrived but cannot be applied is reported like no answer at all, so
        // callers have one failure to handle.
        if (!ApplyRecordsAnswer(tables, ServerDbBuffers::Answer().first(length))) {
            throw ServerNotFoundError();
        }
    };
    dde::ConstructReq(request);
    for (const VLServerTable& table : tables) {
        const std::size_t budget = RecordBudget(table.RowLength());
        // Rows are read from a copy of their ids: applying an answer rewrites rows, not the order of ids.
        std::vector<std::uint32_t> ids;
        for (std::uint32_t rowNo = 1; rowNo <= table.RowCount(); ++rowNo) {
            ids.push_back(win::LoadLittleEndian<std::uint32_t>(table.GetRow(rowNo)));
        }
        for (const std::uint32_t id : ids) {
            // The batch goes out while the free space is no larger than the next record's budget.
            // With a budget of 124, 124 free bytes force a send and 125 still take the record.
            if (ServerDbBuffers::AnswerSize - running <= budget) {
                send();
                dde::ConstructReq(request);
                running = dde::DdeBlock::HeadSize;
            }
            std::uint8_t data[8];
            win::StoreLittleEndian(data, table.TableInfo().tableCode);
            win::StoreLittleEndian(data + 4, id);
            dde::AddRequest(
                request, dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::RecordRead, 0, 8},
                data);
            running += budget;
        }
    }
    // Sends the last, partly filled batch. With no cached records nothing was added, and the call
    // succeeds without an exchange.
    if (running > dde::DdeBlock::HeadSize) {
        send();
    }
    return 1;
}

int VLServerTable::ApplyRecordsAnswer(dde::DdeConstBuffer answer) {
    return ApplyRecordsAnswer(std::span(this, 1), answer);
}

int VLServerTable::ApplyRecordsAnswer(std::span<VLServerTable> tables, dde::DdeConstBuffer answer) {
    dde::DdeBlock block(answer);
    if (tables.empty() || answer.size() < dde::DdeBlock::HeadSize || block.TotalLength() <= dde::DdeBlock::HeadSize) {
        return 0;
    }
    // The shortest row gives the largest number of records an answer buffer could hold. With
    // tables of 20 and 100 byte rows the 20 is used, and an item count above that limit is refused
    // before the loop.
    std::uint32_t shortestRow = tables.front().RowLength();
    for (const VLServerTable& table : tables) {
        shortestRow = std::min(shortestRow, table.RowLength());
    }
    const std::size_t maxRecords = (ServerDbBuffers::AnswerSize - dde::DdeBlock::HeadSize) /
                                   (std::size_t{shortestRow} + dde::DdeBlock::ItemHeadSize);
    if (block.ItemCount() > maxRecords) {
        return 0;
    }
    for (std::uint32_t i = 0; i < block.ItemCount(); ++i) {
        const auto item = block.Next();
        if (!item) {
            return 0;
        }
        // An item with an error status is passed over, so that record keeps its cached image and
        // the rest of the batch is still applied.
        if (item->status != 0) {
            continue;
        }
        const auto table = std::find_if(tables.begin(), tables.end(), [&](const VLServerTable& candidate) {
            return candidate.IsRecordAnswer(*item);
        });
        // An image that fits no table ends the work with 0. Images stored before it stay in their
        // tables.
        if (table == tables.end()) {
            return 0;
        }
        table->SetRowById(dde::DdeBlock::ReadWord(item->data, 4), item->data.data() + 8, table->RowLength());
    }
    return 1;
}

// The row number must be that of an existing row. The id appears twice in the result, after the
// table code and as the start of the image, which is the same form IsRecordAnswer expects; a 20
// byte row gives 28 bytes.
std::vector<std::uint8_t> VLServerTable::RecordImage(std::uint32_t rowNo) const {
    const std::uint8_t* row = GetRow(rowNo);
    if (8 + std::size_t{RowLength()} > AssemblySize) {
        throw RecordTooLargeError();
    }
    std::vector<std::uint8_t> data(8);
    win::StoreLittleEndian(data.data(), TableInfo().tableCode);
    std::memcpy(data.data() + 4, row, 4);
    data.insert(data.end(), row, row + RowLength());
    return data;
}

// The field id stands between table code and RecordID here, whereas a whole record has its
// RecordID directly after the table code.
std::vector<std::uint8_t> VLServerTable::FieldAddress(std::uint32_t fieldId, std::uint32_t id) const {
    std::vector<std::uint8_t> data(12);
    win::StoreLittleEndian(data.data(), TableInfo().tableCode);
    win::StoreLittleEndian(data.data() + 4, fieldId);
    win::StoreLittleEndian(data.data() + 8, id);
    return data;
}

std::vector<std::uint8_t> VLServerTable::FieldRecord(std::uint32_t fieldId, std::uint32_t id,
                                                     const VARIANT& value) const {
    std::vector<std::uint8_t> data = FieldAddress(fieldId, id);
    const WireVariant wire = ToWireVariant(value);
    data.insert(data.end(), wire.begin(), wire.end());
    if (value.vt == VT_BSTR) {
        const std::size_t length = SysStringLen(value.bstrVal);
        // Each UTF-16 unit takes two bytes and the terminator two more, so a text of 3 units adds
        // 8. The size is tested before the text is appended. An empty text still gets its
        // terminator.
        if (data.size() + 2 * (length + 1) > AssemblySize) {
            throw RecordTooLargeError();
        }
        for (std::size_t i = 0; i < length; ++i) {
            data.push_back(static_cast<std::uint8_t>(value.bstrVal[i]));
            data.push_back(static_cast<std::uint8_t>(value.bstrVal[i] >> 8));
        }
        data.insert(data.end(), 2, 0);
    }
    return data;
}

int VLServerTable::WriteChangedRecords() {
    if (site_ == 0) {
        return 0;
    }
    // The flagged rows are collected before anything is built, so the size check can throw while
    // nothing has been sent. With no flagged row the check is skipped.
    std::vector<std::uint32_t> flagged;
    for (std::uint32_t rowNo = 1; rowNo <= RowCount(); ++rowNo) {
        if (changed_[rowNo - 1] != 0) {
            flagged.push_back(rowNo);
        }
    }
    if (!flagged.empty() && 8 + std::size_t{RowLength()} > AssemblySize) {
        throw RecordTooLargeError();
    }
    const dde::DdeBuffer request = ServerDbBuffers::TableRequest();
    const std::size_t budget = RecordBudget(RowLength());
    // The flags of a batch are cleared only once the server has taken it.
    std::vector<std::uint32_t> batch;
    // Poke comes first because it throws when the server does not take the batch, which leaves
    // these flags set for a later attempt. The request is then begun anew, and the returned head
    // size restarts the caller's count.
    const auto send = [&] {
        Poke(request);
        for (const std::uint32_t rowNo : batch) {
            changed_[rowNo - 1] = 0;
        }
        batch.clear();
        dde::ConstructReq(request);
        return dde::DdeBlock::HeadSize;
    };
    dde::ConstructReq(request);
    std::size_t running = dde::DdeBlock::HeadSize;
    for (const std::uint32_t rowNo : flagged) {
        if (ServerDbBuffers::RequestSize - running <= budget) {
            running = send();
        }
        const std::vector<std::uint8_t> data = RecordImage(rowNo);
        dde::AddRequest(request,
                        dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::RecordWrite, 0,
                                                  static_cast<std::uint32_t>(data.size())},
                        data.data());
        batch.push_back(rowNo);
        running += budget;
    }
    // Sent even without a record: the server's answer tells that it is still there.
    send();
    return 1;
}

int VLServerTable::WriteDifferences(VLServerDB* reference) {
    if (site_ == 0 || reference == nullptr) {
        return 0;
    }
    // The reference hands out its tables by kind, so this table's code is first translated through
    // DbVarKinds().
    DbVarKind kind = 0;
    for (const auto& info : DbVarKinds()) {
        if (info.serverTableCode == TableInfo().tableCode) {
            kind = info.kind;
        }
    }
    // Without a counterpart every field read of the reference fails, and every field is skipped.
    const VLServerTable* other = reference->GetTable(kind);
    if (other == nullptr) {
        return 1;
    }
    const dde::DdeBuffer request = ServerDbBuffers::TableRequest();
    for (std::uint32_t rowNo = 1; rowNo <= RowCount(); ++rowNo) {
        const std::uint32_t id = win::LoadLittleEndian<std::uint32_t>(GetRow(rowNo));
        dde::ConstructReq(request);
        std::size_t running = dde::DdeBlock::HeadSize;
        // Every field of the table but RecordID, by its own id: the server numbers its fields sparsely.
        for (const VLColumnDescriptor& column : Columns()) {
            if (column.fieldId == RecordIdFieldId) {
                continue;
            }
            com::Variant mine;
            com::Variant theirs;
            // A field is written when both sides can supply it and the values differ: 5 here
            // against 7 in the reference is sent, 5 against 5 is not. A record that the reference
            // lacks is skipped. The changed flags are neither consulted nor cleared in this
            // method.
            if (!GetFieldValueById(id, column.fieldId, mine.Out()) ||
                !other->GetFieldValueById(id, column.fieldId, theirs.Out()) ||
                AreEqualValues(mine.Get(), theirs.Get())) {
                continue;
            }
            const std::vector<std::uint8_t> data = FieldRecord(column.fieldId, id, mine.Get());
            const std::size_t size = dde::DdeBlock::ItemHeadSize + data.size();
            if (ServerDbBuffers::RequestSize - running <= size) {
                Poke(request);
                dde::ConstructReq(request);
                running = dde::DdeBlock::HeadSize;
            }
            dde::AddRequest(request,
                            dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::FieldDifference,
                                                      0, static_cast<std::uint32_t>(data.size())},
                            data.data());
            running += size;
            Poke(request);
        }
    }
    return 1;
}

std::uint8_t* VLServerTable::GetRecord(std::uint32_t id, int mark) {
    const std::uint32_t rowNo = FindRowById(id);
    if (rowNo == 0) {
        return nullptr;
    }
    // The returned pointer lets the caller alter the image in place, which the table cannot
    // notice. Such a caller has to pass a nonzero mark, or WriteChangedRecords will pass over the
    // record.
    if (mark != 0) {
        changed_[rowNo - 1] = 1;
    }
    return GetRow(rowNo);
}

std::uint32_t* VLServerTable::GetChangedFlagById(std::uint32_t id) {
    // An unknown id gives row 0, which the range check in GetChangedFlag turns into a null
    // pointer.
    return GetChangedFlag(FindRowById(id));
}

std::uint32_t* VLServerTable::GetChangedFlag(std::uint32_t rowNo) {
    // With three rows, 1 to 3 give the flags at index 0 to 2, while 0 and 4 give null. The pointer
    // leads into changed_, so it must not be kept across adding, deleting or clearing records.
    return rowNo >= 1 && rowNo <= changed_.size() ? &changed_[rowNo - 1] : nullptr;
}

int VLServerTable::SetFieldValueMarked(std::uint32_t id, std::uint32_t fieldId, VARIANT* value) {
    return SetFieldValueMarkedAt(FindRowById(id), fieldId, value);
}

int VLServerTable::SetFieldValueMarkedAt(std::uint32_t rowNo, std::uint32_t fieldId, VARIANT* value) {
    std::uint32_t* flag = GetChangedFlag(rowNo);
    if (flag == nullptr) {
        return E_FAIL;
    }
    *flag = 1;
    // The flag is already set at this point and stays set whatever SetFieldValue returns, so the
    // record is written whole next time even if the field was not changed.
    return SetFieldValue(rowNo, fieldId, value);
}

} // namespace common
