// The program's start, where it can fail: no display, too little memory, a
// screen of too few colours. Each failure is one line on the standard
// error and the exit status 1, never an abort or a core. Once the toolkit
// has started, its fatal errors end the program as the toolkit ends it,
// with an abort, which leaves a core for a crash reporter where the system
// keeps them.
#pragma once

namespace app {

// Before the toolkit starts: the environment the platform sets up, the
// memory the program needs, and the toolkit's messages held back until it
// has started, so that a display that cannot be opened is told in one line
// of the program's own rather than the toolkit's lines and an abort. An
// uncaught exception (memory running out, say) ends the program the same
// way.
void BeforeToolkit(int argc, char **argv);

// Once the toolkit has started: the screen's depth checked, and then the
// messages held back given to the toolkit's own handler, which takes every
// message from then on.
void ToolkitStarted();

} // namespace app
