#!/bin/bash
# dist.sh: the release files under dist/, from the two build trees (make native win32 first):
#   vellumo-VERSION-setup.exe   Windows installer (NSIS)
#   vellumo-VERSION-win32.zip   the same files to run from any folder
#   vellumo_VERSION_amd64.deb   the console tool for Debian (CPack)
# VERSION is the project's version in CMakeLists.txt. The Windows files are staged once in
# build/dist/vellumo-VERSION/ and both the zip and the installer take exactly that folder:
#   vellumo.exe  skinview.exe (when built)  bin/vellumo-cli.exe  skins/*.skn  README.txt
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
native="$top/build/native" win32="$top/build/win32" out="$top/dist"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
[ -n "$version" ] || { echo "dist: no version in $native/CMakeCache.txt (make native first)" >&2; exit 1; }
name="vellumo-$version"
stage="$top/build/dist/$name"
rm -rf "$top/build/dist" && mkdir -p "$stage/bin" "$stage/skins" "$out"

need() { [ -f "$1" ] || { echo "dist: $1 is not built (make native win32)" >&2; exit 1; }; }
need "$win32/src/app/vellumo.exe"
need "$win32/src/cli/vellumo-cli.exe"
cp "$win32/src/app/vellumo.exe" "$stage/"
cp "$win32/src/cli/vellumo-cli.exe" "$stage/bin/"
# The skin preview belongs in the release once it is built; nothing else depends on it.
skinview=$(find "$win32/src" -name skinview.exe -print -quit)
[ -n "$skinview" ] && cp "$skinview" "$stage/"
cp "$top"/skins/*.skn "$stage/skins/"
cp "$top/README.md" "$stage/README.txt"
i686-w64-mingw32-strip "$stage"/*.exe "$stage"/bin/*.exe

# The zip: one top folder, stored without owner or extra time fields.
rm -f "$out/$name-win32.zip"
(cd "$top/build/dist" && zip -q -r -X "$out/$name-win32.zip" "$name")

# The installer's file lists, from the staged folder: File commands for the installer, Delete
# and RMDir commands (deepest folders first) for the uninstaller.
files="$top/build/dist/files.nsh" unfiles="$top/build/dist/unfiles.nsh"
: > "$files"; : > "$unfiles"
(cd "$stage" && find . -type d | sort) | while read -r dir; do
  rel=${dir#.}; rel=${rel#/}
  target='$INSTDIR'${rel:+\\${rel//\//\\}}
  echo "SetOutPath \"$target\"" >> "$files"
  (cd "$stage/$dir" && find . -maxdepth 1 -type f | sort) | while read -r file; do
    echo "File \"$stage/${rel:+$rel/}${file#./}\"" >> "$files"
    echo "Delete \"$target\\${file#./}\"" >> "$unfiles"
  done
done
(cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
  rel=${dir#./}
  echo "RMDir \"\$INSTDIR\\${rel//\//\\}\"" >> "$unfiles"
done
rm -f "$out/$name-setup.exe"
makensis -V2 -DVERSION="$version" -DOUTFILE="$out/$name-setup.exe" -DICON="$top/src/app/res/vellumo.ico" \
  -DFILES="$files" -DUNFILES="$unfiles" "$top/packaging/vellumo.nsi"

# The .deb of the console tool.
rm -f "$out"/vellumo_*_amd64.deb
(cd "$native" && cpack -G DEB -B "$top/build/dist/cpack" >/dev/null)
cp "$top/build/dist/cpack/vellumo_${version}_amd64.deb" "$out/"

echo "dist: $(cd "$out" && ls "$name-setup.exe" "$name-win32.zip" "vellumo_${version}_amd64.deb" | tr '\n' ' ')in $out"
