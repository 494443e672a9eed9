#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# install-driver.sh DIR — the browser test's driver (puppeteer-core, at the
# version package-lock.json pins) from the npm registry into DIR, once for
# each lock; never a browser (the test drives the system's Chromium).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=$1
[ -n "${VELLIX_WEB_PAGE:-}" ] || { echo "SKIP no page given (VELLIX_WEB_PAGE; ./dev web makes it)"; exit 77; }
stamp="$dir/.lock-$(sha256sum "$here/package-lock.json" | cut -c1-12)"
[ -f "$stamp" ] && exit 0
rm -rf "$dir"
mkdir -p "$dir"
cp "$here/package.json" "$here/package-lock.json" "$dir/"
(cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
    { echo "FAIL could not install the test's driver from npm"; exit 1; }
touch "$stamp"
