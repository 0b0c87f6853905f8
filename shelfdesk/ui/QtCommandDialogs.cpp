#include "shelfdesk/ui/QtCommandDialogs.h"

#include "platform/ui/MessageService.h"
#include "shelf/VLLibrary.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/TextFormat.h"
#include "shelfdesk/ui/ArgumentDialogs.h"
#include "shelfdesk/ui/FunctionDlg.h"
#include "shelfdesk/ui/LibraryDialogs.h"

#include <QFileDialog>
#include <filesystem>

namespace shelfdesk {

namespace {

// The filters of the string table, one line each for the description and the pattern.
QString FilterOf(const char* filter) {
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return parts.size() == 2 ? parts[0] + QStringLiteral(" (") + parts[1] + QLatin1Char(')') : QString();
}

} // namespace

bool QtCommandDialogs::EditLibrary(LibraryDlgModel& model) {
    LibraryDlg dialog(model, owner_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtCommandDialogs::EditFunction(FunctionDlgModel& model,
                                    const std::function<bool(const FunctionDlgModel&)>& accept) {
    FunctionDlg dialog(model, owner_);
    while (dialog.exec() == QDialog::Accepted) {
        if (accept(model)) {
            return true;
        }
    }
    return false;
}

bool QtCommandDialogs::EditArgument(ArgumentDlgModel& model) {
    FuncArgDlg dialog(model, owner_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtCommandDialogs::EditResult(ResultDlgModel& model) {
    FuncRetDlg dialog(model, owner_);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtCommandDialogs::AskPassword(const std::string& libraryName) {
    PasswordDlg dialog(libraryName, owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.GetPassword();
}

std::vector<std::string> QtCommandDialogs::ChooseLibrariesToOpen() {
    std::vector<std::string> paths;
    for (const QString& path : QFileDialog::getOpenFileNames(owner_, QString::fromUtf8(Texts::Title), QString(),
                                                             FilterOf(Texts::LibraryFilter))) {
        paths.push_back(path.toStdString());
    }
    return paths;
}

// The dialog adds ".kli" to a name typed without it before it checks whether the file exists, so that it asks
// before an existing library is replaced. A name with another extension is saved under ".kli" by the library
// core; the question is then asked here about the file that would be replaced.
std::optional<std::string> QtCommandDialogs::ChooseLibraryToSave(const std::string& initialName) {
    QFileDialog dialog(owner_, QString::fromUtf8(Texts::Title), QString::fromStdString(initialName),
                       FilterOf(Texts::LibraryFilter));
    dialog.setObjectName(QStringLiteral("saveLibraryAs"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("kli"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const std::string chosen = dialog.selectedFiles().front().toStdString();
    const std::string path = shelf::VLLibrary::KliPath(chosen);
    if (std::error_code error; path != chosen && std::filesystem::exists(path, error) &&
                               ui::GetMessageService().Show(FormatText(Texts::ReplaceLibraryFile, path), Texts::Title,
                                                            ui::MessageIcon::Exclamation,
                                                            ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes) {
        return std::nullopt;
    }
    return path;
}

} // namespace shelfdesk
