/*
 * Exercises how print preview settings are reset, saved in the registry under a program's name and
 * loaded again. Saving needs the common Settings key to exist first, so the tests that expect
 * stored values create it before calling SaveSettings. Loading is all or nothing: it reports false
 * and leaves the object as it was when a value is missing.
 */
#include "sheetout/PrintPrevSettings.h"

#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace sheetout {

namespace {

constexpr const char* kProgram = "VELMORSTUDIO";
constexpr const char* kProgramKey = "SOFTWARE\\Tamo\\Settings\\PrintWindow\\VELMORSTUDIO";

class PrintPrevSettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets a new home; the test without
    // the Settings key depends on not seeing the key that others create.
    testing_peers::TemporaryHome home_;
};

// The margins, orientation, alignment and page type all differ from what SetDefaults gives, so a
// load that merely fell back to the defaults would be noticed.
PrintPrevSettings Changed() {
    PrintPrevSettings settings;
    settings.page.leftMargin = 150;
    settings.page.rightMargin = 60;
    settings.page.topMargin = 70;
    settings.page.bottomMargin = 80;
    settings.page.orientation = PageSettings::kPortrait;
    settings.page.alignment = 0x21;
    settings.page.stretchToWidth = 1;
    settings.pageType = PrintPrevSettings::PageType::List;
    settings.pagesText = "1, 3";
    return settings;
}

} // namespace

// The reset covers the margins, orientation, alignment, stretching and page type; the last three
// checks show what it must leave alone.
TEST_F(PrintPrevSettingsTest, DefaultsKeepScalesResolutionAndPageList) {
    PrintPrevSettings settings;
    settings.page.scaleX = 2.0f;
    settings.page.sourceDpiX = 300;
    settings.page.stretchToHeight = 1;
    settings.pageType = PrintPrevSettings::PageType::Current;
    settings.pagesText = "4";
    settings.SetDefaults();
    EXPECT_EQ(settings.page.leftMargin, 200);
    EXPECT_EQ(settings.page.rightMargin, 50);
    EXPECT_EQ(settings.page.topMargin, 50);
    EXPECT_EQ(settings.page.bottomMargin, 50);
    EXPECT_EQ(settings.page.orientation, PageSettings::kLandscape);
    EXPECT_EQ(settings.page.alignment, 0xC4);
    EXPECT_EQ(settings.page.stretchToHeight, 0);
    EXPECT_EQ(settings.pageType, PrintPrevSettings::PageType::All);
    EXPECT_FLOAT_EQ(settings.page.scaleX, 2.0f);
    EXPECT_EQ(settings.page.sourceDpiX, 300);
    EXPECT_EQ(settings.pagesText, "4");
}

TEST_F(PrintPrevSettingsTest, NothingIsSavedWithoutTheSettingsKey) {
    // The save has no result to check, so the test looks for the key itself: saving must not
    // create the missing parent.
    Changed().SaveSettings(kProgram);
    EXPECT_FALSE(win::RegistryKey::Open(win::RegistryHive::CurrentUser, "SOFTWARE\\Tamo\\Settings"));
    PrintPrevSettings loaded;
    EXPECT_FALSE(loaded.LoadSettings(kProgram));
}

TEST_F(PrintPrevSettingsTest, SavedValuesComeBackPerProgram) {
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, "SOFTWARE\\Tamo\\Settings");
    Changed().SaveSettings(kProgram);

    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, kProgramKey);
    ASSERT_TRUE(key);
    // The comparison includes the order of the values. The scales and the source resolution are
    // not among them, so they are not kept between runs.
    const std::vector<std::string> names = {"BottomMargin",  "TopMargin",  "LeftMargin",  "RightMargin",
                                            "Orientation",   "PrintAlign", "psAutoZoomX", "psAutoZoomY",
                                            "PrintPageType", "PagesStr"};
    EXPECT_EQ(key->EnumerateValues(), names);
    EXPECT_EQ(key->QueryDword("LeftMargin"), 150u);
    EXPECT_EQ(key->QueryDword("PrintAlign"), 0x21u);
    // List is stored as the number 2, so renumbering PageType would change the meaning of settings
    // already saved.
    EXPECT_EQ(key->QueryDword("PrintPageType"), 2u);
    EXPECT_EQ(key->QueryString("PagesStr"), "1, 3");

    PrintPrevSettings loaded;
    ASSERT_TRUE(loaded.LoadSettings(kProgram));
    EXPECT_EQ(loaded.page.leftMargin, 150);
    EXPECT_EQ(loaded.page.bottomMargin, 80);
    EXPECT_EQ(loaded.page.orientation, PageSettings::kPortrait);
    EXPECT_EQ(loaded.page.alignment, 0x21);
    EXPECT_EQ(loaded.page.stretchToWidth, 1);
    EXPECT_EQ(loaded.pageType, PrintPrevSettings::PageType::List);
    EXPECT_EQ(loaded.pagesText, "1, 3");

    // Another program's name leads to another key, which has never been written here.
    PrintPrevSettings other;
    EXPECT_FALSE(other.LoadSettings("SHELFDESK"));
}

// Settings saved with no page list typed must come back too.
TEST_F(PrintPrevSettingsTest, SettingsWithoutAPageListComeBack) {
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, "SOFTWARE\\Tamo\\Settings");
    PrintPrevSettings saved = Changed();
    // An unset list must still be written as an empty value, because a missing PagesStr makes the
    // whole load fail; it therefore comes back as "" and not as unset.
    saved.pagesText.reset();
    saved.SaveSettings(kProgram);
    PrintPrevSettings loaded;
    ASSERT_TRUE(loaded.LoadSettings(kProgram));
    EXPECT_EQ(loaded.page.leftMargin, 150);
    EXPECT_EQ(loaded.pagesText, "");
}

TEST_F(PrintPrevSettingsTest, PartlySavedSetFallsBackAsAWhole) {
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, "SOFTWARE\\Tamo\\Settings");
    Changed().SaveSettings(kProgram);
    // PagesStr is the last value in the stored order, so the nine others are still there when the
    // load gives up.
    win::RegistryKey::Open(win::RegistryHive::CurrentUser, kProgramKey)->DeleteValue("PagesStr");
    PrintPrevSettings loaded;
    // A marker that differs from both the saved 150 and the default 200: if it is still 1
    // afterwards, neither the stored values nor the defaults were applied.
    loaded.page.leftMargin = 1;
    EXPECT_FALSE(loaded.LoadSettings(kProgram));
    EXPECT_EQ(loaded.page.leftMargin, 1);
}

TEST_F(PrintPrevSettingsTest, StoredValuesKeepTheirLowBits) {
    win::RegistryKey::Create(win::RegistryHive::CurrentUser, "SOFTWARE\\Tamo\\Settings");
    Changed().SaveSettings(kProgram);
    auto key = *win::RegistryKey::Open(win::RegistryHive::CurrentUser, kProgramKey);
    // 0x10096 loses its upper half and leaves 0x96, which is 150.
    key.SetDword("LeftMargin", 0x10096);
    // 0x101 is likewise cut to 1 for the stretch flag.
    key.SetDword("psAutoZoomY", 0x101);
    PrintPrevSettings loaded;
    ASSERT_TRUE(loaded.LoadSettings(kProgram));
    EXPECT_EQ(loaded.page.leftMargin, 0x96);
    EXPECT_EQ(loaded.page.stretchToHeight, 1);
}

// The folder and the last extension are removed before the name is put in capitals, so
// "curve.sheet.bin" keeps its first dot.
TEST(PrintPrevSettingsNameTest, ProgramNameIsTheFileNameInCapitals) {
    EXPECT_EQ(PrintPrevSettings::ProgramName("/opt/velmor/bin/velmorstudio"), "VELMORSTUDIO");
    EXPECT_EQ(PrintPrevSettings::ProgramName("bin/ShelfDesk.exe"), "SHELFDESK");
    EXPECT_EQ(PrintPrevSettings::ProgramName("curve.sheet.bin"), "CURVE.SHEET");
}

} // namespace sheetout
