/*
 * This test starts the application object, registers the text template and follows its effect on
 * the main window and on opening files by path. The File Open command is unavailable until a
 * template exists, and its state changes when the commands are updated. Opened files appear as
 * windows of the central workbook, while failures are observed through the recorded messages.
 */
#include "platform/ui/MessageService.h"
#include "studio/shell/CEditorApp.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/tests/IdeInstanceTest.h"
#include "studio/text_editor/TextDocumentKind.h"
#include "testing/TemporaryFolder.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <fstream>
#include <gtest/gtest.h>

namespace studio {

namespace {

// The IDE with the text programs registered.
using EditorRegistrationTest = IdeInstanceTest;

TEST_F(EditorRegistrationTest, FileOpenAndTheCommandLineOpenTextPrograms) {
    CEditorApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.GetMainFrame();
    frame.UpdateCommands();
    EXPECT_FALSE(frame.GetCommand(CommandId::FileOpen)->isEnabled());
    app.AddDocTemplate(MakeTextDocumentTemplate());
    // The enabled state is refreshed by this call, so it has to follow the registration before the
    // command is checked again.
    frame.UpdateCommands();
    EXPECT_TRUE(frame.GetCommand(CommandId::FileOpen)->isEnabled());

    const std::string path = home_.File("Освещение.lg");
    // The bytes are Cyrillic text in code page 1251, written directly because the file isn't
    // UTF-8.
    std::ofstream(path, std::ios::binary) << "\xCD\xE0\xF7\xE0\xEB\xEE";
    ASSERT_TRUE(app.OpenDocumentFile(path));
    auto* workbook = qobject_cast<QMdiArea*>(frame.centralWidget());
    ASSERT_NE(workbook, nullptr);
    ASSERT_EQ(workbook->subWindowList().size(), 1);
    EXPECT_EQ(workbook->subWindowList().front()->windowTitle(), QStringLiteral("Освещение"));
    // Opened again, the same window comes up.
    ASSERT_TRUE(app.OpenDocumentFile(path));
    EXPECT_EQ(workbook->subWindowList().size(), 1);
    EXPECT_TRUE(messages_.shown.empty());

    // A project is not a text program: nothing is said here about it.
    EXPECT_FALSE(app.OpenDocumentFile(home_.File("demo.fbp")));
    EXPECT_TRUE(messages_.shown.empty());
    // The .lg extension has a template, so a missing file of this kind is reported to the user,
    // unlike the .fbp path above.
    EXPECT_FALSE(app.OpenDocumentFile(home_.File("missing.lg")));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown.front().text, "Не удалось открыть файл " + home_.File("missing.lg"));

    // The frame is closed first and the application shut down after it, with 0 expected as the
    // exit code.
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

} // namespace

} // namespace studio
