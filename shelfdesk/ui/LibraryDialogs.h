#pragma once
// The library dialog (a new library or the properties of one) and the password dialog.

#include "shelfdesk/core/LibraryDlgModel.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace shelfdesk {

class LibraryDlg : public QDialog {
    Q_OBJECT

public:
    LibraryDlg(LibraryDlgModel& model, QWidget* parent = nullptr);
    void accept() override;

    // The file dialogs of the browse buttons; tests put their own in place.
    std::function<QString(const QString& current)> chooseDescriptionFile;
    std::function<QString(const QString& current)> chooseModuleFile;

private:
    void Store(LibraryDlgModel& model) const;
    void Load();
    void UpdateControls();

    LibraryDlgModel& model_;
    LibraryDlgModel shown_;
    QLineEdit* name_;
    QLineEdit* file_;
    QToolButton* browseFile_;
    QLineEdit* description_;
    QCheckBox* protect_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    QCheckBox* system_;
    std::array<QLineEdit*, 4> modules_;
    std::array<QToolButton*, 4> browseModules_;
    QPushButton* ok_;
};

class PasswordDlg : public QDialog {
    Q_OBJECT

public:
    PasswordDlg(const std::string& libraryName, QWidget* parent = nullptr);
    std::string GetPassword() const;

private:
    QLineEdit* password_;
};

} // namespace shelfdesk
