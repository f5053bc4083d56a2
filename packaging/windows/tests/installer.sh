#!/bin/bash
# The Windows installer under Wine, in a prefix of the test's own: installed silently, its
# files and Start-menu entries checked, the menu started through its entry and each game from
# it and from the game's own entry, installed again and then under a higher version, and
# uninstalled to nothing.
# Usage: installer.sh BUILD_DIR DIST_DIR WINE_RUN PACKAGE_PROBE.exe E2E_PROBE.exe INSTALLER_ENV
#                     MAKE_MSI SCREENSHOTS_DIR
set -euo pipefail
build=$1 dist=$2 wine_run=$3 probe=$4 e2e_probe=$5 installer_env=$6 make_msi=$7 screenshots=$8
# shellcheck source=/dev/null
. "$installer_env"

work=$(mktemp -d /tmp/installer-test.XXXXXX)
cleanup() {
    [ -n "${WINEPREFIX-}" ] && wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

[ -f "$MSI" ] || { echo "FAILED: no $MSI; make windows builds it" >&2; exit 1; }
rm -rf "$screenshots"
mkdir -p "$screenshots"

# Wine keeps a shortcut's target in the system's code page alone: the entry of Тайномер.exe
# starts it only where that page has Cyrillic, as on a Russian Windows. The Russian locale is
# made in the test's own folder, so that the machine's stay as they are.
mkdir "$work/locales"
localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" \
    || { echo "FAILED: localedef could not make ru_RU.UTF-8" >&2; exit 1; }
export LOCPATH=$work/locales LC_ALL=ru_RU.UTF-8
session=$(WINE_RUN_PARENT=$$ "$wine_run" "$build/wine-sessions" --environment)
eval "$session"
# Wine's menu builder would copy each Start-menu entry into the user's Linux desktop menu.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
export DISPLAY WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
drive=$WINEPREFIX/drive_c

probe() { wine "$probe" "$@" | tr -d '\r'; }
msiexec() {
    local status=0
    wine msiexec "$@" </dev/null >/dev/null 2>&1 || status=$?
    echo "$status"
}
# Our entries in "Programs and Features", by name: key, name, version, publisher, icon.
entries() { probe products | awk -F'\t' -v name="$NAME" '$2 == name'; }
# Every file and folder of the prefix but Wine's own temporary ones, and the folder where
# Windows Installer keeps what it needs to uninstall (what it keeps there must go).
snapshot() {
    (cd "$drive" && find . -mindepth 1 -not -path ./windows/Installer \
        -not -path './windows/temp*' -not -path './users/*/Temp*' -not -path './users/*/AppData/Local/Temp*' \
        | LC_ALL=C sort)
}

folder="$drive/Program Files/Game collection"
GAMES=(Zazavado.exe Тайномер.exe)
# A per-machine install puts its entries in the Start menu of all users; Wine 8 puts them in
# the installing user's. The menu's entry by default, or the one named.
link() {
    local link name=${1:-$NAME}
    for link in "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk" \
                "$drive"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/"$name.lnk"; do
        [ -f "$link" ] && { echo "$link"; return 0; }
    done
    return 1
}
expected_files="./Data
./Data/Zazavado.exe
./Data/Тайномер.exe
./Data/Числа.jpg
./README.txt
./launcher.exe
./Числа.jpg"
check_installed() {
    local version=$1 product_code=$2
    [ "$(cd "$folder" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort)" = "$expected_files" ] \
        || fail "$version: the installed folder holds: $(cd "$folder" 2>/dev/null && find . -mindepth 1 | tr '\n' ' ')"
    local file
    for file in launcher.exe Числа.jpg README.txt Data/Zazavado.exe Data/Тайномер.exe Data/Числа.jpg; do
        cmp -s "$dist/$file" "$folder/$file" || fail "$version: $file is not the built one"
    done
    local name
    for name in "$NAME" "${GAMES[@]%.exe}"; do
        link "$name" >/dev/null || fail "$version: no Start-menu entry $name.lnk"
    done
    local entry
    entry=$(entries)
    [ "$(wc -l <<<"$entry")" = 1 ] || fail "$version: not one entry in Programs and Features: $entry"
    [ "$(cut -f1 <<<"$entry")" = "{$product_code}" ] || fail "$version: entry $(cut -f1 <<<"$entry")"
    [ "$(cut -f3 <<<"$entry")" = "$version" ] || fail "$version: entry's version $(cut -f3 <<<"$entry")"
    # The entry's icon is the product's icon, which Windows Installer keeps in its own folder.
    local product icon
    product=$(probe product "{$product_code}")
    [ "$(sed -n 's/^Context=//p' <<<"$product")" = machine ] || fail "$version: not installed per machine"
    icon=$(sed -n 's/^ProductIcon=//p' <<<"$product")
    [ -n "$icon" ] && cmp -s "$ICON" "$(winepath -u "$icon")" || fail "$version: the entry's icon: $icon"
}

# The prefix as it is before any install: what the uninstall must leave.
probe products >/dev/null
before=$(snapshot)

status=$(msiexec /i "$(winepath -w "$MSI")" /qn)
[ "$status" = 0 ] || fail "msiexec /i ended with $status"
check_installed "$VERSION" "$PRODUCT_CODE"
echo "installed: $(entries)"

# The Start-menu entry starts the menu in the installed folder.
link=$(link) || { echo "FAILED: no Start-menu entry" >&2; exit 1; }
echo "Start-menu entry: ${link#"$drive"/}"
shortcut=$(probe shortcut "$(winepath -w "$link")")
echo "$shortcut"
windows_folder='C:\Program Files\Game collection'
[ "$(sed -n 's/^Target=//p' <<<"$shortcut")" = "$windows_folder\\launcher.exe" ] || fail "the entry's target"
directory=$(sed -n 's/^WorkingDirectory=//p' <<<"$shortcut")
[ "${directory%\\}" = "$windows_folder" ] || fail "the entry's working directory: $directory"

windows() { wine "$e2e_probe" windows; }
windows_of() { windows | awk -F'\t' -v program="$1" '{ n = split($11, p, "\\"); if (p[n] == program) print }'; }
boxes() { windows | awk -F'\t' '$3 == "#32770"'; }
wait_for() {
    local what=$1 found end=$((SECONDS + 15))
    while [ $SECONDS -lt $end ]; do
        found=$(eval "$what")
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
shoot() { wine "$e2e_probe" screenshot "$(winepath -w "$screenshots/$1.bmp")" || fail "screenshot $1"; }

(cd "$work" && wine start /unix "$link" </dev/null >/dev/null 2>&1 &)
if menu=$(wait_for 'windows_of launcher.exe'); then
    menu=$(head -1 <<<"$menu")
    [ "$(cut -f11 <<<"$menu")" = "$windows_folder\\launcher.exe" ] || fail "the menu runs from $(cut -f11 <<<"$menu")"
    directory=$(cut -f12 <<<"$menu")
    [ "${directory%\\}" = "$windows_folder" ] || fail "the menu runs in $directory"
    sleep 0.5
    shoot 1-menu-from-start-menu
    # Each game by a click on its caption: its window, and no box (a missing picture would
    # bring one).
    for game in "Zazavado.exe 120 52" "Тайномер.exe 110 100"; do
        read -r program x y <<<"$game"
        xdotool mousemove $(($(cut -f5 <<<"$menu") + x)) $(($(cut -f6 <<<"$menu") + y)) click 1
        window=$(wait_for "windows_of '$program' | awk -F'\t' '\$3 != \"#32770\"'") \
            || { fail "$program did not start from the menu"; continue; }
        sleep 1
        [ -z "$(boxes)" ] || fail "a box came with $program: $(boxes | cut -f13)"
        [ "$(cut -f11 <<<"$window" | head -1)" = "$windows_folder\\Data\\$program" ] \
            || fail "$program runs from $(cut -f11 <<<"$window" | head -1)"
        shoot "2-${program%.exe}"
        wine "$e2e_probe" close "$(cut -f1 <<<"$window" | head -1)"
        end=$((SECONDS + 10))
        while [ $SECONDS -lt $end ] && [ -n "$(windows_of "$program")" ]; do sleep 0.2; done
    done
    wine "$e2e_probe" close "$(cut -f1 <<<"$menu")"
    end=$((SECONDS + 10))
    while [ $SECONDS -lt $end ] && [ -n "$(windows_of launcher.exe)" ]; do sleep 0.2; done
else
    fail "the Start-menu entry did not start the menu"
fi

# Each game from its own Start-menu entry, in the collection's folder as the menu starts it:
# its window, and no box (its picture is found there).
for program in "${GAMES[@]}"; do
    game_link=$(link "${program%.exe}") || continue
    shortcut=$(probe shortcut "$(winepath -w "$game_link")")
    echo "${program%.exe}: $shortcut"
    [ "$(sed -n 's/^Target=//p' <<<"$shortcut")" = "$windows_folder\\Data\\$program" ] \
        || fail "the target of the entry of $program"
    (cd "$work" && wine start /unix "$game_link" </dev/null >/dev/null 2>&1 &)
    window=$(wait_for "windows_of '$program' | awk -F'\t' '\$3 != \"#32770\"'") \
        || { fail "$program did not start from its Start-menu entry"; continue; }
    window=$(head -1 <<<"$window")
    directory=$(cut -f12 <<<"$window")
    [ "${directory%\\}" = "$windows_folder" ] || fail "$program runs in $directory"
    sleep 1
    [ -z "$(boxes)" ] || fail "a box came with $program from its entry: $(boxes | cut -f13)"
    shoot "3-${program%.exe}-from-start-menu"
    wine "$e2e_probe" close "$(cut -f1 <<<"$window")"
    end=$((SECONDS + 10))
    while [ $SECONDS -lt $end ] && [ -n "$(windows_of "$program")" ]; do sleep 0.2; done
done

# The same package again: still one product.
status=$(msiexec /i "$(winepath -w "$MSI")" /qn)
echo "the same package again: msiexec ended with $status"
check_installed "$VERSION" "$PRODUCT_CODE"

# A higher version over it replaces it: one entry, the new version, no files left over.
"$make_msi" "$dist" "$ICON" "$RAISED_VERSION" "$RAISED_PRODUCT_CODE" "$work/raised.msi" >/dev/null
status=$(msiexec /i "$(winepath -w "$work/raised.msi")" /qn)
[ "$status" = 0 ] || fail "msiexec /i of $RAISED_VERSION ended with $status"
check_installed "$RAISED_VERSION" "$RAISED_PRODUCT_CODE"
echo "after the higher version: $(entries)"

status=$(msiexec /x "$(winepath -w "$work/raised.msi")" /qn)
[ "$status" = 0 ] || fail "msiexec /x ended with $status"
[ -z "$(entries)" ] || fail "an entry is left: $(entries)"
left=$(diff <(echo "$before") <(snapshot) || true)
[ -z "$left" ] || fail "the uninstall left changes in the prefix: $left"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures; screenshots in $screenshots" >&2
    exit 1
fi
echo "installer: all checks passed; screenshots in $screenshots"
