#pragma once
// The replace dialog of a text view: finds, replaces and replaces all, in the selection or in the whole text,
// while it stays open.

#include "studio/text_editor/TextPosition.h"

#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace studio {

class TextViewModel;

class CEditReplaceDlg : public QDialog {
    Q_OBJECT
public:
    enum Scope { InSelection = 0, WholeFile = 1 };

    explicit CEditReplaceDlg(TextViewModel& view, QWidget* parent = nullptr);

    // Fields, filled before Run and read afterwards; texts in code page 1251.
    bool found = false;
    TextPosition currentPosition;
    bool enableScopeSelection = true;
    TextPosition restartPosition;
    TextPosition blockBegin;
    TextPosition blockEnd;
    bool matchCase = false;
    bool wholeWord = false;
    std::string searchText;
    std::string replaceText;
    int scope = -1;

    // Shows the dialog modally; the fields hold what was entered last.
    void Run();
    // Puts the fields into the controls, as opening the dialog does.
    void ShowFields();
    // The three buttons, as a click makes them.
    void OnEditSkip();
    void OnEditReplace();
    void OnEditReplaceAll();

private:
    void TakeControls();
    bool DoHighlightText();
    bool RefusesSameText();
    void ReplaceFound();
    void UpdateButtons();

    TextViewModel& view_;
    QLineEdit* search_;
    QLineEdit* replace_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QRadioButton* inSelection_;
    QRadioButton* wholeFile_;
    QPushButton* skip_;
};

} // namespace studio
