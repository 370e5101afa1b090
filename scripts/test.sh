#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. With KW_SANITIZE_PASS=1 it then
# builds with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh, into
# build-sanitize/) and runs the tests of the readers of outside input again
# (scripts/sanitized-tests.txt): old files, record text, RTF, equation syntax, clipboard
# and cloud replies, damaged documents, the seeded fuzz tests. Exits non-zero on any
# failure.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kw_install_missing
kw_build
# One test more than there are processors: many tests wait for part of their time by
# design (a lying server's timeout, SQLite's busy wait, the algebra's time limit, a
# helper program's answer), and the one more takes the processor meanwhile. The
# sanitized tests hold the processors and much memory throughout and run one a processor.
(cd "$KW_BUILD" && ctest --output-on-failure --parallel "$(( $(nproc) + 1 ))" "$@")
if [ "${KW_SANITIZE_PASS:-0}" != 0 ]; then
  bash "$KW_ROOT/scripts/sanitize.sh" -R "$(cat "$KW_ROOT/scripts/sanitized-tests.txt" | grep -v '^#' | paste -sd'|')"
fi
