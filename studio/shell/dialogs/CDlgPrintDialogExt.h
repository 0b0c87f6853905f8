#pragma once
// "Печать": the printer, the range and the copies, and "Дополнительно..." for a batch of project files and the
// page numbering. With a batch chosen, "OK" prints the batch and ends with BatchPrinted; otherwise the calling
// view prints its own document with what was chosen here.

#include "studio/shell/dialogs/PrintBatch.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace studio {

class CDlgPrintDialogExt : public QDialog {
    Q_OBJECT
public:
    enum Range { AllPages, PageRange, Selection };

    // Starts on the printer given, the application's choice.
    CDlgPrintDialogExt(PrintSettings& settings, PrintBatchHost& host, std::vector<std::string> projectFiles,
                       const QString& printer, QWidget* parent = nullptr);

    void SetPdfFile(const QString& path);
    // "Выделенное" is offered only while the view has a selection.
    void EnableSelection(bool enable);

    QString GetPrinterName() const;
    QString GetPdfFile() const;
    Range GetRange() const;
    int GetFromPage() const;
    int GetToPage() const;
    int GetCopies() const;
    // The printer chosen, with its copies.
    std::unique_ptr<QPrinter> CreatePrinter() const;

    QComboBox* GetPrinterBox() const { return printer_; }
    QLineEdit* GetPdfFileEdit() const { return pdfFile_; }
    QRadioButton* GetRangeButton(Range range) const;
    QSpinBox* GetFromBox() const { return from_; }
    QSpinBox* GetToBox() const { return to_; }
    QPushButton* GetMoreButton() const { return more_; }

    // Runs the "Дополнительно" sheet; a test may put its own hand here.
    void SetSheetRunner(std::function<void(QDialog&)> runner) { runSheet_ = std::move(runner); }

    void accept() override;
    void reject() override;

private:
    void OnMore();
    void UpdateRangeControls();
    void UpdatePdfFile();

    PrintSettings& settings_;
    PrintBatchHost& host_;
    std::vector<std::string> projectFiles_;
    QComboBox* printer_;
    QLineEdit* pdfFile_;
    QRadioButton* all_;
    QRadioButton* pages_;
    QRadioButton* selection_;
    QSpinBox* from_;
    QSpinBox* to_;
    QSpinBox* copies_;
    QPushButton* more_;
    std::function<void(QDialog&)> runSheet_;
    bool selectionAvailable_ = true;
};

} // namespace studio
