#pragma once
// Windows library descriptions ("<name>_wn.kls") written byte by byte, as the library core writes them, for the
// kernel's tests.

#include "platform/win/CodePage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kerneltest {

struct Function {
    std::int32_t number;
    std::string name1, name2, entry;
    std::uint16_t flags = 0;
    std::vector<std::int16_t> arguments = {};
    std::vector<std::int16_t> results = {};
};

constexpr std::uint16_t Numbered = 0x04;

class Bytes {
public:
    Bytes& Word(std::uint16_t value) {
        data_ += static_cast<char>(value & 0xFF);
        data_ += static_cast<char>(value >> 8);
        return *this;
    }
    Bytes& Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value));
        return Word(static_cast<std::uint16_t>(value >> 16));
    }
    Bytes& Text(const std::string& utf8) {
        const std::string stored = win::Utf8ToAnsi(utf8);
        Dword(static_cast<std::uint32_t>(stored.size()));
        data_ += stored;
        return *this;
    }
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

// A description as the library core writes it for Windows.
inline std::string Description(const std::string& library, const std::string& module,
                               const std::vector<Function>& functions, std::uint16_t version = 3) {
    Bytes bytes;
    bytes.Word(version).Word(0).Text(library).Word(1).Text(module).Dword(static_cast<std::uint32_t>(functions.size()));
    for (const Function& function : functions) {
        bytes.Dword(static_cast<std::uint32_t>(function.number))
            .Text(function.name1)
            .Text(function.name2)
            .Text(function.entry)
            .Word(function.flags);
        for (const auto* types : {&function.arguments, &function.results}) {
            bytes.Word(static_cast<std::uint16_t>(types->size()));
            for (const std::int16_t type : *types) {
                bytes.Word(static_cast<std::uint16_t>(type));
            }
        }
    }
    return bytes.Data();
}

} // namespace kerneltest
