#!/usr/bin/env bash
# Builds and runs the benchmarks (save store and frame loop).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh release
for program in build/bench_*; do
  if [ -x "$program" ]; then "$program" "$@"; fi
done
