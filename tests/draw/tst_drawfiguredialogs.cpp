/*
 * Opens the properties dialogs of drawn figures through the main window and checks what Cancel,
 * OK, Undo and Redo do to the figure and to the grabbed picture. The dialogs run through one
 * shared driver: a test sets its callback and the button to press, triggers the dialog, then reads
 * back the class names and messages it recorded. Figures come from simulated drags or straight
 * from the factory, and results are compared as text, as page coordinates or pixel by pixel. Since
 * the driver outlives the single tests, each one has to set the driver up before the action that
 * opens a dialog.
 */
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/angles/kwfiganglemark.h"
#include "figures/circles/kwfigarcbase.h"
#include "figures/circles/kwfigcirclebase.h"
#include "figures/curves/kwfigsmoothline.h"
#include "figures/dialogs/kwanglemarkproperties.h"
#include "figures/dialogs/kwarcproperties.h"
#include "figures/dialogs/kwbearingsproperties.h"
#include "figures/dialogs/kwcircleproperties.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadline.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigunitcircle.h"
#include "figures/marks/kwfigannotatedpoint.h"
#include "figures/marks/kwfigbearing.h"

#include "foundation/widgets/kwpointstylecombo.h"
#include "shell/mainwindow/kwmainwindow.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <functional>

namespace {

using namespace KwDrawTest;

// Shows each dialog, lets the case change it, then presses OK or Cancel as a person would.
class DrivenDialogs : public SilentDialogs
{
public:
    // The callback runs between showing and clicking, so it works on a visible dialog that can
    // take focus and key presses. A dialog that is not exposed in time is reported as rejected,
    // with neither the callback nor a click.
    int exec(QDialog *dialog) override
    {
        shown << QString::fromLatin1(dialog->metaObject()->className());
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        if (change)
            change(dialog);
        // A dialog without a button box, or without the wanted button, gets no click and is simply
        // hidden below with whatever result it has.
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QPushButton *button = box ? box->button(pressOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel) : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        // OK may leave the dialog open when it refuses an entry. Hiding it here keeps it from
        // staying on screen, and its result is then still the initial one, Rejected, unless
        // something set it.
        dialog->hide();
        return dialog->result();
    }

    // Answers at once with the default button, so no message box waits for a person. The kept text
    // is how the tests notice that OK refused an entry.
    int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
    {
        messages << text;
        return defaultButton;
    }

    // Several tests store lambdas that refer to their own local variables, so a stored callback
    // must not run after its test has ended. Set it anew, or to null, before another dialog can
    // open.
    std::function<void(QDialog *)> change;
    bool pressOk = true;
    // Class names pile up in the order the dialogs open. Clear the list before the action under
    // test, or the comparison with a one-entry list fails on older entries.
    QStringList shown;
    QStringList messages;
};

// Selecting everything first makes the typed keys replace the old text. With an empty text no key
// is sent, so the old content stays, still selected; a caller who wants the field emptied has to
// press Delete afterwards.
void typeInto(QLineEdit *edit, const QString &text)
{
    // QTEST_ASSERT ends the program, whereas QVERIFY in a helper would only return from the helper
    // and let the test run on with a null pointer.
    QTEST_ASSERT(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Finds the button by its object name and sends a mouse click, so the dialog's own slots run as
// they would for a user. Clicking a check box toggles it, so the outcome depends on its state
// before.
void clickNamed(QDialog *dialog, const char *name)
{
    auto *button = dialog->findChild<QAbstractButton *>(QLatin1String(name));
    QTEST_ASSERT(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Rounds to whole page units, which lets two states compare equal as text in spite of tiny
// floating-point differences.
QString pointsText(const KwFigure *figure)
{
    QStringList points;
    for (int i = 0; i < figure->controlPoints().size(); ++i) {
        const KwVector p = figure->controlPoints().position(i);
        points << QStringLiteral("(%1,%2)").arg(qRound(p.x)).arg(qRound(p.y));
    }
    return points.join(QLatin1Char(' '));
}

// The name of a case's picture: the prefix and the data row, in a file name's letters.
QString pictureName(const char *prefix)
{
    // The row "segment, 135 with the sign" becomes "segment-135-with-the-sign": spaces turn into
    // hyphens first, then the commas go. It needs a current data row, so call it only from a
    // data-driven test.
    QString row = QString::fromLatin1(QTest::currentDataTag());
    return QString::fromLatin1(prefix) + row.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
}

// Relies on new figures being appended, so the newest one is at the highest index. An empty page
// gives null.
KwFigure *lastFigure(KwDrawWidget *page)
{
    return page->figures().isEmpty() ? nullptr : page->figures().at(page->figures().size() - 1);
}

// If the drag creates nothing, this returns whatever figure was last before, so a caller with
// other figures on the page has to check that it got a new one. Tools that need more clicks are
// not finished by the drag; look the figure up again after the last click.
KwFigure *byTool(KwDraw *window, int tool, const QPoint &from, const QPoint &to)
{
    window->chooseTool(tool);
    drag(window->drawCollection(), from, to);
    return lastFigure(pageOf(window));
}

// A figure of the factory on the page, its points given in widget pixels.
KwFigure *placed(KwDraw *window, int type, const QVector<QPoint> &points)
{
    KwDrawWidget *page = pageOf(window);
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    // Stops at the shorter of the two lists, so surplus points are ignored and figure points
    // without a given position keep the one from the factory.
    for (int i = 0; i < points.size() && i < figure->controlPoints().size(); ++i)
        figure->setControlPointPosition(i, pagePoint(page, points.at(i)));
    // The derived geometry is brought up to date after the points are set and before the page gets
    // the figure. The scale comes from the page's resolution, as the factory knows nothing of the
    // page.
    figure->refreshChangedPoints();
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    figure->setScale(page->resolution());
    return figure;
}

// One row of the table: how to make the figure, what to do in its dialog and how to read the
// result. The text from value has to differ before and after change, otherwise the test cannot
// tell that OK did anything.
struct DialogCase
{
    const char *name;
    const char *dialog;
    std::function<KwFigure *(KwDraw *)> make;
    // Changes a value the figure shows.
    std::function<void(QDialog *)> change;
    // What the change alters, as text.
    std::function<QString(KwFigure *)> value;
};

const DialogCase &dialogCase(int index);

} // namespace

// The figures' properties dialogs opened from the real window on a figure of the page:
// Cancel leaves figure and picture as they were, OK applies the change, which shows, and
// Undo brings back the figure and the picture.
class TestDrawFigureDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Installs the driver for the whole run. The cleanup sets the instance back to null, so that
    // the global pointer does not outlast the member it points to.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // Qt Test calls this before each data row as well as before each plain test, so settings
    // changed by one row do not reach the next.
    void init() { KwTest::resetGlobals(); }
    void cancelOkUndo_data();
    void cancelOkUndo();
    void lineOkKeepsItsLinkedEnd_data();
    void lineOkKeepsItsLinkedEnd();
    void lineTypedAngle_data();
    void lineTypedAngle();
    void smoothLineAddAndDeletePoints();
    void lineByNumbers_data();
    void lineByNumbers();

private:
    // Keeps its state from one row to the next. A test has to set pressOk and change itself and
    // clear the lists it is going to read.
    DrivenDialogs m_dialogs;
};

namespace {

// The value functions use static_cast to the class they expect, with no check at run time. When a
// tool or type number in make changes, the cast in the same row has to change with it.
const DialogCase cases[] = {
    {"circle", "KwCircleProperties",
     [](KwDraw *w) { return byTool(w, 8, QPoint(300, 300), QPoint(400, 300)); },
     [](QDialog *d) {
         QTEST_ASSERT(qobject_cast<KwCircleProperties *>(d));
         auto *style = d->findChild<QComboBox *>(QStringLiteral("pointStyle"));
         QTEST_ASSERT(style);
         // Looks the entry up by its stored data rather than its place in the list, so reordering
         // the combo box does no harm.
         style->setCurrentIndex(style->findData(5));
         d->findChild<QSlider *>(QStringLiteral("pointSize"))->setValue(30);
     },
     [](KwFigure *f) {
         const KwEditDataCircle &r = static_cast<KwFigCircleBase *>(f)->style();
         return QStringLiteral("%1 %2").arg(r.centreMark()).arg(r.size());
     }},
    {"arc", "KwArcProperties",
     [](KwDraw *w) { return placed(w, 44, {QPoint(250, 350), QPoint(450, 350), QPoint(350, 250)}); },
     [](QDialog *d) {
         QTEST_ASSERT(qobject_cast<KwArcProperties *>(d));
         clickNamed(d, "sector");
         // The new central angle shows up in the control points, which is why the value below
         // joins the points to the close type.
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("centralAngle")), QStringLiteral("120"));
     },
     [](KwFigure *f) {
         return QString::number(static_cast<KwFigArcBase *>(f)->style().closeType()) + QLatin1Char(' ')
             + pointsText(f);
     }},
    {"bearing", "KwBearingsProperties",
     [](KwDraw *w) { return placed(w, 52, {QPoint(350, 350), QPoint(450, 350), QPoint(350, 250)}); },
     [](QDialog *d) {
         QTEST_ASSERT(qobject_cast<KwBearingsProperties *>(d));
         // Both buttons are clicked before the bearing is typed, so the number is entered with the
         // line shown and the bearing kind already chosen.
         clickNamed(d, "showBearingLine");
         clickNamed(d, "trueBearing");
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("bearingString")), QStringLiteral("135"));
     },
     [](KwFigure *f) {
         auto *bearing = static_cast<KwFigBearing *>(f);
         return QStringLiteral("%1 %2").arg(bearing->style().showLine()).arg(bearing->bearingAngle());
     }},
    {"angle mark", "KwAngleMarkProperties",
     [](KwDraw *w) {
         // In widget pixels the second line meets the horizontal one near x = 290: from y = 450 to
         // 400 it covers 50 of its 250 rows, so 40 of its 200 columns, and 250 + 40 = 290.
         byTool(w, 1, QPoint(200, 400), QPoint(500, 400));
         byTool(w, 1, QPoint(250, 450), QPoint(450, 200));
         KwDrawWidget *page = pageOf(w);
         // The crossing is computed from the stored control points rather than the drag positions,
         // so it stays right if drawing shifted an end.
         const GADLine a(page->figures().at(0)->controlPoints().position(0),
                         page->figures().at(0)->controlPoints().position(1));
         const GADLine b(page->figures().at(1)->controlPoints().position(0),
                         page->figures().at(1)->controlPoints().position(1));
         page->setTool(48);
         // The offset picks which of the four angles at the crossing is marked. Going 30 right and
         // 10 up points about 18 degrees above the horizontal, inside the angle of about 51
         // degrees between the two lines.
         clickAt(w->drawCollection(), page->toWidget(a.intersectionWith(b)) + QPoint(30, -10));
         return lastFigure(page);
     },
     [](QDialog *d) {
         auto *mark = qobject_cast<KwAngleMarkProperties *>(d);
         QTEST_ASSERT(mark);
         QTest::mouseClick(mark->styleButton(12), Qt::LeftButton);
         clickNamed(d, "twoArrows");
     },
     [](KwFigure *f) {
         const KwEditDataAngle &r = static_cast<KwFigAngleMark *>(f)->style();
         return QStringLiteral("%1 %2").arg(r.markType()).arg(r.arcArrows());
     }},
    {"marked point", "KwAnnotatedPointProperties",
     [](KwDraw *w) { return placed(w, 27, {QPoint(300, 300), QPoint(330, 280)}); },
     [](QDialog *d) {
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("text")), QStringLiteral("Q"));
         clickNamed(d, "textPlain");
     },
     [](KwFigure *f) { return static_cast<KwFigAnnotatedPoint *>(f)->style().text(); }},
    {"full protractor", "KwProtractorProperties",
     [](KwDraw *w) { return byTool(w, 51, QPoint(350, 350), QPoint(500, 350)); },
     [](QDialog *d) {
         // Picks whichever direction is not set yet. Clicking the radio button that is already
         // checked would change nothing, and the test would fail for want of a difference.
         auto *other = d->findChild<QRadioButton *>(QStringLiteral("clockwise"));
         QTEST_ASSERT(other);
         clickNamed(d, other->isChecked() ? "antiClockwise" : "clockwise");
     },
     [](KwFigure *f) {
         return QString::number(static_cast<KwFigProtractor360 *>(f)->style().antiClockwise());
     }},
    {"number line", "KwNumberLineProperties",
     [](KwDraw *w) { return byTool(w, 59, QPoint(150, 300), QPoint(650, 400)); },
     [](QDialog *d) {
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("max")), QStringLiteral("20"));
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("function_1")), QStringLiteral("-2 <= x < 3"));
     },
     [](KwFigure *f) {
         const KwEditDataNumberLine &r = static_cast<KwFigNumberLine *>(f)->style();
         return r.max() + QLatin1Char(' ') + r.entered(0);
     }},
    {"line", "KwLineProperties",
     [](KwDraw *w) { return byTool(w, 1, QPoint(300, 400), QPoint(420, 310)); },
     [](QDialog *d) {
         // The drawn line runs 120 pixels right and 90 up, an angle of about 36.87 degrees, so
         // typing 90 is certain to alter it.
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("length")), QStringLiteral("3cm"));
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("angle")), QStringLiteral("90"));
         auto *arrow = d->findChild<QComboBox *>(QStringLiteral("endArrow"));
         // The arrowhead is not part of the text compared below; it makes itself felt only in the
         // picture comparison.
         QTEST_ASSERT(arrow && arrow->count() > 1);
         arrow->setCurrentIndex(1);
     },
     [](KwFigure *f) {
         return f->variableValue(QStringLiteral("$length")) + QLatin1Char(' ')
             + f->variableValue(QStringLiteral("$angle"));
     }},
    {"ray", "KwLineProperties",
     [](KwDraw *w) {
         byTool(w, 3, QPoint(300, 400), QPoint(420, 310));
         // The ray takes a third point after the drag. It lies one more step of 120 right and 90
         // up from (420, 310), so it is on the line already drawn.
         clickAt(w->drawCollection(), QPoint(540, 220));
         return lastFigure(pageOf(w));
     },
     [](QDialog *d) {
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("length")), QStringLiteral("2cm"));
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("angle")), QStringLiteral("150"));
     },
     [](KwFigure *f) {
         // The points are included so that Undo has to restore the ray's third point too, and not
         // just its length and angle.
         return f->variableValue(QStringLiteral("$length")) + QLatin1Char(' ')
             + f->variableValue(QStringLiteral("$angle")) + QLatin1Char(' ') + pointsText(f);
     }},
    {"unit circle", "KwUnitCircleProperties",
     [](KwDraw *w) { return byTool(w, 61, QPoint(350, 300), QPoint(470, 300)); },
     [](QDialog *d) {
         // An angle entered as an expression in pi instead of a plain number; 2pi/3 is 120
         // degrees.
         typeInto(d->findChild<QLineEdit *>(QStringLiteral("angle")), QStringLiteral("2pi/3"));
     },
     [](KwFigure *f) {
         return static_cast<KwFigUnitCircle *>(f)->style().angle() + QLatin1Char(' ') + pointsText(f);
     }},
};

// There is no range check: the index has to come from the data function that counts this same
// table.
const DialogCase &dialogCase(int index)
{
    return cases[index];
}

// Clearing the selection keeps two pictures from differing merely by what was selected. It also
// means a test must select the figure again before it next opens the dialog.
QImage shown(KwDrawWidget *page, QWidget *widget)
{
    page->clearSelection();
    widget->repaint();
    return widget->grab().toImage();
}

} // namespace

void TestDrawFigureDialogs::cancelOkUndo_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(sizeof cases / sizeof cases[0]); ++i)
        QTest::newRow(cases[i].name) << i;
}

void TestDrawFigureDialogs::cancelOkUndo()
{
    QFETCH(int, index);
    const DialogCase &c = dialogCase(index);
    auto window = makeWindow();
    // The drags use fixed widget pixels, up to 650 across in the table, so the window gets a fixed
    // size large enough to hold them.
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigure *figure = c.make(window.get());
    QVERIFY(figure);
    QVERIFY(figure->hasPropertiesDialog());
    page->setTool(0);
    const QString before = c.value(figure);
    const QImage pictureBefore = shown(page, widget);
    // Without ink in the first picture, two blank grabs would compare equal and the Cancel check
    // would prove nothing.
    QVERIFY(!KwTest::inkBox(pictureBefore, QRect(QPoint(0, 0), pictureBefore.size())).isEmpty());

    m_dialogs.shown.clear();
    m_dialogs.change = c.change;
    // The first pass makes the same changes as the second and then cancels, so there is something
    // for Cancel to throw away.
    m_dialogs.pressOk = false;
    page->setSelection({figure});
    page->editFigureProperties();
    QCOMPARE(m_dialogs.shown, QStringList{QString::fromLatin1(c.dialog)});
    QCOMPARE(c.value(figure), before);
    QVERIFY(shown(page, widget) == pictureBefore);

    m_dialogs.pressOk = true;
    // Taking the picture cleared the selection, so the figure is selected again for the second
    // pass.
    page->setSelection({figure});
    page->editFigureProperties();
    m_dialogs.change = nullptr;
    const QString after = c.value(figure);
    // Guards the table itself: a change that happens to match the drawn value would make the Undo
    // and Redo checks empty.
    QVERIFY2(after != before, qPrintable(after));
    const QImage pictureAfter = shown(page, widget);
    KwTest::saveImage(pictureAfter, QStringLiteral("drawfiguredialogs-") + QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY(pictureAfter != pictureBefore);

    // A single Undo has to take back everything the dialog changed, so OK must record one step.
    // The same figure pointer is read afterwards, which needs Undo and Redo to work on the object
    // in place.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(c.value(figure), before);
    QVERIFY(shown(page, widget) == pictureBefore);
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(c.value(figure), after);
    QVERIFY(shown(page, widget) == pictureAfter);
}

void TestDrawFigureDialogs::lineOkKeepsItsLinkedEnd_data()
{
    QTest::addColumn<int>("linkedEnd");
    // 0 leaves the dialog untouched, 1 picks another arrowhead, 2 tabs out of the length field
    // without typing.
    QTest::addColumn<int>("change");
    QTest::newRow("end on the centre, OK at once") << 1 << 0;
    QTest::newRow("end on the centre, arrowhead changed") << 1 << 1;
    QTest::newRow("end on the centre, length passed through") << 1 << 2;
    QTest::newRow("start on the centre, OK at once") << 0 << 0;
}

// A line snapped onto a circle's centre, its dialog OK'd with no length or angle typed:
// both ends stay exactly where they were and the snapped one still goes with the circle.
void TestDrawFigureDialogs::lineOkKeepsItsLinkedEnd()
{
    QFETCH(int, linkedEnd);
    QFETCH(int, change);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigure *circle = byTool(window.get(), 8, QPoint(300, 300), QPoint(380, 300));
    QVERIFY(circle);
    // The line is aimed about 3.6 pixels off the centre, so the two points can coincide only if
    // drawing snapped the end.
    const QPoint centre = page->toWidget(circle->controlPoints().position(0)) + QPoint(2, -3);
    const QPoint free(613, 471);
    // The drag's first position becomes control point 0 and its last one point 1, so swapping them
    // decides which end is linked.
    KwFigure *line = linkedEnd == 1 ? byTool(window.get(), 1, free, centre) : byTool(window.get(), 1, centre, free);
    QVERIFY(line && line != circle);
    // Confirms the link before the dialog opens; otherwise a line that was never linked would fail
    // later with a misleading message.
    QCOMPARE(line->controlPoints().at(linkedEnd).dependency().parentID1(), int(circle->uniqueId()));
    QVERIFY(
        (line->controlPoints().position(linkedEnd) - circle->controlPoints().position(0)).length()
        < 1e-9);
    const KwVector start = line->controlPoints().position(0);
    const KwVector end = line->controlPoints().position(1);
    // A copy, not a reference, so it still holds the link as it was before the dialog.
    const GADDependency link = line->controlPoints().at(linkedEnd).dependency();

    page->setTool(0);
    m_dialogs.shown.clear();
    m_dialogs.pressOk = true;
    m_dialogs.change = [change](QDialog *d) {
        if (change == 1) {
            auto *arrow = d->findChild<QComboBox *>(QStringLiteral("endArrow"));
            QTEST_ASSERT(arrow && arrow->count() > 1);
            // Takes index 1 unless that is already chosen, and then 2, so that the selection
            // really changes.
            arrow->setCurrentIndex(arrow->currentIndex() == 1 ? 2 : 1);
        } else if (change == 2) {
            auto *length = d->findChild<QLineEdit *>(QStringLiteral("length"));
            QTEST_ASSERT(length);
            // Focus passes through the field with no edit. The length shown there must not be
            // written back, since even a small rounding would move an end.
            length->setFocus();
            QTest::keyClick(length, Qt::Key_Tab);
        }
    };
    page->setSelection({line});
    page->editFigureProperties();
    m_dialogs.change = nullptr;
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwLineProperties")});
    // Page units run 1000 to the centimetre, as the numbers test shows, so this limit catches a
    // length or angle that went through rounded text.
    QVERIFY2((line->controlPoints().position(0) - start).length() < 1e-6, "the start moved");
    QVERIFY2((line->controlPoints().position(1) - end).length() < 1e-6, "the end moved");
    QCOMPARE(line->controlPoints().at(linkedEnd).dependency().level(), link.level());
    QCOMPARE(line->controlPoints().at(linkedEnd).dependency().parentID1(), int(circle->uniqueId()));

    // Dragged by its rim, the circle takes the snapped end along.
    const KwVector radius =
        circle->controlPoints().position(1) - circle->controlPoints().position(0);
    // Turning the radius vector a quarter gives a point on the rim away from the circle's own
    // control point. A radius of (r, 0) becomes (0, r), the lowest point, as y grows downward;
    // dragging there moves the circle instead of that control point.
    const QPoint rim =
        page->toWidget(circle->controlPoints().position(0) + KwVector(-radius.y, radius.x));
    drag(widget, rim, rim + QPoint(-60, 90));
    // Makes sure the drag took hold of the circle and not of the line.
    QCOMPARE(page->selection().size(), 1);
    QCOMPARE(page->selection().at(0), circle);
    // Without a clear move of the circle, the check that the line followed would pass even with
    // the link lost.
    QVERIFY((circle->controlPoints().position(0) - (linkedEnd == 1 ? end : start)).length() > 100);
    QVERIFY2(
        (line->controlPoints().position(linkedEnd) - circle->controlPoints().position(0)).length()
            < 1.0,
        "the snapped end stayed behind");
}

void TestDrawFigureDialogs::lineTypedAngle_data()
{
    // The number serves both as the tool to choose and as the type the finished figure must have.
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("typed");
    // Counted anticlockwise from the rightward direction; not used in rows that are refused.
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("refused");
    QTest::newRow("segment, 30") << 1 << QStringLiteral("30") << 30.0 << false;
    QTest::newRow("segment, 135 with the sign") << 1 << QStringLiteral("135\u00b0") << 135.0 << false;
    QTest::newRow("segment, words") << 1 << QStringLiteral("steep") << 0.0 << true;
    QTest::newRow("segment, emptied") << 1 << QString() << 0.0 << false;
    QTest::newRow("ray, 60") << 3 << QStringLiteral("60") << 60.0 << false;
    QTest::newRow("ray, words") << 3 << QStringLiteral("up") << 0.0 << true;
    QTest::newRow("extended line, words") << 72 << QStringLiteral("x") << 0.0 << true;
}

// An angle typed into the line's dialog turns the line about its start, keeping its
// length; an emptied field turns it to 0 degrees, never to an arbitrary direction. A text
// without a number is refused by OK in words, and the line stays as it was.
void TestDrawFigureDialogs::lineTypedAngle()
{
    QFETCH(int, tool);
    QFETCH(QString, typed);
    QFETCH(double, degrees);
    QFETCH(bool, refused);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    byTool(window.get(), tool, QPoint(300, 400), QPoint(420, 310));
    // The extra points continue the drag's own step of (120, -90): (540, 220) lies one step beyond
    // the end and (180, 490) one step before the start. All points are therefore on one line.
    if (tool == 3 || tool == 72)
        clickAt(widget, QPoint(540, 220));
    if (tool == 72)
        clickAt(widget, QPoint(180, 490));
    KwFigure *line = lastFigure(page);
    QVERIFY(line);
    QCOMPARE(line->type(), tool);
    const KwVector start = line->controlPoints().position(0);
    const double length = (line->controlPoints().position(1) - start).length();
    page->setTool(0);

    m_dialogs.pressOk = true;
    m_dialogs.change = [&](QDialog *d) {
        auto *angle = d->findChild<QLineEdit *>(QStringLiteral("angle"));
        typeInto(angle, typed);
        // Typing an empty text sends no keys, so the old angle is still there and selected; Delete
        // removes it.
        if (typed.isEmpty())
            QTest::keyClick(angle, Qt::Key_Delete);
    };
    const KwVector drawnEnd = line->controlPoints().position(1);
    m_dialogs.messages.clear();
    page->setSelection({line});
    page->editFigureProperties();
    // The rows that are accepted must bring up no message at all, not even for the emptied field.
    QCOMPARE(m_dialogs.messages.size(), refused ? 1 : 0);
    if (refused) {
        QVERIFY((line->controlPoints().position(1) - drawnEnd).length() < 1e-6);
        return;
    }

    const double theta = degrees * M_PI / 180.0;
    // The sine is negated because y grows downward on the page. For 135 degrees the direction is
    // about (-0.707, -0.707), up and to the left.
    const KwVector expected = start + KwVector(std::cos(theta), -std::sin(theta)) * length;
    const KwVector end = line->controlPoints().position(1);
    QVERIFY2((line->controlPoints().position(0) - start).length() < 1e-6, "the start moved");
    QVERIFY2((end - expected).length() < 1.0,
             qPrintable(QStringLiteral("(%1, %2)").arg(end.x).arg(end.y)));
    // The figure's far points go along on the same line.
    for (int i = 2; i < line->controlPoints().size(); ++i) {
        // The sum tested next is the distance from the line through the start at the typed angle.
        // A point at distance t along it is t(cos, -sin), which gives t(cos sin - sin cos) = 0;
        // points on either side of the start pass.
        const KwVector far = line->controlPoints().position(i) - start;
        QVERIFY2(std::fabs(far.x * std::sin(theta) + far.y * std::cos(theta)) < 1.0,
                 qPrintable(QString::number(i)));
    }

    // Opened again, the dialog shows the angle the line now has.
    QString shownAngle;
    // Cancel, so that looking at the angle cannot alter the line.
    m_dialogs.pressOk = false;
    m_dialogs.change = [&](QDialog *d) {
        shownAngle = d->findChild<QLineEdit *>(QStringLiteral("angle"))->text();
    };
    page->setSelection({line});
    page->editFigureProperties();
    m_dialogs.change = nullptr;
    const QString sign = QString(QChar(0x00B0));
    // QString::number drops trailing zeros, so 30.0 is expected as "30" followed by the degree
    // sign.
    QCOMPARE(shownAngle, QString::number(degrees) + sign);
    KwTest::saveImage(shown(page, widget), pictureName("drawfiguredialogs-typed-angle-"));
}

// The smooth line's dialog asked for on its curve adds a point there, asked for on a
// control point deletes it; each is one undo step. Deleting down to the last points
// leaves a page that still paints.
void TestDrawFigureDialogs::smoothLineAddAndDeletePoints()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // Drawn by hand along an arch.
    window->chooseTool(39);
    const QPoint from(200, 320);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    // The height 400t(1 - t) peaks at 100 pixels for t = 1/2, putting the top at (350, 220). The
    // last step lands on (500, 320), where the button is released.
    for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0;
        moveTo(widget, QPoint(200 + int(300 * t), 320 - int(400 * t * (1 - t))), Qt::LeftButton);
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(500, 320));
    KwFigure *curve = lastFigure(page);
    QVERIFY(qobject_cast<KwFigSmoothLine *>(curve));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    widget->repaint();
    auto count = [curve] { return int(curve->controlPointCount()); };
    const int drawn = count();
    // Control points 1 and 2 are read further down, so at least three are needed.
    QVERIFY2(drawn >= 3, qPrintable(QString::number(drawn)));

    QString caption;
    m_dialogs.pressOk = true;
    m_dialogs.change = [&](QDialog *d) {
        // The caption is read before the click, as it tells which of the two actions the dialog
        // offers for the place that was clicked.
        caption = d->findChild<QPushButton *>(QStringLiteral("controlPoint"))->text();
        clickNamed(d, "controlPoint");
    };
    // On the curve, away from its points.
    const int between = (page->toWidget(curve->controlPoints().position(1)).x()
                         + page->toWidget(curve->controlPoints().position(2)).x()) / 2;
    QPoint onCurveWidget;
    // Scans down the column midway between points 1 and 2 until the curve is within 30 page units,
    // then goes one pixel further in from the edge of that range. A null point stands for not
    // found, which a hit cannot produce because y starts at 100.
    for (int y = 100; y < 400 && onCurveWidget.isNull(); ++y) {
        if (curve->Near(pagePoint(page, QPoint(between, y)), 30))
            onCurveWidget = QPoint(between, y + 1);
    }
    QVERIFY(!onCurveWidget.isNull());
    const KwVector onCurve = pagePoint(page, onCurveWidget);
    rightClickMenuEntry(widget, onCurveWidget, QStringLiteral("Edit Properties..."));
    QCOMPARE(caption, QStringLiteral("Add Point"));
    QCOMPARE(count(), drawn + 1);
    bool placedThere = false;
    // Searches all points, so nothing is assumed about where in the order the new one is inserted.
    // The limit of 100 units is a millimetre.
    for (int i = 0; i < count(); ++i)
        placedThere = placedThere || (curve->controlPoints().position(i) - onCurve).length() < 100;
    QVERIFY2(placedThere, qPrintable(pointsText(curve)));
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(count(), drawn);
    // Redo puts the added point back, so the deletions below start from drawn + 1 points.
    window->action(KwMainWindow::EditRedo)->trigger();
    QCOMPARE(count(), drawn + 1);
    const QImage withPoint = shown(page, widget);
    KwTest::saveImage(withPoint, QStringLiteral("drawfiguredialogs-smooth-line-added"));
    QVERIFY(!KwTest::inkBox(withPoint, QRect(onCurveWidget - QPoint(4, 4), QSize(9, 9))).isEmpty());

    // Deleting points one after another, each asked for on the first control point.
    for (int left = drawn; left >= 1; --left) {
        // Emptied on each round, so a dialog that failed to open is not hidden by the caption of
        // the previous one.
        caption.clear();
        rightClickMenuEntry(widget, page->toWidget(curve->controlPoints().position(0)),
                            QStringLiteral("Edit Properties..."));
        QCOMPARE(caption, QStringLiteral("Delete Point"));
        // left is the count expected after the deletion. With 3 points drawn and one added, it
        // goes 3, 2, 1 and the curve ends with a single point.
        QCOMPARE(count(), left);
        widget->repaint();
    }
    const QImage deleted = shown(page, widget);
    KwTest::saveImage(deleted, QStringLiteral("drawfiguredialogs-smooth-line-deleted"));
    // The arch is gone from the picture.
    QVERIFY(KwTest::inkBox(deleted, QRect(onCurveWidget - QPoint(4, 4), QSize(9, 9))).isEmpty());
    m_dialogs.change = nullptr;
    // Takes back the deletions one by one, so the count climbs from 2 to drawn + 1; two deletions
    // merged into one step would skip a number.
    for (int left = 2; left <= drawn + 1; ++left) {
        window->action(KwMainWindow::EditUndo)->trigger();
        QCOMPARE(count(), left);
    }
}

void TestDrawFigureDialogs::lineByNumbers_data()
{
    // Tool 4 reads the two texts as x and y, tool 5 as length and angle.
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("ok");
    // Where the end goes from the start, in centimetres with y upward; empty when the
    // line stays as drawn.
    QTest::addColumn<QPointF>("offset");
    // OK refuses a number it cannot read, naming the field: the line stays as drawn.
    QTest::addColumn<bool>("refused");
    QTest::newRow("rise and run 3, 4") << 4 << "3" << "4cm" << true << QPointF(3, 4) << false;
    // Millimetres are converted to the centimetres of the offset: -25mm is -2.5 and 10mm is 1. A
    // number without a unit counts as centimetres.
    QTest::newRow("rise and run in millimetres") << 4 << "-25mm" << "10mm" << true << QPointF(-2.5, 1) << false;
    QTest::newRow("rise and run cancelled") << 4 << "3" << "4" << false << QPointF() << false;
    // The cosine of 36.87 degrees is 0.8 and the sine 0.6, so a length of 5 gives 4 across and 3
    // up.
    QTest::newRow("length and angle") << 5 << "5cm" << "36.87" << true << QPointF(4, 3) << false;
    QTest::newRow("length and angle 270") << 5 << "2" << "270" << true << QPointF(0, -2) << false;
    QTest::newRow("length and angle with the sign") << 5 << "2" << "90\u00b0" << true << QPointF(0, 2) << false;
    QTest::newRow("length and a word for the angle") << 5 << "4cm" << "north" << true << QPointF() << true;
    QTest::newRow("a length of two points") << 4 << "5.2.5cm" << "1" << true << QPointF() << true;
    QTest::newRow("length and angle cancelled") << 5 << "5" << "30" << false << QPointF() << false;
}

// The two lines given by numbers: the dialog opens on the drawn line's values, and the
// typed values place the end; Cancel keeps the line as drawn, of its own type.
void TestDrawFigureDialogs::lineByNumbers()
{
    QFETCH(int, tool);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, ok);
    QFETCH(QPointF, offset);
    QFETCH(bool, refused);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QStringList captions;
    m_dialogs.shown.clear();
    m_dialogs.messages.clear();
    m_dialogs.pressOk = ok;
    m_dialogs.change = [&](QDialog *d) {
        captions << d->windowTitle() << d->findChild<QLabel *>(QStringLiteral("label"))->text()
                 << d->findChild<QLabel *>(QStringLiteral("label_2"))->text();
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("param1")), first);
        typeInto(d->findChild<QLineEdit *>(QStringLiteral("param2")), second);
    };
    // The dialog opens during this drag, not through a menu, so the button, the callback and the
    // cleared lists have to be in place before it.
    byTool(window.get(), tool, QPoint(300, 400), QPoint(420, 310));
    m_dialogs.change = nullptr;
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwLinePropertiesCartesian")});
    // An exact match of the three texts also shows that the callback ran just once.
    QCOMPARE(captions, (QStringList{QStringLiteral("Enter Line Properties"),
                                    tool == 4 ? QStringLiteral("x") : QStringLiteral("Length"),
                                    tool == 4 ? QStringLiteral("y") : QStringLiteral("Angle")}));
    QCOMPARE(m_dialogs.messages.size(), refused ? 1 : 0);
    if (!ok || refused) {
        QCOMPARE(page->figures().size(), 1);
        KwFigure *drawn = page->figures().at(0);
        QCOMPARE(drawn->type(), tool);
        // Allows 400 units, or 4 mm, between the end and the place where the drag stopped.
        QVERIFY((drawn->controlPoints().position(1) - pagePoint(page, QPoint(420, 310))).length() < 400);
        return;
    }
    QCOMPARE(page->figures().size(), 1);
    KwFigure *line = page->figures().at(0);
    // After OK the figure has type 1, the same as a line from tool 1, rather than the type of the
    // tool that drew it. It is therefore fetched from the page anew.
    QCOMPARE(line->type(), 1);
    const KwVector d = line->controlPoints().position(1) - line->controlPoints().position(0);
    // Converts centimetres to page units and flips y: the offset (-2.5, 1) is expected as (-2500,
    // -1000).
    QVERIFY2((d - KwVector(offset.x() * 1000, -offset.y() * 1000)).length() < 1.0,
             qPrintable(QStringLiteral("(%1, %2)").arg(d.x).arg(d.y)));
    const QImage picture = shown(page, window->drawCollection());
    KwTest::saveImage(picture, pictureName("drawfiguredialogs-by-numbers-"));
    // Drawn where the numbers put it: ink at the far end.
    const QPoint end = page->toWidget(line->controlPoints().position(1));
    QVERIFY(!KwTest::inkBox(picture, QRect(end - QPoint(3, 3), QSize(7, 7))).isEmpty());
}

KW_TEST_MAIN(TestDrawFigureDialogs)
#include "tst_drawfiguredialogs.moc"
