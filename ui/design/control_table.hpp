// Windows are built from tables that read like their design: one row per
// control, in tab order, with its rectangle in twips.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <span>
#include <string_view>

class QLineEdit;

namespace ui {

// 15 twips make one logical pixel; every rectangle of the design divides
// exactly.
constexpr int TwipsPerPixel = 15;

constexpr int Px(int twips)
{
    return twips / TwipsPerPixel;
}

enum class Kind { TextBox, List, Button, Label };

struct ControlRow {
    const char *name;
    Kind kind;
    int left;
    int top;
    int width;
    int height;
    std::u16string_view text; // caption, or a text box's initial text
};

// A line drawn on the window's surface, from one end to the other in twips;
// its width is in pixels.
struct LineRow {
    const char *name;
    int x1;
    int y1;
    int x2;
    int y2;
    int width;
};

// What a screen reader says of a control: a name that tells it apart from
// every other, the label that names it on screen (its buddy), and what it
// holds where the name alone does not say.
struct AccessibleRow {
    const char *control;
    const char *name;
    const char *label;       // or null
    const char *description; // or null
};

// Creates every control of the table as a child of a window's client area,
// named after its row, placed at its rectangle, and chained into the
// keyboard tab order in the table's order. Returns the controls by name.
QHash<QString, QWidget *> BuildControls(QWidget *client, std::span<const ControlRow> rows);

void ApplyAccessibility(std::span<const AccessibleRow> rows, const QHash<QString, QWidget *> &controls);

// The text field of a box, or of a list; null for any other control.
QLineEdit *FieldOf(QWidget *control);

} // namespace ui
