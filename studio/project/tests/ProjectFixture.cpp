/*
 * Prepares the surroundings in which a project manager can run in a test. SetUp stores the
 * catalogue made by CatalogueBytes, loads it back through CVLTarget and builds the manager over
 * BaseEnvironment; TearDown undoes this in reverse. Tests then work on the folder through
 * WriteFile and ReadFile and look at the boxes through ShownTexts.
 */
#include "ProjectFixture.h"

#include "platform/win/CodePage.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace studio {

namespace {

// Kinds 1, 3 and 4; run-time system 0; operating system 1; versions 1 and 13. Targets: the controller
// (3, 1, 1), the operator station (4, 257, 13) and the old controller (1, 1, 1).
std::vector<std::uint8_t> CatalogueBytes() {
    std::vector<std::uint8_t> bytes;
    const auto u8 = [&](std::uint32_t value) { bytes.push_back(static_cast<std::uint8_t>(value)); };
    // Numbers are stored low byte first: 13 becomes 0D 00.
    const auto u16 = [&](std::uint32_t value) { u8(value & 0xFF), u8(value >> 8); };
    const auto u32 = [&](std::uint32_t value) { u16(value & 0xFFFF), u16(value >> 16); };
    const auto text = [&](const std::string& utf8) {
        // Converted before the length is taken, since the length counts stored bytes: "Станция"
        // has 7 in code page 1251 and 14 in UTF-8.
        const std::string ansi = win::Utf8ToAnsi(utf8);
        u32(static_cast<std::uint32_t>(ansi.size()));
        bytes.insert(bytes.end(), ansi.begin(), ansi.end());
    };
    u16(4);
    u32(3), u8(1), text("Контроллер"), u8(3), text("Контроллер ПЛК"), u8(4), text("Станция");
    u32(1), u8(0), text("Тамо-РВ");
    u32(1), u8(1), text("Windows");
    u32(2), u32(1), text("7.01"), u32(13), text("8.0");
    u32(3);
    u16(3), u16(1), u32(1);
    u16(4), u16(257), u32(13);
    u16(1), u16(1), u32(1);
    u32(0);
    return bytes;
}

} // namespace

void ProjectFixture::WriteCatalogueFile(const std::string& path) {
    const std::vector<std::uint8_t> bytes = CatalogueBytes();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ProjectFixture::SetUp() {
    WriteCatalogueFile(Path(CVLTarget::FileName));
    ASSERT_TRUE(catalogue_.LoadFrom(Path(CVLTarget::FileName)));
    // The catalogue is in memory by now, and tests start with a folder free of it.
    std::filesystem::remove(folder_ / CVLTarget::FileName);
    ui::SetMessageService(&messages_);
    manager_ = std::make_unique<CProjectManager>(BaseEnvironment());
}

ProjectEnvironment ProjectFixture::BaseEnvironment() {
    ProjectEnvironment environment;
    environment.catalogue = &catalogue_;
    environment.headers = &headers_;
    // Read when SetUp builds the manager, so a derived fixture has to set standalone_ before that.
    environment.standalone = standalone_;
    return environment;
}

void ProjectFixture::TearDown() {
    // The manager goes first, while the message service and the objects its environment points to
    // still exist. The service is then cleared because messages_ ends with the fixture.
    manager_.reset();
    ui::SetMessageService(nullptr);
}

void ProjectFixture::WriteFile(const std::string& name, const std::string& text, bool ansi) const {
    std::ofstream file(folder_ / name, std::ios::binary | std::ios::trunc);
    file << (ansi ? win::Utf8ToAnsi(text) : text);
}

std::string ProjectFixture::ReadFile(const std::string& name) const {
    std::ifstream file(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> ProjectFixture::ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : messages_.shown) {
        texts.push_back(box.text);
    }
    return texts;
}

} // namespace studio
