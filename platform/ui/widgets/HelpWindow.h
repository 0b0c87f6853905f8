#pragma once
// The help of a program: the HTML pages of its help folder in a window of their own, with the usual back, forward
// and contents buttons. Links between pages follow inside the window; links to anything else open outside. The
// folder's "style.css" styles every page.

#include <QObject>
#include <QString>
#include <QWidget>
#include <string>

class QTextBrowser;

namespace ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* ContentsTopic = "index";

    // `folder` holds the pages, one "<topic>.html" each, "index.html" being the contents. A window over a
    // modal dialog is given the dialog as `parent`, so that the dialog does not block it.
    explicit HelpWindow(QString folder, QWidget* parent = nullptr);

    // The page of a topic, "<folder>/<topic>.html".
    static QString PagePath(const QString& folder, const QString& topic);

    // Brings the window up on the page of `topic`.
    void ShowTopic(const QString& topic);

    QTextBrowser& Browser() const { return *browser_; }

    // A program's one help window over `owner`, brought up on `topic`: the one already open over it, else a new
    // one, the program's help window over any other window being closed. A missing page is named in a message under `title`, "Не найден файл справки <page>", and opens nothing.
    static HelpWindow* ShowOver(QWidget& owner, const QString& folder, const QString& topic, const std::string& title);

private:
    QString folder_;
    QTextBrowser* browser_;
};

// F1 pressed anywhere in a program, its modal dialogs included (where the shortcuts of the window below do not
// reach), opens the program's help page over the window it was pressed in. Installed on the application.
class HelpKey : public QObject {
public:
    HelpKey(QString folder, QString topic, std::string title, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString folder_;
    QString topic_;
    std::string title_;
};

} // namespace ui
