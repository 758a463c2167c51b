#!/usr/bin/env bash
# Builds the codeplug-file and hex-digit-file fuzz targets of both programs
# with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs each from its seeds for a short while (FUZZ_SECONDS, default 20).
# Usage: tests/fuzz_vud/fuzz-short.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-fuzz-vud}
seconds=${FUZZ_SECONDS:-20}
san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $san" \
  -DCMAKE_EXE_LINKER_FLAGS="$san"
targets=()
for v in kvtw qm230kvt; do
  for t in codeplug_file hex_file; do targets+=("fuzz_${t}_${v}"); done
done
cmake --build "$build" --target "${targets[@]}"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  KVT_FUZZ_SEEDS="$corpus" "$build/tests/fuzz_vud/$t"
  echo "== $t: ${seconds}s"
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1 \
    "$build/tests/fuzz_vud/$t" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
