// Everything the windows do differently on Windows, on Linux and in the
// web page, and on Wayland and X11, answered in one place: the build takes
// platform_unix.cpp, platform_win.cpp or platform_wasm.cpp (and the
// resources each carries, in CMakeLists.txt). The rest of ui/ asks these
// questions and never tests the platform itself; what the process does
// differently is app/process.hpp's.
#pragma once

#include <QFont>
#include <QIcon>

namespace ui::platform {

// Sets up what the whole application shares before its first window is
// made: on Windows the style that Linux desktops give by default, whose
// buttons leave the room for their captions that the layout is drawn for;
// on Wayland the launcher's start-up token handed on (HandOnStartupId).
void SetUpApplication();

#ifndef _WIN32
// A launcher that starts the program from a desktop entry gives it the
// token of the desktop's start-up sequence (the spinning pointer, the
// shell's "starting" state). On Wayland that token is an xdg-activation
// token, and the toolkit's Wayland client hands it to the compositor as
// the first window shows, which ends the sequence; but it reads it only
// from XDG_ACTIVATION_TOKEN, while GLib's launchers on Debian 12 (GLib
// 2.74: gtk-launch, and every GTK program that starts another) set only
// DESKTOP_STARTUP_ID; Debian 13's GLib 2.84 sets both. So where
// XDG_ACTIVATION_TOKEN is not set, DESKTOP_STARTUP_ID is moved into it;
// true when it was. Without it GNOME Shell waits for the sequence to time
// out, some 18 s after the window has shown.
bool HandOnStartupId();
#endif

// The program's icon as the windows carry it: the SVG on Linux, with the
// sizes the window system asks for drawn from it at build time; the .ico
// drawn from it on Windows, which has no SVG plug-in here.
QIcon ProgramIcon();

// Makes the faces the program carries on this platform known, once; before
// the first font. Windows has none of the faces of the Linux set-up, so the
// program carries them there; on Linux it carries none (its stand-ins are
// the fonts' own business).
void RegisterCarriedFaces();

// How the windows' text is hinted: the system's way on Linux; vertically
// only on Windows, whose full hinting widens the faces at these sizes so
// that the longest captions no longer fit.
QFont::HintingPreference Hinting();

// Whether the condensed look-alike is reached as the condensed stretch of
// its family rather than by a family name of its own (as the carried face
// registers on Windows).
bool CondensedIsAStretch();

// Whether the window system may leave a window's frame to the window (a
// Wayland compositor that offers no server-side frames); the window then
// draws its own title bar.
bool FrameMayBeLeftToTheWindow();

// Whether a size the window system gives a normal window is only offered,
// so that the window may answer with a size of its own (Wayland); on X11
// and Windows a size given is the window's, like it or not.
bool SizesAreOnlyOffered();

// Whether a window larger than its screen's work area is made to fit in it:
// everywhere but on the toolkit's offscreen platform, whose one screen
// (800x600) is a stand-in no one sees, where the windows are tried at their
// own size at every scale.
bool WindowsFitTheScreen();

// Whether a window is to be hidden only once the window system has taken
// its last frame. The toolkit's Wayland client before Qt 6.4.3 (Debian 12
// has 6.4.2) takes a window's frame callbacks on a thread of its own, and
// hiding the window just as the compositor answers one frees that callback
// twice: the program aborts in libwayland ("wl_proxy_unref: Assertion
// `proxy->refcount > 0' failed"). It was seen under sway on a busy machine,
// as About took over from the main window.
bool HidingWaitsForTheFrame();

} // namespace ui::platform
