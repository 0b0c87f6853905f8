// StationBase: `stationbase [FOLDER]` edits the controller database in FOLDER, the whole argument text; without
// one it starts empty. One instance runs at a time.

#include "common/DllLoad.h"
#include "common/Installation.h"
#include "platform/ui/CloseRequest.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/DialogTitleFit.h"
#include "platform/ui/QtTranslations.h"
#include "platform/win/NamedMutex.h"
#include "stationbase/MainFrame.h"

#include <QApplication>
#include <chrono>
#include <memory>
#include <string>
#include <system_error>

namespace {

using stationbase::StationBasePresenter;

// The arguments joined as the one command-line text they were typed as.
std::string CommandLineText(int argc, char** argv) {
    // Joins the arguments with single spaces so that an unquoted folder name with a space still
    // works: "My" and "Base" give "My Base". No arguments give an empty text.
    std::string text;
    for (int index = 1; index < argc; ++index) {
        text += (index > 1 ? " " : "") + std::string(argv[index]);
    }
    return text;
}

// Returns null both when the library or its export is missing and when it loaded but has no table,
// so main needs one check.
std::unique_ptr<stationbase::ControllerDbVarAttrLoader> LoadAttributes() {
    try {
        auto loader = std::make_unique<stationbase::ControllerDbVarAttrLoader>();
        return loader->HasTable() ? std::move(loader) : nullptr;
    } catch (const common::DllLoad::Error&) {
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ui::InstallQtTranslations(application);
    ui::InstallDialogTitleFit(application);
    ui::WidgetMessageService messages(StationBasePresenter::Caption);
    // Set before the checks below, since they already report through the message service.
    ui::SetDefaultMessageService(&messages);
    common::PrepareInstalledHome("stationbase");

    // Must live until main ends, because holding this mutex is what marks the program as running.
    std::unique_ptr<win::NamedMutex> instance;
    try {
        instance = std::make_unique<win::NamedMutex>("STATIONBASE");
    } catch (const std::system_error&) {
    }
    // A mutex that could not be created counts the same as one held elsewhere. The wait is one
    // millisecond, so a second start reports at once instead of queueing.
    if (!instance || !instance->Wait(std::chrono::milliseconds(1))) {
        ui::GetMessageService().Show("Внимание!\n Приложение уже запущено.", StationBasePresenter::Caption,
                                     ui::MessageIcon::Exclamation);
        return 1;
    }

    const auto attributes = LoadAttributes();
    if (!attributes) {
        ui::GetMessageService().Show("Невозможно загрузить файл atrs.mdb.\nПриложение завершает свою работу",
                                     StationBasePresenter::Caption, ui::MessageIcon::Error);
        return 1;
    }

    // The frame uses the attribute table by reference; declared after attributes, it is destroyed
    // before them.
    stationbase::MainFrame frame(*attributes);
    frame.show();
    ui::HandleCloseRequests([&frame] { frame.close(); });
    // OpenDb would take an empty text as a request to ask for a folder, so it is skipped and the
    // editor starts empty. A folder that fails to load is reported, and the window stays open.
    if (const std::string folder = CommandLineText(argc, argv); !folder.empty()) {
        frame.Presenter().OpenDb(folder);
    }
    const int code = application.exec();
    // Released once the event loop has ended, after which another instance may start.
    instance->Release();
    return code;
}
