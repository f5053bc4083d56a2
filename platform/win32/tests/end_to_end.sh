#!/bin/bash
# End-to-end test of the Windows game folder under Wine: installed into a temporary folder,
# the menu started there on a display of its own, its captions clicked with the real pointer
# and by a screen reader's default action.
# Usage: end_to_end.sh CMAKE BUILD_DIR WINE_RUN PROBE.exe SCREENSHOTS_DIR
set -euo pipefail
cmake=$1 build=$2 wine_run=$3 probe=$4 screenshots=$5

folder=$(mktemp -d /tmp/game-folder.XXXXXX)
failures=0
cleanup() {
    [ -n "${WINEPREFIX-}" ] && wineserver -k 2>/dev/null || true
    rm -rf "$folder"
}
trap cleanup EXIT

"$cmake" --install "$build" --prefix "$folder" >/dev/null
rm -rf "$screenshots"
mkdir -p "$screenshots"

# A Wine prefix and Xvfb display of this test's own, gone when it ends.
session=$(WINE_RUN_PARENT=$$ "$wine_run" "$build/wine-sessions" --environment)
eval "$session"
export DISPLAY WINEPREFIX WINEDEBUG WINEDLLOVERRIDES

fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Fields of `probe windows`: window, process, class, caption, client x, y, width, height,
# owner, icon shown, program file, current directory, box text.
windows() { wine "$probe" windows; }
windows_of() { windows | awk -F'\t' -v program="$1" '{ n = split($11, p, "\\"); if (p[n] == program) print }'; }
boxes() { windows | awk -F'\t' '$3 == "#32770"'; }

# Prints what the command prints as soon as it prints anything, for at most ten seconds.
wait_for() {
    local what=$1 found end=$((SECONDS + 10))
    while [ $SECONDS -lt $end ]; do
        found=$(eval "$what")
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

shoot() { wine "$probe" screenshot "$(winepath -w "$screenshots/$1.bmp")" || fail "screenshot $1"; }

# A click of the primary button on a caption of the menu, at its client point.
click_caption() {
    local x=$1 y=$2
    local menu
    menu=$(windows_of launcher.exe | head -1)
    local left top
    left=$(cut -f5 <<<"$menu")
    top=$(cut -f6 <<<"$menu")
    xdotool mousemove $((left + x)) $((top + y)) click 1
}

close_box() {
    local box=$1
    local window
    window=$(cut -f1 <<<"$box")
    xdotool key Return
    for _ in $(seq 50); do
        boxes | awk -F'\t' -v w="$window" '$1 == w' | grep -q . || return 0
        sleep 0.1
    done
    fail "the box $window did not close"
}

cd "$folder"
menu_directory=$(winepath -w "$folder")
wine launcher.exe </dev/null >/dev/null 2>&1 &

menu=$(wait_for 'windows_of launcher.exe') || { fail "the menu did not show"; exit 1; }
menu_window=$(cut -f1 <<<"$menu" | head -1)
[ "$(cut -f7,8 <<<"$menu")" = "$(printf '274\t228')" ] || fail "menu client area: $(cut -f7,8 <<<"$menu")"
[ -z "$(cut -f4 <<<"$menu")" ] || fail "menu caption not empty"
sleep 0.5
shoot 1-menu

# Each game is a process of its own, in the menu's current directory; the command after the
# program and the screenshot's name starts it.
check_game() {
    local program=$1 shot=$2
    shift 2
    "$@"
    local game
    game=$(wait_for "windows_of '$program' | awk -F'\t' '\$3 != \"#32770\"'") \
        || { fail "$program did not show"; return; }
    sleep 0.5
    local directory
    directory=$(cut -f12 <<<"$game" | head -1)
    directory=${directory%\\}
    [ "$directory" = "${menu_directory%\\}" ] || fail "$program runs in $directory, not ${menu_directory}"
    [ "$(cut -f2 <<<"$game" | head -1)" != "$(cut -f2 <<<"$menu")" ] || fail "$program runs in the menu's process"
    [ -z "$(boxes)" ] || fail "a box came with $program: $(boxes | cut -f13)"
    shoot "$shot"
    # The game's window lies over the menu's captions; it goes as its close box would.
    wine "$probe" close "$(cut -f1 <<<"$game" | head -1)"
    local end=$((SECONDS + 10))
    while [ $SECONDS -lt $end ] && [ -n "$(windows_of "$program")" ]; do sleep 0.1; done
    [ -z "$(windows_of "$program")" ] || fail "$program did not close"
}
check_game Zazavado.exe 2-zazavado click_caption 120 52
check_game Тайномер.exe 3-guess click_caption 110 100

# A screen reader in another process reads the menu as the layer tells it, and starts a game
# by a caption's default action. Fields of `probe reader`: window, role (9 a window, 41 a
# static text), name, state, default action.
reader=$(wine "$probe" reader "$menu_window")
[ "$(head -1 <<<"$reader" | cut -f2,3)" = "$(printf '9\tИгры')" ] \
    || fail "the menu's window reads as: $(head -1 <<<"$reader")"
for caption in Zazavado Тайномер Reriviru; do
    line=$(awk -F'\t' -v name="$caption" '$3 == name' <<<"$reader")
    [ "$(cut -f2,5 <<<"$line")" = "$(printf '41\tClick')" ] \
        || fail "the caption $caption reads as: $line"
done
press_caption() {
    wine "$probe" press "$(awk -F'\t' -v name="$1" '$3 == name { print $1 }' <<<"$reader")" \
        || fail "no default action on the caption $1"
}
check_game Zazavado.exe 2b-zazavado-by-reader press_caption Zazavado

# The third caption's program is not there: one error box, owned by the menu.
click_caption 120 156
box=$(wait_for boxes) || fail "no box for the missing Data\\Rezu.exe"
if [ -n "$box" ]; then
    [ "$(wc -l <<<"$box")" = 1 ] || fail "more than one box: $box"
    [ "$(cut -f9 <<<"$box")" = "$menu_window" ] || fail "the box is not owned by the menu"
    [ "$(cut -f10 <<<"$box")" = 1 ] || fail "the error box has no icon"
    expected="Cannot start \"${menu_directory%\\}\\Data\\Rezu.exe\". "
    text=$(cut -f13 <<<"$box")
    [ "${text:0:${#expected}}" = "$expected" ] || fail "box text: $text"
    [ "${text: -1}" = . ] || fail "box text without its full stop: $text"
    sleep 0.3
    shoot 4-missing-program
    close_box "$box"
fi

# Without the picture, the game shows one error box and then works.
rm "$folder/Числа.jpg"
before=$(windows_of Тайномер.exe | awk -F'\t' '$3 != "#32770"' | cut -f2 | sort -u)
click_caption 110 100
box=$(wait_for boxes) || fail "no box for the missing picture"
if [ -n "$box" ]; then
    [ "$(wc -l <<<"$box")" = 1 ] || fail "more than one box: $box"
    text=$(cut -f13 <<<"$box")
    expected="Cannot open file \"${menu_directory%\\}\\Числа.jpg\". "
    [ "${text:0:${#expected}}" = "$expected" ] || fail "box text: $text"
    sleep 0.3
    shoot 5-missing-picture
    close_box "$box"
    sleep 1
    [ -z "$(boxes)" ] || fail "a second box: $(boxes | cut -f13)"
    after=$(windows_of Тайномер.exe | awk -F'\t' '$3 != "#32770"' | cut -f2 | sort -u)
    [ "$(comm -13 <(echo "$before") <(echo "$after") | wc -l)" = 1 ] \
        || fail "no working game window after the box"
    shoot 6-game-without-picture
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failures; screenshots in $screenshots" >&2
    exit 1
fi
echo "end-to-end: all checks passed; screenshots in $screenshots"
