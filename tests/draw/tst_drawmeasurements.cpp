// The measurements a figure shows in its information tip, drawn with its tool in the
// real window and read as the tip shows them, against values worked out by hand.
#include "kwtest.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "text/annotation/kwannotation.h"

#include <QtCore/QSettings>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <memory>

Q_DECLARE_METATYPE(KwVector)

namespace {

using KwDrawTest::clickAt;
using KwDrawTest::handDrag;
using KwDrawTest::moveTo;
using KwDrawTest::pageOf;

std::unique_ptr<KwDraw> startProgram()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::attractionMode = 2;
    KwDrawSettings::autoPoints = false;
    window->resize(1200, 800);
    window->show();
    return window;
}

// The tip's text as the user reads it.
QString tipText(KwDraw *window)
{
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(window->drawCollection())->annotationRelay();
    if (!relay || !relay->isTipDisplayed())
        return QString();
    auto *tip = dynamic_cast<KwAnnotation *>(relay->tipAnnotation());
    if (!tip)
        return QString();
    QTextDocument shown;
    shown.setHtml(tip->shownHtml());
    return shown.toPlainText();
}

} // namespace

class TestDrawMeasurements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void init()
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }

    void tipShowsTheDrawnMeasurements_data();
    void tipShowsTheDrawnMeasurements();

private:
    KwDrawTest::SilentDialogs m_dialogs;
};

// Page positions in hundredths of a millimetre. The figure is made by a drag from the
// first point to the second, then a click on each further point; it is selected with a
// click at "on" and the pointer rests just below it. The exact values in the comments
// were worked out symbolically; the tip shows them at the decimals of each measurement.
void TestDrawMeasurements::tipShowsTheDrawnMeasurements_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("unit"); // 1 mm, 2 cm, 3 pt, 4 inch
    QTest::addColumn<bool>("snap");
    QTest::addColumn<QList<KwVector>>("points");
    QTest::addColumn<KwVector>("on");
    QTest::addColumn<QString>("expected");

    const QString degree = QString(QChar(0x00B0));
    const QString square = QString(QChar(0x00B2));

    // d = (4, -3) cm: length 5, direction atan(3/4) = 36.869898 degrees.
    QTest::newRow("line") << QStringLiteral("toolLine") << 2 << true
                          << QList<KwVector>{KwVector(3000, 9000), KwVector(7000, 6000)}
                          << KwVector(5000, 7500)
                          << QStringLiteral("(3,9) - (7,6)\n\"Length\" = 5cm\nAngle = 36.87%1").arg(degree);
    // r = 5 cm: 10 pi = 31.415927, 25 pi = 78.539816.
    QTest::newRow("circle") << QStringLiteral("toolCircleCentreRadius") << 2 << true
                            << QList<KwVector>{KwVector(15000, 8000), KwVector(18000, 12000)}
                            << KwVector(18000, 12000)
                            << QStringLiteral("Centre (15,8)\nRadius = 5cm\nCircumference = 31.416cm\n"
                                              "Area = 78.54cm%1").arg(square);
    // r = 5000/2540 = 1.968504 inch; 12.368474; 12.173666 square inches.
    QTest::newRow("circle in inches") << QStringLiteral("toolCircleCentreRadius") << 4 << true
                                      << QList<KwVector>{KwVector(15000, 8000), KwVector(18000, 12000)}
                                      << KwVector(18000, 12000)
                                      << QStringLiteral("Centre (5.91,3.15)\nRadius = 1.969\"\n"
                                                        "Circumference = 12.368\"\nArea = 12.174\"%1").arg(square);
    // a = 4, b = 3 cm: perimeter 4a E(7/16) = 22.103492 (Ramanujan's second form agrees
    // to 1e-9), area 12 pi = 37.699112, e = sqrt(7)/4 = 0.661438, foci 7 +- sqrt(7).
    QTest::newRow("ellipse") << QStringLiteral("toolEllipseBoundingRect") << 2 << true
                             << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 10000)}
                             << KwVector(7000, 4000)
                             << QStringLiteral("Centre (7,7)\nCircumference = 22.103cm\nArea = 37.699cm%1\n"
                                               "Eccentricity = 0.661438\nMajor Axis = 4cm\nMinor Axis = 3cm\n"
                                               "Foci (9.65,7) and (4.35,7)").arg(square);
    // The same in millimetres: 221.034922, 3769.911184, foci 70 +- 26.457513.
    QTest::newRow("ellipse in millimetres") << QStringLiteral("toolEllipseBoundingRect") << 1 << true
                                            << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 10000)}
                                            << KwVector(7000, 4000)
                                            << QStringLiteral("Centre (70,70)\nCircumference = 221.03mm\n"
                                                              "Area = 3769.91mm%1\nEccentricity = 0.661438\n"
                                                              "Major Axis = 40mm\nMinor Axis = 30mm\n"
                                                              "Foci (96.46,70) and (43.54,70)").arg(square);
    // r = 4 cm, the arc the long way from (14,10) to (12.4,6.8): sweep 2 pi - atan(4/3)
    // = 306.869898 degrees, length 21.423560, sector 42.847121, segment 49.247121.
    QTest::newRow("centre arc") << QStringLiteral("toolArcCentre") << 2 << true
                                << QList<KwVector>{KwVector(10000, 10000), KwVector(14000, 10000), KwVector(13000, 6000)}
                                << KwVector(14000, 10000)
                                << QStringLiteral("Centre (10,10)\nRadius 4cm\n\"Length\" = 21.424cm\nStart (14,10)\n"
                                                  "Stop (12.4,6.8)\nCentral Angle = 306.869898%1\n"
                                                  "Sector = 42.847cm%2\nSegment = 49.247cm%2").arg(degree, square);
    // The same in points (1 cm = 28.346457 pt): r 113.385827, length 607.282329,
    // sector 34428.589, segment 39571.128.
    QTest::newRow("centre arc in points") << QStringLiteral("toolArcCentre") << 3 << true
                                          << QList<KwVector>{KwVector(10000, 10000), KwVector(14000, 10000), KwVector(13000, 6000)}
                                          << KwVector(14000, 10000)
                                          << QStringLiteral("Centre (283.46,283.46)\nRadius 113.39pt\n"
                                                            "\"Length\" = 607.28pt\nStart (396.85,283.46)\n"
                                                            "Stop (351.5,192.76)\nCentral Angle = 306.869898%1\n"
                                                            "Sector = 34428.59pt%2\nSegment = 39571.13pt%2").arg(degree, square);
    // Frame 8 by 6 cm, three quarters of it from (11,7) to (7,4): the arc's Bezier form
    // of 0.2 radian steps measures 16.61 (the true length is 16.577619).
    QTest::newRow("elliptical arc") << QStringLiteral("toolArcElliptical") << 2 << true
                                    << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 10000), KwVector(11000, 7000), KwVector(7000, 4000)}
                                    << KwVector(11000, 7000)
                                    << QStringLiteral("Centre (7,7)\nMajor Axis = 4cm\nMinor Axis = 3cm\n\"Length\" = 16.61cm\n"
                                                      "Start (11,7)\nStop (7,4)\nCentral Angle = 270%1\n"
                                                      "Eccentricity = 0.661438").arg(degree);
    // A nearly round frame placed without snapping, at the pixels of these points: it
    // lands 8001 by 7976 wide, e = sqrt(1 - (7976/8001)^2) = 0.0789902; the stop point
    // on the ellipse at parameter 89.8209736 degrees.
    QTest::newRow("nearly round elliptical arc") << QStringLiteral("toolArcElliptical") << 2 << false
                                                 << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 11960), KwVector(11000, 7980), KwVector(7000, 4000)}
                                                 << KwVector(7000, 3990)
                                                 << QStringLiteral("Centre (7,7.98)\nMajor Axis = 4cm\nMinor Axis = 3.988cm\n"
                                                                   "\"Length\" = 6.271cm\nStart (11,7.98)\nStop (7.01,3.99)\n"
                                                                   "Central Angle = 89.820974%1\nEccentricity = 0.07899").arg(degree);
    // 6 by 4 cm.
    QTest::newRow("rectangle") << QStringLiteral("toolRectangle") << 2 << true
                               << QList<KwVector>{KwVector(3000, 3000), KwVector(9000, 7000)}
                               << KwVector(6000, 3000)
                               << QStringLiteral("Height = 4cm\n\"Width\" = 6cm\nPerimeter = 20cm\nArea = 24cm%1").arg(square);
    // A(4,13), B(10,13), C(8,6): a = sqrt(53) = 7.280110, b = sqrt(65) = 8.062258, c = 6;
    // angles acos(4/sqrt(65)) = 60.255119, acos(2/sqrt(53)) = 74.054604, 45.690277; area 21.
    QTest::newRow("triangle") << QStringLiteral("toolTriangleScalene") << 2 << true
                              << QList<KwVector>{KwVector(4000, 13000), KwVector(10000, 13000), KwVector(8000, 6000)}
                              << KwVector(7000, 13000)
                              << QStringLiteral("Sides 7.28cm, 8.06cm & 6cm\nAngles 60.26%1, 74.05%1 & 45.69%1\n"
                                                "Area = 21cm%2").arg(degree, square);
    // Pentagon of circumradius 3 cm: side 6 sin 36 = 3.526712, perimeter 17.633558,
    // area 22.5 sin 72 = 21.398772.
    QTest::newRow("regular pentagon") << QStringLiteral("toolPolygonRegularCentre") << 2 << true
                                      << QList<KwVector>{KwVector(10000, 10000), KwVector(13000, 10000)}
                                      << KwVector(13000, 10000)
                                      << QStringLiteral("Perimeter = 17.634cm\nArea = 21.4cm%1\nAngle Sum = 540%2").arg(square, degree);
}

void TestDrawMeasurements::tipShowsTheDrawnMeasurements()
{
    QFETCH(QString, tool);
    QFETCH(int, unit);
    QFETCH(bool, snap);
    QFETCH(QList<KwVector>, points);
    QFETCH(KwVector, on);
    QFETCH(QString, expected);

    QSettings().setValue(QStringLiteral("Measurement/Length"), unit);
    auto window = startProgram();
    if (!snap)
        GADSettings::attractionMode = 0;
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    QAction *action = window->toolAction(tool);
    QVERIFY(action);
    action->trigger();
    handDrag(canvas, page->toWidget(points.at(0)), page->toWidget(points.at(1)));
    for (int i = 2; i < points.size(); ++i)
        clickAt(canvas, page->toWidget(points.at(i)));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    QCOMPARE(page->figures().size(), 1);
    clickAt(canvas, page->toWidget(on));
    QCOMPARE(page->selection().size(), 1);
    moveTo(canvas, page->toWidget(on) + QPoint(0, 2));
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("measurements_") + tag);
    QCOMPARE(tipText(window.get()), expected);
}

KW_TEST_MAIN(TestDrawMeasurements)
#include "tst_drawmeasurements.moc"
