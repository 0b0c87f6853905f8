/*
 * Warns that the database server is not loaded and remembers whether the user wants to see the
 * warning again. ShowIfWanted consults the flag in NoticeFlags and runs the dialog modally; Close
 * clears that flag when the box is ticked, so later calls show nothing.
 */
#include "studio/shell/dialogs/CServerBDErrorDlg.h"

#include "studio/shell/dialogs/NoticeFlags.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace studio {

CServerBDErrorDlg::CServerBDErrorDlg(QWidget* parent)
    : QDialog(parent), silence_(new QCheckBox(QStringLiteral("Не отображать в дальнейшем это окно."), this)) {
    setWindowTitle(QStringLiteral("Сервер базы данных"));
    silence_->setObjectName(QStringLiteral("1073"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto* texts = new QVBoxLayout;
    // The "C" of "Cервер" is the Latin letter, as the users have always seen it.
    texts->addWidget(new QLabel(QStringLiteral("Не загружен Cервер БД"), this));
    texts->addWidget(new QLabel(QStringLiteral("Возможна работа только с промежуточными переменными."), this));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts);
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &CServerBDErrorDlg::Close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(silence_);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
}

// Reached only through the "Закрыть" button. Leaving with Escape goes through QDialog's reject
// instead, so a ticked box then has no effect.
void CServerBDErrorDlg::Close() {
    if (silence_->isChecked()) {
        NoticeFlags::SetShowServerDbNotice(false);
    }
    accept();
}

void CServerBDErrorDlg::ShowIfWanted(QWidget* parent) {
    if (NoticeFlags::ShowServerDbNotice()) {
        // The temporary dialog lives until exec returns, so the call blocks until the user has
        // closed the notice.
        CServerBDErrorDlg(parent).exec();
    }
}

} // namespace studio
