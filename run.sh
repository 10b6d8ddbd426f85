#!/usr/bin/env bash
# Installs what is missing, builds Odomia and starts it (arguments pass through).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DODOMIA_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target Odomia
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/odomia "$@"
fi
exec build/bin/odomia "$@"
