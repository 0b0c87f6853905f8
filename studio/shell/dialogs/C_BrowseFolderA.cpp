/*
 * Runs a folder picker built on Qt's file dialog. Browse makes a new dialog on each pass from the
 * stored title, caption and folder, hands it to the runner, then stores the pick and puts it to
 * AcceptFolder. The virtual methods are the points a subclass changes, and their defaults accept
 * everything.
 */
#include "studio/shell/dialogs/C_BrowseFolderA.h"

#include <QFileDialog>
#include <QPushButton>
#include <QDialogButtonBox>

namespace studio {

namespace {

// The length is counted in bytes, and a text at the limit leaves the old value standing instead of
// being cut. 63 bytes are stored and 64 are not, so 32 Cyrillic letters, at two bytes each in
// UTF-8, are already too long.
void SetIfShort(std::string& field, const std::string& text) {
    if (text.size() < C_BrowseFolderA::TextLimit) {
        field = text;
    }
}

} // namespace

C_BrowseFolderA::C_BrowseFolderA(QWidget* owner)
    : owner_(owner), run_([](QFileDialog& dialog) { return dialog.exec() == QDialog::Accepted; }) {}

bool C_BrowseFolderA::OnSelectionChanged(QWidget*, const std::string&) {
    return true;
}

bool C_BrowseFolderA::AcceptFolder(QWidget*, const std::string&) {
    return true;
}

std::optional<std::string> C_BrowseFolderA::GetInitialFolder() const {
    return folder_.empty() ? std::nullopt : std::optional(folder_);
}

std::optional<std::string> C_BrowseFolderA::GetCaption() const {
    return caption_.empty() ? std::nullopt : std::optional(caption_);
}

void C_BrowseFolderA::SetTitle(const std::string& title) {
    SetIfShort(title_, title);
}

void C_BrowseFolderA::SetCaption(const std::string& caption) {
    SetIfShort(caption_, caption);
}

void C_BrowseFolderA::SetFolder(const std::string& folder) {
    SetIfShort(folder_, folder);
}

bool C_BrowseFolderA::Browse() {
    for (;;) {
        QFileDialog dialog(owner_);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        // The handler below searches the dialog's child widgets for its button box; a native
        // window has no such children.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setLabelText(QFileDialog::LookIn, QString::fromStdString(title_));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
        if (const auto initial = GetInitialFolder()) {
            dialog.setDirectory(QString::fromStdString(*initial));
        }
        if (const auto caption = GetCaption()) {
            dialog.setWindowTitle(QString::fromStdString(*caption));
        }
        QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [this, &dialog](const QString& path) {
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
                // The button is found by its standard role, which the "OK" label above does not
                // change.
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Open)) {
                    ok->setEnabled(OnSelectionChanged(owner_, path.toStdString()));
                }
            }
        });
        if (!run_(dialog)) {
            return false;
        }
        const QStringList chosen = dialog.selectedFiles();
        // A choice without a path in the file system leaves the folder as it was and still counts.
        if (!chosen.isEmpty() && !chosen.front().isEmpty()) {
            // Stored before AcceptFolder is asked, so after a refusal the default GetInitialFolder
            // opens the next pass at the refused folder. The setters' length limit is not applied
            // to a picked path.
            folder_ = chosen.front().toStdString();
        }
        if (AcceptFolder(owner_, folder_)) {
            return true;
        }
    }
}

} // namespace studio
