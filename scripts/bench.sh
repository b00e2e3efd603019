#!/bin/bash
# Benchmarks: the resampler alone, then the whole job side by side with peer tools.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -x "$top/build/native/bench/resample_bench" ]; then "$top/build/native/bench/resample_bench"; else echo "resampler benchmark: nothing yet"; fi
if [ -x "$top/bench/peers.sh" ]; then "$top/bench/peers.sh"; else echo "peer comparison: nothing yet"; fi
