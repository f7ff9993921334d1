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
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" "${targets[@]}"
