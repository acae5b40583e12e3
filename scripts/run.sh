#!/usr/bin/env bash
# The main job: builds the library and its tools (Release) and renders every example form file
# under examples/ to a PNG image in build/out/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target pxrender
mkdir -p build/out
build/release/tools/pxrender/pxrender --out build/out examples/*.dfm
