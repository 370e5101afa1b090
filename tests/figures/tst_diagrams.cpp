/*
 * Tests the tree diagram (type 62) and the two- and three-set Venn diagrams (types 57 and 58)
 * through their member figures, painted pictures, stream records and dialogs. A test takes a
 * figure from m_factory, gives it a frame with placeFrame(), then reads its members' control
 * points, looks for ink in what render() paints, or sends it through bytesOf() and readInto(). The
 * tests share the application's QSettings and the current drawing style, and defaults stored there
 * reach figures and dialogs made later. For that reason init() clears the settings and sets the
 * line style before each test. The last test hands the Venn outlines to shapely for an independent
 * measure of their areas.
 */
#include "kwtest.h"
#include "kwtestconsumer.h"

#include "figures/diagrams/kwfigtreediagram.h"
#include "figures/diagrams/kwfigvenn.h"
#include "figures/diagrams/kwtreelayout.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "figures/dialogs/kwtreepostadd.h"
#include "figures/dialogs/kwtreerightclick.h"
#include "figures/dialogs/kwvennproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/groups/kwfiggroup.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/lines/kweditdataline.h"
#include "figures/lines/kwfigline.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Writes the figure's record into memory. Two figures are taken as equal when these bytes are
// equal, which is how the round trip tests compare a figure with its copy.
QByteArray bytesOf(KwFigure *figure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    // Must be the same version as in readInto(): QDataStream lays out Qt types such as fonts and
    // colours by version, so a mismatch would shift the fields that follow.
    stream.setVersion(12);
    figure->write(stream);
    // QBuffer keeps no cache of its own, so the array is complete here without closing the buffer.
    return bytes;
}

// The counterpart of bytesOf(). The figure's own verdict is returned, so callers can check that a
// damaged record is refused as well as that a whole one is taken.
bool readInto(KwFigure *figure, const QByteArray &bytes)
{
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    QBuffer buffer;
    // The data has to be set before open(): QBuffer ignores setData() while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    return figure->read(stream, fileVersion);
}

// Sets the four corner control points clockwise from the top left, the order the indices 0 to 3
// stand for here. The geometry is brought up to date last, once corners and scale are both in
// place.
void placeFrame(KwFigure *figure, const QRectF &r)
{
    const KwVector c[4] = {KwVector(r.left(), r.top()), KwVector(r.right(), r.top()),
                           KwVector(r.right(), r.bottom()), KwVector(r.left(), r.bottom())};
    for (int i = 0; i < 4; ++i) {
        figure->setControlPointPosition(i, c[i]);
    }
    figure->setScale(1.0);
    figure->UpdateGeometryInfo();
}

// Paints the figure on white paper, unselected pixels staying exactly white, so that tests can
// compare single pixels with Qt::white and look for ink elsewhere. The size should exceed the
// frame a little, or strokes on its right and bottom edges are cut off.
QImage render(KwFigure *figure, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    figure->paintScaled(&painter, false, nullptr);
    return image;
}

// Tells shading from both ink and paper: red must lie in 61 to 199, with green and blue less than
// 8 away from it. Black (0) and white (255) both fail, and so does a clear colour such as (150,
// 60, 60).
bool isGrey(QRgb p)
{
    return qRed(p) > 60 && qRed(p) < 200 && std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qRed(p) - qBlue(p)) < 8;
}


} // namespace

// QtTest runs the private slots in the order declared, initTestCase() once and init() and
// cleanup() around every test and every data row. A slot ending in _data only fills the rows for
// the slot of the same name. A failed QVERIFY or QCOMPARE returns from the test at once, so
// resetting shared state belongs in init() and cleanup().
class TestDiagrams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeParsing_data();
    void treeParsing();
    void treeMembers();
    void treeLabels();
    void treeBandsBoundTheColumns();
    void treePicture();
    void treeDesignerDialog();
    void treeDesignerPreviewIsTheBranchPreview_data();
    void treeDesignerPreviewIsTheBranchPreview();
    void treeRightClick();

    void vennMembers();
    void vennPictures();
    void vennStreamRoundTrip();
    void vennOldRecordKeepsDefaults();
    void refusedListFreesDiagramMembers();
    void vennDialogs();
    void vennRegionsAgainstShapely();

private:
    // Makes a framed tree diagram from a list of branch counts; labels turns on branch and node
    // probabilities together.
    KwFigTreeDiagram *tree(const QString &description, bool labels = false, bool fractions = false,
                           double height = 600);

    // Replaced before each test and each data row, so no test counts or finds figures made in
    // another's factory.
    std::unique_ptr<GADFactory> m_factory;
};

// Registration comes once, ahead of every createFigure() call in the tests.
void TestDiagrams::initTestCase()
{
    registerFigureFamilies();
}

// The black, solid 1pt line gives the picture tests known ink. Clearing the settings removes
// whatever an earlier test stored as defaults, such as the Tree, Venn and Line entries, which
// would otherwise change the marks, fonts and line records checked here.
void TestDiagrams::init()
{
    m_factory = std::make_unique<GADFactory>();
    currentDrawingStyle().lineColor = Qt::black;
    currentDrawingStyle().lineStyle = Qt::SolidLine;
    currentDrawingStyle().thickness = QStringLiteral("1pt");
    QSettings().clear();
}

void TestDiagrams::cleanup()
{
    m_factory.reset();
}

KwFigTreeDiagram *TestDiagrams::tree(const QString &description, bool labels, bool fractions,
                                     double height)
{
    auto *figure = static_cast<KwFigTreeDiagram *>(m_factory->createFigure(62, false, 0));
    // The frame comes before build() because its height limits how many columns are made: at 300
    // high a level of 729 end nodes is left out.
    placeFrame(figure, QRectF(0, 0, 800, height));
    KwFigTreeDiagram::Design design;
    design.description = description;
    design.branchProbabilities = labels;
    design.nodeProbabilities = labels;
    design.fractions = fractions;
    // The design is complete by now; build() turns it into the member lines the tests look at.
    figure->build(design);
    return figure;
}

void TestDiagrams::treeParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("columns");
    QTest::newRow("commas") << "2,3,3" << QVector<int>{2, 3, 3};
    QTest::newRow("blanks and other marks") << " 2 3;3-" << QVector<int>{2, 3, 3};
    QTest::newRow("repeated separators") << "2,,3" << QVector<int>{2, 3};
    QTest::newRow("decimal point separates") << "2.5" << QVector<int>{2, 5};
    QTest::newRow("empty is one branch") << "" << QVector<int>{1};
    QTest::newRow("zero first gives no tree") << "0,3" << QVector<int>{};
    QTest::newRow("zero ends the tree") << "2,0,3" << QVector<int>{2};
    // Forty ones ask for forty columns of one branch each; 29 of them remain.
    QTest::newRow("past 29 levels ignored") << QString("1,").repeated(40) << QVector<int>(29, 1);
    // The number is far beyond the range of int, so this row also shows that reading it does not
    // wrap round to a small count that would fit.
    QTest::newRow("huge counts stop at the band") << "99999999999999999999,2" << QVector<int>{};
}

void TestDiagrams::treeParsing()
{
    QFETCH(QString, text);
    QFETCH(QVector<int>, columns);
    // Each row is checked after both steps, the parsing and the layout in a height of 1000, since
    // a count can be read and still give no column.
    const KwTreeLayout layout(KwTreeLayout::parse(text), 1000.0);
    QVector<int> got;
    for (int k = 0; k < layout.columns(); ++k)
        got.append(layout.count(k));
    QCOMPARE(got, columns);
    // The second argument caps a single count: 60 with a cap of 50 is read as 50, not dropped.
    QCOMPARE(KwTreeLayout::parse(QStringLiteral("60"), 50), QVector<int>{50});
}

void TestDiagrams::treeMembers()
{
    KwFigTreeDiagram *t = tree(QStringLiteral("2,3,3"));
    // Each node has two members, a branch and an outcome line. 2,3,3 gives 2 + 6 + 18 = 26 nodes
    // and so 52 members.
    QCOMPARE(t->members().size(), 52);
    // The first members are the last column's: branch ends at 0.7 of its width.
    KwFigure *first = t->members().at(0);
    // Columns start at whole units: 1000 / 3 gives 333, so the third starts at 666. The last one
    // takes what is left, 334 wide, and its branch ends at 666 + 0.7 * 334 = 899.8.
    QCOMPARE(first->controlPoints().position(0).x, 666.0);
    QVERIFY(std::abs(first->controlPoints().position(1).x - 899.8) < 1e-9);
    KwFigure *last = t->members().at(51);
    // The very last member is the outcome line of the root's second branch, and it stops where the
    // second column begins.
    QCOMPARE(last->controlPoints().position(1).x, 333.0);
    // The last column fills members 0 to 35 (18 nodes) and the middle one 36 to 47 (6 nodes), so
    // the root's branches start at 48. The root lies at half of 1000, and the first of its two
    // branches ends in the middle of the upper half, at 250.
    KwFigure *rootBranch = t->members().at(48);
    QCOMPARE(rootBranch->controlPoints().position(0).x, 0.0);
    QCOMPARE(rootBranch->controlPoints().position(0).y, 500.0);
    QVERIFY(std::abs(rootBranch->controlPoints().position(1).x - 233.1) < 1e-9);
    QCOMPARE(rootBranch->controlPoints().position(1).y, 250.0);
    // Outcome lines are invisible and carry no marks.
    auto *outcome = static_cast<const KwEditDataLine *>(t->members().at(1)->editData());
    QCOMPARE(outcome->pen().color(), QColor(Qt::transparent));
    QCOMPARE(outcome->info(), QString());
    // The line defaults are read once and hold for every member alike.
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Line/DecimalPlaces"), 5);
        settings.setValue(QStringLiteral("Line/Mid_Pos"), 0.25);
    }
    // Built after the settings are stored, since the defaults are taken when the tree is made; the
    // tree t above keeps its own.
    KwFigTreeDiagram *withDefaults = tree(QStringLiteral("2,2"));
    for (KwFigure *member : withDefaults->members()) {
        const auto *record = static_cast<const KwEditDataLine *>(member->editData());
        QCOMPARE(record->decimalPlaces(), 5);
        QCOMPARE(record->midPos(), 0.25);
    }
    // Removes both keys of the group, so the trees that follow are built without stored line
    // defaults.
    QSettings().remove(QStringLiteral("Line"));

    KwFigTreeDiagram *none = tree(QStringLiteral("0"));
    QCOMPARE(none->members().size(), 0);
    KwFigTreeDiagram *empty = tree(QString());
    // An empty description is read as a single branch: one node with two members, the branch up to
    // 700 and the outcome from there to 1000, both at half height.
    QCOMPARE(empty->members().size(), 2);
    QCOMPARE(empty->members().at(0)->controlPoints().position(1).x, 700.0);
    QCOMPARE(empty->members().at(1)->controlPoints().position(1).x, 1000.0);
    QCOMPARE(empty->members().at(1)->controlPoints().position(1).y, 500.0);

    // The tree is saved and read as the group of lines it is.
    const QByteArray bytes = bytesOf(t);
    // This figure is never built, so its 52 members can only have come from the stream. Writing it
    // again must give the same bytes, which also covers fields not compared one by one.
    auto *back = static_cast<KwFigTreeDiagram *>(m_factory->createFigure(62, false, 0));
    QVERIFY(readInto(back, bytes));
    QCOMPARE(back->members().size(), 52);
    QCOMPARE(bytesOf(back), bytes);
}

void TestDiagrams::treeLabels()
{
    KwFigTreeDiagram *t = tree(QStringLiteral("2,3"), true, true);
    // Captures t by reference and reads the label text from the member's line record; even indices
    // are branches, odd ones the outcomes beside them.
    auto info = [&](int i) { return static_cast<const KwEditDataLine *>(t->members().at(i)->editData())->info(); };
    // Last column first: branches 1/3 with nodes 1/6; then the root's 1/2 and 1/2.
    QCOMPARE(info(0), QStringLiteral("1/3"));
    // A node's probability is the product along its path, 1/2 * 1/3 = 1/6, while the branch shows
    // only its own 1/3.
    QCOMPARE(info(1), QStringLiteral("1/6"));
    // Members 0 to 11 belong to the six nodes of the last column. At the root the path has one
    // step, so branch and node both show 1/2.
    QCOMPARE(info(12), QStringLiteral("1/2"));
    QCOMPARE(info(13), QStringLiteral("1/2"));
    KwFigTreeDiagram *d = tree(QStringLiteral("2"), true, false);
    QCOMPARE(static_cast<const KwEditDataLine *>(d->members().at(0)->editData())->info(), QStringLiteral("0.5"));
    // The label sits three quarters of the way along the branch.
    QCOMPARE(static_cast<const KwEditDataLine *>(d->members().at(0)->editData())->textHorizontal(), 0.75);
    KwFigTreeDiagram *e = tree(QStringLiteral("3,3,2"), true, false);
    // There are 3 * 3 * 2 = 18 end nodes, and 1/18 = 0.0556 is shown rounded to two decimals.
    QCOMPARE(static_cast<const KwEditDataLine *>(e->members().at(1)->editData())->info(), QStringLiteral("0.06"));
}

void TestDiagrams::treeBandsBoundTheColumns()
{
    // 3^5 = 243 end nodes fit 300 pixels; a sixth level (729) would not.
    QCOMPARE(tree(QStringLiteral("3,3,3,3,3"), false, false, 300)->members().size(), 726);
    // The sixth level is dropped whole, which leaves the same members as five: 2 * (3 + 9 + 27 +
    // 81 + 243) = 726.
    QCOMPARE(tree(QStringLiteral("3,3,3,3,3,3"), false, false, 300)->members().size(), 726);
    // 50 to the power 29 never multiplies out: the second column already stops.
    QCOMPARE(tree(QString("50,").repeated(29), false, false, 300)->members().size(), 100);
}

void TestDiagrams::treePicture()
{
    KwFigTreeDiagram *t = tree(QStringLiteral("2,2,2"), true, true, 400);
    // The frame is 800 by 400; the 20 extra pixels keep strokes and labels at its edge inside the
    // image.
    const QImage image = render(t, QSize(820, 420));
    KwTest::saveImage(image, QStringLiteral("diagrams-tree-222"));
    // Ink at the root, at the end of the first branches and in the last column.
    const QRect ink = KwTest::inkBox(image);
    QVERIFY(ink.left() <= 2 && ink.right() >= 700);
    // The root is at half height, y 200 in this frame, and at the left edge.
    QVERIFY(!KwTest::inkBox(image, QRect(0, 190, 10, 20)).isEmpty());
    // Eight end nodes share 400 pixels, 50 each, so the first two lie at y 25 and 75, both inside
    // this box.
    QVERIFY(!KwTest::inkBox(image, QRect(600, 10, 200, 80)).isEmpty());
    // A label on the top root branch, three quarters along it.
    QVERIFY(!KwTest::inkBox(image, QRect(120, 80, 80, 80)).isEmpty());
}

void TestDiagrams::treeDesignerDialog()
{
    KwTreePostAdd dialog;
    dialog.resize(741, 466);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // With the settings cleared by init(), these are the dialog's built-in starting values.
    QCOMPARE(dialog.description()->text(), QStringLiteral("2,3,3"));
    QCOMPARE(dialog.space()->value(), 3);
    QImage shot = dialog.grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("diagrams-tree-designer"));
    const QRect area = dialog.previewArea()->geometry();
    QVERIFY(!KwTest::inkBox(shot, area).isEmpty());
    // "0" previews nothing.
    dialog.description()->clear();
    QTest::keyClicks(dialog.description(), QStringLiteral("0"));
    shot = dialog.grab().toImage();
    // The outer two pixels of the preview are left out, so that a border drawn there does not
    // count as ink.
    QVERIFY(KwTest::inkBox(shot, area.adjusted(2, 2, -2, -2)).isEmpty());

    // Set As Default stores marks, sizes and font at once.
    dialog.endSize()->setValue(20);
    dialog.fontControls().size()->setEditText(QStringLiteral("1cm"));
    QTest::mouseClick(dialog.setAsDefaultButton(), Qt::LeftButton);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("Tree/Stop_Size")).toInt(), 20);
    // One centimetre is 72 / 2.54 = 28.346 points. The font has to be stored with its fraction, or
    // the next dialog would open with another size.
    QVERIFY(std::abs(settings.value(QStringLiteral("Tree/Font")).value<QFont>().pointSizeF() - 28.35) < 0.01);
    // A second dialog is made only after the click, because it has to take its values from the
    // stored defaults and not from the first dialog.
    KwTreePostAdd next;
    QCOMPARE(next.endSize()->value(), 20);
    QVERIFY(!next.branch()->isChecked());
    // The stored size comes back whole, not rounded to 28 points.
    QCOMPARE(next.fontControls().size()->currentText(), QStringLiteral("28.346457"));
    QVERIFY(std::abs(next.labelFont().pointSizeF() - 28.35) < 0.01);
    // OK accepts.
    auto *ok = next.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
    // Queued before exec(), which blocks: the click runs once the dialog's own event loop is
    // going. The button as context drops the call if the button is gone by then.
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    QCOMPARE(next.exec(), int(QDialog::Accepted));
}

void TestDiagrams::treeDesignerPreviewIsTheBranchPreview_data()
{
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("endSize");
    QTest::addColumn<int>("mid");
    QTest::addColumn<bool>("coloured");
    QTest::newRow("plain") << 3 << 0 << 10 << 0 << false;
    QTest::newRow("arrows, no space") << 0 << 2 << 20 << 1 << false;
    QTest::newRow("dashed red fill, wide space") << 8 << 3 << 6 << 2 << true;
}

// What the designer shows of a one-column tree is the tested branch preview over the
// same area, pixel for pixel, whatever the current style.
void TestDiagrams::treeDesignerPreviewIsTheBranchPreview()
{
    QFETCH(int, space);
    QFETCH(int, end);
    QFETCH(int, endSize);
    QFETCH(int, mid);
    QFETCH(bool, coloured);
    KwDrawingStyle &style = currentDrawingStyle();
    // A copy of the whole style, fill included, since init() sets only the line part of it.
    const KwDrawingStyle saved = style;
    if (coloured) {
        style.lineColor = QColor(0, 0, 200);
        style.lineStyle = int(Qt::DashLine);
        style.thickness = QStringLiteral("2pt");
        style.fillStyle = int(Qt::SolidPattern);
        style.fillColor = QColor(200, 0, 0);
    }
    KwTreePostAdd dialog;
    dialog.resize(741, 466);
    dialog.space()->setValue(space);
    // The combos are searched by item data, because the mark numbers in the rows need not equal
    // the positions in the list.
    dialog.endCombo()->setCurrentIndex(dialog.endCombo()->findData(end));
    dialog.midCombo()->setCurrentIndex(dialog.midCombo()->findData(mid));
    dialog.endSize()->setValue(endSize);
    // A description of 0 draws no tree, so the first grab holds just the empty dialog, on which
    // the expected branches are painted afterwards.
    dialog.description()->setText(QStringLiteral("0"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read only after the dialog is exposed, when its layout has given the area its final place.
    const QRect area = dialog.previewArea()->geometry();
    QImage expected = dialog.grab().toImage();
    dialog.description()->setText(QStringLiteral("3"));
    // Both pictures are brought to one format before the comparison, since QImage counts images of
    // different formats as different.
    const QImage shown = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32).copy(area);
    // Makes sure there is a tree to compare, so that two blank areas cannot pass as a match.
    QVERIFY(!KwTest::inkBox(shown, shown.rect().adjusted(2, 2, -2, -2)).isEmpty());

    KwFigLine::BranchMarks marks;
    marks.stop = end;
    marks.mid = mid;
    marks.stopSize = endSize;
    marks.startSize = dialog.startSize()->value();
    marks.midSize = dialog.midSize()->value();
    // QPainter takes its resolution from the image, and 0.0254 turns dots per inch into dots per
    // metre. With another resolution than the dialog's, sizes given in points would come out
    // different in pixels.
    expected.setDotsPerMeterX(qRound(dialog.logicalDpiX() / 0.0254));
    expected.setDotsPerMeterY(qRound(dialog.logicalDpiY() / 0.0254));
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        // One column: from the area's left to its right, from its top a whole height down.
        KwFigLine::paintBranchPreview(&painter, area.left(), area.top(), area.right(),
                                      area.top() + area.height(), 3,
                                      true, space / 10.0, marks, KwEditData().brush());
    }
    // Restored after both pictures are drawn, so they see the same style, and before the
    // comparison, whose failure would return from the test.
    style = saved;
    const QImage drawn = expected.convertToFormat(QImage::Format_ARGB32).copy(area);
    if (drawn != shown) {
        KwTest::saveImage(shown, QStringLiteral("diagrams-tree-preview-shown"));
        KwTest::saveImage(drawn, QStringLiteral("diagrams-tree-preview-drawn"));
    }
    QVERIFY(drawn == shown);
}

void TestDiagrams::treeRightClick()
{
    // The click is queued before exec() blocks. The result tells the caller what was chosen: 1 for
    // ungrouping, 0 for Cancel.
    for (bool ungroup : {true, false}) {
        KwTreeRightClick dialog;
        QTimer::singleShot(0, &dialog, [&dialog, ungroup] {
            if (ungroup)
                dialog.findChild<QPushButton *>(QStringLiteral("ungroup"))->click();
            else
                dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Cancel)->click();
        });
        QCOMPARE(dialog.exec(), ungroup ? 1 : 0);
    }
}

void TestDiagrams::vennMembers()
{
    auto *v2 = static_cast<KwFigVenn2 *>(m_factory->createFigure(57, false, 0));
    auto *v3 = static_cast<KwFigVenn3 *>(m_factory->createFigure(58, false, 0));
    // These counts come first: a failure returns here, which keeps the at(i) calls below within
    // range.
    QCOMPARE(v2->members().size(), 11);
    QCOMPARE(v3->members().size(), 20);
    // Each member has an ID of its own, and the figure keeps its own.
    QCOMPARE(m_factory->figureFromId(int(v2->uniqueId())), v2);
    QCOMPARE(m_factory->figureFromId(int(v2->members().at(0)->uniqueId())), v2->members().at(0));
    // Control point counts of the first five and first nine members, in order. A change in how
    // finely an outline is stepped, or in the order of the members, shows up here.
    const QVector<int> sizes2 = {204, 84, 204, 167, 167};
    const QVector<int> sizes3 = {165, 165, 203, 83, 101, 101, 80, 167, 171};
    for (int i = 0; i < sizes2.size(); ++i)
        QCOMPARE(v2->members().at(i)->controlPoints().size(), sizes2.at(i));
    for (int i = 0; i < sizes3.size(); ++i)
        QCOMPARE(v3->members().at(i)->controlPoints().size(), sizes3.at(i));
    // QPolygon::contains() looks for the point among the corners; it does not test whether the
    // point lies inside. The outline must therefore pass through exactly this rounded crossing.
    QVERIFY(v3->regionPolygon(2).contains(QPoint(748, 598)));
}

void TestDiagrams::vennPictures()
{
    for (int type : {57, 58}) {
        auto *v = static_cast<KwFigVennBase *>(m_factory->createFigure(type, false, 0));
        placeFrame(v, QRectF(10, 10, 600, 600));
        // Painted before shading and names are set, as the reference for what they add.
        QImage plain = render(v, QSize(620, 620));
        // Nothing shaded: the middle of the A and B overlap stays white.
        const QPoint lens = type == 57 ? QPoint(310, 310) : QPoint(310, 150);
        QCOMPARE(QColor(plain.pixel(lens)), QColor(Qt::white));
        auto r = v->editStyle();
        r->setShade(type == 57 ? int(KwEditDataVenn2::ShadeAandB) : int(KwEditDataVenn3::ShadeAandBnotC), true);
        // On three sets the overlap of A and B is split in two by C, so shading all of it takes
        // two regions.
        if (type == 58)
            r->setShade(KwEditDataVenn3::ShadeAandBandC, true);
        r->setText(type == 57 ? int(KwEditDataVenn2::TextA) : int(KwEditDataVenn3::TextA), QStringLiteral("A"));
        r->setText(type == 57 ? int(KwEditDataVenn2::TextB) : int(KwEditDataVenn3::TextB), QStringLiteral("B"));
        const QImage shaded = render(v, QSize(620, 620));
        KwTest::saveImage(shaded, QStringLiteral("diagrams-venn%1").arg(type == 57 ? 2 : 3));
        QVERIFY(isGrey(shaded.pixel(lens)));
        // A only stays unshaded; the label of A has ink beside its circle.
        const QPoint aOnly = type == 57 ? QPoint(190, 310) : QPoint(160, 200);
        // Guards against shading that spills over into a neighbouring region.
        QCOMPARE(QColor(shaded.pixel(aOnly)), QColor(Qt::white));
        // The name of A in the middle of the cap its arc cuts off (design (150, 500) on the
        // two-set diagram, (215, 240) on the three-set one).
        const QPoint labelA = type == 57 ? QPoint(10 + 90, 310) : QPoint(10 + 129, 10 + 144);
        // A box of 9 by 12 pixels round the spot is searched, since which pixels the letter covers
        // depends on the font.
        QVERIFY(!KwTest::inkBox(shaded, QRect(labelA - QPoint(4, 6), QSize(9, 12))).isEmpty());
        // No centre marks in the circles; the arc beside the name of A (design x 200 on the
        // two-set diagram's middle line, (243, 289) on the three-set one) only while A has
        // a name.
        const QPoint centreA = type == 57 ? QPoint(10 + 210, 310) : QPoint(10 + 210, 10 + 222);
        QVERIFY(KwTest::inkBox(shaded, QRect(centreA - QPoint(4, 4), QSize(9, 9))).isEmpty());
        const QPoint nameArc = type == 57 ? QPoint(10 + 120, 310) : QPoint(10 + 146, 10 + 173);
        QVERIFY(!KwTest::inkBox(shaded, QRect(nameArc - QPoint(3, 3), QSize(7, 7))).isEmpty());
        // The same spot on the picture without names has to be empty, which shows that the arc
        // comes with the name.
        QVERIFY(KwTest::inkBox(plain, QRect(nameArc - QPoint(3, 3), QSize(7, 7))).isEmpty());
    }
}

void TestDiagrams::vennStreamRoundTrip()
{
    auto *v = static_cast<KwFigVenn3 *>(m_factory->createFigure(58, false, 0));
    placeFrame(v, QRectF(0, 0, 500, 500));
    auto r = v->editStyle();
    r->setShade(KwEditDataVenn3::ShadeBandCnotA, true);
    r->setText(KwEditDataVenn3::TextC, QStringLiteral("C"));
    r->setFont(QFont(QStringLiteral("DejaVu Sans"), 15));
    r->setFontColor(Qt::darkRed);
    const QByteArray bytes = bytesOf(v);
    // Counted before the second figure is made, so the count after reading can show that this
    // figure and its members are registered.
    const int before = m_factory->size();
    auto *back = static_cast<KwFigVenn3 *>(m_factory->createFigure(58, false, 0));
    // By id: a member given up is deleted, so its address must not be read again.
    QVector<int> built;
    for (KwFigure *member : back->members())
        built.append(int(member->uniqueId()));
    QVERIFY(readInto(back, bytes));
    QCOMPARE(bytesOf(back), bytes);
    QCOMPARE(back->members().size(), 20);
    QCOMPARE(back->style().text(KwEditDataVenn3::TextC), QStringLiteral("C"));
    QVERIFY(back->style().shade(KwEditDataVenn3::ShadeBandCnotA));
    // The members built for the new figure are given up once the stream's replace them.
    for (int id : built) {
        // An id is either no longer known to the factory or belongs to a figure that is a member
        // now. Anything else would be a built member left behind.
        KwFigure *member = m_factory->figureFromId(id);
        QVERIFY(!member || back->members().indexOf(member) >= 0);
    }
    QVERIFY(m_factory->size() > before);

    // A record cut short is refused and changes nothing already held.
    auto *target = static_cast<KwFigVenn3 *>(m_factory->createFigure(58, false, 0));
    // A third of the record ends part way through, so the read has to fail, and the figure must
    // still hold its 20 members.
    QVERIFY(!readInto(target, bytes.left(bytes.size() / 3)));
    QCOMPARE(target->members().size(), 20);
}

void TestDiagrams::refusedListFreesDiagramMembers()
{
    // A list of a diagram and a group holding another: each diagram is made with members
    // of its own before its record is read, so a read refused part way must give those
    // up with it, or every damaged file opened keeps them for the program's life.
    KwFigureVector list;
    // The same factory serves the source list and every list read below, so its live count covers
    // all the figures concerned.
    list.setFactory(m_factory.get());
    auto *three = m_factory->createFigure(58, false, 0);
    placeFrame(three, QRectF(0, 0, 500, 500));
    auto *group = static_cast<KwFigGroup *>(m_factory->createFigure(67, false, 0));
    auto *two = m_factory->createFigure(57, false, 0);
    placeFrame(two, QRectF(600, 0, 1000, 400));
    // The two-set diagram goes into the group alone and not into the list as well, so the list
    // writes it as part of the group's record.
    group->groupMembers().append(two);
    list.append(three);
    list.append(group);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream stream(&buffer);
        stream.setVersion(12);
        QVERIFY(list.write(stream));
    }
    // Taken once everything for writing exists; after each refused read the number has to be back
    // at exactly this value.
    const int live = m_factory->liveCount();
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    // Cuts at 1/16 to 15/16 of the length, so the read stops at different depths: early in the
    // first diagram for some lengths, further on in the list for others. The whole record is left
    // out.
    for (int cut = 1; cut < 16; ++cut) {
        const int length = bytes.size() * cut / 16;
        KwFigureVector target;
        target.setFactory(m_factory.get());
        QBuffer buffer;
        buffer.setData(bytes.left(length));
        buffer.open(QIODevice::ReadOnly);
        QDataStream stream(&buffer);
        stream.setVersion(12);
        // A cut may also read as an empty list without an error; what may not happen is a
        // successful read that holds figures.
        QVERIFY2(!target.read(stream, fileVersion) || target.isEmpty(), qPrintable(QString::number(length)));
        // Checked while target still exists, so the figures must have been given up by the read
        // itself and not by the list's destructor.
        QVERIFY2(m_factory->liveCount() == live,
                 qPrintable(QStringLiteral("cut at %1 of %2 bytes: %3 figures live, %4 before")
                                .arg(length).arg(bytes.size()).arg(m_factory->liveCount()).arg(live)));
    }
}

void TestDiagrams::vennOldRecordKeepsDefaults()
{
    KwEditDataVenn2 source;
    source.setShade(KwEditDataVenn2::ShadeAandB, true);
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(12);
        // The qualified call writes the base class's part only, bypassing the Venn record's own
        // write(). Three short values follow and then the data ends, so the shading set on the
        // source is not what a full record would carry.
        source.KwEditData::write(s);
        s << qint16(1) << true << true;
    }
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    QDataStream in(bytes);
    in.setVersion(12);
    KwEditDataVenn2 record;
    // The short record must be accepted, with shading and names left as a new record has them.
    QVERIFY(record.read(in, fileVersion));
    QVERIFY(!record.shade(KwEditDataVenn2::ShadeAandB));
    QCOMPARE(record.text(KwEditDataVenn2::TextA), QString());
}

void TestDiagrams::vennDialogs()
{
    auto *v = static_cast<KwFigVenn2 *>(m_factory->createFigure(57, false, 0));
    v->editStyle()->setText(KwEditDataVenn2::TextA, QStringLiteral("P"));
    {
        // Cancel leaves the figure as it was.
        KwVenn2Properties dialog;
        // The dialog is filled from the figure's style, and nothing goes back before save().
        // Ticking a box and rejecting therefore leaves the figure unshaded.
        dialog.load(v->style());
        QCOMPARE(dialog.textEdit(KwEditDataVenn2::TextA)->text(), QStringLiteral("P"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.shadeBox(KwEditDataVenn2::ShadeAandB), Qt::LeftButton);
        const QImage shot = dialog.grab().toImage();
        KwTest::saveImage(shot, QStringLiteral("diagrams-venn2-dialog"));
        // The middle region of the picture is shaded at once.
        const QPoint middle = dialog.vennBox()->mapTo(&dialog, QPoint(195, 170));
        // The point is given inside the picture box and mapped to the dialog, because the grab
        // shows the whole dialog.
        QVERIFY(isGrey(shot.pixel(middle)));
        // Every label field says what it names: in the empty field and in its tool tip.
        const QList<QLineEdit *> fields = dialog.vennBox()->findChildren<QLineEdit *>();
        QCOMPARE(fields.size(), 7);
        QStringList captions;
        for (QLineEdit *field : fields) {
            QVERIFY2(!field->placeholderText().isEmpty() && !field->toolTip().isEmpty(),
                     qPrintable(field->objectName()));
            captions << field->toolTip();
        }
        captions.removeDuplicates();
        // Seven different tool tips remain after duplicates are removed, so no two fields carry
        // the same caption.
        QCOMPARE(captions.size(), 7);
        QCOMPARE(dialog.textEdit(KwEditDataVenn2::TextnotAnotB)->toolTip(), QStringLiteral("Neither A nor B"));
        dialog.reject();
        QVERIFY(!v->style().shade(KwEditDataVenn2::ShadeAandB));
    }
    {
        KwVenn2Properties dialog;
        dialog.load(v->style());
        dialog.shadeBox(KwEditDataVenn2::ShadeAandB)->setChecked(true);
        dialog.textEdit(KwEditDataVenn2::TextAnotB)->setText(QStringLiteral("3"));
        auto *size = dialog.findChild<KwFontSizeCombo *>(QStringLiteral("FontSize"));
        size->setEditText(QStringLiteral("1cm"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("setAsDefault")), Qt::LeftButton);
        // Set As Default only stores settings; the figure gets the dialog's values through this
        // call.
        dialog.save(*v->editStyle());
        KwEditDataVenn &r = *v->editStyle();
        QVERIFY(r.shade(KwEditDataVenn2::ShadeAandB));
        QCOMPARE(r.text(KwEditDataVenn2::TextAnotB), QStringLiteral("3"));
        QVERIFY(std::abs(r.font().pointSizeF() - 28.35) < 0.01);
        QVERIFY(QSettings().contains(QStringLiteral("Venn/Font")));
        // Only the font becomes a default. Names belong to one diagram, and a stored one would
        // turn up in every new diagram.
        QVERIFY(!QSettings().contains(QStringLiteral("Venn/TextA")));
        // An unreadable size keeps the size held.
        size->setEditText(QStringLiteral("big"));
        dialog.save(*v->editStyle());
        QVERIFY(std::abs(r.font().pointSizeF() - 28.35) < 0.01);
    }
    // The next diagram starts with the stored font, none of the labels or shading.
    auto *next = static_cast<KwFigVenn3 *>(m_factory->createFigure(58, false, 0));
    QVERIFY(std::abs(next->style().font().pointSizeF() - 28.35) < 0.01);
    QVERIFY(!next->style().shade(KwEditDataVenn3::ShadeAandBandC));
    KwVenn3Properties three;
    three.load(next->style());
    three.show();
    QVERIFY(QTest::qWaitForWindowExposed(&three));
    KwTest::saveImage(three.grab().toImage(), QStringLiteral("diagrams-venn3-dialog"));
    QCOMPARE(three.vennBox()->size(), QSize(391, 391));
}

void TestDiagrams::vennRegionsAgainstShapely()
{
    // An empty result means there is no interpreter to run; the test is then skipped, not failed.
    const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
    if (python.isEmpty())
        QSKIP("/usr/bin/python3 is missing");
    // These are made without the factory, since only their fixed design outlines are needed and no
    // frame or painting.
    KwFigVenn2 v2;
    KwFigVenn3 v3;
    // If shapely cannot be imported the script prints SKIP and ends with status 0, so the status
    // check below still passes and the output decides.
    QString script = QStringLiteral(
        "import itertools\n"
        "try:\n    from shapely.geometry import Polygon, Point\n"
        "except ImportError:\n    print('SKIP'); raise SystemExit(0)\n");
    // Writes the first count outlines of a diagram as a Python list of polygons. buffer(0) makes
    // shapely rebuild each outline as a valid polygon, which its intersection needs where rounded
    // points make an outline touch itself.
    auto polygons = [](const KwFigVennBase &v, int count) {
        QStringList list;
        for (int i = 0; i < count; ++i) {
            QStringList points;
            for (const QPoint &p : v.regionPolygon(i))
                points << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
            list << QStringLiteral("Polygon([%1]).buffer(0)").arg(points.join(','));
        }
        return QStringLiteral("[%1]").arg(list.join(','));
    };
    // Prints a line for each diagram: the sum of all region areas and the largest overlap of any
    // two regions. A sum equal to the rectangle together with no overlap means there are no gaps
    // either.
    script += QStringLiteral("for polys in (%1, %2):\n"
                             "    total = sum(p.area for p in polys)\n"
                             "    overlap = max(a.intersection(b).area for a, b in itertools.combinations(polys, 2))\n"
                             "    print(round(total), round(overlap, 3))\n")
                  .arg(polygons(v2, 5), polygons(v3, 9));
    // Circles of radius 250 with centres 300 apart. The exact lens is 2 * 250² * acos(0.6) - 150 *
    // 400 = 115912 - 60000 = 55912. The 256 segments per quarter circle bring shapely's value
    // close to it.
    script += QStringLiteral("a = Point(0, 0).buffer(250, 256); b = Point(300, 0).buffer(250, 256)\n"
                             "print(round(a.intersection(b).area))\n");
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vennXXXXXX.py"));
    QVERIFY(file.open());
    file.write(script.toUtf8());
    // Closed so that the whole script is on disk before Python opens it; the file itself stays
    // until the object goes out of scope.
    file.close();
    QString output, errors;
    QCOMPARE(KwTest::runConsumer(python, {file.fileName()}, &output, &errors), 0);
    if (output.startsWith(QStringLiteral("SKIP")))
        QSKIP("python3-shapely is missing");
    const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    // Two lines come from the loop over the diagrams and one from the lens of the circles; the
    // at() calls below rely on that.
    QCOMPARE(lines.size(), 3);
    const QStringList two = lines.at(0).split(' '), three = lines.at(1).split(' ');
    // The regions partition the universal rectangle (to the steps of the outlines).
    QVERIFY2(std::abs(two.at(0).toDouble() - 700000) < 700, qPrintable(output));
    QVERIFY2(std::abs(three.at(0).toDouble() - 1000000) < 1000, qPrintable(output));
    // The three-set outlines meet at rounded crossings: slivers of under 0.01 % overlap.
    QVERIFY2(two.at(1).toDouble() < 1 && three.at(1).toDouble() < 100, qPrintable(output));
    // The lens of the two-set diagram against the exact lens of its circles.
    QPolygon lens = v2.regionPolygon(1);
    double area = 0;
    // The shoelace sum over all edges, the remainder joining the last point to the first. Its sign
    // depends on the direction of the outline, hence the absolute value before halving.
    for (int i = 0; i < lens.size(); ++i) {
        const QPoint a = lens.at(i), b = lens.at((i + 1) % lens.size());
        area += double(a.x()) * b.y() - double(b.x()) * a.y();
    }
    area = std::abs(area) / 2;
    QVERIFY2(std::abs(lines.at(2).toDouble() - 55912) < 30, qPrintable(output));
    // The outline has whole-number points and straight steps in place of arcs, so it is allowed
    // about one per cent, against 30 for shapely's finer circles.
    QVERIFY2(std::abs(area - 55912) < 600, qPrintable(QString::number(area)));
}

// The Q_OBJECT class is declared in this source, so its moc file is included here, after the class
// is known.
KW_TEST_MAIN(TestDiagrams)
#include "tst_diagrams.moc"
