// The command line. The program's own options, --help and --version, are
// read before the toolkit starts, so that they need no display; the rest
// is the toolkit's (-platform, -display, -style, ...), which takes what it
// knows out of argv as it starts. An argument left after that is one
// neither knows, and is refused in one line with the status 2.
#pragma once

#include <optional>

namespace app {

// --help or --version, wherever it stands: the text is printed on the
// standard output and the status to end with returned (0, or 1 when the
// text could not be written). Nothing when neither is asked for.
std::optional<int> OwnOption(int argc, char **argv);

// Once the toolkit has taken its own options out of argv: the first
// argument left, told on the standard error, and the status 2; nothing
// when none is left.
std::optional<int> UnknownArgument(int argc, char **argv);

} // namespace app
