#pragma once

#include <QPushButton>

namespace ui {

// A push button whose caption breaks between words when it does not fit on
// one line, as the tall two-word buttons of the main window are drawn.
class WrappingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
