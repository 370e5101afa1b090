/*
 * Checks which properties dialog, if any, each figure type opens, without showing a window. A
 * DialogRecorder takes the place of the KwDialogs instance, notes the class name of a dialog
 * passed to exec and cancels it, and counts beeps. One table test expects exactly one dialog and
 * no beep, the other no dialog and one beep. The recorder must be installed before editProperties
 * runs and is removed in cleanup after each row.
 */
#include "kwtest.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"

#include "foundation/seams/kwdialogs.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>

namespace T = KwFigureType;

// Cancels every dialog and keeps the class of each one shown, and counts the beeps.
class DialogRecorder : public KwDialogs
{
public:
    // The name is noted at once as text, so nothing depends on the dialog still existing when the
    // test reads the list. Returning Rejected makes the caller take its cancel path, which leaves
    // the figure unedited.
    int exec(QDialog *dialog) override
    {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        return QDialog::Rejected;
    }
    void beep() override { ++beeps; }

    QStringList shown;
    int beeps = 0;
};

// The properties dialog each figure type opens through the dialog table: a class derived
// from a figure with a dialog of its own must find its own row, not its base's.
class TestFigureDialogTable : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each row, also when a check failed and left the test early. The
    // recorder is a local of the test function, so without the reset the instance pointer would
    // dangle.
    void cleanup() { KwDialogs::setInstance(nullptr); }
    void typeOpensItsDialog_data();
    void typeOpensItsDialog();
    void figureWithoutDialogBeeps_data();
    void figureWithoutDialogBeeps();
};

void TestFigureDialogTable::typeOpensItsDialog_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dialog");
    const struct
    {
        const char *name;
        int type;
        // Matched letter for letter against the dialog's meta-object name, so renaming a dialog
        // class means changing its rows here.
        const char *dialog;
    } rows[] = {
        {"line", T::Line, "KwLineProperties"},
        {"line by midpoint", T::LineMidPoint, "KwLineProperties"},
        {"ray", T::LineThreePoint, "KwLineProperties"},
        {"extended line", T::LineExtended, "KwLineProperties"},
        {"ruler, a line", T::Ruler, "KwRulerProperties"},
        {"full protractor, a line", T::Protractor360, "KwProtractorProperties"},
        {"circle", T::CircleCentreRadius, "KwCircleProperties"},
        {"compass circle", T::CircleCompass, "KwCircleProperties"},
        {"rectangle", T::Rectangle, "KwRectProperties"},
        {"angled rectangle", T::RectangleAngled, "KwRectProperties"},
        {"rounded rectangle", T::RectangleRounded, "KwRoundRectProperties"},
        {"parallelogram", T::Parallelogram, "KwEdgeProperties"},
        {"trapezium", T::Trapezium, "KwEdgeProperties"},
        {"marked point", T::MarkedPoint, "KwAnnotatedPointProperties"},
        {"scalene triangle", T::TriangleScalene, "KwTriangleProperties"},
        {"isosceles triangle", T::TriangleIsoscelesBase, "KwEdgeProperties"},
        {"right triangle", T::TriangleRightHypotenuse, "KwEdgeProperties"},
        {"polygon", T::Polygon, "KwEdgeProperties"},
        {"regular polygon, a polygon", T::PolygonRegularCentre, "KwRegPolygonProperties"},
        {"regular polygon on a side", T::PolygonRegularSide, "KwRegPolygonProperties"},
        {"freehand", T::Freehand, "KwSmoothLineProperties"},
        {"smooth line", T::SmoothedCurve, "KwSmoothLineProperties"},
        {"Bezier curve", T::BezierCurve, "KwSmoothLineProperties"},
        {"ellipse", T::EllipseAxis, "KwConicSectionProperties"},
        {"arc", T::ArcThreePoint, "KwArcProperties"},
        {"compass arc", T::ArcCompass, "KwArcProperties"},
        {"angle mark", T::AngleOneClick, "KwAngleMarkProperties"},
        {"bearing", T::Bearings, "KwBearingsProperties"},
        {"normal curve", T::NormalCurve, "KwNormDistProperties"},
        {"two-set Venn diagram", T::Venn2, "KwVenn2Properties"},
        {"three-set Venn diagram", T::Venn3, "KwVenn3Properties"},
        {"number line", T::NumberLine, "KwNumberLineProperties"},
        {"unit circle", T::UnitCircle, "KwUnitCircleProperties"},
        {"tree diagram", T::TreeDiagram, "KwTreeRightClick"},
        {"clock", T::Clock, "KwClockProperties"},
        {"dimension", T::Dimension, "KwDimensionProperties"},
        {"3-D object", T::Object3D, "Kw3DObjectProperties"},
        {"parabola by focus and vertex", T::ParabolaFocusVertex, "KwConicSectionProperties"},
        {"parabola by focus and directrix", T::ParabolaFocusDirectrix, "KwConicSectionProperties"},
        {"hyperbola", T::Hyperbola, "KwConicSectionProperties"},
        {"parabolic arc", T::ParabolaThreePoint, "KwSmoothLineProperties"},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.type << QString::fromLatin1(row.dialog);
}

void TestFigureDialogTable::typeOpensItsDialog()
{
    QFETCH(int, type);
    QFETCH(QString, dialog);
    DialogRecorder dialogs;
    KwDialogs::setInstance(&dialogs);
    GADFactory factory;
    // No dialog is opened by creating the figure; the list checked below must hold the single
    // entry from editProperties.
    KwFigure *figure = factory.createFigure(type, false, 0);
    QVERIFY(figure);
    // A figure with edges needs some: the corners of a rectangle (a free polygon is made
    // with none).
    const KwVector corners[] = {KwVector(0, 0), KwVector(3000, 0), KwVector(3000, 2000),
                                KwVector(0, 2000)};
    if (type == T::Polygon) {
        // The points must exist before they can be counted as in use, so the resize comes first.
        figure->resizeControlPoints(4);
        figure->setControlPointCount(4);
    }
    // Both limits matter: a figure with two points takes just (0, 0) and (3000, 0), and one with
    // more than four keeps its created positions beyond the fourth, as corners has no more
    // entries.
    for (int i = 0; i < figure->controlPoints().size() && i < 4; ++i)
        figure->setControlPointPosition(i, corners[i]);
    // Rebuilds the geometry from the new corners before the dialog code reads it.
    figure->UpdateGeometryInfo();
    QVERIFY(figure->hasPropertiesDialog());
    QCOMPARE(figure->editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    // Comparing the whole list also catches a second dialog opened after the right one.
    QCOMPARE(dialogs.shown, QStringList{dialog});
    QCOMPARE(dialogs.beeps, 0);
}

void TestFigureDialogTable::figureWithoutDialogBeeps_data()
{
    QTest::addColumn<int>("type");
    // The half protractor is a line, yet opens no line dialog.
    QTest::newRow("half protractor") << int(T::Protractor180);
    // The cast to int is needed because the row's stream operator takes the type of its argument,
    // which has to be the column's type.
    QTest::newRow("group") << int(T::Group);
}

void TestFigureDialogTable::figureWithoutDialogBeeps()
{
    QFETCH(int, type);
    DialogRecorder dialogs;
    KwDialogs::setInstance(&dialogs);
    GADFactory factory;
    KwFigure *figure = factory.createFigure(type, false, 0);
    QVERIFY(figure);
    QVERIFY(!figure->hasPropertiesDialog());
    // The result is 0 here just as for a cancelled dialog, so a caller cannot tell the two apart
    // by it; the beep and the empty list make the difference.
    QCOMPARE(figure->editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QVERIFY(dialogs.shown.isEmpty());
    QCOMPARE(dialogs.beeps, 1);
}

KW_TEST_MAIN(TestFigureDialogTable)
#include "tst_figuredialogtable.moc"
