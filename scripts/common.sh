# Sourced by the start and test scripts: installs the Debian packages listed in
# packages.txt that are missing, then configures and builds into build/.
set -euo pipefail
KW_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KW_BUILD="${KW_BUILD:-$KW_ROOT/build}"

kw_install_missing() {
  local missing=()
  while read -r pkg; do
    [ -n "$pkg" ] || continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$KW_ROOT/scripts/packages.txt"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

kw_build() {
  # CI builds no benchmarks; they are run by hand.
  local bench=ON
  [ -z "${CI:-}" ] || bench=OFF
  cmake -S "$KW_ROOT" -B "$KW_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_BUILD_BENCH="$bench"
  cmake --build "$KW_BUILD" --parallel "$(nproc)"
}
