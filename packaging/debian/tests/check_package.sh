#!/bin/bash
# Checks the Debian package that `make package` builds: lintian passes it with no error or
# warning, its control fields and documents are what Debian wants, its desktop entries (the
# menu's and each game's) are valid and name a program, a folder and an icon that it ships,
# the icon comes at every usual size, its AppStream metainfo is valid and lists each release,
# apt can resolve its dependencies, and dpkg installs and removes it in a root of the test's
# own, leaving nothing behind.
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

# The desktop entries, the menu's and each game's: valid, each starting a program of the
# package in the folder that holds the picture, as the menu starts the games, and with an
# icon of the package at the size its folder says.
id=org.example.GameCollection
entries=("$id" "$id.Zazavado" "$id.Taynomer")
for name in "${entries[@]}"; do
    entry=$work/files/usr/share/applications/$name.desktop
    [ -f "$entry" ] || { fail "no desktop entry $name.desktop"; continue; }
    validation=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $name: $validation"
    echo "desktop-file-validate $name.desktop: ${validation:-no messages}"
    exec=$(sed -n 's/^Exec="\?\([^"]*\)"\?$/\1/p' "$entry")
    [ -x "$work/files$exec" ] || fail "$name starts $exec, which the package does not ship"
    path=$(sed -n 's/^Path=//p' "$entry")
    [ "$path" = /usr/lib/game-collection ] && [ -f "$work/files$path/Числа.jpg" ] \
        || fail "$name starts its program in '$path', not in the folder with the picture"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    icons=$(cd "$work/files" && find usr/share/icons/hicolor -name "$icon.png")
    [ -n "$icon" ] && [ -n "$icons" ] || fail "$name's icon '$icon' is not in the package"
    for png in $icons; do
        size=$(basename "$(dirname "$(dirname "$png")")")
        read -r width height < <(od -An -tu1 -j16 -N8 "$work/files/$png" |
            awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
        [ "${width}x${height}" = "$size" ] || fail "$png is ${width}x${height}"
    done
done
# The menu's entry and one for each game: its program and no other.
[ "$(sed -n 's/^Exec=//p' "$work"/files/usr/share/applications/*.desktop | sort | tr '\n' ' ')" \
    = '"/usr/lib/game-collection/Data/Zazavado" "/usr/lib/game-collection/Data/Тайномер" "/usr/lib/game-collection/launcher" ' ] \
    || fail "the entries start: $(sed -n 's/^Exec=//p' "$work"/files/usr/share/applications/*.desktop)"

# The icon at each size of the usual sizes, and scalable.
icon=$(sed -n 's/^Icon=//p' "$work/files/usr/share/applications/$id.desktop")
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$work/files/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] \
        || fail "no icon of ${size}x$size"
done
file "$work/files/usr/share/icons/hicolor/scalable/apps/$icon.svg" | grep -q 'SVG' \
    || fail "no scalable icon"

# The AppStream metainfo: valid with its desktop entries, its id theirs, and a release for
# each version of the changelog.
metainfo=$work/files/usr/share/metainfo/$id.metainfo.xml
validation=$(appstreamcli validate-tree --no-net "$work/files" 2>&1) \
    || fail "appstreamcli validate-tree: $validation"
grep -E '^ *[EW]:' <<<"$validation" && fail "appstreamcli reports errors or warnings"
echo "appstreamcli validate-tree: $validation"
[ "$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")" = "$id" ] || fail "the metainfo's id is not $id"
releases=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
[ "$releases" = "$(dpkg-parsechangelog -l "$changelog" --all -SVersion)" ] \
    || fail "the metainfo's releases $(echo $releases) are not the changelog's"

# Every dependency can be had from the machine's archive.
apt-get install -s -qq "$deb" >"$work/simulation" 2>&1 || fail "apt cannot install it: $(cat "$work/simulation")"

# Installed and purged in a root of its own: nothing is left but dpkg's own records.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-not-root --force-script-chrootless "$@" >"$work/dpkg.log" 2>&1; }
before=$(cd "$root" && find . | LC_ALL=C sort)
dpkg_root --force-depends -i "$deb" || fail "dpkg -i: $(cat "$work/dpkg.log")"
[ -x "$root/usr/lib/game-collection/launcher" ] || fail "dpkg -i did not install the menu"
dpkg_root --purge game-collection || fail "dpkg --purge: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -not -path './var/lib/dpkg/*' | LC_ALL=C sort)
[ "$left" = "$(grep -v '^./var/lib/dpkg/' <<<"$before")" ] \
    || fail "left after removal: $(diff <(grep -v '^./var/lib/dpkg/' <<<"$before") <(echo "$left") || true)"

[ "$failures" = 0 ] && echo "package: all checks passed: $(basename "$deb")"
