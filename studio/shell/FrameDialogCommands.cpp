/*
 * Carries out the frame commands that open a dialog or a help page, choosing the handler by
 * command id. Page setup and grid settings follow one path: they run their dialog, copy its values
 * into the project manager, write the project file and ask the active program window to repaint.
 * The keyboard command instead passes an edited shortcut table to the profile and to the frame's
 * actions. The handlers keep no state of their own and reach what they need through the frame.
 */
#include "studio/shell/FrameDialogCommands.h"

#include "platform/ui/MessageService.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CRegistryHelper.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/FrameShortcuts.h"
#include "studio/shell/HelpTopics.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/CDlgAboutProgram.h"
#include "studio/shell/dialogs/CFbdGridDlg.h"
#include "studio/shell/dialogs/CShortcutDlg.h"
#include "studio/shell/dialogs/CToolBarSheetEx.h"
#include "studio/shell/services/CVLPrint.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace studio {

namespace {

void ShowError(const std::string& text) {
    ui::GetMessageService().Show(text, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
}

// Does nothing when the central widget is no QMdiArea or no program window is active. Only the
// widget inside the active window is updated; other open windows are not told about the change
// here.
void RedrawActiveView(CMainFrame& frame) {
    if (auto* workbook = qobject_cast<QMdiArea*>(frame.centralWidget())) {
        if (QMdiSubWindow* child = workbook->activeSubWindow()) {
            child->widget()->update();
        }
    }
}

void OnPageSetup(CMainFrame& frame) {
    PrintDialogRecord printer;
    if (!frame.GetPrinterDefaults().GetPrinterDeviceDefaults(printer)) {
        ShowError(FrameDialogTexts::NoPrinter);
    }
    CVLPrint& print = frame.GetPrintHelper();
    ShellProjectManager* projectManager = frame.GetProjectManager();
    print.PageSetup(projectManager);
    // Without a project there is nowhere to keep the results, so nothing is copied, redrawn or
    // written.
    if (projectManager == nullptr) {
        return;
    }
    // The settings follow the printing object whether or not its dialog was accepted.
    PrintSettings& settings = projectManager->GetPrintSettings();
    const MarginRect margins = print.GetMargins();
    // The order left, top, right, bottom is the order in which settings.margins is filled, and
    // that array must hold at least four elements. Margins of left 20, top 10, right 15 and bottom
    // 5 are stored as 20, 10, 15, 5.
    const int values[] = {margins.left, margins.top, margins.right, margins.bottom};
    std::copy(std::begin(values), std::end(values), std::begin(settings.margins));
    const PaperSize paper = print.GetPaperSizeMm();
    settings.paperWidthMm = paper.width;
    settings.paperHeightMm = paper.height;
    RedrawActiveView(frame);
    projectManager->WriteProjectFile();
}

void OnGridSettings(CMainFrame& frame) {
    ShellProjectManager* projectManager = frame.GetProjectManager();
    if (projectManager == nullptr) {
        return;
    }
    // The initializer is positional, so its order must follow the fields of GridValues. The dialog
    // gets these values as its starting point, and the project is changed only after it was
    // accepted.
    const GridValues current{projectManager->GetShowGrid(), projectManager->GetAttachToGrid(),
                             projectManager->GetVerticalGridStep(), projectManager->GetHorisontalGridStep(),
                             projectManager->GetGridColor()};
    CFbdGridDlg dialog(current, &frame);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const GridValues& chosen = dialog.GetValues();
    projectManager->SetShowGrid(chosen.showGrid);
    projectManager->SetAttachToGrid(chosen.attachToGrid);
    projectManager->SetVerticalGridStep(chosen.verticalStep);
    projectManager->SetHorisontalGridStep(chosen.horisontalStep);
    projectManager->SetGridColor(chosen.color);
    // Written after all five setters, so that the file receives the complete set of grid values.
    projectManager->WriteProjectFile();
    RedrawActiveView(frame);
}

void OnAbout(CMainFrame& frame) {
    CDlgAboutProgram dialog(MakeAboutTexts(LibraryCoreVersion(), CRegistryHelper().IsStandalone()), &frame);
    dialog.exec();
}

// The table is taken over only when the user changed it and pressed "OK".
void OnKeyboard(CMainFrame& frame) {
    CShortcutDlg dialog(FrameCommandEntries(), CurrentShortcuts(frame), DefaultFrameShortcuts(), &frame);
    if (dialog.exec() != QDialog::Accepted || !dialog.IsModified()) {
        return;
    }
    // The same table is stored and put in force, so the running frame and the saved settings
    // agree.
    SaveShortcuts(frame.GetProfile(), dialog.GetTable());
    ApplyShortcuts(frame, dialog.GetTable());
}

} // namespace

// The dialogs run modally, so true comes back once they are closed. It means that the id was
// recognised, not that the user accepted anything.
bool RunFrameDialogCommand(CMainFrame& frame, std::uint32_t id) {
    switch (id) {
    case CommandId::PageSetup:
        OnPageSetup(frame);
        return true;
    case CommandId::GridSettings:
        OnGridSettings(frame);
        return true;
    case CommandId::About:
        OnAbout(frame);
        return true;
    case CommandId::Keyboard:
        OnKeyboard(frame);
        return true;
    case CommandId::Customize:
        CToolBarSheetEx(frame, &frame).exec();
        return true;
    case CommandId::HelpIde:
        // With no focused widget the pointer is null, and HelpTopicOf then answers with the
        // general page of the IDE.
        ShowHelp(HelpTopicOf(QApplication::focusWidget()));
        return true;
    case CommandId::HelpFunctions:
        ShowHelp(QString::fromLatin1(HelpTopic::Functions));
        return true;
    default:
        return false;
    }
}

} // namespace studio
