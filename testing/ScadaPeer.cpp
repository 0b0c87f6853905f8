/*
 * Parses the fixture into tables of raw byte records and answers each DDE exchange from those
 * bytes. Start gives the site a callback to Serve, which logs the exchange and passes its items to
 * Answer; Answer replies, refuses, or hands a poke to Apply. A poke also raises changes_, which
 * wakes the CopyTables thread to write the kept store file again. One mutex guards the tables,
 * counts and log: Serve holds it for a whole exchange, so the methods it calls must not lock it
 * again.
 */
#include "testing/ScadaPeer.h"

#include "platform/dde/DdeAnswer.h"
#include "platform/dde/DdeServerSite.h"
#include "platform/dde/ServerCodes.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_peers {

namespace {

using namespace dde::ServerCodes;

// The type stands in the first two bytes and the value from byte 8; FieldRead builds this layout
// and Apply reads it.
constexpr std::size_t VariantSize = 16;

// A quote or '#' counts only where a word would begin, so a#b stays one word, while row 7 "a b" 3
// # x gives row, 7, a b and 3. An empty pair of quotes yields an empty word.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                throw ScadaPeer::Error("unterminated text");
            }
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (line[i] == '#') {
            break;
        } else {
            const std::size_t end = line.find_first_of(" \t\r", i);
            words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return words;
}

// Base 0 lets the prefix choose: 0x10 is 16 and 010 is octal 8. The length check rejects trailing
// characters, as in 12x.
std::uint64_t Number(const std::string& word) {
    std::size_t used = 0;
    const std::uint64_t value = std::stoull(word, &used, 0);
    if (used != word.size()) {
        throw ScadaPeer::Error("not a number: " + word);
    }
    return value;
}

// The rest of the words from `first`, joined by blanks (names may be written without quotes).
std::string Rest(const std::vector<std::string>& words, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < words.size(); ++i) {
        text += (i > first ? " " : "") + words[i];
    }
    return text;
}

// Copies at most size - 1 bytes and writes no terminator itself: it relies on the target being
// zeroed beforehand, as a new row is and as Apply does before a rewrite. Longer text is cut.
void PutText(std::uint8_t* target, std::size_t size, const std::string& utf8) {
    const std::string ansi = win::Utf8ToAnsi(utf8);
    std::memcpy(target, ansi.data(), std::min(ansi.size(), size - 1));
}

void PutValue(std::uint8_t* target, const ScadaPeer::Field& field, const std::string& word) {
    switch (field.type) {
    case 4: {
        const float value = std::stof(word);
        win::StoreLittleEndian(target, std::bit_cast<std::uint32_t>(value));
        break;
    }
    case 5: {
        const double value = std::stod(word);
        win::StoreLittleEndian(target, std::bit_cast<std::uint64_t>(value));
        break;
    }
    case 8:
        PutText(target, field.size, word);
        break;
    // Other types are stored as integers, low byte first, cut to the field's size: 70000 (0x11170)
    // becomes 70 11 01 00 in 4 bytes and 70 11 in 2.
    default: {
        const auto value = static_cast<std::uint64_t>(std::stoll(word, nullptr, 0));
        for (std::size_t i = 0; i < std::min<std::size_t>(field.size, 8); ++i) {
            target[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        break;
    }
    }
}

std::uint32_t Word(dde::DdeConstBuffer data, std::size_t offset) {
    return dde::DdeBlock::ReadWord(data, offset);
}

bool IsPoke(std::uint32_t command) {
    return command == FieldWrite || command == RecordWrite || command == FieldDifference;
}

// Field id 0 is the RecordID, a VT_I4 at the start of the record; a column of field id 0 is no field.
const ScadaPeer::Field* FindField(const ScadaPeer::Table& table, std::uint32_t id) {
    static const ScadaPeer::Field recordId{0, 3, 4, "RecordID", 0, 0};
    if (id == 0) {
        return &recordId;
    }
    const auto field =
        std::find_if(table.fields.begin(), table.fields.end(), [&](const ScadaPeer::Field& f) { return f.id == id; });
    return field == table.fields.end() ? nullptr : &*field;
}

} // namespace

ScadaPeer::ScadaPeer(const std::string& fixtureText) {
    std::istringstream lines(fixtureText);
    std::string line;
    int lineNumber = 0;
    Table* table = nullptr;
    while (std::getline(lines, line)) {
        ++lineNumber;
        try {
            const auto words = Words(line);
            if (words.empty()) {
                continue;
            }
            const std::string& directive = words[0];
            if (directive == "version" && words.size() == 5) {
                for (int i = 0; i < 4; ++i) {
                    version_[i] = static_cast<std::uint16_t>(Number(words[i + 1]));
                }
            } else if (directive == "table" && words.size() >= 3) {
                const auto code = static_cast<std::uint32_t>(Number(words[1]));
                // The pointer stays valid while later tables are added, because map nodes do not
                // move. A repeated code empties the earlier table and starts it over.
                table = &tables_[code];
                *table = Table{code, static_cast<std::uint32_t>(Number(words[2])), Rest(words, 3), {}, 4, {}};
            } else if (directive == "field" && words.size() >= 4 && table && table->records.empty()) {
                Field field{static_cast<std::uint32_t>(Number(words[1])),
                            static_cast<std::uint32_t>(Number(words[2])),
                            static_cast<std::uint32_t>(Number(words[3])),
                            Rest(words, 4),
                            0,
                            0};
                // Offsets follow the 4-byte RecordID: fields of 2 and 8 bytes land at 4 and 6 and
                // make a 14-byte record. A column of id 0 takes no room but is still listed, so
                // column indexes count it.
                if (field.id != 0) {
                    field.offset = table->recordLength;
                    table->recordLength += field.size;
                }
                table->fields.push_back(field);
            } else if (directive == "reserve" && words.size() == 2 && table && table->records.empty()) {
                table->fields.insert(table->fields.end(), Number(words[1]), Field{0, 3, 4, "Резерв", 0, 0});
            } else if (directive == "fieldstatus" && words.size() == 3 && table &&
                       Number(words[1]) < table->fields.size()) {
                table->fields[Number(words[1])].status = static_cast<std::uint32_t>(Number(words[2]));
            } else if (directive == "row" && words.size() >= 2 && table) {
                // Starts zeroed, so columns without a value read as 0 or empty text; surplus
                // values are ignored.
                std::vector<std::uint8_t> record(table->recordLength, 0);
                const auto id = static_cast<std::uint32_t>(Number(words[1]));
                win::StoreLittleEndian(record.data(), id);
                std::size_t value = 2;
                for (const Field& field : table->fields) {
                    if (field.id == 0 || value >= words.size()) {
                        continue;
                    }
                    PutValue(record.data() + field.offset, field, words[value++]);
                }
                table->records[id] = std::move(record);
            } else {
                // Also reached when a known directive is misplaced, such as a field before its
                // table or after a row. The handler below adds the line number.
                throw Error("unknown or incomplete directive \"" + directive + "\"");
            }
        } catch (const std::exception& e) {
            throw Error("fixture line " + std::to_string(lineNumber) + ": " + e.what());
        }
    }
}

std::string ScadaPeer::ReadFixture(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw Error("cannot read the fixture " + path);
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

ScadaPeer::~ScadaPeer() {
    Stop();
}

void ScadaPeer::Start(const std::string& serverName) {
    try {
        site_ = std::make_unique<dde::DdeServerSite>(
            serverName, [this](dde::DdeBuffer answer, dde::DdeConstBuffer request) { return Serve(answer, request); });
    } catch (const dde::DdeServerSite::Error& e) {
        throw Error(e.what());
    }
}

// Can be called repeatedly, as the destructor does after an explicit Stop. The file is removed
// only after the join, since a copier still running could write it again.
void ScadaPeer::Stop() {
    site_.reset();
    if (copier_.joinable()) {
        {
            // Set under the lock so that the copier cannot test the flag, miss the change and then
            // sleep through the notification.
            const std::lock_guard lock(mutex_);
            stopCopying_ = true;
        }
        copyChanged_.notify_all();
        copier_.join();
    }
    if (!keptPath_.empty()) {
        std::error_code error;
        std::filesystem::remove(keptPath_, error);
        keptPath_.clear();
    }
}

// Writes the first copy on the caller's thread, so the file exists when this returns true. A poke
// served before the thread starts is not lost: changes_ already differs from copied_, so the first
// wait returns at once.
bool ScadaPeer::KeepTableStore(const std::string& path) {
    if (!WriteTableStore(path)) {
        return false;
    }
    keptPath_ = path;
    stopCopying_ = false;
    copier_ = std::thread([this] { CopyTables(); });
    return true;
}

void ScadaPeer::CopyTables() {
    std::unique_lock lock(mutex_);
    for (;;) {
        copyChanged_.wait(lock, [this] { return stopCopying_ || copied_ != changes_; });
        if (stopCopying_) {
            return;
        }
        // Taken before the write so that a poke during it is not counted as copied: if changes_
        // goes from 3 to 4 meanwhile, copied_ becomes 3 and the loop writes once more.
        const std::uint64_t copying = changes_;
        // WriteTableStore locks the same mutex, which is not recursive.
        lock.unlock();
        // A copy that cannot be written stays as it was; the next change tries again.
        WriteTableStore(keptPath_);
        lock.lock();
        copied_ = copying;
    }
}

// Counts items by command number alone, including those that Answer refused.
int ScadaPeer::Requests(std::uint32_t command) const {
    const std::lock_guard lock(mutex_);
    const auto found = requests_.find(command);
    return found == requests_.end() ? 0 : found->second;
}

std::vector<ScadaPeer::Item> ScadaPeer::Pokes() const {
    const std::lock_guard lock(mutex_);
    std::vector<Item> pokes;
    for (const Exchange& exchange : exchanges_) {
        std::copy_if(exchange.begin(), exchange.end(), std::back_inserter(pokes),
                     [](const Item& item) { return item.service == TableService && IsPoke(item.command); });
    }
    return pokes;
}

std::vector<ScadaPeer::Exchange> ScadaPeer::Exchanges() const {
    const std::lock_guard lock(mutex_);
    return exchanges_;
}

void ScadaPeer::ResetCounts() {
    const std::lock_guard lock(mutex_);
    requests_.clear();
    exchanges_.clear();
}

void ScadaPeer::SetVersion(std::uint16_t major, std::uint16_t minor, std::uint16_t release, std::uint16_t build) {
    const std::lock_guard lock(mutex_);
    version_[0] = major;
    version_[1] = minor;
    version_[2] = release;
    version_[3] = build;
}

// Takes no lock, because Answer calls it with the mutex already held.
ScadaPeer::Table* ScadaPeer::FindTable(std::uint32_t code) {
    const auto found = tables_.find(code);
    return found == tables_.end() ? nullptr : &found->second;
}

int ScadaPeer::Serve(dde::DdeBuffer answer, dde::DdeConstBuffer request) {
    // Held for the whole exchange, so a store copy never shows only part of an exchange's pokes.
    const std::lock_guard lock(mutex_);
    // Returning here leaves no trace in the log or counts. With exchangesBeforeStop at 2, two
    // exchanges bring it to 0 and the third gets nothing; -1 passes both tests and never changes.
    if (faults_.silent || faults_.exchangesBeforeStop == 0) {
        return 0;
    }
    if (faults_.exchangesBeforeStop > 0) {
        --faults_.exchangesBeforeStop;
    }
    dde::DdeAnswer answers(answer, request);
    Exchange& exchange = exchanges_.emplace_back();
    dde::DdeBlock items(request);
    while (const auto item = items.Next()) {
        // Logged before any answer, with items of non-zero status included; those are neither
        // counted nor answered.
        exchange.push_back(
            {item->word1, item->command, std::vector<std::uint8_t>(item->data.begin(), item->data.end())});
        if (item->status == 0) {
            ++requests_[item->command];
            Answer(answers, *item);
        }
    }
    return 1;
}

void ScadaPeer::Answer(dde::DdeAnswer& answer, const dde::DdeItem& item) {
    const auto refuse = [&] { answer.Refuse(item); };
    const auto reply = [&](std::vector<std::uint8_t> data) {
        // Runs with the mutex held, so a spoil function must not call members that lock it, such
        // as Requests or Pokes. Refusals bypass it.
        if (faults_.spoil) {
            faults_.spoil(item.command, data);
        }
        answer.Reply(item, data);
    };
    if (item.word1 == VersionService && item.command == VersionQuery) {
        std::vector<std::uint8_t> data(8);
        for (int i = 0; i < 4; ++i) {
            win::StoreLittleEndian(data.data() + 2 * i, version_[i]);
        }
        reply(std::move(data));
        return;
    }
    if (item.word1 == TableService && item.command == GroupTables) {
        reply(GroupDescriptors(item.data.size() >= 4 ? Word(item.data, 0) : 0));
        return;
    }
    // The first word of a table request is the table code; another service, short data or an
    // unknown code all end as null and are refused. Only command 101 needs no second word.
    Table* table = item.word1 == TableService && item.data.size() >= 4 ? FindTable(Word(item.data, 0)) : nullptr;
    if (table == nullptr || (item.command != 101 && item.data.size() < 8)) {
        refuse();
        return;
    }
    const std::uint32_t second = item.command == 101 ? 0 : Word(item.data, 4);
    // A record goes after the table's code and the number it was asked by.
    const auto replyRecord = [&](const std::vector<std::uint8_t>& record) {
        std::vector<std::uint8_t> data(8);
        win::StoreLittleEndian(data.data(), table->code);
        win::StoreLittleEndian(data.data() + 4, second);
        data.insert(data.end(), record.begin(), record.end());
        reply(std::move(data));
    };
    switch (item.command) {
    case TableDescription: {
        std::vector<std::uint8_t> data = Descriptor(*table);
        data.resize(faults_.tableDescriptionLength);
        reply(std::move(data));
        return;
    }
    case RowByNumber: {
        if (second == 0 || second > table->records.size()) {
            refuse();
            return;
        }
        // Numbers follow the map's order: with RecordIDs 5, 9 and 12, number 2 sends record 9. The
        // reply echoes the 2, and the RecordID itself leads the record bytes.
        replyRecord(std::next(table->records.begin(), second - 1)->second);
        return;
    }
    case ColumnDescription: {
        if (second >= table->fields.size()) {
            refuse();
            return;
        }
        const Field& field = table->fields[second];
        if (field.status != 0) {
            answer.Refuse(item, field.status);
            return;
        }
        std::vector<std::uint8_t> data = ServerTableRecords::WriteField(
            common::VLColumnDescriptor{field.id, win::Utf8ToAnsi(field.name), field.type, field.size, field.offset});
        data.resize(faults_.columnDescriptionLength);
        reply(std::move(data));
        return;
    }
    case RecordRead: {
        const auto record = table->records.find(second);
        if (record == table->records.end()) {
            refuse();
            return;
        }
        replyRecord(record->second);
        return;
    }
    case FieldRead: {
        const auto record = item.data.size() >= 12 ? table->records.find(Word(item.data, 8)) : table->records.end();
        const Field* read = FindField(*table, second);
        // The answer has 8 bytes for a value, so text and wider fields are refused. Field id 0
        // passes and reads the RecordID.
        if (record == table->records.end() || read == nullptr || read->type == 8 || read->size > 8) {
            refuse();
            return;
        }
        // A type 3 field holding 70000 goes out as 03 00, six zeros, 70 11 01 00 and four more
        // zeros.
        std::vector<std::uint8_t> data(VariantSize, 0);
        win::StoreLittleEndian(data.data(), static_cast<std::uint16_t>(read->type));
        std::copy_n(record->second.begin() + read->offset, read->size, data.begin() + 8);
        reply(std::move(data));
        return;
    }
    case FieldWrite:
    case RecordWrite:
    case FieldDifference:
        // Pokes get no reply here. changes_ rises even when Apply ignores the poke, which costs
        // only a needless rewrite of the copy.
        Apply(*table, item);
        ++changes_;
        copyChanged_.notify_all();
        return;
    default:
        refuse();
        return;
    }
}

std::vector<std::uint8_t> ScadaPeer::Descriptor(const Table& table) {
    common::VLTableDescriptor descriptor;
    descriptor.tableId = table.id;
    descriptor.tableCode = table.code;
    descriptor.name = win::Utf8ToAnsi(table.name);
    descriptor.columnCount = static_cast<std::uint32_t>(table.fields.size());
    descriptor.rowLength = table.recordLength;
    descriptor.rowCount = static_cast<std::uint32_t>(table.records.size());
    return ServerTableRecords::WriteTable(descriptor);
}

// The first four bytes hold the count, filled in once the loop knows it; descriptors follow in
// code order. Group 3 takes codes 0x30000 to 0x3FFFF.
std::vector<std::uint8_t> ScadaPeer::GroupDescriptors(std::uint32_t group) const {
    std::vector<std::uint8_t> data(4, 0);
    std::uint32_t count = 0;
    for (const auto& [code, table] : tables_) {
        if (code >> 16 == group) {
            const std::vector<std::uint8_t> descriptor = Descriptor(table);
            data.insert(data.end(), descriptor.begin(), descriptor.end());
            ++count;
        }
    }
    win::StoreLittleEndian(data.data(), count);
    return data;
}

// Silently drops a poke that does not fit, and changes existing records only, never adding one.
// The caller holds the mutex.
void ScadaPeer::Apply(Table& table, const dde::DdeItem& item) {
    if (item.command == 117) {
        const auto record = table.records.find(Word(item.data, 4));
        // The exact length keeps every record at recordLength, which the field offsets rely on.
        if (item.data.size() == std::size_t{table.recordLength} + 8 && record != table.records.end()) {
            record->second.assign(item.data.begin() + 8, item.data.end());
        }
        return;
    }
    // 106 and 125: table code, field id, record number, a 16-byte VARIANT and, for 125 with a text, the text.
    if (item.data.size() < 12 + VariantSize) {
        return;
    }
    const Field* field = FindField(table, Word(item.data, 4));
    const auto record = table.records.find(Word(item.data, 8));
    // The RecordID cannot be written through field 0. The VARIANT's type must equal the field's,
    // as no conversion is made: type 2 sent to a type 3 field is dropped.
    if (field == nullptr || field->id == 0 || record == table.records.end() ||
        win::LoadLittleEndian<std::uint16_t>(item.data.data() + 12) != field->type) {
        return;
    }
    std::uint8_t* target = record->second.data() + field->offset;
    if (field->type != 8) {
        std::copy_n(item.data.begin() + 12 + 8, std::min<std::size_t>(field->size, 8), target);
        return;
    }
    std::u16string text;
    // UTF-16 text follows the VARIANT from byte 28, low byte first, up to a zero unit or the end
    // of the data; an odd last byte is ignored.
    for (std::size_t i = 12 + VariantSize; i + 1 < item.data.size(); i += 2) {
        const auto c = static_cast<char16_t>(item.data[i] | item.data[i + 1] << 8);
        if (c == 0) {
            break;
        }
        text.push_back(c);
    }
    // Clears the old text first, or a shorter one would keep its tail and PutText would leave no
    // terminator.
    std::fill_n(target, field->size, 0);
    PutText(target, field->size, win::Utf16ToUtf8(text));
}

} // namespace testing_peers
