#pragma once
// The help of a program: the HTML pages of its help folder in a window of their own, with the usual back, forward
// and contents buttons. Links between pages follow inside the window; links to anything else open outside. The
// folder's "style.css" styles every page.

#include <QString>
#include <QWidget>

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

private:
    QString folder_;
    QTextBrowser* browser_;
};

} // namespace ui
