#pragma once
// "О программе": the program's icon, its title and the version of the build.

#include <QDialog>

namespace ui {

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    AboutDialog(const QString& programTitle, QWidget* parent = nullptr);
};

} // namespace ui
