#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figures/diagrams/kwfigtreediagram.h"
#include "figures/dialogs/kwlineadddividing.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigurevector.h"
#include "figures/groups/kwfiggroup.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"
#include "figures/marks/kwfigannotatedpoint.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace KwDrawTest;

// Answers the dividing dialog as the test says; every other dialog is cancelled.
class DivideDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override
    {
        return 0x00000400;
    }
    int exec(QDialog *dialog) override
    {
        auto *divide = qobject_cast<KwLineAddDividing *>(dialog);
        if (!divide || !answer)
            return QDialog::Rejected;
        seenEndsBox = divide->addPointsToEnds()->isVisibleTo(divide);
        seenTitle = divide->numberGroup()->title();
        return answer(divide) ? QDialog::Accepted : QDialog::Rejected;
    }
    void beep() override {}

    std::function<bool(KwLineAddDividing *)> answer;
    bool seenEndsBox = false;
    QString seenTitle;
};

bool same(const KwVector &a, const KwVector &b, double tolerance = 1.0)
{
    return (a - b).length() <= tolerance;
}

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

// The page's figures as the drawing file stores them.
QByteArray pageBlock(KwDrawWidget *page)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    page->figures().write(stream);
    return bytes;
}

QByteArray figureBytes(KwFigure *figure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(12);
    figure->write(stream);
    return bytes;
}

QList<KwFigAnnotatedPoint *> markedPoints(KwDrawWidget *page)
{
    QList<KwFigAnnotatedPoint *> points;
    for (KwFigure *figure : page->figures()) {
        if (auto *point = qobject_cast<KwFigAnnotatedPoint *>(figure))
            points.append(point);
    }
    return points;
}

QString labels(KwDrawWidget *page)
{
    QStringList texts;
    for (KwFigAnnotatedPoint *point : markedPoints(page))
        texts.append(point->text());
    return texts.join(QLatin1Char(','));
}

// The first marked point that is not at its share of the line between the line's points
// 0 and 1 (the two ends first when they were wanted), as text; empty when all are.
QString offTheirShare(const QList<KwFigAnnotatedPoint *> &marks, KwFigure *line, int parts,
                      bool ends)
{
    const KwVector a = line->controlPoints().position(0);
    const KwVector b = line->controlPoints().position(1);
    for (int k = 0; k < marks.size(); ++k) {
        const int i = ends ? (k == 0 ? 0 : k == 1 ? parts : k - 1) : k + 1;
        const KwVector expected = a + (b - a) * (double(i) / parts);
        if (!same(marks.at(k)->controlPoints().position(0), expected))
            return text(marks.at(k)->controlPoints().position(0)) + " " + text(expected);
    }
    return QString();
}

// Three filled rectangles drawn over one another in the real window, red at the bottom,
// then green, blue on top; the select tool chosen.
struct StackedRectangles
{
    static constexpr int count = 3;
    QColor colours[count] = {QColor(220, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220)};
    // Where red and green overlap alone, where all three do, where green and blue do:
    // the upper colour shows.
    QPoint overlaps[count] = {QPoint(170, 150), QPoint(240, 200), QPoint(300, 250)};
    // On an edge of each that no other covers.
    QPoint edges[count] = {QPoint(100, 160), QPoint(160, 240), QPoint(380, 300)};
    QVector<KwFigure *> drawn;

    explicit StackedRectangles(KwDraw *window)
    {
        KwDrawWidget *page = pageOf(window);
        page->setTool(int(KwFigureType::Rectangle));
        for (int i = 0; i < count; ++i)
            drag(window->drawCollection(), QPoint(100 + 60 * i, 100 + 40 * i),
                 QPoint(260 + 60 * i, 220 + 40 * i));
        drawn = page->figures().items();
        for (int i = 0; i < drawn.size() && i < count; ++i)
            drawn.at(i)->editStyle()->setBrush(QBrush(colours[i]));
        page->setTool(0);
    }
    QColor upperAt(int overlap) const { return colours[overlap == 0 ? 1 : 2]; }
    // The rectangles picked in that order by clicks on their edges, Ctrl held after the
    // first.
    static void pick(QWidget *canvas, const QList<QPoint> &at)
    {
        for (int k = 0; k < at.size(); ++k) {
            if (k > 0)
                KwKeyboard::setOverride(Qt::ControlModifier);
            clickAt(canvas, at.at(k));
            KwKeyboard::clearOverride();
        }
    }
};

QColor shownAt(QWidget *widget, const QPoint &at)
{
    const QImage shown = widget->grab().toImage();
    return QColor(shown.pixel(at * shown.devicePixelRatio()));
}

} // namespace

// The page's edit commands, the marked points it adds and the compass's opening, on the
// real page.
class TestDrawEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
        m_dialogs.answer = nullptr;
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void divideLine_data();
    void divideLine();
    void divideCircleIntoSix();
    void dividedLineAndCirclePicture();
    void reflections_data();
    void reflections();
    void frontAndBackOrder();
    void removeLinksFreesPointsWithoutUndo();
    void isometricGridSetsTheSnappingLevel();
    void automaticMarks();
    void markedPointToolLabelsInTurn();
    void autoPointsActionAndPointsOnACircle();
    void compassOpeningIsKept();
    void abandonedCompassLeavesTheOpeningUnknown_data();
    void abandonedCompassLeavesTheOpeningUnknown();
    void restyleUndoesEveryFamily();
    void lineEndOnATangentGuide_data();
    void lineEndOnATangentGuide();
    void undoneDeletionKeepsTheDrawingOrder_data();
    void undoneDeletionKeepsTheDrawingOrder();
    void pasteKeepsTheDrawingOrder_data();
    void pasteKeepsTheDrawingOrder();

private:
    DivideDialogs m_dialogs;
};

void TestDrawEdit::divideLine_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("parts");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<int>("points");
    QTest::newRow("six parts with the ends") << 1 << 6 << true << 7;
    QTest::newRow("four parts without the ends") << 1 << 4 << false << 3;
    QTest::newRow("five parts with the ends") << 1 << 5 << true << 6;
    // The other line kinds are divided between their first two points too; their drawn
    // ends lie elsewhere.
    QTest::newRow("middle line") << 2 << 5 << true << 6;
    QTest::newRow("ray") << 3 << 5 << false << 4;
    QTest::newRow("extended line") << 72 << 4 << true << 5;
}

void TestDrawEdit::divideLine()
{
    QFETCH(int, tool);
    QFETCH(int, parts);
    QFETCH(bool, ends);
    QFETCH(int, points);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(tool);
    drag(widget, QPoint(100, 100), QPoint(340, 160));
    // The ray's far end and the extended line's two far ends lie beyond the drawn points.
    if (tool == 3 || tool == 72)
        clickAt(widget, QPoint(460, 190));
    if (tool == 72)
        clickAt(widget, QPoint(40, 85));
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->figures().at(0)->type(), tool);
    KwFigure *line = page->figures().at(0);
    page->setTool(0);
    clickAt(widget,
            page->toWidget((line->controlPoints().position(0) + line->controlPoints().position(1))
                           * 0.5));
    QCOMPARE(page->selection().size(), 1);

    // Cancelled: nothing.
    const int before = page->undoStack()->currentStep();
    page->divideLine();
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->undoStack()->currentStep(), before);

    m_dialogs.answer = [&](KwLineAddDividing *dialog) {
        // What the command put in, from the "Point" defaults.
        if (dialog->divisions()->value() != 5 || !dialog->addPointsToEnds()->isChecked()
            || dialog->pointSize()->value() != 5 || dialog->pointStyle()->currentData().toInt() != 2)
            return false;
        dialog->divisions()->setValue(parts);
        dialog->addPointsToEnds()->setChecked(ends);
        dialog->pointSize()->setValue(8);
        return true;
    };
    page->divideLine();
    QVERIFY(m_dialogs.seenEndsBox);
    const QList<KwFigAnnotatedPoint *> marks = markedPoints(page);
    QCOMPARE(marks.size(), points);
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    const KwVector a = line->controlPoints().position(0);
    const KwVector b = line->controlPoints().position(1);
    // Interior points at i / n, after the two ends when they are wanted.
    QString off = offTheirShare(marks, line, parts, ends);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    for (KwFigAnnotatedPoint *mark : marks) {
        QCOMPARE(mark->style().size(), 8);
        QCOMPARE(mark->controlPoints().at(0).dependency().parentID1(), int(line->uniqueId()));
    }

    // The points hang on the line: dragging it takes them along.
    const QPoint middle = page->toWidget((a + b) * 0.5 + (b - a) * (0.5 / parts / 2));
    drag(widget, middle, middle + QPoint(0, 60));
    QVERIFY(!same(line->controlPoints().position(0), a, 100));
    off = offTheirShare(marks, line, parts, ends);
    QVERIFY2(off.isEmpty(), qPrintable(off));

    // One undo step takes them all away again.
    page->undo();
    page->undo();
    QCOMPARE(markedPoints(page).size(), 0);
    QCOMPARE(page->figures().size(), 1);
    page->redo();
    QCOMPARE(markedPoints(page).size(), points);

    // Saved and opened again, they still go with the line.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("divided.kwd"));
    QVERIFY(window->saveFile(path));
    window->collection()->setModified(false);
    window->fileClose();
    window->openFile(path);
    QCOMPARE(window->currentFile(), path);
    page = pageOf(window.get());
    widget = window->drawCollection();
    const QList<KwFigAnnotatedPoint *> opened = markedPoints(page);
    QCOMPARE(opened.size(), points);
    line = nullptr;
    for (KwFigure *figure : page->figures())
        line = figure->type() == tool ? figure : line;
    QVERIFY(line);
    const KwVector c = line->controlPoints().position(0);
    const KwVector d = line->controlPoints().position(1);
    page->setTool(0);
    const QPoint grip = page->toWidget((c + d) * 0.5 + (d - c) * (0.5 / parts / 2));
    drag(widget, grip, grip + QPoint(50, -40));
    QVERIFY(!same(line->controlPoints().position(0), c, 100));
    off = offTheirShare(opened, line, parts, ends);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

void TestDrawEdit::divideCircleIntoSix()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(8);
    drag(widget, QPoint(200, 200), QPoint(300, 200));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *circle = page->figures().at(0);
    page->setSelection({circle});
    int shown = 0;
    m_dialogs.answer = [&](KwLineAddDividing *dialog) {
        shown = dialog->divisions()->value();
        return true;
    };
    const int before = page->undoStack()->currentStep();
    page->divideCircle();
    QCOMPARE(shown, 6);
    QVERIFY(!m_dialogs.seenEndsBox);
    QCOMPARE(m_dialogs.seenTitle, QStringLiteral("Number of Points"));
    const QList<KwFigAnnotatedPoint *> marks = markedPoints(page);
    QCOMPARE(marks.size(), 6);
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    const KwVector centre = circle->controlPoints().position(0);
    const double radius = (circle->controlPoints().position(1) - centre).length();
    for (int k = 0; k < 6; ++k) {
        const KwVector d = marks.at(k)->controlPoints().position(0) - centre;
        QVERIFY(std::fabs(d.length() - radius) < 2);
        // The first straight below the centre, the others 60 degrees on.
        const double angle = std::atan2(d.x, d.y) * 180 / M_PI;
        const double expected = std::remainder(60.0 * k, 360.0);
        QVERIFY2(std::fabs(std::remainder(std::fabs(angle) - std::fabs(expected), 360.0)) < 0.5,
                 qPrintable(QString::number(angle)));
    }
    // A line is not a circle, and two selected figures are not one.
    page->setSelection({circle, marks.at(0)});
    page->divideCircle();
    QCOMPARE(markedPoints(page).size(), 6);

    page->undo();
    QCOMPARE(markedPoints(page).size(), 0);
}

void TestDrawEdit::dividedLineAndCirclePicture()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(60, 80), QPoint(360, 80));
    page->setTool(8);
    drag(widget, QPoint(200, 260), QPoint(300, 260));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(0);
    KwFigure *circle = page->figures().at(1);
    m_dialogs.answer = [](KwLineAddDividing *dialog) {
        dialog->divisions()->setValue(6);
        dialog->pointSize()->setValue(10);
        return true;
    };
    page->setSelection({line});
    page->divideLine();
    page->setSelection({circle});
    page->divideCircle();
    page->setTool(0);
    page->setSelection({});
    QCOMPARE(markedPoints(page).size(), 13);

    const QImage image = widget->grab().toImage();
    KwTest::saveImage(image, QStringLiteral("divided-line-and-circle"));
    // Every mark is a filled dot: dark at its centre, where the thin figure alone would
    // leave a lighter pixel only on the line itself.
    for (KwFigAnnotatedPoint *mark : markedPoints(page)) {
        const QPoint at = page->toWidget(mark->controlPoints().position(0));
        const QRect box = KwTest::inkBox(image, QRect(at - QPoint(8, 8), QSize(17, 17)), 128);
        QVERIFY2(box.width() >= 5 && box.height() >= 5,
                 qPrintable(QStringLiteral("no mark at %1,%2").arg(at.x()).arg(at.y())));
    }
    // Between two marks of the line only the line is drawn.
    const QPoint between = page->toWidget(
        line->controlPoints().position(0)
        + (line->controlPoints().position(1) - line->controlPoints().position(0)) * (1.0 / 12));
    const QRect thin = KwTest::inkBox(image, QRect(between - QPoint(2, 8), QSize(5, 17)), 128);
    QVERIFY(thin.height() <= 3);
}

void TestDrawEdit::reflections_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    // The segment (1000, 2000) - (3000, 2800): extent centre (2000, 2400), larger side 2000.
    QTest::newRow("horizontal") << 0 << QPointF(1000, 2800) << QPointF(3000, 2000);
    QTest::newRow("vertical") << 1 << QPointF(3000, 2000) << QPointF(1000, 2800);
    // x + y = 4400 and y - x = 400 through the centre.
    QTest::newRow("over y = x") << 2 << QPointF(2400, 3400) << QPointF(1600, 1400);
    QTest::newRow("over y = -x") << 3 << QPointF(1600, 1400) << QPointF(2400, 3400);
}

void TestDrawEdit::reflections()
{
    QFETCH(int, kind);
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *line = GADFactory::global().createFigure(1, false, 0);
    line->setControlPointPosition(0, KwVector(1000, 2000));
    line->setControlPointPosition(1, KwVector(3000, 2800));
    line->setScale(page->resolution());
    line->UpdateGeometryInfo();
    page->figures().append(line);
    page->setSelection({line});
    const int before = page->undoStack()->currentStep();
    switch (kind) {
    case 0: page->reflectHorizontal(); break;
    case 1: page->reflectVertical(); break;
    case 2: page->reflectObliqueUp(); break;
    default: page->reflectObliqueDown(); break;
    }
    QVERIFY2(same(line->controlPoints().position(0), KwVector(first.x(), first.y())),
             qPrintable(text(line->controlPoints().position(0))));
    QVERIFY2(same(line->controlPoints().position(1), KwVector(second.x(), second.y())),
             qPrintable(text(line->controlPoints().position(1))));
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    page->undo();
    QVERIFY(same(line->controlPoints().position(0), KwVector(1000, 2000)));
    QVERIFY(same(line->controlPoints().position(1), KwVector(3000, 2800)));
    page->redo();
    QVERIFY(same(line->controlPoints().position(0), KwVector(first.x(), first.y())));
}

void TestDrawEdit::frontAndBackOrder()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QList<KwFigure *> f;
    for (int i = 0; i < 5; ++i) {
        KwFigure *line = GADFactory::global().createFigure(1, false, 0);
        line->setControlPointPosition(0, KwVector(1000 + 100 * i, 1000));
        line->setControlPointPosition(1, KwVector(2000 + 100 * i, 3000));
        line->UpdateGeometryInfo();
        page->figures().append(line);
        line->setScale(page->resolution());
        f.append(line);
    }
    auto order = [&] {
        QString s;
        for (KwFigure *figure : page->figures())
            s.append(QChar('a' + f.indexOf(figure)));
        return s;
    };
    // In the order given: the order of selection matters here.
    auto select = [&](const QString &names) {
        QList<KwFigure *> chosen;
        for (QChar c : names)
            chosen.append(f.at(c.unicode() - 'a'));
        page->setSelection(chosen);
    };
    // Selected in the order d, b, e: to the front the first selected ends on top.
    select(QStringLiteral("dbe"));
    page->layoutFront();
    QCOMPARE(order(), QStringLiteral("acebd"));
    page->undo();
    QCOMPARE(order(), QStringLiteral("abcde"));
    page->layoutBack();
    QCOMPARE(order(), QStringLiteral("dbeac"));
    page->undo();
    // One step each; neighbours that are both selected move together.
    select(QStringLiteral("bc"));
    page->layoutBackward();
    QCOMPARE(order(), QStringLiteral("bcade"));
    page->layoutForward();
    QCOMPARE(order(), QStringLiteral("abcde"));
    // Already at the top: nothing moves, but the step is recorded.
    select(QStringLiteral("e"));
    const int before = page->undoStack()->currentStep();
    page->layoutForward();
    QCOMPARE(order(), QStringLiteral("abcde"));
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
}

void TestDrawEdit::removeLinksFreesPointsWithoutUndo()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    KwFigure *first = page->figures().at(0);
    const QPoint end = page->toWidget(first->controlPoints().position(1));
    drag(widget, end + QPoint(2, 2), QPoint(320, 260));
    KwFigure *second = page->figures().at(1);
    QVERIFY(!second->controlPoints().at(0).dependency().isFree());
    page->setSelection({second});
    QVERIFY(page->selectionHasLinks());
    QVERIFY(!page->selectionHasLockedFigure());
    QCOMPARE(page->selectionCount(), 1);
    const int before = page->undoStack()->currentStep();
    QSignalSpy selection(page, &KwDrawPage::selectionChanged);
    page->removeLinks();
    QCOMPARE(selection.count(), 1);
    QVERIFY(!page->selectionHasLinks());
    QCOMPARE(second->controlPoints().at(0).dependency().parentID1(), -1);
    QCOMPARE(page->undoStack()->currentStep(), before);

    // The freed point stays when the first line moves.
    const KwVector start = second->controlPoints().position(0);
    page->setSelection({first});
    page->nudgeSelection(0, 500);
    QVERIFY(!same(first->controlPoints().position(1), start, 100));
    QVERIFY(same(second->controlPoints().position(0), start));
}

void TestDrawEdit::isometricGridSetsTheSnappingLevel()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    const int size = page->grid().size();
    page->setIsometricGrid(true);
    QCOMPARE(page->gridType(), 1);
    QCOMPARE(page->grid().size(), size * 2);
    QCOMPARE(GADSettings::attractionMode(), 1);
    page->setIsometricGrid(false);
    QCOMPARE(page->gridType(), 0);
    QCOMPARE(page->grid().size(), size);
    QCOMPARE(GADSettings::attractionMode(), 2);
}

void TestDrawEdit::automaticMarks()
{
    auto window = makeWindow();
    KwDrawSettings::autoPoints = true;
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(1);
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    QCOMPARE(labels(page), QStringLiteral("A,B"));
    KwFigure *line = page->figures().at(0);
    const QList<KwFigAnnotatedPoint *> ends = markedPoints(page);
    QVERIFY(same(ends.at(0)->controlPoints().position(0), line->controlPoints().position(0)));
    QVERIFY(same(ends.at(1)->controlPoints().position(0), line->controlPoints().position(1)));
    // The marks hang on the ends.
    QCOMPARE(ends.at(1)->controlPoints().at(0).dependency().parentID1(), int(line->uniqueId()));

    page->setTool(8);
    drag(widget, QPoint(200, 300), QPoint(260, 300));
    QCOMPARE(labels(page), QStringLiteral("A,B,O"));
    drag(widget, QPoint(400, 300), QPoint(440, 300));
    QCOMPARE(labels(page), QStringLiteral("A,B,O,C"));

    // A line from an end already marked adds only its new end.
    page->setTool(1);
    const QPoint from = page->toWidget(line->controlPoints().position(1));
    const int before = page->figures().size();
    drag(widget, from + QPoint(2, 1), QPoint(380, 140));
    KwFigure *added = page->figures().at(before);
    QVERIFY2(page->figures().size() == before + 2,
             qPrintable(QStringLiteral("end link %1 on %2")
                            .arg(added->controlPoints().at(1).dependency().level())
                            .arg(added->controlPoints().at(1).dependency().parentID1())));
    QCOMPARE(labels(page), QStringLiteral("A,B,O,C,D"));

    // Off: nothing is marked.
    KwDrawSettings::autoPoints = false;
    drag(widget, QPoint(80, 400), QPoint(200, 420));
    QCOMPARE(markedPoints(page).size(), 5);
}

void TestDrawEdit::markedPointToolLabelsInTurn()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(27);
    clickAt(widget, QPoint(100, 100));
    clickAt(widget, QPoint(200, 100));
    drag(widget, QPoint(300, 100), QPoint(330, 60));
    QCOMPARE(labels(page), QStringLiteral("A,B,C"));
    const QList<KwFigAnnotatedPoint *> points = markedPoints(page);
    // A click puts the label beside the point, a drag where the pointer let go.
    QVERIFY(
        same(points.at(0)->controlPoints().position(1) - points.at(0)->controlPoints().position(0),
             KwVector(600, 600)));
    QVERIFY(same(points.at(2)->controlPoints().position(1),
                 KwVector(page->toPage(QPoint(330, 60)).x(), page->toPage(QPoint(330, 60)).y()),
                 400));
}

// "Auto Points" as the user turns it on, and marked points put on a circle with the
// marked-point tool: each sits on the circle, hangs on it, and takes the next letter.
void TestDrawEdit::autoPointsActionAndPointsOnACircle()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    QAction *autoPoints = window->secondaryAction(KwDrawActionTable::Secondary::AutoPoints);
    QVERIFY(!autoPoints->isChecked());
    autoPoints->trigger();
    QVERIFY(autoPoints->isChecked());

    window->toolAction(QStringLiteral("toolLine"))->trigger();
    drag(widget, QPoint(100, 100), QPoint(300, 100));
    QCOMPARE(labels(page), QStringLiteral("A,B"));
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    drag(widget, QPoint(250, 300), QPoint(330, 300));
    QCOMPARE(labels(page), QStringLiteral("A,B,O"));
    KwFigure *circle = nullptr;
    for (KwFigure *figure : page->figures()) {
        if (figure->type() == KwFigureType::CircleCentreRadius)
            circle = figure;
    }
    QVERIFY(circle);
    const KwVector centre = circle->controlPoints().position(0);
    const double radius = (circle->controlPoints().position(1) - centre).length();

    // One point clicked on the top of the circle, one dragged from its left side with
    // its label pulled away.
    window->toolAction(QStringLiteral("toolMarkedPoint"))->trigger();
    const int before = page->figures().size();
    clickAt(widget, page->toWidget(centre + KwVector(0, -radius)));
    drag(widget, page->toWidget(centre + KwVector(-radius, 0)), QPoint(140, 270));
    QCOMPARE(page->figures().size(), before + 2);
    QCOMPARE(labels(page), QStringLiteral("A,B,O,C,D"));
    for (int i = before; i < before + 2; ++i) {
        KwFigure *point = page->figures().at(i);
        QCOMPARE(point->type(), int(KwFigureType::MarkedPoint));
        const double off = (point->controlPoints().position(0) - centre).length() - radius;
        QVERIFY2(std::fabs(off) < 1.0,
                 qPrintable(QStringLiteral("%1 at %2 off %3, hanging on %4 (circle %5)")
                                .arg(i)
                                .arg(text(point->controlPoints().position(0)))
                                .arg(off)
                                .arg(point->controlPoints().at(0).dependency().parentID1())
                                .arg(circle->uniqueId())));
        QCOMPARE(point->controlPoints().at(0).dependency().parentID1(), int(circle->uniqueId()));
    }
    // The point follows the circle when the circle grows.
    circle->setControlPointPosition(1, centre + KwVector(2 * radius, 0));
    circle->UpdateGeometryInfo();
    circle->updateDependents(0);
    KwFigure *top = page->figures().at(before);
    QVERIFY2(std::fabs((top->controlPoints().position(0) - centre).length() - 2 * radius) < 1.0,
             qPrintable(text(top->controlPoints().position(0))));

    autoPoints->trigger();
    QVERIFY(!KwDrawSettings::autoPoints);
}

void TestDrawEdit::compassOpeningIsKept()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(12);
    // The first compass circle is dragged open.
    drag(widget, QPoint(150, 150), QPoint(230, 150));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *first = page->figures().at(0);
    const double radius =
        (first->controlPoints().position(1) - first->controlPoints().position(0)).length();
    QVERIFY(radius > 1000);
    // The next one takes one click and the same opening.
    clickAt(widget, QPoint(350, 250));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *second = page->figures().at(1);
    QVERIFY(same(second->controlPoints().position(0),
                 KwVector(page->toPage(QPoint(350, 250)).x(), page->toPage(QPoint(350, 250)).y()),
                 400));
    QVERIFY(std::fabs(
                (second->controlPoints().position(1) - second->controlPoints().position(0)).length()
                - radius)
            < 2);
}

void TestDrawEdit::abandonedCompassLeavesTheOpeningUnknown_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("abandon"); // "escape" or "tool": Escape, or another tool picked
    QTest::addColumn<int>("clicks");      // clicks of the abandoned figure (0: pressed and dragged)
    QTest::newRow("compass arc, needle placed, Escape") << "toolArcCompass" << "escape" << 1;
    QTest::newRow("compass arc, needle placed, another tool") << "toolArcCompass" << "tool" << 1;
    QTest::newRow("compass arc, pencil placed, Escape") << "toolArcCompass" << "escape" << 2;
    QTest::newRow("compass circle being dragged open, Escape") << "toolCircleCompass" << "escape" << 0;
}

// A compass figure begun and abandoned leaves the opening as unknown as it found it: the
// compass arc drawn next with three clicks 80 pixels apart takes its opening from them and
// is drawn, and a compass circle after it has that radius. The abandoned figure had made
// the opening 0, so every compass figure after it was drawn with no radius.
void TestDrawEdit::abandonedCompassLeavesTheOpeningUnknown()
{
    QFETCH(QString, tool);
    QFETCH(QString, abandon);
    QFETCH(int, clicks);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    window->toolAction(tool)->trigger();
    const QPoint needle(300, 300);
    if (clicks == 0) {
        moveTo(canvas, needle);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, needle);
        moveTo(canvas, needle + QPoint(40, 0), Qt::LeftButton);
    }
    for (int i = 0; i < clicks; ++i)
        clickAt(canvas, needle + QPoint(60 * i, 0));
    if (abandon == QLatin1String("escape")) {
        QTest::keyClick(canvas, Qt::Key_Escape);
    } else {
        window->toolAction(QStringLiteral("toolLine"))->trigger();
        window->toolAction(tool)->trigger();
    }
    if (clicks == 0)
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, needle + QPoint(40, 0));
    QCOMPARE(page->figures().size(), 0);

    window->toolAction(QStringLiteral("toolArcCompass"))->trigger();
    const QPoint centre(500, 350);
    clickAt(canvas, centre);
    clickAt(canvas, centre + QPoint(80, 0));
    clickAt(canvas, centre + QPoint(0, -80));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *arc = page->figures().at(0);
    QCOMPARE(arc->type(), int(KwFigureType::ArcCompass));
    const double opening = (arc->controlPoints().position(1) - arc->controlPoints().position(0)).length();
    const double pixels = 80 * page->resolution() / page->viewScale();
    QVERIFY2(std::fabs(opening - pixels) < 600, qPrintable(QString::number(opening)));
    QVERIFY(std::fabs((arc->controlPoints().position(2) - arc->controlPoints().position(0)).length() - opening) < 1);

    window->toolAction(QStringLiteral("toolCircleCompass"))->trigger();
    clickAt(canvas, QPoint(250, 550));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *circle = page->figures().at(1);
    QVERIFY2(std::fabs((circle->controlPoints().position(1) - circle->controlPoints().position(0)).length() - opening) < 1,
             qPrintable(text(circle->controlPoints().position(1) - circle->controlPoints().position(0))));

    // Both are drawn: ink along the arc's quarter and round the circle.
    page->clearSelection();
    canvas->repaint();
    const QImage shown = canvas->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawedit-compass-after-") + KwTest::rowTag());
    const QRect arcInk = KwTest::inkBox(shown, QRect(centre - QPoint(20, 100), centre + QPoint(100, 20)), 128);
    QVERIFY2(arcInk.width() > 60 && arcInk.height() > 60, qPrintable(QStringLiteral("%1x%2").arg(arcInk.width()).arg(arcInk.height())));
    const QRect circleInk = KwTest::inkBox(shown, QRect(QPoint(250 - 110, 550 - 110), QPoint(250 + 110, 550 + 110)), 128);
    QVERIFY2(circleInk.width() > 140, qPrintable(QString::number(circleInk.width())));
}

// A figure of every family on the page, restyled as one step: undo gives back the
// page's stored bytes exactly, redo the restyled ones.
void TestDrawEdit::restyleUndoesEveryFamily()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QList<KwFigure *> figures;
    for (int type = 1; type <= 78; ++type) {
        // The group and the gallery pass styles on to members they do not have here.
        if (type == 65 || type == 67 || !GADFactory::canCreate(type))
            continue;
        KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
        QVERIFY(figure);
        for (int i = 0; i < figure->controlPoints().size() && i < 8; ++i)
            figure->setControlPointPosition(
                i, KwVector(2000 + 700 * i + 20 * type, 3000 + 500 * (i % 3)));
        figure->setScale(page->resolution());
        figure->UpdateGeometryInfo();
        // The Venn diagrams make their members as they are made; the tree is built here,
        // so that the restyle reaches members of both.
        if (auto *tree = qobject_cast<KwFigTreeDiagram *>(figure)) {
            KwFigTreeDiagram::Design design;
            design.description = QStringLiteral("2,2");
            tree->build(design);
            QVERIFY(!tree->members().isEmpty());
        }
        page->figures().append(figure);
        figure->setScale(page->resolution());
        figures.append(figure);
    }
    QVERIFY(figures.size() > 50);
    page->setSelection(figures);
    const QByteArray before = pageBlock(page);
    QList<QByteArray> each;
    for (KwFigure *figure : qAsConst(figures))
        each << figureBytes(figure);
    const int steps = page->undoStack()->currentStep();

    currentDrawingStyle().lineColor = QColor(200, 20, 10);
    page->applyLineColor();
    currentDrawingStyle().thickness = QStringLiteral("2pt");
    page->applyLineThickness();
    QCOMPARE(page->undoStack()->currentStep(), steps + 2);
    const QByteArray restyled = pageBlock(page);
    QVERIFY(restyled != before);
    for (KwFigure *figure : qAsConst(figures))
        QCOMPARE(figure->editData()->lineThickness(), QStringLiteral("2pt"));

    page->undo();
    page->undo();
    QStringList changed;
    for (int i = 0; i < figures.size(); ++i) {
        if (figureBytes(figures.at(i)) != each.at(i))
            changed << QString::number(figures.at(i)->type());
    }
    QVERIFY2(changed.isEmpty(), qPrintable(QStringLiteral("types not restored: ") + changed.join(QLatin1Char(' '))));
    // The members' own records are restored too.
    for (KwFigure *figure : qAsConst(figures)) {
        if (auto *group = qobject_cast<KwFigGroup *>(figure)) {
            for (KwFigure *member : group->members())
                QVERIFY2(member->editData()->lineThickness() != QStringLiteral("2pt"),
                         qPrintable(QStringLiteral("a member of type %1 kept the restyle").arg(figure->type())));
        }
    }
    QCOMPARE(pageBlock(page), before);
    page->redo();
    page->redo();
    QCOMPARE(pageBlock(page), restyled);
}

void TestDrawEdit::lineEndOnATangentGuide_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<double>("share"); // of the line between its point 0 and point 1
    QTest::newRow("line") << int(KwFigureType::Line) << 1.0;
    QTest::newRow("midpoint line") << int(KwFigureType::LineMidPoint) << 0.5;
}

// A line dragged from a point outside a circle and let go on the tangent guide through
// its first point ends where the pointer let go; Delete and Undo give it back as it was.
void TestDrawEdit::lineEndOnATangentGuide()
{
    QFETCH(int, tool);
    QFETCH(double, share);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(int(KwFigureType::CircleCentreRadius));
    drag(widget, QPoint(450, 300), QPoint(530, 300));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *circle = page->figures().at(0);
    const KwVector c = circle->controlPoints().position(0);
    const double r = (circle->controlPoints().position(1) - c).length();

    // The line's first point where the press put it (the snapping may move it), the
    // touching point seen from it on the upper side, and the pointer let go two thirds of
    // the way there along the tangent.
    const QPoint from(150, 300);
    page->setTool(tool);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    moveTo(widget, from + QPoint(5, -5), Qt::LeftButton);
    QVERIFY(page->figureUnderCreation());
    const KwVector m = page->figureUnderCreation()->controlPoints().position(0);
    const KwVector cm = m - c;
    const double d2 = cm.x * cm.x + cm.y * cm.y;
    const double across = r * std::sqrt(d2 - r * r) / d2;
    const KwVector touching = c + cm * (r * r / d2) + KwVector(cm.y, -cm.x) * across;
    const QPoint to = page->toWidget(m + (touching - m) * (2.0 / 3.0));
    for (int i = 1; i <= 6; ++i)
        moveTo(widget, from + (to - from) * i / 6, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(1);
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_ONLINETANGENT));
    const KwVector end = line->controlPoints().position(1);
    const KwVector start = line->controlPoints().position(0);
    // On the guide, within a pixel of the pointer; the line as long as it was drawn.
    const double pixel = (pagePoint(page, QPoint(100, 0)) - pagePoint(page, QPoint(0, 0))).length() / 100;
    QVERIFY2(same(end, pagePoint(page, to), 3 * pixel), qPrintable(text(end) + " " + text(pagePoint(page, to))));
    QVERIFY(same(start, m, 1.0));
    const double drawn = dynamic_cast<const GADLine &>(*line->geometry()).length();
    QVERIFY2(std::fabs(drawn * share - (end - start).length()) < 1.0, qPrintable(QString::number(drawn)));
    const double expected = (pagePoint(page, to) - m).length() / share;
    QVERIFY2(std::fabs(drawn - expected) < 4 * pixel / share, qPrintable(QString::number(drawn)));
    // The line is drawn up to where it was let go and stops there.
    const QImage shown = widget->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("tangent-guide-%1")
                                 .arg(QString::fromUtf8(QTest::currentDataTag()).replace(' ', '-')));
    const auto inkNear = [&](const KwVector &p) {
        const QPoint at = page->toWidget(p) * shown.devicePixelRatio();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (shown.rect().contains(at + QPoint(dx, dy)) && qGray(shown.pixel(at + QPoint(dx, dy))) < 100)
                    return true;
        return false;
    };
    QVERIFY(inkNear(start + (end - start) * 0.9));
    QVERIFY(!inkNear(start + (end - start) * 1.3));

    page->setTool(0);
    page->setSelection({line});
    QTest::keyClick(widget, Qt::Key_Delete);
    QCOMPARE(page->figures().size(), 1);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().size(), 2);
    // Undo hangs the end on its guide again, which places it anew (to the last bits).
    line = page->figures().at(1);
    QCOMPARE(line->controlPoints().at(1).dependency().level(), int(KwLL_ONLINETANGENT));
    QVERIFY2(same(line->controlPoints().position(0), start, 1e-6), qPrintable(text(line->controlPoints().position(0))));
    QVERIFY2(same(line->controlPoints().position(1), end, 1e-6), qPrintable(text(line->controlPoints().position(1))));
}

void TestDrawEdit::undoneDeletionKeepsTheDrawingOrder_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QList<int>>("picked"); // of the three rectangles, bottom first
    QTest::newRow("Delete key, the bottom one") << "key" << QList<int>{0};
    QTest::newRow("Cut, the middle one") << "cut" << QList<int>{1};
    QTest::newRow("Delete key, bottom and top") << "key" << QList<int>{0, 2};
    QTest::newRow("Cut, top and bottom") << "cut" << QList<int>{2, 0};
    QTest::newRow("Delete key, all three") << "key" << QList<int>{1, 0, 2};
}

// Three filled rectangles drawn over one another; some are deleted and the deletion is
// undone: each comes back in its place in the drawing order, and the overlaps show the
// colours they showed before.
void TestDrawEdit::undoneDeletionKeepsTheDrawingOrder()
{
    QFETCH(QString, how);
    QFETCH(QList<int>, picked);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    const StackedRectangles scene(window.get());
    QCOMPARE(scene.drawn.size(), 3);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(shownAt(widget, scene.overlaps[k]), scene.upperAt(k));

    QList<QPoint> clicks;
    for (int i : picked)
        clicks << scene.edges[i];
    StackedRectangles::pick(widget, clicks);
    QCOMPARE(page->selection().size(), picked.size());
    for (int i : picked)
        QVERIFY(page->selection().indexOf(scene.drawn.at(i)) >= 0);
    const int step = page->undoStack()->currentStep();
    if (how == "cut")
        window->action(KwMainWindow::EditCut)->trigger();
    else
        QTest::keyClick(widget, Qt::Key_Delete);
    QCOMPARE(page->figures().size(), 3 - picked.size());
    QCOMPARE(page->undoStack()->currentStep(), step + 1);
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().items(), scene.drawn);
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("undone-deletion-%1")
                          .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z]+"), "-")));
    for (int k = 0; k < 3; ++k)
        QCOMPARE(shownAt(widget, scene.overlaps[k]), scene.upperAt(k));
    // Redo takes them away again, and a second undo brings them back where they were.
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(page->figures().size(), 3 - picked.size());
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().items(), scene.drawn);
}

void TestDrawEdit::pasteKeepsTheDrawingOrder_data()
{
    QTest::addColumn<QList<int>>("picked"); // of the three rectangles, bottom first
    QTest::newRow("Select All") << QList<int>();
    QTest::newRow("picked bottom to top") << QList<int>{0, 1, 2};
    QTest::newRow("picked top to bottom") << QList<int>{2, 1, 0};
    QTest::newRow("picked middle, top, bottom") << QList<int>{1, 2, 0};
}

// The three rectangles copied and pasted: the copies lie over one another as the
// rectangles do, whatever order they were picked in, one grid step off.
void TestDrawEdit::pasteKeepsTheDrawingOrder()
{
    QFETCH(QList<int>, picked);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    const StackedRectangles scene(window.get());
    QCOMPARE(scene.drawn.size(), 3);
    if (picked.isEmpty()) {
        window->action(KwMainWindow::SelectAll)->trigger();
    } else {
        QList<QPoint> clicks;
        for (int i : picked)
            clicks << scene.edges[i];
        StackedRectangles::pick(widget, clicks);
    }
    QCOMPARE(page->selection().size(), 3);
    window->action(KwMainWindow::EditCopy)->trigger();
    const int step = page->undoStack()->currentStep();
    window->action(KwMainWindow::EditPaste)->trigger();
    QCOMPARE(page->undoStack()->currentStep(), step + 1);
    QCOMPARE(page->figures().size(), 6);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page->figures().at(3 + i)->editData()->brush().color(), scene.colours[i]);

    // The copies' overlaps, one grid step right and down, show as the originals' do.
    const KwVector step0 = page->figures().at(3)->controlPoints().position(0)
                           - scene.drawn.at(0)->controlPoints().position(0);
    const QPoint offset = page->toWidget(step0) - page->toWidget(KwVector(0, 0));
    QVERIFY(offset.x() > 0 && offset.y() > 0);
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("pasted-stack-%1")
                          .arg(QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z]+"), "-")));
    for (int k = 0; k < 3; ++k)
        QCOMPARE(shownAt(widget, scene.overlaps[k] + offset), scene.upperAt(k));
}

KW_TEST_MAIN(TestDrawEdit)
#include "tst_drawedit.moc"
