// CurveSheet, the trend configuration editor: `curvesheet [-xml_path FILE]` edits the plotters and pens of the
// trend file (by default "trendcfg.xml" beside the program) in one main dialog.

#include "common/Installation.h"
#include "curvesheet/CXMLCommandLineInfo.h"
#include "curvesheet/TrendDocument.h"
#include "curvesheet/ui/CCurveSheetDlg.h"
#include "curvesheet/ui/SingleInstance.h"
#include "platform/ui/CloseRequest.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/DialogTitleFit.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <filesystem>

namespace {

// A relative path given on the command line means the folder the editor was started in; the default file lies
// beside the program.
std::string TrendFilePath(const std::vector<std::string>& words, const std::string& programFolder) {
    curvesheet::CXMLCommandLineInfo info;
    info.Parse(words);
    if (info.XmlPath().empty()) {
        return (std::filesystem::path(programFolder) / info.XmlPathOrDefault()).lexically_normal().string();
    }
    return std::filesystem::absolute(info.XmlPath()).lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ui::InstallQtTranslations(application);
    ui::InstallDialogTitleFit(application);
    ui::WidgetMessageService messages(curvesheet::CCurveSheetDlg::Title);
    ui::SetMessageService(&messages);
    common::PrepareInstalledHome("curvesheet");

    curvesheet::SingleInstance instance;
    curvesheet::CCurveSheetDlg* dialog = nullptr;
    if (!instance.Acquire([&dialog] {
            if (dialog != nullptr) {
                dialog->Raise();
            }
        })) {
        instance.RaiseFirst();
        return 0;
    }

    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    curvesheet::TrendDocument document(programFolder,
                                       TrendFilePath(std::vector<std::string>(argv + 1, argv + argc), programFolder));
    document.Load();
    curvesheet::CCurveSheetDlg main(document);
    dialog = &main;
    ui::HandleCloseRequests([&main] { main.reject(); });
    main.exec();
    dialog = nullptr;
    return 0;
}
