#!/usr/bin/env bash
# Installs what is missing, builds Odomia with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DODOMIA_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build
# Every test alone, and every test executable once more as one whole process
# in a shuffled order (the *.whole_process tests).
ctest --output-on-failure -j"$(nproc)"
