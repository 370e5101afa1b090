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

# kw_compiler DIR: the cmake option choosing clang++ for a build folder not configured
# yet (clang compiles the code base in about three quarters of GCC's time, the tests in
# half); a folder configured before keeps its compiler.
kw_compiler() {
  if [ ! -f "$1/CMakeCache.txt" ] && command -v clang++ > /dev/null; then
    echo "-DCMAKE_CXX_COMPILER=clang++"
  fi
}

kw_build() {
  # CI builds no benchmarks; they are run by hand.
  local bench=ON
  [ -z "${CI:-}" ] || bench=OFF
  cmake -S "$KW_ROOT" -B "$KW_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_BUILD_BENCH="$bench" \
    $(kw_compiler "$KW_BUILD")
  cmake --build "$KW_BUILD" --parallel "$(nproc)"
}
