#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kw_install_missing
kw_build
cd "$KW_BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
