#!/bin/bash
# Writes PNG pictures of skinned windows into build/screenshots: the skin engine's test form
# active, inactive and maximised, its skinned system menu, and a skinned message box. One Wine session serves every
# picture; each is the whole Xvfb screen, taken while the test executable shows the windows
# (--show=MODE) and before it ends (--seconds).
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/screenshots"
exe="$top/build/win32/tests/win/skinengine/skinengine_tests.exe"
if [ ! -f "$exe" ]; then
  echo "screenshots: $exe is missing; run make win32" >&2
  exit 1
fi
mkdir -p "$out"
. "$top/scripts/wine-session.sh"
wine_session_start
for mode in active inactive maximised systemmenu messagebox; do
  wine "$exe" --show=$mode --seconds=5 </dev/null >/dev/null 2>&1 {_wine_lock}>&- &
  shown=$!
  sleep "${SHOT_DELAY:-3}"
  import -window root "$out/skinned-$mode.png"
  wait "$shown"
  echo "screenshots: $out/skinned-$mode.png"
done
