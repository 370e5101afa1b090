#pragma once

// Timing and output of the benchmarks that run beside the peer kit: each figure is
// printed as one "name value unit" line; lines starting with '#' are notes. A sample
// repeats the work until it lasts BENCH_SAMPLE_MS (default 150); the figure is the
// median of BENCH_SAMPLES samples (default 7) after BENCH_WARMUP_MS of warm-up (500).
// BENCH_PASSES fixes the passes per sample instead, after a warm-up of one pass, so
// that a run does the same work every time, for counting instructions. BENCH_TRACE=1 notes
// each sample's wall and CPU time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace KwKit {

inline double envNumber(const char *name, double fallback)
{
    const char *text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

inline double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread; beside the wall time it tells a sample that waited
// for the processor from one whose work ran slower.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The timed samples: each the time in microseconds of passes passes divided by
// passes x itemsPerPass. Not inlined, so that an instruction count takes them alone,
// without the warm-up: callgrind --collect-atstart=no --toggle-collect='*KwKit::timedSamples*'.
template<typename Pass>
[[gnu::noinline]] std::vector<double> timedSamples(Pass &pass, int samples, int passes,
                                                   double itemsPerPass)
{
    std::vector<double> times;
    const bool trace = envNumber("BENCH_TRACE", 0) > 0;
    for (int s = 0; s < std::max(1, samples); ++s) {
        const double cpu = threadCpuMs();
        const double a = nowMs();
        for (int p = 0; p < passes; ++p)
            pass();
        times.push_back((nowMs() - a) * 1000.0 / (passes * itemsPerPass));
        if (trace)
            std::printf("# sample %d: %.4g us wall, %.4g us cpu\n", s, times.back(),
                        (threadCpuMs() - cpu) * 1000.0 / (passes * itemsPerPass));
    }
    return times;
}

// Median time in microseconds of one pass divided by itemsPerPass.
template<typename Pass>
double perItemUs(Pass pass, double itemsPerPass, int maxSamples = 0)
{
    int samples = int(envNumber("BENCH_SAMPLES", 7));
    if (maxSamples > 0)
        samples = std::min(samples, maxSamples);
    const double sampleMs = envNumber("BENCH_SAMPLE_MS", 150);
    const double warmupMs = envNumber("BENCH_WARMUP_MS", 500);
    int passes = int(envNumber("BENCH_PASSES", 0));
    if (passes <= 0) {
        int reps = 0;
        const double start = nowMs();
        do {
            pass();
            ++reps;
        } while (nowMs() - start < warmupMs);
        const double perPassMs = (nowMs() - start) / reps;
        passes = std::max(1, int(sampleMs / std::max(perPassMs, 1e-6) + 0.999));
    } else {
        pass();
    }
    return median(timedSamples(pass, samples, passes, itemsPerPass));
}

inline void figure(const char *name, double value, const char *unit)
{
    std::printf("%s %.4g %s\n", name, value, unit);
    std::fflush(stdout);
}

}
