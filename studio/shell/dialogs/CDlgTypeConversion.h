#pragma once
// The notice that a connection joins two types that do not convert. "OK" with its check box ticked silences
// it for the rest of the run.

#include <QDialog>

class QCheckBox;
class QLabel;

namespace studio {

class CKeyWordsStore;

class CDlgTypeConversion : public QDialog {
    Q_OBJECT
public:
    CDlgTypeConversion(const CKeyWordsStore& keyWords, int sourceType, int targetType, QWidget* parent = nullptr);

    QLabel* GetMessageLabel() const { return message_; }
    QCheckBox* GetSilenceBox() const { return silence_; }

    void accept() override;

    // Shows the notice unless it was silenced.
    static void ShowIfWanted(const CKeyWordsStore& keyWords, int sourceType, int targetType, QWidget* parent);

private:
    QLabel* message_;
    QCheckBox* silence_;
};

} // namespace studio
