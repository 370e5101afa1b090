# numpy beside bench_kit_stats' column statistics at 1k, 10k, 100k and 1M values (the
# kit's stats_bench.py times only 10k): the five percentiles with mean, std and var, the
# kit's numpy.percentile5 and numpy.mean_std_var in one call, on values uniform on 0..100.
# Timed as the kit times: a batch of calls lasting >= 50 ms, the median of 7 batches.
#   /usr/bin/python3 bench/stats_sizes.py   prints "numpy.column_statistics.SIZE value us"
import statistics
import timeit

import numpy as np

rng = np.random.default_rng(42)


def per_call_us(f):
    t = timeit.Timer(f)
    reps = 1
    while t.timeit(reps) < 0.05:
        reps *= 2
    return statistics.median(s / reps for s in t.repeat(repeat=7, number=reps)) * 1e6


for name, n in (("1k", 1000), ("10k", 10000), ("100k", 100000), ("1M", 1000000)):
    x = rng.uniform(0, 100, n)
    v = per_call_us(lambda: (np.percentile(x, [0, 25, 50, 75, 100]), x.mean(),
                             x.std(ddof=1), x.var(ddof=1)))
    print(f"numpy.column_statistics.{name} {v:.4g} us")
