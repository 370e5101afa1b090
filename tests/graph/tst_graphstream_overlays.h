/*
 * Builds graphs with known contents and moves them to and from bytes in memory, for tests of
 * storing and reading. A test adds functions with addFunction, lets fillOverlays append the
 * overlays, takes the bytes with streamed and loads them into another graph with readInto. Both
 * directions default to the same QDataStream version and have to be given the same one, because Qt
 * encodes some types differently between versions. The functions are inline, so several test
 * sources can include them.
 */
#pragma once

#include "graph/constants/kwconstantset.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfileversion.h"
#include "kwtestgraph.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtGui/QColor>

// Graphs holding overlays of every kind with values that differ from the defaults, and
// the bytes and record texts they store.
namespace GraphStreamFixture {

// The buffer writes straight into bytes, so the array is complete once writeStream returns.
inline QByteArray streamed(const KwGraphWidget &graph, int version = QDataStream::Qt_4_6)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(version);
    graph.writeStream(out);
    return bytes;
}

// Returns what readStream reports. The data is set before the buffer is opened, as QBuffer ignores
// setData while it is open.
inline bool readInto(KwGraphWidget &graph, const QByteArray &bytes, int version = QDataStream::Qt_4_6)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(version);
    return graph.readStream(in, KwFileVersion());
}

inline void addFunction(KwGraphWidget &graph, const QString &text)
{
    KwFunction5 f;
    // The scene has ten default styles, taken in turn by the number of functions so far: the first
    // function gets style 0, the eleventh (10 % 10) style 0 again. The text belongs to the
    // options, so it is set after they are copied in.
    f.setOptions(graph.scene().options().functionOptions[graph.scene().functions().size() % 10]);
    f.options().setEntered(text);
    KwTestGraphEdit(graph.scene()).functions().append(f);
}

// Pens made here are all dashed; callers vary just colour and width.
inline KwPen pen(const QColor &colour, double points)
{
    KwPen p;
    applyPenStyle(p, int(Qt::DashLine), points, colour, -1);
    return p;
}

// n overlays of each kind; the k-th of a kind carries k in its values.
inline void fillOverlays(KwGraphWidget &graph, int n = 2)
{
    // With n = 2 the f1 and f2 values are 0, 1 or the negatives -1 and -2; a larger n makes the
    // tangent's f1 grow with k. The overlays are allocated here and handed to the scene's lists as
    // pointers; nothing here deletes them.
    for (int k = 0; k < n; ++k) {
        auto *t = new KwTangentLine;
        t->setF1(k);
        t->setPointAt(KwVector(1.5 + k, 2.25));
        t->setPointTo(KwVector(2.5, -3.75 - k));
        t->setStart(KwVector(10, 20 + k));
        t->setStop(KwVector(300, 40));
        // The numbers are set independently and need not agree: the slope is 0.5 + k while the
        // texts speak of 3. A field worked out again instead of read back would therefore differ.
        t->setSlope(0.5 + k);
        t->setIntercept(-1.25);
        t->setDisplayDerivative(QStringLiteral("f'(%1) = 3").arg(k));
        t->setDisplayTangentLine(QStringLiteral("y = 3x - 1"));
        // Holds a character outside ASCII, given as UTF-8 bytes, so the text also tests the string
        // encoding.
        t->setDisplayNormalLine(QString::fromUtf8("y = -x/3 + 2 \xCE\xB8"));
        t->setAt(QStringLiteral("a+%1").arg(k));
        t->setDelta(QStringLiteral("0.5"));
        t->setPen(pen(QColor(10, 20, 30 + k), 1.5));
        t->setNormalPen(pen(QColor(200, 0, 100), 0.75));
        t->setStyle(k % 2);
        t->setNormalStart(KwVector(5, 6));
        t->setNormalStop(KwVector(7, 8 + k));
        t->setNormalSlope(-2);
        t->setNormalIntercept(4.5);
        t->setShowNormal(true);
        t->setShowAngleMark(false);
        graph.scene().derivatives().append(t);

        auto *i = new KwIntegralFunction;
        i->setF1(0);
        // Only the overlay with k = 1 lies between two functions; f2 and the flag below use the
        // same condition and must change together.
        i->setF2(k == 1 ? 1 : -2);
        i->setBetweenTwo(k == 1);
        i->setType(3);
        i->setLow(QStringLiteral("-%1").arg(k + 1));
        i->setHigh(QStringLiteral("pi"));
        i->setDisplayLow(QStringLiteral("-%1").arg(k + 1));
        i->setDisplayHigh(QString(QChar(0x03C0)));
        // Gives 0.666... and 1.666..., which have no exact binary form, so a loss of precision in
        // storing shows.
        i->setDefiniteIntegral(2.0 / 3 + k);
        i->setArea(1.75);
        i->setAreaDifferent(true);
        i->setShowArea(false);
        i->setPen(pen(QColor(0, 128, 0), 2));
        i->setBrush(QBrush(QColor(0, 200, 0, 90)));
        i->setYaxis(k == 0);
        i->setRenderType(5);
        i->setDivisions(QStringLiteral("2d"));
        i->setRotate(k + 1);
        i->setShowEndCaps(false);
        graph.scene().integrals().append(i);

        auto *m = new KwMarkedPoint;
        m->setF1(1);
        // The marker is %1 and ".5" is plain text: "0.5" for k = 0, "1.5" for k = 1.
        m->setX(QStringLiteral("%1.5").arg(k));
        m->setY(QStringLiteral("-2/3"));
        m->setPoiType(26 - k);
        m->options().setStyle(5);
        m->options().setSize(9 + k);
        m->options().setColour(QColor(1, 2, 3));
        m->options().setShowConstruction(true);
        graph.scene().markedPoints().append(m);

        auto *table = new KwTableOfValues;
        table->setF1(0);
        table->setStart(QStringLiteral("pi/6"));
        table->setInc(QStringLiteral("0.25"));
        table->setCount(7 + k);
        table->setAuto(false);
        table->opt().setStyle(2);
        table->opt().setDecimalPlaces(3);
        table->setAnchorLogical(KwVector(-4.5, 3.25));
        table->setSavedAnchorScreen(QPoint(120 + k, 77));
        graph.scene().tables().append(table);

        auto *r = new KwGraphRuler;
        r->setF1(0);
        // The first ruler has -1 as f2 and later ones 1, so both a negative and an ordinary value
        // are stored.
        r->setF2(k == 0 ? -1 : 1);
        r->setX1(QStringLiteral("1"));
        r->setY1(QStringLiteral("%1").arg(k));
        r->setX2(QStringLiteral("4.25"));
        r->setY2(QStringLiteral("-1"));
        r->setPoiType1(24);
        r->setPoiType2(8);
        r->setPoiRef1(3);
        r->setPoiRef2(11 + k);
        r->setParameter1(0.125);
        r->setParameter2(-7.5);
        r->options().setDecimalPlaces(2);
        r->options().setShowLength(false);
        graph.scene().rulers().append(r);

        auto *a = new KwArcLength;
        a->setF1(0);
        a->setAt(QStringLiteral("-1"));
        // Stays an unevaluated expression, "2+0" then "2+1", so the text itself has to survive,
        // not its value.
        a->setDelta(QStringLiteral("2+%1").arg(k));
        a->setPointAt(KwVector(-1, 1));
        a->setPointTo(KwVector(2, 4));
        a->setPoiType(34);
        a->setParameter(0.5);
        a->opt().setArrowStyle(3);
        a->opt().setArrowSize(7);
        graph.scene().arcLengths().append(a);
    }
}

} // namespace GraphStreamFixture
