#!/usr/bin/env bash
# Installs what is missing, checks the style (clang-format over the C++ code, shellcheck over
# every shell script), builds Korvalo with warnings as errors and runs every test: the whole
# suite with the end-to-end test of the real program under Xvfb and the checks of the layers,
# the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer; then it builds the Debian package and checks it (validators,
# lintian, the installed tree and programs), and plays the browser version in Chromium with its
# engine compared to the native one. Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
# Nothing the tests start reads or writes the user's own kept game or settings.
XDG_STATE_HOME=$(mktemp -d)
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_STATE_HOME XDG_CONFIG_HOME
trap 'rm -rf "$XDG_STATE_HOME" "$XDG_CONFIG_HOME"' EXIT
jobs=$(nproc)

echo "=== style: clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# Every tracked shell script: the *.sh files and whatever else starts with a shell's #! line.
echo "=== style: shellcheck"
listing=$({
  git ls-files '*.sh'
  git ls-files -z | xargs -0 awk 'FNR == 1 && /^#!.*[\/ ](ba|da|k)?sh([ \t]|$)/ { print FILENAME }
                                  { nextfile }'
} | sort -u)
mapfile -t scripts <<<"$listing"
shellcheck -- "${scripts[@]}"

run_suite() {  # build folder, target, cmake options..., --, ctest options...
  local dir=$1 target=$2
  shift 2
  local cmake_options=()
  while [ "$1" != -- ]; do
    cmake_options+=("$1")
    shift
  done
  shift
  echo "=== $dir: building"
  # CI treats every warning as an error.
  cmake -S . -B "$dir" -DKORVALO_WERROR=ON "${cmake_options[@]}" >/dev/null
  cmake --build "$dir" -j"$jobs" --target "$target"
  echo "=== $dir: testing"
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@")
}

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run_suite build-test all -DCMAKE_BUILD_TYPE=RelWithDebInfo --
run_suite build-asan all -DCMAKE_BUILD_TYPE=Debug -DKORVALO_SANITIZE=address,undefined \
  -DKORVALO_BUILD_BENCH=OFF -- -LE e2e
KORVALO_STRESS_SECONDS=${KORVALO_STRESS_SECONDS:-12} \
  run_suite build-tsan korvalo_thread_tests -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVALO_SANITIZE=thread -DKORVALO_BUILD_BENCH=OFF -DKORVALO_BUILD_GAME=OFF -- -L threads
echo "=== build-package: the Debian package"
bash scripts/check_package.sh build-package
echo "=== build-web: the browser version"
bash scripts/web.sh test
echo "All tests passed."
