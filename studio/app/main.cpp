#include "common/Installation.h"
#include "common/WriteCrashReport.h"
#include "platform/ui/CloseRequest.h"
#include "platform/ui/DialogTitleFit.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/QtTranslations.h"
#include "studio/debugging/IdeDebuggingWing.h"
#include "studio/dictionaries/view/ProjectDictionaryWindows.h"
#include "studio/element_dialogs/DialogMessageService.h"
#include "studio/element_dialogs/FbdIdeCommandDialogs.h"
#include "studio/element_dialogs/ProjectFbdDocumentHost.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_view/FbdDocumentKind.h"
#include "studio/project/dialogs/IdeProjectCommands.h"
#include "studio/project/dialogs/OutputWindowAdapter.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CEditorApp.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/QtPrinterCatalog.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/ShellTexts.h"
#include "studio/text_editor/TextDocumentKind.h"
#include "studio/xref/ProjectFinderAccess.h"
#include "studio/xref/ui/IdeXrefProject.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <iostream>

namespace {

// The report of a fault nobody handles is written beside the program from before its start-up on.
const common::WriteCrashReport crashReport;

// Set while a "--command" is scheduled and not yet picked: the picture waits for what it does.
bool menuCommandPending = false;

// "--screenshot FILE": once the window on top (the frame, a dialog over it, or a message box of a refused
// start) has been shown for a while, and a command of "--command" has been carried out, saves a picture of the
// screen and closes the windows, so a run without a screen can be looked at and ends.
void ScheduleScreenshot(const QString& path, int delay = 2000) {
    QTimer::singleShot(delay, [path] {
        if (menuCommandPending) {
            ScheduleScreenshot(path, 100);
            return;
        }
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr) {
            top = QApplication::activeWindow();
        }
        // Menus are top-level widgets too, hidden until opened: only a shown window is pictured.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (top == nullptr && widget->isVisible()) {
                top = widget;
            }
        }
        if (top != nullptr) {
            // The whole screen, so that an open menu is in the picture too; where the platform cannot
            // picture its screen, the window alone.
            QPixmap picture = top->screen()->grabWindow(0);
            if (picture.isNull()) {
                picture = top->grab();
            }
            picture.save(path);
            top->close();
            // A dialog pictured over the frame ends the run as well, once its own loop has returned.
            QTimer::singleShot(0, [] { QApplication::closeAllWindows(); });
        }
    });
}

// "--command ID": once the frame is up, picks the menu command as a click would, when it is enabled; with
// "--screenshot" the dialog it opens is pictured.
void ScheduleMenuCommand(studio::CMainFrame& frame, std::uint32_t id) {
    menuCommandPending = true;
    QTimer::singleShot(500, &frame, [&frame, id] {
        menuCommandPending = false;
        for (QAction* action : frame.menuBar()->findChildren<QAction*>()) {
            if (action->data().toUInt() == id && action->isEnabled()) {
                action->trigger();
                return;
            }
        }
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmorstudio"));
    if (!ui::InstallQtTranslations(application)) {
        std::cerr << "velmorstudio: Qt's Russian catalogue qtbase_ru.qm is missing; stock buttons stay English\n";
    }
    ui::InstallDialogTitleFit(application);
    studio::DialogMessageService messageBoxes(studio::ShellTexts::ApplicationTitle);
    ui::SetDefaultMessageService(&messageBoxes);

    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window on top to FILE and close it."),
                                        QStringLiteral("FILE"));
    options.addOption(screenshot);
    const QCommandLineOption command(QStringLiteral("command"),
                                     QStringLiteral("Pick the menu command ID once the window is up."),
                                     QStringLiteral("ID"));
    options.addOption(command);
    options.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project file (.fbp) to open."));
    options.process(application);
    common::PrepareInstalledHome("velmorstudio");
    if (options.isSet(screenshot)) {
        ScheduleScreenshot(options.value(screenshot));
    }

    // The debugging wing: the debugger thread the application starts and the watch panes of its frame.
    studio::PlugInDebuggingWing(studio::MakeIdeDebuggingWing());
    studio::CIdeProjectManager* ide = nullptr;
    studio::CEditorApp app(std::make_unique<studio::QtPrinterCatalog>(), [&ide](studio::CEditorApp& owner) {
        auto manager = std::make_unique<studio::CIdeProjectManager>(
            [&owner](const std::string& path) { owner.AddToRecentFileList(path); });
        ide = manager.get();
        return manager;
    });
    if (!app.InitInstance()) {
        return app.ExitInstance();
    }
    // The editors of the program files, in place of the read-only view the project manager shows without them.
    app.AddDocTemplate(studio::MakeTextDocumentTemplate());
    // The project's own dictionaries open in dictionary windows, which the dictionary check and the
    // translations check.
    studio::OutputWindowAdapter dictionaryOutput(*app.GetMainFrame()->GetOutputComponent());
    studio::ProjectDictionaryWindows dictionaryWindows(ide->GetProject(), dictionaryOutput,
                                                       *studio::GetKeyWordsStore());
    ide->SetDictionaryWindowOpener([&dictionaryWindows](std::int32_t category, std::optional<std::int32_t> row) {
        dictionaryWindows.Open(category, row);
    });
    ide->SetDictionaryWindowCloser([&dictionaryWindows] { return dictionaryWindows.CloseAll(); });
    // Diagram programs open in the diagram editor, their dictionary pages beside them.
    studio::ProjectFbdDocumentHost diagramHost(
        ide->GetProject(), *studio::GetKeyWordsStore(), [ide](const std::string& fileName) {
            ide->CloseDocument(fileName, studio::FrameState{studio::FrameState::CloseAllWindows, 0, 0}, true);
        });
    app.AddDocTemplate(studio::MakeFbdDocumentTemplate(diagramHost, *studio::GetKeyWordsStore(), &dictionaryOutput,
                                                       [&diagramHost](studio::CFBDEditorDoc& document, QWidget& view) {
                                                           return std::make_unique<studio::FbdIdeCommandDialogs>(
                                                               document, &diagramHost, &view);
                                                       }));
    studio::OutputWindowAdapter findOutput(*app.GetMainFrame()->GetOutputComponent());
    studio::ProjectCommandServices tools;
    // Find in files reads the open diagrams as their editor holds them.
    const studio::OpenSchemeOf openSchemes = [](studio::CProgramDoc& document) -> std::optional<studio::OpenScheme> {
        const auto* scheme = dynamic_cast<const studio::CFBDEditorDoc*>(&document);
        if (scheme == nullptr || scheme->GetSchemeBuilder() == nullptr || scheme->GetDictionaries() == nullptr)
            return std::nullopt;
        return studio::OpenScheme{*scheme->GetSchemeBuilder(), *scheme->GetDictionaries()};
    };
    tools.findInProject = [ide, &openSchemes, &findOutput](const std::string& text, bool wholeWord) {
        studio::FindInProject(ide->GetProject(), openSchemes, findOutput, text, wholeWord);
    };
    // The text editor's find dialog searches the project through the same finder.
    studio::SetProjectSearch(tools.findInProject);
    tools.collectDocumentHits = [ide, &openSchemes](const std::string& fileName, const std::string& text,
                                                    bool wholeWord) {
        return studio::CollectDocumentHits(ide->GetProject(), openSchemes, fileName, text, wholeWord);
    };
    tools.createCrossReferences = [ide](QWidget* owner) { return studio::CreateCrossReferenceWindow(*ide, owner); };
    const std::unique_ptr<studio::ProjectCommands> projectCommands = studio::InstallProjectCommands(
        *ide, *app.GetMainFrame(), [&dictionaryWindows] { return dictionaryWindows.Checks(); }, std::move(tools));
    dictionaryWindows.SetTranslationCheck([&projectCommands] { return projectCommands->CheckDictionaries(); });
    ide->GetProject().SetDictionaryCheck(
        [&dictionaryWindows](int flag) { return dictionaryWindows.CheckBeforeWrite(flag); });
    // The functions list keeps its setting in the profile these commands write.
    diagramHost.SetProjectCommands(*projectCommands);
    diagramHost.SetApplicationProfile(app.GetProfile());
    const std::unique_ptr<studio::ProjectDebugCommands> debugCommands =
        studio::InstallDebugCommands(*ide, *app.GetMainFrame(), *projectCommands);
    // A project named on the command line opens as its recent-file entry does, from any working folder;
    // program files named after it open in their editors.
    for (const QString& argument : options.positionalArguments()) {
        const QFileInfo file(argument);
        const std::string path = file.absoluteFilePath().toStdString();
        const std::string fileName = file.fileName().toStdString();
        if (argument.endsWith(QStringLiteral(".fbp"), Qt::CaseInsensitive)) {
            app.OpenProjectFromCommandLine(path);
        } else if (ide->HasFile(fileName)) {
            // A file of the open project opens as its tree opens it, so the project knows the document.
            ide->OpenDocument(fileName, ide->GetModel().GetFileFrameState(fileName), true);
        } else {
            app.OpenDocumentFile(path);
        }
    }
    if (options.isSet(command)) {
        ScheduleMenuCommand(*app.GetMainFrame(), options.value(command).toUInt());
    }
    ui::HandleCloseRequests([&app] { app.GetMainFrame()->close(); });
    QApplication::exec();
    studio::SetProjectSearch({});
    ide->GetProject().SetDictionaryCheck({});
    return app.ExitInstance();
}
