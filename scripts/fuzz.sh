#!/usr/bin/env bash
# Fuzzes the content readers for the given seconds (default 600): builds the fuzz target with
# clang's libFuzzer in build-fuzz/ and runs it from the shipped content and the kept crash cases.
# A crash it finds is written to fuzz/regressions/content/, which the tests read again: commit it
# with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
if ! command -v clang++ >/dev/null; then
  echo "fuzzing needs clang++" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSPELLWAY_FUZZ=ON -DSPELLWAY_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_content -j "${JOBS:-$(nproc)}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
corpus=build-fuzz/corpus/content
mkdir -p "$corpus"
# New inputs go to the first folder; the others only seed it.
./build-fuzz/fuzz/fuzz_content -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -artifact_prefix=fuzz/regressions/content/ \
  "$corpus" content/config content/animation content/audio content/ui content/localization fuzz/regressions/content
