// Hiding a window safely on every window system.
#pragma once

#include <QWidget>

#include <functional>

#include "platform/platform.hpp"

namespace ui {

// Hides a shown top-level window, then calls `then`. Where the platform asks
// for it (platform::HidingWaitsForTheFrame), the window is hidden once the
// window system has taken its last frame: at the window's next update
// request, which Qt's Wayland client delivers only when no frame callback is
// outstanding, or after a quarter of a second at most (a compositor sends
// none to a window it does not show). Elsewhere it is hidden at once. A
// window that is already waiting to be hidden is left to that, and `then` is
// dropped.
void HideWindow(QWidget *window, std::function<void()> then = {},
                bool waitForTheFrame = platform::HidingWaitsForTheFrame());

} // namespace ui
