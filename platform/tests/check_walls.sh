#!/bin/bash
# Builds each wall probe: one of a hidden header must fail because that header is not found,
# one of a seen header must build. GCC and clang word the missing header each their own way.
# Usage: check_walls.sh CMAKE BUILD_DIR PROBE:hidden|seen:HEADER...
set -uo pipefail
cmake=$1 build=$2
shift 2
failed=0
for probe in "$@"; do
    IFS=: read -r target expected header <<<"$probe"
    output=$("$cmake" --build "$build" --target "$target" 2>&1)
    built=$?
    if [ "$expected" = seen ] && [ $built -ne 0 ]; then
        echo "FAIL: $target does not build with $header:"
        echo "$output" | tail -20
        failed=1
    elif [ "$expected" = hidden ] \
         && ! grep -qE "$header: No such file or directory|'$header' file not found" <<<"$output"; then
        echo "FAIL: $target does not fail on $header not found:"
        echo "$output" | tail -20
        failed=1
    else
        echo "ok: $target ($header $expected)"
    fi
done
exit $failed
