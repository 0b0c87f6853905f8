#!/usr/bin/env bash
# The desktop's files as a desktop reads them: every entry valid and silent under desktop-file-validate, with its
# icon beside it; every MIME type an entry opens defined, and the file names of a project mapped to their types.
# Exits 77 (skipped) where the desktop's tools are not installed; scripts/setup installs them.
set -uo pipefail
folder=$1
for tool in desktop-file-validate update-mime-database; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for entry in "$folder"/*.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1) || fail "$(basename "$entry") is not valid"
    [ -z "$report" ] || fail "desktop-file-validate: $report"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$folder/$icon.svg" ] || fail "$(basename "$entry"): no icon $icon.svg"
    for type in $(sed -n 's/^MimeType=//p' "$entry" | tr ';' ' '); do
        grep -q "<mime-type type=\"$type\">" "$folder/velmor.xml" || fail "$(basename "$entry"): $type is not defined"
    done
done

mkdir -p "$work/mime/packages"
cp "$folder/velmor.xml" "$work/mime/packages/"
report=$(update-mime-database "$work/mime" 2>&1) || fail "update-mime-database refused velmor.xml: $report"
while read -r pattern type; do
    grep -q ":$type:\\$pattern\$" "$work/mime/globs2" || fail "$pattern is not mapped to $type"
done <<'CASES'
*.fbp application/x-velmor-project
*.lg text/x-velmor-program
*.dfb application/x-velmor-diagram
CASES
exit $failed
