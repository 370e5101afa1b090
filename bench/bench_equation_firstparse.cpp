// The first parse of one chain in a fresh process, as a user meets it: the page faults of
// the pool, the rows and the tables are all in it. Prints one line:
//   link length set wall-ms cpu-ms minor-faults resident-KB parsed|refused|too-long tokens
//   checksum
// The checksum covers the whole tree (kinds, variants, texts, levels, row shapes), so two
// builds that give the same line apart from the times parsed alike.
//   bench_equation_firstparse LINK LENGTH SET [--no-checksum]
//                                         (LINK an index into KwEChains::links; without
//                                          the checksum, for profiling the parse alone)
//   bench_equation_firstparse --links            the links, one a line
// bench/fresh_chains.py runs every cell this way and compares builds.
#include "bench/equationchains.h"
#include "equation/engine/kwequationengine.h"
#include "equation/tokens/kwetoken.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

struct Checksum
{
    quint64 value = 14695981039346656037ull;
    void add(const void *data, size_t bytes)
    {
        const unsigned char *p = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < bytes; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    void add(qint64 n) { add(&n, sizeof n); }
    void add(const QString &text)
    {
        add(qint64(text.size()));
        add(text.constData(), size_t(text.size()) * sizeof(QChar));
    }
};

// Depth first with a stack of its own: a tree may be hundreds of levels deep.
quint64 treeChecksum(const KwETokenList &top)
{
    Checksum sum;
    struct Step
    {
        const KwETokenList *row;
        int next;
    };
    std::vector<Step> stack{{&top, 0}};
    while (!stack.empty()) {
        Step &step = stack.back();
        if (step.next == step.row->count()) {
            sum.add(qint64(-2)); // end of row
            stack.pop_back();
            continue;
        }
        const KwEToken *t = step.row->at(step.next++);
        sum.add(qint64(t->kind()));
        sum.add(qint64(t->variant()));
        sum.add(qint64(t->operatorKind()));
        sum.add(t->text());
        sum.add(t->text2());
        sum.add(qint64(t->fractionDepth()));
        const double level = t->scriptLevel();
        sum.add(&level, sizeof level);
        sum.add(qint64(t->pieceIndex()));
        for (int r = 2; r >= 0; --r) {
            sum.add(qint64(t->row(r).count()));
        }
        for (int r = 2; r >= 0; --r) {
            if (!t->row(r).isEmpty())
                stack.push_back({&t->row(r), 0});
        }
    }
    return sum.value;
}

double cpuMilliseconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Resident memory in KB: what the parse faulted in, huge pages included.
long residentKb()
{
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long minorFaults()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--links") == 0) {
        for (const char *link : KwEChains::links)
            std::printf("%s\n", link);
        return 0;
    }
    const bool checksum = argc == 4;
    if (argc != 4 && !(argc == 5 && std::strcmp(argv[4], "--no-checksum") == 0)) {
        std::fprintf(stderr, "usage: %s LINK LENGTH SET [--no-checksum]\n", argv[0]);
        return 2;
    }
    const int link = std::atoi(argv[1]);
    const int length = std::atoi(argv[2]);
    const int set = std::atoi(argv[3]);
    if (link < 0 || link >= KwEChains::linkCount || length < 0 || set < 0 || set > 6) {
        std::fprintf(stderr, "%s: no such cell\n", argv[0]);
        return 2;
    }
    const QString text = KwEChains::chain(link, length);
    const KwEOptions options(set);
    KwEquationEngine engine;

    const long resident = residentKb();
    const long faults = minorFaults();
    const double cpu = cpuMilliseconds();
    const auto wall = std::chrono::steady_clock::now();
    engine.setText(text, options);
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    const double cpuMs = cpuMilliseconds() - cpu;
    const long faultCount = minorFaults() - faults;
    const long grown = residentKb() - resident;

    const char *result = engine.isTooLong() ? "too-long" : engine.isTooDeep() ? "refused" : "parsed";
    std::printf("%d %d %d %.2f %.2f %ld %ld %s %d %016llx\n", link, length, set, wallMs, cpuMs,
                faultCount, grown, result, engine.pool().count(),
                static_cast<unsigned long long>(checksum ? treeChecksum(engine.tokens()) : 0));
    return 0;
}
