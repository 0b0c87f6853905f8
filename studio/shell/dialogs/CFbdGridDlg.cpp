/*
 * Edits the display, snapping, steps and colour of a grid on the dialog's own copy of the values.
 * The check boxes and step fields are read into values_ only when accept gets no refusal for the
 * steps, while a chosen colour is stored at once so that the swatch can show it. The values are
 * therefore final only after OK.
 */
#include "studio/shell/dialogs/CFbdGridDlg.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "platform/ui/widgets/SpinButtons.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

constexpr QSize SwatchSize(40, 18);

// Red is in the lowest byte: 0x00FF8040 gives red 64, green 128, blue 255. The top byte is
// ignored, and ToRgb is the inverse for the other three.
QColor ToColor(std::uint32_t rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

std::uint32_t ToRgb(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

std::optional<std::uint32_t> AskColor(QWidget* parent) {
    // The chooser opens fully, any colour allowed, with black preselected.
    const QColor chosen = QColorDialog::getColor(Qt::black, parent, QStringLiteral("Цвет"));
    // An invalid colour means the chooser was cancelled. Black is different: it is valid and
    // returns 0.
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return ToRgb(chosen);
}

QLineEdit* StepEdit(int step, const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(QString::number(step), parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

QHBoxLayout* StepRow(QLineEdit& edit, ui::SpinButtons& spin) {
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(&edit);
    row->addWidget(&spin);
    return row;
}

} // namespace

// The spin buttons are built on the dereferenced edit fields, so the fields must be declared
// before them in the class, members being initialised in that order. The default chooser ignores
// the colour passed to it.
CFbdGridDlg::CFbdGridDlg(const GridValues& values, QWidget* parent)
    : QDialog(parent), values_(values), showGrid_(new QCheckBox(QStringLiteral("Показать сетку"), this)),
      attach_(new QCheckBox(QStringLiteral("Привязать к сетке"), this)),
      horisontal_(StepEdit(values.horisontalStep, "1030", this)),
      vertical_(StepEdit(values.verticalStep, "1032", this)),
      horisontalSpin_(new ui::SpinButtons(*horisontal_, {GridSteps::Minimum, GridSteps::Maximum}, this)),
      verticalSpin_(new ui::SpinButtons(*vertical_, {GridSteps::Minimum, GridSteps::Maximum}, this)),
      colorButton_(new QPushButton(QStringLiteral("..."), this)), swatch_(new QLabel(this)),
      chooseColor_([this](std::uint32_t) { return AskColor(this); }) {
    setWindowTitle(QStringLiteral("Сетка"));
    showGrid_->setChecked(values.showGrid);
    attach_->setChecked(values.attachToGrid);
    swatch_->setFixedSize(SwatchSize);
    swatch_->setFrameShape(QFrame::Box);
    colorButton_->setFixedWidth(30);

    horisontalSpin_->setObjectName(QStringLiteral("1080"));
    verticalSpin_->setObjectName(QStringLiteral("1154"));
    auto* steps = new QFormLayout;
    steps->addRow(QStringLiteral("По горизонтали:"), StepRow(*horisontal_, *horisontalSpin_));
    steps->addRow(QStringLiteral("По вертикали:"), StepRow(*vertical_, *verticalSpin_));
    auto* color = new QHBoxLayout;
    color->addWidget(new QLabel(QStringLiteral("Цвет сетки:"), this));
    color->addWidget(swatch_);
    color->addWidget(colorButton_);
    color->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(showGrid_);
    layout->addWidget(attach_);
    layout->addLayout(steps);
    layout->addLayout(color);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
    connect(colorButton_, &QPushButton::clicked, this, &CFbdGridDlg::ChooseColor);
    PaintSwatch();
}

void CFbdGridDlg::ChooseColor() {
    // No value means the choice was cancelled, and the colour stays.
    if (const std::optional<std::uint32_t> chosen = chooseColor_(values_.color)) {
        values_.color = *chosen;
        PaintSwatch();
    }
}

// The swatch shows a colour inside its frame; a colour of 0 leaves it empty, black being the value of none.
void CFbdGridDlg::PaintSwatch() {
    // A new pixmap has undefined content, so it is cleared before the colour is drawn.
    QPixmap picture(SwatchSize);
    picture.fill(Qt::transparent);
    if (values_.color != 0) {
        // The painter has to be gone before the pixmap is handed to the label, which the end of
        // this block ensures. One pixel is left free on each side: 40 by 18 becomes 38 by 16.
        QPainter painter(&picture);
        painter.fillRect(QRect(QPoint(0, 0), SwatchSize).adjusted(1, 1, -1, -1), ToColor(values_.color));
    }
    swatch_->setPixmap(picture);
}

void CFbdGridDlg::accept() {
    // Both arguments are strings, the vertical one first, so a swap would compile unnoticed. On a
    // refusal nothing is stored and the dialog stays open with the focus on the refused field.
    const GridStepsResult steps = CheckGridSteps(vertical_->text().toStdString(), horisontal_->text().toStdString());
    if (steps.refusal) {
        ShowRefusal(*steps.refusal);
        (steps.refusedVertical ? vertical_ : horisontal_)->setFocus();
        return;
    }
    values_.showGrid = showGrid_->isChecked();
    values_.attachToGrid = attach_->isChecked();
    values_.verticalStep = steps.verticalStep;
    values_.horisontalStep = steps.horisontalStep;
    QDialog::accept();
}

} // namespace studio
