/*
 * Checks KwFigDimension: its text and where it stands, its creation by clicks, hit testing, pens,
 * stored record, properties dialog and painting. Where geometry matters, a test sets three control
 * points, two measured ones and one that the dimension line runs through, and then reads what the
 * figure derives from them. A small page class supplies a drawing scale, and a replaceable dialog
 * runner answers the properties dialog without a user. The painting test draws two figures into
 * one image and probes small rectangles for ink.
 */
#include "kwtest.h"
#include "kwtestfigurepoints.h"

#include "figures/dialogs/kwdimensionproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/marks/kwfigdimension.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include "foundation/seams/kwdialogs.h"
#include "foundation/record/kwfileversion.h"

#include <functional>

#include <memory>

// QTest::addColumn<KwVector>() and QFETCH need the type registered with Qt's meta-type system.
Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::at;

// Runs handler in place of a dialog's own event loop, so a test can operate the widgets and pick
// the result itself. With no handler set the dialog counts as cancelled.
class DrivenDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> handler;
    int exec(QDialog *dialog) override { return handler ? handler(dialog) : QDialog::Rejected; }
};

class ScaledPage : public KwFigurePage
{
public:
    QString drawingScaleText() const override { return scaleText; }
    int drawingScaleUnit() const override { return unit; }
    QString scaleText = QStringLiteral("1:100");
    int unit = 1;
};

QImage blank()
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// Measured points and offset point in pixels at scale 1.
void place(KwFigDimension &d, KwVector p0, KwVector p1, KwVector p2)
{
    d.setControlPointPosition(0, p0);
    d.setControlPointPosition(1, p1);
    d.setControlPointPosition(2, p2);
    d.setScale(1.0);
    // Recomputes the derived geometry last, when all three points and the scale are in place.
    d.UpdateGeometryInfo();
}

void paint(QImage &image, KwFigDimension &d)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    d.paintScaled(&painter, false, nullptr);
}

} // namespace

class TestDimensionFigure : public QObject
{
    Q_OBJECT

private slots:
    void uprightText_data();
    void uprightText();
    void scaleVariable();
    void measuredText();
    void creation();
    void hitOnlyOnDimensionLine();
    void lineStyle();
    void recordRoundTrip();
    void properties();
    void drawing();
};

void TestDimensionFigure::uprightText_data()
{
    QTest::addColumn<KwVector>("t");
    QTest::addColumn<double>("angle");
    QTest::addColumn<KwVector>("offset");
    // s is (0, 0); the offset is two units on one side, turned with the text.
    QTest::newRow("right") << KwVector(10, 0) << 0.0 << KwVector(0, -2);
    // Same expected angle and offset as the row above, so the half turn has to bring both round
    // together.
    QTest::newRow("left: turned upright") << KwVector(-10, 0) << 0.0 << KwVector(0, -2);
    QTest::newRow("down the page") << KwVector(0, 10) << 90.0 << KwVector(2, 0);
    QTest::newRow("up the page") << KwVector(0, -10) << -90.0 << KwVector(-2, 0);
    // Gives no offset, so uprightText() must not fetch that column for this row and skips it by
    // comparing the tag. Turned by 180 degrees, (-10, 10) becomes (10, -10), which climbs to the
    // right with y pointing down: -45 in Qt's clockwise degrees.
    QTest::newRow("down-left") << KwVector(-10, 10) << -45.0;
}

void TestDimensionFigure::uprightText()
{
    QFETCH(KwVector, t);
    QFETCH(double, angle);
    KwVector o = KwFigDimension::textOffset(KwVector(), t);
    // Radians to degrees with the sign reversed; uprightText() then changes both a and o in place.
    double a = -57.29577951 * t.angle();
    KwFigDimension::uprightText(a, o);
    QVERIFY(qAbs(a - angle) < 1e-6);
    QVERIFY(a >= -90.0 && a <= 90.0);
    if (QTest::currentDataTag() != QByteArray("down-left")) {
        QFETCH(KwVector, offset);
        QVERIFY(qAbs(o.x - offset.x) < 1e-9 && qAbs(o.y - offset.y) < 1e-9);
    }
    // Coincident ends give no direction to be perpendicular to, so the offset has to be zero
    // rather than the result of dividing by a zero length.
    QCOMPARE(KwFigDimension::textOffset(KwVector(3, 3), KwVector(3, 3)).length(), 0.0);
}

void TestDimensionFigure::scaleVariable()
{
    KwFigDimension d;
    QVERIFY(d.variableValue("$scale").isEmpty());
    ScaledPage page;
    d.setPage(&page);
    // The figure lists the name as $scale yet answers to $SCALE, and the colon comes back inside
    // double quotes.
    QCOMPARE(d.variableValue("$SCALE"), QStringLiteral("1\":\"100"));
    QVERIFY(d.variableValue("$u").isEmpty());
    QCOMPARE(d.variableName(0), QStringLiteral("$scale"));
    QVERIFY(d.variableName(1).isEmpty());
}

void TestDimensionFigure::measuredText()
{
    KwFigDimension d;
    place(d, KwVector(0, 0), KwVector(3000, 4000), KwVector(0, 0));
    d.editStyle()->setDecimalPlaces(1);
    // The measured length is 5000, from a 3-4-5 triangle. With unit names off, the two texts below
    // differ through the number, which the page's 1:100 scale has to change.
    d.editStyle()->setWithUnits(false);
    const QString plain = d.shownText();
    ScaledPage page;
    d.setPage(&page);
    const QString scaled = d.shownText();
    QVERIFY2(plain != scaled, qPrintable(plain + " / " + scaled));
    d.editStyle()->setShowMeasurement(false);
    d.editStyle()->setInfo(QStringLiteral("x"));
    QCOMPARE(d.shownText(), QStringLiteral("x"));
}

void TestDimensionFigure::creation()
{
    KwFigDimension d;
    GADAttractedPoint p = at(1000, 1000);
    d.setCreationPoint(&p);
    QVERIFY(!d.creationClick());
    p = at(5000, 1000);
    d.setCreationPoint(&p);
    // Until it gets its own click, the offset point follows the second measured point.
    QCOMPARE(d.controlPoints().position(2).x, 5000.0);
    QVERIFY(!d.creationClick());
    // The offset point takes the grid position, not the snapped one.
    p = at(4000, 2500);
    p.setGridPosition(KwVector(4000, 3000));
    // Gives the offset point a dependency level first, so the checks after the next placement show
    // that setCreationPoint() clears it to level 0 and parent -1.
    KwControlPoint point = d.controlPoints().at(2);
    point.dependency().setLevel(5);
    d.setControlPoint(2, point);
    d.setCreationPoint(&p);
    QCOMPARE(d.controlPoints().position(2).y, 3000.0);
    QCOMPARE(d.controlPoints().at(2).dependency().level(), 0);
    QCOMPARE(d.controlPoints().at(2).dependency().parentID1(), -1);
    QVERIFY(d.creationClick());
    // The dimension line runs parallel to the measured points through point 2.
    QCOMPARE(d.frame().corner(2).y, 3000.0);
    // Corner 3 stands over the first measured point (1000, 1000), level with corner 2 at y = 3000.
    QCOMPARE(d.frame().corner(3).x, 1000.0);

    KwFigure *made = GADFactory::global().createFigure(71, false, -1);
    QVERIFY(dynamic_cast<KwFigDimension *>(made));
}

void TestDimensionFigure::hitOnlyOnDimensionLine()
{
    KwFigDimension d;
    place(d, KwVector(1000, 1000), KwVector(5000, 1000), KwVector(3000, 3000));
    // Only the dimension line at y = 3000 counts as a hit, here 10 units away with 50 allowed. The
    // line joining the measured points and the middle of an extension line, tried next, do not.
    QVERIFY(d.Near(KwVector(3000, 3010), 50));
    QVERIFY(!d.Near(KwVector(3000, 1000), 50));
    QVERIFY(!d.Near(KwVector(1000, 2000), 50));
}

void TestDimensionFigure::lineStyle()
{
    KwFigDimension d;
    // Read before the changes: colour reaches both pens, but the thickness must leave this width
    // as it was.
    const double extensionWidth = d.style().extensionPen().points();
    d.setLineColor(Qt::red);
    d.setLineThickness(QStringLiteral("3pt"));
    QCOMPARE(d.style().extensionPen().pen().color(), QColor(Qt::red));
    QCOMPARE(d.style().dimensionPen().pen().color(), QColor(Qt::red));
    QCOMPARE(d.style().dimensionPen().points(), 3.0);
    QCOMPARE(d.style().extensionPen().points(), extensionWidth);
}

void TestDimensionFigure::recordRoundTrip()
{
    KwFigDimension d;
    KwEditDataDimension &r = *d.editStyle();
    r.setInfo(QStringLiteral("a b"));
    r.setShowMeasurement(false);
    r.setArrowSize(9);
    r.setEquationMode(2);
    r.setDecimalPlaces(3);
    r.setFontColor(Qt::blue);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(r.write(out));
    }
    KwEditDataDimension back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, KwFileVersion()));
    // Reading must consume exactly what write() produced, or whatever follows the record in a file
    // would be read from the wrong place.
    QVERIFY(in.atEnd());
    QCOMPARE(back.info(), r.info());
    QCOMPARE(back.showMeasurement(), false);
    QCOMPARE(int(back.arrowSize()), 9);
    QCOMPARE(back.equationMode(), 2);
    QCOMPARE(back.decimalPlaces(), 3);
    QCOMPARE(back.fontColor(), QColor(Qt::blue));

    // Defaults go through the settings, Info does not.
    r.saveDefaults();
    KwEditDataDimension loaded;
    loaded.loadDefaults(false);
    QCOMPARE(int(loaded.arrowSize()), 9);
    QVERIFY(loaded.info().isEmpty());
    QCOMPARE(loaded.pen().pen().color(), loaded.dimensionPen().pen().color());
    // Takes the saved defaults out again so that arrow size 9 does not carry over into later runs.
    QSettings().remove(QStringLiteral("Dimensions"));
}

void TestDimensionFigure::properties()
{
    KwFigDimension d;
    DrivenDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    // Captured by reference, so switching it later turns the same handler from cancelling to
    // accepting.
    bool accept = false;
    dialogs.handler = [&](QDialog *dialog) {
        auto *p = qobject_cast<KwDimensionProperties *>(dialog);
        if (!p)
            return int(QDialog::Rejected);
        QTest::mouseClick(p->findChild<QRadioButton *>(QStringLiteral("showText")), Qt::LeftButton);
        QTest::keyClicks(p->findChild<QLineEdit *>(QStringLiteral("text")), QStringLiteral("AB"));
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    // Both runs return 0, so the result does not tell cancel from accept; the style does. Edits
    // made in a cancelled dialog must stay out of the figure.
    QCOMPARE(d.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(d.style().showMeasurement(), true);
    QVERIFY(d.style().info().isEmpty());
    accept = true;
    QCOMPARE(d.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    // dialogs is a local, so the global instance is reset before it goes out of scope.
    KwDialogs::setInstance(nullptr);
    QCOMPARE(d.style().showMeasurement(), false);
    QCOMPARE(d.style().info(), QStringLiteral("AB"));
    QCOMPARE(d.shownText(), QStringLiteral("AB"));
}

void TestDimensionFigure::drawing()
{
    // A horizontal and a leftward (upside-down) marker: both texts read upright above
    // their lines.
    KwFigDimension d;
    d.editStyle()->setShowMeasurement(false);
    d.editStyle()->setInfo(QStringLiteral("TEXT"));
    d.editStyle()->setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    place(d, KwVector(50, 150), KwVector(250, 150), KwVector(150, 100));
    QImage image = blank();
    paint(image, d);
    KwFigDimension back;
    back.editStyle()->setShowMeasurement(false);
    back.editStyle()->setInfo(QStringLiteral("TEXT"));
    back.editStyle()->setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    // The same figure drawn from right to left, with its line at y = 240; unturned, its text would
    // stand upside down.
    place(back, KwVector(250, 280), KwVector(50, 280), KwVector(150, 240));
    paint(image, back);
    // Saved ahead of the checks, since a failing QVERIFY leaves the function at once.
    KwTest::saveImage(image, "dimension");

    // Dimension line at y = 100 with the text above it; extension lines down to the points.
    QVERIFY(!KwTest::inkBox(image, QRect(120, 98, 60, 5)).isNull());
    const QRect text = KwTest::inkBox(image, QRect(110, 60, 80, 36));
    QVERIFY(!text.isNull());
    QVERIFY(text.bottom() < 100);
    QVERIFY(!KwTest::inkBox(image, QRect(48, 110, 5, 20), 250).isNull());
    // Nothing below the measured points' gap.
    QVERIFY(KwTest::inkBox(image, QRect(100, 145, 100, 20)).isNull());
    // The second one's text also sits above its line (y = 240), not below.
    QVERIFY(!KwTest::inkBox(image, QRect(110, 200, 80, 36)).isNull());
    QVERIFY(KwTest::inkBox(image, QRect(110, 245, 80, 25)).isNull());
}

KW_TEST_MAIN(TestDimensionFigure)
#include "tst_dimensionfigure.moc"
