/*
 * Shows a scheme in a scrolling, zooming Qt widget and turns mouse and key events into calls on an
 * input object and an optional command target. Scroll bar values are device pixels of the zoomed
 * scheme, so a mouse point gets the scroll offset added before the zoom is undone, and painting
 * applies the same mapping in reverse. While the input drags, paints copy a cached picture of the
 * scheme and draw only the input's overlay afresh. In debug mode, scrolling starts a delayed
 * request for the values of the visible part. The scheme, the IDE mode and the view options are
 * asked of the host at each use.
 */
#include "studio/fbd_view/CFBDEditorView.h"

#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"
#include "studio/fbd_paint/FbdStyleObjects.h"
#include "studio/fbd_paint/QtFbdPainter.h"
#include "studio/fbd_view/FbdAutoScroll.h"
#include "studio/fbd_view/FbdNameDrag.h"
#include "studio/fbd_view/FbdViewCommandTarget.h"
#include "studio/fbd_view/FbdViewHost.h"
#include "studio/fbd_view/FbdViewInput.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace studio {

namespace {

// How far around the exposed part elements are still painted: selection handles and inversion circles reach
// a few units beyond an element's rectangle.
constexpr int32_t PaintMargin = 16;
// The font of the position texts, in scheme units.
constexpr int32_t PositionFontHeight = -11;

} // namespace

CFBDEditorView::CFBDEditorView(FbdViewHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), host_(host), input_(std::make_unique<FbdViewInput>(host)) {
    setObjectName(QStringLiteral("FBDVIEW"));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole exposed part
    // itself, either with white or with the backdrop.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported with no button held too, which lets the cursor follow what lies under the
    // pointer.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(RefreshDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &CFBDEditorView::RefreshOnlineValues);
    autoScrollTimer_.setInterval(FbdAutoScroll::PeriodMs);
    connect(&autoScrollTimer_, &QTimer::timeout, this, &CFBDEditorView::AutoScrollTick);
    // scrollContentsBy asks for no values while a slider is held down, so letting the slider go
    // has to ask for them.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::sliderReleased, this, &CFBDEditorView::ScheduleRefresh);
    UpdateScrollRanges();
}

// Defined here because deleting the input and command objects through their unique_ptr needs their
// complete types.
CFBDEditorView::~CFBDEditorView() = default;

// The input must not be null: the event handlers and paintEvent dereference it without a check.
void CFBDEditorView::SetInput(std::unique_ptr<FbdViewInput> input) {
    input_ = std::move(input);
}

// Null is allowed: the command, key, double click and menu handlers test for it and then treat the
// event as not handled by commands.
void CFBDEditorView::SetCommands(std::unique_ptr<FbdViewCommandTarget> commands) {
    commands_ = std::move(commands);
}

bool CFBDEditorView::OnCommand(std::uint32_t id) {
    return commands_ && commands_->OnCommand(id);
}

bool CFBDEditorView::OnUpdateCommand(std::uint32_t id, ui::CommandState& state) {
    return commands_ && commands_->OnUpdateCommand(id, state);
}

int CFBDEditorView::GetFileKind() const {
    return FbdDocument;
}

// Keeps the scheme point in the top left corner in place, as far as the new ranges allow. An index
// out of range changes nothing and returns false, which is what stops ZoomIn and ZoomOut at the
// ends.
bool CFBDEditorView::SetZoom(int32_t index) {
    if (!FbdViewZoom::IsValidIndex(index))
        return false;
    // Must be read before the index changes, since the scroll position means a scheme point only
    // together with the old zoom.
    const FbdPoint origin = zoom_.ToLogical(FbdPoint{GetScrollPosition().x(), GetScrollPosition().y()});
    zoom_.SetIndex(index);
    // The ranges come before the scrolling because ScrollToPosition clamps to the maximum, which
    // would still belong to the old zoom.
    UpdateScrollRanges();
    const FbdPoint position = zoom_.ToDevice(origin);
    ScrollToPosition({position.x, position.y});
    viewport()->update();
    if (zoomListener_)
        zoomListener_(index);
    return true;
}

void CFBDEditorView::ZoomIn() {
    SetZoom(zoom_.GetIndex() + 1);
}

void CFBDEditorView::ZoomOut() {
    SetZoom(zoom_.GetIndex() - 1);
}

void CFBDEditorView::ZoomDefault() {
    SetZoom(FbdViewZoom::DefaultIndex);
}

// Has to run after each change of the zoom or the viewport size. With a zoomed scheme 2000 pixels
// wide and a viewport of 800, the horizontal range is 0 to 1200, the page 800 and the single step
// 80. A scheme smaller than the viewport gives the range 0 to 0.
void CFBDEditorView::UpdateScrollRanges() {
    const QSize client = viewport()->size();
    const FbdSize total = zoom_.ToDevice(FbdSize{SchemeWidth, SchemeHeight});
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, total.width - client.width()));
    horizontal->setPageStep(client.width());
    // At least 1, because AutoScrollTick multiplies by this step: a viewport 5 pixels wide would
    // give 5 / 10 = 0 and no movement.
    horizontal->setSingleStep(std::max(1, client.width() / 10));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, total.height - client.height()));
    vertical->setPageStep(client.height());
    vertical->setSingleStep(std::max(1, client.height() / 20));
}

QPoint CFBDEditorView::GetScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

FbdRect CFBDEditorView::GetVisibleArea() const {
    const FbdPoint origin = zoom_.ToLogical(FbdPoint{GetScrollPosition().x(), GetScrollPosition().y()});
    const FbdSize size = zoom_.ToLogical(FbdSize{viewport()->width(), viewport()->height()});
    return {origin.x, origin.y, origin.x + size.width, origin.y + size.height};
}

// Takes viewport pixels. The scroll offset is added first, as it is counted in zoomed pixels;
// ToDevice undoes the two steps in the opposite order.
FbdPoint CFBDEditorView::ToLogical(QPoint position) const {
    return zoom_.ToLogical(FbdPoint{position.x() + GetScrollPosition().x(), position.y() + GetScrollPosition().y()});
}

QPoint CFBDEditorView::ToDevice(FbdPoint point) const {
    const FbdPoint device = zoom_.ToDevice(point);
    return QPoint{device.x, device.y} - GetScrollPosition();
}

void CFBDEditorView::ScrollToPosition(QPoint position) {
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    horizontal->setValue(std::clamp(position.x(), 0, horizontal->maximum()));
    vertical->setValue(std::clamp(position.y(), 0, vertical->maximum()));
}

// For a point at device (1000, 800) in a viewport of 600 by 400 the scroll position becomes (700,
// 600). Near the scheme's edges the clamping leaves the point off centre.
void CFBDEditorView::CenterOnPoint(FbdPoint point) {
    const FbdPoint device = zoom_.ToDevice(point);
    ScrollToPosition(QPoint{device.x, device.y} - QPoint{viewport()->width() / 2, viewport()->height() / 2});
    viewport()->update();
}

void CFBDEditorView::EnsureElementVisible(const CFBDElement& element) {
    // The diagram stays still while the position moves within what it shows: stepping through the part of a
    // program in view keeps that part in view.
    const FbdRect rect = element.GetRect();
    if (!Shows(GetVisibleArea(), rect)) {
        const int32_t width = element.GetWidth();
        const int32_t height = element.GetHeight();
        const FbdPoint corner = zoom_.ToDevice(FbdPoint{rect.right, rect.bottom});
        ScrollToPosition({corner.x - (width + 50), corner.y - (height + 50)});
    }
    viewport()->update();
}

// Dropping the backdrop matters during a drag: PaintBackdrop compares only size, scroll position
// and zoom, so a changed scheme would otherwise keep its old picture until the drag ends. repaint
// paints at once, where update would queue it.
void CFBDEditorView::Redraw() {
    backdrop_ = {};
    viewport()->repaint();
}

void CFBDEditorView::SetDisplayOptions(uint32_t options) {
    // The exclusive or leaves the bits that differ, so the texts are collected again only when
    // their own option is switched on or off.
    const bool positionsChanged = (options ^ displayOptions_) & FbdDisplayOption::DbPositions;
    // Stored before the refresh, which reads the new options from this field.
    displayOptions_ = options;
    if (positionsChanged)
        RefreshVariablePositions();
    viewport()->update();
}

// Painting uses the collected texts and elements as they are and does not collect them again, so
// this must be called once more when the scheme's content changes while the option is on.
void CFBDEditorView::RefreshVariablePositions() {
    const FbdScheme* scheme = host_.GetScheme();
    if ((displayOptions_ & FbdDisplayOption::DbPositions) && scheme != nullptr)
        positions_ = CollectVariablePositions(*scheme, host_);
    else
        positions_.clear();
}

// Returns false if the element has no text to drag. True means that a drag took place, not that
// the text was dropped somewhere: the result of exec is not looked at.
bool CFBDEditorView::StartNameDrag(const CFBDElement& element) {
    const std::optional<std::string> text = NameDragText(element, host_.GetIdeMode());
    if (!text)
        return false;
    // Neither object is deleted here: the drag takes over the mime data, and Qt disposes of the
    // drag itself. exec returns only when the drag is over.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(*text));
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    return true;
}

void CFBDEditorView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (activationListener_)
        activationListener_();
}

void CFBDEditorView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Without this the timer would go on scrolling and sending moves to an input whose drag has
    // just been cancelled.
    autoScrollTimer_.stop();
    input_->Cancel();
    viewport()->update();
}

int32_t CFBDEditorView::MeasureCaption(const CFBDElement& element, const FbdPaintEnvironment& environment) {
    // Text can be measured only with a painter on some device, and a widget may be painted on only
    // during its paint event; a one pixel image serves at other times.
    QImage device(1, 1, QImage::Format_RGB32);
    QPainter painter(&device);
    QtFbdPainter surface(painter);
    return CFBDDrawElementVisitor::CaptionWidth(surface, element, environment);
}

void CFBDEditorView::paintEvent(QPaintEvent* event) {
    const QRect exposed = event->rect();
    if (exposed.isEmpty())
        return;
    // The window system keeps a buffer of the window, which is shown in one piece when the paint ends: painting
    // straight into it never flickers.
    QPainter painter(viewport());
    // The backdrop is copied in viewport pixels, so this must come before PrepareClientPart
    // changes the painter's transform. If no image can be made, the painter is still untouched and
    // the other branch paints the scheme directly.
    if (input_->IsDragging() && PaintBackdrop(painter, exposed)) {
        // Called only for the transform, which the overlay below needs in both branches; the
        // returned area is not used.
        PrepareClientPart(painter, exposed, {});
    } else {
        // Outside a drag the cached picture is discarded, so the next drag starts from the scheme
        // as it is then.
        backdrop_ = {};
        painter.fillRect(exposed, Qt::white);
        PaintArea(painter, PrepareClientPart(painter, exposed, {}));
    }
    QtFbdPainter surface(painter);
    input_->PaintOverlay(surface);
}

// Sets the painter to scheme units and returns the exposed part in them. The origin is the
// viewport point that falls on the device's (0, 0).
FbdRect CFBDEditorView::PrepareClientPart(QPainter& painter, const QRect& exposed, QPoint origin) const {
    const double scale = zoom_.GetPercent() / 100.0;
    const QPoint scroll = GetScrollPosition();
    // Translating before scaling keeps the offset in pixels: at 50 percent and a scroll of 100,
    // scheme x 300 lands at 300 * 0.5 - 100 = 50.
    painter.translate(-origin.x() - scroll.x(), -origin.y() - scroll.y());
    painter.scale(scale, scale);
    const FbdPoint from = zoom_.ToLogical(FbdPoint{exposed.left() + scroll.x(), exposed.top() + scroll.y()});
    // QRect::right() is the last pixel inside, hence the + 1 for the edge; the further unit in the
    // result allows for integer rounding. Exposed pixels 0 to 99, scrolled by 100 at 50 percent,
    // give scheme x from 200 to 401.
    const FbdPoint to = zoom_.ToLogical(FbdPoint{exposed.right() + 1 + scroll.x(), exposed.bottom() + 1 + scroll.y()});
    return {from.x, from.y, to.x + 1, to.y + 1};
}

bool CFBDEditorView::PaintBackdrop(QPainter& painter, const QRect& exposed) {
    const QRect client = viewport()->rect();
    if (backdrop_.image.size() != client.size() || backdrop_.scroll != GetScrollPosition() ||
        backdrop_.zoomIndex != zoom_.GetIndex()) {
        // The whole viewport is drawn, not just the exposed part, as later paints of the same drag
        // may expose other parts.
        backdrop_ = {QImage(client.size(), QImage::Format_RGB32), GetScrollPosition(), zoom_.GetIndex()};
        if (backdrop_.image.isNull())
            return false;
        backdrop_.image.fill(Qt::white);
        // This painter ends with the block, before the image is copied to the screen.
        QPainter scheme(&backdrop_.image);
        PaintArea(scheme, PrepareClientPart(scheme, client, client.topLeft()));
    }
    painter.drawImage(exposed.topLeft(), backdrop_.image, exposed);
    return true;
}

// Paints from back to front: grid, page borders, scheme, position texts. Without a scheme the grid
// and the borders are still drawn.
void CFBDEditorView::PaintArea(QPainter& painter, const FbdRect& area) {
    PaintGrid(painter, area, host_.GetViewOptions());
    QtFbdPainter surface(painter);
    PaintPageBorders(surface);
    const FbdScheme* scheme = host_.GetScheme();
    if (scheme == nullptr)
        return;
    const FbdRect margined{area.left - PaintMargin, area.top - PaintMargin, area.right + PaintMargin,
                           area.bottom + PaintMargin};
    const FbdPaintLayers layers{displayOptions_, host_.IsShowingRunOrder(), host_.GetIdeMode() == IdeModeDebug};
    FbdSchemePainting::Paint(surface, *scheme, margined, host_.GetPaintEnvironment(), layers);
    PaintPositions(surface, margined);
}

void CFBDEditorView::PaintGrid(QPainter& painter, const FbdRect& area, const DiagramViewOptions& options) const {
    const int32_t stepX = options.horisontalGridStep;
    const int32_t stepY = options.verticalGridStep;
    // The steps must be positive, or the loops below would not advance.
    if (!options.showGrid || stepX <= 0 || stepY <= 0)
        return;
    QPolygon dots;
    const int32_t startX = FbdSchemePainting::GridStart(area.left, stepX);
    const int32_t startY = FbdSchemePainting::GridStart(area.top, stepY);
    for (int32_t y = startY; y <= area.bottom; y += stepY) {
        for (int32_t x = startX; x <= area.right; x += stepX)
            dots.append(QPoint(x, y));
    }
    // A cosmetic pen: one screen pixel per dot whatever the zoom, placed where the scheme point falls.
    QPen pen(QtFbdPainter::ToQColor(static_cast<int32_t>(options.gridColor)));
    pen.setWidth(0);
    pen.setCosmetic(true);
    painter.save();
    painter.setPen(pen);
    painter.drawPoints(dots);
    painter.restore();
}

void CFBDEditorView::PaintPageBorders(FbdPainter& painter) const {
    const FbdPageSource* source = host_.GetPageSource();
    if (source == nullptr)
        return;
    // The marker is obtained by reference and outlives this paint, so file, settings, painter and
    // colour are set again before each drawing.
    CFbdPageMarginMarker& marker = CFbdPageMarginMarker::GetInstance(*source);
    marker.SetViewFile(host_.GetFileName());
    marker.LoadPrintSettings(false);
    marker.SetDC(painter, source->GetScreenResolution());
    marker.SetBorderColor(0);
    marker.SetDefaultExtent();
    marker.DrawPageBorders();
}

void CFBDEditorView::PaintPositions(FbdPainter& painter, const FbdRect& area) const {
    if (!(displayOptions_ & FbdDisplayOption::DbPositions) || positions_.empty())
        return;
    painter.Save();
    painter.SetFont(CreateStyleFont("Arial", 0, PositionFontHeight));
    painter.SetTextColor(0);
    for (const auto& [element, text] : positions_) {
        const FbdRect rect = element->GetRect();
        // The area is already widened by PaintMargin, which covers a text reaching 14 units above
        // its element. With the exposed part ending at 300 and the area at 316, an element
        // starting at 310 passes, and its text from 296 to 310 is drawn.
        if (!rect.Intersects(area))
            continue;
        // Above the element, flush with its right edge.
        painter.DrawText(text, {rect.left, rect.top - 14, rect.right, rect.top},
                         FbdTextFormat::Right | FbdTextFormat::SingleLine | FbdTextFormat::NoClip);
    }
    painter.Restore();
}

// Shrinking from 600 to 400 high gives a growth of -200, so the earlier height is 400 + 200 = 600.
void CFBDEditorView::resizeEvent(QResizeEvent* event) {
    // The viewport has its new size already; what it showed before is reckoned from the change of the whole.
    const QSize growth = event->size() - event->oldSize();
    const FbdSize before = zoom_.ToLogical(FbdSize{viewport()->width() - growth.width(),
                                                   viewport()->height() - growth.height()});
    // Read before UpdateScrollRanges, whose new ranges may move the scroll position and with it
    // the visible area.
    const FbdRect now = GetVisibleArea();
    const FbdRect shown{now.left, now.top, now.left + before.width, now.top + before.height};
    if (host_.GetIdeMode() == IdeModeDebug)
        host_.RequestOnlineValues(now, false);
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
    // The place a debugging session stopped at stays in view when the window shrinks, as when the debugging
    // panes open beneath it.
    const CFBDElement* position = MarkedPosition();
    // The old size is invalid on a first resize; the position is then brought into view without
    // asking whether it was shown before.
    if (position != nullptr && (!event->oldSize().isValid() || Shows(shown, position->GetRect())))
        EnsureElementVisible(*position);
}

// Returns the first marked element in the map's order, or null outside debug mode, without a
// scheme or without a mark.
const CFBDElement* CFBDEditorView::MarkedPosition() const {
    if (host_.GetIdeMode() != IdeModeDebug || host_.GetScheme() == nullptr)
        return nullptr;
    for (const auto& [key, element] : host_.GetScheme()->GetElementMap()) {
        if (element->IsCurrentPosition())
            return element.get();
    }
    return nullptr;
}

// True only if the whole rectangle lies inside; touching edges count as inside.
bool CFBDEditorView::Shows(const FbdRect& visible, const FbdRect& rect) {
    return rect.left >= visible.left && rect.top >= visible.top && rect.right <= visible.right &&
           rect.bottom <= visible.bottom;
}

// Replaces the base behaviour of shifting the contents: the viewport is repainted whole, so the
// distances are not needed.
void CFBDEditorView::scrollContentsBy(int, int) {
    viewport()->update();
    if (!horizontalScrollBar()->isSliderDown() && !verticalScrollBar()->isSliderDown())
        ScheduleRefresh();
}

void CFBDEditorView::wheelEvent(QWheelEvent* event) {
    QAbstractScrollArea::wheelEvent(event);
    ScheduleRefresh();
}

// Starting a running timer begins its delay again, so a burst of scrolling ends in one request.
// The flag is set only while RefreshOnlineValues runs, which keeps scrolling during a request from
// starting another.
void CFBDEditorView::ScheduleRefresh() {
    if (!refreshPending_)
        refreshTimer_.start();
}

void CFBDEditorView::RefreshOnlineValues() {
    refreshTimer_.stop();
    if (host_.GetIdeMode() != IdeModeDebug)
        return;
    refreshPending_ = true;
    // The program is resumed below only if this call reports that it paused it, so one that was
    // already stopped stays stopped.
    const bool paused = host_.PauseProgram();
    host_.SetValueRefresh(true);
    host_.RequestOnlineValues(GetVisibleArea(), true);
    host_.SetValueRefresh(false);
    refreshPending_ = false;
    if (paused)
        host_.RunProgram();
}

void CFBDEditorView::Repaint(bool changed) {
    if (changed)
        viewport()->update();
}

void CFBDEditorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint mouse = event->position().toPoint();
    Repaint(input_->Press(ToLogical(mouse), event->modifiers()));
    // Comes after the press has been handled, because it reads the cursor and the dragging state
    // that result from it.
    FollowInput(mouse);
    TellEdit();
}

void CFBDEditorView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint mouse = event->position().toPoint();
    Repaint(input_->Release(ToLogical(mouse), event->modifiers()));
    FollowInput(mouse);
    TellEdit();
}

void CFBDEditorView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint mouse = event->position().toPoint();
    Repaint(input_->Move(ToLogical(mouse), event->modifiers()));
    FollowInput(mouse);
}

// Qt sends this in place of the second press, so the input gets a release afterwards without a
// Press before it. The commands have the first say.
void CFBDEditorView::mouseDoubleClickEvent(QMouseEvent* event) {
    const FbdPoint point = ToLogical(event->position().toPoint());
    if (commands_ && commands_->DoubleClick(point))
        Repaint(true);
    else
        Repaint(input_->DoubleClick(point, event->modifiers()));
    TellEdit();
}

void CFBDEditorView::TellEdit() {
    if (editListener_)
        editListener_();
}

// The menu's right click selects as a click does: the toolbars follow once the menu has closed.
void CFBDEditorView::contextMenuEvent(QContextMenuEvent* event) {
    if (commands_)
        commands_->ShowContextMenu(ToLogical(event->pos()), event->globalPos());
    TellEdit();
}

void CFBDEditorView::ShowInputCursor() {
    viewport()->setCursor(input_->Cursor());
}

void CFBDEditorView::FollowInput(QPoint mouse) {
    // Kept for AutoScrollTick: a pointer resting outside the viewport sends no more moves.
    lastMouse_ = mouse;
    ShowInputCursor();
    if (input_->IsDragging() && !viewport()->rect().contains(mouse)) {
        // An active timer is left alone, since restarting it with each move would put off the next
        // tick.
        if (!autoScrollTimer_.isActive())
            autoScrollTimer_.start();
    } else {
        autoScrollTimer_.stop();
    }
}

void CFBDEditorView::AutoScrollTick() {
    // With 2 steps across and a single step of 80 pixels, one tick scrolls by 160. At the end of
    // the range the position stays the same and no move is sent.
    const QPoint steps = FbdAutoScroll::Steps(viewport()->rect(), lastMouse_);
    const QPoint before = GetScrollPosition();
    ScrollToPosition(before + QPoint{steps.x() * horizontalScrollBar()->singleStep(),
                                     steps.y() * verticalScrollBar()->singleStep()});
    // The contour follows the scheme under the pointer, which has moved.
    if (GetScrollPosition() != before)
        Repaint(input_->Move(ToLogical(lastMouse_), QGuiApplication::queryKeyboardModifiers()));
}

void CFBDEditorView::keyPressEvent(QKeyEvent* event) {
    // The commands come first, then the input, and only a key that neither takes reaches the
    // scroll area's own handling.
    if (commands_ && commands_->Key(event->key(), event->modifiers())) {
        viewport()->update();
    } else if (input_->Key(event->key(), event->modifiers())) {
        viewport()->update();
        // A key may change what the input is doing, and no mouse move follows to update the
        // cursor.
        ShowInputCursor();
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

// Nothing is ever taken by drag and drop: every offer is refused, so the cursor shows that it cannot be dropped.
void CFBDEditorView::dragEnterEvent(QDragEnterEvent* event) {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void CFBDEditorView::dragMoveEvent(QDragMoveEvent* event) {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void CFBDEditorView::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

} // namespace studio
