#!/usr/bin/env python3
"""Times the first parse of every chain cell (link x length x option set), each in a fresh
process of bench_equation_firstparse, and compares builds.

  bench/fresh_chains.py [--reps 3] [--lengths 16000,32767] [--cpu 5] [--sanitized]
                        NAME=BINARY [NAME=BINARY ...]

The binaries run alternately, cell by cell and repetition by repetition, so that the
load of a shared machine falls on all of them alike. Per binary it prints the cells at
or above the threshold and the slowest cells (medians of the repetitions), and it reports
every cell whose result, token count or tree checksum differs between binaries.
--sanitized sets the sanitizer options scripts/sanitize.sh runs the tests with.
"""
import argparse
import os
import statistics
import subprocess
import sys

SANITIZER_ENV = {
    "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1:strict_string_checks=1:"
                    "detect_stack_use_after_return=1",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
}


def run_cell(binary, cell, cpu, env):
    command = [binary] + [str(v) for v in cell]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    out = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    fields = out.stdout.split()
    return {"wall": float(fields[3]), "cpu": float(fields[4]), "faults": int(fields[5]),
            "resident": int(fields[6]), "result": " ".join(fields[7:10])}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reps", type=int, default=3)
    parser.add_argument("--lengths", default="2000,16000,32767")
    parser.add_argument("--sets", default="0,1,2,3,4,5,6")
    parser.add_argument("--links", default=None, help="link indexes, default all")
    parser.add_argument("--cpu", type=int, default=None, help="pin to this core")
    parser.add_argument("--threshold", type=float, default=100.0, help="ms")
    parser.add_argument("--worst", type=int, default=8)
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--raw", help="write every run to this file")
    parser.add_argument("binaries", nargs="+", metavar="NAME=BINARY")
    args = parser.parse_args()

    builds = [b.split("=", 1) for b in args.binaries]
    links_out = subprocess.run([builds[0][1], "--links"], capture_output=True, text=True,
                               check=True).stdout
    link_texts = links_out.split("\n")[:-1]
    env = dict(os.environ)
    if args.sanitized:
        env.update(SANITIZER_ENV)
    links = (range(len(link_texts)) if args.links is None
             else [int(v) for v in args.links.split(",")])
    cells = [(link, length, s) for link in links
             for length in (int(v) for v in args.lengths.split(","))
             for s in (int(v) for v in args.sets.split(","))]
    runs = {name: {cell: [] for cell in cells} for name, _ in builds}
    raw = open(args.raw, "w") if args.raw else None
    for rep in range(args.reps):
        for cell in cells:
            order = builds if (rep + cell[0] + cell[2]) % 2 == 0 else builds[::-1]
            for name, binary in order:
                r = run_cell(binary, cell, args.cpu, env)
                runs[name][cell].append(r)
                if raw:
                    print(name, rep, *cell, r["wall"], r["cpu"], r["faults"], r["resident"],
                          r["result"],
                          file=raw, flush=True)
        print(f"repetition {rep + 1} of {args.reps} done", file=sys.stderr)

    def label(cell):
        return f"{link_texts[cell[0]]!r:10} {cell[1]:6} set {cell[2]}"

    for name, _ in builds:
        medians = {cell: (statistics.median(r["wall"] for r in rs),
                          statistics.median(r["cpu"] for r in rs),
                          statistics.median(r["faults"] for r in rs),
                          statistics.median(r["resident"] for r in rs))
                   for cell, rs in runs[name].items()}
        slow = [c for c in cells if medians[c][0] >= args.threshold]
        print(f"== {name}: {len(slow)} of {len(cells)} cells >= {args.threshold:g} ms "
              f"(median wall of {args.reps})")
        ranked = sorted(cells, key=lambda c: -medians[c][0])
        for cell in ranked[:max(args.worst, len(slow))]:
            wall, cpu, faults, resident = medians[cell]
            print(f"  {label(cell)}  wall {wall:7.2f} ms  cpu {cpu:7.2f} ms  faults {faults:6.0f}"
                  f"  {resident / 1024:5.1f} MB"
                  f"  {runs[name][cell][0]['result'].split()[0]}")
    differing = 0
    for cell in cells:
        results = {r["result"] for name, _ in builds for r in runs[name][cell]}
        if len(results) > 1:
            differing += 1
            print(f"DIFFERS {label(cell)}: {sorted(results)}")
    print(f"{differing} cells differ in result, tokens or tree")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
