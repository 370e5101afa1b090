# Reference results of R for the statistics graph tests. The table has lines
# "case key number": key b a class break, x a value, y a second value. Prints one line per
# case: its name, then numbers.
#   Rscript statgraphsref.R hist FILE    class counts of hist(right = FALSE) over the breaks
#   Rscript statgraphsref.R cum FILE     cumsum(table(x))
#   Rscript statgraphsref.R box FILE     quartiles of types 7 and 2, then fivenum's hinges
#   Rscript statgraphsref.R resid FILE   residuals(lm(y ~ x))
args <- commandArgs(trailingOnly = TRUE)
mode <- args[1]
t <- read.table(args[2], col.names = c("case", "key", "v"), colClasses = c("character", "character", "numeric"))
out <- function(name, v) cat(name, sprintf("%.17g", v), "\n")
for (k in unique(t$case)) {
  s <- t[t$case == k, ]
  x <- s$v[s$key == "x"]
  if (mode == "hist") {
    out(k, hist(x, breaks = s$v[s$key == "b"], right = FALSE, plot = FALSE)$counts)
  } else if (mode == "cum") {
    out(k, as.numeric(cumsum(table(x))))
  } else if (mode == "box") {
    f <- fivenum(x)
    out(k, c(quantile(x, c(0.25, 0.75), type = 7, names = FALSE),
             quantile(x, c(0.25, 0.75), type = 2, names = FALSE), f[2], f[4]))
  } else if (mode == "resid") {
    y <- s$v[s$key == "y"]
    out(k, as.numeric(residuals(lm(y ~ x))))
  }
}
