#pragma once
// What the print dialog works on: its copy of the page settings, which pages to print and the page list text;
// remembered per calling program under HKEY_CURRENT_USER "SOFTWARE\\Tamo\\Settings\\PrintWindow\\<PROGRAM>".

#include "sheetout/PageSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sheetout {

class PrintPrevSettings {
public:
    enum class PageType : std::uint32_t { All = 0, Current = 1, List = 2 };

    PageSettings page;
    PageType pageType = PageType::All;
    std::optional<std::string> pagesText;

    // Margins 20, 5, 5, 5 mm, landscape, stretched proportionally and centred, all pages. The scales, source
    // resolutions and the page list text stay.
    void SetDefaults();

    // True only when every value was read; otherwise nothing is taken from a partly saved set. False also when
    // the settings key does not exist.
    bool LoadSettings(std::string_view programName);
    // Nothing is saved when "SOFTWARE\\Tamo\\Settings" does not exist. A registry that cannot be written
    // throws win::RegistryKey::Error.
    void SaveSettings(std::string_view programName) const;

    // The name under which a program's settings are kept: its file name without folder and extension, in
    // capitals.
    static std::string ProgramName(std::string_view executablePath);
};

} // namespace sheetout
