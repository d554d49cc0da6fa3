#!/usr/bin/env bash
# Installs the Debian packages kviz needs to build, run and test; only the missing ones.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libboost-dev libcpp-httplib-dev
    libsqlite3-dev libsodium-dev libargon2-dev libssl-dev libcurl4-openssl-dev libpugixml-dev zlib1g-dev
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
    hunspell-bs hunspell-hr hunspell-sr
    clang libclang-rt-14-dev clang-format clang-tidy
    redis-server wrk xvfb xauth curl procps
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
