#!/usr/bin/env bash
# Installs what is missing, builds Odomia with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DODOMIA_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build
# Every test alone in the locale a fresh Linux machine has, and every test
# executable once more as one whole process in a shuffled order, in French
# and with a wider face for Arial (the *.whole_process tests).
LC_ALL= LANG=C.UTF-8 ctest --output-on-failure -j"$(nproc)"
