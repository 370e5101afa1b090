#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the readers of
# outside input with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh)
# and runs their tests again: old files, record text, RTF, equation syntax, clipboard and
# cloud replies, damaged documents. Exits non-zero on any failure. KW_SKIP_SANITIZE=1
# leaves the second pass out.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kw_install_missing
kw_build
(cd "$KW_BUILD" && ctest --output-on-failure --parallel "$(nproc)" "$@")
if [ -z "${KW_SKIP_SANITIZE:-}" ]; then
  bash "$KW_ROOT/scripts/sanitize.sh" -R "$(cat "$KW_ROOT/scripts/sanitized-tests.txt" | grep -v '^#' | paste -sd'|')"
fi
