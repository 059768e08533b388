#!/usr/bin/env bash
# The whole test suite built a second time under AddressSanitizer and UndefinedBehaviorSanitizer
# (in <root>/build-asan) and run; any report fails the run.
#   scripts/sanitizers.sh
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-asan"
# GCC's "undefined" leaves out float-cast-overflow: a double too large for the integer it becomes.
SANITIZE="address,undefined,float-cast-overflow"
FLAGS="-fsanitize=$SANITIZE -fno-sanitize-recover=all -fno-omit-frame-pointer -g1"

# The soak plays fewer passes here: the sanitizers slow every pass down severalfold.
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVINOR_SOAK_PASSES=20000 \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$SANITIZE" >/dev/null
cmake --build "$BUILD" --target talvinor_tests talvinor_soak

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# A smaller quarantine than the default 256 MB, so that the soak's memory settles early.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=64"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Every game instance holds its ray tables (hundreds of MB at the real screen size) and ASan
# adds its own shadow memory: four tests at a time at most.
ctest --test-dir "$BUILD" --output-on-failure -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))"
grep '^soak:' "$BUILD/Testing/Temporary/LastTest.log"
