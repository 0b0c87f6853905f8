#pragma once
// "О программе": the program's icon, its title and the version it is given.

#include <QDialog>

namespace ui {

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(const QString& programTitle, const QString& version, QWidget* parent = nullptr);
};

} // namespace ui
