#!/usr/bin/env bash
# Fuzzes one target, "content" (default) or "records", for the given seconds (default 600), in
# the fuzz build (build-fuzz/, clang's libFuzzer). An input that breaks a reader is written to
# fuzz/<target>/regressions/, which every build's tests read again: commit it with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-content}"
seconds="${2:-600}"
if ! command -v clang++ >/dev/null; then
  echo "fuzzing needs clang++" >&2
  exit 1
fi
./scripts/build.sh fuzz
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
corpus="build-fuzz/fuzz/$target"
mkdir -p "$corpus"
seeds=("fuzz/$target/seeds" "fuzz/$target/regressions")
# The shipped content is the best start for its readers.
[ "$target" = content ] && seeds+=(content/config content/animation content/audio content/ui content/localization content/themes)
# New inputs go to the first folder; the others only seed it.
"./build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
  -artifact_prefix="fuzz/$target/regressions/" "$corpus" "${seeds[@]}"
