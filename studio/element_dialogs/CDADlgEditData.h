#pragma once
// "Редактировать последовательность": a data array's entries as free text. OK is refused while a number of the
// text lies outside 1..65535.

#include <QDialog>

class QPlainTextEdit;

namespace studio {

class CDADlgEditData : public QDialog {
public:
    explicit CDADlgEditData(QWidget* parent = nullptr);

    void SetText(const std::string& text) { text_ = text; }
    const std::string& GetText() const { return text_; }

    int exec() override;
    void accept() override;

    QPlainTextEdit* GetEdit() const { return edit_; }

private:
    std::string text_;
    QPlainTextEdit* edit_;
};

} // namespace studio
