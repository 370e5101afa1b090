#!/bin/bash
# The drag moves of bench_draw_page (a dense page of lines and circles: a line's end
# dragged, then a circle taken whole) and bench_draw_steps (circles with lines hung on
# them: the lowest circle dragged) for another revision and for this checkout, in one run.
#
#   bash bench/draw_drag_compare.sh [--base REV] [--base-src DIR] [--build DIR]
#                                   [--rounds N] [--cpu N] [--jobs N] [--counts "100 1000 10000"]
#
# The base (default main) is a checkout given by --base-src, or else exported with git
# archive into a folder of its own under the temporary folder (kept for the next run);
# this checkout's two benchmark sources are copied into it and built in its build/
# folder, and this checkout's in --build (default build/). The programs then run in turn,
# the base first, each round on the one core --cpu names (default 2), and the table gives
# each step's slowest round (milliseconds) for both, with the checks on the moves.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
base=main
base_src=
build="$root/build"
rounds=5
cpu=${KW_CPU:-2}
jobs=${KW_JOBS:-4}
counts="100 1000 10000"
while [ $# -gt 0 ]; do
    case "$1" in
        --base) base=$2; shift 2 ;;
        --base-src) base_src=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --cpu) cpu=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --counts) counts=$2; shift 2 ;;
        *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
if [ -z "$base_src" ]; then
    base_src="${TMPDIR:-/tmp}/kw-drag-$(echo "$base" | tr -c 'A-Za-z0-9' '_')/src"
    mkdir -p "$base_src"
    git -C "$root" archive "$base" | tar -x -C "$base_src"
fi
for bench in bench_draw_page bench_draw_steps; do
    cmp -s "$root/bench/$bench.cpp" "$base_src/bench/$bench.cpp" || cp "$root/bench/$bench.cpp" "$base_src/bench/"
done
compiler=()
command -v clang++ > /dev/null && compiler=(-DCMAKE_CXX_COMPILER=clang++)
if [ ! -f "$base_src/build/build.ninja" ]; then
    cmake -S "$base_src" -B "$base_src/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKW_BUILD_BENCH=ON "${compiler[@]}" > /dev/null
fi
ninja -C "$base_src/build" -j"$jobs" bench_draw_page bench_draw_steps > /dev/null
ninja -C "$build" -j"$jobs" bench_draw_page bench_draw_steps > /dev/null

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((round = 1; round <= rounds; ++round)); do
    for side in before after; do
        dir="$build"
        [ "$side" = before ] && dir="$base_src/build"
        # shellcheck disable=SC2086
        taskset -c "$cpu" "$dir/bench/bench_draw_page" $counts > "$out/page-$side-$round" 2> /dev/null
        # shellcheck disable=SC2086
        taskset -c "$cpu" "$dir/bench/bench_draw_steps" $counts --stat 10 > "$out/steps-$side-$round" 2> /dev/null
    done
done

python3 - "$out" "$rounds" "$base" <<'EOF'
import sys, os
out, rounds, base = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def table(path):
    # The rows of the first table of a bench's output: {figures: {column: ms}}.
    rows, head = {}, None
    for line in open(path):
        words = line.split()
        if not words:
            continue
        if words[0] == 'figures':
            head = words[1:words.index('(ms,')] if '(ms,' in words else words[1:]
            continue
        if words[0] == 'graphs':
            break
        if head and words[0].isdigit():
            rows[int(words[0])] = dict(zip(head, map(float, words[1:len(head) + 1])))
    return rows

def worst(page, side):
    merged = {}
    for r in range(1, rounds + 1):
        for n, row in table(os.path.join(out, '%s-%s-%d' % (page, side, r))).items():
            for col, ms in row.items():
                merged.setdefault(n, {})[col] = max(merged.get(n, {}).get(col, 0.0), ms)
    return merged

steps = {'page': [('move', "line end, median move"), ('first', "line end, first move"),
                  ('drag', "circle whole, median move"), ('dfirst', "circle whole, first move"),
                  ('slowest', "slowest move of both"), ('press', "press on the line's end"),
                  ('ready', "pause after it till ready")],
         'steps': [('move', "hung circle, median move"), ('first', "hung circle, first move"),
                   ('slowest', "hung circle, slowest move"), ('press', "press on the circle"),
                   ('ready', "pause after it till ready")]}
names = {'page': 'dense', 'steps': 'hung'}
print('%-6s %8s  %-28s %12s %12s  (ms, slowest of %d rounds)' % ('page', 'figures', 'step', base, 'now', rounds))
result = {}
for page, cols in steps.items():
    before, after = worst(page, 'before'), worst(page, 'after')
    result[page] = after
    for n in sorted(after):
        for col, label in cols:
            b = before.get(n, {}).get(col, float('nan'))
            a = after[n].get(col, float('nan'))
            print('%-6s %8d  %-28s %12.2f %12.2f' % (names[page], n, label, b, a))
print()
for page, col in (('page', 'move'), ('page', 'drag'), ('steps', 'move')):
    rows = result[page]
    if 10000 in rows:
        for other in (1000, 100):
            if other in rows and rows[other].get(col):
                print('%-6s %-8s move on 10000 / on %5d: %5.2fx' % (names[page], col, other,
                                                                   rows[10000][col] / rows[other][col]))
for page, first, later in (('page', 'first', 'move'), ('page', 'dfirst', 'drag'), ('steps', 'first', 'move')):
    for n, row in sorted(result[page].items()):
        if row.get(later):
            print('%-6s %8d  first move / median (%s / %s): %5.2fx' % (names[page], n, first, later,
                                                                      row[first] / row[later]))
for page in ('page', 'steps'):
    if 10000 in result[page]:
        print('%-6s slowest move at 10000 figures: %.2f ms' % (names[page], result[page][10000]['slowest']))
EOF
