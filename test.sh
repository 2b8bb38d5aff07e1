#!/usr/bin/env bash
# Builds and runs the whole suite: the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan), and every fuzz target for a fixed number of runs (build-fuzz,
# clang). Every part runs even when an earlier one failed; the exit status is non-zero when anything
# failed, and the last line is the test summary of the normal build.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages "${VORLA_PACKAGES[@]}" "${VORLA_FUZZ_PACKAGES[@]}" "${VORLA_TEST_PACKAGES[@]}"

jobs=$(nproc)
fuzz_runs=20000
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
status=0
summary=()
failed() {
  echo "FAILED: $1" >&2
  summary+=("FAILED: $1")
  status=1
}

# Runs the tests of one build folder and keeps CTest's summary line.
run_ctest() {
  local dir="$1"
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 2>&1 | tee "$log"
  local code=${PIPESTATUS[0]}
  last_summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
  [ -n "$last_summary" ] || last_summary="no test summary from $dir"
  return "$code"
}

build_tree build || failed "normal build"
build_tree build-asan -DVORLA_BENCH=OFF "-DCMAKE_CXX_FLAGS=$sanitizers" "-DCMAKE_C_FLAGS=$sanitizers" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" || failed "sanitizer build"

fuzz_built=0
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVORLA_FUZZ=ON -DVORLA_TESTS=OFF -DVORLA_BENCH=OFF \
    -DVORLA_TOOLS=OFF "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link" \
    "-DCMAKE_C_FLAGS=-fsanitize=address,undefined,fuzzer-no-link"
fi
if cmake --build build-fuzz --target fuzz_all; then fuzz_built=1; else failed "fuzz build"; fi

if [ "$fuzz_built" -eq 1 ]; then
  fuzzers=0
  for fuzzer in build-fuzz/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    fuzzers=$((fuzzers + 1))
    name=$(basename "$fuzzer")
    corpus="fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus/." "$work/"
    echo "Fuzzing $name ($fuzz_runs runs)"
    if ! "$fuzzer" -runs=$fuzz_runs -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$work" \
        > "$work.log" 2>&1; then
      tail -n 40 "$work.log"
      failed "$name"
    fi
    rm -rf "$work" "$work.log"
  done
  summary+=("Fuzzing: $fuzzers targets, $fuzz_runs runs each")
fi

if [ -f build-asan/CTestTestfile.cmake ]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build-asan
  code=$?
  summary+=("Sanitizer build: $last_summary")
  [ "$code" -eq 0 ] || failed "sanitizer tests"
fi
main_summary="no test summary from build"
if [ -f build/CTestTestfile.cmake ]; then
  run_ctest build
  code=$?
  main_summary=$last_summary
  [ "$code" -eq 0 ] || failed "tests"
fi

echo
printf '%s\n' "${summary[@]}"
echo "$main_summary"
exit $status
