#!/bin/bash
# bench_equation_keys for another revision and for this checkout, printed side by side.
#
#   bash bench/equation_keys_compare.sh [--base REV] [--base-dir DIR] [--build DIR] [--jobs N]
#
# The revision (default main) is exported with git archive into DIR (default a folder of
# its own under the temporary folder, kept for the next run), with this checkout's
# bench_equation_keys.cpp and its lines of bench/CMakeLists.txt added where it has none,
# and built there; the checkout's own is built in its build folder (default build/). Each
# program then runs in turn, the base first, and the table gives both times of each case
# (thread CPU milliseconds, then the clock's), so the two are measured in one run on one
# machine.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
base=main
base_dir=
build="$root/build"
jobs=${KW_JOBS:-4}
while [ $# -gt 0 ]; do
    case "$1" in
        --base) base=$2; shift 2 ;;
        --base-dir) base_dir=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "$base_dir" ] || base_dir="${TMPDIR:-/tmp}/kw-keys-$(echo "$base" | tr -c 'A-Za-z0-9' '_')"

mkdir -p "$base_dir/src"
git -C "$root" archive "$base" | tar -x -C "$base_dir/src"
cp "$root/bench/bench_equation_keys.cpp" "$base_dir/src/bench/"
if ! grep -q bench_equation_keys "$base_dir/src/bench/CMakeLists.txt"; then
    sed -n '/^# The key benchmark drives/,$p' "$root/bench/CMakeLists.txt" >> "$base_dir/src/bench/CMakeLists.txt"
fi
compiler=()
command -v clang++ > /dev/null && compiler=(-DCMAKE_CXX_COMPILER=clang++)
if [ ! -f "$base_dir/build/build.ninja" ]; then
    cmake -S "$base_dir/src" -B "$base_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKW_BUILD_BENCH=ON "${compiler[@]}" > /dev/null
fi
ninja -C "$base_dir/build" -j"$jobs" bench_equation_keys > /dev/null
ninja -C "$build" -j"$jobs" bench_equation_keys > /dev/null

before=$(mktemp)
after=$(mktemp)
trap 'rm -f "$before" "$after"' EXIT
"$base_dir/build/bench/bench_equation_keys" > "$before" 2> /dev/null
"$build/bench/bench_equation_keys" > "$after" 2> /dev/null

printf '%-40s %21s %21s\n' "" "$base (cpu, wall ms)" "now (cpu, wall ms)"
paste -d '\t' <(tail -n +2 "$before") <(tail -n +2 "$after") | while IFS=$'\t' read -r old new; do
    name=$(echo "$old" | awk '{ NF -= 2; print }')
    printf '%-40s %10s %10s %10s %10s\n' "$name" $(echo "$old" | awk '{ print $(NF-1), $NF }') \
        $(echo "$new" | awk '{ print $(NF-1), $NF }')
done
