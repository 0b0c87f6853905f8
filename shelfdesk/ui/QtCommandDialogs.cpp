#include "shelfdesk/ui/QtCommandDialogs.h"

#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/ui/ArgumentDialogs.h"
#include "shelfdesk/ui/FunctionDlg.h"
#include "shelfdesk/ui/LibraryDialogs.h"

#include <QFileDialog>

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

std::optional<std::string> QtCommandDialogs::ChooseLibraryToSave(const std::string& initialName) {
    const QString path = QFileDialog::getSaveFileName(
        owner_, QString::fromUtf8(Texts::Title), QString::fromStdString(initialName), FilterOf(Texts::LibraryFilter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.endsWith(QStringLiteral(".kli"), Qt::CaseInsensitive) ? path.toStdString()
                                                                      : (path + QStringLiteral(".kli")).toStdString();
}

} // namespace shelfdesk
