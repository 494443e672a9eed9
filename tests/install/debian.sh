#!/usr/bin/env bash
# debian.sh CHECK PACKAGES_DIR [ARG...] — the Debian packages that
# install.deb made in PACKAGES_DIR (and unpacked in PACKAGES_DIR/unpacked),
# checked with the tools a Debian maintainer runs before an upload:
#   lintian              lintian --pedantic on both packages: no tag at all
#                        that the package does not override
#   hardening COMPILER   hardening-check on the packaged program, and the
#                        flags its debug information records
#   man                  the manual page renders with no warning
#   copyright            the copyright file is machine-readable (DEP-5)
#   changelog VERSION    the changelog's latest entry is the package's version
set -euo pipefail

check=$1
dir=$2
shift 2
unpacked=$dir/unpacked
fail() {
    echo "FAIL $*" >&2
    exit 1
}

deb=$(find "$dir" -maxdepth 1 -name '*.deb')
ddeb=$(find "$dir" -maxdepth 1 -name '*.ddeb')
if [ -z "$deb" ] || [ -z "$ddeb" ]; then
    fail "expected a .deb and a .ddeb in $dir"
fi

case "$check" in
lintian)
    # Both at once, as from one upload: lintian then sees that the symbols
    # package's documentation is the program's. Overridden tags show as O:.
    out=$(lintian --pedantic --display-info --display-experimental --show-overrides \
        --allow-root --no-cfg "$deb" "$ddeb" 2>&1) || fail "lintian failed: $out"
    echo "$out"
    tags=$(grep -E '^[EWIPX]: ' <<<"$out" || true)
    [ -z "$tags" ] || fail "lintian tags the packages:
$tags"
    ;;
hardening)
    compiler=$1
    program=$unpacked/usr/bin/profile-vellix
    report=$(hardening-check --verbose "$program") || true
    echo "$report"
    line() { sed -n "s/^ $1: //p" <<<"$report"; }
    for feature in "Position Independent Executable" "Stack protected" "Read-only relocations" \
        "Immediate binding"; do
        [ "$(line "$feature")" = yes ] || fail "$feature: $(line "$feature")"
    done
    # Fortification turns a call into its checked twin where the size of
    # the buffer is known when it is compiled. The program's own calls of
    # memcpy and memmove are the standard library's copies, of sizes known
    # only when it runs: nothing there to fortify, which hardening-check
    # counts as "no". That every compile had it is read below.
    case "$(line "Fortify Source functions")" in
    yes* | "no, only unprotected functions found!") ;;
    *) fail "Fortify Source functions: $(line "Fortify Source functions")" ;;
    esac
    # hardening-check sees stack-clash probes only in a function with more
    # than a page of stack, which the program has none of.
    case "$(line "Stack clash protection")" in
    yes | "unknown, no -fstack-clash-protection instructions found") ;;
    *) fail "Stack clash protection: $(line "Stack clash protection")" ;;
    esac
    # Control-flow protection is marked on a program only when every object
    # it is linked from has it: glibc's start files (Scrt1.o, crti.o, crtn.o)
    # have it on neither Debian 12 nor 13.
    start_files=$("$compiler" -print-file-name=Scrt1.o)
    if [ "$(uname -m)" = x86_64 ] && readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then
        [ "$(line "Control flow integrity")" = yes ] ||
            fail "Control flow integrity: $(line "Control flow integrity")"
    fi

    # What every compile of the program was given, as its debug file
    # records it.
    symbols=$(mktemp -d)
    trap 'rm -rf "$symbols"' EXIT
    dpkg-deb -x "$ddeb" "$symbols"
    build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
    debug=$symbols/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
    [ -f "$debug" ] || fail "the symbols package has no $debug for build id $build_id"
    wanted=(-fstack-protector-strong -fstack-clash-protection)
    [ "$(uname -m)" = x86_64 ] && wanted+=(-fcf-protection)
    producers=$(strings -a "$debug" | grep -E '^GNU C\+\+' | sort -u)
    [ -n "$producers" ] || fail "no compile of the program is recorded in $debug"
    for flag in "${wanted[@]}"; do
        without=$(grep -v -E -e " $flag(=[^ ]+)?( |$)" <<<"$producers" || true)
        [ -z "$without" ] || fail "compiled without $flag: $without"
    done
    echo "every compile had: ${wanted[*]}"
    ;;
man)
    page=$unpacked/usr/share/man/man1/profile-vellix.1.gz
    [ -f "$page" ] || fail "no $page"
    # As lintian renders it.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || fail "man failed: $warnings"
    [ -z "$warnings" ] || fail "man warns: $warnings"
    text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
    grep -q '^ *profile-vellix - make mark-up snippets for online member profiles$' <<<"$text" ||
        fail "the page does not name the program: $text"
    ;;
copyright)
    /usr/bin/python3 - "$unpacked/usr/share/doc/profile-vellix/copyright" <<'EOF'
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    c = Copyright(f, strict=True)
files = {p.files: p.license.synopsis for p in c.all_files_paragraphs()}
expected = {
    ("*",): "MIT",
    ("stand-ins/LiberationSans-Regular.ttf",): "OFL-1.1",
    ("stand-ins/DejaVuSansCondensed.ttf",): "Bitstream-Vera",
}
if files != expected:
    sys.exit(f"FAIL the files and their licences are {files}, not {expected}")
# Every licence named is given in full.
texts = {p.license.synopsis: p.license.text for p in c.all_license_paragraphs()}
for name in expected.values():
    if len(texts.get(name, "")) < 900:
        sys.exit(f"FAIL the licence {name} is not given in full")
print("copyright: " + ", ".join(f"{f[0]} {n}" for f, n in files.items()))
EOF
    ;;
changelog)
    version=$1
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    zcat "$unpacked/usr/share/doc/profile-vellix/changelog.Debian.gz" >"$log"
    got=$(dpkg-parsechangelog -l "$log" -S Version)
    [ "$got" = "$version" ] || fail "the changelog's version is $got, the package's $version"
    source=$(dpkg-parsechangelog -l "$log" -S Source)
    [ "$source" = profile-vellix ] || fail "the changelog names $source"
    echo "changelog: $(head -n 1 "$log")"
    ;;
*)
    fail "no check $check"
    ;;
esac
