#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/framework/kwgroupmembers.h"
#include "figures/gad/gaddependency.h"
#include "figurestext/kwtextfigures.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

// The class the factory makes for every type number, from the one table of the figure
// types. Classes of families that have not landed make nothing yet; the test family
// stands in for a few of them.
struct TypeRow
{
    int type;
    const char *className;
    int storedType;
};

const TypeRow expectedTypes[] = {
    {0, "KwFigSelect", 0}, {1, "KwFigLine", 1}, {2, "KwFigLineMid", 2}, {3, "KwFigLineRay", 3},
    {4, "KwFigLine", 4}, {5, "KwFigLine", 5}, {6, "KwFigLine", 6}, {7, "KwFigRuler", 7},
    {8, "KwFigCircleCR", 8}, {9, "KwFigCircleD", 9}, {10, "KwFigCircle3C", 10},
    {11, "KwFigCircle", 11}, {12, "KwFigCircleCompass", 12}, {13, "KwFigRectangle", 13},
    {14, "KwFigRectAngled", 14}, {15, "KwFigParallelogram", 15}, {16, "KwFigRhombus", 16},
    {17, "KwFigKite", 17}, {18, "KwFigKite2", 18}, {19, "KwFigTrapezium", 19},
    {20, "KwFigRoundRect", 20}, {21, "KwFigBitmap", 21}, {22, "KwFigText", 23},
    {23, "KwFigText", 23}, {24, "KwFigText", 23}, {25, "KwFigText", 23}, {26, "KwFigText", 23},
    {27, "KwFigAnnotatedPoint", 27}, {28, "KwFigSmoothLine", 28}, {29, "KwFigSmoothLine", 29},
    {30, "KwFigTriangle", 30}, {31, "KwFigTriangleIso", 31}, {32, "KwFigTriangleIso2", 32},
    {33, "KwFigTriangleEqui", 33}, {34, "KwFigTriangleRight", 34},
    {35, "KwFigTriangleRight2", 35}, {36, "KwFigPolygon", 36}, {37, "KwFigRegPolyCR", 37},
    {38, "KwFigRegPoly", 38}, {39, "KwFigSmoothLine", 39}, {40, "KwFigBezier", 40},
    {41, "KwFigEllipseAP", 41}, {42, "KwFigEllipseFP", 42}, {43, "KwFigEllipse4C", 43},
    {44, "KwFigArc3P", 44}, {45, "KwFigArcC2P", 45}, {46, "KwFigArc4P", 46},
    {47, "KwFigCompass", 47}, {48, "KwFigAngleMark", 48}, {49, "KwFigAngleMark", 49},
    {50, "KwFigProtractor", 50}, {51, "KwFigProtractor360", 51}, {52, "KwFigBearing", 52},
    {53, "KwFigClickRegion", 53}, {54, "KwFigGraph", 54}, {55, "KwFigStat", 55},
    {56, "KwFigNorm", 56}, {57, "KwFigVenn2", 57}, {58, "KwFigVenn3", 58},
    {59, "KwFigNumberLine", 59}, {60, "KwFigGridDot", 60}, {61, "KwFigUnitCircle", 61},
    {62, "KwFigTreeDiagram", 62}, {63, "KwFigClock", 63}, {64, nullptr, 64},
    {65, "KwFigGallery", 65}, {66, "KwFigRegion", 66}, {67, "KwFigGroup", 67},
    {68, "KwFigAnnotation", 68}, {69, "KwFigAnnotatedPoint", 69}, {70, nullptr, 70},
    {71, "KwFigDimension", 71}, {72, "KwFigLineExtended", 72}, {73, "KwFig3DObject", 73},
    {74, "KwFigConicSection", 74}, {75, "KwFigConicSectionBase", 75},
    {76, "KwFigParabolaFocusDirectrix", 76}, {77, "KwFigHyperbola", 77},
    {78, "KwFigParabola", 78},
};

// Types whose style record loses its fill (and, for three text types, its pen).
const QSet<int> noFillTypes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                               19, 20, 22, 23, 24, 28, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                               41, 42, 43, 50, 51, 72, 74, 75, 76, 77, 78};
const QSet<int> noPenTypes = {22, 23, 24};

class TestFigureFactory : public QObject
{
    Q_OBJECT

private slots:
    // The factory's look-ups and legacy codes are checked by their debug lines.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("kw.figures.debug=true"));
        // The text boxes and annotations are kinds of the text layer.
        registerTextFigures();
    }
    void everyTypeFromTheTable();
    void stand_inFamilyMakesEveryTypeOfItsClasses();
    void idsCountFromZeroAndStay();
    void requestedIds();
    void copiesAreFound();
    void sourcesPutBackAreForgottenOnRelease();
    void registerFigure();
    void releasedFiguresLeaveTheirSlotsEmpty();
    void creationMode_data();
    void creationMode();
    void legacyToolCodes_data();
    void legacyToolCodes();
};

void TestFigureFactory::everyTypeFromTheTable()
{
    // A type makes a figure of its class once that class's family is registered, and
    // nothing before; the registry grows by the figures made (a diagram's members too).
    GADFactory factory;
    int made = 0;
    for (const TypeRow &row : expectedTypes) {
        QCOMPARE(GADFactory::className(row.type),
                 row.className ? QString::fromLatin1(row.className) : QString());
        KwFigure *figure = factory.createFigure(row.type, false, 0);
        QCOMPARE(figure != nullptr, GADFactory::canCreate(row.type));
        if (figure) {
            // The class name the figure stores: the constrained triangles are five kinds
            // of one class, each stored under its own name.
            QCOMPARE(figure->className(), QString::fromLatin1(row.className));
            ++made;
            // A diagram makes its members with it.
            if (auto *group = dynamic_cast<KwGroupMembers *>(figure))
                made += group->groupMembers().size();
        }
    }
    for (int type : {-1, 79, 100, 1000})
        QVERIFY(!factory.createFigure(type, false, 0));
    QCOMPARE(factory.size(), made);
}

void TestFigureFactory::stand_inFamilyMakesEveryTypeOfItsClasses()
{
    QStringList classes;
    for (const TypeRow &row : expectedTypes) {
        if (row.className)
            classes.append(QString::fromLatin1(row.className));
    }
    KwTestFigure::registerFamily(classes);
    // New style records take the current style: solid, so that the factory's changes show.
    currentDrawingStyle().lineStyle = Qt::SolidLine;
    currentDrawingStyle().fillStyle = Qt::SolidPattern;
    GADFactory factory;
    for (const TypeRow &row : expectedTypes) {
        const int before = factory.size();
        KwFigure *figure = factory.createFigure(row.type, true, 0);
        if (!row.className) {
            QVERIFY2(!figure, qPrintable(QString::number(row.type)));
            QCOMPARE(factory.size(), before);
            continue;
        }
        QVERIFY(figure);
        auto *test = static_cast<KwTestFigure *>(figure);
        QCOMPARE(test->madeAs, row.type);
        QCOMPARE(figure->type(), row.storedType);
        QCOMPARE(figure->uniqueId(), uint(before));
        QCOMPARE(figure->factory(), &factory);
        QCOMPARE(test->afterCreationCalls, 1);
        QCOMPARE(factory.figureFromId(before), figure);
        QVERIFY2((figure->editData()->brush().style() == Qt::NoBrush) == noFillTypes.contains(row.type),
                 qPrintable(QString::number(row.type)));
        QCOMPARE(figure->editData()->pen().style() == Qt::NoPen, noPenTypes.contains(row.type));
        // Lines take the page's flag; type 6 always loads with true; others not at all.
        QList<bool> defaults;
        if ((row.type >= 1 && row.type <= 6) || row.type == 72)
            defaults.append(true);
        QCOMPARE(test->styleDefaultsFlags, defaults);
    }
    KwFigure *dashed = factory.createFigure(1, false, 0);
    QCOMPARE(static_cast<KwTestFigure *>(dashed)->styleDefaultsFlags, QList<bool>{false});
    KwFigure *forced = factory.createFigure(6, false, 0);
    QCOMPARE(static_cast<KwTestFigure *>(forced)->styleDefaultsFlags, QList<bool>{true});
}

void TestFigureFactory::idsCountFromZeroAndStay()
{
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine"), QStringLiteral("KwFigCircleCR")});
    GADFactory factory;
    KwFigure *a = factory.createFigure(1, false, 0);
    KwFigure *b = factory.createFigure(8, false, 0);
    QCOMPARE(a->uniqueId(), 0u);
    QCOMPARE(b->uniqueId(), 1u);
    QVERIFY(factory.isIdInUse(1));
    QVERIFY(!factory.isIdInUse(2));
    QVERIFY(!factory.createFigure(64, false, 0));
    QVERIFY(!factory.createFigure(70, false, 0));
    QCOMPARE(factory.size(), 2);
    QCOMPARE(factory.createFigure(1, false, 0)->uniqueId(), 2u);

    QTest::ignoreMessage(QtDebugMsg, "Figure Not Found from ID");
    QVERIFY(!factory.figureFromId(-1));
    QTest::ignoreMessage(QtDebugMsg, "Figure Not Found from ID");
    QVERIFY(!factory.figureFromId(factory.size()));
    QCOMPARE(factory.indexOf(b), 1);
    QCOMPARE(factory.indexOf(nullptr), -1);
}

void TestFigureFactory::requestedIds()
{
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine")});
    GADFactory factory;
    factory.createFigure(1, false, 0);
    KwFigure *free = factory.createFigure(1, false, 7);
    QCOMPARE(free->uniqueId(), 7u);
    KwFigure *taken = factory.createFigure(1, false, 7);
    QCOMPARE(taken->uniqueId(), uint(-1));
    // A figure without an ID is its own answer to findById(-1).
    KwTestFigure plain;
    QCOMPARE(plain.uniqueId(), uint(-1));
    QCOMPARE(plain.findById(-1), &plain);
    QVERIFY(!plain.findById(0));
}

void TestFigureFactory::copiesAreFound()
{
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine")});
    GADFactory factory;
    KwFigure *source = factory.createFigure(1, false, 0);
    QVERIFY(!factory.findCopyOf(source));
    KwFigure *first = factory.createFigure(1, false, 0);
    KwFigure *second = factory.createFigure(1, false, 0);
    second->copyFrom(source);
    first->copyFrom(source);
    // Registry order decides, not the order of copying.
    QCOMPARE(factory.findCopyOf(source), first);
}

// An undo step puts a copy's source back through the setter, and a figure taken in from
// outside may bring one: a release of the source forgets it in both.
void TestFigureFactory::sourcesPutBackAreForgottenOnRelease()
{
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine")});
    GADFactory factory;
    KwFigure *source = factory.createFigure(1, false, 0);
    KwFigure *copy = factory.createFigure(1, false, 0);
    copy->setCopySource(source);
    QCOMPARE(factory.findCopyOf(source), copy);
    auto *outside = new KwTestFigure;
    outside->setCopySource(source);
    factory.registerFigure(outside);
    copy->setCopySource(nullptr);
    QCOMPARE(factory.findCopyOf(source), outside);
    copy->setCopySource(source);
    factory.releaseFigures({source});
    QVERIFY(!copy->copySource());
    QVERIFY(!outside->copySource());
    QVERIFY(!factory.findCopyOf(source));
}

void TestFigureFactory::registerFigure()
{
    GADFactory factory;
    auto *outside = new KwTestFigure;
    QCOMPARE(factory.registerFigure(outside), 0);
    QCOMPARE(outside->uniqueId(), 0u);
    QCOMPARE(outside->factory(), &factory);
    outside->setUniqueId(42);
    QCOMPARE(factory.registerFigure(outside), 0);
    QCOMPARE(outside->uniqueId(), 0u);
    QCOMPARE(factory.size(), 1);
    factory.clear();
    QCOMPARE(factory.size(), 0);
}

// What a document that goes releases: its figures, its groups' members (removed ones
// too), nothing the registry does not hold, and no ID is given again.
void TestFigureFactory::releasedFiguresLeaveTheirSlotsEmpty()
{
    // The real group beside the stand-in line (an earlier case stood in for every class).
    registerFigureFamilies();
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine")});
    GADFactory factory;
    KwFigure *kept = factory.createFigure(1, false, 0);
    KwFigure *line = factory.createFigure(1, false, 0);
    KwFigure *group = factory.createFigure(67, false, 0);
    QVERIFY(group);
    auto *members = dynamic_cast<KwGroupMembers *>(group);
    QVERIFY(members);
    KwFigure *member = factory.createFigure(1, false, 0);
    KwFigure *removed = factory.createFigure(1, false, 0);
    members->groupMembers().append(member);
    members->groupMembers().append(removed);
    members->groupMembers().remove(removed);
    kept->copyFrom(line);
    QCOMPARE(kept->copySource(), line);
    GADDependency link;
    link.setParentID1(int(line->uniqueId()));
    link.setParentID2(int(removed->uniqueId()));
    QCOMPARE(link.parent1(&factory), line);
    QCOMPARE(link.parent2(&factory), removed);
    const QVector<int> ids = {int(line->uniqueId()), int(group->uniqueId()),
                              int(member->uniqueId()), int(removed->uniqueId())};
    const int given = factory.size();
    QPointer<KwFigure> watchMember(member);
    QPointer<KwFigure> watchRemoved(removed);
    KwTestFigure outside;

    factory.releaseFigures({line, group, &outside, line});
    QVERIFY(watchMember.isNull());
    QVERIFY(watchRemoved.isNull());
    QCOMPARE(factory.liveCount(), 1);
    QCOMPARE(factory.size(), given);
    QVERIFY(factory.owns(kept));
    QVERIFY(!factory.owns(&outside));
    for (int id : ids)
        QVERIFY(!factory.figureFromId(id));
    // A link that found its parent before finds none now, and a copy forgets its source.
    QVERIFY(!link.parent1(&factory));
    QVERIFY(!link.parent2(&factory));
    QVERIFY(!kept->copySource());
    QCOMPARE(factory.createFigure(1, false, 0)->uniqueId(), uint(given));
    QCOMPARE(factory.indexOf(kept), 0);
    factory.releaseFigures({});
    QCOMPARE(factory.liveCount(), 2);
}

void TestFigureFactory::creationMode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    const QList<QPair<int, QList<int>>> modes = {
        {0, {1, 2, 4, 5, 6, 7, 8, 9, 11, 13, 20, 21, 37, 38, 43, 50, 51, 52, 54, 63, 64, 65, 73, 75, 77}},
        {1, {0}}, {2, {12}}, {3, {53}}, {4, {48}}, {5, {28, 39}}, {6, {29}},
        {8, {3, 10, 14, 18, 30, 35, 41, 42, 44, 47, 49, 71, 72, 74, 76, 78}},
        {9, {40}}, {10, {19, 36}}, {11, {66, 70, 79, 100, -1}}, {12, {22, 26}}, {13, {27}}};
    for (const auto &entry : modes) {
        for (int type : entry.second)
            QTest::addRow("type %d", type) << type << entry.first;
    }
}

void TestFigureFactory::creationMode()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QCOMPARE(::creationMode(type), mode);
}

void TestFigureFactory::legacyToolCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("logged");
    QTest::newRow("line") << 32702 << 1 << "KwDTOOL_Line";
    QTest::newRow("system group") << 32700 << 67 << "KwDTOOL_SystemGroup";
    QTest::newRow("angle mark, plain text") << 32933 << 48 << "Line";
    QTest::newRow("text") << 32808 << 23 << "Line";
    QTest::newRow("bearings") << 34206 << 52 << "KwDTOOL_Bearings";
    QTest::newRow("clock") << 34207 << 63 << "Line";
    QTest::newRow("unknown") << 12345 << 1 << QString();
    QTest::newRow("between two codes") << 32804 << 1 << QString();
}

void TestFigureFactory::legacyToolCodes()
{
    QFETCH(int, code);
    QFETCH(int, type);
    QFETCH(QString, logged);
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(logged));
    QCOMPARE(convertLegacyToolCode(code), type);
}

KW_TEST_MAIN(TestFigureFactory)
#include "tst_figurefactory.moc"
