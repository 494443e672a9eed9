// The boxes' frames, drawn once for each look and copied after. Fusion
// draws a box's frame with antialiased rounded outlines, which cost more
// than the rest of the box; most of the window's boxes share a size, and
// all of them a look.
#pragma once

#include <QtGlobal>

namespace ui {

// Makes the application's style, where it is Fusion, one that draws as
// Fusion does, except that the frame of a box lying directly on a
// window's client area, of a size, look and state once drawn, is copied
// where it is drawn again: pixel for pixel what Fusion draws, in any
// scheme and at any scale factor. A box on a client area that draws edges
// of its own beneath it (scheme.hpp) is drawn by Fusion itself. Called before a window's controls are
// made, so that none need be given the new style afterwards. Whether the
// style is in place.
bool ShareBoxFrames();

// For tests: the copies the style holds.
qsizetype BoxFrameCopies();

} // namespace ui
