#include "kwtest.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/diagrams/kwfigtreediagram.h"
#include "figures/diagrams/kwfigvenn.h"
#include "figures/dialogs/kwtreepostadd.h"
#include "figures/dialogs/kwtreerightclick.h"
#include "figures/dialogs/kwvennproperties.h"
#include "figures/gad/gadsettings.h"
#include "figures/lines/kweditdataline.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

#include <memory>

namespace {

// Answers the diagram dialogs as a teacher would: three coin tosses with fractions, and
// the overlap of A and B shaded.
class DiagramDialogs : public KwDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *tree = qobject_cast<KwTreePostAdd *>(dialog)) {
            tree->description()->setText(treeDescription);
            tree->branch()->setChecked(true);
            tree->vertices()->setChecked(nodeProbabilities);
            tree->fractions()->setChecked(fractions);
            return QDialog::Accepted;
        }
        if (auto *venn = qobject_cast<KwVennProperties *>(dialog); venn && !vennTexts.isEmpty()) {
            for (auto it = vennTexts.cbegin(); it != vennTexts.cend(); ++it)
                venn->textEdit(it.key())->setText(it.value());
            return QDialog::Accepted;
        }
        if (auto *venn = qobject_cast<KwVenn2Properties *>(dialog)) {
            venn->shadeBox(KwEditDataVenn2::ShadeAandB)->setChecked(true);
            venn->textEdit(KwEditDataVenn2::TextA)->setText(QStringLiteral("A"));
            venn->textEdit(KwEditDataVenn2::TextB)->setText(QStringLiteral("B"));
            venn->shadeBox(KwEditDataVenn2::ShadeNotANotB)->setChecked(outside);
            return QDialog::Accepted;
        }
        if (auto *venn = qobject_cast<KwVenn3Properties *>(dialog)) {
            venn->shadeBox(KwEditDataVenn3::ShadeAandBnotC)->setChecked(true);
            venn->shadeBox(KwEditDataVenn3::ShadeAandBandC)->setChecked(true);
            venn->shadeBox(KwEditDataVenn3::ShadeNotANotBNotC)->setChecked(outside);
            return QDialog::Accepted;
        }
        if (qobject_cast<KwTreeRightClick *>(dialog))
            return ungroupAnswer;
        return QDialog::Rejected;
    }
    void beep() override {}
    int ungroupAnswer = QDialog::Rejected;
    bool nodeProbabilities = true;
    QString treeDescription = QStringLiteral("2,2,2");
    bool fractions = true;
    // The region outside every set shaded too.
    bool outside = false;
    // When set, the Venn dialogs type these label texts (by text field) and nothing else.
    QMap<int, QString> vennTexts;
};

// The boxes of the areas where two pictures of one size differ, each area grown by
// reach pixels so that the parts of one label (a fraction's digits and bar) make one.
QVector<QRect> differingAreas(const QImage &a, const QImage &b, int reach)
{
    const int w = a.width(), h = a.height();
    QVector<bool> differs(w * h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            differs[y * w + x] = a.pixel(x, y) != b.pixel(x, y);
    QVector<bool> seen(w * h, false);
    QVector<QRect> areas;
    for (int start = 0; start < w * h; ++start) {
        if (!differs[start] || seen[start])
            continue;
        QRect box;
        QVector<int> pending{start};
        seen[start] = true;
        while (!pending.isEmpty()) {
            const int at = pending.takeLast();
            const int x = at % w, y = at / w;
            box |= QRect(x, y, 1, 1);
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int next = ny * w + nx;
                    if (differs[next] && !seen[next]) {
                        seen[next] = true;
                        pending.append(next);
                    }
                }
            }
        }
        areas.append(box);
    }
    return areas;
}

void moveTo(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 6; ++i)
        moveTo(widget, from + (to - from) * i / 6, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// Selects the figure by a click on the middle of its frame's left edge, where the
// universal rectangle and the tree's root lie.
void selectByLeftEdge(KwDrawWidget *canvas, KwFigure *figure)
{
    canvas->clearSelection();
    const KwVector p =
        (figure->controlPoints().mappedPoint(0) + figure->controlPoints().mappedPoint(3)) * 0.5;
    canvas->toggleSelection(p);
}

} // namespace

// The diagram tools of the real window: each drag places its diagram.
class TestDrawDiagrams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase()
    {
        KwKeyboard::clearOverride();
        KwDialogs::setInstance(nullptr);
    }
    void toolsPlaceTheDiagrams();
    void treeLabelsStandBesideTheirBranches();
    void vennOutsideShadedWithoutSeam_data();
    void vennOutsideShadedWithoutSeam();
    void vennLabelsClearOfTheOutlines_data();
    void vennLabelsClearOfTheOutlines();
    void treeDecimalsKeepSmallProbabilities_data();
    void treeDecimalsKeepSmallProbabilities();

private:
    DiagramDialogs m_dialogs;
    QMap<QString, QMap<int, QString>> m_vennTexts;
};

void TestDrawDiagrams::toolsPlaceTheDiagrams()
{
    QSettings().clear();
    KwKeyboard::setOverride(Qt::NoModifier);
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(0);
    window->resize(1100, 760);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *canvas = qobject_cast<KwDrawWidget *>(window->currentDrawing());
    QVERIFY(canvas);

    window->toolAction(QStringLiteral("toolTreeDiagram"))->trigger();
    drag(canvas, QPoint(40, 40), QPoint(440, 340));
    auto *tree = qobject_cast<KwFigTreeDiagram *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(tree);
    QCOMPARE(tree->members().size(), 28);
    QCOMPARE(static_cast<const KwEditDataLine *>(tree->members().at(1)->editData())->info(), QStringLiteral("1/8"));

    window->toolAction(QStringLiteral("toolVenn2"))->trigger();
    drag(canvas, QPoint(480, 40), QPoint(780, 250));
    auto *venn2 = qobject_cast<KwFigVenn2 *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(venn2);
    QCOMPARE(venn2->members().size(), 11);

    window->toolAction(QStringLiteral("toolVenn3"))->trigger();
    drag(canvas, QPoint(480, 280), QPoint(780, 580));
    auto *venn3 = qobject_cast<KwFigVenn3 *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(venn3);
    QCOMPARE(venn3->members().size(), 20);

    // Properties through the page: the Venn dialogs shade A and B.
    for (KwFigVennBase *venn : {static_cast<KwFigVennBase *>(venn2), static_cast<KwFigVennBase *>(venn3)}) {
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        selectByLeftEdge(canvas, venn);
        QCOMPARE(canvas->selection().size(), 1);
        canvas->editFigureProperties();
    }
    QVERIFY(venn2->style().shade(KwEditDataVenn2::ShadeAandB));
    QVERIFY(venn3->style().shade(KwEditDataVenn3::ShadeAandBandC));

    canvas->repaint();
    const QImage shot = canvas->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw-diagrams"));
    QVERIFY(!KwTest::inkBox(shot, QRect(40, 40, 400, 300)).isEmpty());

    // The tree's properties offer to ungroup it: its lines become figures of the page.
    const int before = canvas->figures().size();
    selectByLeftEdge(canvas, tree);
    QCOMPARE(canvas->selection().size(), 1);
    m_dialogs.ungroupAnswer = QDialog::Accepted;
    canvas->editFigureProperties();
    QCOMPARE(canvas->figures().size(), before - 1 + 28);
}

// Every probability of a tree stands beside its branch line, clear of it: no line runs
// through a fraction's bar.
void TestDrawDiagrams::treeLabelsStandBesideTheirBranches()
{
    QSettings().clear();
    KwKeyboard::setOverride(Qt::NoModifier);
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(0);
    window->resize(1100, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *canvas = qobject_cast<KwDrawWidget *>(window->currentDrawing());
    m_dialogs.nodeProbabilities = false;
    window->toolAction(QStringLiteral("toolTreeDiagram"))->trigger();
    drag(canvas, QPoint(40, 40), QPoint(640, 640));
    m_dialogs.nodeProbabilities = true;
    auto *tree = qobject_cast<KwFigTreeDiagram *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(tree);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    canvas->clearSelection();
    // On a plain page, the labels' opaque background changes nothing but the label.
    canvas->grid().setShown(false);
    canvas->repaint();
    const QImage labelled = canvas->grab().toImage();
    KwTest::saveImage(labelled, QStringLiteral("draw-tree-labels"));

    // The same tree without its labels: where the pictures differ, the labels stand.
    QVector<QString> labels;
    for (KwFigure *member : tree->members()) {
        auto edit = member->editStyle();
        auto *record = static_cast<KwEditDataLine *>(&*edit);
        labels.append(record->info());
        record->setInfo(QString());
    }
    QCOMPARE(labels.count(QStringLiteral("1/2")), 14);
    canvas->repaint();
    const QImage bare = canvas->grab().toImage();
    const QVector<QRect> areas = differingAreas(labelled, bare, 8);
    QCOMPARE(areas.size(), 14);
    for (const QRect &area : areas) {
        // The branch lines of the bare tree are all that is dark in it.
        QVERIFY2(!KwTest::inkBox(bare, area, 100).isValid(),
                 qPrintable(QStringLiteral("a line runs through the label at %1,%2")
                                .arg(area.center().x()).arg(area.center().y())));
    }
}

void TestDrawDiagrams::vennOutsideShadedWithoutSeam_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("seam"); // where the two pieces of the outside meet, of the height
    QTest::newRow("two sets") << "toolVenn2" << 0.5;
    QTest::newRow("three sets") << "toolVenn3" << 0.37;
}

// The region outside the sets, drawn in two pieces, shades as one even grey: no pale line
// where the pieces meet beside the circles.
void TestDrawDiagrams::vennOutsideShadedWithoutSeam()
{
    QFETCH(QString, tool);
    QFETCH(double, seam);
    QSettings().clear();
    KwKeyboard::setOverride(Qt::NoModifier);
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(0);
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *canvas = qobject_cast<KwDrawWidget *>(window->currentDrawing());
    QVERIFY(canvas);
    window->toolAction(tool)->trigger();
    // A height that puts the meeting line inside a row of pixels, not between two.
    const QRect frame(100, 100, 400, 301);
    drag(canvas, frame.topLeft(), frame.topLeft() + QPoint(frame.width(), frame.height()));
    auto *venn = dynamic_cast<KwFigVennBase *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(venn);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    selectByLeftEdge(canvas, venn);
    m_dialogs.outside = true;
    canvas->editFigureProperties();
    m_dialogs.outside = false;
    canvas->clearSelection();
    canvas->repaint();
    const QImage shot = canvas->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw-diagrams-outside-") + tool);

    const int y = frame.top() + qRound(seam * frame.height());
    for (double across : {0.03, 0.05, 0.07, 0.93, 0.95, 0.97}) {
        const int x = frame.left() + qRound(across * frame.width());
        const QColor shade = shot.pixelColor(x, y - 8);
        QVERIFY2(shade.lightness() < 200, qPrintable(QStringLiteral("(%1, %2) not shaded").arg(x).arg(y - 8)));
        for (int dy = -3; dy <= 3; ++dy) {
            const QColor p = shot.pixelColor(x, y + dy);
            QVERIFY2(std::abs(p.lightness() - shade.lightness()) <= 6,
                     qPrintable(QStringLiteral("(%1, %2): lightness %3 beside %4")
                                    .arg(x).arg(y + dy).arg(p.lightness()).arg(shade.lightness())));
        }
    }
}

void TestDrawDiagrams::vennLabelsClearOfTheOutlines_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("points");
    using V2 = KwEditDataVenn2;
    using V3 = KwEditDataVenn3;
    const QMap<int, QString> two = {{V2::TextA, "A"},       {V2::TextB, "B"},       {V2::TextAandB, "5"},
                                    {V2::TextAnotB, "12"},  {V2::TextBnotA, "7"},   {V2::TextnotAnotB, "3"},
                                    {V2::TextU, "U"}};
    const QMap<int, QString> three = {
        {V3::TextA, "A"},          {V3::TextB, "B"},          {V3::TextC, "C"},
        {V3::TextAandB, "p"},      {V3::TextAandC, "q"},      {V3::TextBandC, "r"},
        {V3::TextAnotBnotC, "12"}, {V3::TextBnotAnotC, "9"},  {V3::TextCnotAnotB, "6"},
        {V3::TextAandBnotC, "4"},  {V3::TextAandCnotB, "3"},  {V3::TextBandCnotA, "2"},
        {V3::TextAandBandC, "1"},  {V3::TextnotAnotBnotC, "8"}, {V3::TextU, "U"}};
    m_vennTexts = {{QStringLiteral("toolVenn2"), two}, {QStringLiteral("toolVenn3"), three}};
    for (const char *tool : {"toolVenn2", "toolVenn3"}) {
        for (const QSize &frame : {QSize(400, 300), QSize(480, 360), QSize(760, 520), QSize(600, 600)}) {
            for (int points : {12, 16}) {
                // A 16-point letter is taller than the corners of a 10 cm diagram hold.
                if (points > 12 && frame.width() < 480)
                    continue;
                QTest::addRow("%s %dx%d %dpt", tool, frame.width(), frame.height(), points)
                    << QString::fromLatin1(tool) << frame << points;
            }
        }
    }
}

// The names of the sets and the labels of the regions stand clear of the circles, of the
// arcs that set the names off and of the frame: no ink of a label touches an outline.
void TestDrawDiagrams::vennLabelsClearOfTheOutlines()
{
    QFETCH(QString, tool);
    QFETCH(QSize, frame);
    QFETCH(int, points);
    QSettings().clear();
    QSettings().setValue(QStringLiteral("Venn/Font"), QFont(QStringLiteral("Times New Roman"), points));
    KwKeyboard::setOverride(Qt::NoModifier);
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(0);
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *canvas = qobject_cast<KwDrawWidget *>(window->currentDrawing());
    QVERIFY(canvas);
    canvas->grid().setShown(false);
    window->toolAction(tool)->trigger();
    const QPoint corner(40, 40);
    drag(canvas, corner, corner + QPoint(frame.width(), frame.height()));
    auto *venn = dynamic_cast<KwFigVennBase *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(venn);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    selectByLeftEdge(canvas, venn);
    m_dialogs.vennTexts = m_vennTexts.value(tool);
    canvas->editFigureProperties();
    m_dialogs.vennTexts.clear();
    QCOMPARE(venn->style().text(m_vennTexts.value(tool).firstKey()), m_vennTexts.value(tool).first());
    canvas->clearSelection();
    canvas->repaint();
    const QImage labelled = canvas->grab().toImage();
    KwTest::saveImage(labelled, QStringLiteral("draw-venn-labels-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));

    // The same diagram with its labels in no colour: its arcs and box still show.
    venn->editStyle()->setFontColor(QColor(Qt::transparent));
    canvas->repaint();
    const QImage bare = canvas->grab().toImage();
    QCOMPARE(labelled.size(), bare.size());
    int labelInk = 0;
    for (int y = 1; y + 1 < bare.height(); ++y) {
        for (int x = 1; x + 1 < bare.width(); ++x) {
            if (labelled.pixel(x, y) == bare.pixel(x, y) || qGray(labelled.pixel(x, y)) >= 200)
                continue;
            ++labelInk;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    QVERIFY2(qGray(bare.pixel(x + dx, y + dy)) >= 200,
                             qPrintable(QStringLiteral("a label touches an outline at (%1, %2)").arg(x).arg(y)));
                }
            }
        }
    }
    // Every label drew something.
    QVERIFY(labelInk > 20 * m_vennTexts.value(tool).size());
    // The arcs beside the named sets are drawn: points of them worked out from their
    // circles in the diagram's per-mille square (the two-set arcs reach design x 200 and
    // 800 on the middle line; the three-set ones come nearest the centres of A and B at
    // (249.5, 283) and (750.5, 283) and reach (500, 780) above the name of C).
    const QVector<QPointF> onArcs = tool == QLatin1String("toolVenn2")
            ? QVector<QPointF>{{200, 500}, {800, 500}}
            : QVector<QPointF>{{249.5, 283}, {750.5, 283}, {500, 780}};
    for (const QPointF &design : onArcs) {
        const QPoint at = corner + QPoint(qRound(design.x() / 1000 * frame.width()),
                                          qRound(design.y() / 1000 * frame.height()));
        QVERIFY2(KwTest::inkBox(bare, QRect(at - QPoint(2, 2), QSize(5, 5)), 160).isValid(),
                 qPrintable(QStringLiteral("no arc at design (%1, %2)").arg(design.x()).arg(design.y())));
    }
}

void TestDrawDiagrams::treeDecimalsKeepSmallProbabilities_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("lastBranch"); // on each branch of the last column
    QTest::addColumn<QString>("outcome");    // at the end of each of those branches
    QTest::newRow("coin then die") << "2,6" << "0.17" << "0.08";
    QTest::newRow("two draws from five") << "5,4" << "0.25" << "0.05";
    QTest::newRow("three dice") << "6,6,6" << "0.17" << "0.0046";
    QTest::newRow("one of 250") << "250" << "0.004" << "0.004";
}

// Probabilities written as decimals keep two places, but one too small for them still
// shows its first digits: no outcome of a tree reads as impossible.
void TestDrawDiagrams::treeDecimalsKeepSmallProbabilities()
{
    QFETCH(QString, description);
    QFETCH(QString, lastBranch);
    QFETCH(QString, outcome);
    QSettings().clear();
    KwKeyboard::setOverride(Qt::NoModifier);
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    GADSettings::setAttractionMode(0);
    window->resize(1100, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *canvas = qobject_cast<KwDrawWidget *>(window->currentDrawing());
    QVERIFY(canvas);
    m_dialogs.treeDescription = description;
    m_dialogs.fractions = false;
    window->toolAction(QStringLiteral("toolTreeDiagram"))->trigger();
    drag(canvas, QPoint(40, 40), QPoint(640, 640));
    m_dialogs.treeDescription = QStringLiteral("2,2,2");
    m_dialogs.fractions = true;
    auto *tree = qobject_cast<KwFigTreeDiagram *>(canvas->figures().at(canvas->figures().size() - 1));
    QVERIFY(tree);
    QVERIFY(tree->members().size() >= 2);
    // The members start with the last column's first branch line and its outcome line.
    QCOMPARE(static_cast<const KwEditDataLine *>(tree->members().at(0)->editData())->info(), lastBranch);
    QCOMPARE(static_cast<const KwEditDataLine *>(tree->members().at(1)->editData())->info(), outcome);
    int zeros = 0;
    for (KwFigure *member : tree->members())
        zeros += static_cast<const KwEditDataLine *>(member->editData())->info() == QLatin1String("0");
    QCOMPARE(zeros, 0);

    canvas->repaint();
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("draw-tree-decimals-") + QString(QTest::currentDataTag()).replace(' ', '-'));
}

KW_TEST_MAIN(TestDrawDiagrams)
#include "tst_drawdiagrams.moc"
