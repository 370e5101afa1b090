#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/angles/kwfiganglemark.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/units/kwangletext.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

KwVector crossingOf(const KwFigure *a, const KwFigure *b)
{
    const GADLine l1(a->controlPoints().position(0), a->controlPoints().position(1));
    const GADLine l2(b->controlPoints().position(0), b->controlPoints().position(1));
    return l1.intersectionWith(l2);
}

// Whether the area holds a grey or black pixel: the mark's ink, not the red of the
// new lines nor the light blue of the page's grid.
bool hasGreyInk(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 160 && std::abs(c.red() - c.green()) < 30 && std::abs(c.green() - c.blue()) < 30)
                return true;
        }
    }
    return false;
}

double degreesBetween(const KwVector &u, const KwVector &v)
{
    return std::acos(u.dot(v) / (u.length() * v.length())) * 57.29577951;
}

} // namespace

// Angle marks made on the page with the pointer: one click in an angle, or a click on
// each line; the mark hangs on the crossing of its lines.
class TestDrawAngleMark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
        m_window = makeWindow();
        m_page = pageOf(m_window.get());
        m_widget = m_window->drawCollection();
        m_page->setTool(1);
        drag(m_widget, QPoint(100, 300), QPoint(400, 300));
        drag(m_widget, QPoint(150, 400), QPoint(350, 100));
        QCOMPARE(m_page->figures().size(), 2);
        m_line1 = m_page->figures().at(0);
        m_line2 = m_page->figures().at(1);
        m_crossing = crossingOf(m_line1, m_line2);
    }
    void cleanup()
    {
        m_window.reset();
        KwKeyboard::clearOverride();
    }

    void oneClickMarksTheAngleClickedIn();
    void twoClicksMarkTheAngleBetweenTheClicks();
    void markFollowsAMovedLineAndOutlivesADeletedOne();
    void markThatFindsNoVertexIsNotMade_data();
    void markThatFindsNoVertexIsNotMade();
    void marksOnTwoSidesOfOneLine_data();
    void marksOnTwoSidesOfOneLine();
    void pageShowsWhatItSaves();
    void labelStandsClearOfItsArc_data();
    void labelStandsClearOfItsArc();

private:
    KwFigAngleMark *lastMark() const
    {
        return qobject_cast<KwFigAngleMark *>(m_page->figures().at(m_page->figures().size() - 1));
    }

    SilentDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    KwDrawWidget *m_page = nullptr;
    QWidget *m_widget = nullptr;
    KwFigure *m_line1 = nullptr;
    KwFigure *m_line2 = nullptr;
    KwVector m_crossing;
};

void TestDrawAngleMark::oneClickMarksTheAngleClickedIn()
{
    m_page->setTool(48);
    const int before = m_page->undoStack()->currentStep();
    const QPoint vertex = m_page->toWidget(m_crossing);
    // Inside the acute angle between the line to the right and the one up to the right.
    clickAt(m_widget, vertex + QPoint(24, -8));
    QCOMPARE(m_page->figures().size(), 3);
    KwFigAngleMark *mark = lastMark();
    QVERIFY(mark);
    QCOMPARE(mark->type(), 48);
    QVERIFY(mark->isValid() && mark->isPlaced());
    QVERIFY((mark->controlPoints().position(0) - m_crossing).length() < 1.0);
    const GADDependency link = mark->controlPoints().at(0).dependency();
    QCOMPARE(link.level(), int(KwLL_LOCKEDTOINTERSECTION));
    QCOMPARE(QSet<int>({link.parentID1(), link.parentID2()}),
             QSet<int>({int(m_line1->uniqueId()), int(m_line2->uniqueId())}));
    const double expected = degreesBetween(m_line1->controlPoints().position(1) - m_crossing,
                                           m_line2->controlPoints().position(1) - m_crossing);
    QVERIFY2(std::fabs(mark->angle() * 57.29577951 - expected) < 0.01,
             qPrintable(QString::number(mark->angle() * 57.29577951)));
    // The measured label shows the angle in whole degrees.
    QCOMPARE(angleToText(mark->angle(), 0, 0),
             QString::number(std::lround(expected)) + QChar(0xB0));
    // The default style: the measured label outside the arc, both in the angle.
    QCOMPARE(mark->style().markType(), 6);
    const KwVector bisector = mark->controlPoints().position(2) - m_crossing;
    QVERIFY(std::fabs(degreesBetween(bisector, m_line1->controlPoints().position(1) - m_crossing)
                      - expected / 2)
            < 0.01);
    QCOMPARE(m_page->undoStack()->currentStep(), before + 1);

    const QImage picture = m_widget->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("page-anglemark-oneclick"));
    const QPoint label = m_page->toWidget(mark->controlPoints().position(2));
    QVERIFY(hasGreyInk(picture, QRect(label - QPoint(10, 8), QSize(20, 16))));
    // On the arc, between the arms and away from both lines.
    const KwVector s = mark->controlPoints().position(1);
    const QPoint arc = m_page->toWidget(s);
    QVERIFY(hasGreyInk(picture, QRect(arc - QPoint(3, 3), QSize(6, 6))));

    m_page->undo();
    QCOMPARE(m_page->figures().size(), 2);
}

void TestDrawAngleMark::twoClicksMarkTheAngleBetweenTheClicks()
{
    m_page->setTool(49);
    clickAt(m_widget, QPoint(340, 300));
    QCOMPARE(m_page->figures().size(), 2);
    clickAt(m_widget, QPoint(300, 175));
    QCOMPARE(m_page->figures().size(), 3);
    KwFigAngleMark *mark = lastMark();
    QVERIFY(mark);
    QCOMPARE(mark->type(), 49);
    QVERIFY(mark->isPlaced() && mark->isValid());
    QVERIFY2((mark->controlPoints().position(0) - m_crossing).length() < 1.0,
             qPrintable(QStringLiteral("%1,%2")
                            .arg(mark->controlPoints().position(0).x)
                            .arg(mark->controlPoints().position(0).y)));
    const double expected = degreesBetween(m_line1->controlPoints().position(1) - m_crossing,
                                           m_line2->controlPoints().position(1) - m_crossing);
    QVERIFY(std::fabs(mark->angle() * 57.29577951 - expected) < 0.01);
    // The arc passes half way between the two clicks.
    const KwVector middle = (KwDrawTest::pagePoint(m_page, QPoint(340, 300))
                             + KwDrawTest::pagePoint(m_page, QPoint(300, 175))) * 0.5;
    QVERIFY(std::fabs(mark->style().size() - (middle - m_crossing).length()) < 200);
    QVERIFY(mark->controlPoints().at(1).dependency().isFree());
}

void TestDrawAngleMark::markFollowsAMovedLineAndOutlivesADeletedOne()
{
    // Clicked well inside the angle, so the label sits clear of both lines.
    m_page->setTool(48);
    clickAt(m_widget, m_page->toWidget(m_crossing) + QPoint(54, -22));
    KwFigAngleMark *mark = lastMark();
    QVERIFY(mark);
    QVERIFY(mark->style().size() >= 1000);
    const QPoint labelBefore = m_page->toWidget(mark->controlPoints().position(2));
    QVERIFY(hasGreyInk(m_widget->grab().toImage(), QRect(labelBefore - QPoint(10, 8), QSize(20, 16))));

    // The slanted line dragged 60 pixels to the right by its upper part.
    m_page->setTool(0);
    const QPoint grip = m_page->toWidget(m_line2->controlPoints().position(0) * 0.25
                                         + m_line2->controlPoints().position(1) * 0.75);
    drag(m_widget, grip, grip + QPoint(60, 0));
    const KwVector moved = crossingOf(m_line1, m_line2);
    QVERIFY((moved - m_crossing).length() > 100);
    QVERIFY2((mark->controlPoints().position(0) - moved).length() < 1.0,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(mark->controlPoints().position(0).x)
                            .arg(mark->controlPoints().position(0).y)
                            .arg(moved.x)
                            .arg(moved.y)));
    QVERIFY(mark->isValid());
    const KwVector arm = mark->controlPoints().position(1) - moved;
    QVERIFY(std::fabs(arm.length() - mark->style().size()) < 1.0);

    // The slanted line deleted: the mark stays, draws nothing and keeps its record.
    m_page->setSelection({m_line2});
    m_page->deleteSelection();
    QCOMPARE(m_page->figures().size(), 2);
    QVERIFY(m_page->figures().indexOf(mark) >= 0);
    QVERIFY(!mark->isActive());
    QCOMPARE(mark->style().parentID1() + mark->style().parentID2(),
             int(m_line1->uniqueId() + m_line2->uniqueId()));
    const QImage picture = m_widget->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("page-anglemark-parent-deleted"));
    const QPoint label = m_page->toWidget(mark->controlPoints().position(2));
    QVERIFY(!hasGreyInk(picture, QRect(label - QPoint(10, 8), QSize(20, 16))));

    // Undoing the deletion brings the line back and the mark with it; redoing silences it.
    m_page->undo();
    QCOMPARE(m_page->figures().size(), 3);
    QVERIFY(mark->isActive());
    QVERIFY(hasGreyInk(m_widget->grab().toImage(), QRect(label - QPoint(10, 8), QSize(20, 16))));
    m_page->redo();
    QCOMPARE(m_page->figures().size(), 2);
    QVERIFY(!mark->isActive());
}

void TestDrawAngleMark::markThatFindsNoVertexIsNotMade_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QVector<QPoint>>("clicks");
    QTest::newRow("one click away from both lines") << 48 << QVector<QPoint>{QPoint(600, 500)};
    QTest::newRow("both clicks on one line")
        << 49 << QVector<QPoint>{QPoint(120, 300), QPoint(380, 300)};
}

void TestDrawAngleMark::markThatFindsNoVertexIsNotMade()
{
    QFETCH(int, tool);
    QFETCH(QVector<QPoint>, clicks);
    m_page->setTool(tool);
    const int step = m_page->undoStack()->currentStep();
    for (const QPoint &click : clicks)
        clickAt(m_widget, click);
    m_page->setTool(0);
    QCOMPARE(m_page->figures().size(), 2);
    QCOMPARE(m_page->undoStack()->currentStep(), step);
    QVERIFY(!m_page->figureUnderCreation());
}

void TestDrawAngleMark::marksOnTwoSidesOfOneLine_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QVector<QPoint>>("clicks");
    QTest::addColumn<bool>("made");
    // Two sides on y = 500 pixels meeting end to end at x = 300, and two more on y = 600
    // with a gap between them.
    QTest::newRow("by points, sides meeting end to end") << 49 << QVector<QPoint>{QPoint(200, 500), QPoint(400, 500)} << true;
    QTest::newRow("by points, clicked close to the vertex") << 49 << QVector<QPoint>{QPoint(280, 500), QPoint(330, 500)} << true;
    QTest::newRow("at the vertex, clicked beside it") << 48 << QVector<QPoint>{QPoint(310, 490)} << true;
    QTest::newRow("by points, sides apart") << 49 << QVector<QPoint>{QPoint(150, 600), QPoint(450, 600)} << false;
}

// Two sides that lie on one straight line: where they meet end to end both tools mark the
// straight angle there, 180 degrees, drawn on the page; sides apart meet nowhere and no mark
// is made. "Mark Angle by Points" left a 0 degree mark with no arms, unseen, that Select
// All found.
void TestDrawAngleMark::marksOnTwoSidesOfOneLine()
{
    QFETCH(int, tool);
    QFETCH(QVector<QPoint>, clicks);
    QFETCH(bool, made);
    m_page->setTool(1);
    drag(m_widget, QPoint(100, 500), QPoint(300, 500));
    drag(m_widget, QPoint(300, 500), QPoint(500, 500));
    drag(m_widget, QPoint(100, 600), QPoint(250, 600));
    drag(m_widget, QPoint(350, 600), QPoint(500, 600));
    QCOMPARE(m_page->figures().size(), 6);
    const KwVector vertex = m_page->figures().at(2)->controlPoints().position(1);
    m_page->setTool(tool);
    const int step = m_page->undoStack()->currentStep();
    for (const QPoint &click : clicks)
        clickAt(m_widget, click);
    m_page->setTool(0);
    m_window->action(KwMainWindow::SelectAll)->trigger();
    const int selected = m_page->selection().size();
    m_page->clearSelection();
    if (!made) {
        QCOMPARE(m_page->figures().size(), 6);
        QCOMPARE(selected, 6);
        QCOMPARE(m_page->undoStack()->currentStep(), step);
        return;
    }
    QCOMPARE(m_page->figures().size(), 7);
    QCOMPARE(selected, 7);
    KwFigAngleMark *mark = lastMark();
    QVERIFY(mark);
    QVERIFY((mark->controlPoints().position(0) - vertex).length() < 1.0);
    QVERIFY2(std::fabs(mark->angle() * 57.29577951 - 180.0) < 1e-6, qPrintable(QString::number(mark->angle() * 57.29577951)));
    QCOMPARE(angleToText(mark->angle(), 0, 0), QStringLiteral("180") + QChar(0xB0));
    // The arc stands off the line, on the bisector, where it is drawn.
    const KwVector top = mark->controlPoints().position(1);
    QVERIFY2(std::fabs(top.x - vertex.x) < 1.0 && (vertex - top).length() >= 199.0,
             qPrintable(QStringLiteral("%1,%2").arg(top.x).arg(top.y)));
    m_widget->repaint();
    const QImage picture = m_widget->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("page-anglemark-straight-") + KwTest::rowTag());
    const QPoint arc = m_page->toWidget(top);
    QVERIFY(hasGreyInk(picture, QRect(arc - QPoint(3, 3), QSize(7, 7))));
}

void TestDrawAngleMark::pageShowsWhatItSaves()
{
    QTemporaryDir folder;
    m_page->setTool(48);
    clickAt(m_widget, m_page->toWidget(m_crossing) + QPoint(40, -14));
    KwFigAngleMark *mark = lastMark();
    QVERIFY(mark);
    m_page->setTool(0);
    moveTo(m_widget, QPoint(700, 600));
    const QRect around(m_page->toWidget(m_crossing) - QPoint(80, 80), QSize(160, 160));
    auto shown = [&around](QWidget *widget) { return widget->grab(around).toImage(); };
    const QImage made = shown(m_widget);
    QVERIFY(hasGreyInk(made, made.rect()));

    // Undone and redone with the window's commands, the mark is back as it was.
    m_window->editUndo();
    QCOMPARE(m_page->figures().size(), 2);
    m_window->editRedo();
    QCOMPARE(m_page->figures().size(), 3);
    QVERIFY(mark->isActive());
    QCOMPARE(shown(m_widget), made);

    // Saved and opened again, the page shows what it showed.
    const QString path = folder.filePath(QStringLiteral("mark.kwd"));
    QVERIFY(m_window->saveFile(path));
    {
        auto reader = makeWindow();
        reader->openFile(path);
        QCOMPARE(pageOf(reader.get())->figures().size(), 3);
        QCOMPARE(shown(reader->drawCollection()), made);
    }

    // With one of its lines deleted the mark stays on the page unseen; saved and opened
    // again it is still unseen.
    m_page->setSelection({m_line2});
    m_page->deleteSelection();
    QVERIFY(!mark->isActive());
    moveTo(m_widget, QPoint(700, 600));
    const QImage silent = shown(m_widget);
    QVERIFY(m_window->saveFile(path));
    auto reader = makeWindow();
    reader->openFile(path);
    KwDrawWidget *reopened = pageOf(reader.get());
    QCOMPARE(reopened->figures().size(), 2);
    auto *kept = qobject_cast<KwFigAngleMark *>(reopened->figures().at(1));
    QVERIFY(kept);
    QVERIFY(!kept->isActive());
    KwTest::saveImage(shown(reader->drawCollection()), QStringLiteral("page-anglemark-reopened-silent"));
    QCOMPARE(shown(reader->drawCollection()), silent);
}

void TestDrawAngleMark::labelStandsClearOfItsArc_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("style");
    QTest::newRow("35 degrees, as reported") << 35.0 << 6;
    QTest::newRow("35 degrees, label inside") << 35.0 << 7;
    QTest::newRow("110 degrees") << 110.0 << 6;
    QTest::newRow("150 degrees, text label") << 150.0 << 8;
}

// A mark made with one click in the angle between two lines: its measured label stands
// clear of its own arc, not on it.
void TestDrawAngleMark::labelStandsClearOfItsArc()
{
    QFETCH(double, degrees);
    QFETCH(int, style);
    QSettings().setValue(QStringLiteral("Angle/Style"), style);
    // The lines drawn where the pointer goes, not snapped to the grid; the mark's click
    // then snaps to their crossing as it always does.
    const int attraction = GADSettings::attractionMode();
    GADSettings::setAttractionMode(0);
    // Two lines of their own crossing at (250, 250) on the widget, the second turned by
    // degrees.
    m_page->setSelection({m_line1, m_line2});
    m_page->deleteSelection();
    const QPointF vertex(250, 250);
    const double a = degrees / 57.29577951;
    const QPointF along(180 * std::cos(a), -180 * std::sin(a));
    m_page->setTool(1);
    drag(m_widget, QPoint(60, 250), QPoint(440, 250));
    drag(m_widget, (vertex - along).toPoint(), (vertex + along).toPoint());
    QCOMPARE(m_page->figures().size(), 2);
    const KwVector crossing = crossingOf(m_page->figures().at(0), m_page->figures().at(1));
    GADSettings::setAttractionMode(attraction);
    m_page->setTool(48);
    // A short way into the angle, as a teacher clicks.
    const double half = a / 2;
    clickAt(m_widget, m_page->toWidget(crossing) + QPoint(qRound(16 * std::cos(half)), -qRound(16 * std::sin(half))));
    QCOMPARE(m_page->figures().size(), 3);
    KwFigAngleMark *mark = lastMark();
    QVERIFY(mark && mark->isValid());
    QVERIFY2(std::fabs(mark->angle() * 57.29577951 - degrees) < 1.0, qPrintable(QString::number(mark->angle() * 57.29577951)));
    QCOMPARE(mark->style().markType(), style);
    m_page->setTool(0);
    m_page->clearSelection();
    moveTo(m_widget, QPoint(900, 100));

    // The page as shown; with the mark's label in no colour; with its arc in none too:
    // where the first two differ the label stands, where the last two differ the arc.
    const QRect around(m_page->toWidget(crossing) - QPoint(90, 90), QSize(180, 180));
    auto shown = [&] {
        m_widget->repaint();
        return m_widget->grab(around).toImage();
    };
    const QImage page = shown();
    KwTest::saveImage(page, QStringLiteral("page-anglemark-clear-%1-%2").arg(int(degrees)).arg(style));
    mark->editStyle()->setFontColor(QColor(Qt::transparent));
    const QImage noLabel = shown();
    mark->editStyle()->setPenColor(QColor(Qt::transparent));
    const QImage noMark = shown();
    auto inked = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 220; };
    int labelInk = 0;
    int arcInk = 0;
    for (int y = 1; y + 1 < page.height(); ++y) {
        for (int x = 1; x + 1 < page.width(); ++x) {
            if (noLabel.pixel(x, y) != noMark.pixel(x, y) && inked(noLabel, x, y))
                ++arcInk;
            if (page.pixel(x, y) == noLabel.pixel(x, y) || !inked(page, x, y))
                continue;
            ++labelInk;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const bool arc = noLabel.pixel(x + dx, y + dy) != noMark.pixel(x + dx, y + dy)
                                     && inked(noLabel, x + dx, y + dy);
                    QVERIFY2(!arc, qPrintable(QStringLiteral("the label touches the arc at (%1, %2)").arg(x).arg(y)));
                }
            }
        }
    }
    QVERIFY(labelInk > 20);
    QVERIFY(arcInk > 5);
}

KW_TEST_MAIN(TestDrawAngleMark)
#include "tst_drawanglemark.moc"
