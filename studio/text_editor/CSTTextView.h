#pragma once
// The window of a text: it paints its model line by line (margin with the line marks, coloured text,
// selection, caret), keeps the scroll bars in step and turns keys, mouse, clipboard and drag and drop into
// calls of the model. The language view adds the colouring and the language's commands.

#include "platform/ui/CommandRouter.h"
#include "studio/text_editor/TextViewModel.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <optional>

class QMimeData;

namespace studio {

class CSTTextView : public QAbstractScrollArea, public ui::CommandTarget {
    Q_OBJECT
public:
    static constexpr int SelectionTimerMs = 100;
    static constexpr int FontPixelHeight = 17;

    explicit CSTTextView(QWidget* parent = nullptr);
    ~CSTTextView() override;

    TextViewModel& Model() { return model_; }
    const TextViewModel& Model() const { return model_; }
    void AttachToBuffer(CSTTextBuffer* buffer) { model_.AttachToBuffer(buffer); }

    // The colour of an index of the colour table.
    virtual QColor GetColorByIndex(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // The model changed what is shown.
    virtual void OnModelChanged();
    void DrawLineMargin(QPainter& painter, const QRect& rect, int line) const;
    void DrawTextLine(QPainter& painter, const QRect& rect, int line);
    // The command of a key (Ctrl+C and the like); 0 when the key is no command of this view.
    virtual std::uint32_t ShortcutCommand(const QKeyEvent& event) const;

private:
    // The editing commands every text view carries out.
    void RegisterTextCommands();
    class Clipboard;

    // Runs the command of the key; false when the key is no command of this view.
    bool RunShortcut(const QKeyEvent& event);
    // The view handles the key itself: a command of its own, a caret or editing key, or a typed character.
    bool TakesKey(const QKeyEvent& event) const;
    void SyncScrollBars();
    void UpdateMetrics();
    void StartDrag();
    std::optional<std::string> DroppedText(const QMimeData* data) const;
    static ClientPoint ToClient(const QPointF& point);

    TextViewModel model_;
    std::unique_ptr<Clipboard> clipboard_;
    QBasicTimer selectionTimer_;
    std::optional<TextPosition> dropIndicator_;
    bool syncingBars_ = false;
};

} // namespace studio
