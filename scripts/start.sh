#!/usr/bin/env bash
# Installs what is missing, builds, and starts KwDraw7 ("equation" as first argument
# starts KwEquation6 instead); further arguments go to the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
kw_install_missing
kw_build
program="$KW_BUILD/KwDraw7"
if [ "${1:-}" = "equation" ]; then
  program="$KW_BUILD/KwEquation6"
  shift
fi
export FONTCONFIG_FILE="$KW_ROOT/resources/fonts/fonts.conf"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$program" "$@"
fi
exec "$program" "$@"
