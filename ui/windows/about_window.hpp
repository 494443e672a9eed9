// The About window: names the program and leads back to the main window.
#pragma once

#include <QWidget>

#include <span>

#include "design/control_table.hpp"

namespace ui {

// The design the About window is built from: its controls in tab order and
// its client area in logical pixels.
std::span<const ControlRow> AboutWindowControls();
QSize AboutWindowClientSize();

// The About window (object name Form2, as in the design): names the
// program and its purpose, and leads back to the main window, which it
// stands in for while it is shown.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

signals:
    // The window has gone away, by its Close button or its frame.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dismiss();
};

} // namespace ui
