#!/bin/bash
# Reads each installed program's version resource and manifest back under Wine, as Windows
# Explorer and the loader read them, and checks them against the project.
# Usage: check_resources.sh CMAKE BUILD_DIR WINE_RUN PROBE.exe VERSION PRODUCT_NAME COMPANY
set -euo pipefail
cmake=$1 build=$2 wine_run=$3 probe=$4 version=$5 product=$6 company=$7
folder=$(mktemp -d /tmp/game-folder.XXXXXX)
trap 'rm -rf "$folder"' EXIT
"$cmake" --install "$build" --prefix "$folder" >/dev/null
# One Wine session for all the probe's runs.
export WINE_RUN_PARENT=$$

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
# The value of one "name=value" line of the probe's output.
value() { sed -n "s/^$1=//p" <<<"$2" | head -1; }

# The manifest's systems: Vista, 7, 8, 8.1, and 10 with 11.
systems="e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a
         4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78
         8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"
count=0
for program in launcher.exe Data/Zazavado.exe Data/Тайномер.exe; do
    count=$((count + 1))
    file=$(basename "$program")
    info=$("$wine_run" "$build/wine-sessions" "$probe" version "$folder/$program" | tr -d '\r') \
        || { fail "$program: no version resource"; continue; }
    echo "$program:"; sed 's/^/    /' <<<"$info"
    [ "$(value FileDescription "$info")" = "${file%.exe}" ] || fail "$program: FileDescription"
    [ "$(value OriginalFilename "$info")" = "$file" ] || fail "$program: OriginalFilename"
    [ "$(value ProductName "$info")" = "$product" ] || fail "$program: ProductName"
    [ "$(value CompanyName "$info")" = "$company" ] || fail "$program: CompanyName"
    [ "$(value ProductVersion "$info")" = "$version" ] || fail "$program: ProductVersion"
    [ "$(value FileVersion "$info")" = "$version.0" ] || fail "$program: FileVersion"
    [ "$(value FixedFileVersion "$info")" = "$version.0" ] || fail "$program: fixed file version"
    [ "$(value FixedProductVersion "$info")" = "$version.0" ] || fail "$program: fixed product version"
    # VFT_APP; Russian in UTF-16, the language of the texts.
    [ "$(value FixedFileType "$info")" = 1 ] || fail "$program: not marked as an application"
    [ "$(value Translation "$info")" = 041904b0 ] || fail "$program: translation"

    manifest=$("$wine_run" "$build/wine-sessions" "$probe" manifest "$folder/$program") \
        || { fail "$program: no manifest"; continue; }
    for system in $systems; do
        grep -qi "<supportedOS Id=\"{$system}\"/>" <<<"$manifest" || fail "$program: system $system not listed"
    done
    grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" \
        || fail "$program: common controls 6 not asked for"
    grep -q 'level="asInvoker"' <<<"$manifest" || fail "$program: execution level"
    grep -q '<dpiAware[^>]*>true</dpiAware>' <<<"$manifest" \
        || fail "$program: not declared aware of the screen's pixels per inch"
done
[ "$count" = 3 ] && [ "$failures" = 0 ]
