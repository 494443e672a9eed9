#!/usr/bin/env bash
# wine_report.sh COMMAND... — runs a Qt Test executable under Wine and
# prints its report, with the executable's status as this script's.
# Qt Test on Windows sends the report it would print to the debugger
# instead when the process has no console, as under Wine run by CTest, so
# nothing would reach CTest's log. The report goes to a file of its own
# here, and is printed as it is written: a test that hangs until CTest
# stops it has told how far it got.
set -u
report=$(mktemp -p . qtest-report.XXXXXX) || exit 1
trap 'rm -f "$report"' EXIT
"$@" -o "$(basename "$report"),txt" &
test_pid=$!
tail -n +1 -s 0.1 -f --pid="$test_pid" "$report"
wait "$test_pid"
exit $?
