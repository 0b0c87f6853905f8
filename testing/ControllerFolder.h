#pragma once
// Builds controller-database folders for tests: "log_name.cfg" and the five record files, with the counts,
// sizes and head marks a test asks for. Record n of a kind holds n in every byte after its first, so a reader
// that takes the wrong record shows it.

#include "common/DbVarKind.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ControllerFolder {
public:
    // Creates the folder (and its parents) when missing.
    explicit ControllerFolder(std::string path);

    // A complete folder: two state names and `counts` records of each kind (0 where a kind is not given).
    void WriteAll(const std::map<DbVarKind, std::uint16_t>& counts);
    // One record file: the head with `count` and the long-name mark, then `records` records (defaults to count).
    void WriteRecordFile(DbVarKind kind, std::uint16_t count, char longNameMark = ' ', int records = -1);
    void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    void Remove(const std::string& name);

    const std::string& Path() const { return path_; }
    static std::vector<std::uint8_t> Record(DbVarKind kind, std::uint32_t number);

private:
    std::string path_;
};
