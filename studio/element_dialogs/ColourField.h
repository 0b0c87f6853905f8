#pragma once
// A colour of a style page: the swatch that shows it, "---" for the colour dialog and the screen colour picker,
// which, while active, shows the colour of the screen pixel under the mouse and takes it on a left click (a right
// click gives up). The field only reports a chosen colour; the page decides whether it takes.

#include <QWidget>
#include <optional>

class QPushButton;

namespace studio {

// COLORREF values (0x00BBGGRR), as the style tables keep colours.
QColor ColorFromColorRef(int colorRef);
int ColorRefFromColor(const QColor& color);

class ColourSwatch : public QWidget {
public:
    using QWidget::QWidget;
    void SetColour(std::optional<QColor> colour);
    const std::optional<QColor>& GetColour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> colour_;
};

class ColourField : public QWidget {
    Q_OBJECT
public:
    explicit ColourField(QWidget* parent = nullptr);

    ColourSwatch* GetSwatch() const { return swatch_; }
    QPushButton* GetDialogButton() const { return dialogButton_; }
    QPushButton* GetPickerButton() const { return pickerButton_; }
    bool IsPicking() const { return picking_; }
    // The colour the dialog starts on, when the item has one; without it the dialog does not open.
    void SetDialogColour(std::optional<QColor> colour) { dialogColour_ = colour; }

    void StartPicking();
    void EndPicking();

signals:
    void ColourChosen(const QColor& colour);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OpenDialog();
    static QColor ScreenColourAt(const QPoint& globalPosition);

    ColourSwatch* swatch_;
    QPushButton* dialogButton_;
    QPushButton* pickerButton_;
    std::optional<QColor> dialogColour_;
    bool picking_ = false;
};

} // namespace studio
