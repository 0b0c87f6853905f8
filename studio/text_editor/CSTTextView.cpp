/*
 * Shows the text and turns Qt's key, mouse, wheel and drag events into calls on model_, which
 * holds the caret, selection and scroll place. When the model changes it calls the repaint
 * handler, and OnModelChanged then brings the scroll bars into line and schedules a repaint, so
 * most input handlers do no drawing of their own. A key is first claimed in event, then tried in
 * keyPressEvent as a command, an editing key and typed text, in that order. Text is code page 1251
 * on the model's side and is converted where it meets Qt.
 */
#include "studio/text_editor/CSTTextView.h"

#include "platform/win/CodePage.h"
#include "studio/shell/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace studio {

namespace {

QString ToQString(std::string_view ansi) {
    return QString::fromStdString(win::AnsiToUtf8(ansi));
}

std::string ToAnsi(const QString& text) {
    return win::Utf8ToAnsi(text.toStdString());
}

// Alt has no counterpart in the result and is dropped; keys with Alt are sorted out in
// keyPressEvent.
int Modifiers(Qt::KeyboardModifiers modifiers) {
    int result = TextViewModel::NoModifier;
    if (modifiers & Qt::ShiftModifier) {
        result |= TextViewModel::Shift;
    }
    if (modifiers & Qt::ControlModifier) {
        result |= TextViewModel::Control;
    }
    return result;
}

// The keys that move the caret or edit the text as the model knows them.
std::optional<TextViewModel::Key> EditingKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return TextViewModel::KeyLeft;
    case Qt::Key_Right:
        return TextViewModel::KeyRight;
    case Qt::Key_Up:
        return TextViewModel::KeyUp;
    case Qt::Key_Down:
        return TextViewModel::KeyDown;
    case Qt::Key_Home:
        return TextViewModel::KeyHome;
    case Qt::Key_End:
        return TextViewModel::KeyEnd;
    case Qt::Key_PageUp:
        return TextViewModel::KeyPageUp;
    case Qt::Key_PageDown:
        return TextViewModel::KeyPageDown;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own. Both map to the same model key, and keyPressEvent
    // adds the Shift for this one.
    case Qt::Key_Backtab:
        return TextViewModel::KeyTab;
    case Qt::Key_Delete:
        return TextViewModel::KeyDelete;
    case Qt::Key_Backspace:
        return TextViewModel::KeyBackspace;
    default:
        return std::nullopt;
    }
}

bool IsLineBreakKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The system clipboard as text of code page 1251.
class CSTTextView::Clipboard : public TextClipboard {
public:
    // A clipboard nobody has filled yet may have no data at all.
    bool HasText() const override {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data != nullptr && data->hasText();
    }
    bool SetText(const std::string& text) override {
        // Refusing an empty text keeps what the system clipboard already holds.
        if (text.empty()) {
            return false;
        }
        QApplication::clipboard()->setText(ToQString(text));
        // setText returns nothing, so reading the text back is how success is told.
        return QApplication::clipboard()->text() == ToQString(text);
    }
    std::optional<std::string> GetText() const override {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (data == nullptr || !data->hasText()) {
            return std::nullopt;
        }
        // The text of the clipboard comes in with the line ends of the text.
        QString text = data->text();
        // Existing pairs are first reduced to LF; widening each LF directly would turn "a\r\nb"
        // into "a\r\r\nb".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\n'), QStringLiteral("\r\n"));
        return ToAnsi(text);
    }
};

CSTTextView::CSTTextView(QWidget* parent) : QAbstractScrollArea(parent), clipboard_(std::make_unique<Clipboard>()) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(FontPixelHeight - 3);
    setFont(font);
    viewport()->setCursor(Qt::IBeamCursor);
    // Qt no longer clears the viewport before painting, so paintEvent has to fill the whole area
    // itself, empty rows included.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    model_.SetClipboard(clipboard_.get());
    // Set before UpdateMetrics, so a change made by the first measurements is already followed.
    // While this constructor runs, the virtual call still reaches this class's own OnModelChanged,
    // not an override.
    model_.SetRepaintHandler([this] { OnModelChanged(); });
    UpdateMetrics();
    RegisterTextCommands();
}

void CSTTextView::OnModelChanged() {
    SyncScrollBars();
    viewport()->update();
}

CSTTextView::~CSTTextView() {
    // The handler goes first, so that detaching cannot call back into a view that is being
    // destroyed.
    model_.SetRepaintHandler({});
    model_.DetachFromBuffer();
}

QColor CSTTextView::GetColorByIndex(int index) const {
    switch (index) {
    // Background and plain text follow the widget's palette, while the other colours are fixed. An
    // index without a case comes out red.
    case ColorWhiteSpace:
    case ColorBackground:
        return palette().color(QPalette::Base);
    case ColorNormalText:
        return palette().color(QPalette::Text);
    case ColorSelectionMargin:
        return QColor(200, 200, 200);
    case ColorSelectionBackground:
        return QColor(0, 0, 0);
    case ColorSelectedText:
        return QColor(255, 255, 255);
    case ColorKeyword:
        return QColor(0, 0, 255);
    case ColorComment:
        return QColor(128, 128, 128);
    case ColorNumber:
        return QColor(80, 0, 0);
    case ColorOperator:
        return QColor(0, 0, 0);
    case ColorPreprocessor:
        return QColor(0, 128, 192);
    default:
        return QColor(255, 0, 0);
    }
}

void CSTTextView::UpdateMetrics() {
    const QFontMetrics metrics(font());
    // The width of one "X" is the cell for every character; DrawTextLine places its glyphs on the
    // same grid.
    model_.SetCharMetrics(metrics.horizontalAdvance(QLatin1Char('X')), metrics.height());
    model_.SetClientSize(viewport()->width(), viewport()->height());
}

void CSTTextView::SyncScrollBars() {
    // Setting a range or value can bring Qt to call scrollContentsBy at once. The flag stops that
    // call from writing half-updated bar values back into the model.
    syncingBars_ = true;
    const int rows = model_.GetScreenRows();
    const int lines = model_.GetLineCount();
    // The value is the top line: 100 lines on 30 rows give 0 to 70, and a text that fits gives 0
    // to 0 with the bar disabled.
    verticalScrollBar()->setRange(0, std::max(lines - rows, 0));
    verticalScrollBar()->setPageStep(std::max(rows, 1));
    verticalScrollBar()->setValue(model_.GetTopLine());
    verticalScrollBar()->setEnabled(rows < lines);
    const int columns = model_.GetScreenColumns();
    const int longest = model_.GetLongestLine();
    horizontalScrollBar()->setRange(0, std::max(longest - columns, 0));
    horizontalScrollBar()->setPageStep(std::max(columns, 1));
    horizontalScrollBar()->setValue(model_.GetOffsetChar());
    horizontalScrollBar()->setEnabled(columns < longest);
    syncingBars_ = false;
}

void CSTTextView::scrollContentsBy(int, int) {
    if (syncingBars_) {
        return;
    }
    // The model takes absolute places, so the bars' values are passed on and the distances Qt
    // supplies are not needed.
    model_.ScrollToLine(verticalScrollBar()->value());
    model_.ScrollToColumn(horizontalScrollBar()->value());
}

void CSTTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The new size must reach the model first, because the bars' ranges come from its count of
    // rows and columns.
    UpdateMetrics();
    SyncScrollBars();
}

void CSTTextView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const int height = model_.GetLineHeight();
    const int margin = model_.GetMarginWidth();
    const int width = viewport()->width();
    // Runs until the viewport is filled, so a partly visible last row is drawn too. The line
    // height must be above zero for the loop to end.
    for (int row = 0; row * height < viewport()->height(); ++row) {
        const int line = model_.GetTopLine() + row;
        // Rows below the text get -1, which both drawing functions take as a blank row.
        const int shown = line < model_.GetLineCount() ? line : -1;
        DrawLineMargin(painter, QRect(0, row * height, margin, height), shown);
        DrawTextLine(painter, QRect(margin, row * height, width - margin, height), shown);
    }
    const auto drawCaret = [&](TextPosition position, const QColor& color) {
        const ClientPoint point = model_.TextToClient(position);
        // A place scrolled off to the left would fall on the margin and is not drawn.
        if (point.x >= margin) {
            painter.fillRect(QRect(point.x, point.y, 2, height), color);
        }
    };
    // While something is dragged over the view, the grey drop mark is shown in place of the caret.
    if (dropIndicator_) {
        drawCaret(*dropIndicator_, QColor(128, 128, 128));
    } else if (model_.IsFocused() && model_.CalculateActualOffset(model_.GetCursorPos().y, model_.GetCursorPos().x) >=
                                         model_.GetOffsetChar()) {
        drawCaret(model_.GetCursorPos(), palette().color(QPalette::Text));
    }
}

void CSTTextView::DrawLineMargin(QPainter& painter, const QRect& rect, int line) const {
    painter.fillRect(rect, GetColorByIndex(ColorSelectionMargin));
    if (line < 0) {
        return;
    }
    const std::uint32_t flags = model_.GetLineFlags(line);
    // The marks are laid out in a box 16 pixels high, centred in the row: a row of 20 starts it 2
    // pixels down.
    const int y = rect.top() + (rect.height() - 16) / 2;
    // Saved so that the pen, brush and antialiasing setting chosen for the marks do not carry over
    // into the text drawn next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The marks are painted in turn over the same place, so a breakpoint covers part of a bookmark
    // and the execution arrow lies on top of both.
    if (flags & CSTTextBuffer::Bookmark) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0, 250, 250));
        painter.drawRoundedRect(QRect(QPoint(1, y + 3), QPoint(18, y + 15)), 3, 7);
    }
    if (flags & CSTTextBuffer::Breakpoint) {
        // The disabled flag changes only the fill; without the breakpoint flag it draws nothing.
        const QColor fill = (flags & CSTTextBuffer::BreakpointDisabled) ? QColor(190, 190, 190) : QColor(240, 0, 0);
        painter.setPen(QPen(QColor(240, 0, 0), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRect(QPoint(3, y + 4), QPoint(13, y + 14)), 3, 7);
    }
    if (flags & CSTTextBuffer::ExecutionLine) {
        const int c = y + 9;
        QPainterPath outer;
        outer.moveTo(9, c - 7);
        outer.lineTo(17, c);
        outer.lineTo(9, c + 7);
        outer.closeSubpath();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outer);
        // One pixel smaller than the outline, so the yellow fill leaves the black edge visible.
        QPainterPath inner;
        inner.moveTo(10, c - 6);
        inner.lineTo(16, c);
        inner.lineTo(10, c + 6);
        inner.closeSubpath();
        painter.fillPath(inner, QColor(255, 255, 102));
    }
    painter.restore();
}

void CSTTextView::DrawTextLine(QPainter& painter, const QRect& rect, int line) {
    if (line < 0) {
        painter.fillRect(rect, GetColorByIndex(ColorWhiteSpace));
        return;
    }
    const int charWidth = model_.GetCharWidth();
    const bool selectionShown = model_.IsSelectionShown();
    QRect rest = rect;
    // Text scrolled to the left stays out of the margin.
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, GetColorByIndex(ColorBackground));
    const std::string_view text = model_.GetLineText(line);
    const std::vector<TextBlock> blocks = text.empty() ? std::vector<TextBlock>{} : model_.ColorizeLine(line);
    TextPosition selStart;
    TextPosition selEnd;
    model_.GetSelection(selStart, selEnd);
    const QFontMetrics metrics(font());
    const int baseline = rect.top() + metrics.ascent();
    // Drawing begins to the left of the area by the columns scrolled away: with an offset of 5 and
    // cells of 8 pixels, 40 pixels further left. The clip hides that part.
    int x = rect.left() - charWidth * model_.GetOffsetChar();
    // Counts cells after expansion, not bytes of the line, and runs on through the chunks, because
    // ExpandChars is given the column at which its piece begins.
    int column = 0;
    // One chunk of one colour, split where the selection starts and ends.
    const auto drawChunk = [&](int first, int count, int colorIndex) {
        // Turns a place in the text into an offset within this chunk, from 0 to count; places on
        // earlier or later lines fall to one end or the other.
        const auto selectedFrom = [&](TextPosition at) {
            if (at.y < line) {
                return 0;
            }
            return at.y > line ? count : std::clamp(at.x - first, 0, count);
        };
        const int from = selectionShown ? selectedFrom(selStart) : count;
        const int to = selectionShown ? selectedFrom(selEnd) : count;
        // Three pieces: before, inside and after the selection. A chunk at 4 of length 6 with a
        // selection from 7 to 20 gives 0, 3, 6, 6, so the first three characters are plain, the
        // rest selected and the last piece empty. With no selection shown, the first piece takes
        // the whole chunk.
        const int parts[] = {0, from, to, count};
        for (int part = 0; part < 3; ++part) {
            if (parts[part + 1] <= parts[part]) {
                continue;
            }
            const std::string expanded =
                model_.ExpandChars(text.substr(first + parts[part], parts[part + 1] - parts[part]), column);
            const int pixels = charWidth * static_cast<int>(expanded.size());
            const bool selected = part == 1;
            if (selected) {
                painter.fillRect(QRect(x, rect.top(), pixels, rect.height()),
                                 GetColorByIndex(ColorSelectionBackground));
            }
            painter.setPen(GetColorByIndex(selected ? ColorSelectedText : colorIndex));
            // Every character in its own cell, so the text stays on the caret's grid whatever the glyphs.
            const QString shown = ToQString(expanded);
            for (int index = 0; index < shown.size(); ++index) {
                painter.drawText(QPoint(x + index * charWidth, baseline), QString(shown[index]));
            }
            x += pixels;
            column += static_cast<int>(expanded.size());
        }
    };
    const int length = static_cast<int>(text.size());
    // Text in front of the first block is drawn as normal text, and without any block that means
    // the whole line.
    const int firstBlock = blocks.empty() ? length : blocks.front().charPos;
    if (firstBlock > 0) {
        drawChunk(0, firstBlock, ColorNormalText);
    }
    for (std::size_t block = 0; block < blocks.size(); ++block) {
        const int start = blocks[block].charPos;
        // A block has no length of its own; it reaches to the start of the next one or to the end
        // of the line.
        const int end = block + 1 < blocks.size() ? blocks[block + 1].charPos : length;
        if (end > start) {
            drawChunk(start, end - start, blocks[block].colorIndex);
        }
    }
    // The free space starts behind the last cell drawn, or at the area's left edge when the whole
    // line is scrolled out of sight.
    rest.setLeft(std::max(x, rect.left()));
    // The selected line break shows as one black column.
    if (selectionShown && model_.IsInsideSelection({length, line})) {
        painter.fillRect(QRect(rest.left(), rest.top(), charWidth, rest.height()),
                         GetColorByIndex(ColorSelectionBackground));
    }
    painter.restore();
}

bool CSTTextView::event(QEvent* event) {
    // The keys the view takes for itself are its own even where a frame command has them too.
    if (event->type() == QEvent::ShortcutOverride && TakesKey(*static_cast<QKeyEvent*>(event))) {
        // Accepting this event makes Qt deliver the key as an ordinary key press instead of
        // triggering a shortcut.
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

bool CSTTextView::TakesKey(const QKeyEvent& event) const {
    // Shift is not excluded, as it belongs to typing capitals. The empty check must stand before
    // front().
    const bool typed = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !event.text().isEmpty() &&
                       event.text().front().isPrint();
    return typed || EditingKey(event.key()) || IsLineBreakKey(event.key()) || ShortcutCommand(event) != 0;
}

void CSTTextView::keyPressEvent(QKeyEvent* event) {
    // Commands come first because some share a key with editing: Shift+Delete is cut, and would
    // otherwise reach the model as Delete.
    if (RunShortcut(*event)) {
        return;
    }
    if (IsLineBreakKey(event->key())) {
        // Return and the keypad's Enter both arrive as a CR; the second argument tells the model
        // whether a mouse button is held down.
        model_.OnChar('\r', QApplication::mouseButtons() != Qt::NoButton);
        return;
    }
    const int modifiers = Modifiers(event->modifiers());
    if (const std::optional<TextViewModel::Key> key = EditingKey(event->key())) {
        model_.OnKeyDown(*key, event->key() == Qt::Key_Backtab ? modifiers | TextViewModel::Shift : modifiers);
        return;
    }
    // Combinations that nobody claimed go to the base class, so they are not typed as characters.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const std::string typed = ToAnsi(event->text());
    for (const char character : typed) {
        // One event can bring several characters, passed on one at a time. The cast keeps Cyrillic
        // bytes, which lie above 0x7F, from turning negative.
        model_.OnChar(static_cast<unsigned char>(character), QApplication::mouseButtons() != Qt::NoButton);
    }
}

std::uint32_t CSTTextView::ShortcutCommand(const QKeyEvent& event) const {
    // Other modifier bits, such as the keypad's, are masked out, and the rest must match exactly:
    // Ctrl+Shift+C is not copy. TakesKey and RunShortcut both ask this virtual function, so an
    // override changes claiming and running together.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = event.key();
    std::uint32_t command = 0;
    if (modifiers == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_C:
        case Qt::Key_Insert:
            command = CommandId::EditCopy;
            break;
        case Qt::Key_X:
            command = CommandId::EditCut;
            break;
        case Qt::Key_V:
            command = CommandId::EditPaste;
            break;
        case Qt::Key_Z:
            command = CommandId::EditUndo;
            break;
        case Qt::Key_Y:
            command = CommandId::EditRedo;
            break;
        default:
            break;
        }
    } else if (modifiers == Qt::ShiftModifier && key == Qt::Key_Delete) {
        command = CommandId::EditCut;
    } else if (modifiers == Qt::ShiftModifier && key == Qt::Key_Insert) {
        command = CommandId::EditPaste;
    } else if (modifiers == Qt::AltModifier && key == Qt::Key_Backspace) {
        command = CommandId::EditUndo;
    } else if (modifiers == Qt::NoModifier && key == Qt::Key_Insert) {
        command = CommandId::ToggleOvertypeMode;
    }
    return command;
}

bool CSTTextView::RunShortcut(const QKeyEvent& event) {
    const std::uint32_t command = ShortcutCommand(event);
    if (command == 0) {
        return false;
    }
    ui::CommandState state;
    if (OnUpdateCommand(command, state) && state.enabled) {
        OnCommand(command);
    }
    // A disabled command still uses up its key. Otherwise Shift+Delete with cut unavailable would
    // go on to the model as an editing key.
    return true;
}

bool CSTTextView::focusNextPrevChild(bool) {
    // Tab and Shift+Tab indent; they never move the focus out of the text.
    return false;
}

void CSTTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    model_.SetFocused(true);
}

void CSTTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Losing the focus ends the timed selection, even if no button release arrives.
    selectionTimer_.stop();
    model_.SetFocused(false);
}

ClientPoint CSTTextView::ToClient(const QPointF& point) {
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

void CSTTextView::mousePressEvent(QMouseEvent* event) {
    const ClientPoint point = ToClient(event->position());
    if (event->button() == Qt::LeftButton) {
        model_.OnLButtonDown(point, Modifiers(event->modifiers()));
        if (model_.IsMouseSelecting()) {
            // A pointer at rest sends no move events, so the timer keeps the selection going while
            // the button is held.
            selectionTimer_.start(SelectionTimerMs, this);
        }
    } else if (event->button() == Qt::RightButton) {
        model_.OnRButtonDown(point);
    }
}

void CSTTextView::mouseMoveEvent(QMouseEvent* event) {
    const ClientPoint point = ToClient(event->position());
    // The drag starts with the first move after the press, not with the press, so a plain click
    // remains possible.
    if (model_.IsPreparingDrag() && (event->buttons() & Qt::LeftButton)) {
        StartDrag();
        return;
    }
    model_.OnMouseMove(point);
    if (!model_.IsMouseSelecting()) {
        // An arrow marks the margin and the selected text, where the pointer does not place the
        // caret as it does elsewhere.
        viewport()->setCursor(model_.IsOverMargin(point)                             ? Qt::ArrowCursor
                              : model_.IsInsideSelection(model_.ClientToText(point)) ? Qt::ArrowCursor
                                                                                     : Qt::IBeamCursor);
    }
}

void CSTTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        model_.OnLButtonUp(ToClient(event->position()));
        selectionTimer_.stop();
    }
}

void CSTTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        model_.OnLButtonDblClk(ToClient(event->position()));
        if (model_.IsMouseSelecting()) {
            // Qt sends this event in place of the second press, so the timer has to be started
            // here as well.
            selectionTimer_.start(SelectionTimerMs, this);
        }
    }
}

void CSTTextView::wheelEvent(QWheelEvent* event) {
    // Only the direction counts, not the size of the turn: each event scrolls by one call to the
    // model.
    const bool up = event->angleDelta().y() > 0 || event->angleDelta().x() > 0;
    if (event->modifiers() == Qt::ShiftModifier) {
        up ? model_.ScrollLeft() : model_.ScrollRight();
    } else {
        up ? model_.ScrollUp() : model_.ScrollDown();
    }
}

void CSTTextView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != selectionTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // Asked from the cursor because a timer event carries no position; the point may lie outside
    // the viewport, even at negative coordinates.
    model_.OnTimer(ToClient(viewport()->mapFromGlobal(QCursor::pos())));
}

void CSTTextView::StartDrag() {
    const std::optional<std::string> text = model_.BeginDrag();
    if (!text) {
        return;
    }
    auto* data = new QMimeData;
    data->setText(ToQString(*text));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // Returns only when the drag is over. A drop into this same view therefore runs dropEvent
    // inside this call, before EndDrag. Qt takes over both the data and the drag object.
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Reached after a cancelled drag too, so each BeginDrag that gave a text is matched by an
    // EndDrag.
    model_.EndDrag(action == Qt::MoveAction   ? TextViewModel::DropEffect::Move
                   : action == Qt::CopyAction ? TextViewModel::DropEffect::Copy
                                              : TextViewModel::DropEffect::None);
}

std::optional<std::string> CSTTextView::DroppedText(const QMimeData* data) const {
    // A view that cannot be edited gives no text here, which makes both dragging over it and
    // dropping on it fail.
    if (data == nullptr || !data->hasText() || !model_.IsEditable()) {
        return std::nullopt;
    }
    QString text = data->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\n'), QStringLiteral("\r\n"));
    return ToAnsi(text);
}

void CSTTextView::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void CSTTextView::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedText(event->mimeData())) {
        dropIndicator_.reset();
        event->ignore();
        return;
    }
    const ClientPoint point = ToClient(event->position());
    dropIndicator_ = model_.DropPosition(point);
    // Near the edges the text scrolls under the pointer.
    const QRect client = viewport()->rect();
    // The order decides in the corners, where scrolling up or down wins over sideways. In a
    // viewport 300 high, bottom() is 299, so scrolling down begins at y 294.
    if (point.y < client.top() + 5) {
        model_.ScrollUp();
    } else if (point.y >= client.bottom() - 5) {
        model_.ScrollDown();
    } else if (point.x < client.left() + model_.GetMarginWidth() + 5) {
        model_.ScrollLeft();
    } else if (point.x >= client.right() - 5) {
        model_.ScrollRight();
    }
    // Ctrl chooses copying, anything else moving; the source of the drag sees this choice as the
    // result.
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    viewport()->update();
}

void CSTTextView::dragLeaveEvent(QDragLeaveEvent*) {
    dropIndicator_.reset();
    viewport()->update();
}

void CSTTextView::dropEvent(QDropEvent* event) {
    dropIndicator_.reset();
    const std::optional<std::string> text = DroppedText(event->mimeData());
    if (!text || !model_.DropText(ToClient(event->position()), *text)) {
        // Accepted with no action, so the source learns that nothing was taken; StartDrag reads
        // that as None and not as a move.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        viewport()->update();
        return;
    }
    event->setDropAction((event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
    setFocus();
}

void CSTTextView::RegisterTextCommands() {
    // Each command is registered with what it does and, for most, a query for its state, asked
    // anew each time. RunShortcut relies on that state before it runs a command.
    const auto enabled = [](bool on) { return ui::CommandState{on, false}; };
    Handle(
        CommandId::EditCopy, [this] { model_.OnEditCopy(); },
        [this, enabled] { return enabled(model_.HasSelection()); });
    Handle(
        CommandId::EditCut, [this] { model_.OnEditCut(); }, [this, enabled] { return enabled(model_.CanCut()); });
    Handle(
        CommandId::EditPaste, [this] { model_.OnEditPaste(); }, [this, enabled] { return enabled(model_.CanPaste()); });
    Handle(
        CommandId::EditDelete, [this] { model_.OnEditDelete(); },
        [this, enabled] { return enabled(model_.GetIdeMode() == IdeModeEdit); });
    Handle(
        CommandId::EditUndo, [this] { model_.OnEditUndo(); }, [this, enabled] { return enabled(model_.CanUndo()); });
    Handle(
        CommandId::EditRedo, [this] { model_.OnEditRedo(); }, [this, enabled] { return enabled(model_.CanRedo()); });
    Handle(CommandId::EditDeleteBack, [this] { model_.OnEditDeleteBack(); });
    Handle(CommandId::EditSelectAll, [this] { model_.SelectAll(); });
    Handle(
        CommandId::ToggleOvertypeMode, [this] { model_.ToggleOvertype(); },
        [this] {
            // The second value reports the current mode, so the command's state shows whether
            // overtyping is on.
            return ui::CommandState{true, model_.IsOvertype()};
        });
}

} // namespace studio
