#pragma once
// The scheme style sheet: the pages "Цвета и линии" and "Шрифт" over the tables the caller fills, with "OK" and
// "Отмена" only.

#include <QDialog>

class QTabWidget;

namespace studio {

class CFontPage;
class CStylePage;

class CSchemeStyleDlg : public QDialog {
public:
    explicit CSchemeStyleDlg(const std::string& caption, QWidget* parent = nullptr);

    CStylePage& GetStylePage() const { return *stylePage_; }
    CFontPage& GetFontPage() const { return *fontPage_; }
    QTabWidget* GetTabs() const { return tabs_; }

    int exec() override;
    void accept() override;

private:
    QTabWidget* tabs_;
    CStylePage* stylePage_;
    CFontPage* fontPage_;
};

} // namespace studio
