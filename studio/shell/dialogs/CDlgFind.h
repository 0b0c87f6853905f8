#pragma once
// The find dialog: a text, where to search (this file or the whole project), the direction and whole words.
// With a search of a view it searches the view itself and stays open until something is found.

#include "platform/ui/ApplicationProfile.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace studio {

class CDlgFind : public QDialog {
    Q_OBJECT
public:
    // Finds the text (code page 1251) with the search flags in the view and shows it; false when it is not there.
    using ViewSearch = std::function<bool(const std::string& text, int flags)>;

    // Without a view search the dialog only asks.
    CDlgFind(ui::ApplicationProfile& profile, ViewSearch viewSearch, QWidget* parent = nullptr);

    // Fields, filled before Run and read afterwards; the text is in code page 1251.
    std::string searchText;
    bool inFile = false;
    bool inProject = false;
    bool wholeWord = false;
    bool matchCase = false;
    int direction = 1; // 1 down, 0 up
    int searchFlags = 0;

    // Shows the dialog modally; true on OK.
    bool Run();
    // Puts the fields into the controls, as opening the dialog does.
    void ShowFields();
    // The confirm button, as a click makes it.
    void OnOK();
    void OnCancel();

    QLineEdit* GetTextEdit() const { return text_; }
    QPushButton* GetFindButton() const { return find_; }

private:
    void UpdateControls();

    ui::ApplicationProfile& profile_;
    ViewSearch viewSearch_;
    QLineEdit* text_;
    QRadioButton* inFile_;
    QRadioButton* inProject_;
    QGroupBox* directionGroup_;
    QRadioButton* down_;
    QRadioButton* up_;
    QCheckBox* wholeWord_;
    QPushButton* find_;
};

} // namespace studio
