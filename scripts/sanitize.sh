#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into its own
# folder (build-sanitize/, or $KW_SANITIZE_BUILD) and runs the tests under them. Arguments
# go to ctest; with -R only the libraries and the selected test programs are built.
#   bash scripts/sanitize.sh                 # the whole suite
#   bash scripts/sanitize.sh -R 'fuzz|file'  # some of it
# KW_JOBS sets the parallel jobs (default: every core).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
KW_SANITIZE_BUILD="${KW_SANITIZE_BUILD:-$KW_ROOT/build-sanitize}"
kw_install_missing
cmake -S "$KW_ROOT" -B "$KW_SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKW_BUILD_BENCH=OFF -DKW_SANITIZE=ON $(kw_compiler "$KW_SANITIZE_BUILD")

# The test programs ctest would run, when a selection is given: build only those.
targets=()
for arg in "$@"; do
  if [ "$arg" = "-R" ] || [ "$arg" = "--tests-regex" ]; then
    while read -r name; do
      targets+=("tst_${name//\//_}")
    done < <(cd "$KW_SANITIZE_BUILD" && ctest -N "$@" | sed -n 's/^ *Test *#[0-9]*: //p' | grep '/')
    break
  fi
done
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$KW_SANITIZE_BUILD" --parallel "${KW_JOBS:-$(nproc)}" --target "${targets[@]}"
else
  cmake --build "$KW_SANITIZE_BUILD" --parallel "${KW_JOBS:-$(nproc)}"
fi

# Leak checking is off: Qt and fontconfig keep their caches until the process ends, and
# every allocation of a test runs below Qt's frames, so no suppression could tell ours
# apart. Memory errors and undefined behaviour end the program.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$KW_SANITIZE_BUILD"
ctest --output-on-failure --parallel "${KW_JOBS:-$(nproc)}" "$@"
