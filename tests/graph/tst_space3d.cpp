#include "kwtest.h"

#include "graph/plane/kwaxis5.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

double length(const KwVector3D &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

KwOptionSpace3D defaultOptions()
{
    KwOptionSpace3D o;
    o.setDefaults(0, QStringLiteral("Space"));
    return o;
}

} // namespace

class TestSpace3D : public QObject
{
    Q_OBJECT

private slots:
    void presetsAndRotationsKeepUnitCamera()
    {
        KwOptionSpace3D o = defaultOptions();
        QCOMPARE(std::round(o.vNormal.x * 1e4) / 1e4, 0.5477);
        QCOMPARE(std::round(o.vNormal.z * 1e4) / 1e4, 0.6325);
        for (int preset = 0; preset < 9; ++preset) {
            o.setViewPreset(preset);
            QVERIFY(std::fabs(length(o.vPlaneX) - 1) < 1e-9);
            QVERIFY(std::fabs(length(o.vNormal) - 1) < 1e-9);
        }
        o.rotateAboutX(0.3);
        o.rotateAboutY(-1.1);
        o.rotateAboutZ(2.0);
        QVERIFY(std::fabs(length(o.vPlaneY) - 1) < 1e-9);
        QVERIFY(std::fabs(length(o.vNormal) - 1) < 1e-9);
    }

    void settingsAreClamped()
    {
        QSettings s;
        s.setValue("KwG-Space/shadingOpacity", 5);
        s.setValue("KwG-Space/KeyZoomRatio", 0.5);
        s.sync();
        KwOptionSpace3D o = defaultOptions();
        o.loadSettings(QStringLiteral("KwG-Space"));
        QCOMPARE(int(o.shadingOpacity), 10);
        QCOMPARE(o.KeyZoomRatio, 1.01);
    }

    void streamRoundTripAndAssignKeepsFitFactor()
    {
        KwOptionSpace3D a = defaultOptions();
        a.setViewPreset(3);
        a.xZoom = 7.5;
        a.divisions = 20;
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeOptionSpace3D(out, a);
        }
        KwOptionSpace3D b = defaultOptions();
        QDataStream in(bytes);
        QVERIFY(readOptionSpace3D(in, b));
        QCOMPARE(b.vPlaneY.z, a.vPlaneY.z);
        QCOMPARE(b.xZoom, 7.5);
        QCOMPARE(int(b.divisions), 20);
        QVERIFY(in.atEnd());
        b.fitFactor = 1.8;
        b.assign(a);
        QCOMPARE(b.fitFactor, 1.8);
    }

    void depthOrderAndPicking()
    {
        KwOptionSpace3D o = defaultOptions();
        KwSpace3D space;
        space.setOptions(&o);
        auto *front = static_cast<Kw3DSurfacePolygon *>(space.createElement(2));
        auto *back = static_cast<Kw3DSurfacePolygon *>(space.createElement(2));
        for (auto *p : {front, back}) {
            p->addCorner({0, 0});
            p->addCorner({20, 0});
            p->addCorner({20, 20});
            p->addCorner({0, 20});
        }
        front->depth = 2;
        back->depth = 1;
        space.addElements({front}, 5);
        space.addElements({back}, 6);
        QImage image(30, 30, QImage::Format_ARGB32);
        QPainter painter(&image);
        space.drawElements(&painter);
        painter.end();
        QCOMPARE(space.drawingList().first(), static_cast<Kw3DElement *>(back));
        QCOMPARE(space.elementAt(QPointF(10, 10)), 5);
        QCOMPARE(space.elementAt(QPointF(50, 50)), -1);
        space.clearElements();
        QVERIFY(space.ownedElements().isEmpty());
        QVERIFY(space.drawingList().isEmpty());
    }

    void originCentredScalesAndPicture()
    {
        KwOptionSpace3D o = defaultOptions();
        o.xOpt.Min = QStringLiteral("0");
        o.xOpt.Max = QStringLiteral("100");
        o.Grid.ShowGrid = true;
        o.Grid.showGridxy = true;
        o.Grid.xGridMajorPen = KwPen(QColor(Qt::blue));
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        KwSpace3D space;
        space.layoutWithOptions(QRect(0, 0, 400, 400), &o, &painter);
        const KwVector3D origin = space.project({0, 0, 0});
        QVERIFY(std::fabs(origin.x - 200) < 1e-6 && std::fabs(origin.y - 200) < 1e-6);
        QVERIFY(std::fabs(space.yScale / space.xScale - 5) < 0.5);
        space.zAxis->draw3D(&space);
        int lines = 0;
        for (Kw3DElement *e : space.ownedElements())
            lines += e->kind == 0;
        QCOMPARE(lines, 6);
        space.clearElements();
        space.buildAxisElements();
        space.buildGridPlanes();
        space.addElements(space.ownedElements(), 0);
        space.drawElements(&painter);
        painter.end();
        KwTest::saveImage(image, QStringLiteral("space3d"));
        QVERIFY(!KwTest::inkBox(image).isNull());
    }
};

KW_TEST_MAIN(TestSpace3D)
#include "tst_space3d.moc"
