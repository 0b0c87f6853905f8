/*
 * Lays out small binary files as byte vectors and writes them into one folder. WriteAll produces a
 * record file for each known kind through WriteRecordFile, which takes its records from Record,
 * while WriteDictionary takes its bytes from DictionaryBytes; all of them end in WriteFile, which
 * replaces a file of the same name. The object keeps only the path, so the calls need no
 * particular order.
 */
#include "testing/ControllerFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_peers {

ControllerFolder::ControllerFolder(std::string path) : path_(std::move(path)) {
    std::filesystem::create_directories(path_);
}

std::vector<std::uint8_t> ControllerFolder::Record(common::DbVarKind kind, std::uint32_t number) {
    // Only the low byte of the number fills the record: record 258 is filled with 2, just like
    // record 2. The kind must be one that FindDbVarKind knows.
    std::vector<std::uint8_t> record(common::FindDbVarKind(kind)->recordSize, static_cast<std::uint8_t>(number));
    record[0] = static_cast<std::uint8_t>(kind >> 8);
    return record;
}

void ControllerFolder::WriteAll(const std::map<common::DbVarKind, std::uint16_t>& counts) {
    // Ten zero head bytes, then nine bytes for each name: at most eight characters, padded with
    // zeros so that at least one zero ends it. Two names make 10 + 2 * 9 = 28 bytes.
    std::vector<std::uint8_t> names(10, 0);
    for (const char* name : {"OFF", "ON"}) {
        std::vector<std::uint8_t> entry(9, 0);
        std::copy_n(name, std::min<std::size_t>(std::char_traits<char>::length(name), 8), entry.begin());
        names.insert(names.end(), entry.begin(), entry.end());
    }
    WriteFile("log_name.cfg", names);
    for (const auto& info : common::DbVarKinds()) {
        const auto count = counts.find(info.kind);
        WriteRecordFile(info.kind, count == counts.end() ? 0 : count->second);
    }
}

void ControllerFolder::WriteRecordFile(common::DbVarKind kind, std::uint16_t count, char longNameMark, int records) {
    std::vector<std::uint8_t> bytes(10, 0);
    // Low byte first: a count of 300 (0x012C) is stored as 2C 01.
    bytes[0] = static_cast<std::uint8_t>(count & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(count >> 8);
    bytes[2] = static_cast<std::uint8_t>(longNameMark);
    // The head keeps `count` whatever is written here, so count 5 with records 3 gives a file that
    // announces more records than it holds.
    const int written = records < 0 ? count : records;
    for (int n = 1; n <= written; ++n) {
        const auto record = Record(kind, static_cast<std::uint32_t>(n));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    WriteFile(common::FindDbVarKind(kind)->controllerFile, bytes);
}

void ControllerFolder::WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path_ + "/" + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, because the stream stays in its failed state through the
    // write.
    if (!file) {
        throw std::runtime_error("cannot write " + path_ + "/" + name);
    }
}

std::vector<std::uint8_t> ControllerFolder::ReadFile(const std::string& name) const {
    std::ifstream file(path_ + "/" + name, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path_ + "/" + name);
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void ControllerFolder::Remove(const std::string& name) {
    // Removing a file that does not exist is no error.
    std::filesystem::remove(path_ + "/" + name);
}

std::vector<std::uint8_t> ControllerFolder::DictionaryBytes(std::uint16_t number,
                                                            const std::vector<DictionaryEvent>& events) {
    // Bytes that carry neither the number (0 and 1) nor the event count (7 and 8) keep the filler
    // 0x11.
    std::vector<std::uint8_t> bytes(13, 0x11);
    bytes[0] = static_cast<std::uint8_t>(number & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(number >> 8);
    bytes[7] = static_cast<std::uint8_t>(events.size() & 0xFF);
    bytes[8] = static_cast<std::uint8_t>(events.size() >> 8);
    for (const auto& event : events) {
        std::vector<std::uint8_t> head(45, 0xEE);
        for (int i = 0; i < 4; ++i) {
            head[i] = static_cast<std::uint8_t>(event.number >> (8 * i));
        }
        // The length has a single byte, so a text may be at most 255 bytes long for its event to
        // be readable. The text "abc" makes an event of 45 + 3 + 3 = 51 bytes.
        head[44] = static_cast<std::uint8_t>(event.text.size());
        bytes.insert(bytes.end(), head.begin(), head.end());
        bytes.insert(bytes.end(), event.text.begin(), event.text.end());
        bytes.insert(bytes.end(), {0, 0xAB, 0xCD});
    }
    return bytes;
}

void ControllerFolder::WriteDictionary(const std::string& name, std::uint16_t number,
                                       const std::vector<DictionaryEvent>& events) {
    WriteFile(name, DictionaryBytes(number, events));
}

} // namespace testing_peers
