/*
 * Composes platform catalogue files byte by byte, has CVLTarget load them and checks what it then
 * answers about target codes. A test starts from Head, which gives the format number and three
 * name tables, appends versions and targets, and passes the result through Write to LoadFrom.
 * Later questions are answered from what the last load left in target_, so the order of loads and
 * checks matters.
 */
#include "studio/shell/CVLTarget.h"

#include "platform/win/CodePage.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace studio {

namespace {

// Builds a platform catalogue byte by byte, little-endian, names in code page 1251.
class CatalogueBytes {
public:
    CatalogueBytes& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    // Low byte first: 0x0203 is stored as 03 02. U32 splits the same way, low half first, so
    // everything but text ends up in U8.
    CatalogueBytes& U16(std::uint16_t value) { return U8(value & 0xFF).U8(value >> 8); }
    CatalogueBytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
    // The length prefix counts the converted bytes, not the UTF-8 ones: "Станция" is written with
    // length 7, although it takes 14 bytes in UTF-8.
    CatalogueBytes& Text(const std::string& utf8) {
        const std::string ansi = win::Utf8ToAnsi(utf8);
        U32(static_cast<std::uint32_t>(ansi.size()));
        bytes_.insert(bytes_.end(), ansi.begin(), ansi.end());
        return *this;
    }
    CatalogueBytes& Names(std::vector<std::pair<std::uint8_t, std::string>> names) {
        U32(static_cast<std::uint32_t>(names.size()));
        for (const auto& [id, name] : names) {
            U8(id).Text(name);
        }
        return *this;
    }
    CatalogueBytes& Target(std::uint16_t rts, std::uint16_t os, std::uint32_t ver) { return U16(rts).U16(os).U32(ver); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// The tables every fixture starts with: types 1 and 3, run-time systems 1 and 2, operating systems 1 and 2.
CatalogueBytes Head(std::uint16_t format) {
    CatalogueBytes bytes;
    bytes.U16(format)
        .Names({{1, "Контроллер"}, {3, "Станция"}})
        .Names({{1, "Тамо-РВ"}, {2, "Тамо-РВ2"}})
        .Names({{1, "QNX"}, {2, "Linux"}});
    return bytes;
}

class CVLTargetTest : public testing::Test {
protected:
    std::string Write(const CatalogueBytes& bytes) {
        // Each call writes to the same path and truncates it, so a later catalogue replaces the
        // earlier one. The stream is closed on return, before LoadFrom opens the file.
        const auto path = folder_ / CVLTarget::FileName;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.Bytes().data()),
                   static_cast<std::streamsize>(bytes.Bytes().size()));
        return path.string();
    }

    testing_peers::TemporaryFolder folder_;
    const VLTargetCode* projectTarget_ = nullptr;
    // The lambda reads projectTarget_ at each call, so a test can set the project's target after
    // target_ has been built.
    CVLTarget target_{[this] { return projectTarget_; }};
};

TEST_F(CVLTargetTest, FormatFourListsTargetsWithTheirNames) {
    auto bytes = Head(4);
    // Format 4 carries a version table: a count, then each version's number with its text. Targets
    // refer to the number, so 14 is shown as "8.0".
    bytes.U32(2).U32(12).Text("7.11").U32(14).Text("8.0");
    bytes.U32(2).Target(0x0101, 0x0101, 12).Target(0x0203, 0x0202, 14);
    bytes.U32(1).U32(1).U32(1).Target(0x0101, 0x0101, 12);
    const std::string path = Write(bytes);
    ASSERT_TRUE(target_.LoadFrom(path));
    // Loading again must replace the list: if targets were appended, the count below would be 4.
    ASSERT_TRUE(target_.LoadFrom(path));
    ASSERT_EQ(target_.GetCount(), 2u);
    // In 0x0203 the low byte 3 is the type and the high byte 2 the run-time system "Тамо-РВ2". The
    // low byte of 0x0202 selects "Linux".
    const VLTargetCode second = target_.GetAt(1);
    EXPECT_EQ(second.m_rts, 0x0203);
    EXPECT_EQ(target_.GetDisplayName(&second), "Тамо-РВ2 8.0 Linux");
    EXPECT_TRUE(target_.IsKind3(&second));
    EXPECT_FALSE(target_.IsKind1(&second));
    EXPECT_TRUE(target_.Contains(&second));
    EXPECT_THROW(target_.GetAt(2), shelf::DefaultLibrarianDatErrorHandler::OutOfRangeError);
}

TEST_F(CVLTargetTest, FormatThreeNamesVersionsByNumber) {
    auto bytes = Head(3);
    // Format 3 has no version table; targets follow the names directly and pack the version as
    // major, minor and a low byte. That low byte adds "СПО 1" to the second name and is left out
    // of the first, where it is zero.
    bytes.U32(2).Target(0x0101, 0x0001, (7 << 16) | (10 << 8)).Target(0x0101, 0x0002, (7 << 16) | (10 << 8) | 1);
    bytes.U32(0);
    ASSERT_TRUE(target_.LoadFrom(Write(bytes)));
    ASSERT_EQ(target_.GetCount(), 2u);
    const VLTargetCode first = target_.GetAt(0);
    const VLTargetCode second = target_.GetAt(1);
    // The packed numbers are not kept: the loaded codes carry 1 and 2 instead, in the order of the
    // targets.
    EXPECT_EQ(first.m_ver, 1u);
    EXPECT_EQ(second.m_ver, 2u);
    EXPECT_EQ(target_.GetDisplayName(&first), "Тамо-РВ 7.10 QNX");
    EXPECT_EQ(target_.GetDisplayName(&second), "Тамо-РВ 7.10 СПО 1 Linux");
}

TEST_F(CVLTargetTest, UnreadableCataloguesFail) {
    EXPECT_FALSE(target_.LoadFrom((folder_ / "missing.dat").string()));
    const testing_peers::HangGuard guard;
    for (const testing_peers::NonRegularFile& file :
         testing_peers::MakeNonRegularFiles(folder_, "PlatformVEZ", ".dat")) {
        EXPECT_FALSE(target_.LoadFrom(file.path)) << file.kind;
    }

    auto unknownFormat = Head(5);
    unknownFormat.U32(0).U32(0).U32(0);
    EXPECT_FALSE(target_.LoadFrom(Write(unknownFormat)));
    EXPECT_EQ(target_.GetCount(), 0u);

    // The second target's operating system is in no table: the first target stays read.
    auto missingOs = Head(4);
    missingOs.U32(1).U32(12).Text("7.11");
    missingOs.U32(2).Target(0x0101, 0x0101, 12).Target(0x0101, 0x0109, 12).U32(0);
    EXPECT_FALSE(target_.LoadFrom(Write(missingOs)));
    EXPECT_EQ(target_.GetCount(), 1u);

    // The data ends after version number 12, where the length of its text should follow.
    auto shortFile = Head(4);
    shortFile.U32(1).U32(12);
    EXPECT_FALSE(target_.LoadFrom(Write(shortFile)));
}

TEST_F(CVLTargetTest, CodeQuestions) {
    auto bytes = Head(4);
    bytes.U32(1).U32(12).Text("7.11").U32(1).Target(0x0101, 0x0101, 12).U32(0);
    ASSERT_TRUE(target_.LoadFrom(Write(bytes)));

    // A code with one part missing or unknown gets an empty name, not a partial one.
    const VLTargetCode noOs{0x0101, 0, 12};
    EXPECT_EQ(target_.GetDisplayName(&noOs), "");
    EXPECT_EQ(target_.GetDisplayName(nullptr), "");
    const VLTargetCode unknownVersion{0x0101, 0x0101, 99};
    EXPECT_EQ(target_.GetDisplayName(&unknownVersion), "");

    // The kind is read from the low byte of m_rts alone, so a code without system and version
    // still has one.
    const VLTargetCode incomplete{0x0103, 0, 0};
    EXPECT_TRUE(target_.IsKind3(&incomplete));
    // A code without a version equals nothing, not even itself.
    const VLTargetCode noVersion{0x0101, 0x0101, 0};
    EXPECT_FALSE(CVLTarget::Equals(&noVersion, &noVersion));
    EXPECT_FALSE(CVLTarget::Equals(&noVersion, nullptr));
    EXPECT_FALSE(target_.Contains(nullptr));

    // Without a code the project's target is asked about; without a project manager the answer is false.
    EXPECT_FALSE(target_.IsKind1(nullptr));
    const VLTargetCode project{0x0102, 0x0101, 12};
    projectTarget_ = &project;
    EXPECT_TRUE(target_.IsKind2(nullptr));
}

} // namespace

} // namespace studio
