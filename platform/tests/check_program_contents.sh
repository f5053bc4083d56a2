#!/bin/bash
# Reads each program's link map for the parts it carries: the picture decoder (libjpeg, as
# archive members or as a library it needs) and the layer's and the back end's file of each
# kind of native window.
# Usage: check_program_contents.sh MAP:carries|lacks:PART...
set -uo pipefail
failed=0
for expectation in "$@"; do
    map=${expectation%:*:*} rest=${expectation#"$map":}
    verdict=${rest%%:*} part=${rest#*:}
    if [ ! -f "$map" ]; then
        echo "FAIL: no link map $map"; failed=1; continue
    fi
    case $part in
        picture) pattern='^([^ ]*libjpeg[^ /]*\.a\(|libjpeg\.so)' ;;
        *) pattern="^[^ ]*libplatform_ui\.a\($part\.cpp\.o(bj)?\)" ;;
    esac
    if grep -Eq "$pattern" "$map"; then found=carries; else found=lacks; fi
    program=$(basename "$map" .map)
    if [ "$found" = "$verdict" ]; then
        echo "ok: $program $verdict $part"
    else
        echo "FAIL: $program $found $part"; failed=1
    fi
done
exit $failed
