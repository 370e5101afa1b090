/*
 * Drives a triangle's properties dialog through real widgets, using mouse and key events, and
 * checks what its six fields show and what the figure becomes afterwards. A KwDialogs subclass,
 * installed for the whole run, catches the dialog when the figure asks for it, runs the current
 * test's step on it and closes it with a button, so editPropertiesAt comes back with the whole
 * exchange finished. A test therefore sets step and accept beforehand, directly or through open().
 * The helpers find widgets by object name and read the six fields as one string, which lets a
 * single comparison cover a whole solution.
 */
#include "kwtest.h"
#include "kwtestcompare.h"

#include "figures/dialogs/kwtriangleproperties.h"
#include "figures/polygons/kwfigtriangle.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwlinemidcombo.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <cmath>
#include <functional>

namespace {

// Object names of the six line edits. The index is the field number used throughout: 0 to 2 are
// the angles A, B, C and 3 to 5 the sides a, b, c, each side facing the angle three places before
// it.
const char *const fieldNames[6] = {"angle_1", "angle_2", "angle_3", "side_1", "side_2", "side_3"};

// Shows each dialog, lets the step drive it, then clicks OK or Cancel.
class DrivenDialogs : public KwDialogs
{
public:
    // Runs after the dialog is on screen and before the button is clicked; an empty function
    // leaves the dialog untouched.
    std::function<void(QDialog *)> step;
    bool accept = true;

    // Works without a nested event loop: the dialog is shown, the events are delivered directly,
    // and the result is read once the button's click has been handled. If the window never gets
    // exposed, step is not run, which open() notices because its counter stays at 0.
    int exec(QDialog *dialog) override
    {
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        if (step)
            step(dialog);
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Ends the run here if the button box was renamed, instead of going on with a null
        // pointer.
        QTEST_ASSERT(box);
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        return dialog->result();
    }
};

// Expects i from 0 to 5 and does not check it. The result is never null, since a missing field
// aborts the run.
QLineEdit *field(QWidget *dialog, int i)
{
    auto *f = dialog->findChild<QLineEdit *>(QLatin1String(fieldNames[i]));
    QTEST_ASSERT(f);
    return f;
}

// Types a value into a field and finishes it with Tab, as a user does.
void type(QWidget *dialog, int i, const QString &text)
{
    QLineEdit *f = field(dialog, i);
    f->setFocus();
    f->selectAll();
    // The explicit Delete matters for an empty text: keyClicks would then send nothing, and the
    // selected old value would remain in the field.
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
    // Leaving the field is what finishes the entry, so the dialog has dealt with this value before
    // the next one is typed.
    QTest::keyClick(f, Qt::Key_Tab);
}

// Joins the texts in field order. For example, "90 36.87 53.13 5 3 4" reads A = 90, B = 36.87, C =
// 53.13, a = 5, b = 3, c = 4.
QString shown(QWidget *dialog)
{
    QStringList texts;
    for (int i = 0; i < 6; ++i)
        texts << field(dialog, i)->text();
    return texts.join(QLatin1Char(' '));
}

// Which fields are editable: a letter per field, "-" for a locked one (AaBbCc order: angles
// then sides).
QString editable(QWidget *dialog)
{
    QString s;
    // Indexes the string literal as a character array, so a field's letter depends on its position
    // alone: with the angles locked and the sides open the result is "---abc".
    for (int i = 0; i < 6; ++i)
        s += field(dialog, i)->isEnabled() ? QLatin1Char("ABCabc"[i]) : QLatin1Char('-');
    return s;
}

// Control points 0, 1 and 2 are the vertices A, B and C, in hundredths of a millimetre, so 4000 is
// 4 cm. The two updates come after all three points are set, so the measures belong to the
// finished triangle and not to a half-moved one.
void placeTriangle(KwFigTriangle &t, const KwVector &a, const KwVector &b, const KwVector &c)
{
    t.setControlPointPosition(0, a);
    t.setControlPointPosition(1, b);
    t.setControlPointPosition(2, c);
    t.updateMappedPoints();
    t.UpdateGeometryInfo();
}

void click(QWidget *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    QTEST_ASSERT(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// The triangle dialog driven as a user drives it: measures from the figure in the
// measuring unit, solving at each finished field, fields locked by the solution, spinning
// the labels, Reset, and the figure rebuilt from vertex A on OK.
class TestTriangleProperties : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    // The registered pointer refers to a member of this object, so it is withdrawn before the
    // object is destroyed.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // Qt Test calls this before every test function and again before every data row, so no setting
    // or step leaks from one to the next.
    void init()
    {
        QSettings().clear();
        QSettings().setValue(QStringLiteral("Measurement/Length"), 2); // centimetres
        // Assigning in place keeps the address registered in initTestCase while emptying step and
        // putting accept back to true. Tests that set only step rely on that true to get OK.
        m_dialogs = DrivenDialogs();
    }

    void opensOnTheFigure();
    void solvedAsEachFieldIsFinished_data();
    void solvedAsEachFieldIsFinished();
    void clearingAFieldUnlocksAll();
    void spinCoordinates();
    void okAfterResetLaysOutFromA();
    void noTriangleLeavesTheFigure();
    void okWithoutTypingKeepsTheTriangle_data();
    void okWithoutTypingKeepsTheTriangle();
    void edgeStyle();

private:
    // Opens the triangle's dialog as the page does, asked at point (away from every edge
    // unless given), lets step drive it and closes it with OK or Cancel.
    void open(KwFigTriangle &t, const std::function<void(QDialog *)> &step, bool accept,
              const QPoint &point = QPoint(-100000, -100000))
    {
        // Counts how often the dialog came up. It is raised before the type check, so a dialog of
        // the wrong class is reported by that check and not as a missing dialog.
        int shown = 0;
        m_dialogs.accept = accept;
        m_dialogs.step = [&](QDialog *d) {
            ++shown;
            QVERIFY(qobject_cast<KwTriangleProperties *>(d));
            step(d);
        };
        t.editPropertiesAt(point);
        // A failed QVERIFY inside the lambda leaves only the lambda, so this check in the calling
        // function is what catches a dialog that was never shown, or was shown twice.
        QCOMPARE(shown, 1);
    }

    DrivenDialogs m_dialogs;
};

// With A at the origin, B 4 cm to the right and C 3 cm along y, the side facing A is BC = sqrt(16
// + 9) = 5, then b = CA = 3 and c = AB = 4.
void TestTriangleProperties::opensOnTheFigure()
{
    KwFigTriangle t;
    placeTriangle(t, KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    open(t, [](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Triangle Properties"));
        QCOMPARE(shown(dialog), QStringLiteral("90 36.87 53.13 5 3 4"));
        // The figure opens as a solution from three sides: the sides can be edited and the angles
        // derived from them are locked.
        QCOMPARE(editable(dialog), QStringLiteral("---abc"));
        QVERIFY(dialog->findChild<QPushButton *>(QStringLiteral("spinCoordinates")));
    }, false);
    // In millimetres the sides show ten times longer.
    QSettings().setValue(QStringLiteral("Measurement/Length"), 1);
    open(t, [](QDialog *mm) { QCOMPARE(shown(mm), QStringLiteral("90 36.87 53.13 50 30 40")); }, false);
}

void TestTriangleProperties::solvedAsEachFieldIsFinished_data()
{
    // Entries come in pairs, so {"0", "30", "4", "4"} types 30 into angle A and then 4 into side
    // b. The values column is only a prefix of the expected text: "30 " checks no more than the
    // first field.
    QTest::addColumn<QStringList>("entries"); // field index and text, in typing order
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("open");
    QTest::newRow("three sides") << QStringList{"3", "3", "4", "4", "5", "5"} << "36.87 53.13 90 3 4 5"
                                 << "---abc";
    QTest::newRow("two sides and the included angle") << QStringList{"0", "30", "4", "4", "5", "5"}
                                                      << "30 " << "A---bc";
    // sin B = 3 sin 30 / 5 = 0.3 gives B = 17.46; the supplement 162.54 does not fit beside 30
    // degrees.
    QTest::newRow("side side angle, one triangle") << QStringList{"0", "30", "3", "5", "4", "3"}
                                                   << "30 17.46 " << "A--ab-";
    // sin B = 5 sin 30 / 3 = 0.833 gives 56.44 or 123.56. Both fit beside 30 degrees, so nothing
    // is filled in and nothing is locked.
    QTest::newRow("side side angle, two triangles") << QStringList{"0", "30", "3", "3", "4", "5"}
                                                    << "30 0 0 3 5 0" << "ABCabc";
    QTest::newRow("side side angle, isosceles") << QStringList{"0", "30", "3", "5", "4", "5"}
                                                << "30 30 120 5 5 8.66" << "A--ab-";
    QTest::newRow("side side angle, obtuse angle facing the shorter side")
        << QStringList{"0", "100", "3", "8", "4", "8.1"} << "100 0 0 8 8.1 0" << "ABCabc";
    QTest::newRow("included angle beyond 180") << QStringList{"0", "200", "4", "4", "5", "5"}
                                               << "200 0 0 0 4 5" << "ABCabc";
    // 1 + 2 = 3 leaves the triangle flat: the typed sides stay, the angles read 0 and every field
    // stays open.
    QTest::newRow("no triangle from 1, 2, 3") << QStringList{"3", "1", "4", "2", "5", "3"} << "0 0 0 1 2 3"
                                              << "ABCabc";
    // Three angles fix the shape but not the size, so the sides remain 0.
    QTest::newRow("three angles") << QStringList{"0", "60", "1", "60", "2", "60"} << "60 60 60 0 0 0"
                                  << "ABCabc";
}

void TestTriangleProperties::solvedAsEachFieldIsFinished()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, values);
    QFETCH(QString, open);
    KwFigTriangle t;
    placeTriangle(t, KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    // The fetched string named open hides the method of that name, hence the explicit this.
    this->open(t, [&](QDialog *dialog) {
        click(dialog, "reset");
        // Reset has to clear the measures taken from the figure first; otherwise they would count
        // alongside the typed entries.
        QCOMPARE(shown(dialog), QStringLiteral("0 0 0 0 0 0"));
        QCOMPARE(editable(dialog), QStringLiteral("ABCabc"));
        for (int i = 0; i + 1 < entries.size(); i += 2)
            type(dialog, entries[i].toInt(), entries[i + 1]);
        QVERIFY2(shown(dialog).startsWith(values), qPrintable(shown(dialog)));
        QCOMPARE(editable(dialog), open);
    }, false);
}

void TestTriangleProperties::clearingAFieldUnlocksAll()
{
    KwFigTriangle t;
    placeTriangle(t, KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    open(t, [](QDialog *dialog) {
        // An emptied side b reads as 0. With only a = 5 and c = 4 left the angles cannot be
        // derived, so they fall to 0 and are unlocked.
        type(dialog, 4, QString());
        QCOMPARE(editable(dialog), QStringLiteral("ABCabc"));
        QCOMPARE(shown(dialog), QStringLiteral("0 0 0 5 0 4"));
    }, false);
}

void TestTriangleProperties::spinCoordinates()
{
    KwFigTriangle t;
    placeTriangle(t, KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    open(t, [](QDialog *dialog) {
        click(dialog, "reset");
        type(dialog, 3, QStringLiteral("3"));
        type(dialog, 4, QStringLiteral("4"));
        type(dialog, 5, QStringLiteral("5"));
        const QString first = shown(dialog);
        click(dialog, "spinCoordinates");
        // Each label takes the value of the next one: A gets the old B (53.13), B the old C (90)
        // and C the old A (36.87), and the sides 3 4 5 become 4 5 3.
        QCOMPARE(shown(dialog), QStringLiteral("53.13 90 36.87 4 5 3"));
        QCOMPARE(editable(dialog), QStringLiteral("---abc"));
        // Two more turns make three in all, a full cycle, so the first reading has to return
        // exactly.
        click(dialog, "spinCoordinates");
        click(dialog, "spinCoordinates");
        QCOMPARE(shown(dialog), first);
    }, false);
}

void TestTriangleProperties::okAfterResetLaysOutFromA()
{
    KwFigTriangle t;
    placeTriangle(t, KwVector(1000, 2000), KwVector(1500, 4000), KwVector(3000, 2500));
    m_dialogs.step = [](QDialog *d) {
        click(d, "reset");
        type(d, 0, QStringLiteral("30"));
        type(d, 4, QStringLiteral("4"));
        type(d, 5, QStringLiteral("5"));
    };
    t.editPropertiesAt(QPoint(-100000, -100000));
    // A stays; C = A + (b, 0), B = A + (c cos A, -c sin A), in hundredths of a mm.
    const double angle = 30 / 57.29577951;
    QVERIFY(KwTest::samePoint(t.controlPoints().position(0), KwVector(1000, 2000)));
    QVERIFY2(KwTest::samePoint(t.controlPoints().position(2), KwVector(1000 + 4000, 2000), 1e-6),
             qPrintable(QStringLiteral("%1 %2")
                            .arg(t.controlPoints().position(2).x)
                            .arg(t.controlPoints().position(2).y)));
    QVERIFY(KwTest::samePoint(
        t.controlPoints().position(1),
        KwVector(1000 + 5000 * std::cos(angle), 2000 - 5000 * std::sin(angle)), 1e-3));
}

void TestTriangleProperties::noTriangleLeavesTheFigure()
{
    KwFigTriangle t;
    placeTriangle(t, KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    // accept is still true from init(), so this dialog closes with OK although 1, 2, 3 make no
    // triangle.
    m_dialogs.step = [](QDialog *d) {
        click(d, "reset");
        type(d, 3, QStringLiteral("1"));
        type(d, 4, QStringLiteral("2"));
        type(d, 5, QStringLiteral("3"));
    };
    t.editPropertiesAt(QPoint(-100000, -100000));
    QVERIFY(KwTest::samePoint(t.controlPoints().position(1), KwVector(4000, 0)));
    QVERIFY(KwTest::samePoint(t.controlPoints().position(2), KwVector(0, 3000)));
    // Cancel after a solution leaves it too.
    m_dialogs.accept = false;
    // Sides 5, 3.5 and 4 do form a triangle, so it is Cancel alone that keeps vertex C in place.
    m_dialogs.step = [](QDialog *d) { type(d, 4, QStringLiteral("3.5")); };
    t.editPropertiesAt(QPoint(-100000, -100000));
    QVERIFY(KwTest::samePoint(t.controlPoints().position(2), KwVector(0, 3000)));
}

void TestTriangleProperties::okWithoutTypingKeepsTheTriangle_data()
{
    // Indices may repeat: {3, 4, 5, 3} comes back to the first side after passing through the
    // others.
    QTest::addColumn<QList<int>>("visited"); // fields given the focus in turn, none typed into
    QTest::newRow("OK at once") << QList<int>{};
    QTest::newRow("side a left") << QList<int>{3};
    QTest::newRow("every side left") << QList<int>{3, 4, 5, 3};
}

// The fields show the measures to two decimals: a field the user only passes through is no
// entry, so OK lays out the triangle as it was, not one with its sides rounded.
void TestTriangleProperties::okWithoutTypingKeepsTheTriangle()
{
    QFETCH(QList<int>, visited);
    KwFigTriangle t;
    const KwVector a(0, 0), b(8000, 0), c(5500, 5000); // sides 5.5902, 7.4330, 8 cm
    placeTriangle(t, a, b, c);
    // Taken before the dialog opens, as the reference for the comparison after OK.
    const double area = t.triangle().result(KwGRTriangle::Area);
    open(t, [&](QDialog *dialog) {
        // Focus changes reach the fields only in an active window; without this, passing through
        // them would test nothing.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(shown(dialog), QStringLiteral("42.27 63.43 74.29 5.59 7.43 8"));
        for (int i : visited) {
            field(dialog, i)->setFocus();
            QTest::keyClick(field(dialog, i), Qt::Key_Tab);
        }
    }, true);
    const KwVector vertices[3] = {a, b, c};
    // Rounding a side to the shown 5.59 would shift it by about 0.17 units, far above the 1e-6
    // allowed. Comparing positions also shows that the triangle was not turned: laid out flat from
    // A, C would land near (7433, 0).
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(KwTest::samePoint(t.controlPoints().position(i), vertices[i], 1e-6),
                 qPrintable(QStringLiteral("%1: %2 %3")
                                .arg(i)
                                .arg(t.controlPoints().position(i).x)
                                .arg(t.controlPoints().position(i).y)));
    }
    QVERIFY(std::fabs(t.triangle().result(KwGRTriangle::Area) - area) < 1e-9 * area);
}

void TestTriangleProperties::edgeStyle()
{
    KwFigTriangle t;
    placeTriangle(t, KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    // Makes room for edges 0 to 2, so that edge 1 exists before it is read and written back.
    t.editStyle()->resizeEdges(3);
    KwEdgeStyle edge = t.style().edges().at(1);
    // Takes the style value from entry 2 of the combo box, which is why the dialog is expected to
    // show currentIndex 2 below.
    edge.arrowStyle = KwLineMidCombo().itemData(2).toInt();
    edge.arrowSize = 7;
    t.editStyle()->setEdge(1, edge);
    // Asked on edge 1, from B to C.
    open(t, [](QDialog *dialog) {
        // The point asked at, (2000, 1500), is the midpoint of BC, so the dialog has to pick edge
        // 1 and load its size and arrow.
        QCOMPARE(qobject_cast<KwTriangleProperties *>(dialog)->edgeIndex(), 1);
        QCOMPARE(dialog->findChild<QSlider *>(QStringLiteral("midSize"))->value(), 7);
        QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("midArrow"))->currentIndex(), 2);
        dialog->findChild<QCheckBox *>(QStringLiteral("reverseDirection"))->setChecked(true);
        dialog->findChild<QSlider *>(QStringLiteral("midSize"))->setValue(12);
    }, true, QPoint(2000, 1500));
    QCOMPARE(t.style().edges().at(1).arrowSize, 12);
    QVERIFY(t.style().edges().at(1).reverse);
    // No edge clicked: the group keeps the form's state and writes nothing.
    open(t, [](QDialog *dialog) {
        // Asked far from every edge, the slider shows 1 and not the 12 stored on edge 1. Were the
        // group written back on OK, the size checked next would have become 1.
        QCOMPARE(dialog->findChild<QSlider *>(QStringLiteral("midSize"))->value(), 1);
    }, true);
    QCOMPARE(t.style().edges().at(1).arrowSize, 12);
    // OK on the unchanged solution lays the same triangle out again.
    QVERIFY(KwTest::samePoint(t.controlPoints().position(1), KwVector(4000, 0), 1e-6));
    QVERIFY(KwTest::samePoint(t.controlPoints().position(2), KwVector(0, 3000), 1e-6));
}

KW_TEST_MAIN(TestTriangleProperties)
#include "tst_triangleproperties.moc"
