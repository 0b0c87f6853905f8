/*
 * Runs the replace dialog over a text view, keeping the place of the search between button
 * presses. Run copies the public fields into the controls and, once the dialog ends, back again;
 * each search or replace button also takes the controls over first. The buttons share found, which
 * tells whether a match is highlighted, currentPosition, where that match starts, and
 * restartPosition, where a search begins when there is none. DoHighlightText finds and selects a
 * match, and ReplaceFound relies on that selection.
 */
#include "studio/text_editor/CEditReplaceDlg.h"

#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/SearchProfile.h"
#include "studio/text_editor/TextEditActions.h"
#include "studio/text_editor/TextViewModel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio {

namespace {

QString ToQString(const std::string& ansi) {
    return QString::fromStdString(win::AnsiToUtf8(ansi));
}

std::string ToAnsi(const QLineEdit& edit) {
    return win::Utf8ToAnsi(edit.text().toStdString());
}

} // namespace

CEditReplaceDlg::CEditReplaceDlg(TextViewModel& view, QWidget* parent)
    : QDialog(parent), view_(view), search_(new QLineEdit(this)), replace_(new QLineEdit(this)),
      wholeWord_(new QCheckBox(QStringLiteral("Только слово целиком"), this)),
      matchCase_(new QCheckBox(QStringLiteral("Учитывать регистр"), this)),
      inSelection_(new QRadioButton(QStringLiteral("Выделенном"), this)),
      wholeFile_(new QRadioButton(QStringLiteral("Во всем файле"), this)),
      skip_(new QPushButton(QStringLiteral("Найти далее"), this)) {
    setWindowTitle(QStringLiteral("Заменить"));
    auto* replaceOne = new QPushButton(QStringLiteral("Заменить"), this);
    auto* replaceAll = new QPushButton(QStringLiteral("Заменить все"), this);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto* scopeGroup = new QGroupBox(QStringLiteral("Заменить в"), this);
    auto* scopeLayout = new QVBoxLayout(scopeGroup);
    // Adding the radio buttons to this layout makes scopeGroup their parent, and buttons with one
    // parent exclude each other.
    scopeLayout->addWidget(inSelection_);
    scopeLayout->addWidget(wholeFile_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Найти:"), this), 0, 0);
    layout->addWidget(search_, 0, 1);
    layout->addWidget(skip_, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Заменить на:"), this), 1, 0);
    layout->addWidget(replace_, 1, 1);
    layout->addWidget(replaceOne, 1, 2);
    layout->addWidget(wholeWord_, 2, 0, 1, 2);
    layout->addWidget(replaceAll, 2, 2);
    layout->addWidget(matchCase_, 3, 0, 1, 2);
    layout->addWidget(cancel, 3, 2);
    layout->addWidget(scopeGroup, 4, 0, 1, 2);
    skip_->setDefault(true);
    connect(skip_, &QPushButton::clicked, this, &CEditReplaceDlg::OnEditSkip);
    connect(replaceOne, &QPushButton::clicked, this, &CEditReplaceDlg::OnEditReplace);
    connect(replaceAll, &QPushButton::clicked, this, &CEditReplaceDlg::OnEditReplaceAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(search_, &QLineEdit::textChanged, this, &CEditReplaceDlg::UpdateButtons);
}

void CEditReplaceDlg::ShowFields() {
    search_->setText(ToQString(searchText));
    replace_->setText(ToQString(replaceText));
    wholeWord_->setChecked(wholeWord);
    matchCase_->setChecked(matchCase);
    (scope == InSelection ? inSelection_ : wholeFile_)->setChecked(true);
    inSelection_->setEnabled(enableScopeSelection);
    // The first button press must search from restartPosition, not step past or replace a match of
    // an earlier run.
    found = false;
    // Called directly because textChanged is not sent when an empty search text is set on an empty
    // edit.
    UpdateButtons();
}

void CEditReplaceDlg::UpdateButtons() {
    skip_->setEnabled(!search_->text().isEmpty());
}

void CEditReplaceDlg::Run() {
    ShowFields();
    exec();
    // Whatever ended the dialog, the caller reads what was entered last.
    TakeControls();
}

void CEditReplaceDlg::TakeControls() {
    searchText = ToAnsi(*search_);
    replaceText = ToAnsi(*replace_);
    wholeWord = wholeWord_->isChecked();
    matchCase = matchCase_->isChecked();
    scope = inSelection_->isChecked() ? InSelection : WholeFile;
}

bool CEditReplaceDlg::DoHighlightText() {
    const int flags = (matchCase ? FindMatchCase : 0) | (wholeWord ? FindWholeWord : 0);
    TextPosition at;
    const bool hit = scope == WholeFile
                         ? view_.FindText(searchText, currentPosition, flags, false, at)
                         : view_.FindTextInRange(searchText, currentPosition, blockBegin, blockEnd, flags, false, at);
    if (!hit) {
        std::string message = SearchProfile::NotFound;
        // The message must contain "%s": without it find gives npos and replace throws.
        message.replace(message.find("%s"), 2, win::AnsiToUtf8(searchText));
        ui::GetMessageService().Show(message, "", ui::MessageIcon::None);
        // After a miss the next press starts over from the beginning of the scope; currentPosition
        // itself stays unchanged.
        restartPosition = scope == WholeFile ? TextPosition{0, 0} : blockBegin;
        return false;
    }
    view_.HighlightText(at, static_cast<int>(searchText.size()), false);
    currentPosition = at;
    return true;
}

// The comparison follows the case option: replacing "abc" with "ABC" is refused when case is
// ignored and allowed when it matters.
bool CEditReplaceDlg::RefusesSameText() {
    const bool same = matchCase ? searchText == replaceText
                                : win::lstrcmpiA(win::AnsiToUtf8(searchText), win::AnsiToUtf8(replaceText)) == 0;
    if (same) {
        ui::GetMessageService().Show(SearchProfile::SameText, ShellTexts::ApplicationTitle,
                                     ui::MessageIcon::Exclamation);
    }
    return same;
}

// The match shown is replaced; the block and the place after it move with the text.
void CEditReplaceDlg::ReplaceFound() {
    view_.ReplaceSelection(replaceText);
    if (enableScopeSelection) {
        // The sizes are cast before subtracting so that a shorter replacement gives a negative
        // shift. With "ab" replaced by "wxyz" at x 3 the shift is 2, and a block end at x 9 on
        // that line moves to 11. Edges on other lines or at the match start stay.
        const int shift = static_cast<int>(replaceText.size()) - static_cast<int>(searchText.size());
        for (TextPosition* edge : {&blockBegin, &blockEnd}) {
            if (edge->y == currentPosition.y && edge->x > currentPosition.x) {
                edge->x += shift;
            }
        }
    }
    // Done after the edges, which are compared with the old match start. The search goes on behind
    // the inserted text, so replacing "a" with "aa" does not find its own result again and
    // OnEditReplaceAll can end.
    currentPosition.x += static_cast<int>(replaceText.size());
}

void CEditReplaceDlg::OnEditSkip() {
    TakeControls();
    if (found) {
        // One step past the match start, not past its end, so overlapping matches count: "aa" in
        // "aaa" is found at 0 and then at 1.
        ++currentPosition.x;
    } else {
        currentPosition = restartPosition;
    }
    found = DoHighlightText();
}

void CEditReplaceDlg::OnEditReplace() {
    TakeControls();
    if (RefusesSameText()) {
        return;
    }
    if (found) {
        ReplaceFound();
    } else {
        // With no match shown, this press only finds and highlights one; the next press replaces
        // it.
        currentPosition = restartPosition;
    }
    found = DoHighlightText();
}

void CEditReplaceDlg::OnEditReplaceAll() {
    TakeControls();
    if (RefusesSameText()) {
        return;
    }
    if (!found) {
        // A whole-file run without a shown match starts at the top, wherever restartPosition was.
        // With a match shown, replacing goes on from that match.
        if (scope == WholeFile) {
            restartPosition = {0, 0};
        }
        currentPosition = restartPosition;
        found = DoHighlightText();
    }
    // All the replacements are one undo step.
    view_.EditAsOneStep([this] {
        // ReplaceFound needs a fresh selection each time, so the search follows every replacement.
        // The miss that ends the loop also shows the message and sets restartPosition for the next
        // press.
        while (found) {
            ReplaceFound();
            found = DoHighlightText();
        }
    });
}

} // namespace studio
