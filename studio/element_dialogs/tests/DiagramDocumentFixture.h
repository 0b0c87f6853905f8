#pragma once
// The IDE with the diagram programs registered, outside any project, over a copy of a diagram of the demo: the
// documents open in their windows, and the element dialogs read a controller's database.

#include "studio/element_dialogs/FbdDialogSources.h"
#include "studio/element_dialogs/FbdIdeCommandDialogs.h"
#include "studio/fbd_editor/FbdDocumentHost.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdDocumentKind.h"
#include "studio/fbd_view/FbdProjectDocument.h"
#include "studio/shell/CEditorApp.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/documents/CChildFrame.h"
#include "studio/shell/tests/IdeInstanceTest.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace studio::testing {

// A platform whose type table has every type the examples use.
constexpr std::uint32_t Platform = 14;

class PlatformHost : public FbdDocumentHost {
public:
    explicit PlatformHost(const CKeyWordsStore& words) : words_(words) {}
    std::uint32_t GetPlatformVersionId() const override { return Platform; }
    const CKeyWordsStore& GetKeyWords() const override { return words_; }
    void CheckTypes(CFBDEditorDoc&, FbdTypeCheckState& view) override {
        ++checks;
        view.checkTypes = !clearsFlag;
    }

    int checks = 0;
    // As a check that asked its question clears the flag, so that the box's own activation checks nothing.
    bool clearsFlag = false;

private:
    const CKeyWordsStore& words_;
};

// A controller project over the database of the messages example.
constexpr const char* ControllerDatabase = VELMOR_EXAMPLES "/messages/База";

class ControllerProjectSources : public FbdDialogSources {
public:
    explicit ControllerProjectSources(const CKeyWordsStore& words) : words_(words) {}
    FunctionListHost* GetFunctionList() override { return nullptr; }
    std::vector<ProcedureEntry> CollectProcedures() override { return {}; }
    std::vector<VariableDeclaration> CollectProjectVariables() override {
        return {{"Температура", "Вещ32", "20.0", 0, 0}, {"Горелка", "Лог", "0", 0, 0}, {"Насосы", "Цел16", "", 4, 0}};
    }
    std::vector<DictionaryRow> CollectProjectConstants() override {
        return {{"Предел", "Вещ32", "95.5", 0}, {"Смена", "Цел16", "8", 0}, {"Режим", "Лог", "1", 0}};
    }
    DbPageSettings GetDatabasePageSettings() override {
        return DbPageSettings{3, ControllerDatabase, registry_, words_, {}, longNames_, {}, true, {}, 0, nullptr};
    }

    // The lists the pickers read, which a test may fill.
    debugging::CVariableList& Registry() { return registry_; }

private:
    const CKeyWordsStore& words_;
    debugging::CVariableList registry_;
    std::array<bool, 5> longNames_{};
};

// Does `act` with the modal dialog of the type once it shows.
template <class Dialog> void WhenModalShows(std::function<void(Dialog&)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(*dialog);
            return;
        }
        WhenModalShows<Dialog>(act);
    });
}

// The IDE with the diagram programs registered, outside any project.
class DiagramDocumentTest : public IdeInstanceTest {
protected:
    void SetUp() override {
        IdeInstanceTest::SetUp();
        words_.Rebuild(Platform);
        ASSERT_TRUE(app_.InitInstance());
        app_.AddDocTemplate(
            MakeFbdDocumentTemplate(host_, words_, nullptr, [this](CFBDEditorDoc& document, QWidget& view) {
                return std::make_unique<FbdIdeCommandDialogs>(document, &sources_, &view);
            }));
        // The example is opened on a copy: the opening may repair the scheme.
        path_ = home_.File("Накопление.dfb");
        std::filesystem::copy_file(std::filesystem::u8path(VELMOR_EXAMPLES "/demo/Накопление.dfb"),
                                   std::filesystem::u8path(path_));
    }
    void TearDown() override {
        app_.GetMainFrame()->close();
        app_.ExitInstance();
        IdeInstanceTest::TearDown();
    }

    // The document of the first window.
    FbdProjectDocument* OpenedDocument() {
        auto* frame = qobject_cast<CChildFrame*>(Workbook().subWindowList().front());
        return frame != nullptr ? dynamic_cast<FbdProjectDocument*>(frame->GetDocument()) : nullptr;
    }
    QMdiArea& Workbook() { return *qobject_cast<QMdiArea*>(app_.GetMainFrame()->centralWidget()); }
    // The diagram view of the first window.
    CFBDEditorView* FirstView() { return qobject_cast<CFBDEditorView*>(Workbook().subWindowList().front()->widget()); }
    // Opens the scheme in the active window, as the user's keys reach it: its view, null when it did not open.
    CFBDEditorView* OpenInActiveWindow() {
        if (!app_.OpenDocumentFile(path_))
            return nullptr;
        Workbook().setActiveSubWindow(Workbook().subWindowList().front());
        return FirstView();
    }

    CKeyWordsStore words_;
    PlatformHost host_{words_};
    ControllerProjectSources sources_{words_};
    CEditorApp app_;
    std::string path_;
};

} // namespace studio::testing
