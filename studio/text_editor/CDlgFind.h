#pragma once
// The find dialog: a text, where to search (this file or the whole project), the direction and whole words.
// With a view it searches the view itself and stays open until something is found.

#include "platform/ui/ApplicationProfile.h"
#include "studio/text_editor/TextPosition.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace studio {

class TextViewModel;

class CDlgFind : public QDialog {
    Q_OBJECT
public:
    CDlgFind(ui::ApplicationProfile& profile, TextViewModel* view, QWidget* parent = nullptr);

    // Fields, filled before Run and read afterwards; the text is in code page 1251.
    std::string searchText;
    bool inFile = false;
    bool inProject = false;
    bool wholeWord = false;
    bool matchCase = false;
    int direction = 1; // 1 down, 0 up
    int searchFlags = 0;
    TextPosition position;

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
    TextViewModel* view_;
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
