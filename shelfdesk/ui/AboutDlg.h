#pragma once
// "О программе": the program's name and version.

#include <QDialog>

namespace shelfdesk {

class AboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit AboutDlg(QWidget* parent = nullptr);
};

} // namespace shelfdesk
