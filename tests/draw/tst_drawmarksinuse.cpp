#include "kwdrawtestcontrols.h"
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/gad/gadsettings.h"
#include "figures/instruments/kwfigunitcircle.h"
#include "figures/marks/kwfigdimension.h"
#include "shell/mainwindow/kwmainwindow.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <cmath>

namespace {

using namespace KwDrawTest;

constexpr int lineTool = 1;
constexpr int unitCircleTool = 61;
constexpr int dimensionTool = 71;

// A dimension measuring 200 pixels across the page, its line 50 pixels above.
KwFigDimension *drawDimension(KwDraw *window)
{
    QWidget *widget = window->drawCollection();
    window->chooseTool(dimensionTool);
    clickAt(widget, QPoint(200, 300));
    clickAt(widget, QPoint(400, 300));
    clickAt(widget, QPoint(300, 250));
    pageOf(window)->setTool(0);
    const KwFigureVector &figures = pageOf(window)->figures();
    return figures.isEmpty() ? nullptr : qobject_cast<KwFigDimension *>(figures.at(figures.size() - 1));
}

KwFigUnitCircle *drawUnitCircle(KwDraw *window)
{
    window->chooseTool(unitCircleTool);
    drag(window->drawCollection(), QPoint(400, 350), QPoint(520, 350));
    pageOf(window)->setTool(0);
    const KwFigureVector &figures = pageOf(window)->figures();
    return figures.isEmpty() ? nullptr : qobject_cast<KwFigUnitCircle *>(figures.at(figures.size() - 1));
}

// The figure's properties dialog, opened on it alone and driven by drive, then OK.
void editProperties(KwDraw *window, KwFigure *figure, std::function<void(QDialog *)> drive)
{
    controlDialogs()->drive = std::move(drive);
    pageOf(window)->setSelection(QList<KwFigure *>{figure});
    pageOf(window)->editFigureProperties();
    controlDialogs()->drive = nullptr;
}

QImage shownPage(KwDraw *window)
{
    pageOf(window)->clearSelection();
    window->drawCollection()->repaint();
    return window->drawCollection()->grab().toImage();
}

// The picture's name: the prefix and the data row in a file name's letters.
QString rowName(const char *prefix)
{
    QString row = QString::fromLatin1(QTest::currentDataTag());
    row.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")));
    return QString::fromLatin1(prefix) + row;
}

// The unit circle's tip, pointed at inside the circle away from its lines.
QString unitCircleTip(KwDraw *window, KwFigUnitCircle *circle, const QString &picture)
{
    const KwVector c = circle->controlPoints().position(0);
    const double r = (circle->controlPoints().position(1) - c).length();
    return tipOfFigureAt(window, pageOf(window)->toWidget(c + KwVector(-0.35 * r, 0.45 * r)), picture);
}

// The tip's lines for the angle the radius is drawn at, worked out from its two points.
QString tipForRadius(const KwFigUnitCircle *circle)
{
    const KwVector v = circle->controlPoints().position(1) - circle->controlPoints().position(0);
    double degrees = std::atan2(-v.y, v.x) * 180.0 / M_PI;
    if (degrees < 0.0)
        degrees += 360.0;
    const double x = degrees * M_PI / 180.0;
    return QStringLiteral("x = %1\u00b0\nsin x = %2\ncos x = %3\ntan x = %4")
        .arg(std::round(degrees))
        .arg(QString::number(std::sin(x), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))))
        .arg(QString::number(std::cos(x), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))))
        .arg(QString::number(std::tan(x), 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$"))));
}

} // namespace

// Dimensions and the unit circle in use on the real page: their dialogs, their tips, undo,
// saving and turning.
class TestDrawMarksInUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        KwTest::resetGlobals();
        QSettings().clear();
        GADSettings::setAttractionMode(0);
    }

    void drawingScaleComesBackWithUndo_data();
    void drawingScaleComesBackWithUndo();
    void dimensionTipShowsTheScale_data();
    void dimensionTipShowsTheScale();
    void inchMarkShowsInEveryTextMode_data();
    void inchMarkShowsInEveryTextMode();
    void labelWithinTheLineHidesIt_data();
    void labelWithinTheLineHidesIt();
    void unreadableAngleKeepsTheUnitCircle_data();
    void unreadableAngleKeepsTheUnitCircle();
    void storedUnreadableAngleOpensAtTheRadius_data();
    void storedUnreadableAngleOpensAtTheRadius();
    void unitCircleAngleFollowsItsRadius_data();
    void unitCircleAngleFollowsItsRadius();

private:
    ControlDialogs m_dialogs;
};

void TestDrawMarksInUse::drawingScaleComesBackWithUndo_data()
{
    QTest::addColumn<bool>("inLineDialog");
    QTest::newRow("in the dimension's dialog") << false;
    QTest::newRow("in the line's dialog") << true;
}

// The scale and unit are the drawing's: set in one dialog they change what every
// dimension shows, and one undo brings back the figure and the scale together.
void TestDrawMarksInUse::drawingScaleComesBackWithUndo()
{
    QFETCH(bool, inLineDialog);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigDimension *dimension = drawDimension(window.get());
    QVERIFY(dimension);
    KwFigure *edited = dimension;
    if (inLineDialog) {
        window->chooseTool(lineTool);
        drag(window->drawCollection(), QPoint(200, 500), QPoint(400, 500));
        pageOf(window.get())->setTool(0);
        edited = pageOf(window.get())->figures().at(1);
    }
    const QString before = dimension->shownText();
    const QImage pictureBefore = shownPage(window.get());
    QCOMPARE(before, QStringLiteral("50"));

    editProperties(window.get(), edited, [inLineDialog](QDialog *d) {
        type(d, inLineDialog ? "scale_2" : "scale", QStringLiteral("1:100"));
        pick(d, inLineDialog ? "unit_2" : "unit", 6);
    });
    // 50 mm at 1:100 are 5 m.
    QCOMPARE(dimension->shownText(), QStringLiteral("5"));
    const QImage pictureAfter = shownPage(window.get());
    KwTest::saveImage(pictureAfter, rowName("drawmarksinuse-scale-"));
    QVERIFY(pictureAfter != pictureBefore);

    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(dimension->shownText(), before);
    QVERIFY(shownPage(window.get()) == pictureBefore);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(dimension->shownText(), QStringLiteral("5"));
    QVERIFY(shownPage(window.get()) == pictureAfter);
}

void TestDrawMarksInUse::dimensionTipShowsTheScale_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a new drawing's") << QString() << QStringLiteral("Scale 1\":\"1");
    QTest::newRow("typed 1:50") << QStringLiteral("1:50") << QStringLiteral("Scale 1\":\"50");
}

// The tip reads the scale as an equation: its quotation marks set the colon as text
// (shown 1:50), they are no inch marks.
void TestDrawMarksInUse::dimensionTipShowsTheScale()
{
    QFETCH(QString, typed);
    QFETCH(QString, tip);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigDimension *dimension = drawDimension(window.get());
    QVERIFY(dimension);
    if (!typed.isEmpty())
        editProperties(window.get(), dimension, [typed](QDialog *d) { type(d, "scale", typed); });
    const KwVector middle = (dimension->frame().corner(2) + dimension->frame().corner(3)) * 0.5;
    QCOMPARE(tipOfFigureAt(window.get(), pageOf(window.get())->toWidget(middle),
                           rowName("drawmarksinuse-dimensiontip-")),
             tip);
}

void TestDrawMarksInUse::inchMarkShowsInEveryTextMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("plain text") << QStringLiteral("textPlain");
    QTest::newRow("equation") << QStringLiteral("textEquation");
    QTest::newRow("automatic") << QStringLiteral("textAutoquate");
}

// A length in inches with its unit: the inch mark shows beside the number whichever way
// the text is read (in an equation a double quote would open a piece of text instead).
void TestDrawMarksInUse::inchMarkShowsInEveryTextMode()
{
    QFETCH(QString, mode);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigDimension *dimension = drawDimension(window.get());
    QVERIFY(dimension);
    const QByteArray button = mode.toLatin1();
    editProperties(window.get(), dimension, [&button](QDialog *d) {
        pick(d, "unit", 4);
        click(d, button.constData());
    });
    const QPoint middle = pageOf(window.get())->toWidget((dimension->frame().corner(2) + dimension->frame().corner(3)) * 0.5);
    // The label stands above the dimension line, clear of its arrowheads.
    const QRect label(middle.x() - 70, middle.y() - 30, 140, 27);
    const QRect bare = KwTest::inkBox(shownPage(window.get()), label, 120);
    QVERIFY(!bare.isEmpty());

    editProperties(window.get(), dimension, [](QDialog *d) { tick(d, "withUnits", true); });
    // 50 mm are 1.97 inches.
    QCOMPARE(dimension->shownText(), QStringLiteral("1.97\""));
    const QImage picture = shownPage(window.get());
    KwTest::saveImage(picture.copy(label.adjusted(-40, -20, 40, 20)), rowName("drawmarksinuse-inches-"));
    const QRect withUnit = KwTest::inkBox(picture, label, 120);
    QVERIFY2(withUnit.width() >= bare.width() + 3,
             qPrintable(QStringLiteral("%1 wide without the unit, %2 with it").arg(bare.width()).arg(withUnit.width())));
}

void TestDrawMarksInUse::labelWithinTheLineHidesIt_data()
{
    inchMarkShowsInEveryTextMode_data();
}

// "Within Line" sets the label on the dimension line, which stops short of it on both
// sides: no row of the label is crossed by the line, whichever way the text is read.
void TestDrawMarksInUse::labelWithinTheLineHidesIt()
{
    QFETCH(QString, mode);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigDimension *dimension = drawDimension(window.get());
    QVERIFY(dimension);
    const QByteArray button = mode.toLatin1();
    editProperties(window.get(), dimension, [&button](QDialog *d) {
        click(d, "withinLine");
        click(d, button.constData());
    });
    const QPoint middle = pageOf(window.get())->toWidget((dimension->frame().corner(2) + dimension->frame().corner(3)) * 0.5);
    const QImage picture = shownPage(window.get());
    KwTest::saveImage(picture.copy(middle.x() - 120, middle.y() - 40, 240, 80), rowName("drawmarksinuse-withinline-"));
    // The digits' tops, above the line, give the label's width.
    const QRect digits = KwTest::inkBox(picture, QRect(middle.x() - 40, middle.y() - 7, 80, 4), 120);
    QVERIFY(digits.width() > 8);
    for (int y = middle.y() - 1; y <= middle.y() + 1; ++y) {
        int dark = 0;
        for (int x = digits.left(); x <= digits.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 120;
        QVERIFY2(dark < digits.width() * 0.8,
                 qPrintable(QStringLiteral("row %1: %2 of %3 pixels dark").arg(y).arg(dark).arg(digits.width())));
    }
}

void TestDrawMarksInUse::unreadableAngleKeepsTheUnitCircle_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("angleLine");
    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("45") << QStringLiteral("x = 45\u00b0");
    QTest::newRow("emptied") << QString() << QStringLiteral("45") << QStringLiteral("x = 45\u00b0");
    // "pi" among words reads as no angle either: OK refuses it, and nothing changes.
    QTest::newRow("words after pi") << QStringLiteral("pi radians") << QStringLiteral("45")
                                    << QStringLiteral("x = 45\u00b0");
}

// An angle that reads as no number keeps the angle held (OK refuses a typed one and
// stores nothing): the field shows it again, and the drawing saved and opened again
// shows the angle the radius is drawn at.
void TestDrawMarksInUse::unreadableAngleKeepsTheUnitCircle()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, angleLine);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigUnitCircle *circle = drawUnitCircle(window.get());
    QVERIFY(circle);
    editProperties(window.get(), circle, [](QDialog *d) { type(d, "angle", QStringLiteral("45")); });
    const QString at45 = QStringLiteral("x = 45\u00b0\nsin x = 0.707107\ncos x = 0.707107\ntan x = 1");
    QCOMPARE(unitCircleTip(window.get(), circle, rowName("drawmarksinuse-angle45-")), at45);

    editProperties(window.get(), circle, [typed](QDialog *d) { type(d, "angle", typed); });
    QString shownField;
    editProperties(window.get(), circle, [&shownField](QDialog *d) {
        shownField = named<QLineEdit>(d, "angle")->text();
    });
    QCOMPARE(shownField, shown);
    const QString held = angleLine + at45.mid(at45.indexOf(QLatin1Char('\n')));
    QCOMPARE(unitCircleTip(window.get(), circle, rowName("drawmarksinuse-unreadable-")), held);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("unitcircle.kwdx"));
    QVERIFY(window->writeFile(path, false));
    window->collection()->setModified(false);
    window->fileClose();
    window->openFile(path);
    const KwFigureVector &figures = pageOf(window.get())->figures();
    QCOMPARE(figures.size(), 1);
    auto *reopened = qobject_cast<KwFigUnitCircle *>(figures.at(0));
    QVERIFY(reopened);
    QCOMPARE(tipForRadius(reopened), at45);
    QCOMPARE(unitCircleTip(window.get(), reopened, rowName("drawmarksinuse-reopened-")), held);
}

void TestDrawMarksInUse::storedUnreadableAngleOpensAtTheRadius_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("empty") << QString();
}

// A drawing whose unit circle holds an angle text that reads as no number (as earlier
// versions stored what was typed) opens with the angle its radius is drawn at, not 0.
void TestDrawMarksInUse::storedUnreadableAngleOpensAtTheRadius()
{
    QFETCH(QString, stored);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigUnitCircle *circle = drawUnitCircle(window.get());
    QVERIFY(circle);
    editProperties(window.get(), circle, [](QDialog *d) { type(d, "angle", QStringLiteral("60")); });
    circle->editStyle()->setAngle(stored);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("unitcircle.kwdx"));
    QVERIFY(window->writeFile(path, false));
    window->collection()->setModified(false);
    window->fileClose();
    window->openFile(path);
    const KwFigureVector &figures = pageOf(window.get())->figures();
    QCOMPARE(figures.size(), 1);
    auto *reopened = qobject_cast<KwFigUnitCircle *>(figures.at(0));
    QVERIFY(reopened);
    const QString at60 = QStringLiteral("x = 60\u00b0\nsin x = 0.866025\ncos x = 0.5\ntan x = 1.732051");
    QCOMPARE(tipForRadius(reopened), at60);
    QCOMPARE(unitCircleTip(window.get(), reopened, rowName("drawmarksinuse-stored-")), at60);
}

void TestDrawMarksInUse::unitCircleAngleFollowsItsRadius_data()
{
    QTest::addColumn<QString>("move");
    QTest::newRow("a quarter turn clockwise") << QStringLiteral("turn");
    QTest::newRow("reflected over the vertical") << QStringLiteral("vertical");
    QTest::newRow("reflected over the horizontal") << QStringLiteral("horizontal");
    QTest::newRow("reflected over y = x") << QStringLiteral("oblique");
}

// Turned or reflected, the axes stay level and the radius moves: the angle and its sine,
// cosine and tangent are those of the radius as drawn, and undo brings back the first.
void TestDrawMarksInUse::unitCircleAngleFollowsItsRadius()
{
    QFETCH(QString, move);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwFigUnitCircle *circle = drawUnitCircle(window.get());
    QVERIFY(circle);
    editProperties(window.get(), circle, [](QDialog *d) { type(d, "angle", QStringLiteral("30")); });
    const QString at30 = QStringLiteral("x = 30\u00b0\nsin x = 0.5\ncos x = 0.866025\ntan x = 0.57735");
    QCOMPARE(unitCircleTip(window.get(), circle, rowName("drawmarksinuse-before-")), at30);
    const QImage pictureBefore = shownPage(window.get());

    pageOf(window.get())->setSelection(QList<KwFigure *>{circle});
    if (move == QLatin1String("turn"))
        dragRotateIcon(window.get(), 90);
    else if (move == QLatin1String("vertical"))
        window->reflectVertical();
    else if (move == QLatin1String("horizontal"))
        window->reflectHorizontal();
    else
        window->reflectObliqueUp();
    const QString moved = tipForRadius(circle);
    QVERIFY2(moved != at30, qPrintable(moved));
    QCOMPARE(unitCircleTip(window.get(), circle, rowName("drawmarksinuse-moved-")), moved);

    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(tipForRadius(circle), at30);
    QCOMPARE(unitCircleTip(window.get(), circle, rowName("drawmarksinuse-undone-")), at30);
    QVERIFY(shownPage(window.get()) == pictureBefore);
}

QTEST_MAIN(TestDrawMarksInUse)
#include "tst_drawmarksinuse.moc"
