#!/usr/bin/env bash
# Builds kviz-web and its load driver in Release and runs the load benchmark (about two minutes,
# plus about 40 s of seeding unless --seeded FILE names a database seeded before). The nginx
# comparison needs nginx installed (Debian: nginx-light); the game itself never uses it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build/web-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVIZ_BUILD_TESTS=OFF -DKVIZ_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target kviz-web kviz-web-bench
exec "$build/bin/kviz-web-bench" "$@"
