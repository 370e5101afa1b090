/*
 * Checks a 3D plotting space and its options through Qt Test: camera vectors, three ways of
 * storing options, the depth order and hit testing of elements, repeated drawing, and layout under
 * ordinary and degenerate ranges. Small helpers build default options, laid-out spaces and sample
 * frames; each slot ending in _data supplies rows that the slot of the same base name reads with
 * QFETCH. A space works on options held by the caller, and a layout may write fitted values back
 * into them, so tests start from fresh options. Elements pass through createElement, addElements,
 * sortElements and drawElements in that order. Two settings tests use the application's stored
 * QSettings and clear them first.
 */
#include "kwtest.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwlabelaxis2.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kw3delementlist.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <memory>

// Lets QVariant carry the vector, which addColumn and QFETCH need for the planeX and planeY
// columns.
Q_DECLARE_METATYPE(KwVector3D)

namespace {

double length(const KwVector3D &v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Divides by the length without a check, so a zero vector gives components that are not finite.
// The callers pass camera vectors and cross products that are not zero.
KwVector3D unit(const KwVector3D &v)
{
    const double l = length(v);
    return KwVector3D(v.x / l, v.y / l, v.z / l);
}

// Right-handed product of the first argument with the second. The order matters: with the Y plane
// vector first and the X one second the result is the view normal, and swapping them flips its
// sign.
KwVector3D cross(const KwVector3D &py, const KwVector3D &px)
{
    return KwVector3D(py.y * px.z - py.z * px.y, py.z * px.x - py.x * px.z,
                      py.x * px.y - py.y * px.x);
}

// Compares component by component with a strict limit, so a NaN in either vector makes the answer
// false and a test using it fails.
bool near(const KwVector3D &a, const KwVector3D &b, double tolerance = 1e-6)
{
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance
            && std::fabs(a.z - b.z) < tolerance;
}

bool finite(const KwVector3D &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

QString text(const KwVector3D &v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x).arg(v.y).arg(v.z);
}

// Returns a fresh object on each call, so a test may change its options freely and still call this
// again for an untouched reference, as rotations() does.
KwOptionSpace3D defaultOptions()
{
    KwOptionSpace3D o;
    o.setDefaults(0, QStringLiteral("Space"));
    return o;
}

// The bytes double as an equality check between two option objects. They cover just what the
// stream stores: the size factor, for one, is left out and a change to it would go unnoticed here.
QByteArray streamed(const KwOptionSpace3D &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeOptionSpace3D(out, o);
    return bytes;
}

// A space laid out once on a 400 x 400 picture.
struct LaidOutSpace
{
    // QRect::right() is left + width - 1, so adding 1 gives 400 pixels for the default rectangle.
    // The options must stay alive while the space is in use, because later layouts reach them
    // without being handed them again.
    explicit LaidOutSpace(KwOptionSpace3D &o, QRect rect = QRect(0, 0, 400, 400))
        : image(rect.right() + 1, rect.bottom() + 1, QImage::Format_ARGB32)
    {
        image.fill(Qt::white);
        // The painter stays active after the constructor, so tests can lay out again or draw with
        // it. A test that reads the image ends the painter first.
        painter.begin(&image);
        space.layoutWithOptions(rect, &o, &painter);
    }
    // Members are destroyed in reverse order, so the painter goes before the image it is active
    // on. Declaring the image after the painter would destroy a paint device still being painted.
    QImage image;
    QPainter painter;
    KwSpace3D space;
};

// Counts what the space owns, whether or not it was added to the drawing list. The casts in these
// tests pair kind 0 with Kw3DLine, 1 with Kw3DPolygon, 2 with Kw3DSurfacePolygon, 3 with Kw3DText,
// 5 with Kw3DArrow and 7 with Kw3DPoint.
int countKind(const KwSpace3D &space, int kind)
{
    int n = 0;
    for (const Kw3DElement *e : space.ownedElements())
        n += e->kind() == kind;
    return n;
}

// Overlapping translucent patches under a line and a text, as a surface frame holds
// them; shift moves one patch, tint changes its fill.
void fillFrame(KwSpace3D &space, int shift, int tint)
{
    // Clearing first lets the same space be filled again; without it the elements of the earlier
    // frame would stay and be drawn too.
    space.clearElements();
    for (int i = 0; i < 6; ++i) {
        auto *patch = static_cast<Kw3DSurfacePolygon *>(space.createElement(2));
        // Patches start 12 pixels apart but are about 25 wide, so neighbours overlap. Only patch 3
        // takes the shift: it starts at 10 + 36 = 46, or at 47 when shift is 1.
        const int x = 10 + 12 * i + (i == 3 ? shift : 0);
        for (QPoint corner : {QPoint(x, 10), QPoint(x + 25, 14), QPoint(x + 22, 40), QPoint(x - 3, 35)})
            patch->addCorner(corner);
        // The alpha of 140 lets lower patches show through, so a change in drawing order changes
        // the pixels where patches overlap.
        patch->setFillColor(QColor(40 * i, 120, i == 3 ? tint : 200, 140));
        patch->setEdgeColor(QColor(20, 20, 90));
        patch->setEdgeWidth(2.0);
        // Depths run 0, 1, 2, 0, 1, 2, so each value is shared by two patches and the frame
        // contains ties.
        patch->setDepth(i % 3);
    }
    auto *line = static_cast<Kw3DLine *>(space.createElement(0));
    line->setScreenEnds({0, 25}, 5, {100, 30}, 5, KwPen(QColor(Qt::red)), false);
    auto *text = static_cast<Kw3DText *>(space.createElement(3));
    text->setAt({50, 45}, 3, QStringLiteral("z"), QFont(), Qt::darkGreen);
    space.addElements(space.ownedElements(), 0);
    space.sortElements();
}

// The picture a frame leaves on an image filled with under, and the pen it leaves.
QImage drawnFrame(KwSpace3D &space, QColor under, double scale, QPen *penLeft = nullptr)
{
    // The image starts with a known colour because the patches are translucent and blend with what
    // lies beneath. The scale is set on the painter, so the same elements cover other pixels at
    // 1.5 than at 1.0.
    QImage image(110, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(under);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    space.drawElements(&painter);
    if (penLeft)
        *penLeft = painter.pen();
    return image;
}

} // namespace

// Qt Test runs each private slot as a test, with initTestCase once before them. A slot with a
// _data partner runs once per row, and the test slots keep no state in the object between runs.
class TestSpace3D : public QObject
{
    Q_OBJECT

private slots:
    // A refit is checked by its debug line.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kw.graph.debug=true")); }

    // The vectors are written with limited digits, so the test normalises them before comparing.
    // In rows 4 to 7 the two vectors are not quite at right angles: their dot product is plus or
    // minus d * d, about 0.059.
    void viewPresets_data()
    {
        const double a = 0.707107, b = 0.447214, c = 0.774596690245918;
        const double d = 0.24253562503633297, e = 0.9701425001453319;
        QTest::addColumn<int>("preset");
        QTest::addColumn<KwVector3D>("planeX");
        QTest::addColumn<KwVector3D>("planeY");
        QTest::newRow("0 default") << 0 << KwVector3D(-a, a, 0) << KwVector3D(b, b, -c);
        QTest::newRow("1") << 1 << KwVector3D(a, 0, -a) << KwVector3D(b, -c, b);
        QTest::newRow("2") << 2 << KwVector3D(a, 0, a) << KwVector3D(-b, -c, b);
        QTest::newRow("3") << 3 << KwVector3D(-a, a, 0) << KwVector3D(-b, -b, c);
        QTest::newRow("4") << 4 << KwVector3D(d, -e, 0) << KwVector3D(-d, 0, -e);
        QTest::newRow("5") << 5 << KwVector3D(d, 0, -e) << KwVector3D(d, e, 0);
        QTest::newRow("6") << 6 << KwVector3D(-d, 0, e) << KwVector3D(-d, e, 0);
        QTest::newRow("7") << 7 << KwVector3D(-d, -e, 0) << KwVector3D(d, 0, e);
    }

    void viewPresets()
    {
        QFETCH(int, preset);
        QFETCH(KwVector3D, planeX);
        QFETCH(KwVector3D, planeY);
        KwOptionSpace3D o = defaultOptions();
        o.setViewPreset(preset);
        QVERIFY2(near(o.vPlaneX(), unit(planeX)), qPrintable(text(o.vPlaneX())));
        QVERIFY2(near(o.vPlaneY(), unit(planeY)), qPrintable(text(o.vPlaneY())));
        // The cross product is normalised again because two unit vectors that are not
        // perpendicular give a product shorter than 1, about 0.998 for presets 4 to 7.
        QVERIFY(near(o.vNormal(), unit(cross(unit(planeY), unit(planeX)))));
        QVERIFY(std::fabs(length(o.vNormal()) - 1) < 1e-12);

        // A number outside the table keeps the camera and only renormalises it.
        const KwVector3D keptX = o.vPlaneX();
        o.setViewPreset(8);
        QVERIFY(near(o.vPlaneX(), keptX, 1e-12));
    }

    void defaultViewIsPresetZero()
    {
        KwOptionSpace3D o = defaultOptions();
        const KwVector3D x = o.vPlaneX(), y = o.vPlaneY();
        // Follows from preset 0 as planeY x planeX: x and y are 0.7746 * 0.7071 = 0.5477, and z is
        // 2 * 0.4472 * 0.7071 = 0.6325.
        QVERIFY(near(o.vNormal(), KwVector3D(0.5477, 0.5477, 0.6325), 1e-4));
        o.setViewPreset(0);
        QVERIFY(near(o.vPlaneX(), x, 1e-6));
        QVERIFY(near(o.vPlaneY(), y, 1e-6));
    }

    void rotations_data()
    {
        // Quarter turns of the default camera; vPlaneX starts at (-r, r, 0).
        const double r = std::sqrt(0.5);
        // The rows fix the sense of rotation: a positive angle turns counter-clockwise seen from
        // the positive end of the axis. About z, (-r, r, 0) becomes (x cos - y sin, x sin + y cos)
        // = (-r, -r, 0); about y, z becomes -x sin = r.
        QTest::addColumn<int>("axis");
        QTest::addColumn<KwVector3D>("planeX");
        QTest::newRow("about x") << 0 << KwVector3D(-r, 0, r);
        QTest::newRow("about y") << 1 << KwVector3D(0, r, r);
        QTest::newRow("about z") << 2 << KwVector3D(-r, -r, 0);
    }

    void rotations()
    {
        QFETCH(int, axis);
        QFETCH(KwVector3D, planeX);
        KwOptionSpace3D o = defaultOptions();
        const double quarter = M_PI / 2;
        if (axis == 0)
            o.rotateAboutX(quarter);
        else if (axis == 1)
            o.rotateAboutY(quarter);
        else
            o.rotateAboutZ(quarter);
        QVERIFY2(near(o.vPlaneX(), planeX), qPrintable(text(o.vPlaneX())));
        QVERIFY(std::fabs(length(o.vPlaneY()) - 1) < 1e-12);
        // The normal must follow the turned plane vectors, so it is recomputed from their current
        // values and not from the default camera.
        QVERIFY(near(o.viewNormal(), unit(cross(o.vPlaneY(), o.vPlaneX())), 1e-12));
        // Four quarter turns bring the camera home.
        for (int i = 0; i < 3; ++i) {
            // Three more turns join the one made above, 360 degrees in all. The check after the
            // loop allows 1e-9, which leaves room for the rounding of four turns.
            if (axis == 0)
                o.rotateAboutX(quarter);
            else if (axis == 1)
                o.rotateAboutY(quarter);
            else
                o.rotateAboutZ(quarter);
        }
        QVERIFY(near(o.vPlaneY(), defaultOptions().vPlaneY(), 1e-9));
    }

    void settingsClamped_data()
    {
        // The rows give the accepted ranges: opacity 10 to 255, zoom ratio 1.01 to 10, restriction
        // 0 to 2. A stored value outside its range loads as the nearest end, and one inside loads
        // unchanged. The stored column is a QVariant because the rows mix integers and doubles.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("loaded");
        QTest::newRow("opacity low") << "shadingOpacity" << QVariant(5) << 10.0;
        QTest::newRow("opacity high") << "shadingOpacity" << QVariant(300) << 255.0;
        QTest::newRow("opacity kept") << "shadingOpacity" << QVariant(90) << 90.0;
        QTest::newRow("zoom ratio low") << "KeyZoomRatio" << QVariant(0.5) << 1.01;
        QTest::newRow("zoom ratio high") << "KeyZoomRatio" << QVariant(50.0) << 10.0;
        QTest::newRow("restriction high") << "ScaleRestriction" << QVariant(7) << 2.0;
        QTest::newRow("restriction low") << "ScaleRestriction" << QVariant(-1) << 0.0;
    }

    void settingsClamped()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(double, loaded);
        {
            // clear() removes the application's earlier entries, so the row's key is the only one
            // present. The inner block ends the QSettings object, which writes its changes out
            // before the options are loaded.
            QSettings s;
            s.clear();
            s.setValue(QStringLiteral("KwG-Space/") + key, stored);
        }
        KwOptionSpace3D o = defaultOptions();
        o.loadSettings(QStringLiteral("KwG-Space"));
        // Picks the getter by key, and any key other than the first two reads the scale
        // restriction. A row with a new key needs its own branch here, or it would be compared
        // with the wrong option.
        const double value = key == QLatin1String("shadingOpacity") ? double(o.shadingOpacity())
                : key == QLatin1String("KeyZoomRatio")              ? o.keyZoomRatio()
                                                                    : double(o.scaleRestriction());
        QCOMPARE(value, loaded);
    }

    void settingsRoundTripInTheirGroups()
    {
        // Starts from empty settings, so the groups and keys counted below come from saveSettings
        // alone and not from an earlier test.
        QSettings().clear();
        KwOptionSpace3D a = defaultOptions();
        a.setUseShading(false);
        a.setShadingOpacity(77);
        a.setFillBackground(true);
        a.setBackgroundColor(QColor(10, 20, 30));
        a.zOpt().setMax(QStringLiteral("7"));
        a.setDivisions(12); // not kept in settings
        a.setXZoom(9);
        a.saveSettings(QStringLiteral("KwG-Space"));

        QSettings s;
        const QStringList groups = s.childGroups();
        // The axes and the grid have groups of their own beside the main one, named by a suffix,
        // and are not nested inside it.
        for (const char *g : {"KwG-Space", "KwG-Space-x", "KwG-Space-y", "KwG-Space-z",
                              "KwG-Space-Grid"})
            QVERIFY2(groups.contains(QLatin1String(g)), g);
        s.beginGroup(QStringLiteral("KwG-Space"));
        // Counts the keys directly in the main group. Saving one more option there changes the
        // number, so this line has to change with it.
        QCOMPARE(s.childKeys().size(), 6);
        s.endGroup();

        KwOptionSpace3D b = defaultOptions();
        b.loadSettings(QStringLiteral("KwG-Space"));
        QCOMPARE(b.useShading(), false);
        QCOMPARE(int(b.shadingOpacity()), 77);
        QCOMPARE(b.fillBackground(), true);
        QCOMPARE(b.backgroundColor(), QColor(10, 20, 30));
        QCOMPARE(b.zOpt().max(), QStringLiteral("7"));
        // The 12 divisions and the zoom of 9 set on the first object must not come back: the
        // reader shows its defaults, 50 and 1.
        QCOMPARE(int(b.divisions()), 50);
        QCOMPARE(b.xZoom(), 1.0);
    }

    void streamVersionOneRoundTrip()
    {
        KwOptionSpace3D a = defaultOptions();
        a.setViewPreset(5);
        a.setXZoom(7.5);
        a.setYOffset(-12.25);
        a.setDivisions(20);
        a.setScaleRestriction(1);
        a.setBackgroundColor(QColor(1, 2, 3, 4));
        a.yOpt().setMin(QStringLiteral("-3"));
        a.grid().setShowGridyz(true);
        const QByteArray bytes = streamed(a);

        KwOptionSpace3D b = defaultOptions();
        // Both values differ from the defaults on purpose, so a reader that reset them instead of
        // leaving them alone would be caught.
        b.setFitFactor(1.8);
        b.setSizeFactor(3);
        QDataStream in(bytes);
        QVERIFY(readOptionSpace3D(in, b));
        // Reaching the end shows that the reader takes exactly as many bytes as the writer put
        // out. In a longer stream a wrong count would shift whatever follows the block.
        QVERIFY(in.atEnd());
        QCOMPARE(b.fitFactor(), 1.8);
        QCOMPARE(b.sizeFactor(), 3.0); // not stored: the reader's own stays
        QCOMPARE(b.yOpt().min(), QStringLiteral("-3"));
        // QCOMPARE on doubles allows a small relative difference; the comparison of whole byte
        // arrays below is the exact one.
        QCOMPARE(b.vPlaneY().y, a.vPlaneY().y);
        QCOMPARE(int(b.divisions()), 20);
        // Byte for byte: what was read writes the same block again.
        QCOMPARE(streamed(b), bytes);
        // The closing tag is written through QDataStream as well, so that its length prefix and
        // character encoding match those inside the block.
        QByteArray closing;
        {
            QDataStream out(&closing, QIODevice::WriteOnly);
            out << QStringLiteral("/KwOptionSpace3D/");
        }
        QVERIFY(bytes.endsWith(closing));
    }

    void streamOfAnotherClassOrVersionZero()
    {
        KwOptionSpace3D o = defaultOptions();
        const QByteArray before = streamed(o);

        QByteArray other;
        {
            QDataStream out(&other, QIODevice::WriteOnly);
            out << QStringLiteral("KwOptionPlane5") << quint8(1) << 42.0;
        }
        QDataStream in(other);
        QVERIFY(!readOptionSpace3D(in, o));
        // The byte after the tag is read back to find the stream position. A refusal leaves the
        // stream just past the tag, so the caller still has the version byte ahead of it.
        quint8 next = 0;
        in >> next;
        QCOMPARE(int(next), 1); // only the tag was read
        QCOMPARE(streamed(o), before);

        QByteArray zero;
        {
            QDataStream out(&zero, QIODevice::WriteOnly);
            out << QStringLiteral("KwOptionSpace3D") << quint8(0) << qint32(99);
        }
        QDataStream in0(zero);
        // Version 0 counts as a valid block without content: the call succeeds, changes nothing
        // and stops after the version byte. The 99 written behind it must therefore still be there
        // to read.
        QVERIFY(readOptionSpace3D(in0, o));
        qint32 after = 0;
        in0 >> after;
        QCOMPARE(after, 99);
        QCOMPARE(streamed(o), before);

        // A block cut short changes nothing.
        QDataStream cut(before.left(before.size() - 40));
        // The closing tag takes 38 bytes, a 4-byte length and 17 characters of 2 bytes each.
        // Cutting 40 removes it whole and two bytes before it, so the reader runs out after it has
        // already read most values; none of them may reach the options.
        QVERIFY(!readOptionSpace3D(cut, o));
        QCOMPARE(streamed(o), before);
    }

    void damagedStreamsChangeNothing()
    {
        KwOptionSpace3D written = defaultOptions();
        written.setViewPreset(6);
        written.xOpt().setMax(QStringLiteral("3pi"));
        const QByteArray seed = streamed(written);
        const KwOptionSpace3D original = defaultOptions();
        const QByteArray before = streamed(original);
        // The fixed seed makes each run damage the blocks in the same way, so a round number in a
        // failure message can be reproduced.
        QRandomGenerator random(20261215);
        int accepted = 0;
        for (int round = 0; round < 1500; ++round) {
            QByteArray bytes = seed;
            // Makes one to five edits: a byte overwritten, one to eight bytes removed, or a 0xff
            // inserted. Removals can empty the array, and the loop then stops, since there is no
            // index left to draw.
            for (int e = 1 + int(random.bounded(5)); e > 0 && !bytes.isEmpty(); --e) {
                const int at = int(random.bounded(bytes.size()));
                switch (random.bounded(3)) {
                case 0: bytes[at] = char(random.bounded(256)); break;
                case 1: bytes.remove(at, 1 + int(random.bounded(8))); break;
                default: bytes.insert(at, char(0xff)); break;
                }
            }
            if (random.bounded(4) == 0)
                bytes.truncate(int(random.bounded(bytes.size() + 1)));
            // Fresh options each round, so values taken from a damaged block that was accepted
            // cannot leak into the next comparison.
            KwOptionSpace3D o = defaultOptions();
            QDataStream in(bytes);
            // An accepted block is no failure: the overwriting byte may equal the old one, for
            // example. Such rounds are only counted, and the unchanged state is demanded of
            // refused blocks alone.
            if (readOptionSpace3D(in, o)) {
                ++accepted;
                continue;
            }
            if (streamed(o) != before)
                QFAIL(qPrintable(QStringLiteral("a refused block changed the options in round %1").arg(round)));
        }
        qInfo("%d of 1500 damaged blocks were accepted", accepted);
    }

    void recordRoundTripAndAssign()
    {
        KwOptionSpace3D a = defaultOptions();
        a.setViewPreset(2);
        a.setXOffset(123.5);
        a.setKeyZoomRatio(2.5);
        a.xOpt().setMax(QStringLiteral("40"));
        a.setReservedFlag(true);
        a.setSizeFactor(2);
        const QString written = a.toRecordText(0);

        KwOptionSpace3D b = defaultOptions();
        // This value is the reader's own. Neither the text record nor assign() may replace it, so
        // 1.8 is expected after both.
        b.setFitFactor(1.8);
        b.fromRecordText(written);
        QVERIFY(near(b.vPlaneX(), a.vPlaneX(), 1e-6));
        QVERIFY(near(b.vNormal(), a.vNormal(), 1e-6));
        QCOMPARE(b.xOffset(), 123.5);
        QCOMPARE(b.keyZoomRatio(), 2.5);
        QCOMPARE(b.xOpt().max(), QStringLiteral("40"));
        // The record carries neither the reserved flag nor the size factor: the source had true
        // and 2, yet the reader keeps false and 1. assign() below does copy both.
        QCOMPARE(b.reservedFlag(), false);
        QCOMPARE(b.sizeFactor(), 1.0);
        QCOMPARE(b.fitFactor(), 1.8);

        b.assign(a);
        QCOMPARE(b.fitFactor(), 1.8);
        QCOMPARE(b.reservedFlag(), true);
        QCOMPARE(b.sizeFactor(), 2.0);
        // The copy constructor differs from assign(): a copied object shows 2.2, while assign()
        // left the target with its own 1.8.
        QCOMPARE(KwOptionSpace3D(a).fitFactor(), 2.2);
    }

    void depthOrder()
    {
        KwOptionSpace3D o = defaultOptions();
        KwSpace3D space;
        space.setOptions(&o);
        // A numbered point keeps its raw depth 3; a line of ends at depth 1 sorts at 4.
        auto *line = static_cast<Kw3DLine *>(space.createElement(0));
        line->setScreenEnds({0, 0}, 1, {5, 5}, 1, KwPen(), false);
        auto *numbered = static_cast<Kw3DPoint *>(space.createElement(7));
        const KwVector3D p = space.project({0, 0, 0});
        numbered->setPosition(&space, {0, 0, 0}, KwPen(), 1, 5, 2);
        // Set after the position, so that 3 is the depth that counts whatever placing the point
        // gave it.
        numbered->setDepth(3);
        auto *text = static_cast<Kw3DText *>(space.createElement(3));
        text->setAt({1, 1}, -2, QStringLiteral("t"), QFont(), Qt::black);
        auto *arrow = static_cast<Kw3DArrow *>(space.createElement(5));
        arrow->setEnds(&space, {0, 0, 0}, {1, 0, 0}, QPen(), 2, 8);
        QCOMPARE(arrow->depth(), 4 * p.z);
        // The elements go in exactly opposite to the expected order, so the checks below can pass
        // only if sorting did the work. Depth rises along the list: the text is given -2 and sorts
        // at -8, as the line's 1 sorts at 4.
        space.addElements({line, numbered, arrow, text}, 1);
        QImage image(20, 20, QImage::Format_ARGB32);
        QPainter painter(&image);
        space.sortElements();
        space.drawElements(&painter);
        painter.end();
        const QList<Kw3DElement *> order = space.drawingList();
        QCOMPARE(order.size(), 4);
        QCOMPARE(order.at(0), static_cast<Kw3DElement *>(text)); // depth -8
        QCOMPARE(order.at(1), static_cast<Kw3DElement *>(arrow)); // 0
        QCOMPARE(order.at(2), static_cast<Kw3DElement *>(numbered)); // 3
        QCOMPARE(order.at(3), static_cast<Kw3DElement *>(line)); // 4
    }

    void elementAtPicksTheFront()
    {
        KwOptionSpace3D o = defaultOptions();
        KwSpace3D space;
        space.setOptions(&o);
        // Both patches cover the same square, so depth alone can decide between them. Their group
        // numbers run against it, 5 for the front and 6 for the back, which rules out an answer by
        // highest number or last added.
        auto *front = static_cast<Kw3DSurfacePolygon *>(space.createElement(2));
        auto *back = static_cast<Kw3DSurfacePolygon *>(space.createElement(2));
        for (auto *patch : {front, back})
            for (QPoint corner : {QPoint(0, 0), QPoint(20, 0), QPoint(20, 20), QPoint(0, 20)})
                patch->addCorner(corner);
        front->setDepth(2);
        back->setDepth(1);
        auto *mark = static_cast<Kw3DPoint *>(space.createElement(7));
        mark->setPosition(QPointF(100, 100));
        mark->setDepth(9);
        // A polygon and a line under the point never answer, whatever their hit test says.
        auto *polygon = static_cast<Kw3DPolygon *>(space.createElement(1));
        polygon->addPolygon(QPolygonF(QRectF(-50, -50, 300, 300)));
        polygon->setDepth(50);
        auto *line = static_cast<Kw3DLine *>(space.createElement(0));
        line->setScreenEnds({0, 10}, 30, {20, 10}, 30, KwPen(), false);
        // Confirms that both shapes do report a hit at this point. Otherwise the result below
        // would not show that elementAt passes them over despite their greater depth.
        QVERIFY(line->hitTest(QPoint(10, 10)) && polygon->hitTest(QPoint(10, 10)));
        space.addElements({front}, 5);
        space.addElements({back, mark}, 6);
        space.addElements({polygon, line}, 8);
        QImage image(30, 30, QImage::Format_ARGB32);
        QPainter painter(&image);
        space.sortElements();
        space.drawElements(&painter);
        painter.end();
        // The list runs from back to front, so the patch of depth 1 comes first and elementAt has
        // to prefer later entries.
        QCOMPARE(space.drawingList().first(), static_cast<Kw3DElement *>(back));
        QCOMPARE(space.elementAt(QPointF(10, 10)), 5);
        // The mark sits at (100, 100) and answers at a distance of 9.9 but not at exactly 10, so
        // its reach is 10 with the limit excluded. The number returned is the one passed to
        // addElements, and -1 means nothing was hit.
        QCOMPARE(space.elementAt(QPointF(109.9, 100)), 6);
        QCOMPARE(space.elementAt(QPointF(110, 100)), -1);
        QCOMPARE(space.elementAt(QPointF(60, 60)), -1);
    }

    // A space keeps the pixels of its last frame and copies them when the same elements
    // are drawn onto the same pixels; any other frame is painted. Each case draws the
    // first frame, then the second one, beside a space that never drew before.
    void frameDrawnAgain_data()
    {
        // Each row after the first changes exactly one input of the second frame, so a failing row
        // names the change that was not noticed. The last column says whether the second picture
        // should equal the first.
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("tint");
        QTest::addColumn<QColor>("under");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("same");
        QTest::newRow("unchanged") << 0 << 200 << QColor(Qt::white) << 1.0 << true;
        QTest::newRow("one patch moved") << 1 << 200 << QColor(Qt::white) << 1.0 << false;
        QTest::newRow("one patch tinted") << 0 << 120 << QColor(Qt::white) << 1.0 << false;
        QTest::newRow("other pixels under") << 0 << 200 << QColor(250, 250, 235) << 1.0 << false;
        QTest::newRow("other scale") << 0 << 200 << QColor(Qt::white) << 1.5 << false;
    }

    void frameDrawnAgain()
    {
        QFETCH(int, shift);
        QFETCH(int, tint);
        QFETCH(QColor, under);
        QFETCH(double, scale);
        QFETCH(bool, same);
        KwOptionSpace3D o = defaultOptions();
        KwSpace3D kept;
        kept.setOptions(&o);
        fillFrame(kept, 0, 200);
        const QImage first = drawnFrame(kept, Qt::white, 1.0);
        // Even in the unchanged row the elements are dropped and created anew. Whether two frames
        // match therefore has to depend on what the elements look like, not on which objects they
        // are.
        fillFrame(kept, shift, tint);
        QPen keptPen, freshPen;
        const QImage again = drawnFrame(kept, under, scale, &keptPen);

        // This space has no earlier frame to copy from, so its picture is the reference for what
        // painting gives.
        KwSpace3D fresh;
        fresh.setOptions(&o);
        fillFrame(fresh, shift, tint);
        const QImage painted = drawnFrame(fresh, under, scale, &freshPen);
        QCOMPARE(again, painted);
        // Copying pixels must leave the painter's pen as painting would, or whatever the caller
        // draws next would look different the second time.
        QCOMPARE(keptPen, freshPen);
        // Checks the row itself: a change that left the pictures equal would prove nothing about
        // telling frames apart.
        QCOMPARE(again == first, same);
        // Drawn a third time, the copy is the picture still.
        QCOMPARE(drawnFrame(kept, under, scale), painted);
    }

    void drawingLeavesTheFrameAsItWasBuilt_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<int>("patches");
        QTest::newRow("axes") << false << 0;
        QTest::newRow("axes and grid planes") << true << 0;
        // More ties than a sort leaves in place when it runs again over its own result.
        QTest::newRow("axes, grid planes and patches of equal depth") << true << 40;
    }

    // Built and sorted, then drawn twice: the drawing list keeps the order of the build
    // (the front-most patch answers elementAt as before the paint), and the second
    // drawing, copied from the first, is the picture of a space built alike and drawn once.
    void drawingLeavesTheFrameAsItWasBuilt()
    {
        QFETCH(bool, grid);
        QFETCH(int, patches);
        KwOptionSpace3D o = defaultOptions();
        o.grid().setShowGrid(grid);
        o.grid().setShowGridxy(grid);
        o.grid().setShowGridxz(grid);
        o.setFillBackground(true);
        o.setBackgroundColor(QColor(250, 250, 235));
        // Shared by both spaces so that they hold the same elements in the same order. Axes and
        // grid planes join under -1, while each patch gets its own index, so an elementAt answer
        // of 0 or more names a patch.
        const auto build = [&](LaidOutSpace &s) {
            s.space.buildAxisElements();
            s.space.buildGridPlanes();
            s.space.addElements(s.space.ownedElements(), -1);
            QList<Kw3DElement *> surface;
            for (int i = 0; i < patches; ++i) {
                auto *patch = static_cast<Kw3DSurfacePolygon *>(s.space.createElement(2));
                // Forty patches start 4 pixels apart and are about 60 wide, so many overlap at any
                // inner point. The row y = 200 sampled below lies between their upper and lower
                // edges.
                const int x = 120 + 4 * i;
                for (QPoint corner : {QPoint(x, 150), QPoint(x + 60, 160), QPoint(x + 50, 260), QPoint(x - 5, 250)})
                    patch->addCorner(corner);
                patch->setFillColor(QColor(6 * i, 100, 255 - 6 * i, 200));
                patch->setEdgeColor(QColor(20, 20, 90));
                // Two depth values for 40 patches give 20 ties each. If drawing sorted the list
                // once more, ties could change places and another patch would answer.
                patch->setDepth(i % 2);
                surface << patch;
            }
            for (int i = 0; i < surface.size(); ++i)
                s.space.addElements({surface.at(i)}, i);
            s.space.sortElements();
        };
        // Records element addresses in list order, so two results are equal only when the same
        // objects stand in the same places.
        const auto orderOf = [](const KwSpace3D &space) {
            QStringList order;
            for (const Kw3DElement *e : space.drawingList())
                order << QString::number(quintptr(e), 16);
            return order;
        };
        const auto hitsOf = [](const KwSpace3D &space) {
            QList<int> hits;
            // Takes 32 samples, from x = 100 to x = 317, across the span of the patches.
            for (int x = 100; x < 320; x += 7)
                hits << space.elementAt(QPointF(x, 200));
            return hits;
        };
        LaidOutSpace s(o);
        build(s);
        const QStringList order = orderOf(s.space);
        const QList<int> hits = hitsOf(s.space);
        QVERIFY(order.size() > patches);
        // Each call starts from a new white picture of the same size, so the second drawing meets
        // the same pixels as the first.
        const auto drawn = [&](const KwSpace3D &space) {
            QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing, true);
            space.drawBackground(&painter);
            space.drawElements(&painter);
            return picture;
        };
        const QImage first = drawn(s.space);
        QCOMPARE(orderOf(s.space), order);
        QCOMPARE(hitsOf(s.space), hits);
        const QImage second = drawn(s.space);
        QCOMPARE(orderOf(s.space), order);
        QCOMPARE(hitsOf(s.space), hits);
        QVERIFY(first == second);

        // The second space gets its own options because laying out the first one may have written
        // a fitted zoom and offset into o. Only the grid and background are carried over, and the
        // fit starts again from the defaults.
        KwOptionSpace3D again = defaultOptions();
        again.grid() = o.grid();
        again.setFillBackground(true);
        again.setBackgroundColor(o.backgroundColor());
        LaidOutSpace fresh(again);
        build(fresh);
        QVERIFY(drawn(fresh.space) == second);
        // Makes sure the samples really land on patches; a list of -1 would compare equal each
        // time and show nothing.
        if (patches > 0)
            QVERIFY(std::count_if(hits.begin(), hits.end(), [](int g) { return g >= 0; }) > 10);
        KwTest::saveImage(second, QStringLiteral("space3d-drawn-twice-") + QTest::currentDataTag());
    }

    void holdersDropTheirReferencesOnClear()
    {
        KwOptionSpace3D o = defaultOptions();
        // Declared outside the block so that both lists outlive the space they watch and can be
        // inspected after it is gone.
        Kw3DElementList held;
        Kw3DElementList other;
        {
            KwSpace3D space;
            space.setOptions(&o);
            // Watching ties a list to the space, which then empties the list when its elements go.
            // Without that the list would keep pointers to elements that no longer exist.
            held.watch(&space);
            other.watch(&space);
            held.append(space.createElement(0));
            held.append(space.createElement(6));
            other.append(space.createElement(2));
            {
                Kw3DElementList shortLived;
                shortLived.watch(&space);
                shortLived.append(space.createElement(7));
            } // leaves the space's holders; the clear below must not touch it
            // Copying a list gives neither its elements nor its tie to the space. Code that needs
            // the contents has to use the original list.
            const Kw3DElementList copy = held;
            QVERIFY(copy.isEmpty() && !copy.watchedSpace());
            space.addElements(held, 0);
            space.clearElements();
            QVERIFY(held.isEmpty() && other.isEmpty());
            QVERIFY(space.ownedElements().isEmpty() && space.drawingList().isEmpty());
            // After a clear the list still watches the space and can be filled again, without
            // another call to watch().
            held.append(space.createElement(0));
        } // the space dies with an element the list refers to
        QVERIFY(held.isEmpty());
        QVERIFY(!held.watchedSpace() && !other.watchedSpace());
    }

    void originAtCentreAndEqualScales()
    {
        KwOptionSpace3D o = defaultOptions();
        LaidOutSpace s(o);
        QCOMPARE(s.space.xScale(), 1.0);
        QCOMPARE(s.space.zScale(), 1.0);
        const KwVector3D origin = s.space.project({0, 0, 0});
        QVERIFY(std::fabs(origin.x - 200) < 1e-9 && std::fabs(origin.y - 200) < 1e-9);
        // The upper end of the range belongs to the space, and a point 1e-6 beyond it does not.
        QVERIFY(s.space.containsPoint(s.space.xAxis()->scaleMaximum(), 0, 0));
        QVERIFY(!s.space.containsPoint(s.space.xAxis()->scaleMaximum() + 1e-6, 0, 0));
        // The second argument chooses the axis that receives the value: 3 puts it on y, and 8
        // gives the origin whatever the value.
        QVERIFY(near(KwSpace3D::pointOnAxis(5, 8), KwVector3D()));
        QVERIFY(near(KwSpace3D::pointOnAxis(5, 3), KwVector3D(0, 5, 0)));
    }

    void perAxisScales_data()
    {
        // The x range is 100 long and the y range keeps its default, a fifth of that by the
        // expected ratios. Stretched, y gets five times the scale of x, and with true proportions
        // both share one scale.
        QTest::addColumn<int>("restriction");
        QTest::addColumn<double>("yOverX");
        QTest::newRow("stretched") << 0 << 5.0;
        QTest::newRow("true proportions") << 1 << 1.0;
    }

    void perAxisScales()
    {
        QFETCH(int, restriction);
        QFETCH(double, yOverX);
        KwOptionSpace3D o = defaultOptions();
        o.setScaleRestriction(restriction);
        o.xOpt().setMin(QStringLiteral("0"));
        o.xOpt().setMax(QStringLiteral("100"));
        LaidOutSpace s(o);
        QVERIFY(std::fabs(s.space.yScale() / s.space.xScale() - yOverX) < 0.3);
        QVERIFY(std::fabs(s.space.zScale() - s.space.yScale()) < 1e-9);
        // The origin is what gets centred, not the middle of the ranges: x runs from 0 to 100
        // here, entirely to one side, and the origin still lands on (200, 200).
        const KwVector3D origin = s.space.project({0, 0, 0});
        QVERIFY(std::fabs(origin.x - 200) < 1e-9 && std::fabs(origin.y - 200) < 1e-9);
        auto screenLength = [&](KwAxis5 *axis) {
            const KwVector3D a = s.space.project(KwSpace3D::pointOnAxis(axis->scaleMinimum(), axis->options().axisType()));
            const KwVector3D b = s.space.project(KwSpace3D::pointOnAxis(axis->scaleMaximum(), axis->options().axisType()));
            return std::hypot(a.x - b.x, a.y - b.y);
        };
        // Length on screen is span times scale, and the default camera shortens x and y alike. The
        // ratio is then 5 / yOverX: 5 / 5 = 1 when stretched, 5 / 1 = 5 with true proportions.
        const double xOverY = screenLength(s.space.xAxis()) / screenLength(s.space.yAxis());
        QVERIFY2(std::fabs(xOverY - 5 / yOverX) < 0.4, qPrintable(QString::number(xOverY)));
        if (restriction != 0)
            return; // true proportions may leave the picture: the origin stays centred
        // Stretched, every axis end stays inside the picture, the long x axis included.
        const QRectF frame(0, 0, 400, 400);
        for (KwAxis5 *axis : {s.space.xAxis(), s.space.yAxis(), s.space.zAxis()}) {
            for (double v : {axis->scaleMinimum(), axis->scaleMaximum()}) {
                const KwVector3D p = s.space.project(KwSpace3D::pointOnAxis(v, axis->options().axisType()));
                QVERIFY2(frame.contains(p.x, p.y), qPrintable(text(p)));
            }
        }
    }

    void refitOnlyWhenAsked()
    {
        KwOptionSpace3D o = defaultOptions();
        KwSpace3D space;
        space.setFirstLayout(false); // as after reading a saved graph
        o.setXZoom(3);
        o.setXOffset(17);
        QImage image(200, 100, QImage::Format_ARGB32);
        QPainter painter(&image);
        space.layoutWithOptions(QRect(0, 0, 200, 100), &o, &painter);
        // With the first-layout flag off, the zoom and offset given in the options are taken as
        // they are instead of being fitted.
        QCOMPARE(o.xZoom(), 3.0);
        QCOMPARE(o.xOffset(), 17.0);
        QCOMPARE(space.layoutXOffset(), 17.0);

        space.setRefitRequested(true);
        // Has to be set before the layout call. Qt Test fails the test if the message does not
        // arrive, so this proves that the refit ran. The message shows only because initTestCase
        // turns the debug category on.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^resizeRender report 200 "));
        // No options are passed, so the space uses those from the earlier layout and writes the
        // new zoom into them. The request is used up by the fit, and a later layout does not
        // repeat it.
        space.layout(QRect(0, 0, 200, 100), &painter, nullptr);
        QVERIFY(!space.refitRequested());
        const KwVector3D origin = space.project({0, 0, 0});
        QVERIFY(std::fabs(origin.x - 100) < 1e-9 && std::fabs(origin.y - 50) < 1e-9);
        QVERIFY(o.xZoom() != o.yZoom()); // width and height fitted apart
        // This call has no painter. It returns false and leaves the rectangle of the last
        // successful layout in place.
        QVERIFY(!space.layout(QRect(0, 0, 10, 10), nullptr, nullptr));
        QCOMPARE(space.layoutRect(), QRect(0, 0, 200, 100));
    }

    void degenerateViewsStayFinite_data()
    {
        // Each row takes away something a layout would naturally divide by: the span of a range,
        // the fit factor, the determinant of the two plane vectors, or the length of the camera
        // vectors.
        QTest::addColumn<QString>("xRange");
        QTest::addColumn<QString>("yRange");
        QTest::addColumn<double>("fitFactor");
        QTest::addColumn<int>("camera"); // 0 default, 1 parallel planes, 2 all zero
        QTest::newRow("empty x span") << "3,3" << "-10,10" << 2.2 << 0;
        QTest::newRow("empty y span") << "-10,10" << "3,3" << 2.2 << 0;
        QTest::newRow("zero fit factor") << "-10,10" << "-10,10" << 0.0 << 0;
        QTest::newRow("parallel camera planes") << "-10,10" << "-10,10" << 2.2 << 1;
        QTest::newRow("camera never set") << "0,0" << "0,0" << 2.2 << 2;
    }

    void degenerateViewsStayFinite()
    {
        QFETCH(QString, xRange);
        QFETCH(QString, yRange);
        QFETCH(double, fitFactor);
        QFETCH(int, camera);
        KwOptionSpace3D o = defaultOptions();
        o.setFitFactor(fitFactor);
        // Ranges are stored as "min,max" in one column, and section() picks the part before or
        // after the comma.
        o.xOpt().setMin(xRange.section(',', 0, 0));
        o.xOpt().setMax(xRange.section(',', 1, 1));
        o.yOpt().setMin(yRange.section(',', 0, 0));
        o.yOpt().setMax(yRange.section(',', 1, 1));
        if (camera == 1)
            o.setVPlaneY(o.vPlaneX()); // no determinant: the view plane collapses to a line
        if (camera == 2) {
            o.setVNormal(KwVector3D());
            o.setVPlaneY(o.vNormal());
            o.setVPlaneX(o.vPlaneY());
        }
        // The constructor already runs the layout, so the degenerate values must be in the options
        // before this line.
        LaidOutSpace s(o);
        for (double v : {o.xZoom(), o.yZoom(), o.xOffset(), o.yOffset(), s.space.xScale(), s.space.yScale(),
                         s.space.zScale()})
            QVERIFY(std::isfinite(v));
        QVERIFY(finite(s.space.project({5, -5, 5})));
        // Goes on through building, sorting and drawing, because a bad scale could first show
        // there. Depths matter most: a NaN compares false with everything and breaks the ordering
        // a sort relies on.
        s.space.buildAxisElements();
        s.space.buildGridPlanes();
        s.space.addElements(s.space.ownedElements(), 0);
        s.space.sortElements();
        s.space.drawElements(&s.painter);
        for (const Kw3DElement *e : s.space.ownedElements())
            QVERIFY(std::isfinite(e->depth()));
    }

    void equalRangeEndsOfYAndZ()
    {
        KwOptionSpace3D o = defaultOptions();
        // Minimum and maximum are both 3, a range without length. The axis is laid out over a
        // widened range of its own, while the options keep the values they were given.
        o.yOpt().setMax(QStringLiteral("3"));
        o.yOpt().setMin(o.yOpt().max());
        o.xOpt().setMax(QStringLiteral("3"));
        o.xOpt().setMin(o.xOpt().max());
        LaidOutSpace s(o);
        // y is laid out over 3 .. 4: its two ends land on different screen points.
        QVERIFY(s.space.yAxis()->scaleStart().x != s.space.yAxis()->scaleEnd().x
                || s.space.yAxis()->scaleStart().y != s.space.yAxis()->scaleEnd().y);
        QCOMPARE(o.yOpt().maximumValue(), 3.0); // the options are not changed
    }

    void categoryLabelsMakeALabelAxis()
    {
        KwOptionSpace3D o = defaultOptions();
        // Set to 1 so that the reset can be seen: once an axis carries labels, the layout puts the
        // restriction in the options back to 0.
        o.setScaleRestriction(1);
        o.yOpt().setCategoryLabels(QStringList{"red", "green", "blue"});
        LaidOutSpace s(o);
        QCOMPARE(s.space.yAxisKind(), 1);
        QVERIFY(dynamic_cast<KwLabelAxis2 *>(s.space.yAxis()));
        QVERIFY(s.space.hasLabelAxis());
        QCOMPARE(o.scaleRestriction(), 0);
        QCOMPARE(s.space.xAxisKind(), 0);
        s.space.buildAxisElements();
        // Three axes with at least six line pieces each make 18; axisLineOfSixPieces() checks the
        // six for one axis.
        QVERIFY(countKind(s.space, 0) >= 18);

        // With the labels gone, the next layout puts an ordinary axis in place of the label axis.
        // That is a different object, so a pointer from yAxis() must not be kept across a layout.
        o.yOpt().setCategoryLabels({});
        s.space.layout(QRect(0, 0, 400, 400), &s.painter, nullptr);
        QCOMPARE(s.space.yAxisKind(), 0);
        QVERIFY(!dynamic_cast<KwLabelAxis2 *>(s.space.yAxis()));
        QVERIFY(!s.space.hasLabelAxis());
    }

    void axisLineOfSixPieces()
    {
        KwOptionSpace3D o = defaultOptions();
        LaidOutSpace s(o);
        // Relies on z showing no ticks by default, since tick lines would be counted among the six
        // pieces below.
        QVERIFY(!o.zOpt().showTicks());
        s.space.zAxis()->build3DAxisElements(&s.space);
        QCOMPARE(countKind(s.space, 0), 6);
        QVERIFY(countKind(s.space, 0) + countKind(s.space, 5) + countKind(s.space, 3)
                        + countKind(s.space, 4)
                == s.space.ownedElements().size());
        // The six pieces join end to end from one end of the axis to the other.
        QPointF previous;
        int i = 0;
        for (const Kw3DElement *e : s.space.ownedElements()) {
            if (e->kind() != 0)
                continue;
            const auto *piece = static_cast<const Kw3DLine *>(e);
            // The first piece has no predecessor. Each later one must begin where the last one
            // ended, which also requires the pieces to be created in order along the axis.
            if (i++ > 0)
                QVERIFY((piece->start() - previous).manhattanLength() < 1e-9);
            previous = piece->end();
        }
    }

    void gridLinesOfMajorsOnly()
    {
        KwOptionSpace3D o = defaultOptions();
        // With a minor step of 1 and a major step of 5, both kinds of line are built, giving a
        // count to compare with the majors alone.
        o.xOpt().setMajor(QStringLiteral("5"));
        o.xOpt().setMinor(QStringLiteral("1"));
        LaidOutSpace s(o);
        s.space.xAxis()->build3DElements(&s.space, KwPen(Qt::red), KwPen(Qt::blue), {0, 0}, {0, 10});
        const int withMinors = countKind(s.space, 0);
        s.space.clearElements();
        // A minor step of 0 turns the minor lines off. The space is laid out again before the
        // lines are rebuilt.
        o.xOpt().setMinor(QStringLiteral("0"));
        s.space.layout(QRect(0, 0, 400, 400), &s.painter, nullptr);
        s.space.xAxis()->build3DElements(&s.space, KwPen(Qt::red), KwPen(Qt::blue), {0, 0}, {0, 10});
        const int majors = countKind(s.space, 0);
        QVERIFY(majors > 0 && majors < withMinors);
        // All lines left must be blue, which shows that the second pen is for major lines and the
        // first for minor ones. The cast holds only while build3DElements creates nothing but
        // lines.
        for (const Kw3DElement *e : s.space.ownedElements())
            QCOMPARE(static_cast<const Kw3DLine *>(e)->format().pen().pen().color(), QColor(Qt::blue));
    }

    void pictureOfAxesAndGridPlanes()
    {
        KwOptionSpace3D o = defaultOptions();
        o.xOpt().setMin(QStringLiteral("-50"));
        o.xOpt().setMax(QStringLiteral("50"));
        o.xOpt().setMajor(QStringLiteral("10"));
        o.xOpt().setMinor(QStringLiteral("5"));
        for (KwOptionAxis5 *axis : {&o.xOpt(), &o.yOpt()}) {
            axis->setShowTicks(true);
            axis->setShowScale(true);
        }
        // The minor pens are pale on purpose: with their other channels at 190 they fail the
        // colour test below, so only the strong major lines are counted.
        o.grid().setXGridMinorPen(KwPen(QColor(190, 190, 255)));
        o.grid().setZGridMinorPen(KwPen(QColor(255, 190, 190)));
        o.grid().setShowGrid(true);
        o.grid().setShowGridxy(true);
        o.grid().setShowGridxz(true);
        o.grid().setXGridMajorPen(KwPen(QColor(Qt::blue)));
        o.grid().setZGridMajorPen(KwPen(QColor(Qt::red)));
        o.setFillBackground(true);
        o.setBackgroundColor(QColor(250, 250, 235));
        LaidOutSpace s(o);
        s.space.fillBackground(&s.painter);
        s.space.buildAxisElements();
        s.space.buildGridPlanes();
        s.space.addElements(s.space.ownedElements(), 0);
        s.space.sortElements();
        s.space.drawElements(&s.painter);
        // Ends painting before the image is saved and its pixels are read.
        s.painter.end();
        KwTest::saveImage(s.image, QStringLiteral("space3d"));

        const QRect ink = KwTest::inkBox(s.image, QRect(), 160);
        QVERIFY(!ink.isNull());
        // Drawn inside the picture, not cut at its edges, and around the centre.
        QVERIFY2(ink.left() > 2 && ink.top() > 2 && ink.right() < 397 && ink.bottom() < 397,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ink.left()).arg(ink.top())
                                    .arg(ink.right()).arg(ink.bottom())));
        // The origin is laid out at the centre of the picture, so what is drawn has to surround
        // (200, 200).
        QVERIFY(ink.contains(200, 200));
        int blue = 0, red = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                const QColor c = s.image.pixelColor(x, y);
                // Requires one strong channel and two weak ones. The background (250, 250, 235)
                // has all three high and is counted neither as blue nor as red.
                blue += c.blue() > 200 && c.red() < 120 && c.green() < 120;
                red += c.red() > 200 && c.blue() < 120 && c.green() < 120;
            }
        QVERIFY2(blue > 200 && red > 200, qPrintable(QStringLiteral("%1 %2").arg(blue).arg(red)));
    }
};

KW_TEST_MAIN(TestSpace3D)
#include "tst_space3d.moc"
