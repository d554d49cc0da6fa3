#!/usr/bin/env bash
# Installs what is missing, builds the debug preset (sanitizers on) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Third-party graphics and bus libraries keep memory to exit; our own leaks are still reported.
export LSAN_OPTIONS="suppressions=$PWD/platform/sdl/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

bash scripts/install-deps.sh
jobs="$(nproc)"
cmake --preset debug
cmake --build --preset debug -j "$jobs"
# The optimised build of what playing needs must be as free of warnings as the debug build; it
# builds in a folder of its own so the play command's build keeps its settings.
cmake --preset release -B build/release-check -DKVIZ_WERROR=ON >/dev/null
cmake --build build/release-check -j "$jobs" --target kviz kviz-relay kviz-web kviz_banks
# Test programs start their own relay and web servers on free loopback ports.
ctest --preset debug -j "$(( jobs > 8 ? 8 : jobs ))" "$@"
