#!/bin/bash
# Reads each program's link map for the parts it carries: the picture decoder (the layer's
# loader, and libjpeg as archive members or as a library it needs where only what is needed
# is linked) and the layer's and the back end's file of each kind of native window.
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
        # The layer's decoder, and the library itself where it is linked in or needed.
        picture) pattern='^([^ ]*libplatform_core\.a\(picture\.cpp\.o(bj)?\)|[^ ]*libjpeg[^ /]*\.a\(|libjpeg\.so)' ;;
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
