// The main window as the obvious build makes it: the same controls at the
// same places and the same lines, made with the toolkit's defaults, with no
// fonts, icon, accessibility or tab order of its own. The benchmark's peer.
#pragma once

#include <QWidget>

namespace bench {

class PlainWindow : public QWidget {
public:
    PlainWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace bench
