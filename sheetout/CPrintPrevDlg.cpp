/*
 * Shows a modal print dialog over one picture, with a live preview, and prints the pages the user
 * picks. Control values and settings_ are kept in step by ReadControls and WriteControls; LayOut
 * turns settings_, the printer's capabilities and an image size into a page grid, from which come
 * the page count, the preview and the printed pages. A change by the user goes through Refresh,
 * which reads the controls, recounts and redraws in that order. OnInitDialog must run before the
 * dialog is shown, because the constructor only builds the controls and reads the caller's record.
 * That record is written back only in OnPrint.
 */
#include "sheetout/CPrintPrevDlg.h"

#include "platform/win/Registry.h"
#include "sheetout/PageDrawing.h"
#include "sheetout/PageList.h"
#include "sheetout/PreviewPainter.h"
#include "sheetout/PrintResultCode.h"
#include "sheetout/SheetOutStrings.h"
#include "sheetout/SheetPrinter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace sheetout {

namespace {

// The length is passed explicitly because a string_view need not end in a zero byte.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Text(int id) {
    return FromView(sheetout_strings::Load(id));
}

// A code that has no text gives an empty string, so the message box still opens, with no text in
// it.
QString ResultText(HRESULT code) {
    return FromView(print_result::Text(code).value_or(std::string_view()));
}

// The id is more than a label: callers pass the settings constant itself, so ReadControls can
// store checkedId() directly and WriteControls can find the button by its value. The group does
// not own the button; the widget whose layout receives it does.
QRadioButton* AddRadio(QButtonGroup* group, QLayout* layout, const char* text, int id, const char* name) {
    auto* button = new QRadioButton(QString::fromUtf8(text));
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

QLineEdit* AddMargin(QGridLayout* layout, int row, int column, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    layout->addWidget(edit, row, column);
    return edit;
}

// The margins are read as the platform's text-to-integer conversion reads them: leading digits, 0 for none.
std::int16_t MarginOf(const QLineEdit* edit) {
    // Text after the digits is ignored, so "12abc" gives 12 and "abc" gives 0. The result is then
    // narrowed to 16 bits: 70000 becomes 4464. The field itself keeps what was typed, since
    // Refresh does not write the controls back.
    return static_cast<std::int16_t>(std::atoi(edit->text().toUtf8().constData()));
}

// An id with no button in the group leaves the current choice as it is.
void CheckButton(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

} // namespace

// Stays in the call until the dialog closes. When both images are given, the metafile wins and the
// bitmap is ignored. The result does not tell printing from cancelling, nor from a missing
// printer, since what Show() returns is dropped.
HRESULT CPrintPrevDlg::Run(QWidget* parent, const QPicture* metafile, const QImage* bitmap, const char* documentName,
                           std::uint8_t* settings, bool showSetup) {
    if (!metafile && !bitmap)
        return E_FAIL;
    // The dialog keeps references to the picture and to the printer catalogue, so both are locals
    // declared before it and are destroyed after it.
    const QPicture fromBitmap = metafile ? QPicture() : SetBitmap(*bitmap);
    const SystemPrinters printers;
    CPrintPrevDlg dialog(parent, metafile ? *metafile : fromBitmap, documentName ? documentName : "", settings,
                         showSetup, printers,
                         PrintPrevSettings::ProgramName(QCoreApplication::applicationFilePath().toStdString()));
    dialog.Show();
    return 0;
}

// Records a single drawImage at one unit per pixel, so a 640 x 480 bitmap becomes a picture with
// the bounding rectangle (0, 0, 640, 480).
QPicture CPrintPrevDlg::SetBitmap(const QImage& bitmap) {
    QPicture picture;
    QPainter painter(&picture);
    painter.drawImage(QRect(0, 0, bitmap.width(), bitmap.height()), bitmap);
    // Recording must be finished before the picture is changed or copied out; the bounding
    // rectangle is then set on the completed picture.
    painter.end();
    picture.setBoundingRect(QRect(0, 0, bitmap.width(), bitmap.height()));
    return picture;
}

// Keeps `metafile`, `printers` and `callerRecord` without copying them, so they must outlive the
// dialog; the record is read here and written again when printing is accepted. The controls are
// still unfilled afterwards: OnInitDialog does that.
CPrintPrevDlg::CPrintPrevDlg(QWidget* parent, const QPicture& metafile, std::string documentName,
                             std::uint8_t* callerRecord, bool showSetup, const PrinterCatalogue& printers,
                             std::string programName)
    : QDialog(parent), metafile_(metafile), documentName_(std::move(documentName)), callerRecord_(callerRecord),
      showSetup_(showSetup), printers_(printers), programName_(std::move(programName)) {
    settings_.page = PageSettings::Read(callerRecord_);
    BuildControls();
}

// Creates the widgets, then the connections. Widgets get no parent when they are made; they
// receive one, and with it an owner, when their layout is installed on a group box or on the
// dialog. Object names identify the controls independently of their visible text.
void CPrintPrevDlg::BuildControls() {
    setWindowTitle(QString::fromUtf8("Печать"));
    auto* controls = new QVBoxLayout;

    auto* printerRow = new QHBoxLayout;
    printerList_ = new QComboBox;
    printerList_->setObjectName("printerList");
    setupButton_ = new QPushButton(QString::fromUtf8("Настроить..."));
    setupButton_->setObjectName("setupButton");
    printerRow->addWidget(printerList_, 1);
    printerRow->addWidget(setupButton_);
    controls->addLayout(printerRow);

    auto* orientationBox = new QGroupBox;
    auto* orientationLayout = new QHBoxLayout(orientationBox);
    orientation_ = new QButtonGroup(this);
    AddRadio(orientation_, orientationLayout, "Портрет", PageSettings::kPortrait, "portrait");
    AddRadio(orientation_, orientationLayout, "Ландшафт", PageSettings::kLandscape, "landscape");
    controls->addWidget(orientationBox);

    auto* stretchBox = new QGroupBox;
    auto* stretchLayout = new QHBoxLayout(stretchBox);
    stretchToWidth_ = new QCheckBox(QString::fromUtf8("по горизонтали"));
    stretchToWidth_->setObjectName("stretchToWidth");
    stretchToHeight_ = new QCheckBox(QString::fromUtf8("по вертикали"));
    stretchToHeight_->setObjectName("stretchToHeight");
    proportional_ = new QCheckBox(QString::fromUtf8("пропорционально"));
    proportional_->setObjectName("proportional");
    stretchLayout->addWidget(stretchToWidth_);
    stretchLayout->addWidget(stretchToHeight_);
    stretchLayout->addWidget(proportional_);
    controls->addWidget(stretchBox);

    // Two separate groups, so one choice across and one choice down can be checked together;
    // ReadControls combines their ids into one alignment value.
    auto* alignBox = new QGroupBox;
    auto* alignLayout = new QGridLayout(alignBox);
    auto* acrossLayout = new QVBoxLayout;
    auto* downLayout = new QVBoxLayout;
    alignAcross_ = new QButtonGroup(this);
    AddRadio(alignAcross_, acrossLayout, "по левому полю", PageSettings::kAlignLeft, "alignLeft");
    AddRadio(alignAcross_, acrossLayout, "по центру (верт.)", PageSettings::kAlignCentreAcross, "alignCentreAcross");
    AddRadio(alignAcross_, acrossLayout, "по правому полю", PageSettings::kAlignRight, "alignRight");
    alignDown_ = new QButtonGroup(this);
    AddRadio(alignDown_, downLayout, "по верхнему полю", PageSettings::kAlignTop, "alignTop");
    AddRadio(alignDown_, downLayout, "по центру (гориз.)", PageSettings::kAlignCentreDown, "alignCentreDown");
    AddRadio(alignDown_, downLayout, "по нижнему полю", PageSettings::kAlignBottom, "alignBottom");
    alignLayout->addLayout(acrossLayout, 0, 0);
    alignLayout->addLayout(downLayout, 0, 1);
    controls->addWidget(alignBox);

    // The fields lie in a cross that mirrors the sheet: top and bottom in the middle column, left
    // and right at the sides. Values are tenths of a millimetre, so 100 is 10 mm.
    auto* marginBox = new QGroupBox(QString::fromUtf8("поля (0.1 мм)"));
    auto* marginLayout = new QGridLayout(marginBox);
    topMargin_ = AddMargin(marginLayout, 0, 1, "topMargin");
    leftMargin_ = AddMargin(marginLayout, 1, 0, "leftMargin");
    rightMargin_ = AddMargin(marginLayout, 1, 2, "rightMargin");
    bottomMargin_ = AddMargin(marginLayout, 2, 1, "bottomMargin");
    controls->addWidget(marginBox);

    auto* pagesBox = new QGroupBox;
    auto* pagesLayout = new QVBoxLayout(pagesBox);
    auto* typeLayout = new QHBoxLayout;
    pageType_ = new QButtonGroup(this);
    AddRadio(pageType_, typeLayout, "Все", static_cast<int>(PrintPrevSettings::PageType::All), "allPages");
    AddRadio(pageType_, typeLayout, "Текущая", static_cast<int>(PrintPrevSettings::PageType::Current), "currentPage");
    AddRadio(pageType_, typeLayout, "Номера", static_cast<int>(PrintPrevSettings::PageType::List), "listedPages");
    pagesLayout->addLayout(typeLayout);
    pageList_ = new QLineEdit;
    pageList_->setObjectName("pageList");
    pageList_->setToolTip(QString::fromUtf8("Введите номера или диапазоны страниц, разделенные запятыми. "
                                            "Например: 1, 3, 5 - 12"));
    pagesLayout->addWidget(pageList_);
    controls->addWidget(pagesBox);

    auto* buttons = new QHBoxLayout;
    auto* printButton = new QPushButton(QString::fromUtf8("Печать"));
    printButton->setObjectName("printButton");
    printButton->setDefault(true);
    auto* cancelButton = new QPushButton(QString::fromUtf8("Отмена"));
    cancelButton->setObjectName("cancelButton");
    auto* defaultsButton = new QPushButton(QString::fromUtf8("По умолчанию"));
    defaultsButton->setObjectName("defaultsButton");
    buttons->addWidget(printButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(defaultsButton);
    controls->addLayout(buttons);

    auto* previewColumn = new QVBoxLayout;
    previewArea_ = new QLabel;
    previewArea_->setObjectName("previewArea");
    previewArea_->setFrameShape(QFrame::Box);
    // The fixed size lets DrawPreview measure the area in OnInitDialog, before the dialog has been
    // shown and laid out.
    previewArea_->setFixedSize(360, 300);
    previewArea_->setMargin(2);
    previewArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewColumn->addWidget(previewArea_);
    auto* turnRow = new QHBoxLayout;
    previousButton_ = new QPushButton(QString::fromUtf8("< предыдущая"));
    previousButton_->setObjectName("previousButton");
    pageLabel_ = new QLineEdit;
    pageLabel_->setObjectName("pageLabel");
    pageLabel_->setReadOnly(true);
    pageLabel_->setAlignment(Qt::AlignCenter);
    nextButton_ = new QPushButton(QString::fromUtf8("cледующая >"));
    nextButton_->setObjectName("nextButton");
    turnRow->addWidget(previousButton_);
    turnRow->addWidget(pageLabel_);
    turnRow->addWidget(nextButton_);
    previewColumn->addLayout(turnRow);
    previewColumn->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(previewColumn);

    // All signals that lead to Refresh come from user action: editingFinished, clicked and
    // idClicked are not sent by setText or setChecked. WriteControls can therefore fill the
    // controls without starting a Refresh halfway, which would read a half-written state back into
    // settings_.
    for (QLineEdit* edit : {topMargin_, leftMargin_, rightMargin_, bottomMargin_})
        connect(edit, &QLineEdit::editingFinished, this, &CPrintPrevDlg::Refresh);
    connect(pageList_, &QLineEdit::editingFinished, this, &CPrintPrevDlg::Refresh);
    // Typing in the page list picks the matching page type at once, while the recount waits for
    // editingFinished. textEdited is not sent by setText, so filling the field from the settings
    // leaves the chosen type alone.
    connect(pageList_, &QLineEdit::textEdited, this, [this] { CheckButton(pageType_, 2); });
    for (QButtonGroup* group : {orientation_, alignAcross_, alignDown_, pageType_})
        connect(group, &QButtonGroup::idClicked, this, &CPrintPrevDlg::Refresh);
    for (QCheckBox* box : {stretchToWidth_, stretchToHeight_, proportional_})
        connect(box, &QCheckBox::clicked, this, &CPrintPrevDlg::Refresh);
    connect(previousButton_, &QPushButton::clicked, this, [this] { TurnPage(-1); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { TurnPage(1); });
    connect(setupButton_, &QPushButton::clicked, this, [this] { PrinterSetup(true); });
    connect(printButton, &QPushButton::clicked, this, &CPrintPrevDlg::OnPrint);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(defaultsButton, &QPushButton::clicked, this, &CPrintPrevDlg::OnDefaults);
}

// The modal loop starts only after a successful OnInitDialog, which needs at least one printer;
// otherwise the caller gets the same result as for a cancelled dialog.
int CPrintPrevDlg::Show() {
    if (!OnInitDialog())
        return QDialog::Rejected;
    return exec();
}

// The order matters: the printer list must be filled before a printer is opened, since
// CreatePrinterDC takes the selected name, and the settings must be loaded before the pages are
// counted and drawn.
bool CPrintPrevDlg::OnInitDialog() {
    currentPage_ = 1;
    QStringList names = printers_.Names();
    if (names.isEmpty()) {
        ShowMessage(Text(sheetout_strings::kNoPrinterInstalled), Text(sheetout_strings::kErrorCaption),
                    QMessageBox::Critical, nullptr);
        return false;
    }
    names.sort(Qt::CaseInsensitive);
    printerList_->addItems(names);
    // Only the part before the first comma is the printer's name: "Office,winspool,Ne00:" is
    // looked up as "Office". findText gives -1 when no entry starts with it, and the maximum then
    // turns that into the first entry.
    const QString defaultName = printers_.DefaultName().section(',', 0, 0);
    printerList_->setCurrentIndex(std::max(0, printerList_->findText(defaultName, Qt::MatchStartsWith)));
    // Opens the selected printer without showing its properties.
    PrinterSetup(false);
    if (!settings_.LoadSettings(programName_))
        settings_.SetDefaults();
    WriteControls();
    CountPages();
    setupButton_->setVisible(showSetup_);
    DrawPreview();
    return true;
}

// Virtual so that a subclass can take over the messages; every message of the dialog goes through
// here.
void CPrintPrevDlg::ShowMessage(const QString& text, const QString& caption, QMessageBox::Icon icon, QWidget* owner) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

// Returns the printer for the current selection, opening it on first use or after the selection
// changed, so a new choice takes effect at the next call. The reference is valid only until a call
// that opens another printer, because that replaces printer_.
QPrinter& CPrintPrevDlg::CreatePrinterDC() {
    // The printer settings belong to one printer: another selection gets that printer's own.
    const QString selected = printerList_->currentText();
    if (!printer_ || selected != printerName_) {
        printer_ = printers_.Open(selected);
        printerName_ = selected;
    }
    // Applied on every call, so settings_ decides the orientation, also for a printer that was
    // just opened.
    printer_->setPageOrientation(settings_.page.orientation == PageSettings::kLandscape ? QPageLayout::Landscape
                                                                                        : QPageLayout::Portrait);
    return *printer_;
}

// With false it only makes sure that the printer is open; with true it also lets the user change
// the page setup, and does nothing more if that is cancelled.
void CPrintPrevDlg::PrinterSetup(bool showProperties) {
    QPrinter& printer = CreatePrinterDC();
    if (!showProperties)
        return;
    QPageSetupDialog properties(&printer, this);
    if (properties.exec() != QDialog::Accepted)
        return;
    // The orientation must be copied into settings_ first: the calls below go through
    // CreatePrinterDC, which would otherwise set the printer back to the old one.
    settings_.page.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? PageSettings::kLandscape
                                                                                              : PageSettings::kPortrait;
    WriteControls();
    CountPages();
    DrawPreview();
}

// Copies the controls into settings_ without checking the values; whether the margins leave room
// shows later in CountPages, and whether the page list is valid in SelectPages.
void CPrintPrevDlg::ReadControls() {
    PageSettings& page = settings_.page;
    page.leftMargin = MarginOf(leftMargin_);
    page.rightMargin = MarginOf(rightMargin_);
    page.topMargin = MarginOf(topMargin_);
    page.bottomMargin = MarginOf(bottomMargin_);
    // Anything but a checked portrait button counts as landscape.
    page.orientation =
        orientation_->checkedId() == PageSettings::kPortrait ? PageSettings::kPortrait : PageSettings::kLandscape;
    // The choices are merged as bits. checkedId() is -1 when no button is checked, and OR-ing that
    // in would set every bit, so it is raised to 0 first.
    page.alignment =
        static_cast<std::uint16_t>(std::max(alignAcross_->checkedId(), 0) | std::max(alignDown_->checkedId(), 0) |
                                   (proportional_->isChecked() ? PageSettings::kStretchProportional : 0));
    page.stretchToWidth = stretchToWidth_->isChecked() ? 1 : 0;
    page.stretchToHeight = stretchToHeight_->isChecked() ? 1 : 0;
    settings_.pageType = static_cast<PrintPrevSettings::PageType>(std::max(pageType_->checkedId(), 0));
    settings_.pagesText = pageList_->text().toStdString();
    // Proportional stretching locks the two single directions, but their check marks are kept and
    // still stored, so they return when it is switched off.
    stretchToWidth_->setEnabled(!proportional_->isChecked());
    stretchToHeight_->setEnabled(!proportional_->isChecked());
}

// The counterpart of ReadControls, needed after settings_ was changed other than through the
// controls: on loading, on defaults and after the printer's page setup.
void CPrintPrevDlg::WriteControls() {
    const PageSettings& page = settings_.page;
    leftMargin_->setText(QString::number(page.leftMargin));
    rightMargin_->setText(QString::number(page.rightMargin));
    topMargin_->setText(QString::number(page.topMargin));
    bottomMargin_->setText(QString::number(page.bottomMargin));
    CheckButton(orientation_,
                page.orientation == PageSettings::kLandscape ? PageSettings::kLandscape : PageSettings::kPortrait);
    // Each button's id is tested as a bit of the alignment value; both groups are exclusive, so
    // checking one button releases the other two.
    for (QButtonGroup* group : {alignAcross_, alignDown_}) {
        for (QAbstractButton* button : group->buttons())
            button->setChecked(page.alignment & group->id(button));
    }
    const bool proportional = page.alignment & PageSettings::kStretchProportional;
    proportional_->setChecked(proportional);
    stretchToWidth_->setChecked(page.stretchToWidth);
    stretchToHeight_->setChecked(page.stretchToHeight);
    stretchToWidth_->setEnabled(!proportional);
    stretchToHeight_->setEnabled(!proportional);
    CheckButton(pageType_, static_cast<int>(settings_.pageType));
    // Without a stored list the field keeps its present text; a stored empty list clears it.
    if (settings_.pagesText)
        pageList_->setText(QString::fromStdString(*settings_.pagesText));
    // Passes the orientation just written on to the printer.
    CreatePrinterDC();
}

// Gives no grid when the margins leave nothing printable; other exceptions pass through. Callers
// choose the image size: PrintSizeOf for counting and printing, PreviewSizeOf for the preview.
std::optional<PageGrid> CPrintPrevDlg::LayOut(ImageSize image) {
    try {
        PageGrid grid(page_drawing::CapsOf(CreatePrinterDC()), settings_.page, image);
        grid.Stretch(settings_.page.stretchToWidth, settings_.page.stretchToHeight,
                     settings_.page.alignment & PageSettings::kStretchProportional);
        return grid;
    } catch (const PageGrid::NoPrintableArea&) {
        return std::nullopt;
    }
}

// A grid of 3 pages across and 2 down gives 6 pages, and a current page of 9 is pulled back to 6.
// Without a grid the total is 0, yet the current page stays at 1, so it is valid again once the
// margins are mended.
void CPrintPrevDlg::CountPages() {
    const auto grid = LayOut(page_drawing::PrintSizeOf(metafile_));
    totalPages_ = grid ? grid->PagesAcross() * grid->PagesDown() : 0;
    currentPage_ = std::max(std::min(currentPage_, totalPages_), 1);
    UpdatePageLabel();
}

// With no pages the label reads "0/0" and both buttons are disabled, since the current page is
// then 1 and the total 0.
void CPrintPrevDlg::UpdatePageLabel() {
    pageLabel_->setText(QString("%1/%2").arg(totalPages_ == 0 ? 0 : currentPage_).arg(totalPages_));
    previousButton_->setEnabled(currentPage_ > 1);
    nextButton_->setEnabled(currentPage_ < totalPages_);
}

void CPrintPrevDlg::DrawPreview() {
    // The 4 pixels are the label's margin of 2 on each side, which contentsRect() does not take
    // off.
    const QSize area = previewArea_->contentsRect().size() - QSize(4, 4);
    // currentPage_ counts from 1 and the painter's page index from 0. The grid may be absent here,
    // when the margins leave no room.
    preview_ = preview_painter::DrawPreview(area, page_drawing::CapsOf(CreatePrinterDC()),
                                            LayOut(page_drawing::PreviewSizeOf(metafile_)), settings_.page, metafile_,
                                            currentPage_ - 1, palette());
    previewArea_->setPixmap(QPixmap::fromImage(preview_));
}

// ReadControls comes first because counting and drawing look at settings_, not at the controls;
// counting comes before drawing because it may move the current page.
void CPrintPrevDlg::Refresh() {
    ReadControls();
    CountPages();
    DrawPreview();
}

// Stops at both ends: a step of 1 from page 6 of 6 stays on 6. The grid does not change, so no
// recount is needed.
void CPrintPrevDlg::TurnPage(int step) {
    currentPage_ = std::max(std::min(currentPage_ + step, totalPages_), 1);
    UpdatePageLabel();
    DrawPreview();
}

// Changes only this dialog's state; the caller's record and the remembered settings follow when
// the user prints.
void CPrintPrevDlg::OnDefaults() {
    settings_.SetDefaults();
    WriteControls();
    CountPages();
    DrawPreview();
}

// Needs fresh settings_ and totalPages_, so ReadControls and CountPages must have run. An empty
// vector stands for all pages, which PrintSelected expands, and differs from no value, which
// refuses the choice. The current page 3 becomes index 2.
std::optional<std::vector<int>> CPrintPrevDlg::SelectPages() const {
    switch (settings_.pageType) {
    case PrintPrevSettings::PageType::All:
        return std::vector<int>();
    case PrintPrevSettings::PageType::Current:
        return std::vector<int>{currentPage_ - 1};
    case PrintPrevSettings::PageType::List:
        return page_list::ParsePageList(settings_.pagesText.value_or(std::string()), totalPages_);
    }
    return std::nullopt;
}

HRESULT CPrintPrevDlg::PrintSelected(const std::vector<int>& pages) {
    // Laid out with the same image size as in CountPages, so page numbers mean the same here as in
    // the count the user saw.
    const auto grid = LayOut(page_drawing::PrintSizeOf(metafile_));
    if (!grid)
        return print_result::kNoPageSettings;
    const std::vector<int> printed =
        pages.empty() ? sheet_printer::AllPages(std::max(grid->PagesAcross(), 1), std::max(grid->PagesDown(), 1))
                      : pages;
    // PrintPages is given the list and a callback that draws one page; the alignment offset is
    // worked out afresh for each page.
    return sheet_printer::PrintPages(
        CreatePrinterDC(), documentName_.c_str(), printed, [&](QPainter& painter, int page) {
            const PageGrid::Offset offset = grid->AlignmentOffset(page, settings_.page);
            page_drawing::DrawMetafilePage(painter, metafile_, *grid, page, static_cast<int>(offset.x),
                                           static_cast<int>(offset.y));
        });
}

// Checks first and acts afterwards: with no printable page or a refused page list the dialog stays
// open for correction. Once printing has been tried the dialog closes, even if it failed and a
// message was shown.
void CPrintPrevDlg::OnPrint() {
    // Read and counted again, so the checks below use what the controls hold now and a current
    // page beyond the new total is pulled back before it is selected.
    ReadControls();
    CountPages();
    if (totalPages_ == 0) {
        // The margins leave no room to print on: let the user mend them.
        ShowMessage(ResultText(print_result::kNoPageSettings), Text(sheetout_strings::kErrorCaption),
                    QMessageBox::Warning, this);
        return;
    }
    const auto pages = SelectPages();
    if (!pages) {
        ShowMessage(Text(sheetout_strings::kInvalidPageRange), Text(sheetout_strings::kErrorCaption),
                    QMessageBox::Warning, this);
        return;
    }
    // The caller gets the settings only once they are accepted, so a refused list and "Отмена" leave its record.
    settings_.page.Write(callerRecord_);
    const HRESULT result = PrintSelected(*pages);
    if (result != print_result::kPrinted)
        ShowMessage(ResultText(result), Text(sheetout_strings::kErrorCaption), QMessageBox::Warning, this);
    try {
        // Saved whatever the print result was. A registry failure is only logged, as the print
        // attempt is already over and remembering the settings is not needed for it.
        settings_.SaveSettings(programName_);
    } catch (const win::RegistryKey::Error& error) {
        qWarning("The print settings were not saved: %s", error.what());
    }
    accept();
}

} // namespace sheetout
