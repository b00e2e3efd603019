#!/bin/bash
# test-dist.sh: the release files of dist/ (make dist) used as a user uses them.
#   zip        holds exactly the staged programs, skins and README under one folder
#   installer  silent install under Wine into the project's prefix (default folder, /PATH): every
#              file in place, listed under the installed programs, a Start-menu shortcut, the
#              console tool on the PATH and working, vellumo.exe showing its main window; then
#              the uninstaller removes all of it again
#   .deb       declares its dependencies, installs with dpkg into a throwaway root that holds
#              nothing but those dependencies, and vellumo runs there (--help, a real resize)
# Prints one line per check; exit status 0 when all pass.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
native="$top/build/native" win32="$top/build/win32" out="$top/dist"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$native/CMakeCache.txt")
name="vellumo-$version" stage="$top/build/dist/vellumo-$version"
setup="$out/$name-setup.exe" zip="$out/$name-win32.zip" deb="$out/vellumo_${version}_amd64.deb"
probe="$win32/tests/win/dist/start_probe.exe"
failures=0
pass() { echo "  ok    $1"; }
fail() { echo "  FAIL  $1" >&2; failures=$((failures + 1)); }
check() {  # DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then pass "$what"; else fail "$what"; fi
}
for f in "$setup" "$zip" "$deb" "$probe"; do
  [ -f "$f" ] || { echo "test-dist: $f is missing (make dist; make win32)" >&2; exit 1; }
done
work=$(mktemp -d)
staged=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)

echo "zip: $zip"
listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
check "holds exactly the staged files under $name/" test "$listed" = "$(echo "$staged" | sed "s|^|$name/|")"
unzip -q "$zip" -d "$work/zip"
check "the files are the staged ones" diff -r "$work/zip/$name" "$stage"

echo "installer: $setup (under Wine)"
. "$top/scripts/wine-session.sh"
wine_session_start
drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files/Vellumo"
winedir='C:\Program Files\Vellumo'
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Vellumo"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vellumo'
environment_key='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
path_value() { wine reg query "$environment_key" /v PATH 2>/dev/null | tr -d '\r' | grep -i 'PATH' ; }
# Waits until the uninstaller (which runs from a copy of itself) has removed the folder.
wait_gone() { for _ in $(seq 300); do [ -e "$1" ] || return 0; sleep 0.2; done; return 1; }
if [ -e "$installed/uninstall.exe" ]; then  # a run that stopped half-way
  wine "$installed/uninstall.exe" /S </dev/null >/dev/null 2>&1; wait_gone "$installed"
fi
path_before=$(path_value)

check "installs silently (/S /PATH)" wine "$setup" /S /PATH
all_there=1
while read -r file; do
  cmp -s "$stage/$file" "$installed/$file" || { all_there=0; echo "        missing or different: $file" >&2; }
done <<< "$staged"
check "every staged file is in $winedir" test $all_there = 1
check "an uninstaller is in the folder" test -f "$installed/uninstall.exe"
check "listed under the installed programs with version $version" \
  bash -c "wine reg query '$uninstall_key' /v DisplayVersion | grep -q '$version'"
check "the uninstall command points at it" \
  bash -c "wine reg query '$uninstall_key' /v UninstallString | grep -qF 'Vellumo\\uninstall.exe'"
check "a Start-menu shortcut" test -f "$menu/Vellumo.lnk"
check "the console tool's folder is on the PATH" grep -qF 'Vellumo\bin' <<< "$(path_value)"
mkdir -p "$work/converted"
check "the installed console tool prints its version" \
  bash -c "wine '$installed/bin/vellumo-cli.exe' --version | grep -q '$version'"
check "the installed console tool converts the sample photos" \
  wine "$installed/bin/vellumo-cli.exe" resize -q "$(winepath -w "$top/samples")" -o "$(winepath -w "$work/converted")" -s 1
check "... into four pictures" test "$(ls "$work/converted" | wc -l)" = 4
check "the installed vellumo.exe shows its main window (673 x 480 client area)" \
  bash -c "wine '$probe' '$winedir\\vellumo.exe' 'Vellumo  图片批处理' | grep -q 'client area 673x480'"

wine "$installed/uninstall.exe" /S </dev/null >/dev/null 2>&1
check "the uninstaller removes the whole folder" wait_gone "$installed"
check "... the Start-menu entry" test ! -e "$menu"
check "... the entry of the installed programs" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
check "... and its PATH entry, leaving the PATH as it was" test "$(path_value)" = "$path_before"

echo ".deb: $deb"
info=$(dpkg-deb -f "$deb" Package Version Architecture Depends)
check "package vellumo $version for amd64" bash -c "grep -qx 'Package: vellumo' <<< '$info' && grep -qx 'Version: $version' <<< '$info' && grep -qx 'Architecture: amd64' <<< '$info'"
for dep in libc6 libstdc++6 libjpeg62-turbo libexif12; do
  check "depends on $dep" bash -c "grep '^Depends:' <<< '$info' | grep -q '$dep'"
done
check "installs /usr/bin/vellumo" bash -c "dpkg-deb -c '$deb' | grep -q ' ./usr/bin/vellumo$'"

# A root holding the declared dependencies and what they depend on, taken from this machine's
# installed packages (their files and their dpkg records), and nothing else.
root="$work/root"
mkdir -p "$root/usr/bin" "$root/usr/lib" "$root/usr/lib64" "$root/usr/sbin" "$root/tmp" \
  "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
for d in bin lib lib64 sbin; do ln -s "usr/$d" "$root/$d"; done  # Debian 12's merged /usr
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
qualified() { dpkg-query -W -f='${Package}:${Architecture}\n' "$1" 2>/dev/null | grep -E ':(amd64|all)$' | head -n1; }
queue=$(dpkg-deb -f "$deb" Depends Pre-Depends | sed 's/^[A-Za-z-]*: //' | tr ',' '\n')
declare -A seen
while [ -n "$queue" ]; do
  entry=$(head -n1 <<< "$queue"); queue=$(tail -n +2 <<< "$queue")
  pkg=""
  IFS='|' read -ra alternatives <<< "$entry"
  for alt in "${alternatives[@]}"; do
    candidate=$(qualified "$(sed 's/(.*//; s/[[:space:]]//g; s/:any$//' <<< "$alt")")
    [ -n "$candidate" ] && { pkg=$candidate; break; }
  done
  [ -z "$pkg" ] || [ -n "${seen[$pkg]:-}" ] && continue
  seen[$pkg]=1
  dpkg-query -s "$pkg" >> "$root/var/lib/dpkg/status"; echo >> "$root/var/lib/dpkg/status"
  dpkg-query -L "$pkg" | while read -r f; do
    [ -f "$f" ] || [ -L "$f" ] || continue
    cp -a --parents "$f" "$root" 2>/dev/null
  done
  more=$(dpkg-query -W -f='${Depends},${Pre-Depends}\n' "$pkg" | tr ',' '\n' | grep -v '^[[:space:]]*$')
  queue=$(printf '%s\n%s' "$queue" "$more" | grep -v '^[[:space:]]*$')
done
echo "        throwaway root: ${!seen[*]}"
check "dpkg installs it there, its dependencies satisfied" dpkg --root="$root" -i "$deb"
check "vellumo --help runs there" chroot "$root" /usr/bin/vellumo --help
check "vellumo --version says $version" bash -c "chroot '$root' /usr/bin/vellumo --version | grep -q '$version'"
mkdir -p "$root/tmp/in" "$root/tmp/out" && cp "$top/samples/"* "$root/tmp/in/"
check "vellumo resize converts the sample photos there" chroot "$root" /usr/bin/vellumo resize -q /tmp/in -o /tmp/out -s 6寸 --auto-orient --fit crop --dpi auto
check "... into four pictures" test "$(ls "$root/tmp/out" | wc -l)" = 4

rm -rf "$work"
if [ $failures -eq 0 ]; then echo "test-dist: all passed"; else echo "test-dist: $failures failed" >&2; fi
[ $failures -eq 0 ]
