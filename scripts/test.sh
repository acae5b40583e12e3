#!/usr/bin/env bash
# Builds the library and its tests with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# the form-reader fuzzer for a short bounded time, then every test (ctest's summary comes last).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# PX_JOBS caps the build and test parallelism (several builds sharing one machine);
# PX_FUZZ_SECONDS=0 skips the fuzz run.
JOBS=${PX_JOBS:-$(nproc)}
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DPX_SANITIZE=ON -DPX_WERROR=ON -DPX_TESTS=ON
cmake --build build/test -j "$JOBS"
FUZZ_SECONDS=${PX_FUZZ_SECONDS:-30}
if [ -x scripts/fuzz.sh ] && [ "$FUZZ_SECONDS" != 0 ]; then scripts/fuzz.sh "$FUZZ_SECONDS"; fi
ctest --test-dir build/test -j "$JOBS" --output-on-failure
