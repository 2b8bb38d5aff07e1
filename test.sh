#!/usr/bin/env bash
# Builds and runs the whole suite: the fuzz targets briefly, the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the tests of the normal build, whose summary line ends the output.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages "${VORLA_PACKAGES[@]}" "${VORLA_FUZZ_PACKAGES[@]}"
set -e
jobs=$(nproc)

build_tree build
build_tree build-asan -DVORLA_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_C_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVORLA_FUZZ=ON -DVORLA_TESTS=OFF -DVORLA_BENCH=OFF \
    -DVORLA_TOOLS=OFF "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link" \
    "-DCMAKE_C_FLAGS=-fsanitize=address,undefined,fuzzer-no-link"
fi
cmake --build build-fuzz --target fuzz_all
set +e

status=0
for fuzzer in build-fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus/." "$work/"
  echo "Fuzzing $name"
  if ! "$fuzzer" -runs=20000 -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$work" > "$work.log" 2>&1; then
    tail -n 40 "$work.log"
    echo "FAILED: $name"
    status=1
  fi
  rm -rf "$work" "$work.log"
done

ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600 || status=1
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600 || status=1
exit $status
