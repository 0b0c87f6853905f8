/*
 * Shows help pages in a text browser and decides which window they open over. F1 reaches the key
 * filter, which finds the window it was pressed in and calls ShowOver. That checks that the page
 * exists, reuses or closes help windows already open, and ends in ShowTopic, which loads the page
 * and brings the window to the front. No list of open windows is kept: they are found among the
 * application's top-level widgets.
 */
#include "platform/ui/widgets/HelpWindow.h"

#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ui {

HelpWindow::HelpWindow(QString folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Справка"));
    // Closing deletes the window, so a pointer from ShowOver must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_->setOpenExternalLinks(true);
    // Relative names in the pages, such as images, are looked up in the help folder.
    browser_->setSearchPaths({folder_});
    // The browser reads no style sheet a page links: the folder's one is every page's.
    QFile styles(QDir(folder_).filePath(QStringLiteral("style.css")));
    if (styles.open(QIODevice::ReadOnly)) {
        // A default style sheet applies to HTML loaded after it is set, so this comes before the
        // first page. If the file cannot be opened, pages are shown without it.
        browser_->document()->setDefaultStyleSheet(QString::fromUtf8(styles.readAll()));
    }

    auto* contents = new QPushButton(QStringLiteral("Содержание"), this);
    auto* back = new QPushButton(QStringLiteral("Назад"), this);
    auto* forward = new QPushButton(QStringLiteral("Вперёд"), this);
    // There is no history yet. The browser's signals below enable the two buttons when there is
    // somewhere to go.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(QString::fromLatin1(ContentsTopic)); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    // The title is read once the new page is the source, so following a link renames the window
    // too.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(QStringLiteral("Справка - ") + browser_->documentTitle()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(760, 620);
}

QString HelpWindow::PagePath(const QString& folder, const QString& topic) {
    return QDir(folder).filePath(topic + QStringLiteral(".html"));
}

void HelpWindow::ShowTopic(const QString& topic) {
    browser_->setSource(QUrl::fromLocalFile(PagePath(folder_, topic)));
    // The window may be new, or open behind others. Showing alone would not bring the latter
    // forward.
    show();
    raise();
    activateWindow();
}

HelpWindow* HelpWindow::ShowOver(QWidget& owner, const QString& folder, const QString& topic,
                                 const std::string& title) {
    const QString page = PagePath(folder, topic);
    // Checked before any window is touched, so a missing page leaves the help already open as it
    // was.
    if (!QFileInfo(page).isFile()) {
        GetMessageService().Show("Не найден файл справки " + page.toStdString(), title, MessageIcon::Error);
        return nullptr;
    }
    // A closed window deletes itself, so one that is found is still open. One over another window (a dialog that
    // has gone, or the main window when a dialog is up) makes way for one over `owner`, so that a dialog does not
    // block it.
    HelpWindow* window = nullptr;
    // Deletion on close waits for the event loop, so the pointers in this list stay valid while
    // windows are closed. A window closed but not yet deleted is passed over because it is not
    // visible.
    for (QWidget* open : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<HelpWindow*>(open); help != nullptr && help->isVisible()) {
            if (help->parentWidget() == &owner) {
                window = help;
            } else {
                help->close();
            }
        }
    }
    if (window == nullptr) {
        window = new HelpWindow(folder, &owner);
    }
    window->ShowTopic(topic);
    return window;
}

HelpKey::HelpKey(QString folder, QString topic, std::string title, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), topic_(std::move(topic)), title_(std::move(title)) {}

// Returning false lets the event go on as usual, and true ends it here. Only F1 without modifiers
// counts, so Shift+F1 passes through.
bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets get key events too and are passed over. F1 inside a help window
    // is left alone, or it would open help over the help.
    if (widget == nullptr || qobject_cast<HelpWindow*>(widget->window()) != nullptr) {
        return false;
    }
    HelpWindow::ShowOver(*widget->window(), folder_, topic_, title_);
    return true;
}

} // namespace ui
