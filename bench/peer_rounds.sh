#!/usr/bin/env bash
# Ours against the peers, row by row, in alternating rounds on two pinned cores: each
# round runs our bench and the peer's one after the other (ours first in odd rounds, the
# peer first in even ones) and prints the ratio, so that a slow spell of a shared machine
# falls on both. Ratio = peer time / our time (or our rate / the peer's rate): above 1
# we are ahead.
#   bash bench/peer_rounds.sh [--rounds N] [--cores A,B] [--build DIR] [--kit DIR]
#                             [--db DIR] [--only equation,store,expression,stats]
# The kit (default shared/bench-peers in the folder that holds this checkout) is copied
# into BUILD/peers, where KaTeX is installed with npm and the C++ peers are compiled. Both
# stores are written to DB (default /dev/shm, so that SQLite's committed inserts do not
# wait for a disk). The store is paired with the kit's rows that do its work (every column
# of a record, texts held as UTF-16: the *_utf16 rows); the kit's UTF-8 rows are printed
# beside them for information. Each round prints the calibration: the kit's native sin
# loop over its reference figure.
set -u
ROUNDS=5
CORES=2,3
HERE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$HERE/build
KIT=$(dirname "$HERE")/shared/bench-peers
DB=/dev/shm
ONLY=equation,store,expression,stats
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) ROUNDS="$2"; shift ;;
    --cores) CORES="$2"; shift ;;
    --build) BUILD=$(cd "$2" && pwd); shift ;;
    --kit) KIT="$2"; shift ;;
    --db) DB="$2"; shift ;;
    --only) ONLY="$2"; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
want() { case ",$ONLY," in *",$1,"*) return 0 ;; *) return 1 ;; esac; }
PEERS=$BUILD/peers
pin() { taskset -c "$CORES" "$@"; }
# value NAME: the figure NAME from the lines on standard input
value() { awk -v n="$1" '$1 == n { print $2; exit }'; }
# ratio A B: A / B to three decimals
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.3f", a / b; else print "n/a" }'; }

prepare() {
  mkdir -p "$PEERS/build"
  if [ ! -f "$PEERS/run.sh" ]; then
    cp -r "$KIT"/. "$PEERS"/ && chmod -R u+w "$PEERS"
  fi
  if want equation && [ ! -d "$PEERS/node_modules/katex" ]; then
    (cd "$PEERS" && npm ci --no-audit --no-fund >/dev/null 2>&1) || { echo "npm ci failed in $PEERS" >&2; exit 1; }
  fi
  local name src libs
  for peer in "muparser_bench muparser_bench.cpp -fopenmp -lmuparser" "sqlite_bench sqlite_bench.cpp -lsqlite3"; do
    read -r name src libs <<<"$peer"
    if [ ! -x "$PEERS/build/$name" ] || [ "$PEERS/$src" -nt "$PEERS/build/$name" ]; then
      g++ -O2 -std=c++17 "$PEERS/$src" -o "$PEERS/build/$name" $libs || exit 1
    fi
  done
  local bench
  for bench in bench_kit_equation bench_kit_store bench_kit_expression bench_kit_stats; do
    [ -x "$BUILD/bench/$bench" ] || { echo "missing $BUILD/bench/$bench (build with -DKW_BUILD_BENCH=ON)" >&2; exit 1; }
  done
}

# One round of a row: runs "ours" and "peer" (shell functions printing figure lines) in
# the round's order into $OURS and $PEER.
OURS= PEER=
alternate() {
  local round=$1 ours_fn=$2 peer_fn=$3
  if [ $((round % 2)) = 1 ]; then
    OURS=$($ours_fn); PEER=$($peer_fn)
  else
    PEER=$($peer_fn); OURS=$($ours_fn)
  fi
}

export QT_QPA_PLATFORM=offscreen
ours_equation() { BENCH_ONLY=ours.equation.parse_mathml.x1 pin "$BUILD/bench/bench_kit_equation" "$PEERS/corpus-linear.txt" 2>/dev/null; }
peer_equation() { (cd "$PEERS" && pin node katex_bench.js); }
ours_store() { mkdir -p "$DB/kw-rounds" && pin "$BUILD/bench/bench_kit_store" "$DB/kw-rounds" 2>/dev/null; }
peer_store() { mkdir -p "$DB/kw-rounds" && pin "$PEERS/build/sqlite_bench" "$DB/kw-rounds" 1; rm -f "$DB/kw-rounds/sqlite_bench.db"; }
ours_expression() { pin "$BUILD/bench/bench_kit_expression"; }
peer_expression() { OMP_NUM_THREADS=1 pin "$PEERS/build/muparser_bench"; }
SIZES="1k 10k 100k 1M"
ours_stats() {
  BENCH_ONLY=$(for s in $SIZES; do printf 'kw.column_statistics.%s,' "$s"; done) \
    pin "$BUILD/bench/bench_kit_stats" 2>/dev/null
}
peer_stats() { pin Rscript "$HERE/bench/stats_sizes.R"; pin /usr/bin/python3 "$HERE/bench/stats_sizes.py"; }

prepare
echo "# cores $CORES; $(date -u '+%F %T') UTC; load $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq 1 "$ROUNDS"); do
  # The machine is shared: what else ran shows in the load (processes wanting a core).
  echo "round $round  load $(cut -d' ' -f1-3 /proc/loadavg)"
  if want equation; then
    alternate "$round" ours_equation peer_equation
    o=$(value ours.equation.parse_mathml.x1 <<<"$OURS"); p=$(value katex.renderToString.mathml_only.x1 <<<"$PEER")
    echo "  parse+mathml     ours $o us/eq  katex $p us/eq  ratio $(ratio "$p" "$o")  (goal >= 4)"
  fi
  if want store; then
    alternate "$round" ours_store peer_store
    o=$(value ours.store.lookup_by_id_with_data <<<"$OURS"); p=$(value sqlite.lookup_record_by_id_utf16 <<<"$PEER")
    echo "  store look-up    ours $o us/rec  sqlite utf16 $p us/rec  ratio $(ratio "$p" "$o")  (goal >= 1.3)"
    o=$(value ours.store.read_all10k <<<"$OURS"); p=$(value sqlite.read_all10k_kept_utf16 <<<"$PEER")
    echo "  store read-all   ours $o s  sqlite kept utf16 $p s  ratio $(ratio "$p" "$o")  (goal >= 1.3)"
    o=$(value ours.store.save10k.one_batch <<<"$OURS"); p=$(value sqlite.insert10k.one_transaction_utf16 <<<"$PEER")
    echo "  store save       ours $o s  sqlite utf16 $p s  ratio $(ratio "$p" "$o")  (goal >= 1.1)"
    # The kit's rows that read one column, or keep the texts as UTF-8: information only.
    o=$(value ours.store.lookup_by_id_with_data <<<"$OURS"); p=$(value sqlite.lookup_by_id_with_data <<<"$PEER")
    echo "    (utf-8 look-up of the data column $p us/rec  ratio $(ratio "$p" "$o");"\
         "read-all kept $(value sqlite.read_all10k_kept <<<"$PEER") s;"\
         "one transaction $(value sqlite.insert10k.one_transaction <<<"$PEER") s)"
  fi
  if want expression; then
    alternate "$round" ours_expression peer_expression
    o=$(value kw.eval.mean5 <<<"$OURS"); p=$(value muparser.eval.mean5 <<<"$PEER")
    c=$(value native.eval.sin_x_x2 <<<"$PEER")
    echo "  point by point   ours $o Mevals/s  muparser $p Mevals/s  ratio $(ratio "$o" "$p")  (goal >= 1.5)"
    o=$(value kw.row.mean5 <<<"$OURS"); p=$(value muparser.bulk_1thread.mean5 <<<"$PEER")
    echo "  in bulk          ours $o Mevals/s  muparser $p Mevals/s  ratio $(ratio "$o" "$p")  (goal >= 2)"
    echo "  calibration      native sin loop $c Mevals/s = $(ratio "$c" 157.4) of the kit's reference"
  fi
  if want stats; then
    alternate "$round" ours_stats peer_stats
    for s in $SIZES; do
      o=$(value "kw.column_statistics.$s" <<<"$OURS")
      r=$(value "R.column_statistics.$s" <<<"$PEER"); n=$(value "numpy.column_statistics.$s" <<<"$PEER")
      printf '  statistics %-5s ours %s us  R %s us  numpy %s us  ratio R %s  numpy %s  (goal > 1)\n' \
        "$s" "$o" "$r" "$n" "$(ratio "$r" "$o")" "$(ratio "$n" "$o")"
    done
  fi
done
