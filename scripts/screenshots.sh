#!/bin/bash
# make screenshots: PNG pictures of every window of the desktop program in its states (main
# window idle, ready and during a run; the conversion panel; the picker in source and output
# mode; the size dialog; the messages) in build/screenshots, taken while vellumo_drive.exe
# walks the program through a batch over the sample photos on a virtual display.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$top/scripts/drive-vellumo.sh" "$tmp/converted" "$top/build/screenshots"
status=$?
echo "Pictures in $top/build/screenshots:"
ls "$top/build/screenshots"/*.png 2>/dev/null | sed 's/^/  /'
exit $status
