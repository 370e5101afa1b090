// Expression figures beside the peer kit's muparser bench: its five functions over its
// 1000000 arguments in [-1, 1), evaluated point by point (the whole program for each
// argument, as muparser's Eval) and row by row (each program step over a block of
// arguments, as muparser's bulk mode), printed as "name value unit" lines:
//   bash /work/shared/bench-peers/run.sh --only muparser --also "build/bench/bench_kit_expression"
//   bench_kit_expression --golden F   every function's values at every argument, point by
//                                     point and row by row, as MD5 digests of their bits
//                                     into F (to compare builds)
#include "bench/kitbench.h"

#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"

#include <QtCore/QCryptographicHash>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int pointCount = 1000000;

struct Function
{
    const char *key;
    const char *calculator; // the reader's calculator form of the peer's text
};

const Function functions[] = {
    {"sin_x_x2", "sin(x)*x^2"},
    {"sqrt_1_x2", "sqrt(1-x^2)"},
    {"gauss", "exp(-x^2/2)/sqrt(2*p)"},
    {"cubic", "x^3-3*x+1"},
    {"abs_floor", "abs(x-1)+gint(x)"},
};

volatile double sink;

QByteArray digest(const std::vector<double> &values)
{
    return QCryptographicHash::hash(QByteArray::fromRawData(reinterpret_cast<const char *>(values.data()),
                                                            int(values.size() * sizeof(double))),
                                    QCryptographicHash::Md5)
        .toHex();
}

int writeGolden(const char *path, const std::vector<double> &xs)
{
    FILE *out = std::fopen(path, "w");
    if (!out)
        return 1;
    std::vector<double> points(xs.size());
    std::vector<double> row(xs.size());
    for (const Function &fn : functions) {
        KwFunction5 f;
        f.setAngleSystem(1);
        f.readExpression(QString::fromLatin1(fn.calculator), f.program());
        toPostfix(f.program(), false);
        f.setCurrentProgram(&f.program());
        for (size_t i = 0; i < xs.size(); ++i)
            points[i] = f.evaluate(xs[i]).y;
        f.evaluateRow(xs.data(), row.data(), int(xs.size()));
        std::fprintf(out, "%s points %s row %s\n", fn.key, digest(points).constData(),
                     digest(row).constData());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<double> xs(pointCount);
    std::vector<double> values(pointCount);
    for (int i = 0; i < pointCount; ++i)
        xs[size_t(i)] = -1.0 + 2.0 * i / pointCount;
    if (argc > 2 && std::strcmp(argv[1], "--golden") == 0)
        return writeGolden(argv[2], xs);

    double pointSeconds = 0.0;
    double rowSeconds = 0.0;
    for (const Function &fn : functions) {
        KwFunction5 f;
        f.setAngleSystem(1);
        f.readExpression(QString::fromLatin1(fn.calculator), f.program());
        toPostfix(f.program(), false);
        f.setCurrentProgram(&f.program());

        double pointSum = 0.0;
        const double pointUs = KwKit::perItemUs([&] {
            double sum = 0.0;
            for (int i = 0; i < pointCount; ++i)
                sum += f.evaluate(xs[size_t(i)]).y;
            pointSum = sum;
            sink = sum;
        }, pointCount);
        // As muparser's bulk mode is timed: the values land in an array, one is kept.
        const double rowUs = KwKit::perItemUs([&] {
            f.evaluateRow(xs.data(), values.data(), pointCount);
            sink = values[pointCount / 3];
        }, pointCount);
        double rowSum = 0.0;
        for (double v : values)
            rowSum += v;
        if (pointSum != rowSum)
            std::printf("# WARNING %s: row sum %.17g differs from point sum %.17g\n", fn.key, rowSum,
                        pointSum);
        pointSeconds += pointUs;
        rowSeconds += rowUs;
        KwKit::figure((std::string("kw.eval.") + fn.key).c_str(), 1.0 / pointUs, "Mevals/s");
        KwKit::figure((std::string("kw.row.") + fn.key).c_str(), 1.0 / rowUs, "Mevals/s");
    }
    const double n = sizeof(functions) / sizeof(functions[0]);
    KwKit::figure("kw.eval.mean5", n / pointSeconds, "Mevals/s");
    KwKit::figure("kw.row.mean5", n / rowSeconds, "Mevals/s");
    return 0;
}
