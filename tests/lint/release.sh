#!/usr/bin/env bash
# release.sh versions SOURCE_DIR VERSION METAINFO — the release's four
# records agree: NEWS's entries are newest first, and its first is
# project()'s VERSION (three numbers), debian/changelog's upstream version
# (dated no earlier) and the built metainfo's first release; the
# metainfo's releases are NEWS's entries, version and date each; in a git
# checkout, the commit that added NEWS's first entry is "Release VERSION".
# release.sh copyright SOURCE_DIR — debian/copyright is strict DEP-5, one
# Files paragraph for the whole source, its licence given in full.
# release.sh build-depends SOURCE_DIR — debian/control's Build-Depends are
# tools/setup.sh's packages: the program's as they are, but the
# build-essential ones, and the tests' marked <!nocheck>, but those the
# normal build's tests do not use (clang's, for the fuzz build) and those
# not in every release.
set -euo pipefail
fail() {
    echo "FAIL $*"
    exit 1
}

check=$1
cd "$2"
case "$check" in
versions)
    version=$3 metainfo=$4
    [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "project()'s version $version is not three numbers"
    mapfile -t news < <(sed -n 's/^Profile Vellix \([0-9][0-9.]*\), \([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\)$/\1 \2/p' NEWS)
    [ ${#news[@]} -gt 0 ] || fail "NEWS has no entry \"Profile Vellix VERSION, YYYY-MM-DD\""
    read -r news_version news_date <<<"${news[0]}"
    [ "$news_version" = "$version" ] || fail "NEWS's first entry is $news_version, project() says $version"
    for ((i = 1; i < ${#news[@]}; i++)); do
        read -r newer newer_date <<<"${news[i - 1]}"
        read -r older older_date <<<"${news[i]}"
        dpkg --compare-versions "$newer" gt "$older" || fail "NEWS has $newer before $older: newest first"
        [[ ! $newer_date < $older_date ]] || fail "NEWS dates $newer $newer_date, before $older's $older_date"
    done
    echo "ok NEWS: ${news[*]}"

    debian_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
    upstream=${debian_version#*:}
    upstream=${upstream%-*}
    [ "$upstream" = "$version" ] || fail "debian/changelog is at $debian_version, whose upstream version is not $version"
    [ "$(dpkg-parsechangelog -l debian/changelog -S Source)" = profile-vellix ] || fail "debian/changelog names another source"
    debian_date=$(date -u -d "$(dpkg-parsechangelog -l debian/changelog -S Date)" +%F)
    [[ ! $debian_date < $news_date ]] || fail "debian/changelog's $debian_version is dated $debian_date, before NEWS's $news_date"
    echo "ok debian/changelog: $debian_version of $debian_date"

    mapfile -t releases < <(sed -n 's/^ *<release version="\([^"]*\)" date="\([^"]*\)">$/\1 \2/p' "$metainfo")
    [ "${releases[*]}" = "${news[*]}" ] || fail "the metainfo's releases are [${releases[*]}], NEWS's [${news[*]}]"
    echo "ok the metainfo's releases: ${releases[*]}"

    # In a git checkout of its own, the commit that added NEWS's first
    # entry is the release's, "Release VERSION": so the release is found
    # without a tag (tools/release-commit). Not yet committed, the entry
    # is a release in the making.
    if command -v git >/dev/null && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
        if ! git show HEAD:NEWS 2>/dev/null | grep -qx "Profile Vellix $news_version, $news_date"; then
            echo "ok NEWS's $news_version is not committed yet: its commit is to be \"Release $news_version\""
        else
            status=0
            release=$(tools/release-commit HEAD 2>&1) || status=$?
            if [ "$status" -eq 3 ]; then
                echo "ok release $news_version's commit is not in this shallow clone's history: ${release#release-commit: }"
                exit 0
            fi
            [ "$status" -eq 0 ] || fail "${release#release-commit: }"
            [ "${release%% *}" = "$news_version" ] || fail "tools/release-commit finds release ${release%% *}, NEWS says $news_version"
            echo "ok release $news_version's commit: $(git log -1 --format='%h "%s"' "${release#* }")"
        fi
    fi
    ;;
copyright)
    /usr/bin/python3 - debian/copyright <<'PY'
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    c = Copyright(f, strict=True)
files = {p.files: p.license.synopsis for p in c.all_files_paragraphs()}
if files != {("*",): "MIT"}:
    sys.exit(f"FAIL debian/copyright's files and licences are {files}, not * under MIT")
texts = {p.license.synopsis: p.license.text for p in c.all_license_paragraphs()}
with open("LICENSE", encoding="utf-8") as f:
    licence = " ".join(f.read().split("Permission", 1)[1].split())
if " ".join(("Permission" + texts.get("MIT", "").split("Permission", 1)[-1]).split()) != "Permission " + licence:
    sys.exit("FAIL debian/copyright's MIT licence is not LICENSE's")
print("ok debian/copyright: * MIT, as LICENSE")
PY
    ;;
build-depends)
    # shellcheck source=tools/setup.sh
    source tools/setup.sh
    expected=()
    for entry in "${program_packages[@]}"; do
        case "$entry" in make | g++ | dpkg-dev) continue ;; esac
        expected+=("${entry//|/ | }")
    done
    for entry in "${test_packages[@]}" "${desktop_packages[@]}"; do
        case "$entry" in clang | libclang-rt-dev | *\?) continue ;; esac
        expected+=("${entry//|/ | } <!nocheck>")
    done
    # The field's entries, one a line, without their version constraints.
    mapfile -t got < <(sed -n '/^Build-Depends:/,/^[A-Z]/{/^ /p}' debian/control |
        sed 's/^ *//;s/,$//;s/ ([^)]*)//g' | grep -v '^debhelper-compat$')
    [ "$(printf '%s\n' "${got[@]}" | sort)" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || {
        diff <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "${got[@]}" | sort) || true
        fail "debian/control's Build-Depends (>) are not tools/setup.sh's packages (<)"
    }
    echo "ok debian/control's Build-Depends: the ${#got[@]} packages of tools/setup.sh"
    ;;
*)
    echo "usage: release.sh versions SOURCE_DIR VERSION METAINFO | copyright SOURCE_DIR | build-depends SOURCE_DIR" >&2
    exit 2
    ;;
esac
