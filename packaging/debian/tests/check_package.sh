#!/bin/bash
# Checks the Debian package that `make package` builds: lintian passes it with no error or
# warning, its control fields and documents are what Debian wants, its desktop entry names a
# program and an icon that it ships, apt can resolve its dependencies, and dpkg installs and
# removes it in a root of the test's own, leaving nothing behind.
# Usage: check_package.sh BUILD_DIR VERSION CHANGELOG
set -euo pipefail
build=$1 version=$2 changelog=$3
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

debs=("$build"/game-collection_"$version"_*.deb)
[ -f "${debs[0]}" ] || { echo "FAILED: no package in $build; make package builds it" >&2; exit 1; }
deb=${debs[0]}
work=$(mktemp -d /tmp/package-test.XXXXXX)
trap 'rm -rf "$work"' EXIT

# lintian's own verdict; the root privileges it warns of are the test's, not the package's.
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
echo "lintian: ${report:-no tags}"

# The changelog is the package's own and names this version.
[ "$(dpkg-parsechangelog -l "$changelog" -SVersion)" = "$version" ] \
    || fail "packaging/debian/changelog's newest entry is not $version"
dpkg-deb -x "$deb" "$work/files"
doc=$work/files/usr/share/doc/game-collection
[ "$(gzip -dc "$doc/changelog.gz" | dpkg-parsechangelog -l - -SVersion)" = "$version" ] \
    || fail "the packaged changelog is not for $version"
[ -s "$doc/copyright" ] || fail "no copyright file"

# Libraries computed from the programs: libc among them.
depends=$(dpkg-deb -f "$deb" Depends)
grep -qE '(^|, )libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "no versioned libc6 dependency: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "no Qt Widgets dependency: $depends"
[ -n "$(dpkg-deb -f "$deb" Description | tail -n +2)" ] || fail "empty extended description"
for program in launcher Data/Zazavado Data/Тайномер; do
    file "$work/files/usr/lib/game-collection/$program" | grep -q ', stripped' || fail "$program is not stripped"
done

# The desktop entry: a program of the package, and an icon of it at the size its folder says.
entry=$work/files/usr/share/applications/game-collection.desktop
exec=$(sed -n 's/^Exec="\?\([^"]*\)"\?$/\1/p' "$entry")
[ -x "$work/files$exec" ] || fail "the desktop entry starts $exec, which the package does not ship"
icon=$(sed -n 's/^Icon=//p' "$entry")
icons=$(cd "$work/files" && find usr/share/icons/hicolor -name "$icon.png")
[ -n "$icon" ] && [ -n "$icons" ] || fail "the desktop entry's icon '$icon' is not in the package"
for png in $icons; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r width height < <(od -An -tu1 -j16 -N8 "$work/files/$png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "${width}x${height}" = "$size" ] || fail "$png is ${width}x${height}"
done

# Every dependency can be had from the machine's archive.
apt-get install -s -qq "$deb" >"$work/simulation" 2>&1 || fail "apt cannot install it: $(cat "$work/simulation")"

# Installed and purged in a root of its own: nothing is left but dpkg's own records.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-not-root --force-script-chrootless "$@" >"$work/dpkg.log" 2>&1; }
before=$(cd "$root" && find . | LC_ALL=C sort)
dpkg_root --force-depends -i "$deb" || fail "dpkg -i: $(cat "$work/dpkg.log")"
[ -x "$root$exec" ] || fail "dpkg -i did not install $exec"
dpkg_root --purge game-collection || fail "dpkg --purge: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -not -path './var/lib/dpkg/*' | LC_ALL=C sort)
[ "$left" = "$(grep -v '^./var/lib/dpkg/' <<<"$before")" ] \
    || fail "left after removal: $(diff <(grep -v '^./var/lib/dpkg/' <<<"$before") <(echo "$left") || true)"

[ "$failures" = 0 ] && echo "package: all checks passed: $(basename "$deb")"
