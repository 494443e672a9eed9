#!/usr/bin/env bash
# wine_alone.sh COMMAND... — runs a session of the Windows build once no
# Wine server of the prefix is left, and gives back the command's status.
#
# Wine's desktop stays on the display of the first program a Wine server
# served. The tests on the offscreen platform have none, and a session
# that came to the server they had left, still ending, never showed its
# window. Debian's wineserver ends as soon as its last program has.
set -u
wineserver -w
exec "$@"
