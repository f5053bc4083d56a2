#!/bin/bash
# Checks the installed Windows programs: each one file under 1 MB that needs no DLL beyond
# those of Windows itself.
# Usage: check_programs.sh OBJDUMP CMAKE BUILD_DIR
set -euo pipefail
objdump=$1 cmake=$2 build=$3
strings=${objdump%objdump}strings
folder=$(mktemp -d /tmp/game-folder.XXXXXX)
trap 'rm -rf "$folder"' EXIT
"$cmake" --install "$build" --prefix "$folder" >/dev/null

system_dlls="kernel32.dll user32.dll gdi32.dll comctl32.dll shell32.dll ole32.dll winmm.dll
             oleacc.dll oleaut32.dll msvcrt.dll advapi32.dll ntdll.dll"
# Needed only after start-up, so loaded at their first call: never in the import table.
delay_loaded_dlls="shell32.dll ole32.dll winmm.dll oleacc.dll oleaut32.dll"
failures=0
count=0
for program in "$folder/launcher.exe" "$folder/Data/Zazavado.exe" "$folder/Data/Тайномер.exe"; do
    count=$((count + 1))
    if [ ! -f "$program" ]; then
        echo "FAILED: $program is missing"; failures=$((failures + 1)); continue
    fi
    size=$(stat -c %s "$program")
    if [ "$size" -ge 1048576 ]; then
        echo "FAILED: $program has $size bytes"; failures=$((failures + 1))
    fi
    # DLLs loaded at their first call are not in the import table objdump prints; their names
    # are in the file all the same.
    imported=$("$objdump" -p "$program" | awk '/DLL Name:/ { print tolower($3) }')
    dlls=$({ echo "$imported"
             "$strings" -a "$program" | grep -ioE '[a-z0-9_.+-]+\.dll'; } | tr 'A-Z' 'a-z' | sort -u)
    for dll in $dlls; do
        case " $(echo $system_dlls) " in
            *" $dll "*) ;;
            *) echo "FAILED: $program needs $dll"; failures=$((failures + 1)) ;;
        esac
    done
    for dll in $imported; do
        case " $delay_loaded_dlls " in
            *" $dll "*) echo "FAILED: $program loads $dll at start-up"; failures=$((failures + 1)) ;;
        esac
    done
    echo "$(basename "$program"): $size bytes, $(echo $dlls)"
done
[ "$failures" = 0 ] && [ "$count" = 3 ]
