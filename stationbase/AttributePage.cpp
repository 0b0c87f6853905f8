/*
 * Shows the attribute rows it is given and turns clicks, the space bar and ended edits into
 * valueChanged. Show fills the whole page and UpdateRow replaces one row; both draw the value cell
 * through SetValueCell. rows_ keeps a copy of what is shown, and the handlers consult it to decide
 * whether a cell may change, so grid row r must stand for rows_[r - 1]. An edit never alters rows_
 * here: the receiver of the signal has to call UpdateRow or Show before a check box looks changed.
 */
#include "stationbase/AttributePage.h"

#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/CGridCtrl.h"
#include "stationbase/StationBasePresenter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace stationbase {

namespace {

constexpr ui::COLORREF DisabledText = 0x808080;
constexpr ui::COLORREF NormalText = ui::CLR_DEFAULT;

// A check box drawn as a character, so that the grid paints it as any text and the font decides its look.
const char* CheckBoxText(bool checked) {
    // For display only: the value reported for the box is "-1" or "0", never this character.
    return checked ? "☑" : "☐";
}

// The list entries end with a line feed, which a cell cannot show.
std::string EntryText(const std::string& entry) {
    // At most one line feed is cut: "A\n" gives "A", while an entry without one, or an empty one,
    // comes back as it is.
    return entry.ends_with('\n') ? entry.substr(0, entry.size() - 1) : entry;
}

} // namespace

AttributePage::AttributePage(QWidget* parent) : QWidget(parent) {
    title_ = new QLabel(this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFixedHeight(23);
    grid_ = new ui::CGridCtrl(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(title_);
    layout->addWidget(grid_, 1);

    ui::GridModel& model = grid_->Model();
    model.SetColumnCount(4);
    model.SetRowCount(1);
    model.SetFixedRowCount(1);
    const struct {
        const char* title;
        int width;
    } columns[] = {{"Номер атрибута", 100}, {"Имя атрибута", 350}, {"Тип", 100}, {"Значение", 150}};
    for (int col = 0; col < 4; ++col) {
        model.SetItemText(0, col, columns[col].title);
        model.SetColumnWidth(col, columns[col].width);
        model.SetItemFormat(0, col, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
    }
    // Sorting would move grid rows out of the order of rows_, and an edit would then be reported
    // for the wrong attribute.
    model.Settings().sortOnClick = false;
    connect(grid_, &ui::CGridCtrl::notify, this, &AttributePage::OnGridNotify);
    // The filter sees a key press before the grid does. A space that toggles a box is consumed;
    // every other key goes on to the grid.
    grid_->installEventFilter(this);
}

bool AttributePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const ui::CCellID focus = grid_->Model().GetFocusCell();
        if (focus.col == ValueColumn && ToggleCheckBox(focus.row)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AttributePage::ToggleCheckBox(int gridRow) {
    // The title row gives -1 and is refused by the test below.
    const int index = gridRow - 1;
    if (index < 0 || index >= static_cast<int>(rows_.size())) {
        return false;
    }
    const AttributeRow& content = rows_[static_cast<std::size_t>(index)];
    if (!content.enabled || content.kind != CellKind::CheckBox) {
        return false;
    }
    // Reports the opposite of the stored state without storing it: a checked box sends "0". A
    // receiver may call UpdateRow or Show during the emit and so replace rows_, therefore content
    // must not be used after this line.
    emit valueChanged(index, content.checked ? "0" : "-1");
    return true;
}

QString AttributePage::Title() const {
    return title_->text();
}

void AttributePage::Show(const std::string& title, const std::vector<AttributeRow>& rows) {
    title_->setText(QString::fromStdString(title));
    rows_ = rows;
    ui::GridModel& model = grid_->Model();
    grid_->SetRedraw(false);
    // Cutting the grid back to its title row first drops the previous variable's rows, so their
    // cells are not taken over by the new ones.
    model.SetRowCount(1);
    model.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int gridRow = GridRow(row);
        model.SetItemText(gridRow, 0, std::to_string(rows[row].number));
        model.SetItemText(gridRow, 1, rows[row].name);
        model.SetItemText(gridRow, 2, rows[row].typeName);
        for (int col = 0; col < ValueColumn; ++col) {
            // The flag is added to the state the cell already has, so its other bits survive.
            model.SetItemState(gridRow, col, model.GetItemState(gridRow, col) | ui::CellReadOnly);
            model.SetItemFormat(gridRow, col, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
        }
        SetValueCell(gridRow, rows[row]);
    }
    grid_->SetRedraw(true, true);
}

void AttributePage::UpdateRow(std::size_t row, const AttributeRow& content) {
    if (row >= rows_.size()) {
        return;
    }
    rows_[row] = content;
    SetValueCell(GridRow(row), content);
    grid_->Refresh();
}

void AttributePage::SetValueCell(int gridRow, const AttributeRow& content) {
    ui::GridModel& model = grid_->Model();
    if (content.kind == CellKind::List) {
        // The cell must become a combo before it is fetched, because the static_cast on the next
        // line does not check the type.
        model.SetCellType(gridRow, ValueColumn, [] { return std::make_unique<ui::CGridCellCombo>(); });
        auto* combo = static_cast<ui::CGridCellCombo*>(model.GetCell(gridRow, ValueColumn));
        std::vector<std::string> entries;
        for (const std::string& entry : StationBasePresenter::ManualTypeEntries()) {
            entries.push_back(EntryText(entry));
        }
        combo->SetOptions(entries);
        combo->SetStyle(ui::CBS_DROPDOWNLIST);
    }
    std::string text = content.value;
    if (content.kind == CellKind::CheckBox) {
        text = CheckBoxText(content.checked);
    } else if (content.kind == CellKind::List) {
        const auto& entries = StationBasePresenter::ManualTypeEntries();
        // The index is used only for an enabled row and within the list: with three entries, 0 to
        // 2 pick an entry, while -1 or 3 fall back to the row's own value text.
        text = content.enabled && content.listIndex >= 0 && content.listIndex < static_cast<int>(entries.size())
                   ? EntryText(entries[static_cast<std::size_t>(content.listIndex)])
                   : content.value;
    }
    model.SetItemText(gridRow, ValueColumn, text);
    model.SetItemFormat(gridRow, ValueColumn, ui::DT_LEFT | ui::DT_VCENTER | ui::DT_SINGLELINE);
    // A check box is toggled by a click, never typed into.
    const bool readOnly = !content.enabled || content.kind == CellKind::CheckBox;
    // The read-only bit is cleared before it is decided anew; otherwise a row that UpdateRow
    // switches from greyed to enabled would stay locked.
    const std::uint32_t state = model.GetItemState(gridRow, ValueColumn) & ~ui::CellReadOnly;
    model.SetItemState(gridRow, ValueColumn, readOnly ? state | ui::CellReadOnly : state);
    model.SetItemFgColour(gridRow, ValueColumn, content.enabled ? NormalText : DisabledText);
}

void AttributePage::OnGridNotify(int code, int row, int col) {
    const int index = row - 1;
    if (col != ValueColumn || index < 0 || index >= static_cast<int>(rows_.size())) {
        return;
    }
    const AttributeRow& content = rows_[static_cast<std::size_t>(index)];
    if (code == ui::NotifyClick) {
        // Called for a click on any value cell; ToggleCheckBox itself turns away greyed rows and
        // those of another kind.
        ToggleCheckBox(row);
    } else if (code == ui::NotifyEndEdit && content.enabled && content.kind != CellKind::CheckBox) {
        const std::string_view text = grid_->Model().GetItemText(row, col);
        // fromUtf8 copies the text, so the receiver may rewrite the cell while it handles the
        // signal.
        emit valueChanged(index, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

} // namespace stationbase
