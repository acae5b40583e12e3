#!/usr/bin/env bash
# Builds the library and its tests with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the form-reader fuzzer for a short bounded time, then every test (ctest's summary comes last).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
JOBS=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DPX_SANITIZE=ON -DPX_WERROR=ON -DPX_TESTS=ON
cmake --build build/test -j "$JOBS"
if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh 30; fi
ctest --test-dir build/test -j "$JOBS" --output-on-failure
