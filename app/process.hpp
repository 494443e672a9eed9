// What the program does differently on Linux, on Windows and in the web
// page, and on Wayland and X11, as a process: its environment, the
// toolkit's messages and a display that could not be opened, its memory,
// its end. The build takes process_unix.cpp, or process_plain.cpp where
// the process has nothing of its own to do (Windows, the web page); what
// the windows do differently is ui/platform/platform.hpp's.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace app::process {

// Before the toolkit starts: where the session lacks a part the toolkit
// would otherwise make up, says that there is none, so that the program
// writes nothing and starts nothing that outlives it. On Linux a missing
// runtime folder (the toolkit would make /tmp/runtime-USER) and a missing
// session bus (D-Bus would start one through dbus-launch, which stays
// after the program has ended); a bus in the runtime folder, as desktops
// give it, is still found, and with it the screen reader's.
void PrepareEnvironment();

// Whether a message of the toolkit tells only of what PrepareEnvironment
// chose, and so is left unsaid.
bool QuietMessage(const QString &message);

// What the toolkit's platform plugin (as its warning names it: "xcb",
// "wayland") tried to open and found nothing at, for the message that no
// display could be opened: which display, and where its name came from.
// displayArgument is the -display of the command line, if any.
QString DisplayNotOpened(const QString &plugin, const QString &displayArgument);

// The most memory the program may map, in bytes, where a limit is set
// (ulimit -v or -d); nothing where there is none.
std::optional<std::uint64_t> MemoryLimit();

// Ends the program with the status, once its windows are gone. The
// toolkit's Wayland client can hang for good while it takes down its
// connection at exit (its event thread left waiting to read, seen now and
// then under every compositor), so on Wayland the program ends here at
// once: it has nothing else to save or give back. Elsewhere it returns the
// status for main to return.
int EndProgram(int status);

} // namespace app::process
