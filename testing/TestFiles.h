#pragma once
// A private folder per test and whole-file reads and writes, so that tests build their input byte by byte
// and check their output the same way, independently of the classes under test.

#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void WriteWholeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void AppendDword(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline std::uint32_t DwordAt(const Bytes& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
    }
    return value;
}

// A 256-byte code-file head: magic words, format version, local data size, run-time-system code and the
// two coder fields.
inline Bytes CodeFileHead(std::uint32_t version, std::uint32_t fieldA = 0, std::uint32_t fieldB = 0) {
    Bytes head = {0xFE, 0xFF, 0xFF, 0xFF};
    AppendDword(head, version);
    AppendDword(head, 0);
    AppendDword(head, 4);
    AppendDword(head, fieldA);
    AppendDword(head, fieldB);
    head.resize(256, 0);
    return head;
}

inline void AppendSection(Bytes& file, std::uint32_t id, const Bytes& body) {
    AppendDword(file, id);
    AppendDword(file, static_cast<std::uint32_t>(body.size()));
    file.resize(file.size() + 24, 0);
    file.insert(file.end(), body.begin(), body.end());
}
