#!/bin/bash
# Whole jobs side by side: JPEG in, exact-size Lanczos-3 from full resolution, JPEG q90 out.
# vellumo against ImageMagick, GraphicsMagick, libvips and Pillow in one hyperfine run per case,
# with `djpeg -dct int` (decoding alone) as the floor; prints medians and ratios to vellumo.
# Shrink on load in the same run: `vellumo resize --fast` and vipsthumbnail, with libjpeg's own
# scaled decode at the scale --fast picks (`djpeg -dct int -scale 1/N`) as their floor, and the
# PSNR of the --fast picture against the exact one.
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

# The decode scale --fast takes: the largest of 1/8, 1/4, 1/2 that leaves at least 1.25 times
# the target across and down (libjpeg rounds the scaled size up); 1 when none does.
fast_scale() {  # SW SH TW TH
  python3 -c "
import sys
sw, sh, tw, th = map(int, sys.argv[1:])
print(next((d for d in (8, 4, 2) if 4 * -(-sw // d) >= 5 * tw and 4 * -(-sh // d) >= 5 * th), 1))" "$@"
}

run_case() {  # INPUT SW SH TW TH
  local in=$1 sw=$2 sh=$3 tw=$4 th=$5
  local hs vs scale
  hs=$(python3 -c "print($tw/$sw)"); vs=$(python3 -c "print($th/$sh)")
  scale=$(fast_scale "$sw" "$sh" "$tw" "$th")
  local json="$data/case-${sw}x${sh}-${tw}x${th}.json"
  local scaled_floor=()
  if [ "$scale" -gt 1 ]; then
    scaled_floor=(-n "djpeg -dct int -scale 1/$scale (fast floor)" "djpeg -dct int -scale 1/$scale -outfile /dev/null $in")
  fi
  echo
  echo "== ${sw}x${sh} -> ${tw}x${th}"
  hyperfine -N --warmup 2 --runs "$runs" --export-json "$json" --style basic \
    -n vellumo "$vellumo resize -q $in -o $out -s ${tw}x${th}" \
    -n "djpeg -dct int (decode floor)" "djpeg -dct int -outfile /dev/null $in" \
    -n ImageMagick "$im $in -filter Lanczos -resize ${tw}x${th}! -quality 90 $out/im.jpg" \
    -n GraphicsMagick "gm convert $in -filter Lanczos -resize ${tw}x${th}! -quality 90 $out/gm.jpg" \
    -n libvips "vips resize $in $out/vips.jpg[Q=90] $hs --vscale $vs --kernel lanczos3" \
    -n Pillow "/usr/bin/python3 -c \"from PIL import Image; Image.open('$in').resize(($tw, $th), Image.LANCZOS).save('$out/pil.jpg', quality=90)\"" \
    -n "vellumo --fast" "$vellumo resize -q --fast $in -o $out -s ${tw}x${th}" \
    "${scaled_floor[@]}" \
    -n vipsthumbnail "vipsthumbnail $in -s ${tw}x${th}! -o $out/vt.jpg[Q=90]" \
    >/dev/null
  # The quality of --fast: its picture against the exact one, both written uncompressed.
  local exact="$data/exact" fast="$data/fast" psnr
  rm -rf "$exact" "$fast"; mkdir -p "$exact" "$fast"
  "$vellumo" resize -q "$in" -o "$exact" -s "${tw}x${th}" -f bmp >/dev/null
  "$vellumo" resize -q --fast "$in" -o "$fast" -s "${tw}x${th}" -f bmp >/dev/null
  psnr=$(compare -metric PSNR "$exact"/*.bmp "$fast"/*.bmp null: 2>&1 || true)
  python3 - "$json" "${sw}x${sh} -> ${tw}x${th}" "$scale" "$psnr" <<'EOF' | tee -a "$summary"
import json, sys
results = json.load(open(sys.argv[1]))["results"]
median = {r["command"]: r["median"] for r in results}
case, scale, psnr = sys.argv[2], int(sys.argv[3]), sys.argv[4]
base = median["vellumo"]
floor = median["djpeg -dct int (decode floor)"]
print(f"{case}:")
for name, t in median.items():
    print(f"  {name:40s} {t * 1000:8.1f} ms   {t / base:5.2f}x vellumo   {t / floor:5.2f}x floor")
fast, thumb = median["vellumo --fast"], median["vipsthumbnail"]
if scale > 1:
    scaled = median[f"djpeg -dct int -scale 1/{scale} (fast floor)"]
    quality = "identical pictures" if psnr in ("inf", "0", "") else f"PSNR {float(psnr):.1f} dB"
    print(f"  --fast decodes at 1/{scale}: {fast / scaled:.2f}x its floor, {thumb / fast:.2f}x as fast as vipsthumbnail, "
          f"{quality} against the exact output; exact mode {base / floor:.2f}x its floor")
else:
    print(f"  --fast takes no shrink here (exactly the exact output); exact mode {base / floor:.2f}x its floor, "
          f"vipsthumbnail {thumb / fast:.2f}x the time of --fast")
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
