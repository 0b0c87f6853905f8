#pragma once
// A project fixture with the IDE's frame over a project window, created, shown and made the main frame as the
// program makes them. The files the project window would put on the recent-file list are kept in `remembered_`.

#include "platform/ui/ApplicationProfile.h"
#include "studio/project/tests/ProjectFixture.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellServices.h"

#include <memory>
#include <string>
#include <vector>

namespace studio {

class IdeFrameFixture : public ProjectFixture {
protected:
    explicit IdeFrameFixture(const char* profileKey = "Tamo\\Velmor\\FBD\\v2.0") : profile_{profileKey} {}

    void SetUp() override {
        ProjectFixture::SetUp();
        auto manager =
            std::make_unique<CIdeProjectManager>([this](const std::string& path) { remembered_.push_back(path); });
        ide_ = manager.get();
        frame_ = std::make_unique<CMainFrame>(profile_, std::move(manager));
        ASSERT_TRUE(frame_->OnCreate());
        SetMainFrame(frame_.get());
        frame_->show();
    }

    void TearDown() override {
        SetMainFrame(nullptr);
        frame_.reset();
        ProjectFixture::TearDown();
    }

    ui::ApplicationProfile profile_;
    std::unique_ptr<CMainFrame> frame_;
    CIdeProjectManager* ide_ = nullptr;
    std::vector<std::string> remembered_;
};

} // namespace studio
