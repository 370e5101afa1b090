// 3-D object solids: building from descriptions, element generation with hidden lines,
// silhouettes, picking and vertex dragging, and the figure's keys, records and drawing.
// Projections are checked against numpy and silhouettes against shapely unions, each
// consumer run once over a table of cases.
#include "tst_object3dgalleries_factory.h"

#include "kwtest.h"
#include "kwtestconsumer.h"

#include "figures/gad/kwaoptionarray.h"
#include "figures/objects3d/kw3dobject.h"
#include "figures/objects3d/kwfig3dobject.h"
#include "figures/objects3d/kwshadepalettes.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwspace3d.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundorec.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>
#include <memory>

// The table of refused solids keeps whole descriptions in a test data column, which needs the type
// known to Qt's meta-type system. The macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(Kw3DObjectDescription)

namespace {

// The two tests that run a script skip themselves when this program is not found. Their skip
// messages spell the path out again, so change them together.
const QString python = QStringLiteral("/usr/bin/python3");
// Base colour of both the brush and the shade palettes, so that a face's colour can be compared
// with a palette entry directly.
const QColor green(134, 185, 92);

// Searches freshly built galleries and returns a copy, which outlives the temporary list. An
// unknown guid gives a default description, so a mistyped name shows up later as an empty solid
// and not here.
Kw3DObjectDescription shipped(const char *guid)
{
    for (const FactoryGallery &g : factoryGalleries())
        for (const Kw3DObjectDescription &d : g.objects)
            if (d.guid() == QLatin1String(guid))
                return d;
    return {};
}

// The answer of build is not passed on: a refused description comes back as a solid without
// vertices or elements. Tests that care about refusal call build themselves.
Kw3DObject solidOf(const Kw3DObjectDescription &d)
{
    Kw3DObject solid;
    solid.build(d);
    return solid;
}

// Sets nothing but points and polygons. The axis factor keeps its class default, which View
// replaces with 2.4 when it is not above zero.
Kw3DObjectDescription describe(const QString &points, const QString &polygons = QString())
{
    Kw3DObjectDescription d;
    d.setPoints(points);
    d.setDrawPolygons(polygons);
    return d;
}

// A space laid out in a square of side pixels, the camera at a preset turned by the
// three angles (radians), for a solid.
struct View
{
    // The solid is read only for its bounds and axis factor and is not kept, so one view can serve
    // another solid. The options are complete before the space gets them, and the painter is open
    // on the image before the layout uses it.
    explicit View(const Kw3DObject &solid, int side = 400, double ax = 0, double ay = 0,
                  double az = 0, int preset = 0)
        : image(side, side, QImage::Format_ARGB32)
    {
        options.setDefaults(0, QStringLiteral("Space"));
        options.setScaleRestriction(1);
        for (KwOptionAxis5 *axis : {&options.xOpt(), &options.yOpt(), &options.zOpt()})
            axis->setExpandScaleForArrows(false);
        // These are the bounds from before centring. For (0,0,0)(2,0,0)(0,2,0) the x axis runs
        // from 0 to 2 although the centred vertices run from -1 to 1. The number-to-text
        // conversion keeps six significant digits.
        options.xOpt().setMax(QString::number(solid.maxX()));
        options.xOpt().setMin(QString::number(solid.minX()));
        options.yOpt().setMax(QString::number(solid.maxY()));
        options.yOpt().setMin(QString::number(solid.minY()));
        options.zOpt().setMax(QString::number(solid.maxZ()));
        options.zOpt().setMin(QString::number(solid.minZ()));
        options.setFitFactor(solid.axisFactor() > 0 ? solid.axisFactor() : 2.4);
        // The preset comes first because it sets the camera outright, which would wipe out earlier
        // turns. The turns are applied x, then y, then z; rotations do not commute, so another
        // order gives another picture for the same angles.
        options.setViewPreset(preset);
        options.rotateAboutX(ax);
        options.rotateAboutY(ay);
        options.rotateAboutZ(az);
        image.fill(Qt::white);
        painter.begin(&image);
        space.setOptions(&options);
        space.layoutWithOptions(QRect(0, 0, side, side), &options, &painter);
    }
    ~View()
    {
        // Tests that save the picture end the painter themselves, and ending it a second time
        // would make Qt print a warning.
        if (painter.isActive())
            painter.end();
    }

    // Empties the space before asking for new elements, which also empties the solid's pick list.
    // Pointers from an earlier call must not be used after the next one. The palette follows the
    // style, so styles 1 to 3 differ in shades while style 0 gives edges only.
    QList<Kw3DElement *> generate(Kw3DObject &solid, int style, bool hidden)
    {
        space.clearElements();
        QList<Kw3DElement *> out;
        KwPen pen;
        pen.setPoints(1.0);
        solid.generateElements(out, &space, pen, QBrush(green), style, hidden,
                               KwShadePalettes(green).palette(style));
        return out;
    }

    // The order of these members matters, since they are destroyed from last to first: the painter
    // goes before the image it draws on, and the space before the options it points to.
    KwOptionSpace3D options;
    KwSpace3D space;
    QImage image;
    QPainter painter;
};

// Takes the list by value, so the caller's list keeps the order of creation and can still be used
// to look up which face an element belongs to. Lower depths come first; a higher depth is nearer
// the viewer.
QList<Kw3DElement *> sortedByDepth(QList<Kw3DElement *> list)
{
    sortElementsByDepth(list.begin(), list.end());
    return list;
}

// Lines and point marks have no outline and give an empty polygon. The numpy script reports that
// as a wrong corner count, while the shapely script leaves out anything with fewer than three
// points.
QPolygon outlineOf(const Kw3DElement *element)
{
    if (const auto *polygon = dynamic_cast<const Kw3DUFPolygonBase *>(element))
        return polygon->outline();
    return {};
}

QJsonArray vector3(const KwVector3D &v)
{
    return {v.x, v.y, v.z};
}

QJsonArray pointsJson(const QPolygon &polygon)
{
    QJsonArray points;
    for (const QPoint &p : polygon)
        points.append(QJsonArray{p.x(), p.y()});
    return points;
}

// Gives the scripts the camera as bare numbers, so that they project without the program's own
// code. A pixel's x is the dot product of the point with the x vector, times the x zoom, plus the
// x offset; y works the same way. The key names are read by both scripts.
QJsonObject viewJson(const KwOptionSpace3D &o)
{
    QJsonObject v;
    v[QStringLiteral("x")] = vector3(o.vPlaneX());
    v[QStringLiteral("y")] = vector3(o.vPlaneY());
    v[QStringLiteral("n")] = vector3(o.viewNormal()); // the depth axis
    v[QStringLiteral("zoom")] = QJsonArray{o.xZoom(), o.yZoom()};
    v[QStringLiteral("offset")] = QJsonArray{o.xOffset(), o.yOffset()};
    return v;
}

// Runs the script over the cases once; its standard output.
QString runPython(const char *script, const QJsonArray &cases, QString *errors)
{
    // Both file names are reused by each call, so a later run replaces the script and the cases of
    // the one before. That is enough because the tests run one after another.
    const QString dir = KwTest::sandboxPath() + QLatin1Char('/');
    QFile s(dir + QStringLiteral("consumer.py"));
    s.open(QIODevice::WriteOnly);
    s.write(script);
    s.close();
    QFile in(dir + QStringLiteral("cases.json"));
    in.open(QIODevice::WriteOnly);
    in.write(QJsonDocument(cases).toJson());
    // Closing writes out what is still buffered; without it the other process could read a
    // truncated case file.
    in.close();
    QString out;
    KwTest::runConsumer(python, {s.fileName(), in.fileName()}, &out, errors);
    return out;
}

int countKind(const QList<Kw3DElement *> &list, int kind)
{
    int n = 0;
    for (const Kw3DElement *e : list)
        n += e->kind() == kind;
    return n;
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one, and again
// for each row of a data table. The tests keep no members: each builds its own solids and views,
// so they can run alone or in another order.
class TestObjects3D : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // New style records take their defaults from the settings, so a value left by another test
        // would change the draw style here. The keyboard override makes the result independent of
        // keys held down during the run.
        QSettings().clear();
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    // Runs after a failed test too, where the early return would otherwise leave a Shift override
    // in place for the next one.
    void cleanup() { KwKeyboard::clearOverride(); }

    void groupsAndCentring_data();
    void groupsAndCentring();
    void shapeListsAndColours();
    void builtInSphere();
    void formatsSurviveRebuild();
    void selectedFormatSetters();
    void recordsRoundTrip();
    void streamRefusesDamage();
    void unusableSolidsRefused_data();
    void unusableSolidsRefused();

    void wireframeDropsSharedEdges();
    void hiddenLineOverlay();
    void faceKindsAndShades();
    void lineAndMarkDepths();
    void hashedEdgeScanMatchesPairwise();
    void projectionsAgainstNumpy();
    void silhouettesAgainstShapely();
    void silhouetteFaults();

    void picking();
    void vertexSearchAndDrag();
    void figureKeysAndVariables();
    void figureStyleAndUndo();
    void figureDrawModesAndSnaps();
    void figureStreamsAndRecords();
};

void TestObjects3D::groupsAndCentring_data()
{
    // The rows describe the same three vertices in different brackets. In the last row (5,5) has
    // too few numbers and (1,2,3,4) too many; both are dropped whole and the three good groups
    // remain.
    QTest::addColumn<QString>("points");
    QTest::newRow("parentheses") << "(0,0,0)(2,0,0)(0,2,0)";
    QTest::newRow("braces") << "{0,0,0}{2,0,0}{0,2,0}";
    QTest::newRow("brackets") << "[0, 0, 0][2,0,0] [0,2,0]";
    QTest::newRow("short group skipped") << "(0,0,0)(5,5)(2,0,0)(0,2,0)(1,2,3,4)";
}

void TestObjects3D::groupsAndCentring()
{
    // Centring uses the middle of the bounds, not the mean of the vertices. With x from 0 to 2 the
    // middle is 1, so the first vertex moves to -1; the mean, 2/3, would give about -0.67. The
    // stored bounds stay at 0 and 2.
    QFETCH(QString, points);
    const Kw3DObject solid = solidOf(describe(points));
    QCOMPARE(solid.points().size(), 3);
    QCOMPARE(solid.points().at(0).x, -1.0);
    QCOMPARE(solid.points().at(0).y, -1.0);
    QCOMPARE(solid.points().at(1).x, 1.0);
    QCOMPARE(solid.points().at(2).y, 1.0);
    QCOMPARE(solid.maxX(), 2.0);
    QCOMPARE(solid.minX(), 0.0);
}

void TestObjects3D::shapeListsAndColours()
{
    // Brackets of two kinds in one text do not make two groups. The inner ")[" disappears, and the
    // 2 before it joins the 3 after it as "23".
    QCOMPARE(Kw3DObject::splitGroups(QStringLiteral("(1,2)[3,4]")),
             QVector<QStringList>{QStringList({"1", "23", "4"})});
    // An empty field is kept as an empty string, so the numbers after it do not move to an earlier
    // position.
    QCOMPARE(Kw3DObject::splitGroups(QStringLiteral("(1,,2)")).at(0).size(), 3);

    Kw3DObjectDescription d = describe(QStringLiteral("(0,0,0)(1,0,0)(0,1,0)(1,1,0)(0,0,1)(1,1,1)"),
                                       QStringLiteral("(0,1,#2,2)(1,2,3)(0,1,99)"));
    // Four groups go in and three come out: (4) has a single index and makes no line, while
    // (0,1,99) loses the index that has no vertex and keeps the other two. The colour mark may
    // stand between indices without counting as one.
    d.setDrawLines(QStringLiteral("(0,#3,1)(2,3)(0,1,99)(4)"));
    d.setCircles(QStringLiteral("(0,1,2)"));
    // Only the first cone survives. With six vertices the apex 6 is out of range, and with one
    // circle there is no circle 1. A cone stores the negative shade as 0, whereas the frustum
    // below keeps its -3.
    d.setCircleToPoint(QStringLiteral("(0,5,#-3)(0,6)(1,5)"));
    d.setCircleToCircle(QStringLiteral("(0,0,#-3)"));
    // Circle 7 does not exist, so only one disc is left to draw.
    d.setDrawCircles(QStringLiteral("(0)(7)"));
    d.setDrawPoints(QStringLiteral("(0,1,#1)(2)"));
    // A group with neither three numbers nor one name, such as (1,2), becomes gray. An unknown
    // name gives an invalid colour but keeps its place, so the later entries keep their indices.
    d.setColors(QStringLiteral("(255,0,0)(blue)(1,2)(nosuchcolour)"));
    d.setRotatePoints(QStringLiteral("0,0"));
    const Kw3DObject s = solidOf(d);
    QCOMPARE(s.polygons().size(), 3);
    QCOMPARE(s.polygons().at(0).corners.size(), 3);
    QCOMPARE(s.polygons().at(0).colourIndex, 2);
    QCOMPARE(s.polygons().at(1).colourIndex, 2); // carried over
    QCOMPARE(s.polygons().at(2).corners.size(), 2); // 99 skipped
    QCOMPARE(s.lineGroups().size(), 3);
    QCOMPARE(s.lineGroups().at(0).colourIndex, 3);
    QCOMPARE(s.lineGroups().at(1).colourIndex, 0); // lines do not carry
    QCOMPARE(s.lineGroups().at(2).indices, QVector<int>({0, 1}));
    QCOMPARE(s.cones().size(), 1); // the apex index is checked against the vertices
    QCOMPARE(s.cones().at(0).colourIndex, 0);
    QCOMPARE(s.frustums().size(), 1);
    QCOMPARE(s.frustums().at(0).colourIndex, -3);
    QCOMPARE(s.circleGroups().size(), 1);
    QCOMPARE(s.pointGroups().size(), 2);
    QCOMPARE(s.pointGroups().at(1).colourIndex, 1);
    QCOMPARE(s.colors().size(), 4);
    QCOMPARE(s.colors().at(0), QColor(255, 0, 0));
    QCOMPARE(s.colors().at(1), QColor(Qt::blue));
    QCOMPARE(s.colors().at(2), QColor(QStringLiteral("gray")));
    QVERIFY(!s.colors().at(3).isValid());
    // Faces, cones, frustums, discs, line groups and point groups are added up: 11 elements, each
    // with one format. A point group counts once however many marks it draws.
    QCOMPARE(s.elementCount(), 3 + 1 + 1 + 1 + 3 + 2);
    QCOMPARE(s.elementFormats().size(), s.elementCount());

    // Rotation by whole turns of 90 degrees, applied x, then y, then z.
    Kw3DObjectDescription turned = describe(QStringLiteral("(1,0,0)(-1,0,0)"));
    // A quarter turn about z carries (1,0,0) to (0,1,0), so the bounds must show y reaching 1 and
    // x shrinking to 0: they are taken after the rotation.
    turned.setRotatePoints(QStringLiteral("0,0,90"));
    const Kw3DObject t = solidOf(turned);
    QVERIFY(std::fabs(t.maxY() - 1.0) < 1e-6 && std::fabs(t.maxX()) < 1e-6);

    // Cubes: six faces, not vertices, not centred.
    Kw3DObjectDescription cubes;
    // The first cube has its centre at 5 and side 2, so its corner lies at 5 - 1 = 4. The second
    // group gives only a side, so it reuses that centre: 5 - 0.5 = 4.5. Six faces each make 12,
    // and index 6 starts the second cube.
    cubes.setDrawCubes(QStringLiteral("(5,5,5,2)(1)"));
    const Kw3DObject c = solidOf(cubes);
    QCOMPARE(c.polygons().size(), 12);
    QCOMPARE(c.points().size(), 0);
    QCOMPARE(c.polygons().at(0).corners.at(0).x, 4.0);
    QCOMPARE(c.polygons().at(6).corners.at(0).x, 4.5); // the previous centre, side 1
    QCOMPARE(c.polygons().at(4).colourIndex, 4);

    // With no vertex the bounds keep their starting values, the maximum below the minimum, so the
    // first vertex read would replace both. Code that takes bounds from a solid has to expect this
    // reversed range.
    const Kw3DObject empty = solidOf(Kw3DObjectDescription());
    QCOMPARE(empty.elementCount(), 0);
    QCOMPARE(empty.maxX(), -1e10);
    QCOMPARE(empty.minZ(), 1e10);
}

void TestObjects3D::builtInSphere()
{
    const Kw3DObject sphere = solidOf(shipped("sphere"));
    // Seventeen parallels, 10 degrees apart from -80 to 80, with 36 points each make 612; the two
    // poles bring it to 614. The faces are 16 bands of 36 between the parallels, plus one cap at
    // each end.
    QCOMPARE(sphere.points().size(), 614);
    QCOMPARE(sphere.polygons().size(), 1 + 16 * 36 + 1);
    QCOMPARE(sphere.polygons().last().corners.size(), 36);
    for (const KwVector3D &v : sphere.polygons().last().corners)
        QVERIFY(std::fabs(v.z + 0.985) < 1e-9); // sin(-80 degrees) to 3 decimals
    Kw3DObjectDescription circles = describe(QStringLiteral("LatLongCirclePoints"));
    // Two keywords in one text are both expanded, the parallels and the meridians. The keyword for
    // the points is accepted in mixed case, unlike the one for the polygons below.
    circles.setCircles(QStringLiteral("latitudecircles longitudecircles"));
    const Kw3DObject c = solidOf(circles);
    QCOMPARE(c.points().size(), 95);
    QCOMPARE(c.circles().size(), 17 + 36);
    // The keyword of the polygons matches in lower case only.
    const Kw3DObject upper = solidOf(describe(QStringLiteral("latlonggridpoints"),
                                              QStringLiteral("LatLongGridPolygons")));
    QVERIFY(upper.polygons().size() < 5);
}

void TestObjects3D::formatsSurviveRebuild()
{
    // Formats belong to element numbers, not to shapes, so a colour given to face 3 stays on face
    // 3 of whatever solid is built next. The list is cut or extended to the new element count, and
    // the selection is dropped. Style 1 marks a format set by the user, 0 an unused one.
    Kw3DObject s = solidOf(shipped("cube"));
    s.setSelectedElement(3);
    KwPenBrush red;
    red.setBrush(QBrush(Qt::red));
    s.setSelectedFormat(red);
    s.build(shipped("squarepyramid")); // 5 faces
    QCOMPARE(s.elementFormats().size(), 5);
    QCOMPARE(s.elementFormats().at(3).style(), 1);
    QCOMPARE(s.elementFormats().at(3).brush().color(), QColor(Qt::red));
    QCOMPARE(s.selectedElement(), -1);
    s.build(shipped("triangularprism"));
    s.build(shipped("hexagonalprism")); // 8 faces: new ones unused
    QCOMPARE(s.elementFormats().size(), 8);
    QCOMPARE(s.elementFormats().at(7).style(), 0);
    QCOMPARE(s.elementFormats().at(3).style(), 1);
    s.clearUserFormats();
    QCOMPARE(s.elementFormats().at(3).style(), 0);
}

void TestObjects3D::selectedFormatSetters()
{
    Kw3DObject s = solidOf(shipped("cube"));
    // Nothing selected: the setters do nothing, the getters answer their fallbacks.
    s.setSelectedFillColor(Qt::red);
    QCOMPARE(s.selectedFillColor(), QColor(QStringLiteral("lightgray")));
    QCOMPARE(s.selectedLineThickness(), QStringLiteral("1pt"));
    QCOMPARE(s.selectedLineStyle(), Qt::SolidLine);
    for (const KwPenBrush &f : s.elementFormats())
        QCOMPARE(f.style(), 0);

    View view(s);
    // Generating comes before selecting, because drawing leaves in each format the pen and brush
    // it used. The getter below then has something to answer for a face the user has not touched.
    view.generate(s, 3, false);
    s.setSelectedElement(1);
    // Not set by the user: the pen and brush it was drawn with.
    QCOMPARE(s.selectedFormat().brush().color().alpha(), 255);
    // The alpha is set first on purpose: setting the colour afterwards must keep 128 and ignore
    // the 255 that comes with the new colour.
    s.setSelectedFillAlpha(128);
    s.setSelectedFillColor(QColor(0, 0, 255, 255));
    QCOMPARE(s.selectedFillColor(), QColor(0, 0, 255, 128));
    s.setSelectedLineThickness(QStringLiteral("3pt"));
    QCOMPARE(s.selectedLineThickness(), QStringLiteral("3pt"));
    s.setSelectedLineStyle(Qt::DashLine);
    s.setSelectedFillStyle(Qt::Dense4Pattern);
    QCOMPARE(s.selectedFillStyle(), Qt::Dense4Pattern);
    QCOMPARE(s.elementFormats().at(1).style(), 1);
    // The stored format wins over the palette in every solid style.
    for (int style : {1, 2, 3}) {
        // Faces are generated in the order of the polygon list, so entry 1 is the selected face.
        // The stored format has to win even in style 1, whose palette is all white.
        const QList<Kw3DElement *> out = view.generate(s, style, false);
        const auto *face = static_cast<Kw3DElementUserFormatted *>(out.at(1));
        QCOMPARE(face->format().brush().color(), QColor(0, 0, 255, 128));
        QCOMPARE(face->format().pen().style(), Qt::DashLine);
    }
}

void TestObjects3D::recordsRoundTrip()
{
    Kw3DObject s = solidOf(shipped("cylinder"));
    // Element 2 is the cylinder's side, after its two discs. Formatting it shows that formats of
    // round parts are stored like those of flat faces.
    s.setSelectedElement(2);
    KwPenBrush f;
    f.setBrush(QBrush(QColor(10, 20, 30, 40)));
    s.setSelectedFormat(f);
    const QString text = s.toRecordText(KwRecord::WriteVerbose);
    QVERIFY(text.contains(QStringLiteral("pen0")));
    QVERIFY(text.contains(QStringLiteral("used2")));
    Kw3DObject back;
    back.fromRecordText(text);
    QCOMPARE(back.elementFormats().size(), s.elementFormats().size());
    QCOMPARE(back.elementFormats().at(2).style(), 1);
    QCOMPARE(back.elementFormats().at(2).brush().color(), QColor(10, 20, 30, 40));
    QVERIFY(back.sourceObjectDescription() == s.sourceObjectDescription());

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        write3DObject(out, s);
    }
    QDataStream in(bytes);
    Kw3DObject streamed;
    QVERIFY(read3DObject(in, streamed));
    QVERIFY(streamed.sourceObjectDescription() == s.sourceObjectDescription());
    QCOMPARE(streamed.elementFormats().size(), s.elementFormats().size());
    QCOMPARE(streamed.elementFormats().at(2).style(), 1);
    // The reader must use exactly the bytes the writer made. One byte more or less would shift
    // whatever follows the solid in a larger stream.
    QVERIFY(in.atEnd());

    // The style record rebuilds its solid after reading.
    KwEditData3DObject record;
    record.shape() = s;
    record.setDrawStyle(1);
    record.setShowHiddenLines(false);
    record.spaceOptions().rotateAboutX(0.3);
    KwEditData3DObject readBack;
    // The solid travels as its description and formats, so the frustum found in the copy shows
    // that reading also built it again, and that the rebuild kept the user's format.
    readBack.fromRecordText(record.toRecordText(KwRecord::WriteVerbose));
    QCOMPARE(readBack.drawStyle(), 1);
    QVERIFY(!readBack.showHiddenLines());
    QCOMPARE(readBack.shape().frustums().size(), 1);
    QCOMPARE(readBack.shape().elementFormats().at(2).style(), 1);
    QCOMPARE(readBack.spaceOptions().xOpt().max(), QStringLiteral("1"));
    QVERIFY(std::fabs(readBack.spaceOptions().vPlaneY().z - record.spaceOptions().vPlaneY().z) < 1e-6);
}

// Repeats of a group text, made here rather than stored.
QString repeated(const QString &group, int count)
{
    QString text;
    // Reserves the whole length once, so that long texts do not grow by repeated copying: 20000
    // repeats of a 17-letter keyword need 340000 characters.
    text.reserve(group.size() * count);
    for (int i = 0; i < count; ++i)
        text += group;
    return text;
}

void TestObjects3D::unusableSolidsRefused_data()
{
    QTest::addColumn<Kw3DObjectDescription>("description");
    QTest::addColumn<bool>("accepted");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One description is changed from row to row. Each row stores a copy when it is added, so
    // later changes do not reach it, but a row does inherit settings made since the last full
    // assignment.
    Kw3DObjectDescription d = shipped("cube");
    d.setAxisFactor(nan);
    QTest::newRow("NaN axis factor") << d << false;
    d.setAxisFactor(-inf);
    QTest::newRow("infinite axis factor") << d << false;
    d = shipped("cube");
    d.setPoints(QStringLiteral("(10000000000000,0,0)(0,1,0)(0,0,1)"));
    QTest::newRow("huge coordinate") << d << false;
    d.setPoints(QStringLiteral("(inf,0,0)(0,1,0)(0,0,1)"));
    QTest::newRow("infinite coordinate") << d << false;
    d.setPoints(QStringLiteral("(nan,0,0)(0,1,0)(0,0,1)"));
    QTest::newRow("NaN coordinate") << d << false;
    d = shipped("cube");
    d.setDrawCubes(QStringLiteral("(0,0,0,nan)"));
    QTest::newRow("NaN cube size") << d << false;
    d = shipped("sphere");
    // A short text can stand for a very large solid: 20000 repeats of 614 points would be over 12
    // million vertices. The limit therefore has to hold for what the text expands to, not for its
    // length.
    d.setPoints(repeated(QStringLiteral("latlonggridpoints"), 20000));
    QTest::newRow("repeated built-in sphere") << d << false;
    d = describe(repeated(QStringLiteral("(1,2,3)"), 100000));
    d.setDrawPoints(QStringLiteral("(0,1,2)"));
    QTest::newRow("100000 vertices") << d << false;
    d = describe(QStringLiteral("(0,0,0)"));
    // Each cube adds six faces, so these groups would make 120000 elements from a single list.
    d.setDrawCubes(repeated(QStringLiteral("(1,1,1,0.5)"), 20000));
    QTest::newRow("20000 cubes") << d << false;
    // The bound itself is still accepted; only more than that is refused. Repeated positions do
    // not matter, since vertices are counted and not compared.
    d = describe(repeated(QStringLiteral("(1,2,3)"), Kw3DObjectDescription::maximumPoints));
    QTest::newRow("vertices at the bound") << d << true;
    d = describe(QStringLiteral("(0,0,0)"));
    // Six faces per cube, so the division gives the largest number of cubes that fits; rounding
    // down keeps the total from passing the bound.
    d.setDrawCubes(repeated(QStringLiteral("(1,1,1,0.5)"), Kw3DObjectDescription::maximumElements / 6));
    QTest::newRow("cubes at the bound") << d << true;
    QTest::newRow("shipped sphere") << shipped("sphere") << true;
}

// A solid that cannot be drawn sanely is refused whole, from a gallery's description or a
// stored figure alike: nothing is built, the description is kept for saving, and the
// figure still paints (its empty view) without reaching the axes with such numbers.
void TestObjects3D::unusableSolidsRefused()
{
    QFETCH(Kw3DObjectDescription, description);
    QFETCH(bool, accepted);
    // The description can judge itself before anything is built. The build below must come to the
    // same verdict and keep the reason where it can be asked for.
    QCOMPARE(description.problem().isEmpty(), accepted);
    Kw3DObject solid;
    // The expected warning is announced before the call that prints it, and only for refused rows,
    // because Qt Test fails a test whose announced message never comes.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Kw3DObject::build: solid .* refused: ")));
    QCOMPARE(solid.build(description), accepted);
    QCOMPARE(solid.buildProblem().isEmpty(), accepted);
    if (!accepted) {
        QVERIFY(solid.points().isEmpty());
        QCOMPARE(solid.elementCount(), 0);
        QCOMPARE(solid.sourceObjectDescription().points(), description.points());
        QCOMPARE(solid.axisFactor(), 0.0);
    } else {
        // The sum is checked because one part may be zero: the row of vertices at the bound draws
        // nothing, yet it is a usable solid.
        QVERIFY(solid.points().size() + solid.elementCount() > 0);
    }

    // Stored and opened again: the file opens, the solid is refused the same way.
    KwFig3DObject figure;
    figure.setDescription(description);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(figure.style().write(out));
    }
    KwEditData3DObject back;
    QDataStream in(bytes);
    // Reading succeeds even for a refused solid, so one bad figure does not stop a file from
    // opening. The description is kept with it and could be saved again unchanged.
    QVERIFY(back.read(in, KwFileVersion()));
    QCOMPARE(back.shape().points().isEmpty(), !accepted);
    QCOMPARE(back.shape().sourceObjectDescription().guid(), description.guid());
    // An infinite or NaN axis factor must not be passed on as the fit factor, or the projection of
    // the empty view would fill with such numbers.
    QVERIFY(std::isfinite(back.spaceOptions().fitFactor()));
    const QImage thumbnail = figure.renderThumbnail();
    QVERIFY(!thumbnail.isNull());
}

void TestObjects3D::streamRefusesDamage()
{
    Kw3DObject s = solidOf(shipped("cube"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        write3DObject(out, s);
    }
    // The format count, after the version and the description, says two billion.
    QByteArray damaged = bytes;
    // The position of the count is found by reading up to it with the real reader, not by a fixed
    // offset, so the test still hits the right bytes when the description grows.
    QBuffer probe;
    probe.setData(bytes);
    probe.open(QIODevice::ReadOnly);
    QDataStream reader(&probe);
    qint32 version;
    reader >> version;
    Kw3DObjectDescription d;
    readDescription(reader, d);
    const qint64 at = probe.pos();
    QDataStream patch(&damaged, QIODevice::ReadWrite);
    patch.device()->seek(at);
    // Overwrites the four bytes of the count in place and leaves the rest alone. The reader has to
    // notice that the stream cannot hold that many formats and give up.
    patch << qint32(2000000000);
    // The target starts as another solid, so that a failed read can be seen to leave it untouched:
    // it must still be the tetrahedron, with one format for each of its four faces.
    Kw3DObject target = solidOf(shipped("tetrahedron"));
    QDataStream in(damaged);
    QVERIFY(!read3DObject(in, target));
    QCOMPARE(target.sourceObjectDescription().guid(), QStringLiteral("tetrahedron"));
    // Cut short: refused, unchanged.
    QDataStream cut(bytes.left(bytes.size() - 3));
    QVERIFY(!read3DObject(cut, target));
    QCOMPARE(target.elementFormats().size(), 4);
    // Version 0 holds nothing more.
    QByteArray zero;
    // A stream holding only version 0 is complete in itself, so reading must succeed without
    // looking for a description.
    QDataStream(&zero, QIODevice::WriteOnly) << qint32(0);
    QDataStream z(zero);
    QVERIFY(read3DObject(z, target));
}

void TestObjects3D::wireframeDropsSharedEdges()
{
    // The slight turn keeps the twelve edges apart on screen. Seen straight on, the near and far
    // squares of the cube would lie on top of each other and could be taken for repeats.
    Kw3DObject cube = solidOf(shipped("cube"));
    View view(cube, 400, 0.3, 0.2, 0.1);
    const QList<Kw3DElement *> out = view.generate(cube, 0, false);
    QCOMPARE(countKind(out, 0), 12); // 24 edges, each shared by two faces
    QCOMPARE(out.size(), 12);
    // A wireframe has no faces to click, so its edges are not offered for picking and a press in
    // the middle finds nothing.
    QVERIFY(cube.pickList().isEmpty());
    QCOMPARE(cube.elementAt(QPoint(200, 200)), -1);
    // The space clears its elements: the lists it watches go with them.
    QList<Kw3DElement *> solidOut;
    // Calls the solid directly, without the clearing that the helper does first, so that the
    // clearing can be watched on its own afterwards.
    cube.generateElements(solidOut, &view.space, KwPen(), QBrush(), 3, false,
                          KwShadePalettes(green).palette(3));
    QCOMPARE(cube.pickList().size(), 6);
    view.space.clearElements();
    QVERIFY(cube.pickList().isEmpty());
}

void TestObjects3D::hiddenLineOverlay()
{
    Kw3DObject cube = solidOf(shipped("cube"));
    View view(cube, 400, 0.3, 0.2, 0.1);
    const QList<Kw3DElement *> out = view.generate(cube, 3, true);
    // The overlay holds each edge of the cube once, not just the covered ones, and follows the six
    // faces in the list.
    QCOMPARE(out.size(), 6 + 12);
    double highestFace = -1e9;
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(out.at(i)->kind(), 8);
        highestFace = std::max(highestFace, out.at(i)->depth());
    }
    for (int i = 6; i < out.size(); ++i) {
        const auto *edge = static_cast<const Kw3DLine *>(out.at(i));
        QCOMPARE(edge->kind(), 0);
        QCOMPARE(edge->format().pen().style(), Qt::DotLine);
        QCOMPARE(edge->format().pen().points(), 0.5);
        // 50 above the mean depth of its ends: over every face.
        QVERIFY(edge->depth() > highestFace);
    }
    QPainter &painter = view.painter;
    view.space.addElements(out, -1);
    // Sorting has to come between adding and drawing. The dotted edges have the highest depths, so
    // they are drawn last and stay visible over the faces.
    view.space.sortElements();
    view.space.drawElements(&painter);
    // The painter is ended before saving, so that the picture is complete and no longer in use
    // when it is written.
    painter.end();
    KwTest::saveImage(view.image, QStringLiteral("object3d-cube-hidden"));
    QVERIFY(KwTest::inkBox(view.image).isValid());
}

void TestObjects3D::faceKindsAndShades()
{
    // Both faces lie in one plane and differ in their number of corners: four make an element of
    // kind 8, five one of kind 1. Shade 10 is the last of the palette's 11 entries and stands for
    // a see-through face.
    Kw3DObjectDescription d = describe(
            QStringLiteral("(0,0,0)(1,0,0)(1,1,0)(0,1,0)(0.5,1.5,0)"),
            QStringLiteral("(0,1,2,3,#10)(0,1,2,3,4,#1)"));
    Kw3DObject s = solidOf(d);
    View view(s);
    const QList<Kw3DElement *> out = view.generate(s, 3, false);
    QCOMPARE(out.at(0)->kind(), 8);
    QCOMPARE(out.at(1)->kind(), 1);
    const QVector<QColor> palette = KwShadePalettes(green).palette(3);
    QCOMPARE(palette.size(), 11);
    // The transparent entry: the middle shade at alpha 0, only the outline shows.
    const auto *see = static_cast<Kw3DElementUserFormatted *>(out.at(0));
    QCOMPARE(see->format().brush().color().alpha(), 0);
    // The rgb value leaves out the alpha, so the colour is compared here separately from the
    // transparency checked above.
    QCOMPARE(see->format().brush().color().rgb(), palette.at(2).rgb());
    // Another entry takes the alpha of the figure's brush.
    {
        view.space.clearElements();
        QList<Kw3DElement *> again;
        // The same green with alpha 100. The face must take its colour from the palette but its
        // transparency from the brush.
        s.generateElements(again, &view.space, KwPen(), QBrush(QColor(134, 185, 92, 100)), 3,
                           false, palette);
        const auto *face = static_cast<Kw3DElementUserFormatted *>(again.at(1));
        QCOMPARE(face->format().brush().color().rgb(), palette.at(1).rgb());
        QCOMPARE(face->format().brush().color().alpha(), 100);
    }
    // White style: every shade is white.
    const QVector<QColor> white = KwShadePalettes(green).palette(1);
    QCOMPARE(white.at(3), QColor(Qt::white));
    // A style outside the known range falls back to the palette of style 3.
    QCOMPARE(KwShadePalettes(green).palette(7), palette);
}

void TestObjects3D::lineAndMarkDepths()
{
    // Camera looking down the z axis: depth is -z.
    Kw3DObjectDescription d = describe(QStringLiteral("(0,0,-2)(1,0,-4)(0,1,-2)(1,1,-3)"));
    d.setDrawLines(QStringLiteral("(0,1)"));
    d.setDrawPoints(QStringLiteral("(0,2)"));
    d.setCircles(QStringLiteral("(0,1,2)"));
    d.setDrawCircles(QStringLiteral("(0)"));
    Kw3DObject s;
    s.build(d);
    // Building has centred the vertices: z ran from -4 to -2, so vertex 0 moved from -2 to 1.
    // Putting the original values back gives round depths to check, while the circle keeps its own
    // centred copies.
    s.setPoint(0, KwVector3D(0, 0, -2));
    s.setPoint(1, KwVector3D(1, 0, -4));
    s.setPoint(2, KwVector3D(0, 1, -2));
    View view(s);
    view.options.setVPlaneX(KwVector3D(1, 0, 0));
    view.options.setVPlaneY(KwVector3D(0, 1, 0));
    // The two screen axes are written directly, so the camera has to be normalised before anything
    // is projected; the depth axis follows from them.
    view.options.normaliseCamera();
    QVERIFY(std::fabs(view.space.project(KwVector3D(0, 0, -2)).z - 2.0) < 1e-9);
    view.space.clearElements();
    QList<Kw3DElement *> out;
    s.setSelectedElement(1); // out holds one line: the point group, both marks light up
    s.addLines(&view.space, 3, {}, KwPen(), out);
    s.addPointMarks(&view.space, 3, {}, KwPen(), out);
    QCOMPARE(out.size(), 3);
    // The line's ends have depths 2 and 4 and the first mark has depth 2, yet the results are 12.6
    // and 2.6. Both are lifted above their real place, so a face at the same depth is drawn before
    // them and does not cover them.
    QVERIFY(std::fabs(out.at(0)->depth() - 12.6) < 1e-9);
    QVERIFY(std::fabs(out.at(1)->depth() - 2.6) < 1e-9);
    QVERIFY(static_cast<Kw3DPoint *>(out.at(1))->isHighlighted());
    QVERIFY(static_cast<Kw3DPoint *>(out.at(2))->isHighlighted());
    // A mark is labelled with the number of its vertex, not with its place in the group: the
    // second mark of (0,2) is vertex 2.
    QCOMPARE(static_cast<Kw3DPoint *>(out.at(2))->label(), 2);
    out.clear();
    s.addCircles(&view.space, 3, QBrush(green), KwShadePalettes(green).palette(3), KwPen(), false,
                 false, out);
    const auto *circle = static_cast<Kw3DPolygon *>(out.at(0));
    // A circle is drawn as a polygon of 72 corners, one for each 5 degrees.
    QCOMPARE(circle->points().size(), 72);
    // The circle keeps the centred vertex it was built from: z = 1, depth -1.
    QCOMPARE(circle->name(), QStringLiteral("Circle 0 zvalue = -1"));
    out.clear();
    s.addCircles(&view.space, 0, QBrush(), {}, KwPen(), true, true, out);
    QCOMPARE(static_cast<Kw3DPolygon *>(out.at(0))->format().brush().style(), Qt::NoBrush);
    QVERIFY(static_cast<Kw3DPolygon *>(out.at(0))->isDotted());
    // The circle's own depth is -1; as a hidden-line overlay it is raised by 50, like the dotted
    // edges, and so comes to 49.
    QVERIFY(std::fabs(out.at(0)->depth() - 49.0) < 1e-9);
}

void TestObjects3D::hashedEdgeScanMatchesPairwise()
{
    // The fixed seed makes each run produce the same edges, so a failure can be repeated.
    QRandomGenerator random(74);
    Kw3DObject none;
    View view(none);
    for (int round = 0; round < 40; ++round) {
        QList<Kw3DElement *> edges;
        const int n = 1 + random.bounded(300);
        for (int i = 0; i < n; ++i) {
            // Both lists below point at the same lines, so the scans may only drop pointers. If
            // the first one deleted a line, the second would read freed memory.
            auto *line = static_cast<Kw3DLine *>(view.space.createElement(0));
            // A small grid of ends: many edges repeat, some three or four times, some
            // reversed, some at -0.
            auto coordinate = [&]() {
                const int k = random.bounded(4);
                return k == 0 ? -0.0 : double(k) * 0.5;
            };
            // Four values per coordinate give 16 possible ends and 256 ordered pairs, so a round
            // of a few hundred edges is full of repeats. The occasional NaN is equal to nothing,
            // not even itself, and both scans must treat it alike.
            QPointF a(coordinate(), coordinate()), b(coordinate(), coordinate());
            if (random.bounded(20) == 0)
                a.setX(std::nan(""));
            line->setScreenEnds(a, 0, b, 0, KwPen(), false);
            edges.append(line);
        }
        QList<Kw3DElement *> hashed = edges;
        QList<Kw3DElement *> pairwise = edges;
        Kw3DObject::removeDuplicateEdges(hashed);
        Kw3DObject::removeDuplicateEdgesPairwise(pairwise);
        // The lists hold pointers, so this demands the same surviving lines in the same order, not
        // just lines that look alike.
        QCOMPARE(hashed, pairwise);
    }
}

// Faces of convex solids: corners projected by numpy from the vertices and the camera,
// and in the drawn order every face that faces the viewer comes after every face that
// faces away.
void TestObjects3D::projectionsAgainstNumpy()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is missing");
    QJsonArray cases;
    struct Case
    {
        const char *guid;
        double ax, ay, az;
        int preset;
    };
    // Angles and presets are mixed so that the turns are checked from several starting cameras;
    // the first row is the plain view without any turn.
    const Case table[] = {{"cube", 0, 0, 0, 0},          {"cube", 0.4, -0.7, 1.1, 2},
                          {"cuboid", 0.2, 0.3, -0.4, 5},  {"triangularprism", -0.5, 0.9, 0.2, 1},
                          {"hexagonalprism", 1.2, 0.1, 0.6, 3}, {"squarepyramid", 0.7, 0.7, 0.7, 0},
                          {"tetrahedron", -0.3, 0.2, 2.0, 6},  {"octahedron", 0.9, -1.3, 0.4, 4}};
    for (const Case &c : table) {
        Kw3DObject s = solidOf(shipped(c.guid));
        View view(s, 400, c.ax, c.ay, c.az, c.preset);
        const QList<Kw3DElement *> out = view.generate(s, 3, false);
        QJsonObject o;
        o[QStringLiteral("name")] = QLatin1String(c.guid);
        o[QStringLiteral("view")] = viewJson(view.options);
        QJsonArray faces;
        // These solids have nothing but polygons, so element i is face i and the two lists can be
        // walked together.
        for (int i = 0; i < s.polygons().size(); ++i) {
            QJsonArray corners;
            for (const KwVector3D &v : s.polygons().at(i).corners)
                corners.append(vector3(v));
            QJsonObject f;
            f[QStringLiteral("corners")] = corners;
            f[QStringLiteral("screen")] = pointsJson(outlineOf(out.at(i)));
            f[QStringLiteral("depth")] = out.at(i)->depth();
            faces.append(f);
        }
        o[QStringLiteral("faces")] = faces;
        QJsonArray order;
        // Sorting works on a copy, so looking an element up in the unsorted list gives its face
        // number; the script receives the drawing order as face numbers.
        for (Kw3DElement *e : sortedByDepth(out))
            order.append(out.indexOf(e));
        o[QStringLiteral("drawn")] = order;
        cases.append(o);
    }
    QString errors;
    // The script truncates its own projections to whole pixels and allows one pixel of difference;
    // the depth must equal the mean depth of the corners. A face's normal comes from its first
    // three corners and is flipped to point away from the middle of the solid, so the corner order
    // does not matter. An edge-on face counts as facing away. The order test holds for convex
    // solids only, so a hollow shape does not belong in the table.
    const QString result = runPython(R"(
import json, sys
import numpy as np
cases = json.load(open(sys.argv[1]))
for c in cases:
    v = c['view']
    X, Y, N = np.array(v['x']), np.array(v['y']), np.array(v['n'])
    zoom, offset = np.array(v['zoom']), np.array(v['offset'])
    faces = c['faces']
    allc = np.array([p for f in faces for p in f['corners']])
    centre = allc.mean(axis=0)
    front = []
    bad = []
    for i, f in enumerate(faces):
        P = np.array(f['corners'])
        sx = np.trunc(P @ X * zoom[0] + offset[0])
        sy = np.trunc(P @ Y * zoom[1] + offset[1])
        mine = np.array(f['screen'])
        if mine.shape != (len(P), 2) or np.abs(mine[:, 0] - sx).max() > 1 or np.abs(mine[:, 1] - sy).max() > 1:
            bad.append('corners %d' % i)
        if abs((P @ N).mean() - f['depth']) > 1e-6:
            bad.append('depth %d' % i)
        n = np.cross(P[1] - P[0], P[2] - P[0])
        if n @ (P.mean(axis=0) - centre) < 0:
            n = -n
        front.append(n @ N > 1e-9)
    pos = {face: k for k, face in enumerate(c['drawn'])}
    lastBack = max([pos[i] for i in range(len(faces)) if not front[i]], default=-1)
    firstFront = min([pos[i] for i in range(len(faces)) if front[i]], default=len(faces))
    if lastBack > firstFront:
        bad.append('a face facing the viewer is drawn before one facing away')
    if not any(front):
        bad.append('no face faces the viewer')
    print(c['name'], 'ok' if not bad else ';'.join(bad))
)",
                                     cases, &errors);
    // A script that stops early prints fewer lines than there are cases. Empty output splits into
    // one empty line, and 1 does not match the 8 cases, so this fails too.
    const QStringList lines = result.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), cases.size());
    for (const QString &line : lines)
        QVERIFY2(line.endsWith(QStringLiteral(" ok")), qPrintable(line + errors));
}

// The outline the elements of a cone, cylinder or frustum cover, against the shapely
// union of the projected faces of the same body made of 144 flat strips.
void TestObjects3D::silhouettesAgainstShapely()
{
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is missing");
    QJsonArray cases;
    struct Case
    {
        const char *guid;
        double ax, ay, az;
        int preset;
    };
    const Case table[] = {{"cylinder", 0, 0, 0, 0},       {"cylinder", 1.2, 0.3, 0.2, 0},
                          {"cylinder", 0, 0, 0, 1},       {"cylinder", 0.25, 0.5, 0, 3},
                          {"cone", 0, 0, 0, 0},           {"cone", 1.0, -0.4, 0.3, 2},
                          {"cone", 2.6, 0.1, 0.0, 0},     {"frustum", 0, 0, 0, 0},
                          {"frustum", 0.8, 0.6, -0.2, 5}, {"frustum", -1.0, 0.2, 0.9, 7}};
    for (const Case &c : table) {
        Kw3DObject s = solidOf(shipped(c.guid));
        View view(s, 500, c.ax, c.ay, c.az, c.preset);
        const QList<Kw3DElement *> out = view.generate(s, 3, false);
        QJsonArray polygons;
        // The list contains the discs as well as the side pieces, including a far half, so
        // together they cover the whole body as drawn.
        for (const Kw3DElement *e : out)
            polygons.append(pointsJson(outlineOf(e)));
        QJsonObject o;
        o[QStringLiteral("name")] = QStringLiteral("%1 %2 %3 %4 %5")
                                            .arg(QLatin1String(c.guid))
                                            .arg(c.ax)
                                            .arg(c.ay)
                                            .arg(c.az)
                                            .arg(c.preset);
        o[QStringLiteral("view")] = viewJson(view.options);
        o[QStringLiteral("polygons")] = polygons;
        QJsonArray circles;
        for (const Kw3DObject::Circle &k : s.circles())
            circles.append(QJsonArray{vector3(k.centre), vector3(k.p1), vector3(k.p2)});
        o[QStringLiteral("circles")] = circles;
        QJsonArray apex;
        // The array stays empty for a cylinder or frustum. The script tells the shapes apart by
        // this: with an apex it builds triangles from one ring, without one it joins two rings by
        // four-cornered strips.
        for (const Kw3DObject::Cone &k : s.cones())
            apex = vector3(k.apex);
        o[QStringLiteral("apex")] = apex;
        cases.append(o);
        // Compares addresses, which works because the loop variable is a reference into the table;
        // a copy would never match. One case of each shape is chosen, so the file names differ.
        // Reordering the table changes which views are saved.
        if (&c == &table[1] || &c == &table[5] || &c == &table[8]) {
            view.space.addElements(out, -1);
            view.space.sortElements();
            view.space.drawElements(&view.painter);
            view.painter.end();
            KwTest::saveImage(view.image, QStringLiteral("object3d-silhouette-") + QLatin1String(c.guid));
        }
    }
    QString errors;
    // The script rebuilds each ring from its centre and two rim points and joins equal positions
    // on both rings, so the circles must start on the same side and turn the same way. The
    // zero-width buffer tidies outlines that cross themselves and drops flat ones. The score is
    // shared area divided by joined area: 9800 of 10000 square pixels gives 0.98 and passes. The
    // margin leaves room for whole-pixel corners and circles of fewer sides.
    const QString result = runPython(R"(
import json, sys
import numpy as np
from shapely.geometry import Polygon
from shapely.ops import unary_union
cases = json.load(open(sys.argv[1]))
def ring(c, n=144):
    centre, p1, p2 = (np.array(x) for x in c)
    r = p1 - centre
    axis = np.cross(p2 - centre, r)
    axis = axis / np.linalg.norm(axis)
    w = np.cross(axis, r)
    t = np.linspace(0, 2 * np.pi, n, endpoint=False)
    return centre + np.outer(np.cos(t), r) + np.outer(np.sin(t), w)
for c in cases:
    v = c['view']
    X, Y = np.array(v['x']), np.array(v['y'])
    zoom, offset = v['zoom'], v['offset']
    def screen(P):
        P = np.atleast_2d(P)
        return np.column_stack((P @ X * zoom[0] + offset[0], P @ Y * zoom[1] + offset[1]))
    faces = []
    rings = [ring(k) for k in c['circles']]
    for R in rings:
        faces.append(Polygon(screen(R)))
    if c['apex']:
        a = screen(np.array(c['apex']))[0]
        S = screen(rings[0])
        for i in range(len(S)):
            faces.append(Polygon([a, S[i], S[(i + 1) % len(S)]]))
    else:
        A, B = screen(rings[0]), screen(rings[1])
        for i in range(len(A)):
            j = (i + 1) % len(A)
            faces.append(Polygon([A[i], A[j], B[j], B[i]]))
    truth = unary_union([f.buffer(0) for f in faces])
    mine = unary_union([Polygon(p).buffer(0) for p in c['polygons'] if len(p) >= 3])
    iou = truth.intersection(mine).area / truth.union(mine).area
    print(c['name'], 'ok' if iou > 0.97 else 'iou %.4f' % iou)
)",
                                     cases, &errors);
    const QStringList lines = result.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), cases.size());
    for (const QString &line : lines)
        QVERIFY2(line.endsWith(QStringLiteral(" ok")), qPrintable(line + errors));
}

void TestObjects3D::silhouetteFaults()
{
    QList<Kw3DElement *> out;
    // The frustum seen from its small end: halfway between the two centres.
    Kw3DObject frustum = solidOf(shipped("frustum"));
    View end(frustum, 400);
    // The camera is replaced after the view was laid out, which works because the space reads its
    // axes through the options it points to. Reversing the y axis against the flat view turns the
    // depth axis round, so larger z is nearer.
    end.options.setVPlaneX(KwVector3D(1, 0, 0));
    end.options.setVPlaneY(KwVector3D(0, -1, 0));
    end.options.normaliseCamera();
    out = end.generate(frustum, 3, false);
    QCOMPARE(static_cast<Kw3DPolygon *>(out.at(2))->name(), QStringLiteral("Circle to Circle Fault"));
    // The end circles have their centres at depths -1 and 1, so the substitute outline belongs at
    // 0. It follows the two discs in the list, hence index 2.
    QVERIFY(std::fabs(out.at(2)->depth()) < 1e-9);
    // The cone seen from its apex: the base outline with the apex as a dot.
    Kw3DObject cone = solidOf(shipped("cone"));
    View top(cone, 400);
    top.options.setVPlaneX(KwVector3D(1, 0, 0));
    top.options.setVPlaneY(KwVector3D(0, -1, 0));
    top.options.normaliseCamera();
    out = top.generate(cone, 3, false);
    const auto *fault = static_cast<Kw3DPolygon *>(out.at(1));
    QCOMPARE(fault->name(), QStringLiteral("Apex Fault"));
    QVERIFY(fault->showMarker());
    // The apex lies on the line of sight through the middle of the 400-pixel picture, so its dot
    // must fall on the centre.
    QCOMPARE(fault->marker(), QPoint(200, 200));
    // Seen from the side: two halves; the far one is in the back list, not pickable.
    View side(cone, 400, 1.2, 0.3, 0.2);
    out = side.generate(cone, 3, false);
    QCOMPARE(cone.backList().size(), 1);
    // Three pieces are drawn for two elements, the base and the side. Only one half of the side
    // may be picked, so the two entries of the pick list match the two elements.
    QCOMPARE(cone.pickList().size(), 2);
    QVERIFY(!cone.pickList().contains(cone.backList().at(0)));
    QVERIFY(out.last() == cone.backList().at(0));
    QVERIFY(cone.pickList().at(1)->depth() >= cone.backList().at(0)->depth());
}

void TestObjects3D::picking()
{
    Kw3DObject cube = solidOf(shipped("cube"));
    View view(cube, 400, 0.3, 0.2, 0.1);
    QList<Kw3DElement *> out = view.generate(cube, 3, false);
    // At the centre of the picture three faces overlap along the view: the nearest wins.
    const int picked = cube.elementAt(QPoint(200, 200));
    QVERIFY(picked >= 0);
    double nearest = -1e9;
    int expected = -1;
    // Works the answer out again from the elements themselves: among the faces under the point,
    // the one with the greatest depth is nearest.
    for (int i = 0; i < 6; ++i)
        if (static_cast<Kw3DUFPolygonBase *>(out.at(i))->hitTest(QPoint(200, 200))
            && out.at(i)->depth() > nearest) {
            nearest = out.at(i)->depth();
            expected = i;
        }
    QCOMPARE(picked, expected);
    QCOMPARE(cube.elementAt(QPoint(2, 2)), -1);
    view.generate(cube, 0, false);
    QCOMPARE(cube.elementAt(QPoint(200, 200)), -1);

    // A line within 5 pixels picks it; a point mark never does.
    Kw3DObjectDescription d = describe(QStringLiteral("(-1,0,0)(1,0,0)(0,1,0)"));
    d.setDrawLines(QStringLiteral("(0,1)"));
    d.setDrawPoints(QStringLiteral("(2)"));
    Kw3DObject lines = solidOf(d);
    View flat(lines, 400);
    flat.options.setVPlaneX(KwVector3D(1, 0, 0));
    flat.options.setVPlaneY(KwVector3D(0, 1, 0));
    flat.options.normaliseCamera();
    out = flat.generate(lines, 3, false);
    const auto *line = static_cast<Kw3DLine *>(out.at(0));
    // The line runs along the screen's x axis, so moving the test point straight down by 4 or 7
    // pixels gives exactly that distance from it, once inside the limit and once outside.
    const QPoint middle = ((line->start() + line->end()) / 2).toPoint();
    QCOMPARE(lines.elementAt(middle + QPoint(0, 4)), 0);
    QCOMPARE(lines.elementAt(middle + QPoint(0, 7)), -1);
    const auto *mark = static_cast<Kw3DPoint *>(out.at(1));
    QCOMPARE(lines.elementAt(mark->position().toPoint()), -1);
}

void TestObjects3D::vertexSearchAndDrag()
{
    Kw3DObject none;
    View empty(none);
    // With no vertices the search answers -1. That value may be handed straight to the turning
    // method, which has to return without touching a vertex.
    QCOMPARE(none.nearestVertex(&empty.space, QPoint(1, 1)), -1);
    none.turnVertexTowards(&empty.space, -1, QPoint(1, 1));

    Kw3DObject twin = solidOf(describe(QStringLiteral("(0,0,0)(0,0,0)(1,1,1)")));
    View tv(twin);
    // Two vertices share one position, and the search answers the first of them, so the result
    // does not depend on chance.
    QCOMPARE(twin.nearestVertex(&tv.space, tv.space.project(twin.points().at(1)).toQPoint()), 0);

    Kw3DObject cube = solidOf(shipped("cube"));
    View view(cube, 400);
    const QPoint start = view.space.project(cube.points().at(6)).toQPoint();
    QCOMPARE(cube.nearestVertex(&view.space, start + QPoint(3, -2)), 6);
    const QPoint target = start + QPoint(40, 25);
    const KwVector3D before = view.options.vPlaneX();
    cube.turnVertexTowards(&view.space, 6, target);
    const QPoint after = view.space.project(cube.points().at(6)).toQPoint();
    // The target is 40 right and 25 down, about 47 pixels away, so the vertex must end within
    // about 27. It need not arrive exactly: turning the view moves a vertex only along a sphere
    // around the centre.
    QVERIFY(QLineF(after, target).length() < QLineF(start, target).length() - 20);
    QVERIFY(std::fabs(view.options.vPlaneX().x - before.x) > 1e-3);
    // At the end no single step of 0.01 radians brings the vertex closer.
    const double best = QLineF(after, target).length();
    for (int k = 0; k < 4; ++k) {
        KwOptionSpace3D probe;
        // Works on a copy of the camera and lends it to the space for one projection. The real
        // options stay as the drag left them, and the saved pointer goes back before the next
        // step.
        probe.assign(view.options);
        KwOptionSpace3D *saved = view.space.options();
        view.space.setOptions(&probe);
        const double step = k % 2 ? -0.01 : 0.01;
        // The four rounds try a small step each way about z and then each way about y, the turns
        // the drag is made of.
        if (k < 2)
            probe.rotateAboutZ(step);
        else
            probe.rotateAboutY(step);
        const QPoint p = view.space.project(cube.points().at(6)).toQPoint();
        QVERIFY(QLineF(p, target).length() >= best - 1e-9);
        view.space.setOptions(saved);
    }
}

void TestObjects3D::figureKeysAndVariables()
{
    KwFig3DObject figure;
    figure.setDescription(shipped("cube"));
    // This is a reference to the figure's live camera, so it shows the effect of each key without
    // being fetched again.
    KwOptionSpace3D &view = figure.editStyle()->spaceOptions();
    KwOptionSpace3D expected;
    expected.assign(view);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
        QVERIFY(figure.keyPress(&x, nullptr));
    }
    // Each press turns by 5 degrees, given in radians, so five presses make 25 degrees in the
    // negative direction. With Shift the turn is reversed, and five more presses return to the
    // starting camera.
    expected.rotateAboutX(-5 * 0.08726646);
    QVERIFY(std::fabs(view.vPlaneY().y - expected.vPlaneY().y) < 1e-6);
    QVERIFY(std::fabs(view.vPlaneY().z - expected.vPlaneY().z) < 1e-6);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier);
        figure.keyPress(&x, nullptr);
    }
    KwOptionSpace3D preset;
    preset.setViewPreset(0);
    QVERIFY(std::fabs(view.vPlaneY().z - preset.vPlaneY().z) < 1e-6);
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int preset;
    } keys[] = {{Qt::Key_Left, Qt::NoModifier, 1}, {Qt::Key_Home, Qt::ShiftModifier, 0},
                {Qt::Key_Down, Qt::ShiftModifier, 7}, {Qt::Key_Up, Qt::NoModifier, 0},
                {Qt::Key_Right, Qt::ShiftModifier, 6}};
    // Each key sets a camera outright and does not turn the present one, so the result is the same
    // whatever the key before it did.
    for (const auto &k : keys) {
        QKeyEvent e(QEvent::KeyPress, k.key, k.modifiers);
        QVERIFY(figure.keyPress(&e, nullptr));
        KwOptionSpace3D want;
        want.setViewPreset(k.preset);
        QVERIFY(std::fabs(view.vPlaneX().x - want.vPlaneX().x) < 1e-6);
        QVERIFY(std::fabs(view.vPlaneY().y - want.vPlaneY().y) < 1e-6);
    }
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    // A key without a meaning here is answered with false, which leaves it free for others to
    // handle.
    QVERIFY(!figure.keyPress(&other, nullptr));

    QCOMPARE(figure.variableValue(QStringLiteral("$NAME")), QStringLiteral("cube"));
    QCOMPARE(figure.variableValue(QStringLiteral("$selected")), QStringLiteral("-1"));
    QCOMPARE(figure.variableName(1), QStringLiteral("$selected"));
    QCOMPARE(figure.variableName(2), QString());
    QCOMPARE(figure.shortTemplate(), QStringLiteral("3D Object - $name $selected"));
    QVERIFY(figure.hasPropertiesDialog());
    QVERIFY(figure.takesKeyboard());
    QCOMPARE(figure.type(), 73);
}

void TestObjects3D::figureStyleAndUndo()
{
    KwFig3DObject figure;
    figure.setDescription(shipped("cube"));
    // The corners span the whole 400-pixel image at scale 1, so mouse positions in this test are
    // also image pixels.
    figure.setControlPointPosition(0, KwVector(0, 0));
    figure.setControlPointPosition(1, KwVector(400, 0));
    figure.setControlPointPosition(2, KwVector(400, 400));
    figure.setControlPointPosition(3, KwVector(0, 400));
    figure.setScale(1.0);
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // Painting comes before the press because picking looks at the elements made by the last
        // drawing; a figure never painted would have nothing to hit.
        QPainter painter(&image);
        figure.paintScaled(&painter, false, nullptr);
    }
    // Two presses on one face: selected, then deselected.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 200), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QVERIFY(figure.innerMousePress(&press, nullptr));
    const int face = figure.solid().selectedElement();
    QVERIFY(face >= 0);
    QCOMPARE(figure.variableValue(QStringLiteral("$selected")), QString::number(face));
    // The same press also takes hold of the nearest vertex, so a drag can start at once without a
    // second click.
    QVERIFY(figure.grabbedVertex() >= 0);
    figure.innerMousePress(&press, nullptr);
    QCOMPARE(figure.solid().selectedElement(), -1);

    // No face selected: the figure's brush. A face selected: only its format, which
    // keeps its alpha.
    figure.setFillColor(Qt::red);
    QCOMPARE(figure.style().brush().color(), QColor(Qt::red));
    {
        QPainter painter(&image);
        figure.paintScaled(&painter, false, nullptr);
    }
    figure.innerMousePress(&press, nullptr);
    QCOMPARE(figure.solid().selectedElement(), face);
    // Alpha before colour again: blue arrives fully opaque, but the face must keep 90, and the
    // figure's own red brush must not change while a face is selected.
    figure.setFillAlpha(90);
    figure.setFillColor(Qt::blue);
    QCOMPARE(figure.style().brush().color(), QColor(Qt::red));
    QCOMPARE(figure.solid().elementFormats().at(face).brush().color(), QColor(0, 0, 255, 90));
    KwStyleDescription read;
    // With a face selected the style shown to the user is that of the face, not of the figure.
    figure.readStyle(&read);
    QCOMPARE(read.fillColor, QColor(0, 0, 255, 90));

    // Undo of an edit brings back solid, view and formats; redo the new ones.
    std::unique_ptr<KwUndoRec> undo(figure.makeUndoCopy());
    figure.setDescription(shipped("octahedron"));
    figure.editStyle()->spaceOptions().rotateAboutZ(1.0);
    // The copy was taken before the edits, so undo returns to the cube. Redo then has to bring
    // back the octahedron, which was never handed to the record directly.
    undo->undo();
    QCOMPARE(figure.solid().sourceObjectDescription().guid(), QStringLiteral("cube"));
    QCOMPARE(figure.solid().elementFormats().at(face).style(), 1);
    undo->redo();
    QCOMPARE(figure.solid().sourceObjectDescription().guid(), QStringLiteral("octahedron"));

    // A drag turns the view; with Shift the page moves the figure instead.
    figure.setDescription(shipped("cube"));
    {
        // The new solid is painted before the press for the same reason as above: the pick list
        // has to belong to the cube and not to the solid before it.
        QPainter painter(&image);
        figure.paintScaled(&painter, false, nullptr);
    }
    figure.innerMousePress(&press, nullptr);
    const KwVector3D was = figure.style().spaceOptions().vPlaneX();
    QMouseEvent shifted(QEvent::MouseMove, QPointF(260, 230), Qt::NoButton, Qt::LeftButton,
                        Qt::ShiftModifier);
    // Shift is set both in the event and in the keyboard override, so the two agree. The false
    // answer leaves the movement to the page; the same movement without Shift is taken by the
    // figure and turns the view.
    KwKeyboard::setOverride(Qt::ShiftModifier);
    QVERIFY(!figure.innerAnnotationEvent(&shifted, nullptr));
    KwKeyboard::setOverride(Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(260, 230), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QVERIFY(figure.innerAnnotationEvent(&move, nullptr));
    QVERIFY(std::fabs(figure.style().spaceOptions().vPlaneX().x - was.x) > 1e-4);
    QVERIFY(figure.innerMouseRelease(&move, nullptr));
}

void TestObjects3D::figureDrawModesAndSnaps()
{
    KwFig3DObject figure;
    figure.setDescription(shipped("cube"));
    // Walks round a square: (100,100), (300,100), (300,300), (100,300). All drawing is then
    // expected inside it, with 5 pixels to spare for line width.
    for (int i = 0; i < 4; ++i)
        figure.setControlPointPosition(i,
                                       KwVector(i == 1 || i == 2 ? 300 : 100, i >= 2 ? 300 : 100));
    figure.setScale(1.0);
    // Each call paints on a fresh white image, but the draw mode stays on the figure afterwards,
    // so it is set back to 0 before the snap points are collected.
    auto paint = [&](int mode) {
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        figure.setDrawMode(mode);
        QPainter painter(&image);
        KwPen pen;
        figure.drawLine(&painter, pen, QBrush(), nullptr);
        return image;
    };
    const QImage solid = paint(0);
    const QRect ink = KwTest::inkBox(solid);
    QVERIFY(ink.isValid() && QRect(95, 95, 210, 210).contains(ink));
    QCOMPARE(figure.solid().pickList().size(), 6);
    // The frame only: the corners inked, the middle white.
    const QImage frame = paint(1);
    // Checks the middle of the left side, which must be dark, and the centre of the square, which
    // must still be pure white because no solid is drawn in this mode.
    QVERIFY(qGray(frame.pixel(100, 200)) < 128);
    QCOMPARE(frame.pixel(200, 200), qRgb(255, 255, 255));
    QVERIFY(!KwTest::inkBox(paint(5)).isValid());
    figure.setDrawMode(0);

    // Snap points: the eight vertices where the paint projected them.
    KwAOptionArray::instance().fill();
    GADAttractedPointArray points;
    figure.collectSpecialPoints(points, 0);
    QCOMPARE(points.size(), 8);
    QCOMPARE(points.at(0).kind(), 21);
    for (const GADAttractedPoint &p : points)
        QVERIFY(QRectF(95, 95, 210, 210).contains(p.position()));
    points.clear();
    // One level above the limit must add nothing. A figure without a solid also adds nothing,
    // since it has no vertices to offer.
    figure.collectSpecialPoints(points, KwAOptionArray::unlimitedLevel + 1);
    QVERIFY(points.isEmpty());
    KwFig3DObject empty;
    empty.collectSpecialPoints(points, 0);
    QVERIFY(points.isEmpty());
}

void TestObjects3D::figureStreamsAndRecords()
{
    KwFig3DObject figure;
    figure.setDescription(shipped("frustum"));
    figure.editStyle()->setDrawStyle(2);
    figure.editStyle()->spaceOptions().rotateAboutY(0.4);
    figure.solid().setSelectedElement(1);
    // Even a default pen and brush counts as chosen by the user once it is set, so the stored
    // style must come back as 1.
    figure.solid().setSelectedFormat(KwPenBrush());
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(figure.style().write(out));
    }
    KwEditData3DObject back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, KwFileVersion()));
    QCOMPARE(back.drawStyle(), 2);
    QCOMPARE(back.shape().sourceObjectDescription().guid(), QStringLiteral("frustum"));
    QCOMPARE(back.shape().frustums().size(), 1);
    QCOMPARE(back.shape().elementFormats().at(1).style(), 1);
    QVERIFY(std::fabs(back.spaceOptions().vPlaneX().z - figure.style().spaceOptions().vPlaneX().z) < 1e-9);
    QCOMPARE(back.spaceOptions().zOpt().max(), QStringLiteral("1"));

    // Defaults come from "3DObject".
    QSettings().setValue(QStringLiteral("3DObject/drawStyle"), 1);
    QSettings().setValue(QStringLiteral("3DObject/showHiddenLines"), false);
    KwEditData3DObject fresh;
    QCOMPARE(fresh.drawStyle(), 1);
    QVERIFY(!fresh.showHiddenLines());
    QSettings().clear();
    KwEditData3DObject plain;
    QCOMPARE(plain.drawStyle(), 3);
    QVERIFY(plain.showHiddenLines());
}

// The generated moc source is included after this because the class with Q_OBJECT is defined in a
// .cpp file; without it the meta-object that lists the test slots would not be linked in.
KW_TEST_MAIN(TestObjects3D)
#include "tst_objects3d.moc"
