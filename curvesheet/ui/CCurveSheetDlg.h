#pragma once
// The editor's main window: the plotters of the trend configuration with the commands to add, edit and delete
// them, open a plotter's pens, edit the archive folder and save the file, and the about box. Closing it, by "Закрыть",
// Escape, the close box or a close request from the IDE, asks first when there are unsaved changes.

#include "curvesheet/TrendDocument.h"
#include "platform/ui/CommandRouter.h"

#include <QDialog>
#include <cstdint>

class QPushButton;

namespace curvesheet {

class CListPlotter;

class CCurveSheetDlg : public QDialog, public ui::CommandTarget {
    Q_OBJECT
public:
    static constexpr const char* Title = "CurveSheet - Конфигурация трендов";

    CCurveSheetDlg(TrendDocument& document, QWidget* parent = nullptr);

    // Shows the window in front, restored when it was minimised: another start of the editor asks for it.
    void Raise();
    // The close path of every way to close: the prompt, a save on "Сохранить", then the end. A save that fails
    // keeps the window open, so that the changes are not lost.
    void reject() override;
    void accept() override;

    CListPlotter* list;
    QPushButton* add;
    QPushButton* edit;
    QPushButton* remove;
    QPushButton* pens;
    QPushButton* global;
    QPushButton* save;
    QPushButton* close;
    QPushButton* about;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Carries out a command of the buttons when its state allows it.
    void Run(std::uint32_t id);
    void UpdateButtons();
    void Add();
    void Edit();
    void Delete();
    void OpenPens();
    bool CloseWithPrompt();

    TrendDocument& document_;
};

} // namespace curvesheet
