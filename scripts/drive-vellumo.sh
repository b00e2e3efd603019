#!/bin/bash
# drive-vellumo.sh CONVERTED SHOTS [SKIN]: walks Vellumo through a whole batch over samples/ on a
# private virtual display (vellumo_drive.exe), the converted photos going to CONVERTED and PNG
# pictures of every window and message to SHOTS; with SKIN, the program wears that skin file as
# with "vellumo.exe --skin SKIN". Used by run.sh and screenshots.sh.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
drive="$top/build/win32/tests/win/app/vellumo_drive.exe"
converted=$1 shots=$2
if [ ! -f "$drive" ]; then
  echo "drive-vellumo: $drive is not built (make win32)" >&2
  exit 1
fi
rm -rf "$converted"
mkdir -p "$converted" "$shots"
rm -f "$shots"/[0-9][0-9]-*.png "$shots"/drive-report.txt
. "$top/scripts/wine-session.sh"
wine_session_start
skin=()
[ -n "${3:-}" ] && skin=(--skin "$(winepath -w "$3")")
wine "$drive" "$(winepath -w "$top/samples")" "$(winepath -w "$converted")" "$(winepath -w "$shots")" \
  "${skin[@]}" </dev/null >/dev/null 2>&1
status=$?
for bmp in "$shots"/*.bmp; do
  [ -f "$bmp" ] || continue
  convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
[ -f "$shots/drive-report.txt" ] && sed 's/^/  /' "$shots/drive-report.txt"
exit $status
