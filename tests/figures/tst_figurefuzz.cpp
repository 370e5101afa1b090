// Runs the figure stream and record readers (figure lists of the three generations,
// figure records, style records, control points, parameters, dependency and edge
// texts) over arbitrary bytes. As a test it replays every cut and seeded mutations of
// well-formed fixtures and seeded random inputs; built with -DKW_FUZZ and
// -fsanitize=fuzzer it is a libFuzzer target over the same driver:
//   clang++ -std=c++17 -fPIC -DKW_FUZZ -fsanitize=fuzzer,address,undefined -I. -Itests/support \
//     tests/figures/tst_figurefuzz.cpp -Lbuild -lkwfigures -lkwshell -lkwfoundation \
//     $(pkg-config --cflags --libs Qt5Widgets) -Wl,-rpath,build -o fuzz_figures
#include "kwtestfigure.h"
#include "tst_figurestreams_bytes.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwcontrolpointarray.h"
#include "figures/framework/kwedgestyle.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gaddependency.h"
#include "figurestext/kwtextfigures.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

#include <cstdlib>

namespace {

[[noreturn]] void broken(const char *what)
{
    qFatal("figure reader fuzz: %s", what);
    std::abort();
}

GADFactory &fuzzFactory()
{
    static GADFactory factory;
    static const bool registered = [] {
        // The text box's kinds (the text layer's), made by the stand-in as the others.
        registerTextFigures();
        KwTestFigure::registerFamily({QStringLiteral("KwFigLine"), QStringLiteral("KwFigRectangle"),
                                      QStringLiteral("KwFigCircleCR"), QStringLiteral("KwFigText"),
                                      QStringLiteral("KwFigGroup")});
        return true;
    }();
    Q_UNUSED(registered);
    // Every read registers figures for good; keep the registry from growing without end.
    if (factory.size() > 20000)
        factory.clear();
    return factory;
}

void checkFigure(const KwFigure *figure)
{
    if (figure->controlPointCount() > uint(figure->controlPoints().size()))
        broken("more control points in use than read");
}

// The first byte picks the reader and the generation; the rest is the stream.
void readFigureStreams(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    const int op = quint8(data.at(0));
    const int generations[] = {7, 5, 4, 3};
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generations[(op >> 4) & 3]);
    QBuffer buffer;
    buffer.setData(data.mid(1));
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    switch (op % 9) {
    case 0:
    case 1: {
        KwFigureVector list;
        list.setFactory(&fuzzFactory());
        const bool ok = list.read(stream, fileVersion) || list.readVersion4(stream, fileVersion) || list.readVersion3(stream, fileVersion);
        Q_UNUSED(ok);
        for (const KwFigure *figure : list.items())
            checkFigure(figure);
        break;
    }
    case 2: {
        KwTestFigure figure;
        figure.readAnyGeneration(stream, fileVersion);
        checkFigure(&figure);
        break;
    }
    case 3: {
        KwEditData style;
        style.read(stream, fileVersion);
        break;
    }
    case 4: {
        KwControlPointArray points;
        points.readAnyGeneration(stream, fileVersion);
        if (points.size() > data.size())
            broken("more points than bytes");
        break;
    }
    case 5: {
        KwParameter parameter;
        parameter.readAnyGeneration(stream, fileVersion);
        KwEdgeStyle edge;
        edge.read(stream, fileVersion) || edge.readVersion4(stream, fileVersion) || edge.readVersion3(stream, fileVersion);
        break;
    }
    case 6: {
        GADDependency dependency;
        dependency.fromText(QString::fromLatin1(data.mid(1)));
        KwEdgeStyle edge;
        edge.fromText(QString::fromLatin1(data.mid(1)));
        break;
    }
    case 7: {
        KwFigureVector list;
        list.setFactory(&fuzzFactory());
        list.fromRecordText(QString::fromLatin1(data.mid(1)));
        for (const KwFigure *figure : list.items())
            checkFigure(figure);
        break;
    }
    default: {
        KwControlPointArray points;
        points.fromRecordText(QString::fromLatin1(data.mid(1)));
        break;
    }
    }
}

void dropMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

} // namespace

#ifdef KW_FUZZ

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        qInstallMessageHandler(dropMessages);
        return true;
    }();
    Q_UNUSED(quiet);
    readFigureStreams(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}

#else

#include "kwtest.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include "kwteststreams.h"

namespace {

// Well-formed inputs, each with the selector byte of its reader and generation.
QList<QByteArray> fixtures()
{
    fuzzFactory();
    KwFigureVector list;
    list.setFactory(&fuzzFactory());
    for (int type : {1, 13, 25}) {
        KwFigure *figure = fuzzFactory().createFigure(type, false, 0);
        figure->setControlPointPosition(1, KwVector(10, 20));
        GADDependency d;
        d.setLevel(KwLL_ONFIGURE);
        d.setParentID1(0);
        figure->setControlPointDependency(0, d);
        list.append(figure);
    }
    QList<QByteArray> out;
    out << QByteArray(1, char(0x00)) + KwTest::streamBytes([&](QDataStream &s) { list.write(s); });
    RawBytes v4;
    v4.text(QStringLiteral("KwFigureVector")).i16(1).i32(1);
    v4.i32(32702).i16(1).i32(2).i32(2).point(1, 2).point(3, 4, 8).f64(0);
    v4.i32(0).i32(1).u8(0).i32(5).style(false).text(QStringLiteral("/KwFigureVector/"));
    out << QByteArray(1, char(0x20)) + v4.bytes();
    RawBytes v3;
    v3.u16(1).u16(0xFFFF).u16(1).u16(3).raw("CKw");
    v3.u16(1).u8(2).i32(2).point(1, 2).point(3, 4, 8, false).f64(0);
    v3.i32(0).i32(32705).u8(0).i32(5).style(true);
    out << QByteArray(1, char(0x30)) + v3.bytes();
    KwEditData style;
    out << QByteArray(1, char(0x03)) + KwTest::streamBytes([&](QDataStream &s) { style.write(s); });
    out << QByteArray(1, char(0x07)) + list.toRecordText(1).toLatin1();
    out << QByteArray(1, char(0x06)) + QByteArray("8,4,-1,-1,0,0,0,9,1,2,0,1,0.25,0,3,p");
    return out;
}

} // namespace

class TestFigureFuzz : public QObject
{
    Q_OBJECT

private slots:
    void init() { qInstallMessageHandler(dropMessages); }
    void cleanup() { qInstallMessageHandler(nullptr); }

    // Inputs the fuzzer once found faults with.
    void foundInputs()
    {
        // A figure record whose control points read but whose frame is cut short.
        // An old list whose figure stores fewer points than its family makes.
        for (const char *input : {"yDFAKgAAAAAAAAARLA==",
                                  "NwIA//8CNwAA/wEAAQAAAAAAAAcAS15eXl7IQAAAAAAAAAACAAAQQAAK/////3oiCnoiCno4AADq"
                                  "AAAAAAD///+NjY3/AQj/Xl5eXl5eXl5eXl7//////15eXl5eXrc4Xl5eXl5eXl5eXl6Ojo6Ojo6OjgA="})
            readFigureStreams(QByteArray::fromBase64(input));
    }

    void everyCutOfTheFixtures()
    {
        for (const QByteArray &fixture : fixtures()) {
            for (int n = 0; n <= fixture.size(); ++n)
                readFigureStreams(fixture.left(n));
        }
    }

    void seededMutations()
    {
        QRandomGenerator random(20261215);
        const QList<QByteArray> seeds = fixtures();
        for (int round = 0; round < 20000; ++round) {
            QByteArray data = seeds.at(round % seeds.size());
            const int edits = 1 + random.bounded(6);
            for (int e = 0; e < edits; ++e) {
                const int at = 1 + random.bounded(qMax(1, data.size() - 1));
                if (at < data.size())
                    data[at] = char(random.bounded(256));
            }
            // Any reader and generation over the mutated bytes, too.
            if (round % 3 == 0)
                data[0] = char(random.bounded(256));
            readFigureStreams(data);
        }
    }

    void seededRandomInputs()
    {
        QRandomGenerator random(17);
        for (int round = 0; round < 10000; ++round) {
            QByteArray data(random.bounded(200), '\0');
            for (char &c : data)
                c = char(random.bounded(256));
            readFigureStreams(data);
        }
    }
};

KW_TEST_MAIN(TestFigureFuzz)
#include "tst_figurefuzz.moc"

#endif
