# Reference results of R for the statistics tests. Each mode reads one table of cases
# from a file and prints one line per case: its name, then numbers (%.17g).
#   Rscript statsref.R describe FILE   lines "case value frequency"
#   Rscript statsref.R regress FILE    lines "case x y frequency"
#   Rscript statsref.R variates FILE   lines "variate value"
#   Rscript statsref.R medmed FILE     lines "case x y frequency"
#   Rscript statsref.R coefficients FILE  lines "case kind x y"
args <- commandArgs(trailingOnly = TRUE)
mode <- args[1]
out <- function(name, v) cat(name, sprintf("%.17g", v), "\n")

if (mode == "describe") {
  t <- read.table(args[2], col.names = c("case", "value", "frequency"), colClasses = c("character", "numeric", "numeric"))
  for (k in unique(t$case)) {
    s <- t[t$case == k, ]
    x <- rep(s$value, s$frequency)
    p <- (0:100) / 100
    f <- fivenum(x)
    geo <- if (all(x > 0)) exp(mean(log(x))) else NaN
    out(k, c(quantile(x, p, type = 7, names = FALSE), quantile(x, p, type = 2, names = FALSE),
             f, mean(x), sd(x), sqrt(mean((x - mean(x))^2)), geo))
  }
} else if (mode == "regress") {
  t <- read.table(args[2], col.names = c("case", "x", "y", "frequency"), colClasses = c("character", "numeric", "numeric", "numeric"))
  for (k in unique(t$case)) {
    s <- t[t$case == k, ]
    x <- rep(s$x, s$frequency)
    y <- rep(s$y, s$frequency)
    lin <- coef(lm(y ~ x))
    quad <- coef(lm(y ~ x + I(x^2)))
    pw <- coef(lm(log(y) ~ log(x)))
    ex <- coef(lm(log(y) ~ x))
    lg <- coef(lm(y ~ log(x)))
    rc <- coef(lm(y ~ I(1 / x)))
    # The fitted quadratic at three x, which stays exact where coefficients of
    # far-off data do not.
    at <- quantile(x, c(0.1, 0.5, 0.9), names = FALSE)
    qfit <- predict(lm(y ~ x + I(x^2)), data.frame(x = at))
    out(k, c(lin, cor(x, y), quad, exp(pw[1]), pw[2], cor(log(x), log(y)),
             exp(ex[1]), ex[2], cor(x, log(y)), lg, cor(log(x), y), rc, cor(1 / x, y), at, qfit))
  }
} else if (mode == "coefficients") {
  # lines "case kind x y", kind 0 linear, 3 exponential: a and b as the results show
  # them, 6 decimals where those hold 4 significant digits, else 6 significant digits.
  t <- read.table(args[2], col.names = c("case", "kind", "x", "y"), colClasses = c("character", rep("numeric", 3)))
  shown <- function(v) if (v != 0 && abs(v) < 0.001) signif(v, 6) else round(v, 6)
  for (k in unique(t$case)) {
    s <- t[t$case == k, ]
    f <- if (s$kind[1] == 3) coef(lm(log(s$y) ~ s$x)) else coef(lm(s$y ~ s$x))
    a <- if (s$kind[1] == 3) exp(f[[1]]) else f[[1]]
    out(k, c(shown(a), shown(f[[2]])))
  }
} else if (mode == "medmed") {
  # lines "case x y frequency": the median-median line of the textbooks. The points in
  # order of x (ties in row order) make three groups of n %/% 3, the one left over joining
  # the middle group and two left over the outer ones; b joins the outer groups' (median
  # x, median y), a is the mean of the groups' median y - b median x. Prints "case a b".
  t <- read.table(args[2], col.names = c("case", "x", "y", "frequency"), colClasses = c("character", "numeric", "numeric", "numeric"))
  for (k in unique(t$case)) {
    s <- t[t$case == k, ]
    x <- rep(s$x, s$frequency)
    y <- rep(s$y, s$frequency)
    o <- order(x, method = "radix")
    x <- x[o]; y <- y[o]
    n <- length(x); m <- n %/% 3
    sizes <- switch(n %% 3 + 1, c(m, m, m), c(m, m + 1, m), c(m + 1, m, m + 1))
    g <- rep(1:3, sizes)
    mx <- tapply(x, g, median); my <- tapply(y, g, median)
    b <- (my[["3"]] - my[["1"]]) / (mx[["3"]] - mx[["1"]])
    out(k, c(mean(my - b * mx), b))
  }
} else if (mode == "sine") {
  # lines "case x y a b c d": the points and the parameters they were made with, from
  # which nls starts.
  t <- read.table(args[2], col.names = c("case", "x", "y", "a", "b", "c", "d"), colClasses = c("character", rep("numeric", 6)))
  for (k in unique(t$case)) {
    s <- t[t$case == k, ]
    start <- list(a = s$a[1], b = s$b[1], c = s$c[1], d = s$d[1])
    fit <- nls(y ~ a * sin(b * x + c) + d, data = s, start = start)
    out(k, c(deviance(fit), coef(fit)))
  }
} else if (mode == "variates") {
  t <- read.table(args[2], col.names = c("variate", "value"), colClasses = c("character", "numeric"))
  v <- function(name) t$value[t$variate == name]
  ks <- function(name, ...) out(name, ks.test(v(name), ...)$p.value)
  # Discrete: counts over the support, the tail beyond the last value lumped in.
  chi <- function(name, support, p) {
    x <- v(name)
    probs <- p(support)
    probs[length(probs)] <- 1 - sum(probs[-length(probs)])
    counts <- sapply(seq_along(support), function(i)
      if (i < length(support)) sum(x == support[i]) else sum(x >= support[i]))
    stopifnot(sum(counts) == length(x))
    out(name, chisq.test(counts, p = probs)$p.value)
  }
  ks("uniform", "punif")
  ks("exponential", "pexp", 1 / 2.5)
  ks("normal", "pnorm", 50, 10)
  ks("lognormal", "plnorm", 0.5, 0.75)
  ks("chisquare", "pchisq", 4)
  ks("student", "pt", 5)
  chi("bernoulli", 0:1, function(k) dbinom(k, 1, 0.3))
  chi("binomial", 0:8, function(k) dbinom(k, 10, 0.4))
  chi("equilikely", 1:6, function(k) rep(1 / 6, length(k)))
  chi("geometric", 0:9, function(k) dgeom(k, 0.4))
  chi("negativebinomial", 0:20, function(k) dnbinom(k, 3, 0.4))
  chi("poisson", 0:9, function(k) dpois(k, 3.5))
  chi("hypergeometric", 0:4, function(k) dhyper(k, 10, 20, 5))
  chi("dice", 2:12, function(k) (6 - abs(k - 7)) / 36)
} else if (mode == "formulas") {
  # lines "kind name value": "x" the data of a case, "rank"/"rankd" what RANKA and RANK
  # gave, "mpa" what MPA(., 4) gave (NA where empty), "width" and "start" the classes of
  # GROUP with the counts it gave as "count". Prints per case whether R agrees and
  # where it does not.
  t <- read.table(args[2], col.names = c("kind", "name", "value"), colClasses = c("character", "character", "numeric"))
  for (k in unique(t$name)) {
    s <- t[t$name == k, ]
    x <- s$value[s$kind == "x"]
    get <- function(kind) s$value[s$kind == kind]
    ok <- TRUE
    if (length(get("rank"))) ok <- ok && all(rank(x, ties.method = "min") == get("rank"))
    if (length(get("rankd"))) ok <- ok && all(rank(-x, ties.method = "min") == get("rankd"))
    if (length(get("mpa"))) {
      f <- as.numeric(stats::filter(x, c(0.5, 1, 1, 1, 0.5) / 4))
      ours <- get("mpa")
      both <- !is.na(f) & !is.na(ours)
      ok <- ok && all(is.na(f) == is.na(ours)) && all(abs(f[both] - ours[both]) <= 1e-9 * pmax(1, abs(f[both])))
    }
    if (length(get("width"))) {
      w <- get("width"); start <- get("start"); counts <- get("count")
      breaks <- start + w * (0:length(counts))
      ok <- ok && all(as.vector(table(cut(x, breaks, right = FALSE))) == counts)
    }
    out(k, as.numeric(ok))
  }
} else if (mode == "formulavariates") {
  # 10,000 values of each RAND... formula, by name.
  t <- read.table(args[2], col.names = c("variate", "value"), colClasses = c("character", "numeric"))
  v <- function(name) t$value[t$variate == name]
  ks <- function(name, ...) out(name, suppressWarnings(ks.test(v(name), ...))$p.value)
  chi <- function(name, support, p) {
    x <- v(name)
    probs <- p(support)
    probs[length(probs)] <- 1 - sum(probs[-length(probs)])
    counts <- sapply(seq_along(support), function(i)
      if (i < length(support)) sum(x == support[i]) else sum(x >= support[i]))
    stopifnot(sum(counts) == length(x))
    out(name, chisq.test(counts, p = probs)$p.value)
  }
  ks("rand", "punif")
  ks("randnormal", "pnorm", 50, 10)
  ks("randexponential", "pexp", 1 / 2.5)
  ks("randlognormal", "plnorm", 0.5, 0.75)
  ks("randchisquared", "pchisq", 4)
  ks("randstudent", "pt", 5)
  chi("randbetween", 1:6, function(k) rep(1 / 6, length(k)))
  chi("randbernoulli", 0:1, function(k) dbinom(k, 1, 0.3))
  chi("randbinomial", 0:8, function(k) dbinom(k, 10, 0.4))
  chi("randhypergeometric", 0:4, function(k) dhyper(k, 10, 20, 5))
  # The trial of the first success, p = 0.4.
  chi("randgeometric", 1:10, function(k) dgeom(k - 1, 0.4))
  # The trials until 5 successes, p = 0.4.
  chi("randnegbinomial", 5:30, function(k) dnbinom(k - 5, 5, 0.4))
  chi("randpoisson", 0:9, function(k) dpois(k, 3.5))
  chi("diceroll", 2:12, function(k) (6 - abs(k - 7)) / 36)
} else {
  stop("unknown mode")
}
