#pragma once
// The "Файлы" page: the project's files on the right, the batch to print on the left, in printing order.
// Opening the page starts a new batch.

#include "studio/shell/dialogs/PrintFileList.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QTreeWidget;

namespace studio {

class CDlgPrintFiles : public QWidget {
    Q_OBJECT
public:
    CDlgPrintFiles(PrintSettings& settings, const std::vector<std::string>& projectFiles, QWidget* parent = nullptr);

    const PrintFileList& GetList() const { return list_; }
    QTreeWidget* GetChosenList() const { return chosen_; }
    QListWidget* GetProjectList() const { return all_; }
    // The buttons between the two lists, top to bottom.
    enum Button { Remove, Add, Up, Down, Clear, SelectAllFiles, DeselectAllFiles, ButtonCount };
    QPushButton* GetButton(Button button) const { return buttons_[button]; }

private:
    void AddSelected();
    void RemoveSelected();
    void Move(bool up);
    void SelectAll(bool select);
    void ShowRows(int selected);
    void UpdateMoveButtons();
    int SelectedRow() const;

    PrintFileList list_;
    QTreeWidget* chosen_;
    QListWidget* all_;
    QPushButton* buttons_[ButtonCount];
};

} // namespace studio
