#!/usr/bin/env bash
# Builds the form-reader fuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build/fuzz and runs it for the given number of seconds (default 30) over the committed seed
# corpus. Exits non-zero when the fuzzer finds a crash, a leak or a hang; the input that caused it
# is left in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
RUN_SECONDS=${1:-30}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DPX_FUZZ=ON -DPX_SANITIZE=ON -DPX_TESTS=OFF > /dev/null
cmake --build build/fuzz --target FormReaderFuzz
mkdir -p build/fuzz/corpus build/fuzz/artifacts
# New inputs go to build/fuzz/corpus; tests/fuzz/corpus holds the seeds and is only read.
build/fuzz/tests/fuzz/FormReaderFuzz -max_total_time="$RUN_SECONDS" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus tests/fuzz/corpus
