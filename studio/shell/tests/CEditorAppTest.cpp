#include "studio/shell/CEditorApp.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/CBar.h"
#include "studio/shell/CMainFrame.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A private home and lock folder, so that neither a running IDE nor another test holds the instance mutex.
class CEditorAppTest : public testing::Test {
protected:
    void SetUp() override { ui::SetMessageService(&messages_); }
    void TearDown() override { ui::SetMessageService(nullptr); }

    TemporaryHome home_;
    TemporaryFolder runtime_{TemporaryFolder::AsRuntime};
    ui::ScriptedMessageService messages_;
};

TEST_F(CEditorAppTest, SecondInstanceIsRefusedWithoutTouchingTheFirst) {
    CEditorApp first;
    ASSERT_TRUE(first.InitInstance());
    CMainFrame* frame = first.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(first.GetProfile().GetProfileInt("DB_COMMON", "FileNotFound", -1), 0);

    {
        CEditorApp second;
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.ExitInstance(), 1);
    }
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Внимание!\n Приложение уже запущено.");
    EXPECT_EQ(messages_.shown[0].caption, "ИСР VELMOR");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->FindDockingBar("Окно вывода")->isHidden());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(first.ExitInstance(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Once the first has ended, a new start is let in.
    CEditorApp third;
    EXPECT_TRUE(third.InitInstance());
    EXPECT_EQ(third.ExitInstance(), 0);
}

} // namespace
