#!/usr/bin/env bash
# catalog.sh CMAKE APPSTREAMCLI BUILD WORK APP_ID VERSION HOMEPAGE BUG_TRACKER SOURCE_URL
# — the AppStream catalog a distribution composes from the installed files,
# as a build without network composes it (appstreamcli compose --no-net):
# it must hold all that GNOME Software and KDE Discover show on the
# program's page, with no hint from the composer. Without --no-net and
# without network the composer drops the screenshot, whose image it
# cannot download ("screenshot-download-error").
set -euo pipefail
cmake=$1 appstreamcli=$2 build=$3 work=$4 app_id=$5 version=$6 homepage=$7 bug_tracker=$8 source_url=$9

stage="$work/catalog-stage"
result="$work/catalog"
rm -rf "$stage" "$result"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >/dev/null
report=$("$appstreamcli" compose --no-net --print-report=full --origin vellix \
    --result-root="$result" "$stage" 2>&1) || {
    echo "FAIL appstreamcli compose: $report"
    exit 1
}
catalog=$(zcat "$result"/usr/share/swcatalog/xml/vellix.xml.gz)

failures=0
check() { # WHAT NEEDLE
    if [[ $catalog == *"$2"* ]]; then
        echo "ok   $1"
    else
        echo "FAIL $1: the catalog lacks $2"
        failures=$((failures + 1))
    fi
}
check "the id" "<id>$app_id</id>"
check "the name" "<name>Dovrik's Profile Vellix</name>"
check "the summary" "<summary>Make mark-up snippets for an online member profile</summary>"
check "the description" "<description>"
check "the developer" "<developer_name>Dovrik</developer_name>"
check "the licence" "<project_license>MIT</project_license>"
check "the desktop entry it starts" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>"
check "the menu's categories, from the desktop entry" "<category>Utility</category>"
check "the icon at 64 pixels" '<icon type="cached" width="64" height="64">'
check "the icon at 128 pixels" '<icon type="cached" width="128" height="128">'
check "the screenshot" "<image type=\"source\" width=\"673\" height=\"443\">$homepage/docs/main-window.png</image>"
check "the screenshot's caption" "<caption>The main window</caption>"
check "the home page" "<url type=\"homepage\">$homepage</url>"
check "the bug tracker" "<url type=\"bugtracker\">$bug_tracker</url>"
check "the sources" "<url type=\"vcs-browser\">$source_url</url>"
check "the release" "version=\"$version\""
check "the content rating" '<content_rating type="oars-1.1"'
check "the keyboard and the pointer" "<control>keyboard</control>"
for size in 64x64 128x128; do
    if [ -f "$result/usr/share/swcatalog/icons/vellix/$size/$app_id.png" ]; then
        echo "ok   the $size icon's file"
    else
        echo "FAIL no $size icon in the catalog"
        failures=$((failures + 1))
    fi
done
# The composer's hints, a line each: "TAG DETAIL". The metainfo names its
# developer both ways, as AppStream 1.0 (Debian 13) wants it and as 0.16
# (Debian 12) reads it, and each release's composer tells of the one it
# does not know; no other hint is taken.
hints=$(printf '%s\n' "$report" | sed 's/\x1b\[[0-9;]*m//g' | awk '
    hint { print hint, $0; hint = "" }
    /^ +[EWI]: / { hint = $1 " " $2 }' |
    grep -vE '^I: (asv-unknown-tag .* - developer|asv-developer-name-tag-deprecated .*)$' || true)
if [ -n "$hints" ]; then
    echo "FAIL the composer's hints: $hints"
    echo "$report"
    failures=$((failures + 1))
else
    echo "ok   the composer gave no hint but of the developer's two tags"
fi
[ "$failures" -eq 0 ]
