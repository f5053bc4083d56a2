#!/bin/bash
# Signing as `make windows` does it when a certificate is configured: a throwaway certificate
# made here signs a copy of the built game folder and its installer; osslsigncode accepts each
# signature, the signed menu still runs under Wine, and a program with one byte changed fails.
# Usage: signing.sh BUILD_DIR DIST_DIR INSTALLER_ENV PACK WINE_RUN E2E_PROBE.exe
set -euo pipefail
build=$1 dist=$2 installer_env=$3 pack=$4 wine_run=$5 e2e_probe=$6
work=$(mktemp -d /tmp/signing-test.XXXXXX)
cleanup() {
    [ -n "${WINEPREFIX-}" ] && wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Game collection test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/certificate.pem" \
    2>/dev/null
cp -r "$dist" "$work/dist"
# The installer of the copy goes beside it.
{ cat "$installer_env"; echo "MSI='$work/signed.msi'"; } >"$work/installer.env"
output=$(SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1} WINDOWS_SIGNING_CERTIFICATE=$work/certificate.pem \
         WINDOWS_SIGNING_KEY=$work/key.pem "$pack" "$work/dist" "$work/signed.zip" "$work/installer.env")
echo "$output"
grep -q 'not signed' <<<"$output" && fail "pack says it signed nothing"

verify() { osslsigncode verify -CAfile "$work/certificate.pem" -in "$1" >"$work/verify.log" 2>&1; }
for file in dist/launcher.exe dist/Data/Zazavado.exe dist/Data/Тайномер.exe signed.msi; do
    if verify "$work/$file"; then echo "verified: $file"; else fail "$file: $(cat "$work/verify.log")"; fi
done
# The zip holds the signed programs.
(cd "$work" && mkdir unzipped && cd unzipped && unzip -q ../signed.zip)
cmp -s "$work/unzipped/launcher.exe" "$work/dist/launcher.exe" || fail "the zip holds an unsigned menu"

# One byte of the program's code changed: its signature no longer holds.
cp "$work/dist/launcher.exe" "$work/changed.exe"
offset=$((0x600))
byte=$(od -An -tu1 -j$offset -N1 "$work/changed.exe" | tr -d ' ')
printf "\\$(printf '%03o' $(((byte + 1) % 256)))" |
    dd of="$work/changed.exe" bs=1 seek=$offset conv=notrunc status=none
cmp -s "$work/changed.exe" "$work/dist/launcher.exe" && fail "the byte was not changed"
verify "$work/changed.exe" && fail "a changed program passed the verification"
echo "changed program: $(grep -m1 -iE 'mismatch|fail' "$work/verify.log" || true)"

# The signed menu shows its window under Wine.
session=$(WINE_RUN_PARENT=$$ "$wine_run" "$build/wine-sessions" --environment)
eval "$session"
export DISPLAY WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
(cd "$work/dist" && wine ./launcher.exe </dev/null >/dev/null 2>&1 &)
menu=""
end=$((SECONDS + 15))
while [ -z "$menu" ] && [ $SECONDS -lt $end ]; do
    menu=$(wine "$e2e_probe" windows | awk -F'\t' '{ n = split($11, p, "\\"); if (p[n] == "launcher.exe") print }')
    [ -n "$menu" ] || sleep 0.2
done
if [ -n "$menu" ]; then
    echo "the signed menu runs: $(cut -f11 <<<"$menu" | head -1)"
    wine "$e2e_probe" close "$(cut -f1 <<<"$menu" | head -1)"
else
    fail "the signed menu showed no window under Wine"
fi

[ "$failures" = 0 ] && echo "signing: all checks passed"
