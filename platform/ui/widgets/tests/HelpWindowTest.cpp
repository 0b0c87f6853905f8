/*
 * Checks the help window against small HTML pages written into a temporary folder. The fixture
 * writes an index page and an editor page, and the tests open them by topic, walk between them and
 * compare the browser's source, the window title or the text. The last test leaves the fixture's
 * window aside and goes through ShowOver, which decides whether a window is reused, replaced or
 * not opened at all.
 */
#include "platform/ui/widgets/HelpWindow.h"

#include "platform/ui/MessageService.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace ui {

namespace {

class HelpWindowTest : public testing::Test {
protected:
    // Runs after the members are built, so window_ is created over a folder that is still empty
    // and the pages follow.
    void SetUp() override {
        Write("index", "Содержание", "<a href=\"editor.html\">Редактор</a> <a href=\"https://example.org/\">сайт</a>");
        Write("editor", "Текстовый редактор", "<a href=\"index.html\">Содержание</a>");
    }

    void Write(const char* topic, const char* title, const char* body) {
        QFile page(HelpWindow::PagePath(folder_.path(), QString::fromUtf8(topic)));
        // ASSERT_TRUE leaves only this method on failure, which is also why the method returns
        // void.
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>%2</body></html>")
                       .arg(QString::fromUtf8(title), QString::fromUtf8(body))
                       .toUtf8());
    }

    // Finds a button by the text the user sees; null when there is none, so a test asserts the
    // result before reading its state.
    QPushButton* Button(const char* text) {
        for (QPushButton* button : window_->findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8(text)) {
                return button;
            }
        }
        return nullptr;
    }

    QString Page() const { return window_->Browser().source().fileName(); }

    // Declared before window_, so it is destroyed after it and the pages stay on disk for the
    // window's whole life.
    QTemporaryDir folder_;
    // Closing deletes the window: a test never closes it.
    std::unique_ptr<HelpWindow> window_ = std::make_unique<HelpWindow>(folder_.path());
};

TEST_F(HelpWindowTest, ATopicOpensItsPageUnderItsTitle) {
    window_->ShowTopic(QStringLiteral("editor"));
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(Page(), "editor.html");
    EXPECT_EQ(window_->windowTitle(), "Справка - Текстовый редактор");
    EXPECT_TRUE(window_->Browser().toPlainText().contains("Содержание"));
}

TEST_F(HelpWindowTest, LinksAreFollowedInsideAndTheButtonsWalkTheHistory) {
    window_->ShowTopic(QStringLiteral("index"));
    QPushButton* back = Button("Назад");
    QPushButton* forward = Button("Вперёд");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    // The first page has nothing before it in the history.
    EXPECT_FALSE(back->isEnabled());

    // Sets the source directly in place of a click on the page's link; the step enters the history
    // just the same.
    window_->Browser().setSource(QUrl(QStringLiteral("editor.html")));
    EXPECT_EQ(Page(), "editor.html");
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(Page(), "index.html");
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(Page(), "editor.html");
    // The contents button leads to the index page from wherever the reader is, here from
    // editor.html.
    QTest::mouseClick(Button("Содержание"), Qt::LeftButton);
    EXPECT_EQ(Page(), "index.html");
}

// The browser itself would leave a page's linked style sheet out.
TEST_F(HelpWindowTest, EveryPageTakesTheFoldersStyleSheet) {
    QFile styles(QDir(folder_.path()).filePath(QStringLiteral("style.css")));
    ASSERT_TRUE(styles.open(QIODevice::WriteOnly));
    styles.write("h1 { color: #1f5fa8; }");
    // Closing writes the buffered rule to disk before a window is made.
    styles.close();
    Write("styled", "Оформление", "<h1>Заголовок</h1>");
    // Built once style.css exists, unlike the fixture's window_.
    HelpWindow window(folder_.path());
    window.ShowTopic(QStringLiteral("styled"));
    const QTextBlock heading = window.Browser().document()->firstBlock();
    ASSERT_EQ(heading.text(), "Заголовок");
    // The colour can only come from the style sheet, as the page itself sets none: #1f5fa8 is
    // 0x1f, 0x5f, 0xa8.
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x1f, 0x5f, 0xa8));
}

// A program's F1 pressed again brings its one window to the new page; a missing page opens nothing and says so.
TEST_F(HelpWindowTest, AProgramKeepsOneHelpWindowAndNamesAMissingPage) {
    ScriptedMessageService messages;
    // Messages are collected in a list instead of appearing as a box that would wait for an
    // answer.
    SetMessageService(&messages);
    QWidget frame;
    HelpWindow* first = HelpWindow::ShowOver(frame, folder_.path(), QStringLiteral("index"), "Программа");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), &frame);
    EXPECT_EQ(first->Browser().source().fileName(), "index.html");
    // The same pointer with another page shows that the window was reused, not closed and made
    // anew.
    EXPECT_EQ(HelpWindow::ShowOver(frame, folder_.path(), QStringLiteral("editor"), "Программа"), first);
    EXPECT_EQ(first->Browser().source().fileName(), "editor.html");
    EXPECT_EQ(frame.findChildren<HelpWindow*>().size(), 1);
    EXPECT_TRUE(messages.shown.empty());

    // Over a dialog the window is the dialog's own, and the one over the frame goes.
    QWidget dialog(&frame, Qt::Dialog);
    dialog.show();
    // A QPointer turns null when its object is deleted, so the old window can be asked about after
    // it may be gone.
    QPointer<HelpWindow> firstLeft(first);
    HelpWindow* overDialog = HelpWindow::ShowOver(dialog, folder_.path(), QStringLiteral("index"), "Программа");
    ASSERT_NE(overDialog, nullptr);
    EXPECT_EQ(overDialog->parentWidget(), &dialog);
    EXPECT_TRUE(firstLeft.isNull() || !firstLeft->isVisible());
    // Deletion put off with deleteLater waits for the event loop, which does not run here, so the
    // pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstLeft.isNull());

    EXPECT_EQ(HelpWindow::ShowOver(frame, folder_.path(), QStringLiteral("absent"), "Программа"), nullptr);
    ASSERT_EQ(messages.shown.size(), 1U);
    EXPECT_EQ(messages.shown[0].text,
              "Не найден файл справки " + HelpWindow::PagePath(folder_.path(), QStringLiteral("absent")).toStdString());
    EXPECT_EQ(messages.shown[0].caption, "Программа");
    // The message service is a local of this test and must not stay installed after it.
    SetMessageService(nullptr);
}

} // namespace

} // namespace ui
