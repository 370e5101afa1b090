#pragma once

// libFuzzer entry for the equation parse, kept next to the seeded fuzz test and not
// built with the tests. Build it outside the tree with clang, e.g.:
//   clang++ -std=c++17 -g -O1 -fsanitize=address,undefined,fuzzer -x c++
//     -DKW_EQUATION_LIBFUZZER tst_equationfuzz_libfuzzer.h <the equation/tokens, parse,
//     engine and options sources> -I/work/main $(pkg-config --cflags --libs Qt5Gui)
//     -lkwfoundation
// The first byte picks the option set, the rest is the equation text in UTF-8.
#ifdef KW_EQUATION_LIBFUZZER

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include <QtCore/QString>
#include <cstdint>
#include <cstdlib>

static int treeSize(const KwETokenList &list, int depth)
{
    if (depth > 100000) abort();
    int n = 0;
    for (const KwEToken *t : list) {
        ++n;
        for (int r = 0; r < 3; ++r)
            n += treeSize(t->row(r), depth + 1);
    }
    return n;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) return 0;
    static KwEOptions *sets[7];
    if (!sets[0]) for (int i = 0; i < 7; ++i) sets[i] = new KwEOptions(i);
    const int set = data[0] % 7;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    KwEquationEngine engine;
    engine.setText(text, *sets[set]);
    if (treeSize(engine.tokens, 0) > engine.pool().count()) abort();
    // A second text on the same engine: the pool must free the old tree cleanly.
    engine.setText(text + QStringLiteral(")"), *sets[(set + 1) % 7]);
    treeSize(engine.tokens, 0);
    return 0;
}

#endif
