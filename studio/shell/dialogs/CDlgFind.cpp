/*
 * Runs the find dialog over a set of members: ShowFields copies them into the controls, and OnOK
 * copies the controls back, tries the search in the view and stores the settings in the profile.
 * The members keep their values between runs, so Run starts from what they hold. searchText is in
 * the ANSI code page and is converted to UTF-8 for the field, the message and the profile.
 */
#include "studio/shell/dialogs/CDlgFind.h"

#include "platform/ui/MessageService.h"
#include "platform/win/CodePage.h"
#include "studio/shell/dialogs/SearchProfile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio {

namespace {

// The template must contain "%s": without it find returns npos and replace throws
// std::out_of_range. The text is put in by replacement, so percent signs within it stay as typed.
std::string NotFoundMessage(const std::string& text) {
    std::string message = SearchProfile::NotFound;
    message.replace(message.find("%s"), 2, win::AnsiToUtf8(text));
    return message;
}

} // namespace

// down_ and up_ take directionGroup_ as their parent, so the class must declare it before them:
// members are initialized in the order of declaration.
CDlgFind::CDlgFind(ui::ApplicationProfile& profile, ViewSearch viewSearch, QWidget* parent)
    : QDialog(parent), profile_(profile), viewSearch_(std::move(viewSearch)), text_(new QLineEdit(this)),
      inFile_(new QRadioButton(QStringLiteral("В  файле"), this)),
      inProject_(new QRadioButton(QStringLiteral("В проекте"), this)),
      directionGroup_(new QGroupBox(QStringLiteral("Направление"), this)),
      down_(new QRadioButton(QStringLiteral("Вниз"), directionGroup_)),
      up_(new QRadioButton(QStringLiteral("Вверх"), directionGroup_)),
      wholeWord_(new QCheckBox(QStringLiteral("Только слово целиком"), this)),
      find_(new QPushButton(QStringLiteral("Найти далее"), this)) {
    setWindowTitle(QStringLiteral("Найти"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    auto* where = new QGroupBox(QStringLiteral("Поиск"), this);
    auto* whereLayout = new QVBoxLayout(where);
    // Adding the buttons to the group's layout moves them from the dialog into the group. Radio
    // buttons exclude each other by parent, so this pair stays independent of the direction pair.
    whereLayout->addWidget(inFile_);
    whereLayout->addWidget(inProject_);
    auto* directionLayout = new QHBoxLayout(directionGroup_);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Найти:"), this), 0, 0);
    layout->addWidget(text_, 0, 1, 1, 2);
    layout->addWidget(find_, 0, 3);
    layout->addWidget(where, 1, 0, 1, 2);
    layout->addWidget(directionGroup_, 1, 2);
    layout->addWidget(cancel, 1, 3, Qt::AlignTop);
    layout->addWidget(wholeWord_, 2, 0, 1, 3);
    find_->setDefault(true);
    connect(find_, &QPushButton::clicked, this, &CDlgFind::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CDlgFind::OnCancel);
    // Choosing inProject_ unchecks inFile_, so this one signal covers both buttons.
    connect(inFile_, &QRadioButton::toggled, this, &CDlgFind::UpdateControls);
    connect(text_, &QLineEdit::textChanged, this, &CDlgFind::UpdateControls);
}

void CDlgFind::ShowFields() {
    text_->setText(QString::fromStdString(win::AnsiToUtf8(searchText)));
    text_->selectAll();
    text_->setFocus();
    (inFile ? inFile_ : inProject_)->setChecked(true);
    wholeWord_->setChecked(wholeWord);
    (direction != 0 ? down_ : up_)->setChecked(true);
    // The setters signal only a change, so a field that already held the same state would not
    // bring the controls up to date.
    UpdateControls();
}

void CDlgFind::UpdateControls() {
    directionGroup_->setEnabled(inFile_->isChecked());
    // Trimming serves this test only; OnOK takes the text with its blanks.
    find_->setEnabled(!text_->text().trimmed().isEmpty());
}

bool CDlgFind::Run() {
    ShowFields();
    return exec() == QDialog::Accepted;
}

void CDlgFind::OnOK() {
    // Flags are only added below, so one left from the last search would otherwise stay set.
    searchFlags = 0;
    inFile = inFile_->isChecked();
    inProject = inProject_->isChecked();
    searchText = win::Utf8ToAnsi(text_->text().toStdString());
    wholeWord = wholeWord_->isChecked();
    if (wholeWord) {
        searchFlags |= FindWholeWord;
    }
    if (up_->isChecked()) {
        searchFlags |= FindDirectionUp;
        direction = 0;
    } else {
        direction = 1;
    }
    // The view is searched for "in file" only; a project search, or a dialog without viewSearch_,
    // goes straight on to the profile. When nothing is found the dialog stays open and the profile
    // is untouched, though the members already hold the new choice.
    if (viewSearch_ && inFile && !viewSearch_(searchText, searchFlags)) {
        ui::GetMessageService().Show(NotFoundMessage(searchText), "", ui::MessageIcon::None);
        return;
    }
    const std::string text = win::AnsiToUtf8(searchText);
    profile_.WriteProfileInt(SearchProfile::FindSection, SearchProfile::MatchCase, matchCase ? 1 : 0);
    profile_.WriteProfileInt(SearchProfile::FindSection, SearchProfile::WholeWord, wholeWord ? 1 : 0);
    profile_.WriteProfileString(SearchProfile::FindSection, SearchProfile::FindWhat, text);
    // The stored number is 1 for down and 0 for up.
    profile_.WriteProfileInt(SearchProfile::FindSection, SearchProfile::DirectionUp, direction);
    accept();
}

void CDlgFind::OnCancel() {
    // Cancelling empties the stored search text; the other settings and the members stay as they
    // are.
    profile_.WriteProfileString(SearchProfile::FindSection, SearchProfile::FindWhat, "");
    reject();
}

} // namespace studio
