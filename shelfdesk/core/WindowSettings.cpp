/*
 * Turns the window placement into a 44-byte block and back, and keeps it and the splitter position
 * as registry values named by a prefix. Reading goes through Open, and an absent key, an absent
 * value or a registry error ends in none or in the caller's default. Writing goes through Create
 * and gives up quietly on a registry error. ToBytes and FromBytes must keep the same field order,
 * since the block carries no field names.
 */
#include "shelfdesk/core/WindowSettings.h"

#include "platform/win/LittleEndian.h"
#include "platform/win/Registry.h"

namespace shelfdesk {

namespace {

// Eleven fields of 4 bytes each; the first holds this size itself.
constexpr std::size_t PlacementSize = 44;

// Writing the settings is a courtesy: a hive that cannot be written leaves the last ones.
template <class Write> void WriteIgnoringFailure(const std::string& key, Write write) {
    // Only registry errors are swallowed; another exception still reaches the caller.
    try {
        write(win::RegistryKey::Create(win::RegistryHive::CurrentUser, key));
    } catch (const win::RegistryKey::Error&) {
    }
}

} // namespace

WindowPlacement WindowPlacement::Default(std::int32_t workLeft, std::int32_t workTop, std::int32_t workRight,
                                         std::int32_t workBottom) {
    WindowPlacement placement;
    // A work area of 0, 0, 1920, 1040 gives 100, 100, 1820, 940. The other fields keep their
    // initial values, so the window is shown normal.
    placement.left = workLeft + 100;
    placement.top = workTop + 100;
    placement.right = workRight - 100;
    placement.bottom = workBottom - 100;
    return placement;
}

std::vector<std::uint8_t> WindowPlacement::ToBytes() const {
    std::vector<std::uint8_t> bytes(PlacementSize);
    const std::uint32_t fields[] = {
        PlacementSize,
        flags,
        showCmd,
        static_cast<std::uint32_t>(minX),
        static_cast<std::uint32_t>(minY),
        static_cast<std::uint32_t>(maxX),
        static_cast<std::uint32_t>(maxY),
        static_cast<std::uint32_t>(left),
        static_cast<std::uint32_t>(top),
        static_cast<std::uint32_t>(right),
        static_cast<std::uint32_t>(bottom),
    };
    // Field 10, the last, lands at bytes 40 to 43 and so just fills the block.
    for (std::size_t index = 0; index < std::size(fields); ++index) {
        win::StoreLittleEndian(bytes.data() + 4 * index, fields[index]);
    }
    return bytes;
}

std::optional<WindowPlacement> WindowPlacement::FromBytes(const std::vector<std::uint8_t>& bytes) {
    // The reads below go up to byte 43 without a check of their own. A longer block is accepted
    // and its tail ignored.
    if (bytes.size() < PlacementSize) {
        return std::nullopt;
    }
    const auto field = [&bytes](std::size_t index) { return win::LoadLittleEndian<std::uint32_t>(&bytes[4 * index]); };
    const auto signedField = [&field](std::size_t index) { return static_cast<std::int32_t>(field(index)); };
    WindowPlacement placement;
    // Field 0, the stored size, is skipped: the length check above stands in for it.
    placement.flags = field(1);
    placement.showCmd = field(2);
    placement.minX = signedField(3);
    placement.minY = signedField(4);
    placement.maxX = signedField(5);
    placement.maxY = signedField(6);
    placement.left = signedField(7);
    placement.top = signedField(8);
    placement.right = signedField(9);
    placement.bottom = signedField(10);
    return placement;
}

std::optional<WindowPlacement> ReadWindowPlacement(const std::string& key, const std::string& prefix) {
    try {
        const std::optional<win::RegistryKey> opened = win::RegistryKey::Open(win::RegistryHive::CurrentUser, key);
        if (!opened) {
            return std::nullopt;
        }
        const auto bytes = opened->QueryBinary(prefix + "WindowPlacement");
        // A value that is there but too short also reads as none.
        return bytes ? WindowPlacement::FromBytes(*bytes) : std::nullopt;
    } catch (const win::RegistryKey::Error&) {
        return std::nullopt;
    }
}

void WriteWindowPlacement(const WindowPlacement& placement, const std::string& key, const std::string& prefix) {
    WriteIgnoringFailure(
        key, [&](win::RegistryKey opened) { opened.SetBinary(prefix + "WindowPlacement", placement.ToBytes()); });
}

std::uint32_t ReadSplitterPos(std::uint32_t defaultPos, const std::string& key, const std::string& prefix) {
    try {
        const std::optional<win::RegistryKey> opened = win::RegistryKey::Open(win::RegistryHive::CurrentUser, key);
        return opened ? opened->QueryDword(prefix + "SplitterPos").value_or(defaultPos) : defaultPos;
    } catch (const win::RegistryKey::Error&) {
        return defaultPos;
    }
}

void WriteSplitterPos(std::uint32_t position, const std::string& key, const std::string& prefix) {
    WriteIgnoringFailure(key, [&](win::RegistryKey opened) { opened.SetDword(prefix + "SplitterPos", position); });
}

} // namespace shelfdesk
