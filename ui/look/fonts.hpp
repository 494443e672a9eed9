// The faces the windows ask for, and what stands in for them where they are
// not installed.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <span>

namespace ui {

// The windows' default face: a plain sans small enough that every caption
// of the fixed layout reads whole. It comes alone: every fixed text of the
// windows is in it, so no other face need be looked for, and a box takes
// the installed faces behind it once it needs them (UseFallbackFacesWhereNeeded).
QFont DefaultWindowFont();

// The font without the stand-ins the program carries for some faces
// (stand_ins.hpp): for text other than the windows' own, or in a
// style of the face other than theirs.
QFont WithoutStandIns(QFont font);

// Watches the window's boxes (its line edits, those of its lists too): once
// one holds, or is composing, a character that its face lacks, it takes the
// whole face and the installed faces behind it for good, as every box that
// needs them would have from the start; a pre-edit does so before its first
// character is drawn. Control characters are not looked for: no face draws
// them. A label or button whose caption a stand-in lacks takes the whole
// face at once, and so does a list once it holds an entry that a stand-in
// lacks, whether the entry was there before the call or added after.
void UseFallbackFacesWhereNeeded(QWidget *window);

// The named face at a size in points, with installed look-alikes behind it.
// Sizes are taken at 96 dots per inch, the density the layout is drawn at,
// so that text and the pixel-exact layout scale together.
QFont FaceWithFallbacks(const char *face, int points);

// The windows' font stands in as the application's while a window's
// controls are made, and the application's is given back after. A line
// edit lays out its first text in the application's font before it takes
// its window's, so the desktop's font would be looked up for nothing; it is
// looked up when a menu or pop-up first needs it.
class WindowFontWhileBuilding {
public:
    explicit WindowFontWhileBuilding(const QFont &windowFont);
    ~WindowFontWhileBuilding();
    WindowFontWhileBuilding(const WindowFontWhileBuilding &) = delete;
    WindowFontWhileBuilding &operator=(const WindowFontWhileBuilding &) = delete;

private:
    QFont saved_;
};

// Once the program has set the application's font, the toolkit no longer
// follows the desktop's when the desktop changes it; the windows call this
// when they hear of such a change, so that menus and pop-ups still do.
void FollowDesktopFont();

// A label that carries a font of its own (its colour, where it has one of
// its own, is the scheme's: ShadeRow).
struct FontRow {
    const char *control;
    const char *face;
    int points;
    Qt::Alignment alignment;
};

// Gives each named label its face, size and alignment.
void ApplyFonts(std::span<const FontRow> rows, const QHash<QString, QWidget *> &controls);

} // namespace ui
