#include "common/Installation.h"
#include "common/ProgramDataPath.h"
#include "common/WriteCrashReport.h"
#include "platform/com/Apartment.h"
#include "platform/ui/CloseRequest.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/DialogTitleFit.h"
#include "platform/ui/QtTranslations.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/ui/MainFrame.h"

#include <QApplication>
#include <iostream>

namespace {

// The report of a fault nobody handles is written beside the program from before its start-up on.
const common::WriteCrashReport crashReport;

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("shelfdesk"));
    if (!ui::InstallQtTranslations(application)) {
        std::cerr << "shelfdesk: Qt's Russian catalogue qtbase_ru.qm is missing; stock buttons stay English\n";
    }
    ui::InstallDialogTitleFit(application);
    ui::WidgetMessageService messageBoxes(shelfdesk::Texts::Title);
    ui::SetDefaultMessageService(&messageBoxes);
    common::PrepareInstalledHome("shelfdesk");
    CoInitialize(nullptr);
    common::ProgramDataPath dataPath;
    dataPath.Refresh();
    int result = 0;
    {
        shelfdesk::MainFrame frame(dataPath.GetPath());
        frame.RestoreSettings();
        frame.show();
        ui::HandleCloseRequests([&frame] { frame.close(); });
        QApplication::exec();
        // A normal end gives 1, the code the librarian has always ended with.
        result = 1;
    }
    CoUninitialize();
    return result;
}
