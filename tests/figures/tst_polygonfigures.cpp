/*
 * Puts polygons, regular polygons, quadrilaterals and triangles through placing, dragging,
 * measuring, editing, undo, storage and painting, and checks the numbers that come out. Figures
 * are placed by clicks in page units, 1000 to the centimetre in the measured texts, and read back
 * through control points, variableValue or rendered pixels. Dialogs run without a person: init
 * installs m_dialogs, whose handler works the widgets and returns the result code, and cleanup
 * takes it out again. Settings and handler are shared between tests, so init empties both; a test
 * that wants a certain side count stores it before constructing the figure.
 */
#include "figures/dialogs/kwedgeproperties.h"
#include "figures/dialogs/kwtriangleproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/polygons/kwfigpolygon.h"
#include "figures/polygons/kwfigquadrilateral.h"
#include "figures/polygons/kwfigregpoly.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/polygons/kwfigtriangle.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"

#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

using KwTest::samePoint;

namespace {

// Sets one part of edge i of a polygon-like record, the others as they were.
template <typename Record, typename T>
void setEdgePart(Record &record, int i, T KwEdgeStyle::*part, T value)
{
    // The edge is copied, changed through the member pointer and stored whole. at() needs an index
    // below the size, so the record must already hold edge i.
    KwEdgeStyle edge = record.edges().at(i);
    edge.*part = value;
    record.setEdge(i, edge);
}

using KwTest::at;

// Runs the figures' dialogs through a handler instead of a person.
class DrivenDialogs : public KwDialogs
{
public:
    // Plays the user: it gets the dialog, works its widgets and returns the code that exec passes
    // on. Without a handler a dialog counts as cancelled. Some handlers capture a test's locals by
    // reference, so one must not be called after its test has ended; init resets it before the
    // next.
    std::function<int(QDialog *)> handler;
    // Filled in by a handler while the dialog is open, and compared by the test after it has
    // closed.
    QString seenButtonText;
    bool buttonVisible = false;
    int exec(QDialog *dialog) override { return handler ? handler(dialog) : QDialog::Rejected; }
};

// Built from its code point, so the comparison does not depend on the encoding of the source text.
const QString degree = QString(QChar(0x00B0));

// Places the vertices as the canvas does: a click per vertex, the provisional vertex
// dropped at the end.
void placePolygon(KwFigPolygon &polygon, const QVector<KwVector> &vertices)
{
    for (const KwVector &v : vertices) {
        GADAttractedPoint p(v);
        polygon.setCreationPoint(&p);
        polygon.creationClick();
    }
    // Five clicks leave a count of 6, and taking one off gives the five vertices meant. The
    // current point steps back with it, and the geometry comes last so that it is worked out from
    // the final count.
    polygon.setControlPointCount(polygon.controlPointCount() - 1);
    polygon.setCurrentControlPoint(polygon.currentControlPoint() - 1);
    polygon.UpdateGeometryInfo();
}

void move(KwFigure &figure, int index, double x, double y)
{
    // The same spot goes in twice, as the attracted point and as the plain position, so the two
    // agree as they do when nothing snaps.
    figure.ModifyCP(index, at(x, y), KwVector(x, y), false, false);
}

void place(KwFigure &figure, const QVector<KwVector> &clicks)
{
    // Stops as soon as the figure reports that it is complete, so surplus clicks are ignored. Too
    // few clicks leave it under construction, which trianglesKeepTheirShape uses on purpose with
    // two clicks for a triangle.
    for (const KwVector &v : clicks) {
        GADAttractedPoint p(v);
        figure.setCreationPoint(&p);
        if (figure.creationClick())
            return;
    }
}

// Paints a figure at 10 page units per pixel onto white.
QImage render(KwFigure &figure, const QSize &size = QSize(500, 400))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Page point (1000, 500) lands on pixel (100, 50), and the default image covers 5000 x 4000
    // page units.
    figure.setScale(10.0);
    figure.paintScaled(&painter, false, nullptr);
    return image;
}

} // namespace

class TstPolygonFigures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void polygonMeasures();
    void edgeDialogAddsAndDeletesVertices();
    void edgeDialogShowsAndReturnsTheStyle();
    void polygonRecordStreams();
    void regularPolygons();
    void regularPolygonAppliesToAllSides();
    void quadrilateralsKeepTheirShape();
    void quadrilateralMeasures();
    void trianglesKeepTheirShape();
    void triangleMeasures();
    void undoRestoresEdgeStyles();
    void keyedRecords();
    void triangleSolverDialog();
    void constrainedHandlesShowOrange();
    void factoryMakesTheFamilies();
    void markPointsAlongItsEdge_data();
    void markPointsAlongItsEdge();
    void pictures();

private:
    // Installed by address in init, so it has to stay alive until cleanup replaces the pointer.
    DrivenDialogs m_dialogs;
};

void TstPolygonFigures::init()
{
    KwDialogs::setInstance(&m_dialogs);
    // Figures take defaults from the settings. regularPolygons leaves a side count of 0 behind,
    // which would turn the five sides expected by the test after it into three.
    QSettings().clear();
    m_dialogs.handler = nullptr;
}

void TstPolygonFigures::cleanup()
{
    // Removes the pointer to m_dialogs, so nothing refers to it once the test object is gone.
    KwDialogs::setInstance(nullptr);
}

void TstPolygonFigures::polygonMeasures()
{
    KwFigPolygon pentagon;
    placePolygon(pentagon, {{0, 0}, {4000, 0}, {5000, 3000}, {2000, 5000}, {-1000, 3000}});
    QCOMPARE(pentagon.controlPointCount(), 5u);
    // The dropped provisional vertex keeps its slot: the array holds 6 entries while the count
    // says 5. Loops over the vertices must go by the count.
    QCOMPARE(pentagon.controlPoints().size(), 6);
    // The angles of an n-gon add up to (n - 2) * 180 degrees, here 3 * 180 = 540.
    QCOMPARE(pentagon.variableValue("$anglesum"), QString("540") + degree);
    // There is no sixth side, and the answer is 0, not a length to the leftover slot. The fifth
    // side measures sqrt(1000 * 1000 + 3000 * 3000) = 3162 units, or 3.162 cm; its name is asked
    // for with a capital S, so case does not matter.
    QCOMPARE(pentagon.variableValue("$s6"), QString("0"));
    // The closing side from the fifth vertex back to the first: (-1000,3000)-(0,0).
    QCOMPARE(pentagon.variableValue("$S5"), QString("3.162"));
    QCOMPARE(pentagon.variableCount(), 9);

    KwFigPolygon square;
    placePolygon(square, {{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}});
    QCOMPARE(square.variableValue("$area"), QString("4"));
    QCOMPARE(square.variableValue("$perimeter"), QString("8"));
    QCOMPARE(square.variableValue("$s1"), QString("2"));
    QCOMPARE(square.variableValue("$centroid"), QString("(2,2)"));
    QCOMPARE(square.variableValue("$su"), QString("cm") + QChar(0x00B2));

    // The centroid is balanced by the signed area, so the vertex order does not matter.
    KwFigPolygon clockwise;
    // Reversing the order flips the sign of the area and of the weighted sums alike, so their
    // quotient stays at (2000, 2000).
    placePolygon(clockwise, {{1000, 3000}, {3000, 3000}, {3000, 1000}, {1000, 1000}});
    QCOMPARE(clockwise.variableValue("$centroid"), QString("(2,2)"));

    // Being near means near the outline: this point is 100 units from the top side, while the
    // centre of the square is 1000 from every side and is refused.
    QVERIFY(square.Near(KwVector(2000, 1100), 200));
    QVERIFY(!square.Near(KwVector(2000, 2000), 200));
    GADCandidateList edges;
    square.edgeLines(edges, -1);
    QCOMPARE(edges.count(), 4);
    // Shape numbers are edge numbers. Edge 3 closes the square, running from the last vertex back
    // to the first, and its direction is checked below as well.
    QCOMPARE(edges.at(3).shapeNumber(), 3);
    const auto *closing = dynamic_cast<const GADLine *>(edges.at(3).shape());
    QVERIFY(closing);
    QVERIFY(samePoint(closing->start(), KwVector(1000, 3000)));
    QVERIFY(samePoint(closing->end(), KwVector(1000, 1000)));
}

void TstPolygonFigures::edgeDialogAddsAndDeletesVertices()
{
    KwFigPolygon square;
    placePolygon(square, {{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}});
    setEdgePart(*square.editStyle(), 0, &KwEdgeStyle::arrowStyle, 2);

    // The dialog is shown first because isVisible is false for a child of a hidden window. The
    // click ends the dialog, and its own result is handed on as exec would do.
    auto pressVertexButton = [this](QDialog *dialog) {
        auto *button = dialog->findChild<QPushButton *>("vertex");
        dialog->show();
        m_dialogs.buttonVisible = button->isVisible();
        m_dialogs.seenButtonText = button->text();
        QTest::mouseClick(button, Qt::LeftButton);
        return dialog->result();
    };
    m_dialogs.handler = pressVertexButton;

    // On edge 0 away from the vertices: a vertex is added where the dialog was opened.
    square.editPropertiesAt(QPoint(2000, 1100));
    QVERIFY(m_dialogs.buttonVisible);
    QCOMPARE(m_dialogs.seenButtonText, QString("Add Vertex"));
    QCOMPARE(square.controlPointCount(), 5u);
    // The dialog was opened 100 units off the edge, yet the new vertex lies on it: (2000, 1100) is
    // dropped onto y = 1000.
    QVERIFY(samePoint(square.controlPoints().position(1), KwVector(2000, 1000)));
    QVERIFY(samePoint(square.controlPoints().position(2), KwVector(3000, 1000)));
    QCOMPARE(square.style().edges().size(), 5);
    // Splitting an edge leaves its style with the first half; the second half starts with the
    // default style. The arrow set on edge 0 beforehand makes this visible.
    QCOMPARE(square.style().edges().at(0).arrowStyle, 2);
    QCOMPARE(square.style().edges().at(1).arrowStyle, 0);

    // Near a vertex: the button deletes it and the style of the edge that started there.
    setEdgePart(*square.editStyle(), 2, &KwEdgeStyle::arrowStyle, 5);
    // (3050, 1020) is about 54 units from the corner (3000, 1000), which has had index 2 since the
    // insertion. Style 5 was put on edge 2 so that its removal can be told from that of a
    // neighbour.
    square.editPropertiesAt(QPoint(3050, 1020));
    QCOMPARE(m_dialogs.seenButtonText, QString("Delete Vertex"));
    QCOMPARE(square.controlPointCount(), 4u);
    QVERIFY(samePoint(square.controlPoints().position(2), KwVector(3000, 3000)));
    QCOMPARE(square.style().edges().size(), 4);
    QCOMPARE(square.style().edges().at(2).arrowStyle, 0);
    QCOMPARE(square.style().edges().at(0).arrowStyle, 2);
    // The corners left are (1, 1), (2, 1), (3, 3) and (1, 3) in centimetres, a trapezium of (1 +
    // 2) / 2 * 2 = 3.
    QCOMPARE(square.variableValue("$area"), QString("3"));
}

void TstPolygonFigures::edgeDialogShowsAndReturnsTheStyle()
{
    KwEdgeProperties dialog;
    // isVisibleTo tells whether the button would appear along with the dialog, without showing it.
    // On its own the dialog offers no vertex button.
    QVERIFY(!dialog.vertexButton()->isVisibleTo(&dialog));
    KwEdgeStyle plain;
    dialog.setEdgeStyle(&plain);
    auto *combo = dialog.findChild<QComboBox *>("midArrow");
    // Arrow styles are kept as item data, so tests go by currentData and findData, not by position
    // in the list.
    QCOMPARE(combo->currentData().toInt(), 0);
    KwEdgeStyle big{3, 25, true};
    dialog.setEdgeStyle(&big);
    KwEdgeStyle out;
    dialog.getEdgeStyle(&out);
    QCOMPARE(out.arrowStyle, 3);
    // The size 25 that went in comes back as 10, while the style and the direction pass through
    // unchanged.
    QCOMPARE(out.arrowSize, 10);
    QVERIFY(out.reverse);

    // Through a polygon: OK writes back, Cancel leaves the style.
    KwFigPolygon triangle;
    placePolygon(triangle, {{0, 0}, {4000, 0}, {2000, 3000}});
    // The box is changed and the dialog then rejected, so a dialog that wrote to the style
    // straight away would be caught.
    m_dialogs.handler = [](QDialog *d) {
        d->findChild<QCheckBox *>("reverseDirection")->setChecked(true);
        return int(QDialog::Rejected);
    };
    triangle.editPropertiesAt(QPoint(2000, 50));
    QVERIFY(!triangle.style().edges().at(0).reverse);
    m_dialogs.handler = [](QDialog *d) {
        // A click toggles the box, so this also relies on the cancelled change not having been
        // kept: the box must start out unchecked.
        QTest::mouseClick(d->findChild<QCheckBox *>("reverseDirection"), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    triangle.editPropertiesAt(QPoint(2000, 50));
    QVERIFY(triangle.style().edges().at(0).reverse);

    // Opened inside, the dialog edits the nearest edge (B to C) and adds on it.
    m_dialogs.handler = [](QDialog *d) {
        auto *combo = d->findChild<QComboBox *>("midArrow");
        combo->setCurrentIndex(combo->findData(3));
        return int(QDialog::Accepted);
    };
    // The point is equally far from BC and CA, 3600 / sqrt(13) = 998.5 units, and 1200 from AB.
    // The check expects edge 1, so of two equally near edges the one with the lower number has to
    // win.
    triangle.editPropertiesAt(QPoint(2000, 1200));
    QCOMPARE(triangle.style().edges().at(1).arrowStyle, 3);
    m_dialogs.handler = [](QDialog *d) {
        QTest::mouseClick(d->findChild<QPushButton *>("vertex"), Qt::LeftButton);
        return d->result();
    };
    triangle.editPropertiesAt(QPoint(2000, 1200));
    QCOMPARE(triangle.controlPointCount(), 4u);
    const KwVector added = triangle.controlPoints().position(2);
    // The line through B (4000, 0) and C (2000, 3000) is 3x + 2y = 12000. With x between 2000 and
    // 4000 the new vertex lies between the two corners.
    QVERIFY(KwTest::near(3 * added.x + 2 * added.y, 12000, 1e-6));
    QVERIFY(added.x > 2000 && added.x < 4000);
    QCOMPARE(triangle.style().edges().at(1).arrowStyle, 3);
}

void TstPolygonFigures::polygonRecordStreams()
{
    // Current form written and read back.
    KwEditDataPolygon record;
    record.resizeEdges(3);
    record.setEdge(1, KwEdgeStyle{4, 7, true});
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        record.write(out);
    }
    KwEditDataPolygon back;
    {
        QDataStream in(bytes);
        QVERIFY(back.read(in, KwFileVersion()));
    }
    QCOMPARE(back.edges().size(), 3);
    // The text form is arrow style, size and T or F for the reverse flag.
    QCOMPARE(back.edges().at(1).toText(), QString("4,7,T"));

    // A count larger than the bytes left is refused and changes nothing.
    QByteArray damaged = bytes;
    // The edges end the record at 9 bytes apiece, with the 4-byte count directly before them, so
    // the count starts 3 * 9 + 4 = 31 bytes from the end. A change to the stored form of an edge
    // has to be followed here.
    const int countAt = damaged.size() - 3 * 9 - 4;
    // The stream is big-endian, so this is the highest byte and 3 becomes 0x7f000003, over two
    // thousand million edges.
    damaged[countAt] = char(0x7f);
    KwEditDataPolygon refused;
    refused.resizeEdges(2);
    {
        QDataStream in(damaged);
        QVERIFY(!refused.read(in, KwFileVersion()));
    }
    // The two edges from before the failed read are still there: the count has to be checked
    // before the list is touched.
    QCOMPARE(refused.edges().size(), 2);

    // A version-4 record: the raw base part, the flag, then 40 edges with doubled sizes.
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(4, false);
    QByteArray raw;
    {
        QDataStream probe(&raw, QIODevice::WriteOnly);
        probe.setByteOrder(QDataStream::LittleEndian);
        // Line and fill colours, line and fill style codes, thickness text, lock.
        probe << quint32(0x000000ff) << quint32(0xffffffff) << qint32(0) << qint32(0);
        // The thickness text is a length byte of 3 followed by its characters; the 0 after them is
        // the lock.
        probe << quint8(3) << quint8('1') << quint8('p') << quint8('t') << quint8(0);
        probe << qint16(1);
        // Edge 4 alone differs from the rest, so a reader that is off by a few bytes or by one
        // edge gets it wrong. The size 12 is the doubled form of 6.
        for (int i = 0; i < 40; ++i)
            probe << qint32(i == 4 ? 2 : 0) << qint32(12) << quint8(i == 4);
    }
    KwEditDataPolygon old;
    QDataStream in(raw);
    in.setByteOrder(QDataStream::LittleEndian);
    QVERIFY(old.read(in, fileVersion));
    QCOMPARE(old.lineThickness(), QString("1pt"));
    // The record itself keeps all 40 edges; cutting them to the number in use is left to the
    // figure.
    QCOMPARE(old.edges().size(), 40);
    QCOMPARE(old.edges().at(4).arrowSize, 6);
    QVERIFY(old.edges().at(4).reverse);
    QCOMPARE(old.edges().at(4).arrowStyle, 2);

    // A five-vertex polygon drawing with it uses the first five.
    KwFigPolygon pentagon;
    placePolygon(pentagon, {{0, 0}, {4000, 0}, {5000, 3000}, {2000, 5000}, {-1000, 3000}});
    pentagon.editStyle()->assign(old);
    // The image is thrown away. The call is here because the style's 40 edges have to be fitted to
    // the polygon's five by the time it has been drawn.
    render(pentagon);
    QCOMPARE(pentagon.style().edges().size(), 5);
    QCOMPARE(pentagon.style().edges().at(4).arrowStyle, 2);
}

void TstPolygonFigures::regularPolygons()
{
    KwFigRegPolyCR pentagon;
    QCOMPARE(pentagon.sides(), 5);

    // Stored before the figure is made, since the constructor is where the side count is taken
    // over.
    QSettings().setValue("RegPoly/Sides", 6);
    KwFigRegPolyCR hexagon;
    place(hexagon, {{5000, 5000}, {6000, 5000}});
    QCOMPARE(hexagon.currentControlPoint(), 2);
    // The clicks are the centre and the first vertex, a radius of 1000. Turning by 60 degrees
    // gives x = 5000 + 1000 * 0.5 = 5500 and y = 5000 - 866.0254.
    const QVector<KwVector> &v = hexagon.polygon()->vertices();
    QCOMPARE(v.size(), 6);
    // The first vertex turned by -60 degrees about the centre (y down: upwards on screen).
    QVERIFY(samePoint(v.at(1), KwVector(5500, 5000 - 866.0254), 1e-3));
    QCOMPARE(hexagon.variableValue("$anglesum"), QString("720") + degree);

    // Dragging the centre keeps the first vertex; dragging the vertex turns the polygon.
    move(hexagon, 0, 5000, 6000);
    QVERIFY(samePoint(hexagon.polygon()->vertices().at(0), KwVector(6000, 5000)));

    QSettings().setValue("RegPoly/Sides", 4);
    // This class takes the two clicks as the ends of a side, hence the side length of 2. Read as
    // centre and vertex they would give a square with sides of 2.83.
    KwFigRegPoly square;
    place(square, {{1000, 1000}, {3000, 1000}});
    QCOMPARE(square.variableValue("$sides"), QString("4"));
    QCOMPARE(square.variableValue("$sidelen"), QString("2"));
    QCOMPARE(square.variableValue("$perimeter"), QString("8"));
    QCOMPARE(square.variableValue("$area"), QString("4"));

    // A stored count outside 3 to 1000 is used clamped.
    QSettings().setValue("RegPoly/Sides", 0);
    KwFigRegPoly clamped;
    place(clamped, {{1000, 1000}, {3000, 1000}});
    QCOMPARE(clamped.polygon()->vertexCount(), 3);
    // The limit also holds for a count set later: 5000 is accepted by the style and turned into
    // 1000 vertices when the geometry is worked out.
    clamped.editStyle()->setSides(5000);
    clamped.UpdateGeometryInfo();
    QCOMPARE(clamped.polygon()->vertexCount(), 1000);
}

void TstPolygonFigures::regularPolygonAppliesToAllSides()
{
    // No side count is stored at this point, so the default of five applies.
    KwFigRegPoly pentagon;
    place(pentagon, {{1000, 1000}, {3000, 1000}});
    m_dialogs.handler = [](QDialog *d) {
        auto *combo = d->findChild<QComboBox *>("midArrow");
        combo->setCurrentIndex(combo->findData(2));
        d->findChild<QCheckBox *>("reverseDirection")->setChecked(true);
        // With this box ticked the values shown for one edge go to all five, including the
        // direction.
        QTest::mouseClick(d->findChild<QCheckBox *>("allSides"), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    pentagon.editPropertiesAt(QPoint(2000, 1050));
    const QVector<KwEdgeStyle> &edges = pentagon.style().edges();
    QCOMPARE(edges.size(), 5);
    for (const KwEdgeStyle &e : edges)
        QCOMPARE(e.toText(), QString("2,10,T"));
}

void TstPolygonFigures::quadrilateralsKeepTheirShape()
{
    // In a parallelogram the diagonals halve each other, so A + C = B + D. Comparing the two sums
    // checks the shape without knowing which corner was derived.
    auto sum = [](KwFigQuadrilateralBase &q, int i, int j) {
        return q.controlPoints().position(i) + q.controlPoints().position(j);
    };
    KwFigParallelogram parallelogram;
    place(parallelogram, {{1000, 1000}, {4000, 1000}, {5000, 3000}});
    // Dragging any of the three free corners has to bring D along. After placing, D is A + C - B =
    // (2000, 3000).
    for (auto drag : QVector<QPair<int, KwVector>>{{1, {4200, 500}}, {0, {800, 1500}}, {2, {6000, 3500}}}) {
        move(parallelogram, drag.first, drag.second.x, drag.second.y);
        QVERIFY(samePoint(sum(parallelogram, 0, 2), sum(parallelogram, 1, 3)));
    }
    // D follows from the other three corners, so it gets no handle to drag.
    QVERIFY(!parallelogram.controlPoints().at(3).drawSelect());

    KwFigRhombus rhombus;
    place(rhombus, {{1000, 1000}, {3000, 1000}, {4000, 3000}});
    // C does not end up under the pointer: BC has to stay as long as AB, and D is then found from
    // the other three.
    move(rhombus, 2, 6000, 4000);
    const KwVector a = rhombus.controlPoints().position(0), b = rhombus.controlPoints().position(1),
                   c = rhombus.controlPoints().position(2);
    QVERIFY(KwTest::near((c - b).length(), (b - a).length(), 1e-6));
    QVERIFY(samePoint(sum(rhombus, 0, 2), sum(rhombus, 1, 3)));

    // The kite's D is B's mirror image in AC.
    KwFigKite kite;
    place(kite, {{1000, 2000}, {2000, 1000}, {5000, 2000}});
    // AC is the horizontal y = 2000, so mirroring B = (2500, 800) gives y = 2 * 2000 - 800 = 3200.
    move(kite, 1, 2500, 800);
    QVERIFY(samePoint(kite.controlPoints().position(3), KwVector(2500, 3200), 1e-6));
    // A is dragged to where it already lies, which works the shape out again; the result must not
    // drift.
    move(kite, 0, 1000, 2000);
    QVERIFY(samePoint(kite.controlPoints().position(3), KwVector(2500, 3200), 1e-6));

    KwFigKite2 kite2;
    // The three clicks give A, C and D. Corner 1 is the derived one here, so creation passes over
    // it and ends at 4.
    place(kite2, {{1000, 2000}, {5000, 2000}, {2500, 3200}});
    QCOMPARE(kite2.currentControlPoint(), 4);
    QVERIFY(samePoint(kite2.controlPoints().position(1), KwVector(2500, 800), 1e-6));
    // The mirror axis is again y = 2000: D at 3500 puts corner 1 at 4000 - 3500 = 500.
    move(kite2, 3, 3000, 3500);
    QVERIFY(samePoint(kite2.controlPoints().position(1), KwVector(3000, 500), 1e-6));
    QVERIFY(!kite2.controlPoints().at(1).drawSelect());

    // The trapezium's CD stays parallel to AB.
    KwFigTrapezium trapezium;
    place(trapezium, {{1000, 1000}, {5000, 1500}, {4000, 3000}, {1500, 3100}});
    QCOMPARE(trapezium.currentControlPoint(), 4);
    auto parallel = [&] {
        const KwVector ab =
            trapezium.controlPoints().position(1) - trapezium.controlPoints().position(0);
        const KwVector cd =
            trapezium.controlPoints().position(3) - trapezium.controlPoints().position(2);
        // The cross product divided by both lengths is the sine of the angle between the sides.
        // Comparing that with 0.001 makes the check independent of the trapezium's size.
        return std::fabs(ab.x * cd.y - ab.y * cd.x) < 1e-3 * ab.length() * cd.length();
    };
    QVERIFY(parallel());
    move(trapezium, 3, 1000, 4000);
    QVERIFY(parallel());
    move(trapezium, 1, 5000, 500);
    QVERIFY(parallel());
}

void TstPolygonFigures::quadrilateralMeasures()
{
    KwFigParallelogram parallelogram;
    place(parallelogram, {{1000, 1000}, {4000, 1000}, {4000, 3000}});
    QCOMPARE(parallelogram.variableValue("$sidea"), QString("3"));
    QCOMPARE(parallelogram.variableValue("$sideb"), QString("2"));
    QCOMPARE(parallelogram.variableValue("$anglesum"), QString("360") + degree);
    QCOMPARE(parallelogram.variableValue("$area"), QString("6"));
    // One corner lies above AB and the other below it. The angle must be 90 degrees for both, not
    // 270 for one of them.
    for (auto corner : {KwVector(3000, -1000), KwVector(3000, 3000)}) {
        KwFigRhombus square;
        place(square, {{1000, 1000}, {3000, 1000}, corner});
        QCOMPARE(square.variableValue("$anglea"), QString("90") + degree);
    }
    // The kite's middle edges point from C until their reverse flags are cleared.
    KwFigKite kite;
    QVERIFY(kite.style().edges().at(1).reverse && kite.style().edges().at(2).reverse);
}

void TstPolygonFigures::trianglesKeepTheirShape()
{
    auto c = [](KwFigTriangleBase &t) { return t.controlPoints().position(2); };
    // AB is horizontal and 3000 long, so its middle is at x = 2500 and a C above it has y below
    // 3000.
    const KwVector a(1000, 3000), b(4000, 3000);

    KwFigTriangleConstrained iso(KwFigureType::TriangleIsoscelesBase);
    place(iso, {a, b, {2000, 1000}});
    QCOMPARE(iso.currentControlPoint(), 3);
    QVERIFY(KwTest::near((c(iso) - a).length(), (c(iso) - b).length(), 1e-6));
    move(iso, 2, 3500, 500);
    // C slides along the perpendicular through the middle of AB: of the pointer (3500, 500) the
    // height is kept and x becomes 2500.
    QVERIFY(KwTest::near(c(iso).x, 2500, 1e-6) && KwTest::near(c(iso).y, 500, 1e-6));

    KwFigTriangleConstrained iso2(KwFigureType::TriangleIsoscelesSide);
    place(iso2, {a, b, {2000, 1000}});
    // With the side as the fixed length, AC has to equal AB, which is 3000.
    QVERIFY(KwTest::near((c(iso2) - a).length(), 3000, 1e-6));

    KwFigTriangleConstrained equi(KwFigureType::TriangleEquilateral);
    place(equi, {a, b, {2000, 1000}});
    QVERIFY(KwTest::near((c(equi) - a).length(), 3000, 1e-6));
    QVERIFY(KwTest::near((c(equi) - b).length(), 3000, 1e-6));
    // The third click decides the side of AB on which C goes, and its distance is ignored.
    QVERIFY(c(equi).y < 3000);
    // Dragging B keeps C on the same side of AB.
    move(equi, 1, 4000, 3500);
    QVERIFY(c(equi).y < 3000);
    QVERIFY(KwTest::near(
        (c(equi) - equi.controlPoints().position(1)).length(),
        (equi.controlPoints().position(1) - equi.controlPoints().position(0)).length(), 1e-6));

    KwFigTriangleConstrained right(KwFigureType::TriangleRightBase);
    place(right, {a, b, {4500, 1000}});
    // The right angle is at B, so C stays on the vertical through x = 4000, wherever the pointer
    // is.
    QVERIFY(KwTest::near(c(right).x, 4000, 1e-6));
    move(right, 2, 2000, 500);
    QVERIFY(KwTest::near(c(right).x, 4000, 1e-6));

    KwFigTriangleConstrained thales(KwFigureType::TriangleRightHypotenuse);
    place(thales, {a, b, {2000, 1000}});
    // C lies on the circle over AB, where the angle ACB is a right one and the product of CA and
    // CB is zero.
    const KwVector ca = a - c(thales), cb = b - c(thales);
    QVERIFY(std::fabs(ca.dot(cb)) < 1e-3);

    // A snapped C of a constrained triangle stays free; the plain triangle keeps links.
    KwFigTriangleConstrained linked(KwFigureType::TriangleRightBase);
    // Two clicks leave C still to be set, so the snapped point below becomes the third vertex.
    place(linked, {a, b});
    GADAttractedPoint snapped(KwVector(4500, 1000));
    // The point claims to be tied to the point with ID 7. The constraint moves C away from the
    // snapped spot to x = 4000, so keeping the tie would contradict the shape.
    snapped.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    snapped.editDependency().setParentID1(7);
    linked.setCreationPoint(&snapped);
    QCOMPARE(linked.controlPoints().at(2).dependency().level(), int(KwLL_FREE));
    KwFigTriangle plain;
    place(plain, {a, b});
    plain.setCreationPoint(&snapped);
    QCOMPARE(plain.controlPoints().at(2).dependency().level(), int(KwLL_LOCKEDTOPOINT));
}

void TstPolygonFigures::triangleMeasures()
{
    KwFigTriangle t;
    // The right angle is at A with legs of 1 cm, so the side facing A is 1.41, the perimeter 3.41
    // and the height from C 1.
    place(t, {{0, 0}, {1000, 0}, {0, 1000}});
    QCOMPARE(t.variableValue("$a"), QString("90") + degree);
    QCOMPARE(t.variableValue("$sa"), QString("1.41"));
    QCOMPARE(t.variableValue("$perimeter"), QString("3.41"));
    QCOMPARE(t.variableValue("$area"), QString("0.5"));
    QCOMPARE(t.variableValue("$calt"), QString("1"));
    QVERIFY(t.Near(KwVector(500, 30), 100));
    // (300, 300) is inside, 283 units from the long side and 300 from the legs, so it is not near
    // the outline.
    QVERIFY(!t.Near(KwVector(300, 300), 100));

    // Coincident vertices measure without dividing by zero.
    KwFigTriangle collapsed;
    place(collapsed, {{500, 500}, {500, 500}, {500, 500}});
    QCOMPARE(collapsed.variableValue("$area"), QString("0"));
    // Angles need a division by side lengths, which are all 0 here; without a guard the text would
    // contain "nan".
    QVERIFY(!collapsed.variableValue("$a").contains("nan"));

    // A constrained triangle opens the edge dialog only on an edge.
    KwFigTriangleConstrained equi(KwFigureType::TriangleEquilateral);
    place(equi, {{1000, 3000}, {4000, 3000}, {2000, 1000}});
    int opened = 0;
    m_dialogs.handler = [&opened](QDialog *d) {
        ++opened;
        auto *combo = d->findChild<QComboBox *>("midArrow");
        combo->setCurrentIndex(combo->findData(2));
        return int(QDialog::Accepted);
    };
    // Well inside the triangle no dialog opens, unlike a polygon, which falls back on its nearest
    // edge. The next point is 50 units off AB.
    equi.editPropertiesAt(QPoint(2500, 2000));
    QCOMPARE(opened, 0);
    equi.editPropertiesAt(QPoint(2500, 3050));
    QCOMPARE(opened, 1);
    QCOMPARE(equi.style().edges().at(0).arrowStyle, 2);
}

void TstPolygonFigures::undoRestoresEdgeStyles()
{
    KwFigKite kite;
    place(kite, {{1000, 2000}, {2000, 1000}, {5000, 2000}});
    // The copy is taken before the changes and belongs to the caller. redo has to bring back
    // values that did not exist yet at this point, so undo must save the state it replaces.
    std::unique_ptr<KwUndoRec> undo(kite.makeUndoCopy());
    setEdgePart(*kite.editStyle(), 0, &KwEdgeStyle::arrowStyle, 9);
    move(kite, 1, 2500, 800);
    undo->undo();
    QCOMPARE(kite.style().edges().at(0).arrowStyle, 0);
    QVERIFY(samePoint(kite.controlPoints().position(1), KwVector(2000, 1000)));
    undo->redo();
    QCOMPARE(kite.style().edges().at(0).arrowStyle, 9);
    QVERIFY(samePoint(kite.controlPoints().position(1), KwVector(2500, 800)));

    KwFigTriangleConstrained iso(KwFigureType::TriangleIsoscelesBase);
    place(iso, {{1000, 3000}, {4000, 3000}, {2000, 1000}});
    std::unique_ptr<KwUndoRec> triangleUndo(iso.makeUndoCopy());
    setEdgePart(*iso.editStyle(), 2, &KwEdgeStyle::reverse, true);
    triangleUndo->undo();
    QVERIFY(!iso.style().edges().at(2).reverse);

    KwFigPolygon polygon;
    placePolygon(polygon, {{0, 0}, {4000, 0}, {2000, 3000}});
    std::unique_ptr<KwUndoRec> polygonUndo(polygon.makeUndoCopy());
    setEdgePart(*polygon.editStyle(), 1, &KwEdgeStyle::arrowStyle, 4);
    move(polygon, 2, 2000, 4000);
    polygonUndo->undo();
    QCOMPARE(polygon.style().edges().at(1).arrowStyle, 0);
    // The height is back at 3 cm: 4 * 3 / 2 = 6. With C left at y = 4000 it would be 8.
    QCOMPARE(polygon.variableValue("$area"), QString("6"));
}

void TstPolygonFigures::keyedRecords()
{
    KwEditDataPolygon polygon;
    polygon.resizeEdges(2);
    polygon.setEdge(1, KwEdgeStyle{6, 4, true});
    KwRecord text(QStringLiteral("data"));
    polygon.exchangeValues(text, KwRecord::WriteVerbose);
    QCOMPARE(text.value("listSize"), QString("2"));
    QCOMPARE(text.value("~0"), QString("0,10,F"));
    QCOMPARE(text.value("~1"), QString("6,4,T"));
    KwEditDataPolygon back;
    // Seven edges beforehand show that reading replaces the list and does not add to it.
    back.resizeEdges(7);
    back.exchangeValues(text, KwRecord::Read);
    QCOMPARE(back.edges().size(), 2);
    QCOMPARE(back.edges().at(1).toText(), QString("6,4,T"));
    // An absurd count is bounded.
    text.store("listSize", "100000000");
    back.exchangeValues(text, KwRecord::Read);
    // The count comes from text that may be damaged, so it is held to maximumEdges before the list
    // is sized; the entries missing from the record do not make it shorter.
    QCOMPARE(back.edges().size(), KwEditDataPolygon::maximumEdges);

    KwEditDataFixedEdges triangle(3);
    setEdgePart(triangle, 2, &KwEdgeStyle::reverse, true);
    KwRecord triangleText(QStringLiteral("data"));
    triangle.exchangeValues(triangleText, KwRecord::WriteVerbose);
    // A record with a fixed number of edges uses the keys "edge[i]", not the "~i" of the polygon's
    // list.
    QCOMPARE(triangleText.value("edge[2]"), QString("0,10,T"));
    KwEditDataFixedEdges triangleBack(3);
    triangleBack.exchangeValues(triangleText, KwRecord::Read);
    QVERIFY(triangleBack.edges().at(2).reverse);

    KwEditDataRegPoly regular;
    regular.setSides(7);
    regular.resizeEdges(7);
    KwRecord regularText(QStringLiteral("data"));
    regular.exchangeValues(regularText, KwRecord::WriteVerbose);
    QCOMPARE(regularText.value("m_Sides"), QString("7"));
    QCOMPARE(regularText.value("listSize"), QString("7"));

    // Version-5 triangle records of version 1 keep their default edge styles.
    QByteArray bytes;
    {
        KwEditData base;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        base.write(out);
        out << qint16(1);
    }
    KwEditDataFixedEdges old(3);
    // A value other than the default is set first, so that a read which resets the edges would
    // show.
    setEdgePart(old, 0, &KwEdgeStyle::arrowStyle, 3);
    QDataStream in(bytes);
    // The bytes end right after the version number; read must accept this and not look for edges.
    QVERIFY(old.read(in, KwFileVersion()));
    QCOMPARE(old.edges().at(0).arrowStyle, 3);
}

void TstPolygonFigures::triangleSolverDialog()
{
    QSettings().setValue(QStringLiteral("Measurement/Length"), 2);
    KwFigTriangle t;
    place(t, {{1000, 1000}, {3000, 1000}, {1000, 2000}});
    m_dialogs.handler = [](QDialog *d) {
        d->show();
        // Key events and the change of focus on Tab need an active window. If it does not become
        // active the dialog is cancelled, and the checks after it fail.
        QApplication::setActiveWindow(d);
        if (!QTest::qWaitForWindowActive(d))
            return int(QDialog::Rejected);
        // Each side typed in centimetres and finished with Tab, as a user does.
        auto type = [d](const char *name, const char *text) {
            auto *field = d->findChild<QLineEdit *>(name);
            field->setFocus();
            // Selecting the old text makes the typed digits replace it.
            field->selectAll();
            QTest::keyClicks(field, text);
            // Leaving the field is what finishes the entry, so the dialog learns of the new length
            // before the next field is filled.
            QTest::keyClick(field, Qt::Key_Tab);
        };
        type("side_1", "3");
        type("side_2", "4");
        type("side_3", "5");
        auto *combo = d->findChild<QComboBox *>("midArrow");
        combo->setCurrentIndex(combo->findData(2));
        return int(QDialog::Accepted);
    };
    // The dialog is opened 10 units off AB and 600 from A, so the arrow chosen in it goes to edge
    // 0.
    t.editPropertiesAt(QPoint(1600, 1010));
    // A stays, AC keeps its direction (downwards), B lies on the side it lay on.
    QVERIFY(samePoint(t.controlPoints().position(0), KwVector(1000, 1000)));
    // Side 2 is AC: 4 cm straight down from A at y = 1000 gives y = 5000. Side 3 is AB, 5 cm, and
    // the sides 3, 4 and 5 put the right angle at C.
    QVERIFY(samePoint(t.controlPoints().position(2), KwVector(1000, 5000), 1e-6));
    QVERIFY(KwTest::near((t.controlPoints().position(1) - t.controlPoints().position(0)).length(),
                         5000, 1e-6));
    QVERIFY(t.controlPoints().position(1).x > 1000);
    QCOMPARE(t.variableValue("$c"), QString("90") + degree);
    QCOMPARE(t.style().edges().at(0).arrowStyle, 2);
}

void TstPolygonFigures::constrainedHandlesShowOrange()
{
    const QColor orange(255, 200, 0);
    KwFigRhombus rhombus;
    // Orange marks a corner that can be dragged but is bound by the shape; a free corner is green,
    // as C of the plain triangle shows.
    QCOMPARE(rhombus.controlPointColor(2), orange);
    QCOMPARE(rhombus.controlPointColor(1), QColor(0, 255, 0));
    KwFigTrapezium trapezium;
    QCOMPARE(trapezium.controlPointColor(3), orange);
    KwFigTriangleConstrained right(KwFigureType::TriangleRightBase);
    QCOMPARE(right.controlPointColor(2), orange);
    KwFigTriangle plain;
    QCOMPARE(plain.controlPointColor(2), QColor(0, 255, 0));
}

void TstPolygonFigures::factoryMakesTheFamilies()
{
    GADFactory factory;
    const QVector<QPair<int, QString>> rows = {
        {15, "KwFigParallelogram"}, {19, "KwFigTrapezium"}, {30, "KwFigTriangle"},
        {33, "KwFigTriangleEqui"}, {36, "KwFigPolygon"}, {37, "KwFigRegPolyCR"},
        {38, "KwFigRegPoly"}, {66, "KwFigRegion"}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.first, false, 0);
        // The message names the row, since a bare failure inside the loop would not tell which
        // type number is missing.
        QVERIFY2(figure, qPrintable(row.second));
        QCOMPARE(figure->className(), row.second);
        // The figure must report the number it was made with, as the number is what leads back to
        // its class.
        QCOMPARE(figure->type(), row.first);
    }
    // A region is never near a point.
    KwFigRegion region;
    placePolygon(region, {{0, 0}, {4000, 0}, {2000, 3000}});
    // The point lies exactly on the first side and the tolerance is 1000, yet the answer is no.
    QVERIFY(!region.Near(KwVector(2000, 0), 1000));
}

void TstPolygonFigures::markPointsAlongItsEdge_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::newRow("forward") << false;
    QTest::newRow("reversed") << true;
}

void TstPolygonFigures::markPointsAlongItsEdge()
{
    QFETCH(bool, reverse);
    // Edge 0 runs straight down the page from (100, 50) to (100, 350) in pixels.
    KwFigPolygon triangle;
    placePolygon(triangle, {{1000, 500}, {1000, 3500}, {3000, 2000}});
    triangle.editStyle()->setEdge(0, KwEdgeStyle{2, 10, reverse});
    // A fill would count as ink to the right of the edge and hide the shape of the arrow head.
    triangle.editStyle()->setBrush(QBrush(Qt::NoBrush));
    const QImage image = render(triangle, QSize(320, 400));
    // The widest row of the head is its base, behind the tip.
    int widestRow = -1, widest = 0;
    // The edge's middle is at y = 200, where the head is drawn. The strip from x = 80 to 119 holds
    // this edge and its head but stays clear of the other two sides.
    for (int y = 170; y <= 230; ++y) {
        const QRect ink = KwTest::inkBox(image, QRect(80, y, 40, 1));
        if (!ink.isNull() && ink.width() > widest) {
            widest = ink.width();
            widestRow = y;
        }
    }
    // The bare line is thinner than this, so passing means that a head was found at all.
    QVERIFY(widest > 4);
    // The edge runs down the page, so a forward tip points down and the wide base lies above 200;
    // reversed, the base lies below.
    if (reverse)
        QVERIFY2(widestRow > 200, qPrintable(QString::number(widestRow)));
    else
        QVERIFY2(widestRow < 200, qPrintable(QString::number(widestRow)));
}

void TstPolygonFigures::pictures()
{
    QImage sheet(1000, 800, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    struct Cell { KwFigure *figure; QVector<KwVector> clicks; };
    KwFigPolygon polygon;
    placePolygon(polygon, {{500, 500}, {4000, 700}, {4500, 3500}, {2000, 2500}, {800, 3800}});
    polygon.editStyle()->setEdge(0, KwEdgeStyle{2, 10, false});
    polygon.editStyle()->setEdge(1, KwEdgeStyle{2, 10, true});
    polygon.editStyle()->setBrush(QBrush(QColor(180, 220, 255)));
    KwFigRegPolyCR hexagon;
    hexagon.editStyle()->setSides(6);
    place(hexagon, {{7500, 2000}, {9200, 2000}});
    // The edge list is sized first because the next line takes its length from the list itself.
    hexagon.editStyle()->resizeEdges(6);
    hexagon.editStyle()->setEdges(QVector<KwEdgeStyle>(hexagon.style().edges().size(), KwEdgeStyle{5, 10, false}));
    KwFigParallelogram parallelogram;
    place(parallelogram, {{500, 4500}, {3500, 4500}, {4500, 7500}});
    parallelogram.editStyle()->setEdges(QVector<KwEdgeStyle>(parallelogram.style().edges().size(), KwEdgeStyle{2, 10, false}));
    parallelogram.editStyle()->setBrush(QBrush(QColor(255, 220, 180)));
    KwFigTriangleConstrained triangle(KwFigureType::TriangleEquilateral);
    place(triangle, {{5500, 7500}, {9500, 7500}, {7500, 4000}});
    triangle.editStyle()->setEdge(0, KwEdgeStyle{10, 10, false});

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    // The list type is spelled out because the four pointers have different classes, from which a
    // plain braced list cannot be deduced.
    for (KwFigure *figure : std::initializer_list<KwFigure *>{&polygon, &hexagon, &parallelogram, &triangle}) {
        KwPen pen(QColor(20, 40, 120));
        pen.setStyle(Qt::SolidLine);
        figure->editStyle()->setPen(pen);
        figure->editStyle()->setLineThickness(QStringLiteral("2pt"));
        figure->setScale(10.0);
        figure->paintScaled(&painter, false, nullptr);
    }
    // Painting has to be finished before the image is saved and its pixels are read.
    painter.end();
    KwTest::saveImage(sheet, "polygonfigures");

    // Each figure inks its own quarter; the polygon's fill shows inside it.
    QVERIFY(!KwTest::inkBox(sheet, QRect(0, 0, 500, 400)).isNull());
    // The windows are chosen so that a neighbour cannot fill them: the first polygon ends at x =
    // 450, and the hexagon, 170 pixels in radius, ends at about y = 347, above the triangle's
    // window.
    QVERIFY(!KwTest::inkBox(sheet, QRect(700, 0, 300, 400)).isNull());
    QVERIFY(!KwTest::inkBox(sheet, QRect(0, 420, 500, 380)).isNull());
    QVERIFY(!KwTest::inkBox(sheet, QRect(520, 380, 480, 420)).isNull());
    QCOMPARE(QColor(sheet.pixel(250, 150)), QColor(180, 220, 255));
    // The triangle's base runs along y = 750 in the outline colour.
    QVERIFY(qBlue(sheet.pixel(650, 750)) > qRed(sheet.pixel(650, 750)));
}

KW_TEST_MAIN(TstPolygonFigures)
#include "tst_polygonfigures.moc"
