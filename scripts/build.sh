#!/usr/bin/env bash
# Configures and builds one flavour of the project: "release" (default), "sanitize", or "fuzz"
# (the fuzz targets alone, as libFuzzer fuzzers; needs clang++).
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
targets=()
case "$flavour" in
  release)  dir=build;          flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  sanitize) dir=build-sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DSPELLWAY_SANITIZE=ON -DSPELLWAY_BENCH=OFF) ;;
  fuzz)     dir=build-fuzz;     flags=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
                                       -DSPELLWAY_SANITIZE=OFF -DSPELLWAY_FUZZ=ON -DSPELLWAY_BENCH=OFF)
            targets=(--target fuzz) ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac
# A compile of the game's heavier sources takes about 1.5 GB (2.5 GB sanitized): the jobs are
# as many as the cores, but never more than the memory available holds.
per_job_mb=1500; [ "$flavour" = sanitize ] && per_job_mb=2500
available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || echo 0)
jobs=$(nproc)
if [ "${available_mb:-0}" -gt 0 ]; then
  by_memory=$(( available_mb / per_job_mb )); [ "$by_memory" -lt 1 ] && by_memory=1
  [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "${JOBS:-$jobs}" "${targets[@]}"
