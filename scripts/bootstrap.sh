#!/bin/bash
# Installs everything Vellumo's build, tests and benchmarks need on Debian 12; safe to re-run.
# Packages, a zh_CN.UTF-8 locale, a 32-bit Wine prefix set up for Chinese text without a window
# manager, and a static libjpeg-turbo cross-built for i686-w64-mingw32 into the build tree.
# The same for Debian's libexif (a static library for the Windows console tool).
# Overridable: WINEPREFIX, JPEG_PREFIX, EXIF_PREFIX.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
: "${WINEPREFIX:=$HOME/.wine-win32}"
: "${JPEG_PREFIX:=$top/build/deps/libjpeg-turbo-mingw}"
: "${EXIF_PREFIX:=$top/build/deps/libexif-mingw}"
export DEBIAN_FRONTEND=noninteractive

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then exec sudo -E "$0" "$@"; fi
  echo "bootstrap.sh: run as root (or install sudo)" >&2; exit 1
fi

packages=(
  # build
  cmake make g++ pkg-config g++-mingw-w64-i686 nasm dpkg-dev
  clang libclang-rt-14-dev libjpeg62-turbo-dev googletest libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  libexif-dev
  # Win32 tests under Wine
  wine wine64 wine32:i386 fonts-wine fonts-wqy-zenhei fonts-wqy-microhei locales xvfb xauth
  libxrender1:i386 libxrandr2:i386 libxcursor1:i386 libxi6:i386 libxinerama1:i386
  libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386
  # screenshots and benchmarks: the peers we compare with, and the decode floor
  imagemagick graphicsmagick libvips-tools python3-pil libjpeg-turbo-progs hyperfine
  # tests: EXIF orientation written by an independent tool
  libimage-exiftool-perl
  # make dist: the Windows installer, the portable zip, the console tool's .deb
  nsis zip unzip file
)

# 1. Packages: only what is missing, so a re-run on a ready machine costs a second.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# 2. zh_CN.UTF-8 must really exist: without it Wine silently falls back to code page 1252.
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' || localedef -i zh_CN -f UTF-8 zh_CN.UTF-8

# 3. A 32-bit prefix without Mono/Gecko prompts, then the font and window settings. The stamp
#    holds the settings' version: bump it when they change, and existing prefixes catch up.
prefix_version=4
if [ "$(cat "$WINEPREFIX/.vellumo-ready" 2>/dev/null)" != "$prefix_version" ]; then
  export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=zh_CN.UTF-8
  unset LC_ALL DISPLAY
  # Taken like scripts/wine-session.sh takes it: no test run may be using the prefix meanwhile.
  exec {lock}>"${WINEPREFIX%/}.vellumo-lock"
  flock "$lock"
  timeout 10 wineserver -w || { wineserver -k; wineserver -w; }
  wineboot -u >/dev/null 2>&1 {lock}>&-
  wineserver -w; wineserver -p {lock}>&- || true
  r() { wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }
  # Debian's Wine 8 does not look in its own font folder: no Tahoma, no Marlett without this.
  r 'HKCU\Software\Wine\Fonts' Path REG_SZ 'Z:\usr\share\wine\fonts'
  # The prefix serves Xvfb, which has no window manager: Wine draws frames itself, and windows
  # are unmanaged, otherwise every hidden or destroyed captioned window waits 2 s for a window
  # manager to confirm it.
  r 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
  r 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
  # A crashing test program ends at once instead of waiting in winedbg until ctest's timeout.
  wine reg delete 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /f >/dev/null 2>&1 || true
  r 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
  for f in SimSun NSimSun SimHei "Microsoft YaHei" 宋体 新宋体 黑体 微软雅黑; do
    r 'HKCU\Software\Wine\Fonts\Replacements' "$f" REG_SZ 'WenQuanYi Micro Hei'
  done
  # Chinese in the system's fonts (linked below) and in the Chinese font names (replaced above;
  # the dialog font of message boxes is SimSun in a Chinese locale) comes from WenQuanYi Micro
  # Hei: it is drawn smoothly at every size. Zen Hei's gasp table turns smoothing off at 12
  # pixels and below, and Wine's hinted one-bit glyphs then lose strokes; most of the program's
  # texts and the message boxes are 11 to 12 pixels high.
  for f in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif" "Microsoft Sans Serif" System; do
    r 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' "$f" REG_MULTI_SZ \
      'wqy-microhei.ttc,WenQuanYi Micro Hei'
  done
  wineserver -k; wineserver -w                    # writes the registry to disk
  echo "$prefix_version" > "$WINEPREFIX/.vellumo-ready"
  exec {lock}>&-
fi

# 4. Static libraries for i686-w64-mingw32, built from Debian's own source packages.
need_source_entries() {
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    # Mirror the machine's own binary sources as source entries (same archive, same keys).
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed 's/^Types: deb$/Types: deb-src/' "$f" > "${f%.sources}-src.sources"
    done
    [ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > /etc/apt/sources.list.d/src-from-list.list
    apt-get update -qq
  fi
}
sources=()
trap 'rm -rf "${sources[@]}"' EXIT

# libjpeg-turbo, SIMD through nasm.
if [ ! -f "$JPEG_PREFIX/lib/libjpeg.a" ]; then
  need_source_entries
  src=$(mktemp -d); sources+=("$src")
  (cd "$src" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1)
  cmake -S "$src"/libjpeg-turbo-*/ -B "$src/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_PREFIX="$JPEG_PREFIX" >/dev/null
  cmake --build "$src/build" -j"$(nproc)" >/dev/null
  cmake --install "$src/build" >/dev/null
fi

# libexif: plain C without configure-time choices that matter here, so its sources are compiled
# directly; the two generated headers are a fixed pair (no NLS, <stdint.h> exists).
if [ ! -f "$EXIF_PREFIX/lib/libexif.a" ]; then
  need_source_entries
  src=$(mktemp -d); sources+=("$src")
  (cd "$src" && apt-get source -qq libexif >/dev/null 2>&1)
  tree=$(echo "$src"/libexif-*/)
  mkdir -p "$src/obj/libexif" "$EXIF_PREFIX/lib" "$EXIF_PREFIX/include/libexif"
  printf '#define GETTEXT_PACKAGE "libexif-12"\n#define LOCALEDIR ""\n' > "$src/obj/config.h"
  printf '#include <stdint.h>\n' > "$src/obj/libexif/_stdint.h"
  for c in "$tree"/libexif/*.c "$tree"/libexif/*/*.c; do
    i686-w64-mingw32-gcc -O2 -c -I"$src/obj" -I"$tree" -I"$tree/libexif" "$c" -o "$src/obj/$(basename "${c%.c}").o"
  done
  i686-w64-mingw32-ar rcs "$EXIF_PREFIX/lib/libexif.a" "$src"/obj/*.o
  cp "$tree"/libexif/*.h "$src/obj/libexif/_stdint.h" "$EXIF_PREFIX/include/libexif/"
fi
echo "bootstrap done: WINEPREFIX=$WINEPREFIX JPEG_PREFIX=$JPEG_PREFIX EXIF_PREFIX=$EXIF_PREFIX"
