// How the windows follow the user's colour scheme: the title's shades on a
// dark background, and edges for boxes, lists and buttons where a dark
// scheme leaves them with none that can be seen.
#pragma once

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>

#include <optional>
#include <span>

class QPainter;
class QWidget;

namespace ui {

// The contrast ratio of two colours, 1 to 21, by the WCAG 2 formula.
double ContrastRatio(const QColor &a, const QColor &b);

// The least contrast that text and edges need against the background
// (WCAG 1.4.3 for large text, 1.4.11 for the edges of controls).
constexpr double LeastContrast = 3.0;

// A dark scheme: light text on a dark window.
bool IsDark(const QPalette &palette);

// A label's shade in both kinds of scheme. On a dark window the title fades
// toward the background as it does on a light one, so each word takes the
// shade given for dark schemes (none: the palette's text colour), raised
// toward the text colour until it reaches LeastContrast. On a light window
// the shade is exactly the design's.
struct Shade {
    QRgb onLight;
    std::optional<QRgb> onDark;
};
QColor ShadeFor(const Shade &shade, const QPalette &palette);

// A label that carries a shade of its own.
struct ShadeRow {
    const char *control;
    Shade shade;
};

// Gives each named label its shade for the window's palette; the window
// calls it again whenever its palette changes.
void ApplyShades(std::span<const ShadeRow> rows, const QHash<QString, QWidget *> &controls,
                 const QPalette &palette);

// The colour to draw the edges of the window's boxes, lists and buttons
// in, or none where their own are enough: a dark scheme whose boxes and
// buttons are filled much like the window (the styles draw their frames in
// a shade of the window's colour) gets the palette's colour nearest the
// window that still reaches LeastContrast.
std::optional<QColor> RaisedEdgeColour(const QPalette &palette);

// Draws those edges one pixel outside each focusable control that lies
// directly on the surface, on the surface itself; nothing in a light
// scheme.
void PaintRaisedEdges(QPainter &painter, const QWidget *surface);

} // namespace ui
