// The main window: the whole working surface of the program.
#pragma once

#include <QHash>
#include <QWidget>

#include <memory>
#include <span>

#include "design/control_table.hpp"

class QLineEdit;

namespace ui {

class AboutWindow;

// The design the main window is built from: its controls in tab order, its
// lines and its client area in logical pixels.
std::span<const ControlRow> MainWindowControls();
std::span<const LineRow> MainWindowLines();
QSize MainWindowClientSize();

// The main window (object name Form1, as in the design): the program's
// whole working surface, where the boxes, lists and buttons make the
// snippets. Closing it ends the program.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The About window, once the About button has made it; null before.
    AboutWindow *aboutWindow() const { return about_.get(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    void fillLists();
    void connectButtons();
    void openAbout();
    void announceResult(QLineEdit *output);
    QLineEdit *field(const char *name) const;

    QHash<QString, QWidget *> controls_;
    std::unique_ptr<AboutWindow> about_;
};

// Leaves the main window as it is once the program has quit, for the rest
// of the process: taking its controls apart one by one only delays the
// exit, and the system takes the process's memory back at once. The window
// stays reachable, so that a leak check does not count it as lost; the
// window system's windows are closed as ever when the application ends.
void KeepUntilExit(std::unique_ptr<QWidget> window);

} // namespace ui
