#!/bin/bash
# Draws the sample photos of samples/ (our own, made from noise and shapes with ImageMagick).
# Run once; the results are committed. The fixed seeds make every run draw the same pictures.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/samples"
mkdir -p "$out"
cd "$out"

# A landscape: sky fading to the horizon, a soft sun, rolling green ground.
convert -size 800x600 gradient:'#3f7fc4'-'#e8f1fb' \
  \( -size 800x600 xc:none -fill '#fff6d0' -draw 'circle 600,170 600,215' -blur 0x6 \) -composite \
  \( -seed 11 -size 800x260 plasma:'#2f6b2a'-'#8fbf4a' -blur 0x1.2 \
     \( -size 800x260 xc:black -fill white -draw 'path "M 0,60 C 200,0 420,110 800,30 L 800,260 L 0,260 Z"' \) \
     -alpha off -compose copy-opacity -composite \) -geometry +0+340 -compose over -composite \
  -quality 90 landscape.jpg

# A passport-style portrait: light backdrop, head and shoulders.
convert -size 600x800 gradient:'#dfe9f5'-'#b9cde4' \
  -fill '#2b3a55' -draw 'ellipse 300,800 250,230 180,360' \
  -fill '#e9c3a0' -draw 'rectangle 262,470 338,590' \
  -fill '#f0cba8' -draw 'ellipse 300,380 110,140 0,360' \
  -fill '#3a2a22' -draw 'ellipse 300,290 118,75 180,360' \
  -blur 0x1.5 \( -seed 5 -size 600x800 plasma:fractal -modulate 100,0 -blur 0x2 \) \
  -compose soft-light -composite -quality 90 portrait.jpg

# Flowers on a meadow, as a 24-bit BMP.
convert -seed 23 -size 320x240 plasma:'#3d7a2e'-'#a8d060' -blur 0x1 \
  -fill '#e84a6f' -draw 'circle 70,80 70,96' -fill '#f5d547' -draw 'circle 70,80 70,86' \
  -fill '#9b59d0' -draw 'circle 210,140 210,158' -fill '#f5d547' -draw 'circle 210,140 210,146' \
  -fill '#ffffff' -draw 'circle 260,60 260,74' -fill '#f5d547' -draw 'circle 260,60 260,65' \
  -type TrueColor BMP3:flowers.bmp

# A sunset over water, with an upper-case extension as cameras write it.
convert -size 1024x683 gradient:'#2c1e4a'-'#ff9a4d' \
  \( -size 1024x683 xc:none -fill '#ffe3a0' -draw 'circle 512,430 512,480' -blur 0x10 \) -composite \
  \( -seed 31 -size 1024x253 plasma:'#1b2440'-'#5a4a78' -blur 0x2 \) -geometry +0+430 -composite \
  -quality 90 SUNSET.JPG
ls -l "$out"
