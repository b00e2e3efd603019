#!/bin/bash
# Whole jobs side by side: JPEG in, exact-size Lanczos-3 from full resolution, JPEG q90 out.
# vellumo against ImageMagick, GraphicsMagick, libvips and Pillow in one hyperfine run per case,
# with `djpeg -dct int` (decoding alone) as the floor; prints medians and ratios to vellumo.
# Then the folder case: 24 photos with --jobs 1 and --jobs 2.
# RUNS=n sets the runs per command (default 15).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
vellumo="$top/build/native/src/cli/vellumo"
data="$top/build/bench-data"
out="$data/out"
runs=${RUNS:-15}
im=/usr/bin/convert-im6.q16   # Debian's ImageMagick 6, not a wrapper earlier on PATH
mkdir -p "$data" "$out"

# Photo-like test pictures, made once and kept: plasma fractals with a fixed seed.
make_photo() {  # WIDTH HEIGHT FILE
  [ -f "$3" ] || "$im" -seed 42 -size "$1x$2" plasma:fractal -blur 0x1 -quality 92 "$3"
}
make_photo 3000 2000 "$data/3000x2000.jpg"
make_photo 6000 4000 "$data/6000x4000.jpg"
make_photo 640 480 "$data/640x480.jpg"

summary="$data/summary.txt"
: > "$summary"

run_case() {  # INPUT SW SH TW TH
  local in=$1 sw=$2 sh=$3 tw=$4 th=$5
  local hs vs
  hs=$(python3 -c "print($tw/$sw)"); vs=$(python3 -c "print($th/$sh)")
  local json="$data/case-${sw}x${sh}-${tw}x${th}.json"
  echo
  echo "== ${sw}x${sh} -> ${tw}x${th}"
  hyperfine -N --warmup 2 --runs "$runs" --export-json "$json" --style basic \
    -n vellumo "$vellumo resize -q $in -o $out -s ${tw}x${th}" \
    -n "djpeg -dct int (decode floor)" "djpeg -dct int -outfile /dev/null $in" \
    -n ImageMagick "$im $in -filter Lanczos -resize ${tw}x${th}! -quality 90 $out/im.jpg" \
    -n GraphicsMagick "gm convert $in -filter Lanczos -resize ${tw}x${th}! -quality 90 $out/gm.jpg" \
    -n libvips "vips resize $in $out/vips.jpg[Q=90] $hs --vscale $vs --kernel lanczos3" \
    -n Pillow "/usr/bin/python3 -c \"from PIL import Image; Image.open('$in').resize(($tw, $th), Image.LANCZOS).save('$out/pil.jpg', quality=90)\"" \
    >/dev/null
  python3 - "$json" "${sw}x${sh} -> ${tw}x${th}" <<'EOF' | tee -a "$summary"
import json, sys
results = json.load(open(sys.argv[1]))["results"]
median = {r["command"]: r["median"] for r in results}
base = median["vellumo"]
floor = median["djpeg -dct int (decode floor)"]
print(f"{sys.argv[2]}:")
for name, t in median.items():
    print(f"  {name:32s} {t * 1000:8.1f} ms   {t / base:5.2f}x vellumo   {t / floor:5.2f}x floor")
EOF
}

run_case "$data/3000x2000.jpg" 3000 2000 94 132
run_case "$data/3000x2000.jpg" 3000 2000 1440 960
run_case "$data/6000x4000.jpg" 6000 4000 1153 767
run_case "$data/640x480.jpg" 640 480 1440 960

# A folder of 24 photos: files per second with one job and with two.
folder="$data/folder"
mkdir -p "$folder"
for i in $(seq -w 1 24); do [ -f "$folder/P$i.jpg" ] || cp "$data/3000x2000.jpg" "$folder/P$i.jpg"; done
json="$data/jobs.json"
echo
echo "== 24 photos 3000x2000 -> 94x132, --jobs 1 and 2"
hyperfine -N --warmup 1 --runs 5 --export-json "$json" --style basic \
  -n "jobs 1" "$vellumo resize -q -j 1 $folder -o $out -s 1" \
  -n "jobs 2" "$vellumo resize -q -j 2 $folder -o $out -s 1" >/dev/null
python3 - "$json" <<'EOF' | tee -a "$summary"
import json, sys
m = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
one, two = 24 / m["jobs 1"], 24 / m["jobs 2"]
print(f"24 photos: --jobs 1 {one:.1f} files/s, --jobs 2 {two:.1f} files/s, speed-up {two / one:.2f}x")
EOF
echo
echo "Summary written to $summary"
