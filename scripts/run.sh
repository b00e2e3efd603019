#!/bin/bash
# make run: with a display, starts Vellumo under Wine on it. Without one, walks the program
# through a whole batch over the sample photos on a virtual display and shows where the
# converted photos and the pictures of its windows are.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$top/build/win32/src/app/vellumo.exe"
if [ ! -f "$exe" ]; then
  echo "The desktop program is not built yet (make win32); the console tool is ready:"
  echo "  $top/build/native/src/cli/vellumo --help"
  exit 0
fi

display_reachable() {
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null; then xdpyinfo >/dev/null 2>&1; else return 0; fi
}

if display_reachable; then
  echo "Starting $exe under Wine on $DISPLAY"
  exec "$top/scripts/wine-run.sh" "$exe"
fi

out="$top/build/run"
echo "No display: running one whole batch over $top/samples on a virtual display"
"$top/scripts/drive-vellumo.sh" "$out/converted" "$out/screenshots"
status=$?
echo
echo "Converted photos:"
ls -l "$out/converted" | tail -n +2 | sed 's/^/  /'
echo "  in $out/converted"
echo "Pictures of the windows and messages:"
ls "$out/screenshots"/*.png 2>/dev/null | sed 's/^/  /'
[ $status -eq 0 ] || echo "The walk through the program met problems (see above)." >&2
exit $status
