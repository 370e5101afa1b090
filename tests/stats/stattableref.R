# Reference results of R for the statistics table tests: one line per case of
#   Rscript stattableref.R FILE   (FILE: lines "case value")
# giving the case, n, the mean, the median, the quartiles as the medians of the lower and
# upper halves without the middle value (the program's default quartile method), and the
# sample standard deviation (%.17g).
args <- commandArgs(trailingOnly = TRUE)
t <- read.table(args[1], col.names = c("case", "value"), colClasses = c("character", "numeric"))
for (k in unique(t$case)) {
  x <- sort(t$value[t$case == k])
  n <- length(x)
  h <- n %/% 2
  q1 <- median(x[1:h])
  q3 <- median(x[(n - h + 1):n])
  cat(k, sprintf("%.17g", c(n, mean(x), median(x), q1, q3, sd(x))), "\n")
}
