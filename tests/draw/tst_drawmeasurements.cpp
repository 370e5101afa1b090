// The measurements a figure shows in its information tip or writes on the page, drawn
// with its tool in the real window and read as shown, against values worked out by hand.
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwrecordingdevice.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "text/annotation/kwannotation.h"

#include <QtCore/QSettings>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(KwVector)

namespace {

using KwDrawTest::clickAt;
using KwDrawTest::handDrag;
using KwDrawTest::moveTo;
using KwDrawTest::pageOf;
using KwDrawTest::tipOfFigureAt;
using KwDrawTest::writtenIn;

std::unique_ptr<KwDraw> startProgram()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(2);
    KwDrawSettings::autoPoints = false;
    window->resize(1200, 800);
    window->show();
    return window;
}

// A rounded rectangle dragged out by hand on the window's page from one corner to the
// other, the select tool taken again after it: the page's one figure, or null.
KwFigure *drawRoundedRectangle(KwDraw *window, const KwVector &from, const KwVector &to)
{
    KwDrawWidget *page = pageOf(window);
    window->toolAction(QStringLiteral("toolRectangleRounded"))->trigger();
    handDrag(window->drawCollection(), page->toWidget(from), page->toWidget(to));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    return page->figures().size() == 1 ? page->figures().at(0) : nullptr;
}

// Types into the shown line edits of these names, picks the items whose data are given in
// the combo boxes of these names, clicks the buttons of these names, then types keys into
// the fields of the keyed list in turn, each left with Tab, and presses OK; a dialog given
// nothing is cancelled.
class TypingDialogs : public KwDrawTest::SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (texts.isEmpty() && choices.isEmpty() && clicks.isEmpty() && keyed.isEmpty())
            return QDialog::Rejected;
        dialog->show();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            auto *edit = KwDrawTest::shownChild<QLineEdit>(dialog, it.key());
            QTEST_ASSERT(edit);
            edit->setText(it.value());
        }
        for (auto it = choices.cbegin(); it != choices.cend(); ++it) {
            auto *combo = KwDrawTest::shownChild<QComboBox>(dialog, it.key());
            QTEST_ASSERT(combo && combo->findData(it.value()) >= 0);
            combo->setCurrentIndex(combo->findData(it.value()));
        }
        for (const QString &name : qAsConst(clicks)) {
            auto *button = KwDrawTest::shownChild<QAbstractButton>(dialog, name);
            QTEST_ASSERT(button);
            button->click();
        }
        // A field is left, and its entry taken, only in the active window.
        if (!keyed.isEmpty()) {
            dialog->activateWindow();
            QTEST_ASSERT(QTest::qWaitForWindowActive(dialog));
        }
        for (const auto &entry : qAsConst(keyed)) {
            auto *edit = KwDrawTest::shownChild<QLineEdit>(dialog, entry.first);
            QTEST_ASSERT(edit);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, entry.second);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        texts.clear();
        choices.clear();
        clicks.clear();
        keyed.clear();
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QTEST_ASSERT(box);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog->result();
    }
    QMap<QString, QString> texts;
    QMap<QString, int> choices;
    QStringList clicks;
    QList<QPair<QString, QString>> keyed;
};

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
    void angleMarkWritesTheAngleOfItsLines_data();
    void angleMarkWritesTheAngleOfItsLines();
    void dimensionWritesTheScaledLength_data();
    void dimensionWritesTheScaledLength();
    void bearingShowsTheTypedDirection_data();
    void bearingShowsTheTypedDirection();
    void triangleTakesTheTypedMeasures_data();
    void triangleTakesTheTypedMeasures();
    void collapsedTriangleShowsItsOwnMeasures();
    void turnedArcThroughThreePointsOnALineKeepsACircle();
    void threePointArcIsDrawnThroughItsPoints_data();
    void threePointArcIsDrawnThroughItsPoints();
    void lineEndsOnTheCrossingOfAnEllipticalArc_data();
    void lineEndsOnTheCrossingOfAnEllipticalArc();
    void lineStartsOnEachCrossingOfAnEllipseAndACircle_data();
    void lineStartsOnEachCrossingOfAnEllipseAndACircle();
    void roundedRectangleKeepsItsRadiusThroughDrags_data();
    void roundedRectangleKeepsItsRadiusThroughDrags();
    void roundedRectangleRadiusHandleLiesOnItsFirstEdge_data();
    void roundedRectangleRadiusHandleLiesOnItsFirstEdge();
    void roundedRectangleTakesTheRadiusItsHandleIsDraggedTo_data();
    void roundedRectangleTakesTheRadiusItsHandleIsDraggedTo();
    void roundedRectangleDragUndoneKeepsItsRadius_data();
    void roundedRectangleDragUndoneKeepsItsRadius();

private:
    TypingDialogs m_dialogs;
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
    // The inch mark reads as the double prime: a plain double quote would open a text.
    const QString inch = QString(QChar(0x2033));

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
                                      << QStringLiteral("Centre (5.91,3.15)\nRadius = 1.969%2\n"
                                                        "Circumference = 12.368%2\nArea = 12.174%2%1")
                                             .arg(square, inch);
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
    // Foci (4,7) and (10,7), the point (12,7) at the end of the axis: a = 5, b = sqrt(25 - 9)
    // = 4, the ellipse of the frame above at the scale 5/4: perimeter 28.361667, area
    // 20 pi = 62.831853, e = 3/5.
    QTest::newRow("ellipse by foci through its vertex") << QStringLiteral("toolEllipseFoci") << 2 << true
                                                        << QList<KwVector>{KwVector(4000, 7000), KwVector(10000, 7000), KwVector(12000, 7000)}
                                                        << KwVector(12000, 7000)
                                                        << QStringLiteral("Centre (7,7)\nCircumference = 28.362cm\nArea = 62.832cm%1\n"
                                                                          "Eccentricity = 0.6\nMajor Axis = 5cm\nMinor Axis = 4cm\n"
                                                                          "Foci (10,7) and (4,7)").arg(square);
    // The point (12,7.5) near it: a = (sqrt(64.25) + sqrt(4.25)) / 2 = 5.038581, b =
    // sqrt(a^2 - 9) = 4.048123, perimeter 28.631579, area 64.078430, e = 3/a = 0.595406.
    QTest::newRow("ellipse by foci through a point near its vertex") << QStringLiteral("toolEllipseFoci") << 2 << true
                                                                     << QList<KwVector>{KwVector(4000, 7000), KwVector(10000, 7000), KwVector(12000, 7500)}
                                                                     << KwVector(12000, 7500)
                                                                     << QStringLiteral("Centre (7,7)\nCircumference = 28.632cm\nArea = 64.078cm%1\n"
                                                                                       "Eccentricity = 0.595406\nMajor Axis = 5.039cm\nMinor Axis = 4.048cm\n"
                                                                                       "Foci (10,7) and (4,7)").arg(square);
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
    // Frame 8 by 6 cm, three quarters of it from (11,7) to (7,4): the integral of
    // sqrt(16 sin^2 t + 9 cos^2 t) over 0 .. 3 pi / 2 is 16.577619 (the arc's Bezier form
    // of 0.2 radian steps bulges out and measured 16.61).
    QTest::newRow("elliptical arc") << QStringLiteral("toolArcElliptical") << 2 << true
                                    << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 10000), KwVector(11000, 7000), KwVector(7000, 4000)}
                                    << KwVector(11000, 7000)
                                    << QStringLiteral("Centre (7,7)\nMajor Axis = 4cm\nMinor Axis = 3cm\n\"Length\" = 16.578cm\n"
                                                      "Start (11,7)\nStop (7,4)\nCentral Angle = 270%1\n"
                                                      "Eccentricity = 0.661438").arg(degree);
    // The same in inches: 6.526622, semi-axes 1.574803 and 1.181102.
    QTest::newRow("elliptical arc in inches") << QStringLiteral("toolArcElliptical") << 4 << true
                                              << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 10000), KwVector(11000, 7000), KwVector(7000, 4000)}
                                              << KwVector(11000, 7000)
                                              << QStringLiteral("Centre (2.76,2.76)\nMajor Axis = 1.575%2\nMinor Axis = 1.181%2\n"
                                                                "\"Length\" = 6.527%2\nStart (4.33,2.76)\nStop (2.76,1.57)\n"
                                                                "Central Angle = 270%1\nEccentricity = 0.661438")
                                                     .arg(degree, inch);
    // A nearly round frame placed without snapping, at the pixels of these points: it
    // lands 8001 by 7976 wide, e = sqrt(1 - (7976/8001)^2) = 0.0789902; the stop point
    // on the ellipse at parameter 89.8209736 degrees, so the arc is 6.261657 long.
    QTest::newRow("nearly round elliptical arc") << QStringLiteral("toolArcElliptical") << 2 << false
                                                 << QList<KwVector>{KwVector(3000, 4000), KwVector(11000, 11960), KwVector(11000, 7980), KwVector(7000, 4000)}
                                                 << KwVector(7000, 3990)
                                                 << QStringLiteral("Centre (7,7.98)\nMajor Axis = 4cm\nMinor Axis = 3.988cm\n"
                                                                   "\"Length\" = 6.262cm\nStart (11,7.98)\nStop (7.01,3.99)\n"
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
        GADSettings::setAttractionMode(0);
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
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(on), QStringLiteral("measurements_") + KwTest::rowTag());
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(tip, expected);
}

// Two lines from the vertex (5,10): one to the right, one turned to the typed angle in
// its properties dialog; the mark made with one click in the angle, or beyond the
// vertex in the reflex angle, given its decimals in its own dialog. The exact values in
// the comments are rounded at the label's decimals, halves up as the labels round.
void TestDrawMeasurements::angleMarkWritesTheAngleOfItsLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reflex");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<KwVector>("endDraggedTo"); // the turned line's end, afterwards
    QTest::addColumn<QString>("expected");

    const KwVector stays(0, 0);
    const QString degree = QString(QChar(0x00B0));
    // Half of 45, 22.5, whole: 23; 29.5: 30.
    QTest::newRow("22.5 degrees") << QStringLiteral("22.5") << false << QStringLiteral("0") << stays
                                  << QStringLiteral("23") + degree;
    QTest::newRow("29.5 degrees") << QStringLiteral("29.5") << false << QStringLiteral("0") << stays
                                  << QStringLiteral("30") + degree;
    // 12.25 and 37.75 to one place: 12.3 and 37.8.
    QTest::newRow("12.25 degrees to one place") << QStringLiteral("12.25") << false << QStringLiteral("1")
                                                << stays << QStringLiteral("12.3") + degree;
    QTest::newRow("37.75 degrees to one place") << QStringLiteral("37.75") << false << QStringLiteral("1")
                                                << stays << QStringLiteral("37.8") + degree;
    // 360 - 0.5 = 359.5: whole 360, to eight places 359.5.
    QTest::newRow("reflex of 0.5 degrees") << QStringLiteral("0.5") << true << QStringLiteral("0") << stays
                                           << QStringLiteral("360") + degree;
    QTest::newRow("reflex of 0.5 degrees to eight places") << QStringLiteral("0.5") << true
                                                           << QStringLiteral("8") << stays
                                                           << QStringLiteral("359.5") + degree;
    // 360 - 160 = 200.
    QTest::newRow("reflex of 160 degrees to eight places") << QStringLiteral("160") << true
                                                           << QStringLiteral("8") << stays
                                                           << QStringLiteral("200") + degree;
    // The end dragged to (9,7): the 3-4-5 angle atan(3/4) = 36.869898 degrees, 36.87; its
    // reflex 323.130102, 323.13.
    QTest::newRow("line dragged to a 3-4-5 angle") << QStringLiteral("45") << false << QStringLiteral("2")
                                                   << KwVector(9000, 7000) << QStringLiteral("36.87") + degree;
    QTest::newRow("line dragged to a 3-4-5 reflex angle") << QStringLiteral("45") << true
                                                          << QStringLiteral("2") << KwVector(9000, 7000)
                                                          << QStringLiteral("323.13") + degree;
}

void TestDrawMeasurements::angleMarkWritesTheAngleOfItsLines()
{
    QFETCH(QString, typed);
    QFETCH(bool, reflex);
    QFETCH(QString, decimals);
    QFETCH(KwVector, endDraggedTo);
    QFETCH(QString, expected);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector vertex(5000, 10000);
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    handDrag(canvas, page->toWidget(vertex), page->toWidget(KwVector(12000, 10000)));
    handDrag(canvas, page->toWidget(vertex), page->toWidget(KwVector(10000, 5000)));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *turned = page->figures().at(1);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({turned});
    m_dialogs.texts.insert(QStringLiteral("angle"), typed);
    page->editFigureProperties();

    const double half = typed.toDouble() / 2.0 / 57.29577951;
    const QPointF bisector(std::cos(half), -std::sin(half));
    const QPointF click = QPointF(page->toWidget(vertex)) + bisector * (reflex ? -50.0 : 50.0);
    window->toolAction(QStringLiteral("toolAngleOneClick"))->trigger();
    clickAt(canvas, click.toPoint());
    QCOMPARE(page->figures().size(), 3);
    auto *mark = qobject_cast<KwFigAngleMark *>(page->figures().at(2));
    QVERIFY(mark);
    QCOMPARE(mark->style().quadrant() < 0, reflex);

    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({mark});
    m_dialogs.texts.insert(QStringLiteral("decimalPlaces"), decimals);
    page->editFigureProperties();
    if (endDraggedTo.length() > 0.0) {
        page->setSelection({turned});
        handDrag(canvas, page->toWidget(turned->controlPoints().position(1)), page->toWidget(endDraggedTo));
        QVERIFY((turned->controlPoints().position(1) - endDraggedTo).length() < 1e-9);
    }
    page->setSelection({});

    const QPoint label = page->toWidget(mark->controlPoints().position(2));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("anglemark_") + KwTest::rowTag());
    QCOMPARE(writtenIn(canvas, QRect(label - QPoint(60, 30), QSize(120, 60))), expected);
}

// A dimension dragged between two points of the page and placed by a click beside them,
// then given the drawing's scale and unit and its decimals in its dialog. The exact values
// are the scaled lengths rounded at the decimals, halves up.
void TestDrawMeasurements::dimensionWritesTheScaledLength_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("unit"); // 1 mm, 2 cm, 6 m
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QList<KwVector>>("points");
    QTest::addColumn<QString>("expected");

    // 1.5 cm at 1:5 is 7.5 cm, 0.075 m: 0.08.
    QTest::newRow("1.5 cm at 1:5 in metres") << QStringLiteral("1:5") << 6 << QStringLiteral("2")
                                             << QList<KwVector>{KwVector(2000, 5000), KwVector(3500, 5000),
                                                                KwVector(2500, 4000)}
                                             << QStringLiteral("0.08");
    // 15.5 cm is 0.155 m: 0.16.
    QTest::newRow("15.5 cm in metres") << QStringLiteral("1:1") << 6 << QStringLiteral("2")
                                       << QList<KwVector>{KwVector(2000, 5000), KwVector(17500, 5000),
                                                          KwVector(8000, 4000)}
                                       << QStringLiteral("0.16");
    // 1.5 cm at 1:10 is 0.15 m: 0.2 to one place.
    QTest::newRow("1.5 cm at 1:10 in metres to one place") << QStringLiteral("1:10") << 6 << QStringLiteral("1")
                                                           << QList<KwVector>{KwVector(2000, 5000),
                                                                              KwVector(3500, 5000),
                                                                              KwVector(2500, 4000)}
                                                           << QStringLiteral("0.2");
    // A slope of 1 in 3 from (2,12) to (8,10): sqrt(40) = 6.324555 cm, 63.245553 mm.
    QTest::newRow("slope of 1 in 3 in millimetres") << QStringLiteral("1:1") << 1 << QStringLiteral("2")
                                                    << QList<KwVector>{KwVector(2000, 12000), KwVector(8000, 10000),
                                                                       KwVector(4000, 9000)}
                                                    << QStringLiteral("63.25");
}

void TestDrawMeasurements::dimensionWritesTheScaledLength()
{
    QFETCH(QString, scale);
    QFETCH(int, unit);
    QFETCH(QString, decimals);
    QFETCH(QList<KwVector>, points);
    QFETCH(QString, expected);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolDimension"))->trigger();
    handDrag(canvas, page->toWidget(points.at(0)), page->toWidget(points.at(1)));
    clickAt(canvas, page->toWidget(points.at(2)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *dimension = page->figures().at(0);
    QVERIFY((dimension->controlPoints().position(1) - points.at(1)).length() < 1e-9);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({dimension});
    m_dialogs.texts.insert(QStringLiteral("scale"), scale);
    m_dialogs.texts.insert(QStringLiteral("decimalPlaces"), decimals);
    m_dialogs.choices.insert(QStringLiteral("unit"), unit);
    page->editFigureProperties();
    page->setSelection({});

    // The text stands half its height beside the middle of the dimension line.
    const GADRectangle frame(points.at(0), points.at(1), points.at(2));
    const QPoint middle = page->toWidget((frame.corner(2) + frame.corner(3)) * 0.5);
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("dimension_") + KwTest::rowTag());
    QCOMPARE(writtenIn(canvas, QRect(middle - QPoint(60, 30), QSize(120, 60))), expected);
}

// A bearing dragged east from (8,8), then given a direction by its compass point and a
// style in its dialog; the tip of the selected bearing shows it. The compass points lie
// 22.5 degrees apart: the bearings are rounded to whole degrees, halves up.
void TestDrawMeasurements::bearingShowsTheTypedDirection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("expected");

    const QString degree = QString(QChar(0x00B0));
    // 22.5: 023.
    QTest::newRow("NNE as a true bearing") << QStringLiteral("NNE") << QStringLiteral("trueBearing")
                                           << QStringLiteral("023") + degree;
    // 292.5: 293.
    QTest::newRow("WNW as a true bearing") << QStringLiteral("WNW") << QStringLiteral("trueBearing")
                                           << QStringLiteral("293") + degree;
    // 202.5: 203, 23 west of south.
    QTest::newRow("SSW as a relative bearing") << QStringLiteral("SSW") << QStringLiteral("relativeBearing")
                                               << QStringLiteral("S 23%1W").arg(degree);
}

void TestDrawMeasurements::bearingShowsTheTypedDirection()
{
    QFETCH(QString, typed);
    QFETCH(QString, style);
    QFETCH(QString, expected);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector origin(8000, 8000);
    window->toolAction(QStringLiteral("toolBearings"))->trigger();
    handDrag(canvas, page->toWidget(origin), page->toWidget(origin + KwVector(3000, 0)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *bearing = page->figures().at(0);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({bearing});
    m_dialogs.texts.insert(QStringLiteral("bearingString"), typed);
    m_dialogs.clicks << style;
    page->editFigureProperties();
    page->setSelection({});

    const KwVector on = (bearing->controlPoints().position(0) + bearing->controlPoints().position(1)) * 0.5;
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(on), QStringLiteral("bearing_") + KwTest::rowTag());
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(tip, expected);
}

// A triangle drawn with its tool, cleared in its dialog with Reset and given three
// measures typed field by field (angles A, B, C are "angle_1" to "angle_3", sides a, b, c
// "side_1" to "side_3"); on OK vertex A stays, C lies along the page's x axis from it and
// B above. Data that fit no single triangle leave the triangle as drawn: sides 7.07, 5 and
// 5, angles 90, 45 and 45, area 12.5.
void TestDrawMeasurements::triangleTakesTheTypedMeasures_data()
{
    QTest::addColumn<QStringList>("typed"); // field name, text, in typing order
    QTest::addColumn<QString>("expected");

    const QString degree = QString(QChar(0x00B0));
    const QString square = QString(QChar(0x00B2));
    const QString asDrawn = QStringLiteral("Sides 7.07cm, 5cm & 5cm\nAngles 90%1, 45%1 & 45%1\nArea = 12.5cm%2")
                                .arg(degree, square);
    // acos(4/5) = 36.869898 at the base, 180 - 2 acos(4/5) = 106.260205 at the apex; area 12.
    QTest::newRow("three sides 5, 5 and 8")
        << QStringList{"side_1", "5", "side_2", "5", "side_3", "8"}
        << QStringLiteral("Sides 5cm, 5cm & 8cm\nAngles 36.87%1, 36.87%1 & 106.26%1\nArea = 12cm%2").arg(degree, square);
    // One isosceles triangle: B = 30, C = 120, c = 5 sqrt(3) = 8.660254, area 25 sqrt(3) / 4.
    QTest::newRow("angle A 30 with a and b 5")
        << QStringList{"angle_1", "30", "side_1", "5", "side_2", "5"}
        << QStringLiteral("Sides 5cm, 5cm & 8.66cm\nAngles 30%1, 30%1 & 120%1\nArea = 10.83cm%2").arg(degree, square);
    // The obtuse angle facing the shorter side, and an angle beyond 180 between two sides.
    QTest::newRow("angle A 100 with a 8 and b 8.1")
        << QStringList{"angle_1", "100", "side_1", "8", "side_2", "8.1"} << asDrawn;
    QTest::newRow("angle A 200 between b 4 and c 5")
        << QStringList{"angle_1", "200", "side_2", "4", "side_3", "5"} << asDrawn;
}

void TestDrawMeasurements::triangleTakesTheTypedMeasures()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, expected);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector a(4000, 12000);
    window->toolAction(QStringLiteral("toolTriangleScalene"))->trigger();
    handDrag(canvas, page->toWidget(a), page->toWidget(a + KwVector(5000, 0)));
    clickAt(canvas, page->toWidget(a + KwVector(0, -5000)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *triangle = page->figures().at(0);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({triangle});
    m_dialogs.clicks << QStringLiteral("reset");
    for (int i = 0; i + 1 < typed.size(); i += 2)
        m_dialogs.keyed << qMakePair(typed.at(i), typed.at(i + 1));
    page->editFigureProperties();
    page->setSelection({});

    const KwVector on = (triangle->controlPoints().position(0) + triangle->controlPoints().position(2)) * 0.5;
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(on), QStringLiteral("solved_triangle_") + KwTest::rowTag());
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(tip, expected);
}

// A triangle A(4,12) B(9,12) C(4,7), then B dragged onto A: the tip shows the segment
// that is left, AC twice and no third side, angle or area, not the measures of the
// triangle of the drag's last step before.
void TestDrawMeasurements::collapsedTriangleShowsItsOwnMeasures()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const KwVector a(4000, 12000), b(9000, 12000);
    window->toolAction(QStringLiteral("toolTriangleScalene"))->trigger();
    handDrag(canvas, page->toWidget(a), page->toWidget(b));
    clickAt(canvas, page->toWidget(KwVector(4000, 7000)));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *triangle = page->figures().at(0);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({triangle});
    handDrag(canvas, page->toWidget(b), page->toWidget(a));
    QVERIFY(KwDrawTest::near(triangle->controlPoints().position(1), a, 1e-6));
    page->setSelection({});

    const KwVector on = (triangle->controlPoints().position(0) + triangle->controlPoints().position(2)) * 0.5;
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(on), QStringLiteral("collapsed_triangle"));
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(tip, QStringLiteral("Sides 5cm, 5cm & 0cm\nAngles 0%1, 0%1 & 0%1\nArea = 0cm%2")
                                        .arg(QChar(0x00B0), QChar(0x00B2)));
}

// An arc through three points on a line has no circle of its own: the third point moved
// by (2, 2.2) mm gives one. Turned a quarter with the rotate icon the points lie on a
// line again, only rounded off it by the turn, and take a circle the same way, not the
// circle of that rounding (radius 8.8e15 cm, length 0). Values worked out symbolically.
void TestDrawMeasurements::turnedArcThroughThreePointsOnALineKeepsACircle()
{
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolArcThreePoint"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(6000, 10000)), page->toWidget(KwVector(14000, 10000)));
    clickAt(canvas, page->toWidget(KwVector(10000, 10000)));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    QCOMPARE(page->figures().size(), 1);
    KwFigure *arc = page->figures().at(0);
    const QString degree = QString(QChar(0x00B0));
    const QString square = QString(QChar(0x00B2));
    // Centre (10, -26.162727), radius 36.383277, 12.623785 degrees.
    QCOMPARE(tipOfFigureAt(window.get(), page->toWidget(KwVector(7000, 10000)), QStringLiteral("arc_on_a_line")),
             QStringLiteral("Centre (10,-26.16)\nRadius 36.383cm\n\"Length\" = 8.016cm\nStart (6,10)\n"
                            "Stop (14,10)\nCentral Angle = 12.623785%1\nSector = 145.828cm%2\n"
                            "Segment = 1.177cm%2").arg(degree, square));

    page->setSelection({arc});
    KwDrawTest::dragRotateIcon(window.get(), 90);
    // The turn puts the points upright on x = 98.32 mm.
    const QList<KwVector> turned{KwVector(9832, 6388), KwVector(9832, 14388), KwVector(9832, 10388)};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(KwDrawTest::near(arc->controlPoints().position(i), turned.at(i), 0.5), qPrintable(QString::number(i)));
    // Through (98.32, 63.88), (98.32, 143.88) and (100.32, 106.08) mm: centre
    // (-29.947, 10.388), radius 39.979605, 11.484216 degrees.
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(KwVector(9832, 8000)), QStringLiteral("arc_on_a_line_turned"));
    QCOMPARE(tip, QStringLiteral("Centre (-29.95,10.39)\nRadius 39.98cm\n\"Length\" = 8.013cm\nStart (9.83,6.39)\n"
                                 "Stop (9.83,14.39)\nCentral Angle = 11.484216%1\nSector = 160.186cm%2\n"
                                 "Segment = 1.07cm%2").arg(degree, square));
}

// The arc through the three clicked points (page positions), perhaps turned, drawn with
// nothing selected: ink lies on every point of the arc ("on", worked out by hand) and none
// on the rest of its circle or its chord ("off").
void TestDrawMeasurements::threePointArcIsDrawnThroughItsPoints_data()
{
    QTest::addColumn<QList<KwVector>>("clicked");
    QTest::addColumn<double>("turn"); // degrees with the rotate icon afterwards
    QTest::addColumn<QList<KwVector>>("on");
    QTest::addColumn<QList<KwVector>>("off");
    // Centre (10,10) cm, radius 5: from (13,14) round by the right to (7,6); the other
    // half, through (5,10), stays blank.
    QTest::newRow("half circle") << QList<KwVector>{KwVector(13000, 14000), KwVector(7000, 6000), KwVector(15000, 10000)} << 0.0
                                 << QList<KwVector>{KwVector(13000, 14000), KwVector(15000, 10000), KwVector(7000, 6000),
                                                    KwVector(14330, 12500), KwVector(10000, 5000), KwVector(13536, 6464)}
                                 << QList<KwVector>{KwVector(10000, 15000), KwVector(5000, 10000), KwVector(6464, 13536),
                                                    KwVector(10000, 10000)};
    // Centre (10, 4) cm, radius 5: the short way from (6,7) through (10,9) to (14,7).
    QTest::newRow("shallow arc below its chord")
        << QList<KwVector>{KwVector(6000, 7000), KwVector(14000, 7000), KwVector(10000, 9000)} << 0.0
        << QList<KwVector>{KwVector(6000, 7000), KwVector(10000, 9000), KwVector(14000, 7000), KwVector(7000, 8000),
                           KwVector(13000, 8000)}
        << QList<KwVector>{KwVector(10000, 7000), KwVector(10000, -1000), KwVector(5000, 4000)};
    // On a line: the third point moved by (2, 2.2) mm gives the circle of centre
    // (10, -26.162727) cm and radius 36.383277, whose arc passes 2.2 mm below the middle
    // of the chord.
    const QList<KwVector> onALine{KwVector(6000, 10000), KwVector(14000, 10000), KwVector(10000, 10000)};
    QTest::newRow("three points on a line")
        << onALine << 0.0 << QList<KwVector>{KwVector(6000, 10000), KwVector(14000, 10000), KwVector(10000, 10220.55)}
        << QList<KwVector>{KwVector(10000, 9900)};
    // Turned a quarter they lie on x = 98.32 mm from y = 63.88 to 143.88; the circle of
    // the moved third point, centre (-29.947, 10.388) cm and radius 39.979605, passes 2 mm
    // right of the middle of their chord.
    QTest::newRow("three points on a line, turned a quarter")
        << onALine << 90.0 << QList<KwVector>{KwVector(9832, 6388), KwVector(9832, 14388), KwVector(10032.6, 10388)}
        << QList<KwVector>{KwVector(9832, 10388)};
}

void TestDrawMeasurements::threePointArcIsDrawnThroughItsPoints()
{
    QFETCH(QList<KwVector>, clicked);
    QFETCH(double, turn);
    QFETCH(QList<KwVector>, on);
    QFETCH(QList<KwVector>, off);
    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolArcThreePoint"))->trigger();
    for (const KwVector &p : qAsConst(clicked))
        clickAt(canvas, page->toWidget(p));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    QCOMPARE(page->figures().size(), 1);
    if (turn != 0.0) {
        page->setSelection({page->figures().at(0)});
        KwDrawTest::dragRotateIcon(window.get(), turn);
    }
    page->setSelection({});
    moveTo(canvas, QPoint(4, 4));
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("three_point_arc_") + KwTest::rowTag());
    // Dark pixels within 2 pixels of a page point (the grid is pale).
    const auto inked = [&](const KwVector &p) {
        const QPoint c = page->toWidget(p);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (shown.rect().contains(c + QPoint(dx, dy)) && qGray(shown.pixel(c + QPoint(dx, dy))) < 100)
                    return true;
        return false;
    };
    for (const KwVector &p : qAsConst(on))
        QVERIFY2(inked(p), qPrintable(QStringLiteral("no ink at (%1, %2)").arg(p.x).arg(p.y)));
    for (const KwVector &p : qAsConst(off))
        QVERIFY2(!inked(p), qPrintable(QStringLiteral("ink at (%1, %2)").arg(p.x).arg(p.y)));
}

// Three quarters of the ellipse in the frame from (3,4) to (11,10) cm, from its right end
// round through the left and the bottom to its top, crossed by a line; a new line started
// at the crossing begins there, as its tip shows in millimetres.
void TestDrawMeasurements::lineEndsOnTheCrossingOfAnEllipticalArc_data()
{
    QTest::addColumn<KwVector>("from");
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<KwVector>("crossing");
    QTest::addColumn<QString>("expected");

    // y = 95 mm: x = 70 - 40 sqrt(1 - (25/30)^2) = 47.889186.
    QTest::newRow("level line") << KwVector(3000, 9500) << KwVector(9000, 9500)
                                << KwVector(4788.9186, 9500) << QStringLiteral("(47.89,95)");
    // x = 100 mm: y = 70 + 30 sqrt(1 - (30/40)^2) = 89.843135.
    QTest::newRow("upright line") << KwVector(10000, 3000) << KwVector(10000, 12000)
                                  << KwVector(10000, 8984.3135) << QStringLiteral("(100,89.84)");
}

void TestDrawMeasurements::lineEndsOnTheCrossingOfAnEllipticalArc()
{
    QFETCH(KwVector, from);
    QFETCH(KwVector, to);
    QFETCH(KwVector, crossing);
    QFETCH(QString, expected);

    auto window = startProgram();
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolArcElliptical"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(3000, 4000)), page->toWidget(KwVector(11000, 10000)));
    clickAt(canvas, page->toWidget(KwVector(11000, 7000)));
    clickAt(canvas, page->toWidget(KwVector(7000, 4000)));
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    handDrag(canvas, page->toWidget(from), page->toWidget(to));
    const QPoint start = page->toWidget(crossing) + QPoint(1, 1);
    handDrag(canvas, start, start + QPoint(80, -40));
    QCOMPARE(page->figures().size(), 3);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    const QString tip = tipOfFigureAt(window.get(), start + QPoint(40, -20), QStringLiteral("arccrossing_") + KwTest::rowTag());
    QVERIFY2(tip.startsWith(expected + QStringLiteral(" - ")), qPrintable(tip));
}

// The ellipse in the frame from (2,5) to (12,9) cm and the circle of radius 3.5 cm about
// its centre cross where x^2/25 + y^2/4 = 1 meets x^2 + y^2 = 12.25 about (7,7): y^2 =
// 12.75/5.25 = 2.428571, x^2 = 9.821429. A line started at a crossing begins there, as
// its tip shows.
void TestDrawMeasurements::lineStartsOnEachCrossingOfAnEllipseAndACircle_data()
{
    QTest::addColumn<KwVector>("crossing");
    QTest::addColumn<QString>("expected");
    const double x = std::sqrt(9.821428571428571) * 1000;
    const double y = std::sqrt(2.428571428571429) * 1000;
    QTest::newRow("upper right") << KwVector(7000 + x, 7000 - y) << QStringLiteral("(101.34,54.42)");
    QTest::newRow("upper left") << KwVector(7000 - x, 7000 - y) << QStringLiteral("(38.66,54.42)");
    QTest::newRow("lower left") << KwVector(7000 - x, 7000 + y) << QStringLiteral("(38.66,85.58)");
    QTest::newRow("lower right") << KwVector(7000 + x, 7000 + y) << QStringLiteral("(101.34,85.58)");
}

void TestDrawMeasurements::lineStartsOnEachCrossingOfAnEllipseAndACircle()
{
    QFETCH(KwVector, crossing);
    QFETCH(QString, expected);

    auto window = startProgram();
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(QStringLiteral("toolEllipseBoundingRect"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(2000, 5000)), page->toWidget(KwVector(12000, 9000)));
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    handDrag(canvas, page->toWidget(KwVector(7000, 7000)), page->toWidget(KwVector(10500, 7000)));
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    const QPoint start = page->toWidget(crossing);
    const QPoint outwards = crossing.x > 7000 ? QPoint(80, 0) : QPoint(-80, 0);
    handDrag(canvas, start, start + outwards);
    QCOMPARE(page->figures().size(), 3);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    const QString tip = tipOfFigureAt(window.get(), start + outwards / 2, QStringLiteral("ellipsecrossing_") + KwTest::rowTag());
    QVERIFY2(tip.startsWith(expected + QStringLiteral(" - ")), qPrintable(tip));
}

// A rounded rectangle 6 by 4 cm with the default radius of 1 cm, turned with its rotate
// icon, then stretched by dragging its corners in turn, each corner well away from the
// others: the radius is half of neither side, so it stays 1 cm however often the corners
// are dragged.
void TestDrawMeasurements::roundedRectangleKeepsItsRadiusThroughDrags_data()
{
    QTest::addColumn<double>("turn");
    QTest::addColumn<int>("drags");
    QTest::newRow("upright") << 0.0 << 4;
    QTest::newRow("turned 30 degrees") << 30.0 << 4;
    QTest::newRow("turned 45 degrees") << 45.0 << 4;
    QTest::newRow("turned 120 degrees, one drag") << 120.0 << 1;
}

void TestDrawMeasurements::roundedRectangleKeepsItsRadiusThroughDrags()
{
    QFETCH(double, turn);
    QFETCH(int, drags);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    KwFigure *figure = drawRoundedRectangle(window.get(), KwVector(5000, 5000), KwVector(11000, 9000));
    QVERIFY(figure);
    clickAt(canvas, page->toWidget(KwVector(8000, 5000)));
    QCOMPARE(page->selection().size(), 1);
    if (turn != 0.0)
        KwDrawTest::dragRotateIcon(window.get(), turn);
    // Each corner pulled outwards, away from the middle of the frame.
    for (int k = 0; k < drags; ++k) {
        const int corner = (2 + k) % 4;
        const KwVector middle = (figure->controlPoints().position(0) + figure->controlPoints().position(2)) * 0.5;
        const KwVector from = figure->controlPoints().position(corner);
        KwVector outwards = from - middle;
        outwards.setLength(700);
        handDrag(canvas, page->toWidget(from), page->toWidget(from + outwards));
    }
    const KwVector onEdge = (figure->controlPoints().position(0) + figure->controlPoints().position(1)) * 0.5;
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(onEdge),
                                      QStringLiteral("measurements_rounded_") + KwTest::rowTag());
    QVERIFY2(tip.split(QLatin1Char('\n')).contains(QStringLiteral("Radius = 1cm")), qPrintable(tip));
}

// A rounded rectangle 6 by 4 cm drawn by a drag in each direction, with the default
// radius of 1 cm: its radius handle shows on the first edge (from where the drag began
// along the drag's direction), 1 cm from that corner, and dragging it from there along
// the edge to 1.5 cm sets the radius to 1.5 cm. Nothing is drawn 1 cm to the right of
// that corner when the drag ran leftwards, outside the figure.
void TestDrawMeasurements::roundedRectangleRadiusHandleLiesOnItsFirstEdge_data()
{
    QTest::addColumn<KwVector>("from");
    QTest::addColumn<KwVector>("to");
    QTest::newRow("rightwards and down") << KwVector(5000, 5000) << KwVector(11000, 9000);
    QTest::newRow("rightwards and up") << KwVector(5000, 9000) << KwVector(11000, 5000);
    QTest::newRow("leftwards and down") << KwVector(11000, 5000) << KwVector(5000, 9000);
    QTest::newRow("leftwards and up") << KwVector(11000, 9000) << KwVector(5000, 5000);
}

void TestDrawMeasurements::roundedRectangleRadiusHandleLiesOnItsFirstEdge()
{
    QFETCH(KwVector, from);
    QFETCH(KwVector, to);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    QVERIFY(drawRoundedRectangle(window.get(), from, to));
    const KwVector along((to.x - from.x) / std::fabs(to.x - from.x), 0.0);
    const KwVector onEdge = from + along * 3000;
    clickAt(canvas, page->toWidget(onEdge));
    QCOMPARE(page->selection().size(), 1);
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("measurements_radius_handle_") + KwTest::rowTag());
    if (along.x < 0) {
        const QPoint outside = page->toWidget(from + KwVector(1000, 0));
        const QRect around(outside - QPoint(6, 6), QSize(13, 13));
        QVERIFY2(KwTest::inkBox(shown, around, 150).isNull(), "a handle shows outside the figure");
    }
    handDrag(canvas, page->toWidget(from + along * 1000), page->toWidget(from + along * 1500));
    QCOMPARE(page->figures().size(), 1);
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(onEdge),
                                      QStringLiteral("measurements_radius_dragged_") + KwTest::rowTag());
    QCOMPARE(tip, QStringLiteral("Height = 4cm\n\"Width\" = 6cm\nRadius = 1.5cm\nPerimeter = 17.425cm\n"
                                 "Area = 22.069cm%1").arg(QChar(0x00B2)));
}

// The radius handle of a rounded rectangle 6 by 4 cm, corner 0 at (5, 5) and edge 1
// running right, dragged from 1 cm along edge 1 to a point: the radius is how far along
// edge 1 the point lies, at most half of edge 1 (3 cm), and 0 behind corner 0.
void TestDrawMeasurements::roundedRectangleTakesTheRadiusItsHandleIsDraggedTo_data()
{
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<QString>("radius");
    QTest::newRow("along the edge") << KwVector(6500, 5000) << QStringLiteral("1.5cm");
    QTest::newRow("inside, off the edge") << KwVector(7000, 6000) << QStringLiteral("2cm");
    QTest::newRow("beyond corner 1") << KwVector(12000, 5000) << QStringLiteral("3cm");
    QTest::newRow("behind corner 0") << KwVector(4500, 5000) << QStringLiteral("0cm");
    QTest::newRow("behind corner 0, above it") << KwVector(4000, 4000) << QStringLiteral("0cm");
}

void TestDrawMeasurements::roundedRectangleTakesTheRadiusItsHandleIsDraggedTo()
{
    QFETCH(KwVector, to);
    QFETCH(QString, radius);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    QVERIFY(drawRoundedRectangle(window.get(), KwVector(5000, 5000), KwVector(11000, 9000)));
    clickAt(canvas, page->toWidget(KwVector(8000, 9000)));
    QCOMPARE(page->selection().size(), 1);
    handDrag(canvas, page->toWidget(KwVector(6000, 5000)), page->toWidget(to));
    const QString tip = tipOfFigureAt(window.get(), page->toWidget(KwVector(8000, 9000)),
                                      QStringLiteral("measurements_radius_to_") + KwTest::rowTag());
    QVERIFY2(tip.split(QLatin1Char('\n')).contains(QStringLiteral("Radius = ") + radius), qPrintable(tip));
}

// A drag of the radius handle, and a drag of corner 1 so near corner 0 that the radius
// must shrink to half of edge 1, each undone and redone from the Edit menu: the radius
// comes back with the corners.
void TestDrawMeasurements::roundedRectangleDragUndoneKeepsItsRadius_data()
{
    QTest::addColumn<KwVector>("from");
    QTest::addColumn<KwVector>("to");
    QTest::addColumn<QString>("dragged");
    QTest::newRow("radius handle") << KwVector(6000, 5000) << KwVector(6500, 5000) << QStringLiteral("1.5cm");
    QTest::newRow("corner 1 near corner 0") << KwVector(11000, 5000) << KwVector(6000, 5000)
                                            << QStringLiteral("0.5cm");
}

void TestDrawMeasurements::roundedRectangleDragUndoneKeepsItsRadius()
{
    QFETCH(KwVector, from);
    QFETCH(KwVector, to);
    QFETCH(QString, dragged);

    auto window = startProgram();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    KwFigure *figure = drawRoundedRectangle(window.get(), KwVector(5000, 5000), KwVector(11000, 9000));
    QVERIFY(figure);
    clickAt(canvas, page->toWidget(KwVector(8000, 9000)));
    QCOMPARE(page->selection().size(), 1);
    const auto radiusShown = [&](const char *step) {
        // On the left side, which neither drag moves.
        const QString tip = tipOfFigureAt(window.get(), page->toWidget(KwVector(5000, 7000)),
                                          QStringLiteral("measurements_radius_undone_") + KwTest::rowTag() + QLatin1String(step));
        for (const QString &line : tip.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Radius = ")))
                return line.mid(9);
        }
        return tip;
    };
    QCOMPARE(radiusShown("_before"), QStringLiteral("1cm"));
    handDrag(canvas, page->toWidget(from), page->toWidget(to));
    QCOMPARE(radiusShown("_dragged"), dragged);
    window->editUndo();
    QCOMPARE(figure->controlPoints().position(1).x, 11000.0);
    QCOMPARE(radiusShown("_undone"), QStringLiteral("1cm"));
    window->editRedo();
    QCOMPARE(radiusShown("_redone"), dragged);
}

KW_TEST_MAIN(TestDrawMeasurements)
#include "tst_drawmeasurements.moc"
