/*
 * Holds the data behind the twelve distribution pages and finds a row by class name. A page's
 * constructor asks for its row once, and the base page then reads captions, defaults, ranges,
 * generator call and size from it. The class name links the two sides, and it also names the
 * page's frame, so a renamed class needs its row and its lookup changed together. Adding a page
 * takes a new row here and a class that asks for it.
 */
#include "stats/generate/kwsdatagendistributionpage.h"

#include <QtCore/QtGlobal>

#include <cstring>

namespace {

// Shared by the twelve rows as their last field. The range and whole members are left at their
// defaults, so the only limits are those of int and fractions are not ruled out here.
const KwSDataGenFieldRow trialsRow{"Number of Trials", "numberTrials", "numTrials", "30"};

// The pages in the dialog's order: continuous first, then discrete.
const std::vector<KwSDataGenPageRow> &pageRows()
{
    // Built on the first call and kept until the program ends. Pages hold references into this
    // vector, so it must stay unchanged once built. A head carries its own opening parenthesis,
    // and the numbers after it index the row's fields from 0, so adding or moving a field means
    // renumbering them. For the hypergeometric row the defaults are 10, 5, 5 and 30 in grid order,
    // and the indexes 2, 0, 1, 3 write them as 5, 10, 5, 30.
    static const std::vector<KwSDataGenPageRow> rows = {
        {"KwPageRandNormal", "Normal", true,
         {{"Mean", "mean", "mean", "50"},
          {"Standard Deviation", "standardDeviation", "standardDeviation", "10"},
          trialsRow},
         "randnormal(", {0, 1, 2},
         "Generate trials which fit a normal distribution with given mean and standard deviation.",
         {247, 309}, true},
        {"KwPageRandUniform", "Uniform", true, {trialsRow}, "rand(", {0},
         "Generate random numbers uniformly distributed between 0 and 1.", {280, 241}, true},
        // The formula language takes the exponential distribution's mean.
        {"KwPageRandExponential", "Exponential", true, {{"Mean", "rate", "rate", "0.5"}, trialsRow},
         "randexponential(", {0, 1},
         "Generate random values which fit the exponential distribution.  This can be used to "
         "simulate the time between events in a Poisson process.",
         {245, 270}, true},
        {"KwPageRandLogNormal", "Log Normal", true,
         {{"Mean", "mean", "lognormalmean", "1"},
          {"Standard Deviation", "standardDeviation", "lognormalstandardDeviation", "0.5"},
          trialsRow},
         "randlognormal(", {0, 1, 2},
         "Generate trials which fit a log-normal distribution with given mean and standard "
         "deviation.",
         {249, 301}, true},
        {"KwPageRandChiSquared", "Chi Squared", true,
         {{"Degrees of Freedom", "degrees", "degrees", "2"}, trialsRow}, "randchisquared(", {0, 1},
         "Generate random variables which fit the Chi-Squared distribution", {248, 273}, true},

        {"KwPageRandBetween", "Equi-Likely Integers", false,
         {{"Low Integer", "low", "low", "1"}, {"High Integer", "high", "high", "10"}, trialsRow},
         "randbetween(", {0, 1, 2},
         "Generate random integers which are uniformly distributed between a low and a high "
         "score.  This could, for example, be used to simulate rolls of a die.",
         {353, 275}, true},
        {"KwPageRandBernoulli", "Bernoulli", false,
         {{"Probability of Success for Each Trial", "probability", "success", "0.5"}, trialsRow},
         "randbernoulli(", {0, 1},
         "Perform Bernoulli trials (where 0 represents a failure and 1 a success) with a given "
         "probability of success for each trial",
         {265, 217}, true},
        {"KwPageRandBinomial", "Binomial", false,
         {{"Number of Attempts per Trial (n)", "attempts", "attempts", "10"},
          {"Probability of Success per Attempt (p)", "probability", "success", "0.5"},
          trialsRow},
         "randbinomial(", {0, 1, 2},
         "Perform binomial trials which count the number of successes in a sequence of n "
         "independent yes/no experiments, each of which yields success with probability p",
         {417, 224}, false},
        // The grid shows N, m, n; the formula language takes n, N, m.
        {"KwPageRandHyperGeometric", "Hypergeometric", false,
         {{"Total Number of Items (N)", "population", "population", "10"},
          {"Number of Items Representing a Success (m)", "success", "numbersuccess", "5"},
          {"Number of Items Drawn per Trial (n)", "drawn", "drawn", "5"},
          trialsRow},
         "randhypergeometric(", {2, 0, 1, 3},
         "Perform hypergeometric trials which simulate how many successes occur when drawing n "
         "items from a population of N where m items represent success - WITHOUT REPLACEMENT",
         {405, 269}, false},
        {"KwPageRandGeometric", "Geometric", false,
         {{"Probability of Success (p)", "probability", "success", "0.5"}, trialsRow},
         "randgeometric(", {0, 1},
         "Perform geometric trials which count the number of attempts before the first success "
         "where the probability of success on each attempt is p.  By making p = 0.166667 you "
         "could, for example, simulate the number of rolls of a die before you roll a 6",
         {336, 267}, true},
        // The negative binomial generator takes 4 to 100 successes; other counts are not
        // taken from the field.
        {"KwPageRandNegBinomial", "Negative Binomial", false,
         {{"Number of Successes Required (n)", "successes", "successes", "10", 4, 100, true},
          {"Probability of Success Per Attempt (p)", "probability", "success", "0.5"},
          trialsRow},
         "randnegbinomial(", {0, 1, 2},
         "Perform negative binomial tirals which count the number of attempts before the nth "
         "success where the probability of success on each attempt is p.  The geometric "
         "distribution is a negative binomial distribution where n = 1.",
         {400, 300}, false},
        {"KwPageRandPoisson", "Poisson", false,
         {{"Average Number of Successes", "successes", "averagesuccesses", "2"}, trialsRow},
         "randpoisson(", {0, 1},
         "Perform Poisson trials where we are given an average number of successes per trial",
         {342, 254}, true},
    };
    return rows;
}

} // namespace

// Returns a reference to the table's own row, which a page may keep for its whole life. The name
// must not be null, since strcmp needs a real string.
const KwSDataGenPageRow &kwDataGenPageRow(const char *className)
{
    // Compares the text and not the pointers, so a literal from another source file matches. Case
    // counts, and the first match wins.
    for (const KwSDataGenPageRow &row : pageRows())
        if (std::strcmp(row.className, className) == 0)
            return row;
    // A name without a row is a programming mistake, so the program stops here with the name in
    // its message instead of showing a page with the wrong fields.
    qFatal("kwDataGenPageRow: no page row for %s", className);
    // Not reached after qFatal; it gives the function a value to return on this path.
    return pageRows().front();
}
