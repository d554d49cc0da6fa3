#!/usr/bin/env bash
# Installs what is missing, builds the release preset, starts the local relay and web backend on
# loopback and opens the game. Without a display the game runs headless under --control.
set -euo pipefail
cd "$(dirname "$0")/.."
# Third-party graphics and bus libraries keep memory to exit; our own leaks are still reported.
export LSAN_OPTIONS="suppressions=$PWD/platform/sdl/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

bash scripts/install-deps.sh
cmake --preset release >/dev/null
# Only what playing needs: the game, the two servers and the enciphered banks.
cmake --build --preset release -j "$(nproc)" --target kviz kviz-relay kviz-web kviz_banks

bin=build/release/bin
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

if [ -x "$bin/kviz-relay" ]; then
    "$bin/kviz-relay" &
    pids+=($!)
fi
if [ -x "$bin/kviz-web" ]; then
    "$bin/kviz-web" --key-file assets/config/web-hash.key &
    pids+=($!)
fi
sleep 0.5

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$bin/kviz" "$@"
else
    echo "no display: running headless; type commands (scene, click NAME, text NAME, frames N, quit)"
    "$bin/kviz" --headless --control "$@"
fi
