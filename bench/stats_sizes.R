# R beside bench_kit_stats' column statistics at 1k, 10k, 100k and 1M values (the kit's
# stats_bench.R times only 10k): the five quantiles of type 7 with mean, sd and var, the
# kit's R.quantile_type7 and R.mean_sd_var in one call, on values uniform on 0..100.
# Timed as the kit times: a batch of calls lasting >= 50 ms, the median of 7 batches.
#   Rscript bench/stats_sizes.R        prints "R.column_statistics.SIZE value us" lines
set.seed(42)
per_call_us <- function(f) {
  f()
  reps <- 1
  repeat {
    t0 <- Sys.time(); for (i in seq_len(reps)) f(); dt <- as.numeric(Sys.time() - t0, units = "secs")
    if (dt >= 0.05) break
    reps <- reps * 2
  }
  s <- numeric(7)
  for (k in 1:7) {
    t0 <- Sys.time(); for (i in seq_len(reps)) f()
    s[k] <- as.numeric(Sys.time() - t0, units = "secs") / reps
  }
  median(s) * 1e6
}
for (size in list(c("1k", 1e3), c("10k", 1e4), c("100k", 1e5), c("1M", 1e6))) {
  x <- runif(as.numeric(size[2]), 0, 100)
  v <- per_call_us(function() c(quantile(x), mean(x), sd(x), var(x)))
  cat(sprintf("R.column_statistics.%s %.4g us\n", size[1], v))
}
