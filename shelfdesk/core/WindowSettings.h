#pragma once
// The librarian's per-user settings: the main window's placement, kept as the 44 bytes of a WINDOWPLACEMENT,
// and the splitter position, both directly in the librarian's key of the user's registry.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shelfdesk {

inline constexpr const char* SettingsKey = "Software\\Tamo\\Velmor\\Librarian\\1.0";
inline constexpr const char* MainFramePrefix = "MainFrame";
inline constexpr const char* SplitterPrefix = "Splitter";
inline constexpr std::uint32_t DefaultSplitterPos = 200;

struct WindowPlacement {
    enum ShowCommand : std::uint32_t { Hide = 0, ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3, Minimize = 6 };

    std::uint32_t flags = 0;
    std::uint32_t showCmd = ShowNormal;
    std::int32_t minX = 0, minY = 0;
    std::int32_t maxX = 0, maxY = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;

    // The work area inset by 100 pixels on each side.
    static WindowPlacement Default(std::int32_t workLeft, std::int32_t workTop, std::int32_t workRight,
                                   std::int32_t workBottom);
    std::vector<std::uint8_t> ToBytes() const;
    // None for fewer than 44 bytes.
    static std::optional<WindowPlacement> FromBytes(const std::vector<std::uint8_t>& bytes);
    bool IsMinimized() const { return showCmd == Minimize || showCmd == ShowMinimized; }
};

// None when the key or the value is missing.
std::optional<WindowPlacement> ReadWindowPlacement(const std::string& key, const std::string& prefix);
void WriteWindowPlacement(const WindowPlacement& placement, const std::string& key, const std::string& prefix);
// The stored position, else `defaultPos`.
std::uint32_t ReadSplitterPos(std::uint32_t defaultPos, const std::string& key, const std::string& prefix);
void WriteSplitterPos(std::uint32_t position, const std::string& key, const std::string& prefix);

} // namespace shelfdesk
