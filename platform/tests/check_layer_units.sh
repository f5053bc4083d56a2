#!/bin/bash
# The layer's units, each header of platform/ with its sources (those that include it first),
# depend on one another without a loop, and the seam reaches no header of the public form
# API, not even through another.
# Usage: check_layer_units.sh SOURCE_DIR
set -euo pipefail
cd "$1/platform"

# "unit used" for each include of another unit of the layer.
includes_of() {
    grep -oE '^#include "platform/[a-z_]+\.h"' "$@" 2>/dev/null | sed -E 's|.*platform/([a-z_]+)\.h"|\1|'
}
unit_of() {
    case $1 in
        *.cpp) includes_of "$1" | head -1 ;;
        *) echo "${1%.h}" ;;
    esac
}
edges=$(for file in *.h *.cpp; do
            unit=$(unit_of "$file")
            for used in $(includes_of "$file"); do
                [ "$used" = "$unit" ] || echo "$unit $used"
            done
        done | sort -u)
if ! loops=$(tsort <<<"$edges" 2>&1 >/dev/null); then
    echo "The layer's units depend on each other in a loop:"
    sed 's/^tsort: //' <<<"$loops"
    exit 1
fi

# Every header that backend.h reaches, through headers only.
reached=() queue=(backend)
while [ ${#queue[@]} -gt 0 ]; do
    header=${queue[0]} queue=("${queue[@]:1}")
    for used in $(includes_of "$header.h"); do
        [[ " ${reached[*]} " == *" $used "* ]] && continue
        reached+=("$used") queue+=("$used")
    done
done
failed=0
for public in form controls menu dialogs event application timer; do
    if [[ " ${reached[*]} " == *" $public "* ]]; then
        echo "platform/backend.h reaches platform/$public.h"
        failed=1
    fi
done
echo "units: $(tr ' ' '\n' <<<"$edges" | sort -u | wc -l); backend.h reaches: ${reached[*]}"
exit $failed
