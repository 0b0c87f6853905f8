#pragma once
// "Выражение СТ": the text and result type of an expression element. OK is offered only with a text and a type.

#include "studio/shell/CKeyWordsStore.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace studio {

class CExpressionDlg : public QDialog {
public:
    enum Mode { Editing = 1, Inserting = 2 };

    // The result types are those the keyword store offers for the project's platform.
    CExpressionDlg(const CKeyWordsStore& keyWords, QWidget* parent = nullptr);

    void SetText(const std::string& text) { text_ = text; }
    void SetResultType(int typeCode) { resultType_ = typeCode; }
    void SetMode(Mode mode) { mode_ = mode; }
    const std::string& GetText() const { return text_; }
    int GetResultType() const { return resultType_; }

    int exec() override;
    void accept() override;

    QPlainTextEdit* GetEdit() const { return edit_; }
    QComboBox* GetTypeList() const { return types_; }
    QPushButton* GetOkButton() const { return ok_; }

private:
    void UpdateOk();

    const CKeyWordsStore& keyWords_;
    std::string text_;
    int resultType_ = 0;
    Mode mode_ = Inserting;
    QPlainTextEdit* edit_;
    QComboBox* types_;
    QPushButton* ok_;
};

} // namespace studio
