// The program's icon, drawn once at build time at the sizes the window
// system asks for at the usual scale, so that starting the program loads no
// SVG renderer. Any other size, mode or state is drawn from the SVG as
// before, and comes out the same.
#pragma once

#include <QIcon>
#include <QString>

#include <span>

namespace ui {

// One size of the icon, square, as premultiplied ARGB.
struct PrerenderedImage {
    int size;
    int bytesPerLine;
    const unsigned char *bits;
};

// Made at build time from the SVG by ui/generators/icon-pixels.
extern const std::span<const PrerenderedImage> PrerenderedIconPixels;

// The icon: the prerendered sizes, and the SVG at svgResource for the rest.
QIcon PrerenderedIcon(const QString &svgResource);

} // namespace ui
