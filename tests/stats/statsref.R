# Reference results of R for the statistics tests. Each mode reads one table of cases
# from a file and prints one line per case: its name, then numbers (%.17g).
#   Rscript statsref.R describe FILE   lines "case value frequency"
#   Rscript statsref.R regress FILE    lines "case x y frequency"
#   Rscript statsref.R variates FILE   lines "variate value"
#   Rscript statsref.R sinebest FILE   lines "case x y"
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
} else if (mode == "sinebest") {
  # lines "case x y": R's best a sin(b x + c) + d. For b on a grid from a quarter period
  # across the points to half a period per median gap between distinct x (20 steps to
  # 2 pi / span, or the steps given after the file), lm gives a, c, d; nls starts from
  # each of the 12 lowest grid minima (or the count given after the steps) and the lowest
  # deviance is the best. Prints
  # "case rss a b c d r2" with a > 0, b > 0 and -pi < c <= pi.
  steps <- if (length(args) >= 3) as.numeric(args[3]) else 20
  lowest <- if (length(args) >= 4) as.numeric(args[4]) else 12
  t <- read.table(args[2], col.names = c("case", "x", "y"), colClasses = c("character", "numeric", "numeric"))
  for (k in unique(t$case)) {
    s <- t[t$case == k, ]
    s <- s[order(s$x), ]
    x <- s$x; y <- s$y
    mid <- (min(x) + max(x)) / 2
    u <- x - mid
    span <- max(x) - min(x)
    gaps <- diff(unique(x))
    lo <- pi / (2 * span); hi <- pi / median(gaps)
    grid <- seq(lo, hi, length.out = max(2, ceiling((hi - lo) / (2 * pi / (steps * span))) + 1))
    rss <- sapply(grid, function(b) sum(.lm.fit(cbind(1, sin(b * u), cos(b * u)), y)$residuals^2))
    n <- length(rss)
    minima <- which((c(TRUE, rss[-1] < rss[-n])) & (c(rss[-n] <= rss[-1], TRUE)))
    minima <- head(minima[order(rss[minima])], lowest)
    best <- list(rss = Inf)
    for (i in minima) {
      b0 <- grid[i]
      f0 <- .lm.fit(cbind(1, sin(b0 * u), cos(b0 * u)), y)$coefficients
      # nls's own convergence test first; points met exactly need its scaled offset.
      fit <- NULL
      for (control in list(nls.control(maxiter = 200),
                           nls.control(maxiter = 500, tol = 1e-8, minFactor = 1e-10, scaleOffset = 1),
                           nls.control(maxiter = 500, tol = 1e-6, minFactor = 1e-10, scaleOffset = 1))) {
        fit <- tryCatch(nls(y ~ p * sin(b * u) + q * cos(b * u) + d, data = data.frame(u = u, y = y),
                            start = list(p = f0[2], q = f0[3], d = f0[1], b = b0), control = control),
                        error = function(e) NULL)
        if (!is.null(fit)) break
      }
      # nls stops at a relative offset of 1e-5 (or fails on points met exactly):
      # Gauss-Newton steps take the parameters from there to the digits the results
      # show, halved while they lower neither the deviance nor its gradient (the deviance
      # alone stops telling better from worse near the minimum).
      th <- if (is.null(fit)) c(p = f0[[2]], q = f0[[3]], d = f0[[1]], b = b0) else coef(fit)[c("p", "q", "d", "b")]
      dev <- function(th) sum((y - (th[1] * sin(th[4] * u) + th[2] * cos(th[4] * u) + th[3]))^2)
      jac <- function(th) cbind(sin(th[4] * u), cos(th[4] * u), 1,
                                u * (th[1] * cos(th[4] * u) - th[2] * sin(th[4] * u)))
      res <- function(th) y - (th[1] * sin(th[4] * u) + th[2] * cos(th[4] * u) + th[3])
      grad <- function(th) sum((t(jac(th)) %*% res(th))^2)
      for (step in 1:200) {
        delta <- qr.coef(qr(jac(th)), res(th))
        if (any(is.na(delta))) break
        better <- function(delta) dev(th + delta) < dev(th) || grad(th + delta) < grad(th)
        halvings <- 0
        while (!better(delta) && halvings < 40) { delta <- delta / 2; halvings <- halvings + 1 }
        if (halvings == 40) break
        th <- th + delta
      }
      v <- list(rss = dev(th), p = th[[1]], q = th[[2]], d = th[[3]], b = th[[4]])
      if (v$rss < best$rss) best <- v
    }
    a <- sqrt(best$p^2 + best$q^2)
    b <- best$b
    ph <- atan2(best$q, best$p)
    if (b < 0) { b <- -b; ph <- pi - ph }
    cc <- (ph - b * mid) %% (2 * pi)
    if (cc > pi) cc <- cc - 2 * pi
    out(k, c(best$rss, a, b, cc, best$d, 1 - best$rss / sum((y - mean(y))^2)))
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
