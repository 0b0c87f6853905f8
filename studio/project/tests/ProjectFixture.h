#pragma once
// A private project folder, a platform catalogue holding the examples' platforms, scripted message boxes and a
// project manager over them.

#include "platform/ui/MessageService.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/UnitHeaderReader.h"
#include "studio/shell/CVLTarget.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace studio {

class ProjectFixture : public testing::Test {
public:
    // The fixture's platform catalogue as a "PlatformVEZ.dat" file.
    static void WriteCatalogueFile(const std::string& path);

protected:
    void SetUp() override;
    void TearDown() override;

    // The file's bytes; the text is UTF-8 and stored in code page 1251 when ansi is set.
    void WriteFile(const std::string& name, const std::string& text, bool ansi = true) const;
    std::string ReadFile(const std::string& name) const;
    std::string Path(const std::string& name) const { return folder_.File(name); }
    // The texts of the boxes shown so far.
    std::vector<std::string> ShownTexts() const;
    // The catalogue and the header reader of the fixture; SetUp makes the manager over it.
    ProjectEnvironment BaseEnvironment();

    testing_peers::TemporaryFolder folder_;
    ui::ScriptedMessageService messages_;
    TextUnitHeaderReader headers_;
    const VLTargetCode* projectTarget_ = nullptr;
    CVLTarget catalogue_{[this] { return projectTarget_; }};
    std::unique_ptr<CProjectManager> manager_;
    // Whether the manager SetUp makes works without the SCADA system.
    bool standalone_ = false;
};

} // namespace studio
