#!/bin/bash
# make screenshots: PNG pictures in build/screenshots of
# - every window of the desktop program in its states (main window idle, ready and during a
#   run; the conversion panel; the picker in source and output mode; the size dialog; the
#   messages), taken while vellumo_drive.exe walks the program through a batch over the sample
#   photos on a virtual display (NN-*.png), and again under the sand skin, as
#   "vellumo.exe --skin skins/vellumo_sand.skn" shows them (sand-NN-*.png);
# - skinned windows: the skin engine's test form active, inactive and maximised, its skinned
#   system menu, its skinned menu bar with the first drop-down open, a skinned message box, and
#   skinned scroll bars (skinned-*.png). Each is the whole Xvfb screen, taken while the test
#   executable shows the windows (--show=MODE) and before it ends (--seconds);
# - the skin preview skinview.exe under each bundled skin (gallery-*.png), and with the first
#   drop-down of its menu bar open (gallery-menu.png).
# The README's two pictures (docs/images) are refreshed from these.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/build/screenshots"
mkdir -p "$out"
# A fixed folder, not a random one: its name shows in the pictures, and the README's picture
# should come out the same each time.
tmp=/tmp/vellumo-screenshots
rm -rf "$tmp"
mkdir -p "$tmp"
trap 'rm -rf "$tmp"' EXIT
"$top/scripts/drive-vellumo.sh" "$tmp/converted" "$out"
status=$?
ls "$out"/[0-9][0-9]-*.png 2>/dev/null | sed 's/^/screenshots: /'
rm -f "$out"/sand-[0-9][0-9]-*.png
"$top/scripts/drive-vellumo.sh" "$tmp/converted-sand" "$tmp/sand" "$top/skins/vellumo_sand.skn" || status=1
for png in "$tmp"/sand/[0-9][0-9]-*.png; do
  [ -f "$png" ] || continue
  mv "$png" "$out/sand-$(basename "$png")"
  echo "screenshots: $out/sand-$(basename "$png")"
done

exe="$top/build/win32/tests/win/skinengine/skinengine_tests.exe"
if [ ! -f "$exe" ]; then
  echo "screenshots: $exe is missing; run make win32" >&2
  exit 1
fi
. "$top/scripts/wine-session.sh"
wine_session_start
for mode in active inactive maximised systemmenu menu messagebox scrollbars; do
  wine "$exe" --show=$mode --seconds=5 </dev/null >/dev/null 2>&1 {_wine_lock}>&- &
  shown=$!
  sleep "${SHOT_DELAY:-3}"
  import -window root "$out/skinned-$mode.png"
  wait "$shown"
  echo "screenshots: $out/skinned-$mode.png"
done
gallery="$top/build/win32/src/app/skinview.exe"
for skin in light sand; do
  wine "$gallery" "Z:$top/skins/vellumo_$skin.skn" </dev/null >/dev/null 2>&1 {_wine_lock}>&- &
  shown=$!
  sleep "${SHOT_DELAY:-3}"
  import -window root -crop 1020x764+0+0 "$out/gallery-$skin.png"
  kill "$shown" 2>/dev/null
  wait "$shown" 2>/dev/null
  echo "screenshots: $out/gallery-$skin.png"
done
wine "$gallery" --show menu </dev/null >/dev/null 2>&1 {_wine_lock}>&- &
shown=$!
sleep "${SHOT_DELAY:-3}"
import -window root -crop 700x620+0+0 "$out/gallery-menu.png"
kill "$shown" 2>/dev/null
wait "$shown" 2>/dev/null
echo "screenshots: $out/gallery-menu.png"
# Without the time stamps ImageMagick writes, an unchanged picture is an unchanged file.
readme_picture() {  # SOURCE TARGET
  convert "$1" -strip -define png:exclude-chunks=date,time "$2" 2>/dev/null
}
readme_picture "$out/08-main-ready.png" "$top/docs/images/main-window.png"
readme_picture "$out/gallery-light.png" "$top/docs/images/skin-preview.png"
exit $status
