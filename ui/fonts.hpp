// The faces the windows ask for, and what stands in for them where they are
// not installed.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>

#include "scheme.hpp"

namespace ui {

// The windows' default face: a plain sans small enough that every caption
// of the fixed layout reads whole.
QFont DefaultWindowFont();

// The named face at a size in points, with installed look-alikes behind it.
// Sizes are taken at 96 dots per inch, the density the layout is drawn at,
// so that text and the pixel-exact layout scale together.
QFont FaceWithFallbacks(const char *face, int points);

// A control that carries a font and colour of its own.
struct FontRow {
    const char *control;
    const char *face;
    int points;
    std::optional<Shade> colour; // none: the window's default text colour
    Qt::Alignment alignment;
};

// Gives each named label its face, size and alignment, and its colour for
// the window's palette.
void ApplyFonts(std::span<const FontRow> rows, const QHash<QString, QWidget *> &controls);

// Gives each named label of a row with a colour its shade for the palette;
// again whenever the window's palette changes.
void ApplyShades(std::span<const FontRow> rows, const QHash<QString, QWidget *> &controls,
                 const QPalette &palette);

} // namespace ui
