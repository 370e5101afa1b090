// The name and the information texts every figure family of the factory gives: the short
// template names the figure in its tip and its short annotation, the long one fills an
// information annotation, and the measurement text is the short one with its variables
// filled in.
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figurestext/kwtextfigures.h"

#include "kwtest.h"

#include <QtTest/QtTest>

namespace {

// Expected texts for one figure type. The pointers refer to string literals, so rows can share a
// template and nothing has to be freed.
struct TypeNameRow
{
    int type;
    // An empty string means that the figure is expected to have no name, and then its measurement
    // text must be empty too.
    const char *shortTemplate;
    // nullptr: no long template is given for the family.
    const char *longTemplate;
};

// Names starting with $ are variables, with $u after lengths and $su after areas. Types that share
// a constant must give exactly the same text, so changing one here changes the expectation for
// every row using it.
const char *const lineLong = "$start - $stop\n\"Length\" = $length$u\nAngle = $angle";
const char *const lineShort = "Line - Length = $length$u Angle = $angle";
// Shared by the circles described by their radius; the row for type 9 spells out its own texts
// because it speaks of the diameter.
const char *const circleLong = "Centre $centre\nRadius = $radius$u\nCircumference = $circumference$u\nArea = $area$su";
const char *const circleShort = "Circle - Centre $centre Radius = $radius$u";
const char *const rectangleLong = "Height = $height$u\n\"Width\" = $width$u\nPerimeter = $perimeter$u\nArea = $area$su";
// Used for all six triangle types, 30 to 35, whose short templates differ while this one stays the
// same.
const char *const triangleLong = "Sides $sa$u, $sb$u & $sc$u\nAngles $a, $b & $c\nArea = $area$su";
const char *const polygonLong = "Perimeter = $perimeter$u\nArea = $area$su\nAngle Sum = $anglesum";
// Also the long text of the trapezium. It is the polygon's text without the angle sum.
const char *const kiteLong = "Perimeter = $perimeter$u\nArea = $area$su";
// The adjacent literals are joined by the language into one string, so the break after
// "Eccentricity = " adds no line to the text.
const char *const ellipseLong = "Centre $centre\nCircumference = $circumference$u\nArea = $area$su\nEccentricity = "
                                "$eccentricity\nMajor Axis = $majoraxis$u\nMinor Axis = $minoraxis$u\nFoci $focus1 and $focus2";
const char *const arcLong = "Centre $centre\nRadius $radius$u\n\"Length\" = $length$u\nStart $start\nStop $stop\n"
                            "Central Angle = $angle\nSector = $sector$su\nSegment = $segment$su";
const char *const parabolaLong = "Parabola\nFocus $focus\nVertex $vertex\nDirectrix $directrix";

// Every type the factory makes; an empty short template is a family that has no name of
// its own (the selection, the groups and what is built as one, the number line and the
// parabolic arc).
const TypeNameRow typeNameRows[] = {
    {0, "", nullptr},
    {1, lineShort, lineLong},
    {2, lineShort, lineLong},
    {3, lineShort, lineLong},
    {4, lineShort, lineLong},
    {5, lineShort, lineLong},
    {6, lineShort, lineLong},
    {7, "Ruler - Length = $length$u", "$start - $stop\n\"Length\" = $length\nAngle = $angle"},
    {8, circleShort, circleLong},
    {9, "Circle - Centre $centre Diameter = $diameter$u",
     "Centre $centre\nDiameter = $diameter$u\nCircumference = $circumference$u\nArea = $area$su"},
    {10, circleShort, circleLong},
    {11, circleShort, circleLong},
    {12, circleShort, circleLong},
    {13, "Rectangle - $width$u by $height$u", rectangleLong},
    {14, "Rectangle - $width$u by $height$u", rectangleLong},
    {15, "Parallelogram - $sidea$u by $sideb$u - $anglea",
     "Sides $sidea$u by $sideb$u - $anglea\nPerimeter = $perimeter$u\nArea = $area$su"},
    {16, "Rhombus - $side - $anglea", "Sides $side$u - $anglea\nPerimeter = $perimeter$u\nArea = $area$su"},
    {17, "Kite", kiteLong},
    {18, "Kite", kiteLong},
    {19, "Trapezium", kiteLong},
    {20, "Rounded Rectangle - Height = $height$u Width = $width$u",
     "Height = $height$u\n\"Width\" = $width$u\nRadius = $radius$u\nPerimeter = $perimeter$u\nArea = $area$su"},
    {21, "Bitmap", nullptr},
    {22, "Text Box", nullptr},
    {23, "Text Box", nullptr},
    {24, "Text Box", nullptr},
    {25, "Text Box", nullptr},
    {26, "Text Box", nullptr},
    {27, "Marked Point", nullptr},
    {28, "$length$u", ""},
    {29, "$length$u", ""},
    {30, "Triangle", triangleLong},
    {31, "Isosceles Triangle", triangleLong},
    {32, "Isosceles Triangle", triangleLong},
    {33, "Equilateral Triangle", triangleLong},
    {34, "Right Triangle", triangleLong},
    {35, "Right Triangle", triangleLong},
    {36, "Polygon", polygonLong},
    {37, "Polygon", polygonLong},
    {38, "Polygon", polygonLong},
    {39, "$length$u", ""},
    {40, "$length$u", ""},
    {41, "Ellipse", ellipseLong},
    {42, "Ellipse", ellipseLong},
    {43, "Ellipse", ellipseLong},
    {44, "Arc", arcLong},
    {45, "Arc", arcLong},
    {46, "Elliptical Arc",
     "Centre $centre\nMajor Axis = $majoraxis$u\nMinor Axis = $minoraxis$u\n\"Length\" = $length$u\nStart $start\n"
     "Stop $stop\nCentral Angle = $angle\nEccentricity = $eccentricity"},
    {47, "Arc", arcLong},
    {48, "Angle", nullptr},
    {49, "Angle", nullptr},
    {50, "Protractor", ""},
    {51, "Protractor", ""},
    {52, "Bearing", "$bearing"},
    {53, "Click Region", nullptr},
    {54, "Function Graph", ""},
    {55, "Statistical Graph", ""},
    {56, "Normal Distribution", "P($low<z<$high) = $between"},
    {57, "Two Circle Venn Diagram", nullptr},
    {58, "Three Circle Venn Diagram", nullptr},
    {59, "", ""},
    {60, "Grid/Dot Paper", nullptr},
    {61, "Unit Circle", "x = $angle\nsin x = $sin\ncos x = $cos\ntan x = $tan"},
    {62, "", ""},
    {63, "Clock", "$time"},
    {65, "", ""},
    {66, "Polygon", polygonLong},
    {67, "", ""},
    {68, "Annotation", nullptr},
    {69, "Marked Point", nullptr},
    {71, "Dimension", "Scale $scale"},
    {72, lineShort, lineLong},
    {73, "3D Object - $name $selected", nullptr},
    {74, "Conic Section", "Conic Section"},
    {75, "Parabola", parabolaLong},
    {76, "Parabola", parabolaLong},
    {77, "Hyperbola", "Hyperbola\nFoci $focus1 and $focus2\nVertices $vertex1 and $vertex2\nEccentricity $eccentricity1"},
    {78, "", ""},
};

} // namespace

class TestFigureTypeNames : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any other test. The factory has to know the families first: with none
    // registered, the coverage check would have nothing to find and creating a figure would fail.
    void initTestCase()
    {
        registerFigureFamilies();
        registerTextFigures();
    }
    void everyTypeIsListed();
    void namesAndTemplates_data();
    void namesAndTemplates();
};

// The table covers the factory: a family added later needs its row.
void TestFigureTypeNames::everyTypeIsListed()
{
    // Collected from the table itself, so adding a row is enough to satisfy the check.
    QSet<int> listed;
    for (const TypeNameRow &row : typeNameRows)
        listed << row.type;
    // Probes the numbers 0 to 199 and works in one direction only: a type that can be created
    // needs a row. Numbers 64 and 70 have none, so they pass only while the factory does not make
    // them. The reverse, a row whose type cannot be created, fails in namesAndTemplates.
    for (int type = 0; type < 200; ++type)
        QVERIFY2(!GADFactory::canCreate(type) || listed.contains(type), qPrintable(QString::number(type)));
}

// Turns each table row into a data row named after its type number, so a failure points at the
// figure concerned.
void TestFigureTypeNames::namesAndTemplates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shortTemplate");
    // Needed as a column of its own because the text column holds an empty string both for nullptr
    // and for "". With "" the figure's long template must really be empty; with nullptr it is not
    // looked at.
    QTest::addColumn<bool>("longGiven");
    QTest::addColumn<QString>("longTemplate");
    for (const TypeNameRow &row : typeNameRows) {
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(row.type)))
            << row.type << QString::fromUtf8(row.shortTemplate) << (row.longTemplate != nullptr)
            << QString::fromUtf8(row.longTemplate ? row.longTemplate : "");
    }
}

void TestFigureTypeNames::namesAndTemplates()
{
    QFETCH(int, type);
    QFETCH(QString, shortTemplate);
    QFETCH(bool, longGiven);
    QFETCH(QString, longTemplate);
    GADFactory factory;
    KwFigure *figure = factory.createFigure(type, false, 0);
    QVERIFY(figure);
    // The templates are compared before the figure is given a position, with their variables still
    // unfilled.
    QCOMPARE(figure->shortTemplate(), shortTemplate);
    if (longGiven)
        QCOMPARE(figure->infoTemplate(), longTemplate);
    // Placed somewhere, the figure's measurement text is its name with every variable and
    // unit filled in.
    for (int i = 0; i < figure->controlPoints().size(); ++i)
        figure->setControlPointPosition(i, KwVector(1000 + 700 * i, 2000 + (i % 2) * 900));
    // By now the control points form a zigzag, (1000, 2000), (1700, 2900), (2400, 2000) and so on,
    // so that no two coincide and no three neighbours lie on one line. The points are refreshed
    // before the geometry is computed, and both come before the text is read.
    figure->refreshChangedPoints();
    figure->UpdateGeometryInfo();
    const QString measured = figure->measurementText();
    // Ties the two texts together in both directions: a nameless figure must not produce a text,
    // and a named one must not lose it.
    QCOMPARE(measured.isEmpty(), shortTemplate.isEmpty());
    // A variable the figure does not know would be left standing with its $ sign. For a circle,
    // for example, $centre, $radius and $u must all have been replaced.
    QVERIFY2(!measured.contains(QLatin1Char('$')), qPrintable(measured));
}

KW_TEST_MAIN(TestFigureTypeNames)
#include "tst_figuretypenames.moc"
