#pragma once
// Builds controller-database folders for tests: "log_name.cfg" and the five record files, with the counts,
// sizes and head marks a test asks for. Record n of a kind holds n in every byte after its first, so a reader
// that takes the wrong record shows it.

#include "common/DbVarKind.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testing_peers {

class ControllerFolder {
public:
    // Creates the folder (and its parents) when missing.
    explicit ControllerFolder(std::string path);

    // A complete folder: two state names and `counts` records of each kind (0 where a kind is not given).
    void WriteAll(const std::map<common::DbVarKind, std::uint16_t>& counts);
    // One record file: the head with `count` and the long-name mark, then `records` records (defaults to count).
    void WriteRecordFile(common::DbVarKind kind, std::uint16_t count, char longNameMark = ' ', int records = -1);
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // An event dictionary: the 13-byte head with `number` and the event count, then each event's 45-byte head
    // (its number, the text length in the last byte, the other bytes 0xEE), the text with its zero and two
    // trailing bytes 0xAB, 0xCD.
    struct DictionaryEvent {
        std::uint32_t number;
        std::string text;
    };
    void WriteDictionary(const std::string& name, std::uint16_t number, const std::vector<DictionaryEvent>& events);
    static std::vector<std::uint8_t> DictionaryBytes(std::uint16_t number, const std::vector<DictionaryEvent>& events);
    std::vector<std::uint8_t> ReadFile(const std::string& name) const;
    void Remove(const std::string& name);

    const std::string& Path() const { return path_; }
    static std::vector<std::uint8_t> Record(common::DbVarKind kind, std::uint32_t number);

private:
    std::string path_;
};

} // namespace testing_peers
