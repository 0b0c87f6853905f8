/*
 * Checks the registry store from both sides: through the calls on RegistryKey and through the hive
 * text on disk. Most tests write with Create and the Set calls, then open the key again and
 * compare what comes back. Others put hand-made text in place with WriteHive to see how it is
 * read, or compare the raw bytes from ReadHive to pin down the format and to prove that a failed
 * call left the file alone. The last test covers VelmorHome and runs without the fixture.
 */
#include "platform/win/Registry.h"

#include "testing/FileSizeLimit.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace win {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Every test gets a registry of its own.
class RegistryTest : public testing::Test {
protected:
    // An empty name gives the folder path with a trailing separator, so parent_path() of it is the
    // "registry" folder itself. WriteHive and the missing-hive test rely on that.
    fs::path HiveFile(const char* name) const { return home_ / "registry" / name; }

    // Gives the exact bytes of the file. A missing file comes back as an empty string, the same as
    // an empty one, so tests that care about the difference ask fs::exists.
    std::string ReadHive(const char* name = "HKEY_LOCAL_MACHINE.reg") const {
        std::ifstream file(HiveFile(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Replaces the whole hive. The folder is made first because a test may call this before any
    // key has been created, and the temporary stream closes at the end of the statement, so the
    // text is complete before the next registry call.
    void WriteHive(const std::string& text) const {
        fs::create_directories(HiveFile("").parent_path());
        std::ofstream(HiveFile("HKEY_LOCAL_MACHINE.reg"), std::ios::binary) << text;
    }

    // GoogleTest builds a new fixture object for each test, so this member is created and
    // destroyed around every one of them.
    testing_peers::TemporaryHome home_;
};

TEST_F(RegistryTest, StringsOfAnyTextRoundTripThroughTheFile) {
    // The order matters, since it is compared with the enumeration at the end. The control bytes
    // case passes its length because the literal holds a NUL: four control characters, the NUL and
    // "end" make 8 bytes, and the ninth is the literal's own terminator, so the value also ends in
    // a NUL. The name "@" must stay apart from the empty name, which the file writes as an
    // unquoted @.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"cyrillic", "Щит управления — ЁЖИК ёжик"},
        {"lines", "first\nsecond\r\nthird\n"},
        {"quotes and backslashes", "C:\\SPC TAMO\\\"Tamoplex\"\\"},
        {"looks like syntax", "\"]=dword:00000001\n[SOFTWARE]\n@=\"x\""},
        {"control bytes", std::string("\x01\t\x1f\x7f\0end", 9)},
        {"spaces", "  padded  "},
        {"value \"name\" with\nnewline and \\", "v"},
        {"Имя значения", "значение"},
        {"@", "not the default value"},
        {"", "the default value"},
    };
    RegistryKey key = RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\TAMO");
    for (const auto& [name, value] : cases) {
        key.SetString(name, value);
    }
    // Reads go through a second key object, so nothing remembered by the one that wrote the values
    // can make the test pass.
    const std::optional<RegistryKey> reopened = RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\TAMO");
    ASSERT_TRUE(reopened);
    std::vector<std::string> names;
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(reopened->QueryString(name), value) << name;
        EXPECT_EQ(reopened->QueryType(name), RegistryValueType::String) << name;
        names.push_back(name);
    }
    // The default value, with its empty name, is listed like the others and in its place.
    EXPECT_EQ(reopened->EnumerateValues(), names);
}

TEST_F(RegistryTest, DwordsAndBinariesRoundTrip) {
    // Holds 0x00 to 0xFF once each, so a byte value that the hex text cannot carry would show up.
    std::vector<uint8_t> everyByte(256);
    for (size_t i = 0; i < everyByte.size(); ++i) {
        everyByte[i] = uint8_t(i);
    }
    RegistryKey key = RegistryKey::Create(RegistryHive::CurrentUser, "Numbers");
    key.SetDword("zero", 0);
    key.SetDword("max", 0xFFFFFFFF);
    // Four different bytes, so a swapped byte order would give another number.
    key.SetDword("mixed", 0x0102A0FF);
    key.SetBinary("empty", {});
    key.SetBinary("every byte", everyByte);

    const std::optional<RegistryKey> reopened = RegistryKey::Open(RegistryHive::CurrentUser, "Numbers");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->QueryDword("zero"), 0u);
    EXPECT_EQ(reopened->QueryDword("max"), 0xFFFFFFFFu);
    EXPECT_EQ(reopened->QueryDword("mixed"), 0x0102A0FFu);
    // An empty binary is a value that exists with no bytes, which differs from the std::nullopt of
    // a missing one.
    EXPECT_EQ(reopened->QueryBinary("empty"), std::vector<uint8_t>{});
    EXPECT_EQ(reopened->QueryBinary("every byte"), everyByte);
    EXPECT_EQ(reopened->QueryType("every byte"), RegistryValueType::Binary);
    EXPECT_EQ(reopened->QueryType("max"), RegistryValueType::Dword);
}

TEST_F(RegistryTest, ValueOfAnotherTypeOrMissingReadsAsNothing) {
    RegistryKey key = RegistryKey::Create(RegistryHive::LocalMachine, "Types");
    key.SetString("text", "5");
    key.SetDword("number", 5);
    // A query never converts: the string "5" does not read as the number 5, and the number does
    // not read as text. A wrong type and a missing value give the same std::nullopt, and QueryType
    // tells them apart.
    EXPECT_EQ(key.QueryDword("text"), std::nullopt);
    EXPECT_EQ(key.QueryBinary("text"), std::nullopt);
    EXPECT_EQ(key.QueryString("number"), std::nullopt);
    EXPECT_EQ(key.QueryString("missing"), std::nullopt);
    EXPECT_EQ(key.QueryType("missing"), std::nullopt);

    key.SetDword("text", 7); // a new type replaces the old value in place
    EXPECT_EQ(key.QueryDword("text"), 7u);
    EXPECT_THAT(key.EnumerateValues(), ElementsAre("text", "number"));
}

TEST_F(RegistryTest, HiveFileIsTheDocumentedText) {
    // Only the deepest key is named here, yet the expected text also has sections for SOFTWARE and
    // SOFTWARE\TAMO, because Create makes the missing parents.
    RegistryKey key = RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\TAMO\\INSTALL");
    key.SetString("", "по умолчанию");
    key.SetString("Version", "4.1");
    key.SetString("Path", "C:\\Tamo\\\"x\"\n");
    key.SetDword("Flags", 0x2A);
    key.SetBinary("Key", {0x01, 0xFF, 0x00});
    // In a key name the percent sign and the tab become %25 and %09, while the closing bracket
    // stays as it is, so the section line ends in "]]".
    RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\100%\tdone]");
    // The root is written to last but comes first in the file, as the section with the empty name.
    RegistryKey::Create(RegistryHive::LocalMachine, "").SetDword("root", 1);

    // Pins the format byte for byte: a blank line before each section, a dword as eight lower-case
    // hex digits (0x2A is 0000002a), binary bytes separated by commas, and backslash, quote and
    // newline escaped inside strings.
    EXPECT_EQ(ReadHive(), "Velmor Registry 1\n"
                          "\n"
                          "[]\n"
                          "\"root\"=dword:00000001\n"
                          "\n"
                          "[SOFTWARE]\n"
                          "\n"
                          "[SOFTWARE\\TAMO]\n"
                          "\n"
                          "[SOFTWARE\\TAMO\\INSTALL]\n"
                          "@=\"по умолчанию\"\n"
                          "\"Version\"=\"4.1\"\n"
                          "\"Path\"=\"C:\\\\Tamo\\\\\\\"x\\\"\\n\"\n"
                          "\"Flags\"=dword:0000002a\n"
                          "\"Key\"=hex:01,ff,00\n"
                          "\n"
                          "[SOFTWARE\\100%25%09done]]\n");
}

// A save that cannot be written whole keeps the hive and leaves no half-written ".new" behind.
TEST_F(RegistryTest, AFailedSaveKeepsTheHiveAndLeavesNothingBehind) {
    RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\TAMO").SetString("Version", "4.0");
    const std::string before = ReadHive();
    {
        // The limit equals the present size of the hive, so the old content would still fit but
        // the extra 1000 characters cannot, and the save fails. The block ends the limit's
        // lifetime before the checks below.
        const testing_peers::FileSizeLimit limit(before.size());
        std::optional<RegistryKey> key = RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\TAMO");
        ASSERT_TRUE(key);
        EXPECT_THROW(key->SetString("Path", std::string(1000, 'x')), RegistryKey::Error);
    }
    EXPECT_EQ(ReadHive(), before);
    EXPECT_FALSE(fs::exists(HiveFile("HKEY_LOCAL_MACHINE.reg.new")));
}

TEST_F(RegistryTest, ReadsAHiveWrittenByHand) {
    // Looser than what the store writes itself: no blank lines, upper-case hex digits, a child
    // section ahead of its parent, and a path in another case.
    WriteHive("Velmor Registry 1\n"
              "[SOFTWARE\\TAMO\\INSTALL]\n"
              "\"Version\"=\"4.0\"\n"
              "\"Count\"=dword:FFFFFFFE\n"
              "[SOFTWARE\\TAMO]\n"
              "\"Mixed\"=\"a\\x41\\tb\"\n"
              "[software\\tamo\\install\\Sub%41]\n");
    const std::optional<RegistryKey> install = RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\TAMO\\INSTALL");
    ASSERT_TRUE(install);
    EXPECT_EQ(install->QueryString("version"), "4.0");
    EXPECT_EQ(install->QueryDword("COUNT"), 0xFFFFFFFEu);
    // %41 is decoded to "A", and the lower-case path lands under the same INSTALL key instead of
    // making a second one.
    EXPECT_THAT(install->EnumerateSubkeys(), ElementsAre("SubA"));
    // The file holds a\x41\tb, where \x41 is "A" and \t is a tab.
    EXPECT_EQ(RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\TAMO")->QueryString("Mixed"), "aA\tb");
}

// A process reads the hive again and again (every class looked up, every setting): each read must see the file
// as it is then, even when another writer changed it within the same instant and to the same size.
TEST_F(RegistryTest, EveryReadSeesTheHiveAsItIsNow) {
    // Versions of three characters give texts of equal length, so the file size cannot reveal the
    // change from "4.0" to "4.1".
    const auto hive = [](const char* version) {
        return std::string("Velmor Registry 1\n[K]\n\"Version\"=\"") + version + "\"\n";
    };
    // The second member is the version to expect. It is empty for two different outcomes: text cut
    // off before its closing quote and newline, which must throw, and a hive without the key K,
    // which must open as nothing.
    const std::vector<std::pair<std::string, std::optional<std::string>>> steps = {
        {hive("4.0"), "4.0"}, {hive("4.1"), "4.1"},
        {hive("4.1"), "4.1"}, {"Velmor Registry 1\n[K]\n\"Version\"=\"4.2", std::nullopt},
        {hive("4.2"), "4.2"}, {"Velmor Registry 1\n[Other]\n", std::nullopt},
    };
    for (const auto& [text, version] : steps) {
        WriteHive(text);
        // Only the cut-off text lacks a final newline. After its error the next step must read
        // normally again, so a failure may not stick.
        if (text.back() != '\n') {
            EXPECT_THROW(RegistryKey::Open(RegistryHive::LocalMachine, "K"), RegistryKey::Error) << text;
            continue;
        }
        const std::optional<RegistryKey> key = RegistryKey::Open(RegistryHive::LocalMachine, "K");
        ASSERT_EQ(key.has_value(), version.has_value()) << text;
        if (key) {
            EXPECT_EQ(key->QueryString("version"), version) << text;
        }
    }
    // With the file gone the key must vanish too, not live on from the previous read.
    fs::remove(HiveFile("HKEY_LOCAL_MACHINE.reg"));
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "K"));
}

TEST_F(RegistryTest, NamesMatchIgnoringCaseAndKeepTheirFirstSpelling) {
    RegistryKey key = RegistryKey::Create(RegistryHive::LocalMachine, "Software\\Модули");
    key.SetString("ИмяФайла", "first");
    // Matches the value set just before, so it replaces the data but keeps the spelling "ИмяФайла"
    // and the first position.
    key.SetString("имяфайла", "second");
    key.SetString("Ёлка", "tree");
    key.SetDword("MixedCase", 1);

    const std::optional<RegistryKey> upper = RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\МОДУЛИ");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->QueryString("ИМЯФАЙЛА"), "second");
    // Ё and ё lie outside the contiguous А to я range in Unicode, so case folding by a fixed
    // offset over that range would miss them.
    EXPECT_EQ(upper->QueryString("ёЛКА"), "tree");
    EXPECT_EQ(upper->QueryDword("mixedcase"), 1u);
    EXPECT_THAT(upper->EnumerateValues(), ElementsAre("ИмяФайла", "Ёлка", "MixedCase"));

    // Both existing parts are found in spite of their case, so the root still lists one subkey, in
    // its first spelling.
    RegistryKey::Create(RegistryHive::LocalMachine, "SOFTWARE\\модули\\Sub");
    EXPECT_THAT(RegistryKey::Open(RegistryHive::LocalMachine, "")->EnumerateSubkeys(), ElementsAre("Software"));
    // The key object was opened before Sub existed and still lists it: an open key looks at the
    // current hive, not at a snapshot.
    EXPECT_THAT(upper->EnumerateSubkeys(), ElementsAre("Sub"));
    // A name that merely begins like an existing one is not a match.
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "Software\\Модули2"));
}

TEST_F(RegistryTest, EnumerationFollowsCreationOrder) {
    RegistryKey classes = RegistryKey::Create(RegistryHive::CurrentUser, "CLSID");
    // The names are in neither alphabetical nor reverse order, so sorting the list would be
    // noticed.
    for (const char* name : {"zeta", "Alpha", "mid", "beta"}) {
        classes.CreateSubkey(name);
        classes.SetString(name, name);
    }
    EXPECT_THAT(classes.EnumerateSubkeys(), ElementsAre("zeta", "Alpha", "mid", "beta"));
    EXPECT_THAT(classes.EnumerateValues(), ElementsAre("zeta", "Alpha", "mid", "beta"));
    EXPECT_TRUE(classes.DeleteValue("ALPHA"));
    // The value is already gone, and the result says whether something was removed.
    EXPECT_FALSE(classes.DeleteValue("alpha"));
    EXPECT_THAT(classes.EnumerateValues(), ElementsAre("zeta", "mid", "beta"));
}

TEST_F(RegistryTest, PathsIgnoreOuterAndDoubledBackslashes) {
    const RegistryKey created = RegistryKey::Create(RegistryHive::LocalMachine, "\\SOFTWARE\\\\TAMO\\INSTALL\\");
    EXPECT_EQ(created.Path(), "SOFTWARE\\TAMO\\INSTALL");
    EXPECT_EQ(created.Hive(), RegistryHive::LocalMachine);
    const std::optional<RegistryKey> opened =
        RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE\\TAMO\\INSTALL\\");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Path(), "SOFTWARE\\TAMO\\INSTALL");
    const std::optional<RegistryKey> sub =
        RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE")->OpenSubkey("tamo\\");
    ASSERT_TRUE(sub);
    // The path keeps the spelling passed to OpenSubkey, "tamo", not the stored "TAMO".
    EXPECT_EQ(sub->Path(), "SOFTWARE\\tamo");
}

TEST_F(RegistryTest, HivesAreSeparate) {
    // Both hives use the value name "v" with different data, so mixing them up would show as 1 in
    // place of 2.
    RegistryKey::Create(RegistryHive::LocalMachine, "Machine").SetDword("v", 1);
    RegistryKey::Create(RegistryHive::CurrentUser, "User").SetDword("v", 2);
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::CurrentUser, "Machine"));
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "User"));
    EXPECT_EQ(RegistryKey::Open(RegistryHive::CurrentUser, "User")->QueryDword("v"), 2u);
    EXPECT_TRUE(fs::exists(HiveFile("HKEY_CURRENT_USER.reg")));
}

TEST_F(RegistryTest, DeleteTreeRemovesTheKeyAndEverythingBelow) {
    RegistryKey::Create(RegistryHive::LocalMachine, "A\\B\\C").SetString("deep", "x");
    // "A\B2" starts with the same characters as "A\B", so a deletion that compared bare text
    // prefixes would take it as well.
    RegistryKey::Create(RegistryHive::LocalMachine, "A\\B2").SetString("kept", "y");

    EXPECT_TRUE(RegistryKey::DeleteTree(RegistryHive::LocalMachine, "a\\b"));
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "A\\B"));
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "A\\B\\C"));
    EXPECT_EQ(RegistryKey::Open(RegistryHive::LocalMachine, "A\\B2")->QueryString("kept"), "y");

    EXPECT_FALSE(RegistryKey::DeleteTree(RegistryHive::LocalMachine, "A\\B"));
    // A missing parent gives false as well, not an error.
    EXPECT_FALSE(RegistryKey::DeleteTree(RegistryHive::LocalMachine, "Missing\\Below"));
    // The hive itself cannot be deleted.
    EXPECT_FALSE(RegistryKey::DeleteTree(RegistryHive::LocalMachine, "\\"));
    EXPECT_TRUE(RegistryKey::Open(RegistryHive::LocalMachine, "A"));
}

TEST_F(RegistryTest, MissingHiveReadsAsEmptyAndCreatesNothing) {
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "SOFTWARE"));
    // The root opens even with no hive file behind it, whereas a named key does not.
    const std::optional<RegistryKey> root = RegistryKey::Open(RegistryHive::LocalMachine, "");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->EnumerateSubkeys().empty());
    EXPECT_EQ(root->QueryString(""), std::nullopt);
    // Reading may not even create the folder. The deletion below finds nothing to remove, so it
    // must not write a file either.
    EXPECT_FALSE(fs::exists(HiveFile("").parent_path()));
    EXPECT_FALSE(RegistryKey::DeleteTree(RegistryHive::LocalMachine, "SOFTWARE"));
    EXPECT_FALSE(fs::exists(HiveFile("HKEY_LOCAL_MACHINE.reg")));
}

TEST_F(RegistryTest, WritingToADeletedKeyFails) {
    RegistryKey key = RegistryKey::Create(RegistryHive::LocalMachine, "Gone");
    ASSERT_TRUE(RegistryKey::DeleteTree(RegistryHive::LocalMachine, "Gone"));
    // The key object outlives the key. A write through it throws and does not bring the key back,
    // while reads simply find nothing.
    EXPECT_THROW(key.SetString("v", "x"), RegistryKey::Error);
    EXPECT_FALSE(RegistryKey::Open(RegistryHive::LocalMachine, "Gone"));
    EXPECT_EQ(key.QueryString("v"), std::nullopt);
    EXPECT_TRUE(key.EnumerateValues().empty());
}

TEST_F(RegistryTest, DamagedHiveIsReportedAndNeverOverwritten) {
    // Each text breaks one rule of the format. An empty file counts as damage, although a missing
    // one reads as an empty hive. Duplicates are found ignoring case, as with [K] and [k], and
    // "%4" has one hex digit where an escape takes two.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"no header", "[SOFTWARE]\n"},
        {"other header", "Windows Registry Editor Version 5.00\n"},
        {"cut in the middle of a line", "Velmor Registry 1\n[SOFTWARE]\n\"v\"=\"x"},
        {"value before any key", "Velmor Registry 1\n\"v\"=\"x\"\n"},
        {"unterminated string", "Velmor Registry 1\n[K]\n\"v\"=\"abc\n"},
        {"unknown escape", "Velmor Registry 1\n[K]\n\"v\"=\"a\\qb\"\n"},
        {"short dword", "Velmor Registry 1\n[K]\n\"v\"=dword:123\n"},
        {"bad hex", "Velmor Registry 1\n[K]\n\"v\"=hex:01,zz\n"},
        {"trailing comma", "Velmor Registry 1\n[K]\n\"v\"=hex:01,\n"},
        {"text after value", "Velmor Registry 1\n[K]\n\"v\"=\"x\" junk\n"},
        {"unknown type", "Velmor Registry 1\n[K]\n\"v\"=qword:0000000000000001\n"},
        {"unclosed key", "Velmor Registry 1\n[K\n"},
        {"key twice", "Velmor Registry 1\n[K]\n[k]\n"},
        {"value twice", "Velmor Registry 1\n[K]\n\"v\"=\"1\"\n\"V\"=\"2\"\n"},
        {"bad key escape", "Velmor Registry 1\n[K%4]\n"},
    };
    for (const auto& [what, text] : cases) {
        WriteHive(text);
        // Caught by hand because the message is checked as well: it must name the damaged file.
        try {
            RegistryKey::Open(RegistryHive::LocalMachine, "K");
            ADD_FAILURE() << what << ": read without error";
        } catch (const RegistryKey::Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(HiveFile("HKEY_LOCAL_MACHINE.reg").string())) << what;
        }
        // A write has to fail too. Had it started from an empty hive instead, saving would have
        // wiped out whatever the damaged file still held.
        EXPECT_THROW(RegistryKey::Create(RegistryHive::LocalMachine, "New"), RegistryKey::Error) << what;
        EXPECT_EQ(ReadHive(), text) << what;
    }
}

TEST_F(RegistryTest, ConcurrentWritersFromSeveralProcessesLoseNothing) {
    constexpr int kProcesses = 4;
    constexpr int kValuesEach = 40;
    RegistryKey::Create(RegistryHive::LocalMachine, "Shared");
    std::vector<pid_t> children;
    for (int process = 0; process < kProcesses; ++process) {
        // Real processes, not threads, so that the writers share nothing but the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 0;
            // An exception must not leave this block, or the child would unwind into the test
            // runner and go on as a second copy of it.
            try {
                for (int i = 0; i < kValuesEach; ++i) {
                    const std::string name = std::to_string(process) + "." + std::to_string(i);
                    // Each round makes two changes, a new subkey and a value in Shared itself.
                    // Both rewrite the one hive file, so a writer working from an outdated read
                    // would drop entries of another.
                    RegistryKey::Create(RegistryHive::LocalMachine, "Shared\\" + name).SetDword("n", uint32_t(i));
                    RegistryKey::Open(RegistryHive::LocalMachine, "Shared")->SetDword(name, uint32_t(i));
                }
            } catch (...) {
                status = 1;
            }
            // Ends the child without running destructors or exit handlers, so its copy of the
            // fixture does not clean up the home that the parent still uses.
            _exit(status);
        }
        children.push_back(child);
    }
    // The counts below are final only once every child has ended, and a child that caught an
    // exception reports it here as status 1.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const RegistryKey shared = *RegistryKey::Open(RegistryHive::LocalMachine, "Shared");
    // 4 processes with 40 rounds each must leave 160 values and 160 subkeys. A smaller number
    // means a lost write.
    EXPECT_EQ(shared.EnumerateValues().size(), size_t(kProcesses * kValuesEach));
    EXPECT_EQ(shared.EnumerateSubkeys().size(), size_t(kProcesses * kValuesEach));
    // The last round of the last process: processes count from 0 to 3 and rounds from 0 to 39.
    EXPECT_EQ(shared.QueryDword("3.39"), 39u);
    EXPECT_FALSE(fs::exists(HiveFile("HKEY_LOCAL_MACHINE.reg.new")));
}

TEST(VelmorHomeTest, ComesFromTheEnvironmentOrTheUsersDataFolder) {
    const char* previous = std::getenv("VELMOR_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("VELMOR_HOME", "/srv/velmor/", 1);
    // The trailing slash is dropped.
    EXPECT_EQ(VelmorHome(), "/srv/velmor");
    unsetenv("VELMOR_HOME");
    EXPECT_EQ(VelmorHome(), std::string(std::getenv("HOME")) + "/.local/share/velmor");
    // Puts the earlier value back for the tests that follow. If there was none, the variable is
    // already unset.
    if (saved) {
        setenv("VELMOR_HOME", saved->c_str(), 1);
    }
}

} // namespace
} // namespace win
