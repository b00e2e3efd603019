#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for FUZZ_SECONDS (default 60). Seeds come from tests/fixtures (crashers and
# fuzz corpora); what the fuzzer learns stays in build/fuzz/corpus. A crash stops the run with
# the failing input saved under build/fuzz/artifacts: add it as a crasher row.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build="$top/build/fuzz"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DVELLUMO_FUZZ=ON -DCMAKE_C_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
mkdir -p "$build/artifacts"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
for target in "$build"/tests/fuzz/fuzz_*; do
  name=$(basename "$target")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=("$top/tests/fixtures/crashers")
  [ -d "$top/tests/fixtures/fuzz/$name" ] && seeds+=("$top/tests/fixtures/fuzz/$name")
  echo "== $name: $seconds s"
  "$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 2>&1 | grep -E 'stat::number_of_executed_units|ERROR|SUMMARY|Done' || true
  if ls "$build/artifacts/$name-"* >/dev/null 2>&1; then
    echo "$name: crash found; inputs in $build/artifacts" >&2
    exit 1
  fi
done
echo "fuzzing done: no crash, leak or sanitizer report"
