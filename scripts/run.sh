#!/bin/bash
# Starts the desktop program under Wine (on this machine's display, or on a private Xvfb).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
exe="$top/build/win32/src/app/vellumo.exe"
if [ ! -f "$exe" ]; then
  echo "The desktop program is not built yet; the console tool is ready:"
  echo "  $top/build/native/src/cli/vellumo --help"
  exit 0
fi
echo "Starting $exe under Wine"
exec "$top/scripts/wine-run.sh" "$exe"
