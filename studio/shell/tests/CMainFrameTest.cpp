#include "studio/shell/CMainFrame.h"

#include "studio/shell/CBar.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CProjectManager.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A project manager whose debugging session the test switches.
class SessionSwitch : public CProjectManager {
public:
    bool IsDebugging() const override { return debugging; }
    bool debugging = false;
};

class CMainFrameTest : public testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::temp_directory_path() / ("main-frame-" + std::to_string(getpid()));
        std::filesystem::create_directories(home_);
        setenv("VELMOR_HOME", home_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(home_); }

    std::unique_ptr<CMainFrame> MakeFrame() {
        auto manager = std::make_unique<SessionSwitch>();
        session_ = manager.get();
        auto frame = std::make_unique<CMainFrame>(profile_, std::move(manager));
        EXPECT_TRUE(frame->OnCreate());
        frame->show();
        return frame;
    }

    std::filesystem::path home_;
    ui::ApplicationProfile profile_{"Tamo\\Velmor\\FBD\\v2.0"};
    SessionSwitch* session_ = nullptr;
};

TEST_F(CMainFrameTest, ToolbarsStatusBarAndPanes) {
    const auto frame = MakeFrame();
    const std::pair<std::uint32_t, int> toolbars[] = {{59396, 36}, {59397, 27}, {59398, 32}, {59399, 3}};
    for (const auto& [id, entries] : toolbars) {
        QToolBar* toolbar = frame->GetToolbar(id);
        ASSERT_NE(toolbar, nullptr) << id;
        EXPECT_EQ(toolbar->actions().size(), entries) << id;
        EXPECT_FALSE(toolbar->isHidden()) << id;
        EXPECT_EQ(frame->toolBarArea(toolbar), Qt::TopToolBarArea) << id;
    }
    EXPECT_EQ(frame->GetToolbar(59396)->windowTitle().toStdString(), "Главная");
    EXPECT_EQ(frame->GetCommand(35094)->text().toStdString(), "Конфигурирование трендов");
    EXPECT_EQ(frame->GetCombo(31439)->currentText().toStdString(), "100%");
    EXPECT_EQ(frame->GetCombo(31439)->count(), 7);
    EXPECT_EQ(frame->GetCombo(31436)->currentText().toStdString(), "0 : 0");
    EXPECT_EQ(frame->GetCombo(31437)->currentText().toStdString(), "0 мс");
    EXPECT_EQ(frame->windowTitle().toStdString(), "ИСР VELMOR");

    ASSERT_NE(frame->FindDockingBar("окно ВЫВОДА"), nullptr);
    EXPECT_FALSE(frame->FindDockingBar("Окно вывода")->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Окно переменных")->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
    EXPECT_NE(frame->FindDockingBar("Окно проекта"), nullptr);
    EXPECT_EQ(frame->dockWidgetArea(frame->FindDockingBar("Окно вывода")), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->FindDockingBar("Окно проекта")), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(frame->GetCommand(32955)->isChecked());
    EXPECT_NE(frame->GetOutputComponent(), nullptr);
}

TEST_F(CMainFrameTest, VariablesPaneOnlyWhileDebugging) {
    const auto frame = MakeFrame();
    CBar* variables = frame->FindDockingBar("Окно переменных");
    frame->ToggleDockingBar("Окно переменных");
    EXPECT_TRUE(variables->isHidden());
    frame->GetCommand(35036)->trigger();
    EXPECT_TRUE(variables->isHidden());
    EXPECT_FALSE(frame->GetCommand(35036)->isChecked());

    session_->debugging = true;
    frame->SetToolbarMode(CMainFrame::DebugMode);
    frame->ToggleDockingBar("Окно переменных");
    EXPECT_FALSE(variables->isHidden());
    EXPECT_TRUE(frame->GetCommand(35036)->isChecked());

    // Leaving the session: the edit layout comes back and with it the hidden pane.
    session_->debugging = false;
    frame->SetToolbarMode(CMainFrame::EditMode);
    EXPECT_TRUE(variables->isHidden());
}

TEST_F(CMainFrameTest, EditAndDebugLayoutsPersistApart) {
    {
        const auto frame = MakeFrame();
        // In edit mode the user hides the debug toolbar and the output pane.
        frame->GetToolbar(59397)->hide();
        frame->ToggleDockingBar("Окно вывода");
        session_->debugging = true;
        frame->SetToolbarMode(CMainFrame::DebugMode);
        // The debug layout starts as the first run left it: everything shown.
        EXPECT_FALSE(frame->GetToolbar(59397)->isHidden());
        EXPECT_FALSE(frame->FindDockingBar("Окно вывода")->isHidden());
        frame->GetToolbar(59398)->hide();
        frame->ToggleDockingBar("Автоматическое окно переменных");
        session_->debugging = false;
        frame->SetToolbarMode(CMainFrame::EditMode);
        EXPECT_TRUE(frame->GetToolbar(59397)->isHidden());
        EXPECT_FALSE(frame->GetToolbar(59398)->isHidden());
        EXPECT_TRUE(frame->close());
    }
    const auto frame = MakeFrame();
    EXPECT_TRUE(frame->GetToolbar(59397)->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Окно вывода")->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
    session_->debugging = true;
    frame->SetToolbarMode(CMainFrame::DebugMode);
    EXPECT_FALSE(frame->GetToolbar(59397)->isHidden());
    EXPECT_TRUE(frame->GetToolbar(59398)->isHidden());
    EXPECT_FALSE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
}

} // namespace
