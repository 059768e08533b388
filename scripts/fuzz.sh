#!/usr/bin/env bash
# Builds the fuzz targets with clang in <root>/build-fuzz and runs each for a bounded time from
# its seed corpus in fuzz/corpus/<target>; a crash, a leak, a timeout or too much memory fails.
#   scripts/fuzz.sh [seconds per target]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$ROOT/build-fuzz"
SECONDS_EACH="${1:-25}"
TARGETS="settings language zone piece lines unpack slot"
# clang 16 implements the conditionally trivial special members that libstdc++ 12's
# std::expected needs but does not yet announce them, so the library hides std::expected unless
# told; clang 14 lacks them altogether.
FLAGS="-U__cpp_concepts -D__cpp_concepts=202002L"
# clang's "undefined" includes float-cast-overflow, which GCC's leaves out.
FLAGS="$FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -g1"

if [ ! -f "$BUILD/build.ninja" ]; then
  CXX=clang++-16 cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVINOR_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
# shellcheck disable=SC2046 # one word per target
cmake --build "$BUILD" --target $(printf 'fuzz_%s ' $TARGETS)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Runs one target on a scratch copy of its seeds (the repository's corpus stays as it is).
fuzz_one() {
  local name="$1" work="$BUILD/runs/$1"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/found"
  cp "$ROOT/fuzz/corpus/$name"/* "$work/corpus/"
  if "$BUILD/fuzz/fuzz_$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -malloc_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$work/found/" "$work/corpus" >"$work/log" 2>&1; then
    echo "fuzz: $name $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs in ${SECONDS_EACH} s, no crash"
  else
    echo "fuzz: $name FAILED, input kept in $work/found/"
    tail -n 40 "$work/log"
    return 1
  fi
}
export -f fuzz_one
export ROOT BUILD SECONDS_EACH

# Two targets at a time: enough to keep a two-core machine busy.
printf '%s\n' $TARGETS | xargs -P 2 -I{} bash -c 'fuzz_one {}'
