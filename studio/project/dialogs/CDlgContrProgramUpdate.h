#pragma once
// "Обновление программ": which programs a session on the controller loads first. Opened for one program, it shows
// that program alone, checked, in a disabled list.

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace studio {

class CProjectManager;

class CDlgContrProgramUpdate : public QDialog {
    Q_OBJECT
public:
    // An empty name offers every program of the project, all checked.
    CDlgContrProgramUpdate(CProjectManager& manager, const std::string& programName, QWidget* parent = nullptr);

    // The programs chosen at OK, in list order; their units carry the update mark.
    const std::vector<std::string>& GetChosen() const { return chosen_; }
    void accept() override;

private:
    CProjectManager& manager_;
    QListWidget* programs_;
    std::vector<std::string> chosen_;
};

} // namespace studio
