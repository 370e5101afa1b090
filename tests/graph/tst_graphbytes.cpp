#include "kwtest.h"
#include "kwtestgraph.h"

#include "foundation/record/kwrecord.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

// A graph of several function kinds, changed options and one overlay of each kind,
// with a fixed identifier: what a drawing stores of it must not change by a byte.
void fill(KwGraphWidget &g)
{
    g.setId(QStringLiteral("{5d7a1f0e-3b7c-4a51-9a0e-2f3c4d5e6f70}"));
    const char *texts[] = {"y=x^2-2", "x=sin(y)", "r=2cos(3th)", "(cos(t),sin(2t))", "y<x+1", "y=a*x"};
    for (int i = 0; i < int(sizeof texts / sizeof *texts); ++i) {
        KwFunction5 f;
        f.setOptions(g.scene().options().functionOptions[i]);
        f.options().setEntered(QLatin1String(texts[i]));
        KwTestGraphEdit(g.scene()).functions().append(f);
    }
    KwTestGraphEdit(g.scene()).functions()[1].options().setShowDerivative(true);
    KwTestGraphEdit(g.scene()).options().plane().setAngleSystem(1);
    addRangeAndOverlays(g.scene(), 0, 5);
    g.scene().SetAllChange();
}

QByteArray streamBytes(KwGraphWidget &g)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    g.writeStream(out);
    return bytes;
}

void paintOnce(KwGraphWidget &g)
{
    QImage image(500, 500, QImage::Format_ARGB32);
    QPainter painter(&image);
    g.paintOn(&painter, image.rect());
}

} // namespace

// The stream block and the record text of a fixed graph, before and after it was painted,
// against the files the program wrote before its data moved into a model
// (tests/graph/data/graph_bytes.*), except that painting marks the constant a, which
// y=a*x uses, active. KW_WRITE_GOLDEN=1 writes them instead.
class TestGraphBytes : public QObject
{
    Q_OBJECT

private slots:
    void storedFormsStayByteForByte_data()
    {
        QTest::addColumn<bool>("painted");
        QTest::newRow("as made") << false;
        QTest::newRow("painted") << true;
    }

    void storedFormsStayByteForByte()
    {
        QFETCH(bool, painted);
        KwGraphWidget graph;
        fill(graph);
        if (painted)
            paintOnce(graph);
        const QByteArray stream = streamBytes(graph);
        const QByteArray record = graph.recordText(KwRecord::WriteVerbose).toUtf8();
        const QString base = KwTest::dataPath(QStringLiteral("data/graph_bytes_%1").arg(painted ? "painted" : "made"));
        if (qEnvironmentVariableIsSet("KW_WRITE_GOLDEN")) {
            QFile s(base + QStringLiteral(".bin")), r(base + QStringLiteral(".txt"));
            QVERIFY(s.open(QIODevice::WriteOnly) && r.open(QIODevice::WriteOnly));
            s.write(stream);
            r.write(record);
            return;
        }
        QFile s(base + QStringLiteral(".bin")), r(base + QStringLiteral(".txt"));
        QVERIFY(s.open(QIODevice::ReadOnly) && r.open(QIODevice::ReadOnly));
        QVERIFY(stream.size() > 1000);
        QCOMPARE(stream, s.readAll());
        QCOMPARE(QString::fromUtf8(record), QString::fromUtf8(r.readAll()));

        // Read back into a new graph, the same bytes again.
        KwGraphWidget back;
        QDataStream in(stream);
        QVERIFY(back.readStream(in, KwFileVersion()));
        back.setId(graph.id());
        QCOMPARE(streamBytes(back), stream);
    }
};

KW_TEST_MAIN(TestGraphBytes)
#include "tst_graphbytes.moc"
