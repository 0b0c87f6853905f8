/*
 * Drives a CTitleTip over one cell of a real, focused window and checks when the tip appears, how
 * wide it is and what becomes of input while it is up. The fixture shows the grid's window and
 * waits until it is active; tests then call Show and send mouse events straight to the tip, or a
 * key click to the grid. Whatever reaches the grid is appended to its received list, and the tests
 * compare that list with what they sent. The last test does without the fixture, because it needs
 * a program with no active window.
 */
#include "platform/ui/grid/CTitleTip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace ui {

namespace {

// The grid's window: records the mouse and key events that reach it.
class RecordingGrid : public QWidget {
public:
    struct Received {
        QEvent::Type type;
        QPoint globalPoint;
    };

    // Kept in order of arrival, which the double-click test relies on.
    std::vector<Received> received;

protected:
    void mouseMoveEvent(QMouseEvent* event) override { Record(event); }
    void mousePressEvent(QMouseEvent* event) override { Record(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Record(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Record(event); }
    void keyPressEvent(QKeyEvent* event) override { received.push_back({event->type(), {}}); }

private:
    void Record(QMouseEvent* event) { received.push_back({event->type(), event->globalPosition().toPoint()}); }
};

class TitleTip : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(300, 200);
        grid.setMouseTracking(true);
        grid.setFocusPolicy(Qt::StrongFocus);
        grid.show();
        grid.activateWindow();
        // Show displays nothing while no window of the program is active, so the tests can't start
        // before this. A failed assertion here also skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    // A cell of 60 × 20 pixels at (10, 10).
    void ShowOverCell(const QString& text) { tip.Show(cell, text, 0, cell); }

    // The mouse event sent to the tip at a point of the grid.
    void SendToTip(QEvent::Type type, QPoint gridPoint) {
        const QPoint global = grid.mapToGlobal(gridPoint);
        // The position is given both in the tip's own coordinates and on the screen; the screen
        // point is what the tests later compare with the one the grid received.
        QMouseEvent event(type, tip.mapFromGlobal(global), global, Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&tip, &event);
        // Delivers anything that was posted rather than sent while the tip handled the event, so
        // the caller can check the grid's list at once.
        QCoreApplication::sendPostedEvents();
    }

    std::vector<QEvent::Type> ReceivedTypes() const {
        std::vector<QEvent::Type> types;
        for (const auto& received : grid.received) {
            types.push_back(received.type);
        }
        return types;
    }

    const QRect cell{10, 10, 60, 20};
    RecordingGrid grid;
    // Declared after the grid whose address it takes, so it is destroyed first, while the grid
    // still exists.
    CTitleTip tip{&grid};
};

TEST_F(TitleTip, ShownOnlyForTextThatIsCut) {
    ShowOverCell("ab");
    EXPECT_FALSE(tip.isVisible());
    const QString text = "a text far too long for sixty pixels";
    ShowOverCell(text);
    ASSERT_TRUE(tip.isVisible());
    // One blank of margin either side, from the cell text's left edge, reaching beyond the cell.
    EXPECT_EQ(tip.geometry().topLeft(), grid.mapToGlobal(cell.topLeft()));
    EXPECT_EQ(tip.width(), tip.fontMetrics().horizontalAdvance(" " + text + " "));
    EXPECT_EQ(QWidget::mouseGrabber(), &tip);
}

TEST_F(TitleTip, StaysWhileTheMouseIsOnTheCellAndPassesTheMoveOnWhenItLeaves) {
    ShowOverCell("a text far too long for sixty pixels");
    // The hover rectangle's right and bottom edge pixels count as inside.
    SendToTip(QEvent::MouseMove, {70, 30});
    EXPECT_TRUE(tip.isVisible());
    EXPECT_TRUE(grid.received.empty());
    // The cell starts at x 10 and is 60 wide: 10 + 60 = 70 was still inside, and 71 is the first
    // position outside.
    SendToTip(QEvent::MouseMove, {71, 30});
    EXPECT_FALSE(tip.isVisible());
    EXPECT_NE(QWidget::mouseGrabber(), &tip);
    ASSERT_EQ(grid.received.size(), 1u);
    EXPECT_EQ(grid.received[0].type, QEvent::MouseMove);
    EXPECT_EQ(grid.received[0].globalPoint, grid.mapToGlobal(QPoint(71, 30)));
}

TEST_F(TitleTip, ClicksReachTheCellBeneathAndTwoQuickOnesMakeADoubleClick) {
    ShowOverCell("a text far too long for sixty pixels");
    SendToTip(QEvent::MouseButtonPress, {20, 15});
    EXPECT_FALSE(tip.isVisible());
    // The tip is hidden by now, yet the release sent to it must still reach the grid.
    SendToTip(QEvent::MouseButtonRelease, {20, 15});
    ShowOverCell("a text far too long for sixty pixels");
    // Sent as a plain press and expected as a double click: sendEvent bypasses Qt's own click
    // detection, so the tip has to pair this press with the one before, even though it was hidden
    // and shown again in between.
    SendToTip(QEvent::MouseButtonPress, {20, 15});
    EXPECT_EQ(ReceivedTypes(), (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                          QEvent::MouseButtonDblClick}));
    EXPECT_EQ(grid.received[0].globalPoint, grid.mapToGlobal(QPoint(20, 15)));
}

TEST_F(TitleTip, AKeyHidesTheTipAndReachesTheGrid) {
    ShowOverCell("a text far too long for sixty pixels");
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_FALSE(tip.isVisible());
    // keyClick sends a press and a release, but the grid records presses only, hence one entry.
    EXPECT_EQ(ReceivedTypes(), std::vector<QEvent::Type>{QEvent::KeyPress});
}

TEST(TitleTipWithoutFocus, ShowsNothingWhileTheProgramHasNoFocus) {
    QWidget grid;
    CTitleTip tip(&grid);
    // The grid is never shown here, and a window left active by anything else would make the check
    // below meaningless.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    tip.Show({10, 10, 60, 20}, "a text far too long for sixty pixels");
    EXPECT_FALSE(tip.isVisible());
}

} // namespace

} // namespace ui
