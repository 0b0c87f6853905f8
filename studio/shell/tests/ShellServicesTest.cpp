/*
 * Tests the shell's free functions for debug values, resource strings and message boxes. A
 * debug-value call travels through the frame registered with SetMainFrame to that frame's project
 * manager, where a recording subclass turns it into a line of text to compare. With no frame
 * registered the same calls must do nothing and still return normally. The fixture gives each test
 * its own message service and home directory.
 */
#include "studio/shell/ShellServices.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellMessages.h"
#include "studio/shell/ShellStringTable.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace studio {

namespace {

// A project manager that records what the debug-value functions hand it and answers values from a table.
class RecordingManager : public ShellProjectManager {
public:
    // Joins the arguments with single spaces, so an empty name shows up as two spaces in a row:
    // "write 1  2 12 5 0 1 1.5".
    void WriteDebugValue(int referenceClass, const std::string& name, int prefixKind, int number, int attribute,
                         int index, int valueType, const std::string& valueText) override {
        calls.push_back("write " + std::to_string(referenceClass) + " " + name + " " + std::to_string(prefixKind) +
                        " " + std::to_string(number) + " " + std::to_string(attribute) + " " + std::to_string(index) +
                        " " + std::to_string(valueType) + " " + valueText);
    }
    void WriteDebugValueEx(int referenceClass, const std::string& name, int prefixKind, const std::string& indexName,
                           int number, int word, int valueType, const std::string& valueText) override {
        calls.push_back("writeEx " + std::to_string(referenceClass) + " " + name + " " + std::to_string(prefixKind) +
                        " " + indexName + " " + std::to_string(number) + " " + std::to_string(word) + " " +
                        std::to_string(valueType) + " " + valueText);
    }
    void RefreshWatchPanes(int argument, int value) override {
        calls.push_back("refresh " + std::to_string(argument) + " " + std::to_string(value));
    }
    // Fills the text for number 12 and otherwise leaves it untouched, which lets a test tell a
    // value left alone from one replaced.
    void GetDebugVariableValue(int databaseKind, int number, std::string& text) override {
        calls.push_back("get " + std::to_string(databaseKind) + " " + std::to_string(number));
        if (number == 12) {
            text = "1.5";
        }
    }
    std::vector<std::string> calls;
};

class ShellServicesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        home_ = std::filesystem::temp_directory_path() / ("shell-services-" + std::to_string(getpid()));
        setenv("VELMOR_HOME", home_.c_str(), 1);
        ui::SetMessageService(&messages_);
    }
    void TearDown() override {
        // The frame is a local of the test body and already gone by now, so no pointer to it may
        // stay registered for the next test.
        SetMainFrame(nullptr);
        ui::SetMessageService(nullptr);
        std::filesystem::remove_all(home_);
    }

    std::filesystem::path home_;
    ui::ScriptedMessageService messages_;
    ui::ApplicationProfile profile_{"Tamo\\Velmor\\FBD\\v2.0"};
};

TEST_F(ShellServicesTest, DebugValuesGoToTheProjectManagerUnchanged) {
    auto manager = std::make_unique<RecordingManager>();
    // Taken before the pointer is moved away. Moving a unique_ptr doesn't move the object, so the
    // reference stays good while the frame holds the manager.
    RecordingManager& recorder = *manager;
    CMainFrame frame(profile_, std::move(manager));
    SetMainFrame(&frame);

    WriteDebugValue(1, "", 2, 12, 5, 0, 1, "1.5");
    WriteDebugValue(4, "x", 0, 0, -1, 3, 8, "-7");
    // Numbers are recorded in decimal, so the word 0x1234 is expected below as 4660.
    WriteDebugValueEx(7, "ва", 1, "k", 0, 0x1234, 3, "1");
    // The value left out reaches the manager as 0, hence "refresh 1 0".
    RefreshWatchPanes(1);
    std::string value = "как было";
    EXPECT_EQ(GetDebugVariableValue(1, 12, value), 0);
    EXPECT_EQ(value, "1.5");
    value = "как было";
    GetDebugVariableValue(5, 3, value);
    EXPECT_EQ(value, "как было");
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"write 1  2 12 5 0 1 1.5", "write 4 x 0 0 -1 3 8 -7",
                                        "writeEx 7 ва 1 k 0 4660 3 1", "refresh 1 0", "get 1 12", "get 5 3"}));
}

TEST_F(ShellServicesTest, WithoutAProjectManagerTheDebugValuesAreLeftAlone) {
    SetMainFrame(nullptr);
    WriteDebugValue(1, "", 2, 12, 5, 0, 1, "1.5");
    WriteDebugValueEx(7, "ва", 1, "k", 0, 0, 3, "1");
    RefreshWatchPanes(0);
    std::string value = "как было";
    // Without a manager the result is still 0, so a caller can't tell from it whether the text was
    // filled.
    EXPECT_EQ(GetDebugVariableValue(1, 12, value), 0);
    EXPECT_EQ(value, "как было");
    EXPECT_EQ(GetIdeMode(), IdeModeEdit);
}

TEST_F(ShellServicesTest, ResourceStringsAreFormattedAndShown) {
    std::string buffer = "old";
    EXPECT_EQ(FormatResourceString(buffer, ShellStrings::LinePosition, 12, 5), "Стр 12, Кол 5");
    // An unknown id empties the buffer instead of keeping the previous text, and the returned
    // reference is the caller's own buffer.
    EXPECT_EQ(&FormatResourceString(buffer, 99999, 1), &buffer);
    EXPECT_EQ(buffer, "");
    EXPECT_EQ(FormatString(buffer, "%s: %d %s", "Цикл", 1000, LoadShellString(ShellStrings::Milliseconds)),
              "Цикл: 1000 мс");

    // One answer for two messages: the scripted No comes back as 7, and the second box, with
    // nothing left to answer it, returns 1.
    messages_.answers = {ui::MessageAnswer::No};
    EXPECT_EQ(ShowResourceMessage(ShellStrings::MainToolbar, MessageBoxType::YesNo | MessageBoxType::IconQuestion), 7);
    EXPECT_EQ(ShowResourceMessage(ShellStrings::ApplicationTitle, MessageBoxType::IconExclamation), 1);
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0].text, "Главная");
    EXPECT_EQ(messages_.shown[0].caption, "ИСР VELMOR");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Question);
    EXPECT_EQ(messages_.shown[1].icon, ui::MessageIcon::Exclamation);
}

} // namespace

} // namespace studio
