#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With KW_SANITIZE_PASS=1 it also
# builds with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh, into
# build-sanitize/) and then runs the tests of the readers of outside input again
# (scripts/sanitized-tests.txt): old files, record text, RTF, equation syntax, clipboard
# and cloud replies, damaged documents, the seeded fuzz tests. Exits non-zero on any
# failure.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kw_install_missing
if [ "${KW_SANITIZE_PASS:-0}" != 0 ]; then
  # The sanitizer build runs beside the plain build and tests at the lowest priority, on
  # the processor time they leave unused (links, disk, windows waited for), in a session
  # of its own that an early exit ends; its output is shown when it is done. A new
  # session is a scheduling group of its own, whose priority is set apart from nice.
  sanitized="$(grep -v '^#' "$KW_ROOT/scripts/sanitized-tests.txt" | paste -sd'|')"
  sanitize_log="$(mktemp)"
  KW_SANITIZE_STEP=build setsid bash -c '{ echo 19 > /proc/self/autogroup; } 2> /dev/null
    exec nice -n 19 bash "$@"' sanitize "$KW_ROOT/scripts/sanitize.sh" -R "$sanitized" \
    > "$sanitize_log" 2>&1 &
  sanitize_build=$!
  trap 'kill -- "-$sanitize_build" 2> /dev/null || true; rm -f "$sanitize_log"' EXIT
fi
kw_build
(cd "$KW_BUILD" && ctest --output-on-failure --parallel "$(nproc)" "$@")
if [ "${KW_SANITIZE_PASS:-0}" != 0 ]; then
  status=0
  wait "$sanitize_build" || status=$?
  trap - EXIT
  cat "$sanitize_log"
  rm -f "$sanitize_log"
  if [ "$status" != 0 ]; then
    echo "The sanitizer build failed." >&2
    exit 1
  fi
  KW_SANITIZE_STEP=test bash "$KW_ROOT/scripts/sanitize.sh" -R "$sanitized"
fi
