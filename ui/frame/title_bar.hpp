// The program's own title bar, for a window system that leaves the frame
// to the window: icon, title and a close button across the window's top.
#pragma once

#include <QPalette>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace ui {

// Its height in logical pixels.
constexpr int TitleBarHeight = 26;

// The palette's colours it is painted with, all in one place: the bar's
// fill while its window is active and while it is not, the line along its
// foot, and the title's text (in the palette's group for the state).
struct TitleBarPalette {
    QPalette::ColorRole active;
    QPalette::ColorRole inactive;
    QPalette::ColorRole foot;
    QPalette::ColorRole title;
};
inline constexpr TitleBarPalette TitleBarColours{QPalette::Mid, QPalette::Button, QPalette::Dark,
                                                 QPalette::WindowText};

// Dragging it moves the window; its close button closes the window, as the
// frame's would. A double click does nothing: the window has one size.
class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    QAbstractButton *close_;
    std::optional<QPoint> pressedAt_;
};

} // namespace ui
