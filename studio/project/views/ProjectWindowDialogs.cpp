/*
 * Builds modal dialogs as closures over one parent widget, so that callers never touch Qt
 * themselves. A closure runs its dialog to the end and turns a cancel into an empty optional. The
 * two filter captions are shared by the add and save dialogs, and callers exchange a filter's
 * position in that table, not its text.
 */
#include "studio/project/views/ProjectWindowDialogs.h"

#include "studio/shell/dialogs/CDlgFileNew.h"
#include "studio/shell/dialogs/CProgramProperties.h"

#include <QFileDialog>

namespace studio {

namespace {

// The position is the filter number callers see. The second caption starts with a blank, so
// compare a dialog's answer with ShownFilter, not with the raw entry.
const QString FileFilters[] = {QString::fromUtf8("Файлы ФБД(*.dfb)"), QString::fromUtf8(" Файлы СТ(*.lg)")};

// Qt splits the list at the double semicolon, so a caption must not contain one.
QString Filters() {
    return FileFilters[0] + QStringLiteral(";;") + FileFilters[1];
}

// The file dialog names its filters with their blanks simplified: the text it gives back or takes as the chosen
// one is that.
QString ShownFilter(int index) {
    return FileFilters[index].simplified();
}

} // namespace

// The closures keep the bare parent pointer, so the parent must still exist whenever one of them
// is called.
ProjectWindowDialogs ProjectWindowDialogs::Windows(QWidget* parent) {
    ProjectWindowDialogs dialogs;
    // The number lives in the closure, starts at 0 and outlasts a single dialog; mutable lets the
    // dialog receive it as a non-const int.
    dialogs.chooseNewFile = [parent,
                             remembered = 0](const std::string& folder) mutable -> std::optional<NewFileChoice> {
        CDlgFileNew dialog(parent, remembered, folder);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return NewFileChoice{dialog.GetKind(), dialog.GetFileName()};
    };
    dialogs.chooseFilesToAdd = [parent](const std::string& folder) -> std::optional<ChosenFiles> {
        QString filter = ShownFilter(0);
        const QStringList paths = QFileDialog::getOpenFileNames(parent, QString::fromUtf8("Открыть"),
                                                                QString::fromStdString(folder), Filters(), &filter);
        if (paths.isEmpty()) {
            return std::nullopt;
        }
        // Qt has written the user's last filter into the variable; whatever is not the text filter
        // counts as 0.
        ChosenFiles chosen{{}, filter == ShownFilter(1) ? 1 : 0};
        for (const QString& path : paths) {
            chosen.paths.push_back(path.toStdString());
        }
        return chosen;
    };
    dialogs.chooseSaveAsPath = [parent](const std::string& folder, int filter) -> std::optional<std::string> {
        // Values other than 1 fall back to diagrams, which keeps the index inside the table.
        QString selected = ShownFilter(filter == 1 ? 1 : 0);
        const QString path = QFileDialog::getSaveFileName(parent, QString::fromUtf8("Сохранить как.."),
                                                          QString::fromStdString(folder), Filters(), &selected);
        return path.isEmpty() ? std::nullopt : std::optional<std::string>(path.toStdString());
    };
    dialogs.chooseProjectFile = [parent]() -> std::optional<std::string> {
        const QString path = QFileDialog::getOpenFileName(parent, QString::fromUtf8("Открыть"), QString(),
                                                          QString::fromUtf8("Проекты VELMORа (*.fbp)"));
        return path.isEmpty() ? std::nullopt : std::optional<std::string>(path.toStdString());
    };
    dialogs.showProgramProperties = [parent](const ProgramPropertiesRequest& request) -> std::optional<std::int32_t> {
        CProgramProperties dialog(parent);
        dialog.SetName(request.name);
        dialog.SetLanguage(request.frameState.documentKind);
        dialog.SetUnitKind(request.frameState.unitKind);
        dialog.SetFolder(request.folder);
        dialog.SetPlatform(request.platform);
        dialog.SetExecutionOrder(request.executionOrder);
        dialog.SetFileMode(request.fileMode);
        dialog.SetReadOnly(request.readOnly);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        // Only the unit kind goes back to the caller; the other fields are for display.
        return dialog.GetUnitKind();
    };
    // The functions askNewProjectSettings and askMissingPlatform are still empty here, and calling
    // an empty std::function throws, so test or assign them first.
    return dialogs;
}

} // namespace studio
