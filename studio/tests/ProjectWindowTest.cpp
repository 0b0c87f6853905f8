/*
 * Drives the IDE's project window inside a live frame: the file, dictionary and structure trees,
 * the commands given on them and the documents they open. A typical test writes a small project
 * into the fixture's private folder, opens it through ide_, acts by key, menu item, command or
 * direct call, and then compares the model, the trees, the windows and the files on disk.
 * Questions are answered from messages_.answers, and file choices come from callbacks set through
 * GetDialogs() or from a file dialog filled in by a timer, so both must be prepared before the
 * action that asks. Shown texts collect in messages_.shown, which tests clear before they count.
 * Two small recorders stand in for a scheme document and for a command handler, so that routing
 * can be checked without either.
 */
#include "platform/ui/ApplicationProfile.h"
#include "platform/win/CodePage.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/project/views/CProjectViewDictionary.h"
#include "studio/project/views/CProjectViewFile.h"
#include "studio/project/views/CProjectViewStructure.h"
#include "studio/project/views/PlainProgramDoc.h"
#include "studio/shell/CErrorInfo.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/ShellServices.h"
#include "studio/tests/IdeFrameFixture.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"
#include "studio/text_editor/tests/TabCloseButton.h"
#include "testing/FileSizeLimit.h"
#include "testing/TemporaryFolder.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

namespace studio {

namespace fs = std::filesystem;

namespace {

using Answer = ui::MessageAnswer;

// A scheme document that records where it was sent.
class RecordingDoc : public CProgramDoc {
public:
    // `saveAnswer` is what the save question answers: false is Cancel.
    explicit RecordingDoc(std::vector<std::string>& places, bool saveAnswer = true)
        : places_(places), saveAnswer_(saveAnswer) {}

    // Showing, opening and saving report success without touching a file or making a window, which
    // leaves the recorded calls as the document's one visible effect.
    bool Show() override { return true; }
    bool Open(const std::string&, bool) override { return true; }
    bool Save(int) override { return true; }
    bool SaveAs(const std::string&) override { return true; }
    // The entry goes in before the answer is returned, so a cancelled question still leaves its
    // trace and differs from one that was not asked.
    bool SaveModified() override {
        places_.push_back("save question");
        return saveAnswer_;
    }
    bool CloseWindow(const FrameState&) override { return true; }
    // Goes with Show(), which makes no window: a test that counts the workbook's windows does not
    // count this document.
    bool HasNoWindow() const override { return true; }
    void ActivateFrame() override {}
    void GoToLine(int line) override { places_.push_back("line " + std::to_string(line)); }
    // Both numbers are written as received: kind 301 and number 4 become "element 301 4".
    void ShowElement(int kind, int number) override {
        places_.push_back("element " + std::to_string(kind) + " " + std::to_string(number));
    }
    // Has its own prefix, so a dictionary jump cannot be mistaken for an element jump with the
    // same numbers.
    void ShowDictionaryItem(int table, int row) override {
        places_.push_back("dictionary " + std::to_string(table) + " " + std::to_string(row));
    }

private:
    // The test owns this vector. The factory gives the document away as a unique_ptr, so the
    // shared vector is how the test sees the calls afterwards.
    std::vector<std::string>& places_;
    bool saveAnswer_;
};

// Adds to the frame fixture a flat copy of the demo project and a reading of the program order
// that does not go through the trees.
class ProjectWindowTest : public IdeFrameFixture {
protected:
    // The demo project copied into the private folder.
    std::string CopyDemo() {
        // The copy is not recursive: copy_file throws on a subfolder, and also on a name that is
        // already there, so this works for a folder of plain files and once per test.
        for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_EXAMPLES) / "demo")) {
            fs::copy_file(entry.path(), folder_ / entry.path().filename());
        }
        return Path("demo.fbp");
    }

    // Takes the order from the model's units, so a test can hold it against what the tree shows.
    // Procedures and other kinds are skipped, and names come without extension: p1.dfb is listed
    // as "p1".
    std::vector<std::string> ProgramOrder() {
        std::vector<std::string> names;
        for (const auto& unit : ide_->GetModel().GetUnits()) {
            if (unit->frameState.unitKind == FrameState::Program) {
                names.push_back(unit->name);
            }
        }
        return names;
    }

    // As a member it is constructed before SetUp() runs and destroyed after TearDown(), so it
    // lasts for the whole of the test.
    testing_peers::TemporaryHome home_;
};

// The tabs and the root's "Проект не загружен" are read before anything is opened, since opening
// the demo replaces that text with the project's file name.
TEST_F(ProjectWindowTest, DemoProjectShowsThreeTabsAndItsTrees) {
    QTabWidget* tabs = ide_->GetPaneTabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0).toStdString(), "Проект");
    EXPECT_EQ(tabs->tabText(1).toStdString(), "Файлы");
    EXPECT_EQ(tabs->tabText(2).toStdString(), "Словари");
    EXPECT_EQ(ide_->GetFileTree()->GetRoot()->text().toStdString(), "Проект не загружен");

    const std::string path = CopyDemo();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(path));
    // Comparing the whole vector also proves that the path was remembered once and not twice.
    EXPECT_EQ(remembered_, std::vector<std::string>{path});
    EXPECT_NE(frame_->windowTitle().toStdString().find("demo.fbp"), std::string::npos);

    CProjectViewFile& files = *ide_->GetFileTree();
    EXPECT_EQ(files.GetRoot()->text().toStdString(), "demo.fbp");
    // Group 0 of the file tree holds the .dfb schemes and group 1 the .lg texts; other tests here
    // use the same indexes. The comparison fixes the order as well as the names.
    EXPECT_EQ(Children(Group(files, 0)),
              (std::vector<std::string>{"Накопление.dfb", "Оповещение.dfb", "Сигнализация.dfb"}));
    EXPECT_EQ(Children(Group(files, 1)).size(), 4u);

    // Text files have no dictionaries of their own.
    CProjectViewDictionary& dictionaries = *ide_->GetDictionaryTree();
    // This root drops the extension that the file tree's root keeps: "demo" here, "demo.fbp"
    // there.
    EXPECT_EQ(dictionaries.GetRoot()->text().toStdString(), "demo");
    EXPECT_EQ(Find(dictionaries, "Насосная"), nullptr);
    // The scheme's node shows that the tree is filled, so the absence of "Насосная" is not just
    // that of an empty tree.
    EXPECT_NE(Find(dictionaries, "Накопление"), nullptr);

    CProjectViewStructure& structure = *ide_->GetStructureTree();
    EXPECT_EQ(Children(structure.GetRoot()),
              (std::vector<std::string>{"Программы", "Процедуры", "Функции", "Алгоблоки"}));
    // Index 0 is "Программы", the first of the four groups compared just before.
    EXPECT_FALSE(Children(Group(structure, 0)).empty());
}

// The debug toolbar's boxes show the project's step and cycle times and its cycle count when the toolbars change
// to debugging, as they do when a session starts; they showed 0 мс there.
TEST_F(ProjectWindowTest, TheDebugToolbarShowsTheProjectsTimesAndCycleCount) {
    WriteFile("a.lg", "");
    // The project file is spelled out by hand because its [DEBUG_SETTINGS] are the input of the
    // test: steptime=500, cycletime=50 and cyclecount=200 have to turn up in the three boxes.
    WriteFile("p.fbp", "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=257\ntarget_ver=13\nfiles=1\n"
                       "[FILE1]\nname=a.lg\ntype=16\n"
                       "[DEBUG_SETTINGS]\nsteptime=500\ncycletime=50\ncyclecount=200\n");
    const std::string path = Path("p.fbp");
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(path));

    // The change of mode comes after the project is open, because it is this change that brings
    // the project's values into the boxes.
    frame_->SetToolbarMode(CMainFrame::DebugMode);
    EXPECT_EQ(frame_->GetCombo(CommandId::StepTimeBox)->currentText().toStdString(), "500 мс");
    EXPECT_EQ(frame_->GetCombo(CommandId::CycleTimeBox)->currentText().toStdString(), "50 мс");
    // The right-hand number is the file's cyclecount of 200; the left-hand one is 0, as no session
    // has been started.
    EXPECT_EQ(frame_->GetCombo(CommandId::CycleCounterBox)->currentText().toStdString(), "0 : 200");
    // Leaves the frame in edit mode for the fixture's teardown.
    frame_->SetToolbarMode(CMainFrame::EditMode);
}

// One file of each kind sits in the same project, so a difference between the nodes can come from
// the kind alone. A procedure gets the two local tables, a function and an algoblock also get
// input and output parameters, and a text program gets no node.
TEST_F(ProjectWindowTest, DictionaryNodesByUnitKind) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject(
        {{"proc.dfb", "procedure"}, {"func.dfb", "function"}, {"block.dfb", "algoblock"}, {"text.lg", "program"}})));
    CProjectViewDictionary& tree = *ide_->GetDictionaryTree();
    EXPECT_EQ(Children(Find(tree, "proc")), (std::vector<std::string>{"Локальные переменные", "Локальные константы"}));
    const std::vector<std::string> four{"Входные параметры", "Выходные параметры", "Локальные переменные",
                                        "Локальные константы"};
    EXPECT_EQ(Children(Find(tree, "func")), four);
    EXPECT_EQ(Children(Find(tree, "block")), four);
    EXPECT_EQ(Find(tree, "text"), nullptr);
    CProjectViewFile& files = *ide_->GetFileTree();
    // The text program is missing from the dictionary tree but present here, which shows that it
    // was loaded and left out there on purpose of its kind.
    EXPECT_EQ(Children(Group(files, 1)), std::vector<std::string>{"text.lg"});
    EXPECT_EQ(Children(Group(files, 0)).size(), 3u);
}

// "1prog" starts with a digit and "my prog" contains a space, and both are refused; "prog1" has
// its digit at the end and is accepted.
TEST_F(ProjectWindowTest, AddedNamesFollowTheNameRule) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"main.dfb", "program"}})));
    for (const char* name : {"1prog.dfb", "prog1.dfb", "my prog.dfb"}) {
        // The files are put in the project's own folder, so the name alone decides and no question
        // about copying comes in between.
        WriteFile(name, "");
    }
    ide_->GetDialogs().chooseFilesToAdd = [this](const std::string&) -> std::optional<ChosenFiles> {
        // All three names come from one choice, with the good one in the middle: a refused name
        // must neither stop the names after it nor undo the ones before it.
        return ChosenFiles{{Path("1prog.dfb"), Path("prog1.dfb"), Path("my prog.dfb")}, 0};
    };
    messages_.shown.clear();
    CProjectViewFile& files = *ide_->GetFileTree();
    PickMenuItem(files, Group(files, 0), "&Открыть...");
    EXPECT_TRUE(ide_->HasFile("prog1.dfb"));
    EXPECT_FALSE(ide_->HasFile("1prog.dfb"));
    EXPECT_FALSE(ide_->HasFile("my prog.dfb"));
    // One message for each of the two refused names, and none for the accepted one.
    ASSERT_EQ(messages_.shown.size(), 2u);
    // rfind with position 0 can match at the very start only, so this is a "starts with" check
    // that leaves the rest of the message free.
    EXPECT_EQ(messages_.shown[0].text.rfind("Имя файла содержит недопустимые символы.", 0), 0u);
    EXPECT_EQ(Children(Group(files, 0)), (std::vector<std::string>{"main.dfb", "prog1.dfb"}));
}

// Two questions guard a file from outside: whether to copy it in, and whether to replace a file of
// the same name. Refusing the second spares that one file, while refusing the first adds nothing.
TEST_F(ProjectWindowTest, FilesFromAnotherFolderAreCopiedInUnlessDeclined) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"A.dfb", "program"}})));
    // The contents "old" and "new" tell afterwards which of the two A.dfb files is lying in the
    // project's folder.
    WriteFile("A.dfb", "old");
    testing_peers::TemporaryFolder other;
    for (const char* name : {"A.dfb", "B.dfb"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // OpenFiles() reads it.
        std::ofstream(other / name) << "new";
    }
    ide_->GetDialogs().chooseFilesToAdd = [&other](const std::string&) -> std::optional<ChosenFiles> {
        return ChosenFiles{{other.File("A.dfb"), other.File("B.dfb")}, 0};
    };
    // Copy everything: yes; replace A.dfb of the project: no.
    messages_.answers = {Answer::Yes, Answer::No};
    // The call succeeds although A.dfb was not replaced, because B.dfb was still taken in.
    ASSERT_TRUE(ide_->OpenFiles({}));
    EXPECT_TRUE(ide_->HasFile("B.dfb"));
    EXPECT_EQ(ReadFile("B.dfb"), "new");
    EXPECT_EQ(ReadFile("A.dfb"), "old");
    // A.dfb was in the project already and B.dfb is new, which makes two: choosing A.dfb again did
    // not list it twice.
    EXPECT_EQ(ide_->GetModel().GetFileCount(), 2);

    // Declining the copy adds nothing.
    std::ofstream(other / "C.dfb") << "c";
    ide_->GetDialogs().chooseFilesToAdd = [&other](const std::string&) -> std::optional<ChosenFiles> {
        return ChosenFiles{{other.File("C.dfb")}, 0};
    };
    messages_.answers = {Answer::No};
    EXPECT_FALSE(ide_->OpenFiles({}));
    EXPECT_FALSE(fs::exists(Path("C.dfb")));
}

// The same key is pressed twice with different answers: "No" leaves the project as it was, and
// "Yes" takes the file out of the model and the tree while the file itself stays on disk.
TEST_F(ProjectWindowTest, DeleteKeyRemovesTheFileFromTheProjectOnly) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"a.dfb", "program"}, {"b.lg", "program"}})));
    CProjectViewFile& files = *ide_->GetFileTree();
    // Brings the file tree's tab to the front, as it is when the key is pressed by hand.
    ide_->GetPaneTabs()->setCurrentWidget(&files);
    files.SelectNode(Find(files, "b.lg"));
    messages_.answers = {Answer::No};
    QTest::keyClick(&files, Qt::Key_Delete);
    EXPECT_TRUE(ide_->HasFile("b.lg"));

    // Selected again, so that the second press does not depend on what the declined question left
    // selected.
    files.SelectNode(Find(files, "b.lg"));
    messages_.answers = {Answer::Yes};
    QTest::keyClick(&files, Qt::Key_Delete);
    EXPECT_FALSE(ide_->HasFile("b.lg"));
    // Removal edits the project's list of files and is no deletion; the project is marked modified
    // because that list has changed.
    EXPECT_TRUE(fs::exists(Path("b.lg")));
    EXPECT_EQ(Find(files, "b.lg"), nullptr);
    EXPECT_TRUE(ide_->GetProject().IsModified());
}

// The file named in the error picks the way: the project file leads to the dictionary window, a
// scheme to its document's dictionary row or element, and a text program to a line. The error's
// first number then selects the table, the element kind or the line.
TEST_F(ProjectWindowTest, GoToErrorOpensThePlaceByTheFileKind) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"P.dfb", "program"}, {"T.lg", "program"}})));
    WriteFile("T.lg", "Программа T\nНачало\nКонец\n");
    std::vector<std::string> places;
    // From here on a .dfb file opens as a RecordingDoc that writes into places. The template has
    // to be added before the first jump to P.dfb, which opens the document.
    frame_->GetDocuments().AddTemplate(
        {FbdDocument, ".dfb", {}, [&places] { return std::make_unique<RecordingDoc>(places); }});
    std::vector<std::pair<int, int>> dictionary;
    ide_->SetDictionaryWindowOpener([&dictionary](std::int32_t category, std::optional<std::int32_t> row) {
        // A missing row is stored as -1, so it cannot pass for row 0 in the comparison.
        dictionary.emplace_back(category, row.value_or(-1));
    });

    // For the project file the error's number is translated into a dictionary category: 321 with
    // row 7 arrives as {512, 7}, and 320 with row 2 as {256, 2}.
    const CErrorInfo constants(321, 7);
    ide_->GoToError("p.fbp", &constants);
    const CErrorInfo variables(320, 2);
    ide_->GoToError("p.fbp", &variables);
    EXPECT_EQ(dictionary, (std::vector<std::pair<int, int>>{{512, 7}, {256, 2}}));

    // For a scheme the same 320 is passed on as it is, giving "dictionary 320 3", while 301 goes
    // to ShowElement() and gives "element 301 4".
    const CErrorInfo row(320, 3);
    ide_->GoToError("P.dfb", &row);
    const CErrorInfo element(301, 4);
    // The name is in lower case although the project has P.dfb: files are matched without regard
    // to case, here and for "t.lg" below.
    ide_->GoToError("p.dfb", &element);
    EXPECT_EQ(places, (std::vector<std::string>{"dictionary 320 3", "element 301 4"}));

    const CErrorInfo line(3, 0);
    ide_->GoToError("t.lg", &line);
    // UseTextEditor() was not called in this test, so a text file opens as a PlainProgramDoc and
    // not in the text editor.
    auto* text = dynamic_cast<PlainProgramDoc*>(ide_->FindDocument("T.lg"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetCurrentLine(), 3);
    // The one window is that of T.lg, since RecordingDoc makes none.
    EXPECT_EQ(frame_->GetWorkbook()->subWindowList().size(), 1);
}

// Ctrl+Up and Ctrl+Down in the structure tree reorder the model's programs, and the project file
// stores the result.
TEST_F(ProjectWindowTest, ProgramMovesChangeTheProgramOrderAndAreSaved) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(
        MakeProject({{"p1.dfb", "program"}, {"p2.dfb", "program"}, {"p3.dfb", "program"}, {"proc.dfb", "procedure"}})));
    CProjectViewStructure& tree = *ide_->GetStructureTree();
    ide_->GetPaneTabs()->setCurrentWidget(&tree);
    ASSERT_EQ(ProgramOrder(), (std::vector<std::string>{"p1", "p2", "p3"}));

    tree.SelectNode(Find(tree, "p3"));
    // Two presses take p1 p2 p3 to p1 p3 p2 and then to p3 p1 p2. The second works because the
    // selection follows the moved program.
    QTest::keyClick(&tree, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&tree, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ProgramOrder(), (std::vector<std::string>{"p3", "p1", "p2"}));
    EXPECT_EQ(Children(Group(tree, 0)), (std::vector<std::string>{"p3", "p1", "p2"}));
    EXPECT_EQ(tree.SelectedNode()->text().toStdString(), "p3");
    // The first program goes no higher; a procedure does not move.
    QTest::keyClick(&tree, Qt::Key_Up, Qt::ControlModifier);
    // The procedure has its own group and no place in the program order, so the key must leave
    // that order alone.
    tree.SelectNode(Find(tree, "proc"));
    QTest::keyClick(&tree, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ProgramOrder(), (std::vector<std::string>{"p3", "p1", "p2"}));

    ASSERT_TRUE(ide_->WriteProjectFile());
    // The file numbers the programs from 1 in their new order, so p3 has to be written as
    // program1.
    const std::string written = ReadFile("p.fbp");
    const std::size_t first = written.find("program1_name=p3");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(written.find("program2_name=p1"), std::string::npos);
    EXPECT_NE(written.find("program3_name=p2"), std::string::npos);
}

// The moved program takes the position its target had, whichever direction it comes from, and
// nothing moves while the project is being debugged.
TEST_F(ProjectWindowTest, ProgramDroppedOnAnotherMovesExceptWhileDebugging) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"p1.dfb", "program"}, {"p2.dfb", "program"}, {"p3.dfb", "program"}})));
    CProjectViewStructure& tree = *ide_->GetStructureTree();
    ide_->GetPaneTabs()->setCurrentWidget(&tree);
    tree.expandAll();
    // What a drop of one program node on another does.
    const auto drop = [&tree](const char* moved, const char* target) {
        // Calls the move directly, without a mouse drag. Both nodes are looked up anew on each
        // call, so no item pointer from before a move is used again.
        tree.MoveProgram(Find(tree, moved), Find(tree, target));
    };

    ide_->GetProject().SetDebugging(true);
    drop("p3", "p1");
    EXPECT_EQ(ProgramOrder(), (std::vector<std::string>{"p1", "p2", "p3"}));

    ide_->GetProject().SetDebugging(false);
    // Clears the mark, so that the IsModified() below can be due to the drop alone.
    ide_->SetModified(false);
    // A program dropped on itself keeps its place, yet the project still counts as modified.
    drop("p3", "p3");
    EXPECT_EQ(ProgramOrder(), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_TRUE(ide_->GetProject().IsModified());
    // Upwards, p3 takes the first place of p1. Downwards, from p3 p1 p2, it takes the third place
    // of p2 and so ends up behind it: p1 p2 p3.
    drop("p3", "p1");
    EXPECT_EQ(ProgramOrder(), (std::vector<std::string>{"p3", "p1", "p2"}));
    drop("p3", "p2");
    EXPECT_EQ(ProgramOrder(), (std::vector<std::string>{"p1", "p2", "p3"}));
}

// "Свойства" on a file's node in the dictionary tree asks for the properties of the unit in the
// file, which shows as fileMode being false in the request.
TEST_F(ProjectWindowTest, FileNodePropertiesOfTheDictionaryTreeShowTheFilesUnit) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"p1.dfb", "program"}, {"p2.dfb", "program"}})));
    std::vector<ProgramPropertiesRequest> shown;
    ide_->GetDialogs().showProgramProperties =
        [&shown](const ProgramPropertiesRequest& request) -> std::optional<std::int32_t> {
        // The request is kept for the checks and no value is returned, so the program's properties
        // are not changed by the test.
        shown.push_back(request);
        return std::nullopt;
    };
    CProjectViewDictionary& tree = *ide_->GetDictionaryTree();
    tree.expandAll();
    PickMenuItem(tree, Find(tree, "p2"), "&Свойства");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].fileMode);
    EXPECT_EQ(shown[0].name, "p2.dfb");
    // The execution order counts from 1, and p2 is the second of the two programs.
    EXPECT_EQ(shown[0].executionOrder, 2);
    EXPECT_EQ(shown[0].frameState, (FrameState{FbdDocument, FrameState::Program, 0}));
}

// The trees take their menu commands only once they have a project manager to carry them out.
TEST_F(ProjectWindowTest, TreesWithoutAProjectManagerCarryOutNoCommand) {
    // A null manager has to be harmless: the trees report such commands as not handled and give no
    // menu, instead of reaching through the pointer.
    CProjectViewFile files(nullptr);
    CProjectViewStructure structure(nullptr);
    CProjectViewDictionary dictionary(nullptr);
    // Going through the base class puts the same commands and the same menu check to all three
    // trees.
    for (CProjectView* tree : std::initializer_list<CProjectView*>{&files, &structure, &dictionary}) {
        for (const std::uint32_t id : {CommandId::SaveProject, CommandId::CloseProject, CommandId::ItemOpen,
                                       CommandId::ItemProperties, CommandId::FileNew}) {
            EXPECT_FALSE(tree->OnCommand(id)) << id;
        }
        EXPECT_EQ(tree->CreateContextMenu(tree->GetTree().invisibleRootItem()), nullptr);
    }
}

// Debugging blocks what would change the project's list of files, in the tree's menus and in the
// manager's command state alike; opening a file that is already listed stays possible.
TEST_F(ProjectWindowTest, FileCommandsAreGreyedWhileDebugging) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"p1.dfb", "program"}})));
    CProjectViewFile& files = *ide_->GetFileTree();
    const auto enabled = [&files](QStandardItem* node, const char* text) {
        // The menu is built afresh for each question, because the enabled state belongs to the
        // menu made at that moment. A text that is not in the menu also gives false.
        std::unique_ptr<QMenu> menu = files.CreateContextMenu(node);
        for (QAction* action : menu->actions()) {
            if (action->text() == QString::fromUtf8(text)) {
                return action->isEnabled();
            }
        }
        return false;
    };
    ui::CommandState state;
    EXPECT_TRUE(enabled(Group(files, 0), "&Новый..."));
    // The return value says whether the command is the manager's own and state.enabled whether it
    // may run, so during debugging the first stays true while the second turns false.
    EXPECT_TRUE(ide_->OnUpdateCommand(CommandId::FileNew, state) && state.enabled);
    ide_->GetProject().SetDebugging(true);
    EXPECT_FALSE(enabled(Group(files, 0), "&Новый..."));
    EXPECT_FALSE(enabled(Group(files, 0), "&Открыть..."));
    EXPECT_FALSE(enabled(Find(files, "p1.dfb"), "&Удалить"));
    EXPECT_TRUE(enabled(Find(files, "p1.dfb"), "&Открыть"));
    EXPECT_TRUE(ide_->OnUpdateCommand(CommandId::FileNew, state) && !state.enabled);
    // Ends the debugging state before the fixture's teardown.
    ide_->GetProject().SetDebugging(false);
}

// Closing the project closes the cross-reference window the IDE made, not a window of the same title.
TEST_F(ProjectWindowTest, ClosingTheProjectClosesOnlyItsOwnCrossReferenceWindow) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"p1.dfb", "program"}})));
    // The two windows have the same title and are both visible, so the pointer given to
    // SetCrossReferenceWindow() is the one thing that tells them apart.
    QWidget own;
    QWidget stranger;
    for (QWidget* window : {&own, &stranger}) {
        window->setWindowTitle(QString::fromUtf8("Перекрёстные ссылки"));
        window->show();
    }
    ide_->SetCrossReferenceWindow(&own);
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->CloseProject());
    EXPECT_FALSE(ide_->IsProjectOpen());
    // The window lives on the stack and is not set to delete itself on closing, so closing hides
    // it and it can still be asked.
    EXPECT_FALSE(own.isVisible());
    EXPECT_TRUE(stranger.isVisible());
    EXPECT_EQ(ide_->GetFileTree()->GetRoot()->text().toStdString(), "Проект не загружен");
}

// Program files open in a window of the frame; closing the project closes them.
TEST_F(ProjectWindowTest, DoubleClickOpensTheFileAndClosingTheProjectClosesIt) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"t.lg", "program"}})));
    WriteFile("t.lg", "Программа t\n");
    CProjectViewFile& files = *ide_->GetFileTree();
    // An item in a collapsed branch has an empty visualRect(), and the click would then miss it.
    files.expandAll();
    QStandardItem* node = Find(files, "t.lg");
    const QPoint at = files.visualRect(node->index()).center();
    QTest::mouseDClick(files.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The hand lets the button go; a button left held would make the next test's editor refuse typed keys.
    QTest::mouseRelease(files.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_NE(ide_->FindDocument("t.lg"), nullptr);
    EXPECT_EQ(frame_->GetWorkbook()->subWindowList().size(), 1);
    // The document opened by the click is also the active one, the one that commands for the
    // current program work on.
    EXPECT_EQ(ide_->GetActiveProgramDoc(), ide_->FindDocument("t.lg"));
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->CloseProject());
    EXPECT_TRUE(frame_->GetWorkbook()->subWindowList().isEmpty());
}

// With the text editor registered, a text program opens in it: the error jump puts the caret on the line, and
// the window's close box asks to save and lets the project forget the document.
TEST_F(ProjectWindowTest, TextProgramsOpenInTheTextEditor) {
    // Has to come before T.lg is first opened; without it the file would open as a PlainProgramDoc
    // and the cast below would give null.
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
    WriteFile("T.lg", "Программа T\r\nНачало\r\nКонец\r\n");
    // Read back from disk, because WriteFile() stores the text in the ANSI code page and the
    // literal above would not compare equal.
    const std::string saved = ReadFile("T.lg");
    const CErrorInfo line(3, 0);
    ide_->GoToError("T.lg", &line);
    auto* text = dynamic_cast<CSTEditorDoc*>(ide_->FindDocument("T.lg"));
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Model().GetCursorPos().y, 2);
    EXPECT_FALSE(text->HasNoWindow());

    QTest::keyClick(view, Qt::Key_X);
    EXPECT_TRUE(text->IsModified());
    messages_.answers = {Answer::No};
    ASSERT_EQ(frame_->GetWorkbook()->subWindowList().size(), 1);
    // Closes the window the way its close box does. The answer "No" throws the typed x away, which
    // the unchanged bytes confirm below.
    frame_->GetWorkbook()->subWindowList().front()->close();
    // Lets events posted by the closing be handled before the document is looked up.
    QApplication::processEvents();
    EXPECT_EQ(ide_->FindDocument("T.lg"), nullptr);
    EXPECT_EQ(ReadFile("T.lg"), saved);

    // A new program put where the engineer agreed to replace a file starts empty.
    WriteFile("U.lg", "x");
    std::optional<NewFileChoice> choice = NewFileChoice{4, "U.lg"};
    // std::exchange hands the choice out once and leaves nullopt behind, so a second request for a
    // name would get no choice instead of the same one again.
    ide_->GetDialogs().chooseNewFile = [&choice](const std::string&) { return std::exchange(choice, std::nullopt); };
    messages_.answers = {Answer::Yes};
    ASSERT_TRUE(ide_->NewFile({}));
    // The "x" that was in the file is gone: agreeing to replace it empties the old content.
    EXPECT_EQ(ReadFile("U.lg"), "");
}

// A program opened by its path (File > Open, the command line) and then from the project is one document in one
// window, which the project lets go when it closes.
TEST_F(ProjectWindowTest, AProgramOpenedByPathAndFromTheProjectIsOneDocument) {
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
    // Goes through the frame's documents with a full path and so past the project; the next call
    // asks the project for the same file by its bare name.
    CProgramDoc* byPath = frame_->GetDocuments().OpenDocumentFile(Path("T.lg"));
    ASSERT_NE(byPath, nullptr);
    // The same pointer comes back even for "t.lg" in lower case, so the project adopts the
    // document that is already open.
    EXPECT_EQ(ide_->OpenDocument("t.lg", ide_->GetModel().GetFileFrameState("T.lg"), true), byPath);
    EXPECT_EQ(ide_->FindDocument("T.lg"), byPath);
    EXPECT_EQ(frame_->GetWorkbook()->subWindowList().size(), 1);
    EXPECT_EQ(ide_->GetActiveProgramDoc(), byPath);

    frame_->GetWorkbook()->subWindowList().front()->close();
    EXPECT_EQ(ide_->FindDocument("T.lg"), nullptr);
    // The closed document has left the frame's own list as well as the project's.
    EXPECT_TRUE(frame_->GetDocuments().GetDocuments().empty());
}

// A save that cannot be written has to show an error, keep the typed text marked as modified and
// leave the file on disk as it was; once writing is possible again the same key succeeds without a
// message.
TEST_F(ProjectWindowTest, AFailedSaveOfATextProgramSaysSoAndKeepsItModified) {
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
    WriteFile("T.lg", "Программа T\r\nНачало\r\nКонец\r\n");
    const CErrorInfo line(1, 0);
    ide_->GoToError("T.lg", &line);
    auto* text = dynamic_cast<CSTEditorDoc*>(ide_->FindDocument("T.lg"));
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_X);
    ASSERT_TRUE(text->IsModified());

    const std::string saveFailed = "Ошибка сохранения файла " + Path("T.lg");
    // One row for each way of saving: a name for the failure trace, the action, and the messages
    // it must show in order.
    struct Save {
        const char* way;
        std::function<void()> run;
        std::vector<std::string> shown;
    };
    // The first two ways save the text alone. "Сохранить все" also writes p.fbp, which fails under
    // the same limit and adds a second message.
    const std::vector<Save> saves = {
        {"Ctrl+S in the text", [&] { QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier); }, {saveFailed}},
        {"Файл > Сохранить", [&] { ide_->OnCommand(CommandId::FileSave); }, {saveFailed}},
        {"Сохранить все",
         [&] { ide_->OnCommand(CommandId::SaveAll); },
         {saveFailed, "Нет доступа к файлу проекта \"" + Path("p.fbp") + "\"."}},
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.way);
        messages_.shown.clear();
        {
            // A limit of 8 is too small for the program's text. The inner braces lift it right
            // after the save, so the checks that follow run without it.
            const testing_peers::FileSizeLimit fullDisk(8);
            save.run();
        }
        // Stops the test on a mismatch, because front() below must not be called on an empty
        // vector.
        ASSERT_EQ(ShownTexts(), save.shown);
        EXPECT_EQ(messages_.shown.front().icon, ui::MessageIcon::Error);
        EXPECT_TRUE(text->IsModified());
        // The full old text is still there, without the x: a failed save neither cuts the file
        // short nor leaves part of the new text in it.
        EXPECT_EQ(ReadFile("T.lg"), win::Utf8ToAnsi("Программа T\r\nНачало\r\nКонец\r\n"));
    }

    messages_.shown.clear();
    // The document kept its text through three failed saves, so this one writes the x that was
    // typed before them.
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(text->IsModified());
    EXPECT_EQ(ReadFile("T.lg"), win::Utf8ToAnsi("xПрограмма T\r\nНачало\r\nКонец\r\n"));
}

// The tab's close button closes the program's window: no empty tab is left, and the program opened again from
// the tree has one tab. Modified, the answer "Нет" closes it unsaved.
TEST_F(ProjectWindowTest, TheTabsCloseButtonClosesTheProgramsWindowForGood) {
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"T.lg", "program"}})));
    WriteFile("T.lg", "Программа T\r\n");
    const std::string saved = ReadFile("T.lg");
    QMdiArea& workbook = *frame_->GetWorkbook();
    CProjectViewFile& files = *ide_->GetFileTree();
    files.expandAll();
    const auto openFromTree = [&] {
        // The node's place is worked out again for each click, as nothing guarantees that the
        // tree's items stay the same between openings.
        const QPoint at = files.visualRect(Find(files, "T.lg")->index()).center();
        QTest::mouseDClick(files.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(files.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    // The first round closes an untouched program and the second one with a typed x; both must
    // leave no window, no tab and no document.
    for (const bool modified : {false, true}) {
        openFromTree();
        ASSERT_EQ(workbook.subWindowList().size(), 1) << modified;
        auto* text = dynamic_cast<CSTEditorDoc*>(ide_->FindDocument("T.lg"));
        ASSERT_NE(text, nullptr);
        if (modified) {
            QTest::keyClick(text->GetView(), Qt::Key_X);
            ASSERT_TRUE(text->IsModified());
        }
        messages_.answers = {Answer::No};
        ClickTabCloseButton(workbook, 0);
        EXPECT_TRUE(workbook.subWindowList().isEmpty()) << modified;
        // The tab bar is asked apart from the window list, since a tab could stay behind after its
        // window has gone.
        EXPECT_EQ(workbook.findChild<QTabBar*>()->count(), 0) << modified;
        EXPECT_EQ(ide_->FindDocument("T.lg"), nullptr) << modified;
    }
    // The second round's x was dropped by the answer "No", so the file is as it was before the
    // first opening.
    EXPECT_EQ(ReadFile("T.lg"), saved);
    openFromTree();
    EXPECT_EQ(workbook.subWindowList().size(), 1);
}

// Файл > Открыть opens a text program in the text editor and adds it to the project as one, whichever of the
// dialog's filters was chosen; opened again, the question to replace it answered "Да" brings its one window up.
TEST_F(ProjectWindowTest, AFileOpenedByTheOpenDialogTakesTheEditorOfItsKind) {
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"main.dfb", "program"}})));
    // Both files lie in the project's folder but are not in the project yet, so opening them is
    // also what adds them.
    WriteFile("st.lg", "Программа st\r\n");
    WriteFile("other.lg", "Программа other\r\n");
    const std::string saved = ReadFile("st.lg");
    // The file dialog as the engineer fills it: the filter of that row, the file's name typed into its box (which
    // selectFile leaves as it is once the box has the focus), "Открыть".
    const auto openThroughTheDialog = [this](int filter, const std::string& name) {
        // ExecuteCommand() does not return while the modal dialog is up, so the dialog has to be
        // filled in from a timer that fires inside its event loop. The timer repeats, and ticks
        // that find no file dialog do nothing.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // "fileNameEdit" is the object name of the name box in Qt's own file dialog; with a
            // native dialog there would be no such child.
            auto* typed = dialog != nullptr ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (typed != nullptr) {
                dialog->selectNameFilter(dialog->nameFilters().at(filter));
                typed->setText(QString::fromStdString(name));
                // accept() is protected in QFileDialog, so it is invoked by name as a slot.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        answer.start(10);
        EXPECT_TRUE(frame_->ExecuteCommand(CommandId::FileOpen));
    };
    const FrameState text{TextDocument, FrameState::Program, 0};
    // Two different filter rows, each with a file of its own: the result must be a text program
    // both times, so the file's extension decides and not the filter.
    for (const auto& [filter, name] : {std::pair{1, "st.lg"}, std::pair{0, "other.lg"}}) {
        openThroughTheDialog(filter, name);
        EXPECT_NE(dynamic_cast<CSTEditorDoc*>(ide_->FindDocument(name)), nullptr) << name;
        EXPECT_EQ(ide_->GetModel().GetFileFrameState(name), text) << name;
    }
    EXPECT_EQ(frame_->GetWorkbook()->subWindowList().size(), 2);

    messages_.answers = {Answer::Yes};
    openThroughTheDialog(1, "st.lg");
    // Still two windows after the third opening: the file is known, and its existing window is
    // activated with its content untouched.
    EXPECT_EQ(frame_->GetWorkbook()->subWindowList().size(), 2);
    EXPECT_EQ(ide_->GetActiveProgramDoc(), ide_->FindDocument("st.lg"));
    EXPECT_EQ(ReadFile("st.lg"), saved);
}

// Page setup works on the active program's file: its settings come from the project file and go back into it.
TEST_F(ProjectWindowTest, PageSettingsOfTheActiveProgramAreKeptInTheProjectFile) {
    messages_.answers = {Answer::No};
    const std::string project = MakeProject({{"a.lg", "program"}, {"b.lg", "program"}});
    ASSERT_TRUE(ide_->OpenProject(project));
    FilePageSettings settings;
    // With no document active both the reading and the storing of settings report false.
    EXPECT_FALSE(ide_->GetActivePageSettings(settings)) << "no document is active";
    EXPECT_FALSE(ide_->StoreActivePageSettings(settings));
    ASSERT_NE(ide_->OpenDocument("b.lg", ide_->GetModel().GetFileFrameState("b.lg"), true), nullptr);
    ASSERT_TRUE(ide_->GetActivePageSettings(settings));
    // These are the values b.lg has before anything is stored for it; a.lg still shows the same
    // left margin of 100 further down.
    EXPECT_EQ(settings.left, 100);
    EXPECT_EQ(settings.format, 9);
    // The values are left, top, right, bottom, orientation and format, in the order in which they
    // are compared after reopening.
    ASSERT_TRUE(ide_->StoreActivePageSettings({50, 60, 70, 80, 2, 11}));

    messages_.answers = {Answer::No};
    // Closing and reopening makes the values come from the project file and not from what the
    // manager still held in memory.
    ASSERT_TRUE(ide_->CloseProject());
    ASSERT_TRUE(ide_->OpenProject(project));
    ASSERT_NE(ide_->OpenDocument("b.lg", ide_->GetModel().GetFileFrameState("b.lg"), true), nullptr);
    ASSERT_TRUE(ide_->GetActivePageSettings(settings));
    EXPECT_EQ((std::vector<int>{settings.left, settings.top, settings.right, settings.bottom, settings.orientation,
                                settings.format}),
              (std::vector<int>{50, 60, 70, 80, 2, 11}));
    ASSERT_NE(ide_->OpenDocument("a.lg", ide_->GetModel().GetFileFrameState("a.lg"), true), nullptr);
    ASSERT_TRUE(ide_->GetActivePageSettings(settings));
    EXPECT_EQ(settings.left, 100) << "each file keeps its own";
    // A file's settings are found by its name, whichever window is active, the name's case aside.
    ASSERT_TRUE(ide_->GetFilePageSettings("B.LG", settings));
    EXPECT_EQ((std::vector<int>{settings.left, settings.orientation, settings.format}), (std::vector<int>{50, 2, 11}));
    // A name the project does not have gives false, as does any name once the project is closed.
    EXPECT_FALSE(ide_->GetFilePageSettings("c.lg", settings));
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->CloseProject());
    EXPECT_FALSE(ide_->GetFilePageSettings("b.lg", settings)) << "no project";
}

// The grid and page-mark options the frame's commands and the grid dialog change are the project's own, written
// with its project file.
TEST_F(ProjectWindowTest, DiagramViewOptionsAreThoseOfTheProjectFile) {
    messages_.answers = {Answer::No};
    const std::string project = MakeProject({{"a.dfb", "program"}});
    ASSERT_TRUE(ide_->OpenProject(project));
    // The frame's view of the project manager; the same reference is used again after the project
    // has been closed and reopened.
    ShellProjectManager& shell = *frame_->GetProjectManager();
    EXPECT_FALSE(shell.GetShowGrid());
    EXPECT_EQ(shell.GetVerticalGridStep(), 10);
    EXPECT_EQ(shell.GetGridColor(), 255u);
    // Snapping to the grid and the horizontal step are left alone, so the checks after reopening
    // also show that the options are stored independently.
    shell.SetShowGrid(true);
    shell.SetPageMarking(true);
    shell.SetVerticalGridStep(25);
    shell.SetGridColor(0x00FF00);
    // Written explicitly before closing, so the values reach the file by this call.
    ASSERT_TRUE(shell.WriteProjectFile());

    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->CloseProject());
    ASSERT_TRUE(ide_->OpenProject(project));
    EXPECT_TRUE(shell.GetShowGrid());
    EXPECT_FALSE(shell.GetAttachToGrid());
    EXPECT_TRUE(shell.GetPageMarking());
    EXPECT_EQ(shell.GetVerticalGridStep(), 25);
    EXPECT_EQ(shell.GetHorisontalGridStep(), 10);
    EXPECT_EQ(shell.GetGridColor(), 0x00FF00u);
}

// A handler of commands the project manager leaves to others.
class TranslateHandler : public ui::CommandTarget {
public:
    // Each id is recorded before the decision, including those the handler refuses, so a command
    // that should not have come here would show up in the list.
    bool OnCommand(std::uint32_t id) override {
        executed.push_back(id);
        return id == CommandId::TranslateFile;
    }
    // Sets enabled for whatever command is asked about; the return value alone says whether the
    // command is the handler's.
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override {
        state.enabled = true;
        return id == CommandId::TranslateFile;
    }

    std::vector<std::uint32_t> executed;
};

TEST_F(ProjectWindowTest, CommandsItDoesNotHandleGoToTheAddedHandlers) {
    TranslateHandler handler;
    ide_->AddCommandHandler(&handler);
    // The command enters at the frame, finds no taker in the project manager itself and is passed
    // on to the added handler.
    EXPECT_TRUE(frame_->ExecuteCommand(CommandId::TranslateFile));
    EXPECT_EQ(handler.executed, std::vector<std::uint32_t>{CommandId::TranslateFile});
    ui::CommandState state;
    EXPECT_TRUE(ide_->OnUpdateCommand(CommandId::TranslateFile, state));
    // The handler declines this id, so the manager reports the command as unknown even though
    // state.enabled was set to true.
    EXPECT_FALSE(ide_->OnUpdateCommand(CommandId::TranslateProject, state));
    // The project manager's own commands never reach them.
    ide_->OnCommand(CommandId::SaveAll);
    // The list still holds the one TranslateFile; had SaveAll reached the handler, it would have
    // been recorded too.
    EXPECT_EQ(handler.executed.size(), 1u);
}

TEST_F(ProjectWindowTest, StructureTreeUnitMenuTranslatesAndDebugsTheSelectedProgram) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"p1.dfb", "program"}, {"proc.dfb", "procedure"}})));
    std::vector<std::pair<std::uint32_t, std::string>> run;
    // Stands in for the translator: it notes the command and the unit it was called for, and
    // returns true to say that the command was carried out.
    ide_->SetUnitCommandHandler([&run](std::uint32_t id, const UnitKey& unit) {
        run.emplace_back(id, unit.name);
        return true;
    });
    CProjectViewStructure& tree = *ide_->GetStructureTree();
    tree.expandAll();
    const auto enabled = [&tree](const char* label, const char* text) {
        // A new menu for each question, so that it reflects the debugging state of that moment; an
        // entry that is not there counts as disabled.
        std::unique_ptr<QMenu> menu = tree.CreateContextMenu(Find(tree, label));
        for (QAction* action : menu->actions()) {
            if (action->text() == QString::fromUtf8(text)) {
                return action->isEnabled();
            }
        }
        return false;
    };
    EXPECT_TRUE(enabled("p1", "Транслировать"));
    // A procedure is not translated or debugged on its own, so its node offers neither command.
    EXPECT_FALSE(enabled("proc", "Транслировать"));
    EXPECT_FALSE(enabled("proc", "Отладка"));
    // "Отладка" needs a target of run-time kind 3 or 4.
    EXPECT_EQ(enabled("p1", "Отладка"),
              (ide_->GetTargetCode().m_rts & 0xFF) == 3 || (ide_->GetTargetCode().m_rts & 0xFF) == 4);
    PickMenuItem(tree, Find(tree, "p1"), "Транслировать");
    // The unit arrives by its name without extension, "p1", and exactly one command was sent.
    EXPECT_EQ(run, (std::vector<std::pair<std::uint32_t, std::string>>{{CommandId::TranslateFile, "p1"}}));
    ide_->GetProject().SetDebugging(true);
    EXPECT_FALSE(enabled("p1", "Транслировать"));
    ide_->GetProject().SetDebugging(false);
}

// One menu command goes through three choices: a name the project already has, a name taken on
// disk whose overwriting is declined, and a free name. Each refusal asks again, and only the last
// name is created and opened.
TEST_F(ProjectWindowTest, NewFileAsksAgainForANameTheProjectHasAndOpensTheNewFile) {
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"main.dfb", "program"}})));
    WriteFile("old.lg", "x");
    // "MAIN.dfb" clashes with main.dfb although the case differs, "old.lg" exists on disk only,
    // and "fresh.lg" is free.
    std::vector<NewFileChoice> choices{{0, "MAIN.dfb"}, {4, "old.lg"}, {4, "fresh.lg"}};
    ide_->GetDialogs().chooseNewFile = [&choices](const std::string&) -> std::optional<NewFileChoice> {
        // With the list used up the answer is no choice, which ends the asking instead of reading
        // from an empty vector.
        if (choices.empty()) {
            return std::nullopt;
        }
        const NewFileChoice choice = choices.front();
        choices.erase(choices.begin());
        return choice;
    };
    messages_.shown.clear();
    // Overwrite old.lg on disk: no.
    messages_.answers = {Answer::Ok, Answer::No};
    CProjectViewFile& files = *ide_->GetFileTree();
    PickMenuItem(files, Group(files, 1), "&Новый...");
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0].text,
              "Невозможно добавить файл MAIN.dfb. Файл c таким именем  уже существует в проекте.");
    EXPECT_EQ(messages_.shown[1].text, "Файл с именем old.lg уже существует на диске. Перезаписать файл?");
    EXPECT_TRUE(ide_->HasFile("fresh.lg"));
    EXPECT_FALSE(ide_->HasFile("old.lg"));
    // Declining left the file on disk untouched and out of the project.
    EXPECT_EQ(ReadFile("old.lg"), "x");
    EXPECT_TRUE(fs::exists(Path("fresh.lg")));
    EXPECT_EQ(ide_->GetModel().GetFileFrameState("fresh.lg"), (FrameState{TextDocument, FrameState::Program, 0}));
    EXPECT_NE(ide_->FindDocument("fresh.lg"), nullptr);
    EXPECT_EQ(Children(Group(files, 1)), std::vector<std::string>{"fresh.lg"});
}

// A program made with Файл > Создать shows in the trees at once: a scheme as it is made, a text program as soon
// as its header is saved, with no refresh asked for.
TEST_F(ProjectWindowTest, AProgramMadeWithTheNewCommandShowsInTheTreesAtOnce) {
    UseTextEditor();
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"main.dfb", "program"}})));
    std::optional<NewFileChoice> choice;
    // Each choice is handed out once, so it has to be set again before each FileNew.
    ide_->GetDialogs().chooseNewFile = [&choice](const std::string&) { return std::exchange(choice, std::nullopt); };
    CProjectViewFile& files = *ide_->GetFileTree();
    CProjectViewStructure& structure = *ide_->GetStructureTree();

    choice = NewFileChoice{0, "scheme.dfb"};
    ASSERT_TRUE(frame_->ExecuteCommand(CommandId::FileNew));
    EXPECT_EQ(Children(Group(files, 0)), (std::vector<std::string>{"main.dfb", "scheme.dfb"}));
    // The scheme is listed under the programs right after the command, without a save.
    EXPECT_EQ(Children(Group(structure, 0)), (std::vector<std::string>{"main", "scheme"}));

    choice = NewFileChoice{4, "text.lg"};
    ASSERT_TRUE(frame_->ExecuteCommand(CommandId::FileNew));
    // The text program is in the file tree at once, but its unit joins the structure tree after
    // the header has been written and saved.
    EXPECT_EQ(Children(Group(files, 1)), std::vector<std::string>{"text.lg"});
    auto* text = dynamic_cast<CSTEditorDoc*>(ide_->FindDocument("text.lg"));
    ASSERT_NE(text, nullptr);
    // The engineer writes the program's header.
    for (const char byte : win::Utf8ToAnsi("Программа text\r")) {
        // OnChar() is given one byte of the ANSI code page at a time. The cast keeps Cyrillic
        // letters, whose bytes are above 127, from turning negative where char is signed; the
        // final "\r" ends the line.
        text->GetView()->Model().OnChar(static_cast<unsigned char>(byte));
    }
    ASSERT_TRUE(frame_->ExecuteCommand(CommandId::FileSave));
    EXPECT_FALSE(text->IsModified());
    EXPECT_EQ(Children(Group(structure, 0)), (std::vector<std::string>{"main", "scheme", "text"}));
}

TEST_F(ProjectWindowTest, NewProjectFromThePropertySheetIsShownAndRemembered) {
    // Takes the place of the property sheet: it fills in the path, leaves the other settings as
    // they came and returns true to accept them.
    ide_->GetDialogs().askNewProjectSettings = [this](ProjectSettings& settings) {
        settings.path = Path("made.fbp");
        return true;
    };
    ASSERT_TRUE(frame_->ExecuteCommand(CommandId::NewProject));
    EXPECT_TRUE(ide_->IsProjectOpen());
    EXPECT_TRUE(fs::exists(Path("made.fbp")));
    EXPECT_EQ(remembered_, std::vector<std::string>{Path("made.fbp")});
    // As with an opened project, the file tree's root shows the name with its extension and the
    // structure tree's root without it.
    EXPECT_EQ(ide_->GetFileTree()->GetRoot()->text().toStdString(), "made.fbp");
    EXPECT_EQ(ide_->GetStructureTree()->GetRoot()->text().toStdString(), "made");
}

// The removal depends on the open document: when its save question is cancelled, the file, the
// document and the project's unmodified state must all remain.
TEST_F(ProjectWindowTest, RemovingAFileWhoseDocumentIsNotLetGoKeepsItInTheProject) {
    messages_.answers = {Answer::No};
    ASSERT_TRUE(ide_->OpenProject(MakeProject({{"a.dfb", "program"}})));
    std::vector<std::string> places;
    // The recorder is made with a save answer of false, so it refuses to be closed.
    frame_->GetDocuments().AddTemplate(
        {FbdDocument, ".dfb", {}, [&places] { return std::make_unique<RecordingDoc>(places, false); }});
    ASSERT_NE(ide_->OpenDocument("a.dfb", ide_->GetModel().GetFileFrameState("a.dfb"), true), nullptr);
    // Clears the mark, so that the check below shows whether the refused removal set it.
    ide_->SetModified(false);
    // "Yes" agrees to the removal itself, so the refusal can come from the document alone.
    messages_.answers = {Answer::Yes};
    EXPECT_FALSE(ide_->RemoveFile("a.dfb"));
    EXPECT_TRUE(ide_->HasFile("a.dfb"));
    EXPECT_NE(ide_->FindDocument("a.dfb"), nullptr);
    EXPECT_FALSE(ide_->GetProject().IsModified());
    // The document was asked once, and no other recorded call was made on it.
    EXPECT_EQ(places, std::vector<std::string>{"save question"});
}

} // namespace

} // namespace studio
