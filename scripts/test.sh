#!/usr/bin/env bash
# Installs what is missing, builds Korvalo with warnings as errors and runs every test: the whole
# suite with the end-to-end test of the real program under Xvfb and the checks of the layers,
# the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer; then it builds the Debian package and checks it (validators,
# lintian, the installed tree and programs), and plays the browser version in Chromium with its
# engine compared to the native one. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
jobs=$(nproc)

echo "=== style: clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

run_suite() {  # build folder, cmake options, ctest options[, target]
  local dir=$1 options=$2 filter=$3 target=${4:-all}
  echo "=== $dir: building"
  # CI treats every warning as an error.
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -DKORVALO_WERROR=ON $options >/dev/null
  cmake --build "$dir" -j"$jobs" --target "$target"
  echo "=== $dir: testing"
  # shellcheck disable=SC2086
  (cd "$dir" && ctest --output-on-failure -j"$jobs" $filter)
}

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run_suite build-test "-DCMAKE_BUILD_TYPE=RelWithDebInfo" ""
run_suite build-asan "-DCMAKE_BUILD_TYPE=Debug -DKORVALO_SANITIZE=address,undefined -DKORVALO_BUILD_BENCH=OFF" "-LE e2e"
KORVALO_STRESS_SECONDS=${KORVALO_STRESS_SECONDS:-12} \
  run_suite build-tsan "-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALO_SANITIZE=thread -DKORVALO_BUILD_BENCH=OFF -DKORVALO_BUILD_GAME=OFF" "-L threads" korvalo_thread_tests
echo "=== build-package: the Debian package"
bash scripts/check_package.sh build-package
echo "=== build-web: the browser version"
bash scripts/web.sh test
echo "All tests passed."
