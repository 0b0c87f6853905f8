// The IDE as the program puts it together (frame, project manager, project commands, text editor) over the real
// translator server registered in the test's own home: a text program is edited, saved and translated, and a
// double click on the translation error's line brings the editor's caret to it.

#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/ui/ApplicationProfile.h"
#include "platform/win/CodePage.h"
#include "studio/project/dialogs/IdeProjectCommands.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/project/views/CProjectViewStructure.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/COutputViewLocated.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/ShellServices.h"
#include "studio/tests/IdeFrameFixture.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"
#include "testing/RunCommand.h"

#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <fstream>
#include <random>

namespace studio {

namespace {

class IdeTranslationTest : public IdeFrameFixture {
protected:
    IdeTranslationTest() : IdeFrameFixture("VelmorIdeTranslationTest") {}

    void SetUp() override {
        IdeFrameFixture::SetUp();
        ASSERT_NE(std::getenv("VELMOR_BIN"), nullptr) << "VELMOR_BIN is not set";
        home_ = std::make_unique<testing_peers::TemporaryHome>();
        com::testing::InstallDefaultDataFolder(home_->Path());
        for (const char* module : {"/VLCompiler.so", "/VLShelf.so"}) {
            const std::string bin = std::getenv("VELMOR_BIN");
            ASSERT_EQ(testing_peers::RunCommand("VELMOR_HOME='" + home_->Path().string() + "' '" + bin +
                                                "/velmorreg' '" + bin + module + "' >/dev/null 2>&1")
                          .first,
                      0)
                << module;
        }
        UseTextEditor();
        commands_ = InstallProjectCommands(*ide_, *frame_);
    }
    void TearDown() override {
        commands_.reset();
        IdeFrameFixture::TearDown();
    }

    // The demo project copied into the private folder and opened.
    std::filesystem::path OpenDemo() {
        const std::filesystem::path copy = folder_ / "demo";
        std::filesystem::copy(std::filesystem::path(VELMOR_EXAMPLES) / "demo", copy,
                              std::filesystem::copy_options::recursive);
        EXPECT_TRUE(ide_->OpenProject((copy / "demo.fbp").string()));
        return copy;
    }

    std::string TranslationText() const {
        return frame_->GetOutputComponent()->GetTranslationView()->toPlainText().toStdString();
    }

    std::unique_ptr<testing_peers::TemporaryHome> home_;
    std::unique_ptr<ProjectCommands> commands_;
};

// "Транслировать программу" translates the text program whose window the engineer works in: F7 pressed in its
// text, and the structure tree's "Транслировать" on the program, each write its code file and the
// translator's lines.
TEST_F(IdeTranslationTest, ATextProgramTranslatesByItsKeyAndFromTheTree) {
    const std::filesystem::path copy = OpenDemo();
    const std::string program = "Освещение.lg";
    const std::filesystem::path code = copy / "Освещение.out";
    auto* text =
        dynamic_cast<CSTEditorDoc*>(ide_->OpenDocument(program, ide_->GetModel().GetFileFrameState(program), true));
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    ASSERT_NE(view, nullptr);
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    view->setFocus();
    frame_->UpdateCommands();
    ASSERT_FALSE(std::filesystem::exists(code));
    QTest::keyClick(view, Qt::Key_F7);
    EXPECT_TRUE(std::filesystem::exists(code));
    EXPECT_NE(TranslationText().find("Освещение"), std::string::npos) << TranslationText();
    EXPECT_NE(TranslationText().find("ОК"), std::string::npos) << TranslationText();

    std::filesystem::remove(code);
    frame_->GetOutputComponent()->ClearTabs(1);
    CProjectViewStructure& tree = *ide_->GetStructureTree();
    tree.expandAll();
    PickMenuItem(tree, Find(tree, "Освещение"), "Транслировать");
    EXPECT_TRUE(std::filesystem::exists(code));
    EXPECT_NE(TranslationText().find("ОК"), std::string::npos) << TranslationText();
}

TEST_F(IdeTranslationTest, ATranslationErrorOfAnEditedTextProgramJumpsToItsLine) {
    const std::filesystem::path copy = OpenDemo();
    const std::string program = "Насосная.lg";
    auto* text =
        dynamic_cast<CSTEditorDoc*>(ide_->OpenDocument(program, ide_->GetModel().GetFileFrameState(program), true));
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    ASSERT_NE(view, nullptr);

    // A statement with an undeclared name goes in before line 9, typed as the engineer types it, and is saved.
    text->GoToLine(9);
    view->setFocus();
    QTest::keyClicks(view, "zzz = 1");
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(text->IsModified());
    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::FileSave));
    EXPECT_FALSE(text->IsModified());
    std::ifstream saved(copy / program, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("\r\nzzz = 1\r\n"), std::string::npos);

    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::TranslateProject));
    COutputViewMain* output = frame_->GetOutputComponent()->GetTranslationView();
    const auto& entries = output->GetEntries();
    const auto error = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry.file == program && entry.record != nullptr;
    });
    ASSERT_NE(error, entries.end()) << output->toPlainText().toStdString();
    EXPECT_EQ(error->record->first, 9) << output->toPlainText().toStdString();

    // The caret elsewhere, then a double click on the error's line of the output window.
    text->GoToLine(1);
    ASSERT_EQ(view->Model().GetCursorPos().y, 0);
    QTextCursor line(output->document()->findBlockByNumber(error->line));
    output->setTextCursor(line);
    QTest::mouseDClick(output->viewport(), Qt::LeftButton, Qt::NoModifier, output->cursorRect(line).center());
    EXPECT_EQ(view->Model().GetCursorPos().y, 8);
    EXPECT_EQ(ide_->GetActiveProgramDoc(), text);
}

// Файл > Открыть проект on a file of random bytes: refused with its name, the demo stays open, and translating
// afterwards writes the demo's files, never the refused one.
// The functions list places a project's text function with a contact for each of its declarations, which the
// project window reads by the type names of the project's target.
TEST_F(IdeTranslationTest, TextFunctionsGiveTheirTypedDeclarationsToTheFunctionsList) {
    const std::filesystem::path copy = OpenDemo();
    std::ofstream(copy / "Функции.lg", std::ios::binary)
        << win::Utf8ToAnsi("Функция Среднее\nВходные_Переменные\nНачало\n    Вещ32 a\n    Вещ32 b\nКонец\n"
                           "Выходные_Переменные\nНачало\n    Вещ32 r\nКонец\nНачало\n    r = (a + b) / 2.0\nКонец\n"
                           "Функция Ограничить\nВходные_Переменные\nНачало\n    Цел16 x\n    Цел16 мин\n"
                           "    Цел16 макс\nКонец\nВыходные_Переменные\nНачало\n    Лог r\nКонец\n");
    CProjectManager& project = ide_->GetProject();
    // The demo's own workstation target, platform 8.0, which this test's platform list does not offer.
    project.SetTargetCode(4 | (257 << 16), 13);
    project.CollectProjectFunctions();
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::int32_t>> inputs;
        std::vector<std::pair<std::string, std::int32_t>> outputs;
    } cases[] = {
        {"Среднее", {{"a", 1}, {"b", 1}}, {{"r", 1}}},
        {"Ограничить", {{"x", 2}, {"мин", 2}, {"макс", 2}}, {{"r", 3}}},
    };
    const auto typed = [](const std::vector<Declaration>& declarations) {
        std::vector<std::pair<std::string, std::int32_t>> result;
        for (const Declaration& declaration : declarations)
            result.emplace_back(declaration.Name, declaration.Type);
        return result;
    };
    for (const auto& c : cases) {
        ProjectFunctionDescription function;
        ASSERT_EQ(project.ReadFunctionInterface(c.name, function), 1) << c.name;
        EXPECT_EQ(typed(function.Arguments), c.inputs) << c.name;
        EXPECT_EQ(typed(function.Returns), c.outputs) << c.name;
    }
}

TEST_F(IdeTranslationTest, AFileThatIsNotAProjectIsRefusedAndNeverWritten) {
    const std::filesystem::path copy = folder_ / "demo";
    std::filesystem::copy(std::filesystem::path(VELMOR_EXAMPLES) / "demo", copy,
                          std::filesystem::copy_options::recursive);
    const std::string demo = (copy / "demo.fbp").string();
    ASSERT_TRUE(ide_->OpenProject(demo));
    std::string garbage(65536, '\0');
    std::mt19937 random(44);
    std::generate(garbage.begin(), garbage.end(), [&] { return static_cast<char>(random()); });
    WriteFile("garbage.fbp", garbage, false);
    ide_->GetDialogs().chooseProjectFile = [this] { return std::optional<std::string>(Path("garbage.fbp")); };

    messages_.shown.clear();
    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::OpenProject));
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Ошибка формата файла проекта '" + Path("garbage.fbp") + "'"});
    ASSERT_TRUE(ide_->IsProjectOpen());
    EXPECT_EQ(ide_->GetProjectFilePath(), demo);

    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::TranslateProject));
    EXPECT_EQ(ReadFile("garbage.fbp"), garbage);
    EXPECT_FALSE(std::filesystem::exists(Path("garbage.kpf")));
}

} // namespace

} // namespace studio
