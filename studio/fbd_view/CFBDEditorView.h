#pragma once
// The window of one diagram program: it paints the scheme at one of seven zoom steps over a drawing area of
// 6000 × 12000 scheme units, with the grid and the printed-page borders beneath, and scrolls over it. Painting
// goes through an image of the exposed part only, copied to the screen in one piece. The mouse and the keyboard
// go to the input object in scheme units. While debugging, scrolling asks for online values once it has stopped
// for 50 ms. Nothing can be dropped on the view; while debugging, names can be dragged out of it.

#include "platform/ui/CommandRouter.h"
#include "studio/fbd_view/FbdSchemePainting.h"
#include "studio/fbd_view/FbdVariablePositions.h"
#include "studio/fbd_view/FbdViewZoom.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ZoomableView.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace studio {

class CFBDElement;
class FbdViewHost;
class FbdViewCommandTarget;
class FbdViewInput;

class CFBDEditorView : public QAbstractScrollArea, public ZoomableView, public ui::CommandTarget {
    Q_OBJECT
public:
    static constexpr int32_t SchemeWidth = 6000;
    static constexpr int32_t SchemeHeight = 12000;
    static constexpr int RefreshDelayMs = 50;

    // The host must outlive the view.
    explicit CFBDEditorView(FbdViewHost& host, QWidget* parent = nullptr);
    // The width at which a function or an expression element shows its whole text clear of its contacts' type
    // labels, in the fonts the view paints with.
    static int32_t MeasureCaption(const CFBDElement& element, const FbdPaintEnvironment& environment);
    ~CFBDEditorView() override;

    // Takes the place of the one that only selects.
    void SetInput(std::unique_ptr<FbdViewInput> input);
    FbdViewInput& Input() const { return *input_; }
    // What carries out the view's commands, its context menu and its double click; without it the view offers
    // no command.
    void SetCommands(std::unique_ptr<FbdViewCommandTarget> commands);
    FbdViewCommandTarget* Commands() const { return commands_.get(); }
    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(std::uint32_t id, ui::CommandState& state) override;

    int GetFileKind() const override;
    bool SetZoomIndex(int index) override { return SetZoom(index); }
    int GetZoomIndex() const override { return zoom_.GetIndex(); }

    // Zoom. An index outside 0..6 changes nothing; the logical point at the window's top-left corner stays there
    // unless the new scroll range cannot reach it.
    bool SetZoom(int32_t index);
    int32_t GetZoomPercent() const { return zoom_.GetPercent(); }
    const FbdViewZoom& Zoom() const { return zoom_; }
    // Fired after the zoom changed, with the new index, so the frame's zoom box follows.
    void SetZoomListener(std::function<void(int32_t)> listener) { zoomListener_ = std::move(listener); }
    // Fired whenever the view becomes the one the engineer works in.
    void SetActivationListener(std::function<void()> listener) { activationListener_ = std::move(listener); }
    // Told after each press, release and double click: what they placed, selected or edited changes what the
    // commands may do.
    void SetEditListener(std::function<void()> listener) { editListener_ = std::move(listener); }
    bool CanZoomIn() const { return zoom_.GetIndex() < FbdViewZoom::LastIndex; }
    bool CanZoomOut() const { return zoom_.GetIndex() > 0; }
    void ZoomIn();
    void ZoomOut();
    void ZoomDefault();

    // The part of the scheme the window shows, in scheme units.
    FbdRect GetVisibleArea() const;
    // A window position to scheme units and back.
    FbdPoint ToLogical(QPoint position) const;
    QPoint ToDevice(FbdPoint point) const;
    // The scroll position in pixels.
    QPoint GetScrollPosition() const;

    // Scrolls to the position in pixels, clamped to 0 and to each bar's limit; the caller repaints.
    void ScrollToPosition(QPoint position);
    // Puts the point of the scheme in the middle of the window and repaints.
    void CenterOnPoint(FbdPoint point);
    // Scrolls only when the element lies outside (or at the edge of) the window, and repaints.
    void EnsureElementVisible(const CFBDElement& element);
    // Repaints everything at once.
    void Redraw();
    // The cursor of the input's state, at once rather than at the next mouse move.
    void ShowInputCursor();

    uint32_t GetDisplayOptions() const { return displayOptions_; }
    void SetDisplayOptions(uint32_t options);
    // Fills the position texts of the database variables when the position option is on, clears them when not.
    void RefreshVariablePositions();
    const FbdPositionTexts& GetPositionTexts() const { return positions_; }

    // While debugging, drags the name of the element out of the view as plain text; false when it has none.
    bool StartNameDrag(const CFBDElement& element);
    bool IsRefreshScheduled() const { return refreshTimer_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateScrollRanges();
    // The element that marks where debugging stopped, null when none does.
    const CFBDElement* MarkedPosition() const;
    // The rectangle lies wholly within the visible area.
    static bool Shows(const FbdRect& visible, const FbdRect& rect);
    // The exposed part of the client in scheme units, with the painter set to draw it; origin is the client point
    // at the painter's origin.
    FbdRect PrepareClientPart(QPainter& painter, const QRect& exposed, QPoint origin) const;
    // The scheme without the gesture's contours.
    void PaintArea(QPainter& painter, const FbdRect& area);
    // During a drag the scheme beneath stays as it was: it is painted once, and every step of the drag only copies
    // it and draws the contours over it. False when there is no memory for it.
    bool PaintBackdrop(QPainter& painter, const QRect& exposed);
    void PaintGrid(QPainter& painter, const FbdRect& area, const DiagramViewOptions& options) const;
    void PaintPageBorders(FbdPainter& painter) const;
    void PaintPositions(FbdPainter& painter, const FbdRect& area) const;
    void ScheduleRefresh();
    void RefreshOnlineValues();
    void Repaint(bool changed);
    // After every mouse event: the cursor of the gesture, and the scrolling by itself while a drag leaves the window.
    void FollowInput(QPoint mouse);
    void TellEdit();
    void AutoScrollTick();

    FbdViewHost& host_;
    std::unique_ptr<FbdViewInput> input_;
    std::unique_ptr<FbdViewCommandTarget> commands_;
    FbdViewZoom zoom_;
    std::function<void(int32_t)> zoomListener_;
    std::function<void()> activationListener_;
    std::function<void()> editListener_;
    uint32_t displayOptions_ = 0;
    FbdPositionTexts positions_;
    bool refreshPending_ = false;
    QTimer refreshTimer_;
    QTimer autoScrollTimer_;
    QPoint lastMouse_;
    struct Backdrop {
        QImage image;
        QPoint scroll;
        int32_t zoomIndex = -1;
    };
    Backdrop backdrop_;
};

} // namespace studio
