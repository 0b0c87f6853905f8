/*
 * Reads one group's table from the server over a DDE link and hands out its rows by zero-based
 * index. ReadGroupHeader learns the row count, record length and field offsets, and makes one null
 * slot per row. The getters go through Record, which has ReadRows fill a batch when the slot is
 * still null. Requests and answers share buffer_, so an answer must be used up before the next
 * request is started.
 */
#include "studio/debugging/ServerByDDE.h"

#include "platform/dde/DdeBlock.h"
#include "platform/win/CodePage.h"

#include <algorithm>

namespace debugging {

namespace {

constexpr std::uint32_t TableService = 100;
constexpr std::uint32_t TableDescription = 101;
constexpr std::uint32_t FieldDescription = 102;
constexpr std::uint32_t RowByNumber = 118;
constexpr std::uint32_t TableRecordSize = 97;
constexpr std::uint32_t FieldRecordSize = 102;
constexpr std::size_t ItemSize = dde::DdeBlock::ItemHeadSize;
constexpr std::size_t HeaderAnswerSize = dde::DdeBlock::HeadSize + ItemSize + TableRecordSize;
// One item for each of the five fields, so the length alone shows that a description is missing or
// cut short.
constexpr std::size_t FieldsAnswerSize = dde::DdeBlock::HeadSize + 5 * (ItemSize + FieldRecordSize);
// A row's answer: the item head, the table code and the row number, then the record.
constexpr std::size_t RowAnswerOverhead = ItemSize + 8;

std::uint32_t Word(dde::DdeConstBuffer bytes, std::size_t offset) {
    return dde::DdeBlock::ReadWord(bytes, offset);
}

// The zero-terminated text at the offset, cut at the end of the record; none when the offset lies outside it.
std::optional<std::string> RecordText(dde::DdeConstBuffer record, std::uint32_t offset) {
    if (offset >= record.size()) {
        return std::nullopt;
    }
    const auto text = record.subspan(offset);
    const auto end = std::find(text.begin(), text.end(), 0);
    return win::AnsiToUtf8(std::string(text.begin(), end));
}

// None when a field lies outside the record.
std::unique_ptr<DbVarRecord> MakeRecord(dde::DdeConstBuffer record, const std::array<std::uint32_t, 5>& offsets) {
    // The number takes four bytes: in a 40-byte record offset 36 still fits, 37 does not.
    if (static_cast<std::size_t>(offsets[0]) + 4 > record.size()) {
        return nullptr;
    }
    auto made = std::make_unique<DbVarRecord>();
    made->number = static_cast<std::int32_t>(Word(record, offsets[0]));
    // The order must follow offsets[1] to offsets[4], which in turn follow the field ids the
    // header asked for.
    std::string* texts[] = {&made->name, &made->purpose, &made->position, &made->longName};
    for (std::size_t k = 0; k < 4; ++k) {
        auto text = RecordText(record, offsets[k + 1]);
        if (!text) {
            return nullptr;
        }
        *texts[k] = std::move(*text);
    }
    return made;
}

} // namespace

ServerByDDE::ServerByDDE() : buffer_(BufferSize) {}

ServerByDDE::~ServerByDDE() = default;

int ServerByDDE::Open(const char* siteName, const char* serverName, int groupCode) {
    // Dropped before the new link is tried, so a failed open leaves a count of 0 and no link to
    // the former site.
    link_.reset();
    records_.clear();
    try {
        link_ = std::make_unique<common::TamoDDEHlp>(siteName, serverName);
    } catch (const common::TamoDDEHlp::InitClientSiteFail&) {
        return 0;
    }
    groupCode_ = static_cast<std::uint32_t>(groupCode);
    return ReadGroupHeader();
}

// Offsets, record length and slots are set only after both exchanges pass their checks, so each
// early return leaves the count at 0. A group code without field ids fails before anything is
// sent.
int ServerByDDE::ReadGroupHeader() {
    records_.clear();
    recordLength_ = 0;
    const auto fieldIds = ServerFieldIds(groupCode_);
    if (!link_ || !fieldIds) {
        return 0;
    }
    StartRequest();
    AddItem(TableDescription, 0, false);
    if (Exchange() != static_cast<int>(HeaderAnswerSize)) {
        return 0;
    }
    dde::DdeBlock header(buffer_);
    // The length checks alone would accept the description of another table, so the group code
    // inside the record is compared too.
    const auto table = header.Next();
    if (!table || table->status != 0 || table->length != TableRecordSize || table->data.size() != TableRecordSize ||
        Word(table->data, 2) != groupCode_) {
        return 0;
    }
    // Taken into locals now, because the next request is built in the buffer that holds this
    // answer.
    const std::uint32_t rows = Word(table->data, 82);
    const std::uint32_t recordLength = Word(table->data, 78);

    StartRequest();
    for (const std::uint32_t id : *fieldIds) {
        AddItem(FieldDescription, id, true);
    }
    if (Exchange() != static_cast<int>(FieldsAnswerSize)) {
        return 0;
    }
    dde::DdeBlock fields(buffer_);
    std::array<std::uint32_t, 5> offsets{};
    // Descriptions are matched to the requested ids by their place in the answer.
    for (std::uint32_t& offset : offsets) {
        const auto field = fields.Next();
        if (!field || field->status != 0 || field->length != FieldRecordSize || field->data.size() != FieldRecordSize) {
            return 0;
        }
        offset = Word(field->data, 98);
    }
    fieldOffset_ = offsets;
    recordLength_ = recordLength;
    // The new slots are null, which Record takes as not read yet.
    records_.resize(rows);
    return 1;
}

std::int32_t ServerByDDE::GetNumber(std::int32_t i) const {
    const DbVarRecord* record = Record(i);
    return record ? record->number : 0;
}

std::optional<std::string> ServerByDDE::GetName(std::int32_t i) const {
    return Text(i, &DbVarRecord::name);
}

std::optional<std::string> ServerByDDE::GetPurpose(std::int32_t i) const {
    return Text(i, &DbVarRecord::purpose);
}

std::optional<std::string> ServerByDDE::GetPosition(std::int32_t i) const {
    return Text(i, &DbVarRecord::position);
}

std::optional<std::string> ServerByDDE::GetLongName(std::int32_t i) const {
    return Text(i, &DbVarRecord::longName);
}

std::optional<std::string> ServerByDDE::Text(std::int32_t i, std::string DbVarRecord::*text) const {
    const DbVarRecord* record = Record(i);
    if (record == nullptr) {
        return std::nullopt;
    }
    return record->*text;
}

const DbVarRecord* ServerByDDE::Record(std::int32_t i) const {
    if (i < 0 || i >= GetCount()) {
        return nullptr;
    }
    const auto at = static_cast<std::size_t>(i);
    // A failed read is not remembered: the slot stays null, and the next call for this row sends
    // another exchange.
    if (records_[at] == nullptr) {
        ReadRows(i);
    }
    return records_[at].get();
}

// The server counts rows from 1, the slots from 0. With i = 130, 200 rows and a batch of 128,
// first is 131 and last is min(258, 200) = 200, so 70 rows are requested.
void ServerByDDE::ReadRows(std::int32_t i) const {
    const std::int32_t first = i + 1;
    const std::int32_t last = std::min(i + BatchSize(), GetCount());
    StartRequest();
    for (std::int32_t row = first; row <= last; ++row) {
        AddItem(RowByNumber, static_cast<std::uint32_t>(row), true);
    }
    const int length = Exchange();
    if (length <= static_cast<int>(dde::DdeBlock::HeadSize)) {
        return;
    }
    dde::DdeBlock answer(buffer_);
    // More items than requested would carry j beyond the batch and possibly beyond the slots.
    if (answer.ItemCount() > static_cast<std::uint32_t>(last - first + 1)) {
        return;
    }
    // j also advances past skipped items, since an item's place gives its row: item j belongs to
    // slot first + j - 1.
    for (std::int32_t j = 0; const auto item = answer.Next(); ++j) {
        if (item->status != 0 || item->data.size() < 8) {
            continue;
        }
        if (Word(item->data, 0) != groupCode_) {
            return;
        }
        auto record = MakeRecord(item->data.subspan(8), fieldOffset_);
        if (record) {
            records_[static_cast<std::size_t>(first + j - 1)] = std::move(record);
        }
    }
}

// The answer overwrites the request in buffer_. A server that is not found gives 0, which callers
// treat like a missing answer.
int ServerByDDE::Exchange() const {
    if (!link_) {
        return 0;
    }
    try {
        return link_->Request(buffer_, buffer_, ExchangeTimeoutMs);
    } catch (const common::TamoDDEHlp::ServerNotFound&) {
        return 0;
    }
}

void ServerByDDE::StartRequest() const {
    link_->StartRequest(buffer_);
}

void ServerByDDE::AddItem(std::uint32_t function, std::uint32_t second, bool withSecond) const {
    const std::uint32_t parameters[2] = {groupCode_, second};
    // The array holds two words in either case; the length of 4 or 8 bytes decides whether the
    // second one is sent.
    link_->AddRequest(buffer_, dde::DdeRequestDescriptor{TableService, function, 0, withSecond ? 8u : 4u}, parameters);
}

// The buffer has 262144 bytes, and 262144 / 128 = 2048, so the cap of 128 applies while a row with
// its overhead stays just under 2048 bytes; longer rows shrink the batch. The lower bound of 1
// makes ReadRows always request at least the wanted row.
std::int32_t ServerByDDE::BatchSize() const {
    const std::size_t room = (BufferSize - dde::DdeBlock::HeadSize) / (RowAnswerOverhead + recordLength_);
    return static_cast<std::int32_t>(std::clamp<std::size_t>(room, 1, BatchRows));
}

} // namespace debugging
