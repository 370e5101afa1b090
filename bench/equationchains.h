#pragma once

#include "equation/engine/kwequationengine.h"

#include <QtCore/QString>

// Chains of one construct that nests, strung to a length: below the nesting limit they
// parse, above it they are refused; either way the work follows the length. The parse
// benchmark times them in every option set, bench_equation_firstparse one at a time in
// a fresh process.
namespace KwEChains {

inline const char *const links[] = {"1/", "x^", "x\\", "a&", "a,", "sqrt ", "sin ", "(",
                                    "[", "{", "|", "[|", "3root ", "-->", "5C", "sum ",
                                    "int ", "x_", "2div ", "(1/", "x^(", "a/", "(1)/",
                                    "1/2+", "5P", "sqrt(", "lim ", "arc ", "sin-1 ", "box ",
                                    "x^1/a&"};
constexpr int linkCount = int(sizeof(links) / sizeof(links[0]));
constexpr int lengths[] = {2000, 16000, KwEquationEngine::maxLength};

inline QString chain(int link, int length)
{
    const QString text = QString::fromLatin1(links[link]);
    return text.repeated(length / text.length() + 1).left(length);
}

}
