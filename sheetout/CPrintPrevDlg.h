#pragma once
// The print dialog "Печать": printer, orientation, margins, stretching and alignment, which pages to print, a
// preview of each page. Its settings are remembered per calling program (PrintPrevSettings).

#include "platform/com/HResult.h"
#include "sheetout/PageGrid.h"
#include "sheetout/PrintPrevSettings.h"
#include "sheetout/PrinterCatalogue.h"

#include <QDialog>
#include <QMessageBox>
#include <QPicture>
#include <QPrinter>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sheetout {

class CPrintPrevDlg : public QDialog {
    Q_OBJECT
public:
    // The export's work: E_FAIL without an image, otherwise 0 whether printed or cancelled.
    static HRESULT Run(QWidget* parent, const QPicture* metafile, const QImage* bitmap, const char* documentName,
                       std::uint8_t* settings, bool showSetup);

    // `callerRecord` is the caller's 30-byte page-settings record; `programName` keys the remembered settings.
    CPrintPrevDlg(QWidget* parent, const QPicture& metafile, std::string documentName, std::uint8_t* callerRecord,
                  bool showSetup, const PrinterCatalogue& printers, std::string programName);
    // A bitmap is shown and printed as a metafile that draws it whole.
    static QPicture SetBitmap(const QImage& bitmap);

    // Runs the dialog modally; cancelled at once, after a message, when no printer is installed.
    int Show();
    // Fills the dialog before it shows: printers, remembered settings, page count and preview. False, after a
    // message, when no printer is installed.
    bool OnInitDialog();

    int CurrentPage() const { return currentPage_; }
    int TotalPages() const { return totalPages_; }
    const PrintPrevSettings& Settings() const { return settings_; }
    const QImage& PreviewImage() const { return preview_; }

protected:
    virtual void ShowMessage(const QString& text, const QString& caption, QMessageBox::Icon icon, QWidget* owner);

private:
    void BuildControls();
    void PrinterSetup(bool showProperties);
    QPrinter& CreatePrinterDC();
    void ReadControls();
    void WriteControls();
    std::optional<PageGrid> LayOut(ImageSize image);
    void CountPages();
    void UpdatePageLabel();
    void DrawPreview();
    void Refresh();
    // The pages to print; none for an invalid page list.
    std::optional<std::vector<int>> SelectPages() const;
    HRESULT PrintSelected(const std::vector<int>& pages);
    void OnPrint();
    void OnDefaults();
    void TurnPage(int step);

    const QPicture& metafile_;
    std::string documentName_;
    std::uint8_t* callerRecord_;
    bool showSetup_;
    const PrinterCatalogue& printers_;
    std::string programName_;
    std::unique_ptr<QPrinter> printer_;
    QString printerName_;
    int currentPage_ = 1;
    int totalPages_ = 0;
    PrintPrevSettings settings_;
    QImage preview_;

    QComboBox* printerList_ = nullptr;
    QPushButton* setupButton_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
    QCheckBox* stretchToWidth_ = nullptr;
    QCheckBox* stretchToHeight_ = nullptr;
    QCheckBox* proportional_ = nullptr;
    QButtonGroup* alignAcross_ = nullptr;
    QButtonGroup* alignDown_ = nullptr;
    QLineEdit* topMargin_ = nullptr;
    QLineEdit* leftMargin_ = nullptr;
    QLineEdit* rightMargin_ = nullptr;
    QLineEdit* bottomMargin_ = nullptr;
    QButtonGroup* pageType_ = nullptr;
    QLineEdit* pageList_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QLineEdit* pageLabel_ = nullptr;
    QLabel* previewArea_ = nullptr;
};

} // namespace sheetout
