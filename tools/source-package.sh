#!/usr/bin/env bash
# source-package.sh [OUTDIR] — the Debian source package of the committed
# tree, as a maintainer uploads it: the upstream tarball is `git archive`
# of HEAD without debian/ (profile-vellix_VERSION.orig.tar.xz), and
# dpkg-source adds debian/ from HEAD beside it (format 3.0 (quilt)). The
# .dsc, the two tarballs and nothing else land in OUTDIR (by default
# build-source/ beside the project). For a release, HEAD is the commit
# that made it (tools/release-commit), and any other is said to be for
# testing. Uncommitted changes are left out, and said so.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$here/build-source}" && cd "${1:-$here/build-source}" && pwd)"
say() { echo "source-package: $*"; }
die() {
    echo "source-package: $*" >&2
    exit 1
}

cd "$here"
git rev-parse --verify -q HEAD >/dev/null || die "needs a git checkout with a commit"
[ -z "$(git status --porcelain --untracked-files=no)" ] || say "uncommitted changes are left out: the package is HEAD's"
version=$(git show HEAD:debian/changelog | dpkg-parsechangelog -l - -S Version)
upstream=${version#*:}
upstream=${upstream%-*}
# The release's commit is the one that added NEWS's entry ("Release
# VERSION"), found without a tag; a tag vVERSION, kept as a local
# convenience, must be on it.
if release=$("$here/tools/release-commit" HEAD 2>&1); then
    read -r news_version commit <<<"$release"
    if [ "$news_version" != "$upstream" ]; then
        say "NEWS's release is $news_version, debian/changelog's $upstream: a package of HEAD is for testing"
    elif [ "$commit" != "$(git rev-parse HEAD)" ]; then
        say "HEAD is not release $upstream's commit $(git log -1 --format='%h "%s"' "$commit"): a package of it is for testing"
    fi
    tagged=$(git rev-parse -q --verify "refs/tags/v$upstream^{commit}" || true)
    if [ -n "$tagged" ] && [ "$tagged" != "$commit" ]; then
        say "the tag v$upstream is on $(git rev-parse --short "$tagged"), not on release $upstream's commit $(git rev-parse --short "$commit")"
    fi
else
    say "${release#release-commit: }: a package of HEAD is for testing"
fi

work=$(mktemp -d /tmp/vellix-source.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
orig=profile-vellix_$upstream.orig.tar.xz
# The same bytes from the same commit: git archive's times are the
# commit's, and xz on one thread packs alike.
git archive --format=tar --prefix="profile-vellix-$upstream/" HEAD -- . ':(exclude)debian' |
    xz -6 --threads=1 >"$work/$orig"
tar -xJf "$work/$orig" -C "$work"
git archive --format=tar HEAD debian | tar -x -C "$work/profile-vellix-$upstream"
(cd "$work" && dpkg-source --build "profile-vellix-$upstream") >"$work/dpkg-source.log" 2>&1 || {
    cat "$work/dpkg-source.log"
    die "dpkg-source failed (its output is above)"
}
rm -f "$out"/profile-vellix_*.dsc "$out"/profile-vellix_*.tar.*
cp "$work"/profile-vellix_*.dsc "$work"/profile-vellix_*.tar.* "$out/"
say "made in $out:"
(cd "$out" && ls -1 profile-vellix_*) | sed 's/^/    /'
