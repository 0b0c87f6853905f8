/*
 * Keeps the print dialog's choices in the registry, one subkey per program. LoadSettings and
 * SaveSettings must agree on the value names, because loading succeeds only with the full set.
 * ProgramName makes the name that both are meant to receive, and SetDefaults supplies values
 * without touching the registry.
 */
#include "sheetout/PrintPrevSettings.h"

#include "platform/win/Registry.h"

#include <algorithm>
#include <filesystem>

namespace sheetout {

namespace {

constexpr std::string_view kSettingsKey = "SOFTWARE\\Tamo\\Settings";

std::string SubkeyOf(std::string_view programName) {
    return "PrintWindow\\" + std::string(programName);
}

} // namespace

// The proportional flag overrides the width and height ratios in PageGrid::Stretch, so both
// stretch fields are cleared. pagesText is left as it was, but PageType::All does not call for it.
void PrintPrevSettings::SetDefaults() {
    page.leftMargin = 200;
    page.rightMargin = 50;
    page.topMargin = 50;
    page.bottomMargin = 50;
    page.orientation = PageSettings::kLandscape;
    page.alignment =
        PageSettings::kStretchProportional | PageSettings::kAlignCentreAcross | PageSettings::kAlignCentreDown;
    page.stretchToWidth = 0;
    page.stretchToHeight = 0;
    pageType = PageType::All;
}

bool PrintPrevSettings::LoadSettings(std::string_view programName) {
    const auto settings = win::RegistryKey::Open(win::RegistryHive::CurrentUser, kSettingsKey);
    if (!settings)
        return false;
    // All ten values are queried before the first assignment, so a failed load leaves the object
    // unchanged.
    const win::RegistryKey key = settings->CreateSubkey(SubkeyOf(programName));
    const auto bottom = key.QueryDword("BottomMargin");
    const auto top = key.QueryDword("TopMargin");
    const auto left = key.QueryDword("LeftMargin");
    const auto right = key.QueryDword("RightMargin");
    const auto orientation = key.QueryDword("Orientation");
    const auto alignment = key.QueryDword("PrintAlign");
    const auto zoomX = key.QueryDword("psAutoZoomX");
    const auto zoomY = key.QueryDword("psAutoZoomY");
    const auto type = key.QueryDword("PrintPageType");
    const auto text = key.QueryString("PagesStr");
    // The type is checked before its cast to PageType, since a larger number would match no
    // enumerator. The other numbers are taken without a range check.
    if (!bottom || !top || !left || !right || !orientation || !alignment || !zoomX || !zoomY || !type || !text ||
        *type > static_cast<std::uint32_t>(PageType::List))
        return false;
    // Keeps the low 16 bits, which undoes the widening in SaveSettings: -50 is stored as
    // 0xFFFFFFCE and comes back as -50.
    page.bottomMargin = static_cast<std::int16_t>(*bottom);
    page.topMargin = static_cast<std::int16_t>(*top);
    page.leftMargin = static_cast<std::int16_t>(*left);
    page.rightMargin = static_cast<std::int16_t>(*right);
    page.orientation = static_cast<std::uint16_t>(*orientation);
    page.alignment = static_cast<std::uint16_t>(*alignment);
    page.stretchToWidth = static_cast<std::uint8_t>(*zoomX);
    page.stretchToHeight = static_cast<std::uint8_t>(*zoomY);
    pageType = static_cast<PageType>(*type);
    // A list saved as absent returns as an empty string, not as no value.
    pagesText = *text;
    return true;
}

// The scales, source resolutions and paper are not stored, so a later load leaves those fields
// alone.
void PrintPrevSettings::SaveSettings(std::string_view programName) const {
    const auto settings = win::RegistryKey::Open(win::RegistryHive::CurrentUser, kSettingsKey);
    if (!settings)
        return;
    win::RegistryKey key = settings->CreateSubkey(SubkeyOf(programName));
    key.SetDword("BottomMargin", static_cast<std::uint32_t>(page.bottomMargin));
    key.SetDword("TopMargin", static_cast<std::uint32_t>(page.topMargin));
    key.SetDword("LeftMargin", static_cast<std::uint32_t>(page.leftMargin));
    key.SetDword("RightMargin", static_cast<std::uint32_t>(page.rightMargin));
    key.SetDword("Orientation", page.orientation);
    key.SetDword("PrintAlign", page.alignment);
    key.SetDword("psAutoZoomX", page.stretchToWidth);
    key.SetDword("psAutoZoomY", page.stretchToHeight);
    key.SetDword("PrintPageType", static_cast<std::uint32_t>(pageType));
    // Written even when empty: loading needs every value, and settings saved without a page list would
    // otherwise never come back.
    key.SetString("PagesStr", pagesText.value_or(std::string()));
}

std::string PrintPrevSettings::ProgramName(std::string_view executablePath) {
    // stem drops only the last extension, so "report.v2.exe" becomes "REPORT.V2".
    std::string name = std::filesystem::path(executablePath).stem().string();
    // Only a to z are raised, whatever the locale; other bytes stay as they are. A change to this
    // rule would make programs look under a different subkey and miss their saved settings.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return name;
}

} // namespace sheetout
