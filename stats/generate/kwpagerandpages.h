/*
 * Gives the twelve distribution pages a class each, while the shared base class does the work. A
 * constructor looks up its row by class name and hands it to KwSDataGenDistributionPage, which
 * builds the widgets and later the formula from that row. The name passed must match a className
 * in the page table exactly, because a failed lookup ends the program. To change a page's fields,
 * defaults or argument order, edit its row, not its class.
 */
#pragma once

#include "stats/generate/kwsdatagendistributionpage.h"

// The continuous and discrete distribution pages of the data generator dialog. Each is
// its row of the page table; the class name is the settings group.

class KwPageRandNormal : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandNormal(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandNormal"), column, parent)
    {
    }
};

// Has no parameter besides the number of trials, so rand( gets that one argument.
class KwPageRandUniform : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandUniform(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandUniform"), column, parent)
    {
    }
};

// The field is named "rate" as widget and settings key, but its caption and value are the mean.
class KwPageRandExponential : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandExponential(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandExponential"), column, parent)
    {
    }
};

// Its widgets are named as on the normal page, yet the settings keys begin with "lognormal", so
// look up fields by widget name and stored values by key.
class KwPageRandLogNormal : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandLogNormal(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandLogNormal"), column, parent)
    {
    }
};

class KwPageRandChiSquared : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandChiSquared(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandChiSquared"), column, parent)
    {
    }
};

// First of the discrete pages: no decimals row, and the formula is the bare call without round(.
class KwPageRandBetween : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandBetween(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandBetween"), column, parent)
    {
    }
};

class KwPageRandBernoulli : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandBernoulli(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandBernoulli"), column, parent)
    {
    }
};

class KwPageRandBinomial : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandBinomial(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandBinomial"), column, parent)
    {
    }
};

// The one page whose arguments are not in grid order: the number drawn is shown third but written
// first.
class KwPageRandHyperGeometric : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandHyperGeometric(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandHyperGeometric"), column, parent)
    {
    }
};

class KwPageRandGeometric : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandGeometric(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandGeometric"), column, parent)
    {
    }
};

// The only page with a limited field: the successes must be a whole number from 4 to 100.
class KwPageRandNegBinomial : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandNegBinomial(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandNegBinomial"), column, parent)
    {
    }
};

class KwPageRandPoisson : public KwSDataGenDistributionPage
{
    Q_OBJECT

public:
    explicit KwPageRandPoisson(int column, QWidget *parent = nullptr)
        : KwSDataGenDistributionPage(kwDataGenPageRow("KwPageRandPoisson"), column, parent)
    {
    }
};
