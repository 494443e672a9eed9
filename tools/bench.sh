#!/usr/bin/env bash
# bench.sh [Google Benchmark options] — ./dev bench: builds and runs the
# benchmarks, and fails when start-up misses its targets.
#
# Start-up is measured with the fonts this machine has, and the cost of a
# Qt program's font look-ups grows with them: it is named first, with the
# packages it comes from. Only what the benchmarks need is installed
# beside the program's packages (none of it brings fonts), so that on a
# machine with the program's packages alone, a fresh install as users
# have, the figures are theirs; ./dev fresh-check measures so on a fresh
# root of each release. Where the tests' packages are installed (they
# bring fonts of their own) the benchmarks come with the tests' build.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
source "$here/tools/setup.sh"

# What the benchmarks need besides the program's packages: Google
# Benchmark, valgrind for the instruction counts, and a virtual X server
# where there is no display.
bench_packages=(libbenchmark-dev valgrind xvfb xauth)

install_missing "${program_packages[@]}" "${bench_packages[@]}"
if [ -z "$(missing_entries "${test_packages[@]}")" ]; then
    configure "$build" -DBUILD_TESTING=ON
else
    configure "$build" -DBUILD_TESTING=OFF -DVELLIX_BENCH=ON
fi
build "$build" vellix_bench

# The font set: faces as fontconfig lists them, and their packages.
mapfile -t faces < <(fc-list --format '%{file}\n' 2>/dev/null | sort)
mapfile -t files < <(printf '%s\n' "${faces[@]}" | sort -u)
packages=$(dpkg-query -S "${files[@]}" 2>/dev/null | cut -d: -f1 | tr -s ', ' '\n' | sort -u |
    paste -sd ' ' -)
echo "bench: measured with ${#faces[@]} font faces, from: ${packages:-no package}"
if [ -n "$(missing_entries "${test_packages[@]}")" ]; then
    echo "bench: (the program's packages and the benchmarks' only: the fonts of a fresh install)"
else
    echo "bench: (with the tests' packages, which bring more fonts than a fresh install has: ./dev fresh-check measures where users start the program)"
fi

# The web page's figures, once ./dev web has built its Qt.
source "$here/tools/web.sh"
if web_toolchain_ready; then
    web_build
    install_missing "${web_test_packages[@]}"
    web_bench "$build/bench/web-driver"
else
    echo "bench: the web page's figures are left out: its Qt is not built yet; ./dev web builds it once"
fi

# On a real X server, as users start it; a virtual one where none is.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec bash "$here/tests/session/xvfb.sh" 1024x768x24 "$build/bench/vellix_bench" "$@"
fi
exec "$build/bench/vellix_bench" "$@"
