// What a window holds beneath its frame: its controls and the lines drawn
// between them, at the design's size, placed and painted from its own top
// left corner. The frame decides where it stands in the window.
#pragma once

#include <QSize>
#include <QWidget>

#include <span>

#include "design/control_table.hpp"

namespace ui {

class ClientArea : public QWidget {
public:
    ClientArea(QSize size, QWidget *parent = nullptr);

    // The lines drawn on its surface, beneath the controls.
    void setLines(std::span<const LineRow> lines) { lines_ = lines; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::span<const LineRow> lines_;
};

} // namespace ui
