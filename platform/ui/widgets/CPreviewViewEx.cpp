/*
 * Wraps Qt's print preview widget in a dialog with a row of command buttons. Each button calls
 * RunCommand with its id, which acts on the preview and then has UpdateButtons bring the enabled
 * states and the page mode caption into line. The preview draws its pages through the painter
 * passed in, while real printing goes through a separate callback. Changes reported by the preview
 * itself also lead to UpdateButtons.
 */
#include "platform/ui/widgets/CPreviewViewEx.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr double ZoomStep = 1.25;

struct BarButton {
    std::uint32_t command;
    const char* caption;
    int width; // dialog units of the bar
};
// The order here is the order on the screen, whereas buttons_ is indexed by command id. The
// OnePage caption names the mode a click switches to, so it starts as two pages.
constexpr BarButton Bar[] = {
    {CPreviewViewEx::Print, "Печать", 50},
    {CPreviewViewEx::PreviousPage, "Предыдущая страница", 96},
    {CPreviewViewEx::NextPage, "Следующая страница", 96},
    {CPreviewViewEx::ZoomIn, "Приблизить", 50},
    {CPreviewViewEx::ZoomOut, "Отодвинуть", 50},
    {CPreviewViewEx::OnePage, "Две страницы", 62},
    {CPreviewViewEx::Close, "Закрыть", 50},
};
constexpr const char* OnePageText = " Одна страница";
constexpr const char* TwoPagesText = "Две страницы";
constexpr double DialogUnitToPixels = 1.75;

} // namespace

CPreviewViewEx::CPreviewViewEx(QPrinter& printer, PagePainter paint, PrintCommand print, QWidget* parent)
    : QDialog(parent), preview_(new QPrintPreviewWidget(&printer, this)), print_(std::move(print)) {
    setWindowTitle(QStringLiteral("Предварительный просмотр"));
    auto* bar = new QHBoxLayout;
    for (const BarButton& definition : Bar) {
        auto* button = new QPushButton(QString::fromUtf8(definition.caption), this);
        buttons_[definition.command - Close] = button;
        // The product is cut to whole pixels: 50 units give 87.5 and so 87, while 96 give 168.
        button->setMinimumWidth(static_cast<int>(definition.width * DialogUnitToPixels));
        // Push buttons in a dialog are auto-default, so Enter could otherwise set off a command
        // such as printing.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, command = definition.command] { RunCommand(command); });
        bar->addWidget(button);
    }
    bar->addStretch();
    // The painter is captured by value, so the connection keeps its own copy after the constructor
    // returns.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [paint](QPrinter* target) { paint(*target); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &CPreviewViewEx::UpdateButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(preview_, 1);
    preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The buttons and both connections have to be in place by now: generating the pages asks for
    // painting, and UpdateButtons uses the buttons without a null check.
    preview_->updatePreview();
    resize(900, 700);
}

QPushButton* CPreviewViewEx::GetButton(std::uint32_t command) const {
    // The range is checked before the subtraction, since ids are unsigned and a smaller one would
    // wrap round to a huge index.
    return command >= Close && command <= ZoomOut ? buttons_[command - Close] : nullptr;
}

void CPreviewViewEx::ClosePreview() {
    accept();
}

void CPreviewViewEx::RunCommand(std::uint32_t command) {
    switch (command) {
    case Close:
        ClosePreview();
        break;
    case Print:
        // Printing is finished or given up by the callback before the preview closes.
        print_();
        ClosePreview();
        break;
    case PreviousPage:
        // With two pages on the screen a step moves by the whole pair.
        preview_->setCurrentPage(preview_->currentPage() - (twoPages_ ? 2 : 1));
        break;
    case NextPage:
        preview_->setCurrentPage(preview_->currentPage() + (twoPages_ ? 2 : 1));
        break;
    case ZoomIn:
        preview_->zoomIn(ZoomStep);
        break;
    case ZoomOut:
        preview_->zoomOut(ZoomStep);
        break;
    case OnePage:
        twoPages_ = !twoPages_;
        preview_->setViewMode(twoPages_ ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
        break;
    default:
        // An unknown id leaves the preview and the buttons as they are.
        return;
    }
    UpdateButtons();
}

void CPreviewViewEx::UpdateButtons() {
    const int page = preview_->currentPage();
    GetButton(PreviousPage)->setEnabled(page > 1);
    // In the two-page mode the page after the current one is visible already. Of 4 pages, page 3
    // shows 3 and 4, and 3 + 1 < 4 is false, so there is no next; in the one-page mode 3 < 4
    // allows it.
    GetButton(NextPage)->setEnabled(page + (twoPages_ ? 1 : 0) < preview_->pageCount());
    GetButton(OnePage)->setText(QString::fromUtf8(twoPages_ ? OnePageText : TwoPagesText));
    // With two pages on the screen the second one has to exist.
    GetButton(OnePage)->setEnabled(twoPages_ || preview_->pageCount() > 1);
}

} // namespace ui
