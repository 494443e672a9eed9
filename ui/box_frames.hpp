// The boxes' frames, drawn once for each look and copied after. Fusion
// draws a box's frame with antialiased rounded outlines, which cost more
// than the rest of the box; most of the window's boxes share a size, and
// all of them a look.
#pragma once

class QWidget;

namespace ui {

// Gives the boxes that lie directly on the window's client area a style
// that is the application's own, except that a box's frame of a size, look
// and state once drawn is copied where it is drawn again: pixel for pixel
// what the style draws, in any scheme and at any scale factor. A box with
// the keyboard focus is drawn by the style itself, and so is every box
// where the application's style is not Fusion (the look that copy keeps).
void ShareBoxFrames(QWidget *window);

} // namespace ui
