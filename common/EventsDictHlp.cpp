/*
 * Reads event dictionaries from server tables and joins their numeric codes with texts. Reload
 * fetches the table descriptors, then the texts, then the tables that refer to those texts, and
 * last the dictionary list; selecting a dictionary fills in its events. ReadTable does the
 * fetching for all of them: it batches row requests into one buffer, receives the answer in the
 * same buffer and passes each record to a handler. Records are only views of that buffer, so
 * handlers copy what they keep before the next batch is started.
 */
#include "common/EventsDictHlp.h"

#include "common/ServerTableRecords.h"
#include "platform/dde/ServerCodes.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <cstring>

namespace common {

namespace {

// A 32-bit field of a record, or none when the record ends before it.
std::optional<std::uint32_t> Field(std::span<const std::uint8_t> record, std::size_t offset) {
    // All four bytes must be there: a field at offset 24 needs a record of at least 28 bytes.
    if (record.size() < offset + 4) {
        return std::nullopt;
    }
    return win::LoadLittleEndian<std::uint32_t>(record.data() + offset);
}

// The zero-terminated Windows-1251 text from `offset`, ending at the end of the data when its zero is missing.
std::string Text(std::span<const std::uint8_t> data, std::size_t offset) {
    if (data.size() <= offset) {
        return {};
    }
    const auto text = reinterpret_cast<const char*>(data.data() + offset);
    // The length is limited to the bytes left after the offset, so a text without its zero ends
    // with the data.
    return win::AnsiToUtf8(std::string_view(text, strnlen(text, data.size() - offset)));
}

} // namespace

const EventsDictHlp::Event& EventsDictHlp::Dictionary::GetEvent(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // error carries the index as unsigned, so -1 is reported as 4294967295.
    if (index < 0 || static_cast<std::size_t>(index) >= events_.size()) {
        throw IndexIsInvalid(static_cast<std::uint32_t>(index));
    }
    return events_[static_cast<std::size_t>(index)];
}

const EventsDictHlp::Event& EventsDictHlp::Dictionary::FindEvent(unsigned number) const {
    for (const Event& event : events_) {
        if (event.number == number) {
            return event;
        }
    }
    throw EventNotFound(number);
}

EventsDictHlp::EventsDictHlp(const char* siteName, const char* serverName) : TamoDDEHlp(siteName, serverName) {
    Reload();
}

EventsDictHlp::Dictionary& EventsDictHlp::GetDictionary(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= dictionaries_.size()) {
        throw IndexIsInvalid(static_cast<std::uint32_t>(index));
    }
    return dictionaries_[static_cast<std::size_t>(index)];
}

void EventsDictHlp::SelectDictionary(int index) {
    Dictionary& dictionary = GetDictionary(index);
    // Set before the events are read, so the dictionary stays current even if the read throws.
    current_ = static_cast<std::size_t>(index);
    // Events already read are kept, which avoids appending them twice. A dictionary that got none
    // is asked for again at the next selection.
    if (dictionary.GetEventCount() != 0) {
        return;
    }
    std::vector<std::uint8_t> buffer(BufferSize);
    ReadTable(dictionary.EventsTable(), buffer, [&](Record record) {
        const auto number = Field(record, 4);
        const auto type = Field(record, 8);
        const auto category = Field(record, 12);
        const auto state = Field(record, 16);
        const auto status = Field(record, 20);
        const auto text = Field(record, 24);
        // The text id is the last of the 32-bit fields, so its presence proves the earlier ones
        // are there too and may be dereferenced. The argument count is the single byte at offset
        // 30, which needs a record of at least 31 bytes.
        if (!text || record.size() <= 30) {
            return;
        }
        dictionary.AddEvent({*number, Lookup(types_, *type), Lookup(categories_, *category), Lookup(states_, *state),
                             Lookup(statuses_, *status), TextOf(*text), record[30]});
    });
}

EventsDictHlp::Dictionary& EventsDictHlp::FindDictionary(unsigned number) {
    for (std::size_t i = 0; i < dictionaries_.size(); ++i) {
        if (dictionaries_[i].Number() == number) {
            // Selecting first makes sure the events have been requested before the caller searches
            // them. The returned reference is good until Reload clears the list.
            SelectDictionary(static_cast<int>(i));
            return dictionaries_[i];
        }
    }
    throw DictionaryNotFound(number);
}

EventsDictHlp::Dictionary* EventsDictHlp::Current() {
    return current_ ? &dictionaries_[*current_] : nullptr;
}

void EventsDictHlp::Reload() {
    tables_.clear();
    texts_.clear();
    types_.clear();
    categories_.clear();
    states_.clear();
    statuses_.clear();
    dictionaries_.clear();
    // The index points into dictionaries_, so it must not outlive the entries just cleared.
    current_.reset();

    std::vector<std::uint8_t> buffer(BufferSize);
    // ReadTable finds row lengths and counts in this list, so it has to be filled before the first
    // table is read.
    ReadTableList(buffer);
    // Texts first: the other tables name their texts by id.
    ReadTable(TextsTable, buffer, [&](Record record) {
        // emplace keeps the first text when an id comes twice; the other maps treat repeated keys
        // the same way.
        if (const auto id = Field(record, 4)) {
            texts_.emplace(*id, Text(record, 8));
        }
    });
    ReadTable(TypesTable, buffer, KeyTextHandler(types_, 8));
    ReadTable(CategoriesTable, buffer, KeyTextHandler(categories_, 8));
    // A state record holds its text id at offset 12, the other three code tables at 8.
    ReadTable(StatesTable, buffer, KeyTextHandler(states_, 12));
    ReadTable(StatusesTable, buffer, KeyTextHandler(statuses_, 8));
    ReadTable(DictionariesTable, buffer, [&](Record record) {
        const auto number = Field(record, 4);
        const auto eventsTable = Field(record, 8);
        // The name id lies behind the other two fields, so when it is present they are as well.
        if (const auto name = Field(record, 12)) {
            // The record gives only the low part of the table code; the group goes into the upper
            // half. With group 7, a value of 0x12D becomes 0x7012D.
            dictionaries_.emplace_back(*number, TextOf(*name), (TableGroup << 16) | *eventsTable);
        }
    });
}

const VLTableDescriptor* EventsDictHlp::FindTable(std::uint32_t code) const {
    const auto found = tables_.find(code);
    return found == tables_.end() ? nullptr : &found->second;
}

void EventsDictHlp::ReadTableList(std::vector<std::uint8_t>& buffer) {
    StartRequest(buffer);
    std::uint8_t group[4];
    win::StoreLittleEndian(group, TableGroup);
    AddRequest(
        buffer,
        dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::GroupTables, 0, sizeof group},
        group);
    // The answer overwrites the request in the same buffer, and the block below reads only the
    // length received.
    const int length = Request(buffer, buffer);
    dde::DdeBlock answer(dde::DdeConstBuffer(buffer).first(static_cast<std::size_t>(length)));
    const auto item = answer.Next();
    if (!item || item->status != 0) {
        return;
    }
    // The data begins with the number of descriptors. Once this field is known to exist, the data
    // has at least four bytes and subtracting them below cannot wrap.
    const auto count = Field(item->data, 0);
    if (!count) {
        return;
    }
    // Only the descriptors the answer holds, whatever count it gives.
    const std::size_t present = std::min<std::size_t>(*count, (item->data.size() - 4) / ServerTableRecords::TableSize);
    for (std::size_t i = 0; i < present; ++i) {
        VLTableDescriptor table = ServerTableRecords::ReadTable(
            item->data.subspan(4 + i * ServerTableRecords::TableSize, ServerTableRecords::TableSize));
        table.name = win::AnsiToUtf8(table.name);
        tables_.emplace(table.tableCode, std::move(table));
    }
}

void EventsDictHlp::ReadTable(std::uint32_t tableCode, std::vector<std::uint8_t>& buffer,
                              const std::function<void(Record)>& handler) {
    // A table missing from the server's list is an error here, even if it might have had no rows.
    const VLTableDescriptor* table = FindTable(tableCode);
    if (table == nullptr) {
        throw TableNotFound(tableCode);
    }
    // Each row's answer: the item head, the table code and row number, then the record.
    const std::size_t rowSize = std::size_t{table->rowLength} + dde::DdeBlock::ItemHeadSize + 8;
    // A single row must fit beside the block head, otherwise no batch could ever hold it.
    if (dde::DdeBlock::HeadSize + rowSize > buffer.size()) {
        throw TableIsDamaged(tableCode);
    }
    // Counts the room the answer will need, not the size of the requests, because the answer comes
    // back into this buffer and each row in it carries a whole record.
    std::size_t used = dde::DdeBlock::HeadSize;
    // The rows of one exchange that came back; the row count is the server's word, so reading stops at the first
    // exchange that brings none rather than asking for billions of rows that are not there.
    const auto send = [&] {
        const int length = Request(buffer, buffer);
        dde::DdeBlock answer(dde::DdeConstBuffer(buffer).first(static_cast<std::size_t>(length)));
        std::size_t received = 0;
        while (const auto item = answer.Next()) {
            // Rows with an error status, or too short for the table code and row number, are
            // skipped and do not count as received. The handler sees the record without those
            // eight bytes, so its field offsets start at the record itself.
            if (item->status == 0 && item->data.size() >= 8) {
                handler(item->data.subspan(8));
                ++received;
            }
        }
        // Starting the next request reuses the buffer, so this must come after every handler has
        // run.
        StartRequest(buffer);
        used = dde::DdeBlock::HeadSize;
        return received;
    };
    StartRequest(buffer);
    // Rows are numbered from 1. The 64-bit counter can pass the largest 32-bit count, where a
    // 32-bit one would wrap to 0 and loop forever.
    for (std::uint64_t row = 1; row <= table->rowCount; ++row) {
        // The batch is sent when the next row would no longer fit, and that row then opens the new
        // batch.
        if (used + rowSize > buffer.size() && send() == 0) {
            return;
        }
        std::uint8_t parameters[8];
        win::StoreLittleEndian(parameters, tableCode);
        win::StoreLittleEndian(parameters + 4, static_cast<std::uint32_t>(row));
        AddRequest(buffer,
                   dde::DdeRequestDescriptor{dde::ServerCodes::TableService, dde::ServerCodes::RowByNumber, 0,
                                             sizeof parameters},
                   parameters);
        used += rowSize;
    }
    // Sends the last, partly filled batch. A table without rows has nothing pending and causes no
    // exchange.
    if (used > dde::DdeBlock::HeadSize) {
        send();
    }
}

const std::string& EventsDictHlp::TextOf(std::uint32_t id) const {
    return Lookup(texts_, id);
}

const std::string& EventsDictHlp::Lookup(const TextMap& map, std::uint32_t key) {
    // A static string, since the function returns a reference that must outlive the call.
    static const std::string notSet = NotSet;
    const auto found = map.find(key);
    return found == map.end() ? notSet : found->second;
}

std::function<void(EventsDictHlp::Record)> EventsDictHlp::KeyTextHandler(TextMap& target, std::size_t textOffset) {
    // The handler holds references to this object and to the target map, so it must not outlive
    // them. It resolves the text id at once, which is why the texts must already be loaded.
    return [this, &target, textOffset](Record record) {
        const auto key = Field(record, 4);
        const auto text = Field(record, textOffset);
        if (key && text) {
            target.emplace(*key, TextOf(*text));
        }
    };
}

} // namespace common
