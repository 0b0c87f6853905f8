/*
 * Turns plain records into the bytes of a debug information file. The section functions walk lists
 * of the structs below and append each field to a DebBody, which stores little-endian numbers and
 * texts with a length in front. DebFileBuilder collects the finished bodies, puts a head before
 * each and returns the whole file or writes it to disk. No step sorts, merges or checks anything,
 * so the order of the append calls is the file layout and has to agree with what the reader
 * expects.
 */
#pragma once
// Writes .deb files for the tests, record by record, so that a test can give what the translator never writes:
// repeated addresses and names, counts larger than the bodies, unknown item kinds and value types. Texts are
// given in UTF-8 and stored in Windows-1251.

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace netprobe {

namespace netprobetest {

// The little-endian bytes of one section body.
class DebBody {
public:
    // The append methods return the body itself, so a record can be written as one chain; the
    // order of the calls is the order of the bytes.
    DebBody& U8(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    DebBody& U16(std::uint16_t value) { return Little(value, 2); }
    DebBody& U32(std::uint32_t value) { return Little(value, 4); }
    DebBody& U64(std::uint64_t value) { return Little(value, 8); }
    DebBody& Text(std::string_view utf8) {
        const std::string stored = win::Utf8ToAnsi(utf8);
        // The length counts the converted bytes, not the UTF-8 ones: "текст" takes ten bytes in
        // UTF-8 but is stored with length 5. Taking the size before the conversion would shift
        // everything that follows.
        U32(static_cast<std::uint32_t>(stored.size()));
        bytes.insert(bytes.end(), stored.begin(), stored.end());
        return *this;
    }

    // Public because AppendValue and DebFileBuilder add raw bytes to it directly.
    std::vector<std::uint8_t> bytes;

private:
    DebBody& Little(std::uint64_t value, int size) {
        // The lowest byte goes first: 0x1234 with size 2 gives 0x34, 0x12.
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return *this;
    }
};

// Number and text are alternatives: the flag bits of the kind decide which of them reaches the
// file, if either does.
struct DebItem {
    std::uint32_t kind = 0;
    std::uint32_t number = 0;
    std::string text;
};

// The high bits say what follows the kind: 0x40000 a text, 0x20000 a number, 0x10000 nothing. The
// low digit tells the kinds apart, so 0x20002 is kind 2 with a number behind it.
constexpr std::uint32_t ItemSourceFile = 0x40001, ItemUnitEntry = 0x20002, ItemUnitExit = 0x10003,
                        ItemBlockEntry = 0x20004, ItemBlockExit = 0x10005, ItemCallSite = 0x10006;

inline DebItem SourceFileItem(std::string name) {
    return {ItemSourceFile, 0, std::move(name)};
}
inline DebItem UnitEntryItem(std::uint32_t unit) {
    return {ItemUnitEntry, unit, {}};
}
// An exit names no unit, so a reader has to know from the entries before it which one is left.
inline DebItem UnitExitItem() {
    return {ItemUnitExit, 0, {}};
}
inline DebItem BlockEntryItem(std::uint32_t block) {
    return {ItemBlockEntry, block, {}};
}
inline DebItem BlockExitItem() {
    return {ItemBlockExit, 0, {}};
}
inline DebItem CallSiteItem() {
    return {ItemCallSite, 0, {}};
}

struct DebInstruction {
    std::uint32_t address = 0;
    std::uint32_t elemType = 0;
    std::uint32_t elemNum = 0;
    std::vector<DebItem> items;
};

// A typed value: its VARIANT type and the bytes that follow it.
struct DebValue {
    std::uint16_t type = 0;
    std::vector<std::uint8_t> bytes;
};

// A block's variable is stored without a type, unlike a unit's variable.
struct DebNamed {
    std::string name;
    std::uint32_t address = 0;
};

// Serves for unit variables and for global ones, but the address is written only for those of a
// unit.
struct DebVariable {
    std::string name;
    std::uint32_t type = 0;
    std::uint32_t address = 0;
};

struct DebArray {
    std::string name;
    std::uint32_t type = 0;
    std::uint32_t second = 0;
    // Written for a unit's array only; GlobalArraySection leaves it out.
    std::uint32_t address = 0;
};

struct DebConstant {
    std::string name;
    DebValue value;
};

struct DebBlock {
    std::uint32_t id = 0;
    std::uint32_t second = 0;
    std::vector<DebNamed> variables;
};

struct DebUnit {
    std::uint32_t id = 0;
    std::string name;
    std::vector<DebBlock> blocks;
    std::vector<DebVariable> variables;
    std::vector<DebArray> arrays;
    std::vector<DebConstant> constants;
};

inline void AppendItems(DebBody& body, const std::vector<DebItem>& items) {
    body.U32(static_cast<std::uint32_t>(items.size()));
    for (const DebItem& item : items) {
        body.U32(item.kind);
        // This bit is tested first and wins over the others: a kind of 0x30000 is written alone,
        // even with a number set. A kind with none of the three bits also ends up without data.
        if ((item.kind & 0x10000) != 0) {
            continue;
        }
        // Text goes before number, so a kind that has both bits, such as 0x60000, is followed by
        // its text only.
        if ((item.kind & 0x40000) != 0) {
            body.Text(item.text);
        } else if ((item.kind & 0x20000) != 0) {
            body.U32(item.number);
        }
    }
}

inline void AppendValue(DebBody& body, const DebValue& value) {
    // No length stands between the type and the bytes, so the reader must work out the size from
    // the type. The bytes of a VT_BSTR value therefore have to bring their own four-byte length.
    body.U16(value.type);
    body.bytes.insert(body.bytes.end(), value.bytes.begin(), value.bytes.end());
}

// Section bodies; `count` replaces the number of records written in front of them.
inline DebBody InstructionSection(const std::vector<DebInstruction>& records,
                                  std::optional<std::uint32_t> count = std::nullopt) {
    DebBody body;
    // A count that is given is written as it is, even 0. With two records and a count of 5 the
    // section claims five and ends after two.
    body.U32(count.value_or(static_cast<std::uint32_t>(records.size())));
    for (const DebInstruction& record : records) {
        body.U32(record.address).U32(record.elemType).U32(record.elemNum);
        AppendItems(body, record.items);
    }
    return body;
}

// The four lists of a unit follow its name in a fixed order, each behind its own count. An empty
// list still writes a 0, without which the reader would take the next list's count for this one.
inline DebBody UnitSection(const std::vector<DebUnit>& units) {
    DebBody body;
    body.U32(static_cast<std::uint32_t>(units.size()));
    for (const DebUnit& unit : units) {
        body.U32(unit.id).Text(unit.name);
        body.U32(static_cast<std::uint32_t>(unit.blocks.size()));
        for (const DebBlock& block : unit.blocks) {
            body.U32(block.id).U32(block.second).U32(static_cast<std::uint32_t>(block.variables.size()));
            for (const DebNamed& variable : block.variables) {
                body.Text(variable.name).U32(variable.address);
            }
        }
        body.U32(static_cast<std::uint32_t>(unit.variables.size()));
        for (const DebVariable& variable : unit.variables) {
            body.Text(variable.name).U32(variable.type).U32(variable.address);
        }
        body.U32(static_cast<std::uint32_t>(unit.arrays.size()));
        for (const DebArray& array : unit.arrays) {
            body.Text(array.name).U32(array.type).U32(array.second).U32(array.address);
        }
        body.U32(static_cast<std::uint32_t>(unit.constants.size()));
        for (const DebConstant& constant : unit.constants) {
            body.Text(constant.name);
            AppendValue(body, constant.value);
        }
    }
    return body;
}

inline DebBody GlobalVariableSection(const std::vector<DebVariable>& variables) {
    DebBody body;
    body.U32(static_cast<std::uint32_t>(variables.size()));
    for (const DebVariable& variable : variables) {
        // The address is skipped here: any value in the record is ignored and does not reach the
        // file.
        body.Text(variable.name).U32(variable.type);
    }
    return body;
}

inline DebBody GlobalArraySection(const std::vector<DebArray>& arrays) {
    DebBody body;
    body.U32(static_cast<std::uint32_t>(arrays.size()));
    for (const DebArray& array : arrays) {
        body.Text(array.name).U32(array.type).U32(array.second);
    }
    return body;
}

inline DebBody ConstantSection(const std::vector<DebConstant>& constants) {
    DebBody body;
    body.U32(static_cast<std::uint32_t>(constants.size()));
    for (const DebConstant& constant : constants) {
        body.Text(constant.name);
        AppendValue(body, constant.value);
    }
    return body;
}

inline DebBody AutomaticVariableSection(const std::vector<std::pair<std::string, std::vector<std::string>>>& lists) {
    DebBody body;
    body.U32(static_cast<std::uint32_t>(lists.size()));
    for (const auto& [unit, names] : lists) {
        // A list is tied to its unit by name, not by id.
        body.Text(unit).U32(static_cast<std::uint32_t>(names.size()));
        for (const std::string& name : names) {
            body.Text(name);
        }
    }
    return body;
}

// The file: a 256-byte head, then the sections in the order given, each behind its 32-byte head.
class DebFileBuilder {
public:
    // The body is copied, so a temporary may be passed. An id may be used more than once, and each
    // use adds a section of its own.
    DebFileBuilder& Section(std::uint32_t id, const DebBody& body) {
        sections_.emplace_back(id, body.bytes);
        return *this;
    }
    std::vector<std::uint8_t> Bytes() const {
        DebBody file;
        // The head is zero except for its first byte. A builder without sections still yields
        // these 256 bytes.
        file.bytes.assign(256, 0);
        file.bytes[0] = 4;
        for (const auto& [id, body] : sections_) {
            // The id and the size take 8 bytes and the 24 zeros fill the section head up to 32.
            // The size counts the body alone, so a single 10-byte body makes a file of 256 + 32 +
            // 10 = 298 bytes.
            file.U32(id).U32(static_cast<std::uint32_t>(body.size()));
            file.bytes.insert(file.bytes.end(), 24, 0);
            file.bytes.insert(file.bytes.end(), body.begin(), body.end());
        }
        return file.bytes;
    }
    void Write(const std::string& path) const {
        const std::vector<std::uint8_t> bytes = Bytes();
        // Binary mode keeps a byte 0x0A from being expanded to two bytes on Windows. The stream is
        // a temporary and closes at the end of the statement, so the file can be read as soon as
        // Write returns.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sections_;
};

// The UTF-8 text of a VT_BSTR value.
inline std::string VariantText(const com::Variant& value) {
    return com::ToUtf8(value.Get().bstrVal);
}

} // namespace netprobetest

} // namespace netprobe
