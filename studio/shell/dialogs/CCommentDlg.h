#pragma once
// "Комментарий": the text of a diagram's comment element, at most 1023 characters.

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace studio {

class CCommentDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxTextLength = 1023;

    explicit CCommentDlg(QWidget* parent = nullptr);

    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    QPlainTextEdit* GetTextEdit() const { return edit_; }

    void accept() override;

private:
    void KeepWithinLimit();

    std::string text_;
    QPlainTextEdit* edit_;
};

} // namespace studio
