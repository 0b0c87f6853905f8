// A scheme of the demo project edited through the document as the engineer edits it, saved, translated by velmorc
// and run by velmorrun: what the program computes shows the edit.

#include "platform/com/tests/DefaultDataFolder.h"
#include "studio/fbd_editor/tests/DocumentFixture.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"

#include <filesystem>

namespace studio::testing {
namespace {

namespace fs = std::filesystem;
using namespace fbdformat;

std::string Bin(const std::string& name) {
    const char* bin = std::getenv("VELMOR_BIN");
    return std::string(bin ? bin : "") + "/" + name;
}

class DemoEditTest : public DocumentFixture {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("VELMOR_BIN"), nullptr) << "VELMOR_BIN is not set";
        com::testing::InstallDefaultDataFolder(home_.Path());
        for (const char* module : {"VLShelf.so", "VLCompiler.so", "VelmorProbe.so"}) {
            const auto [status, output] =
                testing_peers::RunCommand("'" + Bin("velmorreg") + "' '" + Bin(module) + "' 2>&1");
            ASSERT_EQ(status, 0) << output;
        }
        fs::copy(fs::path(VELMOR_EXAMPLES) / "demo", demo_, fs::copy_options::recursive);
        for (const auto& entry : fs::directory_iterator(demo_)) {
            if (entry.path().extension() == ".out" || entry.path().extension() == ".deb")
                fs::remove(entry.path());
        }
        peer_.Start();
    }

    // The command's status and what it wrote to its standard output and error.
    std::pair<int, std::string> Run(const std::string& command) const {
        return testing_peers::RunCommand("cd '" + demo_.string() + "' && VELMOR_HOME='" + home_.Path().string() + "' " +
                                         command + " 2>&1");
    }

    // Moves the element alone so that its top-left corner lands on the point, dropped into the container at drop.
    static void Place(CFBDEditorDoc& document, CFBDElement* element, FbdPoint to, FbdPoint drop) {
        ASSERT_NE(element, nullptr);
        document.Selection().Clear();
        document.Selection().Select(element, true);
        ASSERT_EQ(document.Moves().MoveSelection(drop, {to.x - element->GetX(), to.y - element->GetY()}), 1)
            << element->GetKind() << ':' << element->GetId();
        document.Selection().Clear();
    }

    testing_peers::TemporaryHome home_;
    fs::path demo_ = home_.Path() / "demo";
    testing_peers::ScadaPeer peer_{
        testing_peers::ScadaPeer::ReadFixture(std::string(VELMOR_EXAMPLES) + "/demo/zoz.txt")};
};

// Накопление as drawn: in its loop, where the halved level went straight back into Уровни[i], the engineer makes
// room and puts the project's function Среднее between, with 0.0 as its second argument, so that each cycle
// quarters the levels.
TEST_F(DemoEditTest, AFunctionAddedConnectedAndMovedRunsInTheTranslatedProgram) {
    CFBDEditorDoc document(&host, &windows);
    const std::string scheme = (demo_ / "Накопление.dfb").string();
    document.SetPathName(scheme);
    ASSERT_TRUE(document.Open(scheme, false));
    CFbdSchemeBuilder& builder = *document.GetSchemeBuilder();
    const auto element = [&](int32_t kind, int32_t id) { return builder.FindElement(kind, id); };
    EXPECT_EQ(builder.GetConnectionMap().size(), 3u) << "the drawing's lines come through the opening";

    CFBDElement* loop = element(FbdSequenceOpKind, 1);
    ASSERT_NE(loop, nullptr);
    document.Selection().Select(loop, true);
    FbdElementRef handle;
    ASSERT_EQ(document.HitResizeHandle(loop->GetRect().right, loop->GetRect().bottom, handle), 1);
    ASSERT_EQ(document.ResizeElement(loop, {900 - loop->GetWidth(), 300 - loop->GetHeight()}, true), 1);
    const FbdRect room = loop->GetRect();
    ASSERT_EQ(room.right - room.left, 900);
    const FbdPoint inLoop{room.right - 20, room.bottom - 10};
    CFBDElement* halving = element(FbdExpressionKind, 1);
    CFBDElement* level = element(FbdVariableDAKind, 1);
    Place(document, level, {room.left + 700, level->GetY()}, inLoop);
    Place(document, element(FbdVariableKind, 2), {room.left + 700, element(FbdVariableKind, 2)->GetY()}, inLoop);

    // The line from the halving to the level goes; the function takes its place.
    ASSERT_EQ(halving->GetConnections().size(), 1u);
    document.Selection().Clear();
    document.Selection().SelectConnection(halving->GetConnections().begin()->line, true);
    ASSERT_EQ(document.DeleteSelection(), 1);
    halving = element(FbdExpressionKind, 1);
    level = element(FbdVariableDAKind, 1);
    CFBDConnection* line = nullptr;

    FunctionCallTemplate average;
    average.LibraryName = "Функции";
    average.FunctionName = "Среднее";
    average.Inputs[0] = {1, FbdReal32, "a"};
    average.Inputs[1] = {2, FbdReal32, "b"};
    average.Outputs[0] = {1, FbdReal32, "r"};
    FbdElementRef function;
    ASSERT_EQ(document.Insertion().InsertFunction(function, room.left + 400, halving->GetY(), average), 1);
    EXPECT_EQ(FbdPlacement::OwnerOf(*function.element), (FbdOwner{FbdSequenceOpKind, 1, 0}));
    FbdElementRef zero;
    ASSERT_EQ(document.Insertion().InsertExpression(zero, room.left + 200, room.bottom - 60, {"0.0", FbdReal32, 0, ""}),
              1);
    ASSERT_EQ(document.Insertion().InsertConnection(line, {halving, 1, false, function.element, 1, false}), 1);
    ASSERT_EQ(document.Insertion().InsertConnection(line, {zero.element, 1, false, function.element, 2, false}), 1);
    ASSERT_EQ(document.Insertion().InsertConnection(line, {function.element, 1, false, level, 1, false}), 1);

    // Moved a little, the move undone and redone.
    const FbdPoint from{function.element->GetX(), function.element->GetY()};
    document.Selection().Select(function.element, true);
    ASSERT_EQ(document.Moves().MoveSelection(inLoop, {20, 10}), 1);
    ASSERT_EQ(document.Undo(), 1);
    EXPECT_EQ(element(FbdFunctionKind, function.id)->GetX(), from.x);
    ASSERT_EQ(document.Redo(), 1);
    const CFBDElement* moved = element(FbdFunctionKind, function.id);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetX(), from.x + 20);
    EXPECT_EQ(moved->GetConnections().size(), 3u);
    ASSERT_TRUE(document.Save(1));

    const auto [translated, translation] = Run("'" + Bin("velmorc") + "' demo.fbp Накопление");
    ASSERT_EQ(translated, 0) << translation;
    // Уровни[i] = Среднее(Уровни[i] * 0.5, 0.0) twice: 8 4 2 -> 2 1 0.5 -> 0.5 0.25 0.125.
    const auto [ran, values] = Run("'" + Bin("velmorrun") +
                                   "' --cycles 2 --set Уровни[1]=8 --set Уровни[2]=4 --set Уровни[3]=2 demo.fbp "
                                   "Накопление Уровни[1] Уровни[2] Уровни[3]");
    ASSERT_EQ(ran, 0) << values;
    EXPECT_EQ(values, "Уровни[1] = 0.5\nУровни[2] = 0.25\nУровни[3] = 0.125\n");
}

} // namespace
} // namespace studio::testing
