/*
 * Joins the grid's model and its helpers to a Qt widget. Qt events are translated into the grid's
 * own keys, points and modifiers and handed to the keyboard, mouse and geometry helpers; the
 * results they return are then applied here as scrolling, commands, editors and repaints. The
 * model reports its changes back through the OnGrid... methods. Positions live in the geometry and
 * are copied to Qt's scroll bars by SyncScrollBars, so code that moves the geometry must call it.
 * An open in-place editor is ended before anything that would move or remove its cell.
 */
#include "platform/ui/grid/CGridCtrl.h"

#include "platform/ui/grid/CInPlaceList.h"
#include "platform/ui/grid/CTitleTip.h"
#include "platform/ui/grid/GridCellPainter.h"
#include "platform/ui/grid/GridFonts.h"
#include "platform/ui/grid/GridPrintService.h"
#include "platform/ui/grid/GridPrinter.h"
#include "platform/ui/grid/GridTextFile.h"
#include "platform/ui/grid/InPlaceEditors.h"
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace ui {

namespace {

std::unique_ptr<GridModel> OwnModel(QWidget& widget) {
    return std::make_unique<GridModel>(&QtGridTextMetrics::Shared(), QtGridTextMetrics::FromQFont(widget.font()));
}

GridPoint ToGridPoint(const QPointF& point) {
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

GridModifiers ModifiersOf(Qt::KeyboardModifiers modifiers) {
    return {(modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0};
}

QRect ToQRect(const GridRect& rect) {
    // Built from two corner points because Qt then counts both as inside: left 10 and right 19
    // make a rectangle 10 wide.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom));
}

// The grid's own key code of a Qt key; 0 for keys it has no use for.
unsigned KeyCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Left:
        return VK_LEFT;
    // Qt reports Shift+Tab as a key of its own; keyPressEvent gives the direction back by setting
    // the shift modifier.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_F2:
        return VK_F2;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Insert:
        return VK_INSERT;
    default:
        // Qt's codes for A to Z are the codes of the capital letters, so they can be passed on
        // unchanged.
        return event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z ? static_cast<unsigned>(event.key()) : 0;
    }
}

} // namespace

// The helpers are built from *model_, so the model has to be in place before them. A model passed
// in is owned by the grid from here on; for null the grid makes one with the widget's font.
CGridCtrl::CGridCtrl(QWidget* parent, std::unique_ptr<GridModel> model)
    : QAbstractScrollArea(parent), model_(model ? std::move(model) : OwnModel(*this)), geometry_(*model_),
      keyboard_(*model_, geometry_), mouse_(*model_, geometry_, keyboard_),
      commands_(
          *model_, [this] { return geometry_.GetTopLeftNonFixedCell(); }, this),
      dropTarget_(*model_,
                  [this](QPoint point) {
                      return geometry_.GetCellFromPt({point.x(), point.y()}, false);
                  }),
      titleTip_(new CTitleTip(viewport())) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only with a button held, and neither the sizing cursor
    // nor the title tips would work.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the viewport before painting, so paintEvent has to fill the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The bars start hidden; whether one is shown is decided by the geometry and carried out in
    // SyncScrollBars, not by Qt.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    geometry_.SetScrollBarExtents(extent, extent);
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(SB_HORZ, action); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnScrollAction(SB_VERT, action); });
    ApplySystemColours();
    model_->Settings().mouseScrollLines = QApplication::wheelScrollLines();
    model_->SetListener(this);
    dropTarget_.Register(viewport());
}

CGridCtrl::~CGridCtrl() {
    // An editor still open ends with its cell still there.
    delete editor_.data();
    // The model must not call back into a grid whose members are about to be destroyed.
    model_->SetListener(nullptr);
}

void CGridCtrl::SetReservedNames(const ReservedNames& reserved) {
    // Only the address is kept, so the names must outlive their use by the grid; OpenEditor reads
    // them through this pointer.
    reserved_ = &reserved;
    commands_.SetReservedNames(reserved);
    dropTarget_.SetReservedNames(reserved);
}

void CGridCtrl::ApplySystemColours() {
    const QPalette& colours = palette();
    GridSystemColours system;
    system.windowText = FromQColor(colours.color(QPalette::Text));
    system.window = FromQColor(colours.color(QPalette::Base));
    system.face3d = FromQColor(colours.color(QPalette::Button));
    system.shadow3d = FromQColor(colours.color(QPalette::Dark));
    model_->OnSysColorChange(system);
}

// The default cells take the window's font, so every cell without a font of its own follows it, and so do the
// sizes of new rows and columns.
void CGridCtrl::ApplyFont() {
    const GridFont font = QtGridTextMetrics::FromQFont(this->font());
    // An unchanged font must not end an edit in progress or set the default cells again.
    if (font == GetGridFont(*model_))
        return;
    EndEditing();
    SetGridFont(*model_, font);
}

void CGridCtrl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        ApplySystemColours();
    else if (event->type() == QEvent::FontChange)
        ApplyFont();
    QAbstractScrollArea::changeEvent(event);
}

// Model changes

void CGridCtrl::OnGridNotify(GridNotifyCode code, CCellID cell) {
    emit notify(code, cell.row, cell.col);
}

void CGridCtrl::OnGridCellChanged(CCellID cell) {
    // A cell scrolled out of sight needs no repaint; it is drawn from the model when it comes into
    // view.
    if (!geometry_.IsCellVisible(cell))
        return;
    // The repainted area reaches one pixel further right and down, so that what is drawn on the
    // cell's border is renewed too.
    if (const std::optional<GridRect> rect = geometry_.GetCellRect(cell.row, cell.col))
        viewport()->update(ToQRect(*rect).adjusted(0, 0, 1, 1));
}

void CGridCtrl::OnGridChanged() {
    // The order matters: the geometry works out ranges and positions from the changed model first,
    // and only then are they copied to Qt's bars.
    geometry_.UpdateScrollBars();
    SyncScrollBars();
    viewport()->update();
}

void CGridCtrl::SetRedraw(bool allow, bool resetScrollBars) {
    model_->Settings().allowDraw = allow;
    if (allow)
        Refresh();
    // The bars are brought up to date even while drawing is off, since their ranges depend on the
    // rows and columns, not on painting.
    if (resetScrollBars) {
        geometry_.UpdateScrollBars();
        SyncScrollBars();
    }
}

void CGridCtrl::Refresh() {
    if (model_->Settings().allowDraw)
        viewport()->update();
}

void CGridCtrl::SetGridLines(int mode) {
    model_->Settings().gridLines = mode;
    Refresh();
}

QRect CGridCtrl::CellRect(int row, int col) const {
    const std::optional<GridRect> rect = geometry_.GetCellRect(row, col);
    // A cell without a rectangle gives a null QRect; OnEditCell and ShowTitleTip test for that
    // with isEmpty.
    return rect ? ToQRect(*rect) : QRect();
}

void CGridCtrl::EnsureVisible(int row, int col) {
    geometry_.EnsureVisible(row, col);
    SyncScrollBars();
    viewport()->update();
}

// Printing and the text file

QString CGridCtrl::TitleOfWindowAround() const {
    // The search starts at the parent, so a title on the grid itself is not used, and goes
    // outwards to the first window that has one.
    for (const QWidget* window = parentWidget(); window; window = window->parentWidget())
        if (!window->windowTitle().isEmpty())
            return window->windowTitle();
    return {};
}

GridPrinter CGridCtrl::MakePrinter() {
    // What the editor holds belongs on the paper.
    EndEditing();
    return GridPrinter(*model_, printMargins_, TitleOfWindowAround(), QGuiApplication::applicationDisplayName());
}

QString CGridCtrl::DocumentName() const {
    const QString program = QGuiApplication::applicationDisplayName();
    return !program.isEmpty() ? program : TitleOfWindowAround();
}

bool CGridCtrl::Print() {
    GridPrintService* service = GetGridPrintService();
    // A missing service and a choice that yields no printer both end as null here, so past the
    // check below the service is known to exist.
    const std::unique_ptr<QPrinter> printer = service ? service->ChoosePrinter(DocumentName(), this) : nullptr;
    if (!printer) {
        return false;
    }
    GridPrinter printing = MakePrinter();
    const bool printed = printing.Print(*printer);
    // A failed print is reported to the service as zero pages.
    service->Printed(printed ? printing.GetPagesPrinted() : 0);
    return printed;
}

bool CGridCtrl::Print(QPrinter& printer) {
    return MakePrinter().Print(printer);
}

void CGridCtrl::PrintPreview() {
    GridPrintService* service = GetGridPrintService();
    if (service == nullptr) {
        return;
    }
    // The printer lives only until this method returns, so the preview has to be finished with it
    // by the time Preview comes back. Each drawing of the pages calls MakePrinter again and so
    // takes the margins in force at that moment; printing from the preview goes through Print()
    // and its choice of printer.
    const std::unique_ptr<QPrinter> printer = service->PreviewPrinter();
    service->Preview(
        *printer, [this](QPrinter& target) { MakePrinter().Print(target); }, [this] { Print(); }, this);
}

void CGridCtrl::SetPrintMargins(int header, int footer, int left, int right, int top, int bottom, int gap) {
    printMargins_.Update({header, footer, left, right, top, bottom, gap});
}

void CGridCtrl::GetPrintMargins(int& header, int& footer, int& left, int& right, int& top, int& bottom,
                                int& gap) const {
    header = printMargins_.header;
    footer = printMargins_.footer;
    left = printMargins_.left;
    right = printMargins_.right;
    top = printMargins_.top;
    bottom = printMargins_.bottom;
    gap = printMargins_.gap;
}

bool CGridCtrl::SaveToFile(const std::string& path) const {
    return ui::SaveToFile(*model_, path);
}

bool CGridCtrl::LoadFromFile(const std::string& path) {
    // An open editor belongs to a cell that loading takes away.
    EndEditing();
    titleTip_->Hide();
    // Drawing is off while the table is half loaded. The earlier setting is put back rather than
    // simply switched on, so a caller who had turned drawing off keeps it off; the scroll bars are
    // recomputed in both cases, and also when loading failed.
    const bool redraw = model_->Settings().allowDraw;
    model_->Settings().allowDraw = false;
    const bool loaded = ui::LoadFromFile(*model_, path);
    SetRedraw(redraw, true);
    return loaded;
}

// Scrolling

void CGridCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The editor was placed by the old layout, so it is closed before the geometry learns the new
    // size.
    EndEditing();
    // The size handed over is that inside the frame, scroll bars included; the geometry was told
    // the bars' thickness in the constructor.
    geometry_.SetWindowSize(contentsRect().width(), contentsRect().height());
    geometry_.UpdateScrollBars();
    SyncScrollBars();
}

void CGridCtrl::SyncScrollBars() {
    // Setting a range or value makes Qt call scrollContentsBy. The flag stops it there; else the
    // horizontal step would write the vertical bar's old value back into the geometry before that
    // bar has been updated.
    syncingScrollBars_ = true;
    for (const int bar : {SB_HORZ, SB_VERT}) {
        const GridScrollBar& state = geometry_.GetScrollBar(bar);
        QScrollBar* scrollBar = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
        const Qt::ScrollBarPolicy policy = state.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (bar == SB_VERT)
            setVerticalScrollBarPolicy(policy);
        else
            setHorizontalScrollBarPolicy(policy);
        // The range goes first because setValue clamps to it: a new position beyond the old
        // maximum would be cut short.
        scrollBar->setRange(0, state.LastPosition());
        scrollBar->setPageStep(std::max(state.page, 1));
        scrollBar->setValue(state.position);
    }
    syncingScrollBars_ = false;
}

// A step of a scroll bar moves by whole rows or columns, as the keys do.
void CGridCtrl::OnScrollAction(int bar, int action) {
    // Just a starting value: the default branch returns before it could be used.
    GridScrollCode code = SB_ENDSCROLL;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    // Other actions, such as dragging the handle, are not whole steps; their value reaches the
    // geometry through scrollContentsBy.
    default:
        return;
    }
    EndEditing();
    geometry_.OnScroll(bar, code);
    QScrollBar* scrollBar = bar == SB_VERT ? verticalScrollBar() : horizontalScrollBar();
    // Qt sends actionTriggered before it applies the step, and then takes the slider position as
    // the new value. Overwriting it here replaces Qt's step with the place where a whole row or
    // column begins.
    scrollBar->setSliderPosition(geometry_.GetScrollPosition(bar));
}

void CGridCtrl::scrollContentsBy(int, int) {
    if (syncingScrollBars_)
        return;
    // Here the copying goes the other way, from the bars to the geometry, because the user moved a
    // bar.
    geometry_.SetScrollPosition(SB_HORZ, horizontalScrollBar()->value());
    geometry_.SetScrollPosition(SB_VERT, verticalScrollBar()->value());
    viewport()->update();
}

void CGridCtrl::Scroll(int bar, GridScrollCode code, int count) {
    bool moved = false;
    // OnScroll stands before the "or" so that it runs on every round; the other way about, the
    // first successful step would end the scrolling.
    for (int i = 0; i < count; ++i)
        moved = geometry_.OnScroll(bar, code) || moved;
    if (moved) {
        SyncScrollBars();
        viewport()->update();
    }
}

// Painting

void CGridCtrl::paintEvent(QPaintEvent* event) {
    if (!model_->Settings().allowDraw)
        return;
    // Done before the first cell is drawn, so that the cells are painted with up-to-date shading.
    model_->UpdateArrayShading();
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect clip = event->rect();
    GridRect visible;
    geometry_.GetVisibleNonFixedCellRange(&visible);
    // Later layers cover earlier ones: background, cells, grid lines, and on top the line that
    // follows a row or column being resized.
    PaintBackground(painter, clip, visible);
    PaintCells(painter, clip);
    PaintGridLines(painter, visible);
    if (mouse_.IsSizing()) {
        painter.setPen(QPen(palette().color(QPalette::Text), 2));
        const int line = mouse_.GetTrackingLine();
        if (model_->GetMouseMode() == MouseSizingCol)
            painter.drawLine(line, 0, line, viewport()->height());
        else
            painter.drawLine(0, line, viewport()->width(), line);
    }
}

// Fills the exposed part of each area with its default cell's colour and the space beyond the last
// column and row with the grid's background. The corner takes the fixed columns' colour, as their
// band starts at the top and that of the fixed rows begins only beside it.
void CGridCtrl::PaintBackground(QPainter& painter, const QRect& clip, const GridRect& visible) const {
    const int fixedWidth = model_->GetFixedColumnWidth();
    const int fixedHeight = model_->GetFixedRowHeight();
    const auto colourOf = [&](bool fixedRow, bool fixedCol) {
        return ToQColor(model_->GetDefaultCell(fixedRow, fixedCol)->GetBackClr());
    };
    const QColor background = ToQColor(model_->Settings().gridBkColour);
    // Qt's right() and bottom() name the last pixel inside; one more gives the edge just past it.
    // With a clip of 0 to 299 and cells ending at 200, the strip filled beyond them is 300 - 200 =
    // 100 wide.
    const int right = clip.right() + 1;
    const int bottom = clip.bottom() + 1;
    if (clip.left() < fixedWidth && clip.top() < visible.bottom)
        painter.fillRect(QRect(clip.left(), clip.top(), fixedWidth - clip.left(), visible.bottom - clip.top()),
                         colourOf(false, true));
    if (clip.top() < fixedHeight && fixedWidth < right && clip.left() < visible.right)
        painter.fillRect(QRect(fixedWidth - 1, clip.top(), visible.right - fixedWidth + 1, fixedHeight - clip.top()),
                         colourOf(true, false));
    const QRect cells = QRect(0, 0, visible.right, visible.bottom).intersected(clip);
    if (!cells.isEmpty()) {
        // The larger of the two edges keeps this fill off the fixed rows and columns.
        const int left = std::max(fixedWidth, cells.left());
        const int top = std::max(fixedHeight, cells.top());
        painter.fillRect(QRect(left, top, cells.right() + 1 - left, cells.bottom() + 1 - top), colourOf(false, false));
    }
    if (visible.right < right)
        painter.fillRect(QRect(visible.right, clip.top(), right - visible.right, bottom - clip.top()), background);
    if (visible.bottom < bottom && clip.left() < visible.right)
        painter.fillRect(QRect(clip.left(), visible.bottom, visible.right - clip.left(), bottom - visible.bottom),
                         background);
}

// The four areas in turn: fixed corner, fixed columns, fixed rows, the scrolled cells.
void CGridCtrl::PaintCells(QPainter& painter, const QRect& clip) const {
    const GridCellPainter cellPainter(*model_, *this);
    const CCellRange visible = geometry_.GetVisibleNonFixedCellRange();
    const int fixedRows = model_->GetFixedRowCount();
    const int fixedCols = model_->GetFixedColumnCount();
    const auto paintArea = [&](int firstRow, int lastRow, int firstCol, int lastCol) {
        // A negative start means that no scrolled row or column is visible. A grid without fixed
        // rows passes a last row of -1 instead, and the loop does not run.
        if (firstRow < 0 || firstCol < 0)
            return;
        for (int row = firstRow; row <= lastRow; ++row) {
            // The first column's cell stands for the whole row: its top and bottom show whether
            // the row meets the exposed area. Rows run downwards, so the first one below that area
            // ends the work, while one above it is merely skipped.
            const std::optional<GridRect> rowStart = geometry_.GetCellRect(row, firstCol);
            if (!rowStart || rowStart->top > clip.bottom())
                return;
            if (rowStart->bottom < clip.top())
                continue;
            for (int col = firstCol; col <= lastCol; ++col) {
                const std::optional<GridRect> rect = geometry_.GetCellRect(row, col);
                // The same from left to right: past the right edge of the exposed area the rest of
                // the row is left out.
                if (!rect || rect->left > clip.right())
                    break;
                if (rect->right < clip.left())
                    continue;
                if (const CGridCellBase* cell = model_->GetCell(row, col))
                    cellPainter.Draw(painter, *cell, {row, col}, ToQRect(*rect), false);
            }
        }
    };
    paintArea(0, fixedRows - 1, 0, fixedCols - 1);
    paintArea(visible.minRow, visible.maxRow, 0, fixedCols - 1);
    paintArea(0, fixedRows - 1, visible.minCol, visible.maxCol);
    paintArea(visible.minRow, visible.maxRow, visible.minCol, visible.maxCol);
}

void CGridCtrl::PaintGridLines(QPainter& painter, const GridRect& visible) const {
    const int mode = model_->Settings().gridLines;
    const CCellRange range = geometry_.GetVisibleNonFixedCellRange();
    if (range.minRow < 0 || range.minCol < 0)
        return;
    painter.setPen(ToQColor(model_->Settings().gridLineColour));
    const int fixedWidth = model_->GetFixedColumnWidth();
    const int fixedHeight = model_->GetFixedRowHeight();
    if (mode == GVL_VERT || mode == GVL_BOTH) {
        int x = fixedWidth;
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            // The widths are summed from the first visible column and the line is drawn on each
            // column's last pixel: fixed columns of 50 and then widths of 80 and 60 give lines at
            // 129 and 189. The rows below work alike.
            x += model_->GetColumnWidth(col);
            painter.drawLine(x - 1, fixedHeight, x - 1, visible.bottom);
        }
    }
    if (mode == GVL_HORZ || mode == GVL_BOTH) {
        int y = fixedHeight;
        for (int row = range.minRow; row <= range.maxRow; ++row) {
            y += model_->GetRowHeight(row);
            painter.drawLine(fixedWidth, y - 1, visible.right, y - 1);
        }
    }
}

// Keys

bool CGridCtrl::focusNextPrevChild(bool next) {
    // Tab moves between cells; only the key that has nowhere to go leaves the grid.
    if (model_->Settings().handleTabKey && hasFocus())
        return false;
    // False above makes Qt deliver the Tab to keyPressEvent as an ordinary key; here Qt moves the
    // focus itself.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    titleTip_->Hide();
    const GridModifiers modifiers = ModifiersOf(event->modifiers());
    const bool backward = event->key() == Qt::Key_Backtab;
    const unsigned key = KeyCode(*event);
    const GridKeyResult result = keyboard_.OnKeyDown(key, {modifiers.shift || backward, modifiers.ctrl});
    ApplyKeyResult(result, key == VK_TAB, backward);
    const QString text = event->text();
    // Converted to UCS-4 so that a character stored as two UTF-16 units counts as one; only the
    // first character of the text is used.
    const char32_t character = text.isEmpty() ? 0 : text.toUcs4().value(0);
    // Control characters are not typing: Ctrl+C may carry the text 0x03 and must not open an
    // editor. Return is let through on purpose, and 0x7F, the text of Delete, is kept out.
    const bool typed = character == VK_RETURN || (character >= 0x20 && character != 0x7F);
    // Read after the key has been applied, as the key may have moved the focus to another cell.
    const CCellID focus = model_->GetFocusCell();
    if (typed && keyboard_.OnChar(character, modifiers) && model_->IsValid(focus)) {
        OnEditCell(focus.row, focus.col, {-1, -1}, character);
        return;
    }
    // What the grid has no use for goes on to the window around it.
    if (result.passOn && key != VK_TAB)
        event->ignore();
}

// Carries out what the keyboard helper decided, for a key pressed in the grid as well as for the
// key that closed an editor. The helper may have moved the focus cell and scrolled, so the bars
// and the picture are renewed whatever the command was.
void CGridCtrl::ApplyKeyResult(const GridKeyResult& result, bool tab, bool backward) {
    switch (result.command) {
    case GridCommand::Copy:
        commands_.OnEditCopy();
        break;
    case GridCommand::Cut:
        commands_.OnEditCut();
        break;
    case GridCommand::Paste:
        commands_.OnEditPaste();
        break;
    case GridCommand::SelectAll:
        commands_.OnEditSelectAll();
        break;
    case GridCommand::Edit: {
        const CCellID focus = model_->GetFocusCell();
        OnEditCell(focus.row, focus.col, {-1, -1}, result.editCharacter);
        break;
    }
    case GridCommand::None:
        break;
    }
    SyncScrollBars();
    viewport()->update();
    // A Tab with no cell to go to leaves the grid for the next control.
    if (result.passOn && tab && QApplication::focusWidget() == this)
        QAbstractScrollArea::focusNextPrevChild(!backward);
}

// Editing

void CGridCtrl::OnEditCell(int row, int col, GridPoint, unsigned character) {
    titleTip_->Hide();
    if (!model_->IsValid(row, col) || !model_->IsCellEditable(row, col))
        return;
    // Scrolled into view first, since the rectangle taken next is where the editor will be placed.
    EnsureVisible(row, col);
    const QRect rect = CellRect(row, col);
    if (rect.isEmpty())
        return;
    // The parent is told that an edit begins before the quick-type key is tried, so it hears of it
    // even when that key settles the matter and no editor opens.
    model_->SendMessageToParent(row, col, NotifyBeginEdit);
    if (model_->ApplyQuickTypeKey(character))
        return;
    if (!editorFactory_) {
        editor_ = OpenEditor({row, col}, rect, character);
        return;
    }
    // Only on the way through a factory is the cell's BeginEdit called here. A cell that answers
    // false gets no editor, and if the factory makes none, OnEndEdit takes the cell out of editing
    // again.
    CGridCellBase* cell = model_->GetCell(row, col);
    if (!cell || !cell->BeginEdit())
        return;
    editor_ = editorFactory_(*this, {row, col}, rect, character);
    if (!editor_)
        cell->OnEndEdit();
}

QWidget* CGridCtrl::OpenEditor(CCellID cell, const QRect& rect, unsigned character) {
    // The editor's result comes back through the callback to OnEndInPlaceEdit, with the text and
    // the key that ended the edit.
    return OpenInPlaceEditor(
        viewport(), *model_, cell.row, cell.col, rect, character, *reserved_,
        [this](const GridDispInfo& info) { OnEndInPlaceEdit(info.row, info.col, info.text, info.lastKey); });
}

void CGridCtrl::OnEndInPlaceEdit(int row, int col, std::string_view text, unsigned key) {
    // Forgotten first, because the key applied below may open an editor on another cell, and
    // clearing afterwards would lose that one.
    editor_.clear();
    // No key event is at hand here, so the modifiers are those Qt reports at this moment.
    const GridModifiers modifiers = ModifiersOf(QApplication::keyboardModifiers());
    const GridKeyResult result = keyboard_.OnEndInPlaceEdit(row, col, text, key, modifiers);
    // The grid must have the focus again before the key is applied: ApplyKeyResult passes a Tab on
    // to the next control only while the grid is the focus widget.
    setFocus();
    ApplyKeyResult(result, key == VK_TAB, modifiers.shift);
}

// The two built-in editors are ended directly. An editor from the factory has no known interface,
// so the grid takes the focus away from it and leaves the closing to the editor. Without an open
// editor nothing happens, so callers need not check.
void CGridCtrl::EndEditing() {
    if (auto* edit = qobject_cast<CInPlaceEdit*>(editor_.data()))
        edit->EndEdit();
    else if (auto* list = qobject_cast<CInPlaceList*>(editor_.data()))
        list->EndEdit();
    else if (editor_)
        setFocus();
}

void CGridCtrl::ShowTitleTip(GridPoint point) {
    const CCellID id = geometry_.GetCellFromPt(point);
    const CGridCellBase* cell = model_->GetCell(id.row, id.col);
    // No tip for a point off the cells, over a cell being edited, or for a cell without tip text.
    if (!cell || cell->IsEditing() || cell->GetTipText().empty())
        return;
    const QRect rect = CellRect(id.row, id.col);
    if (rect.isEmpty())
        return;
    const std::string_view text = cell->GetTipText();
    const GridSettings& settings = model_->Settings();
    // The "default" colour is passed on as an invalid QColor, meaning that none was set, instead
    // of being converted as if it were a real colour.
    const auto colour = [](COLORREF value) { return value == CLR_DEFAULT ? QColor() : ToQColor(value); };
    const GridFont* font = cell->GetFont();
    titleTip_->Show(rect, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), 0, rect,
                    font ? std::optional<QFont>(QtGridTextMetrics::ToQFont(*font)) : std::nullopt,
                    colour(settings.titleTipTextColour), colour(settings.titleTipBackColour));
}

// Mouse

void CGridCtrl::ApplyMouseResult(const GridMouseResult& result) {
    switch (result.cursor) {
    case GridCursor::Arrow:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    case GridCursor::SizeWestEast:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    case GridCursor::SizeNorthSouth:
        viewport()->setCursor(Qt::SizeVerCursor);
        break;
    case GridCursor::Unchanged:
        break;
    }
    // The timer drives scrolling while the button is held; mouseReleaseEvent stops it, and so does
    // timerEvent when it finds the button up.
    if (result.capture)
        autoScroll_.start(model_->Settings().autoScrollInterval, this);
    // The mouse button's code takes the place of a typed character, as a click opened the editor.
    if (result.edit)
        OnEditCell(result.editCell.row, result.editCell.col, result.editPoint, VK_LBUTTON);
    if (result.beginDrag)
        BeginGridDrag(viewport(), *model_);
    if (result.repaintAll)
        SyncScrollBars();
    viewport()->update();
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // The edit is ended before the click is interpreted, so the mouse helper works on a model that
    // already has the edited text.
    EndEditing();
    const GridPoint point = ToGridPoint(event->position());
    const GridModifiers modifiers = ModifiersOf(event->modifiers());
    if (event->button() == Qt::LeftButton)
        ApplyMouseResult(mouse_.OnLButtonDown(point, modifiers));
    else if (event->button() == Qt::RightButton)
        ApplyMouseResult(mouse_.OnRButtonDown(point, modifiers));
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    const GridPoint point = ToGridPoint(event->position());
    const bool leftButton = (event->buttons() & Qt::LeftButton) != 0;
    ApplyMouseResult(mouse_.OnMouseMove(point, leftButton));
    // Tips are shown only while the mouse is idle, not with the left button down or during another
    // mouse action such as sizing.
    if (!leftButton && model_->GetMouseMode() == MouseNothing && model_->Settings().titleTips)
        ShowTitleTip(point);
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    autoScroll_.stop();
    ApplyMouseResult(mouse_.OnLButtonUp(ToGridPoint(event->position())));
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ApplyMouseResult(mouse_.OnLButtonDblClk(ToGridPoint(event->position())));
}

void CGridCtrl::wheelEvent(QWheelEvent* event) {
    EndEditing();
    const GridWheelScroll scroll = mouse_.OnMouseWheel(event->angleDelta().y());
    Scroll(SB_VERT, scroll.code, scroll.count);
    // Accepted even when nothing moved, so that at the end of the grid the wheel does not start
    // scrolling the window around it.
    event->accept();
}

void CGridCtrl::timerEvent(QTimerEvent* event) {
    // The base class may run timers of its own; only the auto-scroll timer is handled here.
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // The release may have gone elsewhere, so the button's real state is checked on each tick.
    // With the button up, the timer stops and the mouse helper is told that its action is over.
    if (!(QApplication::mouseButtons() & Qt::LeftButton)) {
        autoScroll_.stop();
        mouse_.OnCaptureLost();
        return;
    }
    // The cursor is asked for directly because a resting mouse sends no move events. Outside the
    // viewport the mapped point may be negative or past its size.
    const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
    if (mouse_.OnTimer({cursor.x(), cursor.y()}))
        SyncScrollBars();
    viewport()->update();
}

} // namespace ui
