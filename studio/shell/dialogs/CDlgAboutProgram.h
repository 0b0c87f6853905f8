#pragma once
// "О программе": the versions of the IDE and of the function library.

#include "studio/shell/dialogs/AboutTexts.h"

#include <QDialog>

class QLabel;

namespace studio {

class CDlgAboutProgram : public QDialog {
    Q_OBJECT
public:
    explicit CDlgAboutProgram(const AboutTexts& texts, QWidget* parent = nullptr);

    QLabel* GetIdeVersionLabel() const { return ideVersion_; }
    QLabel* GetLibraryVersionLabel() const { return libraryVersion_; }

private:
    QLabel* ideVersion_;
    QLabel* libraryVersion_;
};

} // namespace studio
