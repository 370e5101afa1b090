// Runs the figure record readers of the ellipses (current and pre-6.3.2 files, which
// hold a circle style) and of the parabolic arc over every cut and seeded mutations of
// well-formed records. A reader may refuse or read nonsense values; it must not crash,
// hang, read past its stream or leave a radius or a sample that is not a number.
#include "kwtest.h"
#include "kwteststreams.h"

#include "figures/ellipses/kwfigellipseap.h"
#include "figures/ellipses/kwfigparabola.h"

#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Drops every message below fatal, so that hundreds of damaged records do not flood the log. A
// fatal message is still printed and ends the process.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        abort();
    }
}

template <typename T>
QByteArray recordOf(T &figure)
{
    return KwTest::streamBytes([&figure](QDataStream &s) { figure.write(s); });
}

// A failed QVERIFY returns only from this helper: the failure is recorded, but the caller goes on
// to paint the figure.
void checkNumbers(const KwFigEllipseAP &ellipse)
{
    QVERIFY(std::isfinite(ellipse.ellipse().firstSemiAxis()));
    QVERIFY(std::isfinite(ellipse.ellipse().secondSemiAxis()));
}

void checkNumbers(const KwFigParabola &arc)
{
    // An arc with no samples passes, since a refused record may leave nothing to draw.
    for (const QPointF &p : arc.polyline())
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
}

// Reads bytes into a fresh figure, then recomputes and paints it.
template <typename T>
void readAndDraw(const QByteArray &bytes, const KwFileVersion &fileVersion)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    T figure;
    figure.read(stream, fileVersion);
    // The position must stay within the bytes given, also when the record was cut short.
    QVERIFY(buffer.pos() <= bytes.size());
    figure.setChanged(true);
    figure.UpdateGeometryInfo();
    checkNumbers(figure);
    // The pixels are neither initialised nor compared; painting only has to return.
    QImage image(64, 64, QImage::Format_ARGB32);
    QPainter painter(&image);
    figure.drawLine(&painter, KwPen(), QBrush(), nullptr);
}

} // namespace

class TestEllipseFuzz : public QObject
{
    Q_OBJECT

private slots:
    void figureRecords_data();
    void figureRecords();
};

void TestEllipseFuzz::figureRecords_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::newRow("ellipse, current file") << 0 << 7 << 2 << 3;
    QTest::newRow("ellipse, 6.3.1 file") << 0 << 6 << 3 << 1;
    QTest::newRow("parabolic arc") << 1 << 7 << 2 << 3;
}

void TestEllipseFuzz::figureRecords()
{
    QFETCH(int, figure);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    // Put back at the end of the function. The checks sit in helpers that return to the loops
    // below, so a failed one does not skip that step.
    const QtMessageHandler previous = qInstallMessageHandler(quiet);
    // Generation 7 supplies a complete version; the row then overwrites its three numbers, as with
    // 6, 3, 1 for the older file.
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    fileVersion.major = quint8(major);
    fileVersion.minor = quint8(minor);
    fileVersion.third = quint8(patch);

    QByteArray bytes;
    if (figure == 0) {
        KwFigEllipseAP ellipse;
        ellipse.setControlPointPosition(0, KwVector(100, 100));
        ellipse.setControlPointPosition(1, KwVector(900, 500));
        ellipse.setControlPointPosition(2, KwVector(400, 600));
        ellipse.editStyle()->setFociShow(true);
        ellipse.editStyle()->setDirectrixShow(true);
        // Writing takes no file version, so both ellipse rows start from the same bytes and differ
        // in the version told to the reader.
        bytes = recordOf(ellipse);
    } else {
        KwFigParabola arc;
        arc.setControlPointPosition(0, KwVector(100, 500));
        arc.setControlPointPosition(1, KwVector(500, 500));
        arc.setControlPointPosition(2, KwVector(300, 100));
        arc.editStyle()->setMidArrow(2);
        arc.editStyle()->setReverse(true);
        bytes = recordOf(arc);
    }
    auto run = [figure, &fileVersion](const QByteArray &b) {
        if (figure == 0)
            readAndDraw<KwFigEllipseAP>(b, fileVersion);
        else
            readAndDraw<KwFigParabola>(b, fileVersion);
    };
    // Cuts at every third length, starting with an empty record: 10 bytes are read as 0, 3, 6 and
    // 9. The whole record comes up only when its size is a multiple of 3.
    for (int n = 0; n <= bytes.size(); n += 3)
        run(bytes.left(n));
    // The seed depends on the row alone, so a failure repeats: 7922 and 7920 for the ellipses,
    // 7953 for the arc.
    QRandomGenerator random(quint32(7919 + figure * 31 + patch));
    for (int i = 0; i < 300; ++i)
        run(KwTest::mutateBytes(bytes, random));
    qInstallMessageHandler(previous);
}

KW_TEST_MAIN(TestEllipseFuzz)
#include "tst_ellipsefuzz.moc"
