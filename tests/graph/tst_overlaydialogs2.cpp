/*
 * Tests modal property dialogs and a variable panel by operating their real widgets in one thread,
 * without a person or a nested event loop. A Scene builds a small graph and asks its controller to
 * edit an overlay. The controller's dialog arrives at DrivingDialogs::exec, which runs the
 * callback the test stored in m_dialogs and then presses OK or Cancel. The test afterwards
 * compares the overlay's serialized bytes, the undo step count and single getters with what it
 * noted before. The callback and the answer must be set before the edit call, because the dialog
 * has opened and closed by the time that call returns. The variable widget tests need no dialog
 * and work on a KwConstantSet directly.
 */
#include "kwtest.h"
#include "kwteststreams.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwvariablewidget.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/functions/kwfunction5.h"
#include "graph/overlaydialogs/kwgraphrulerproperties.h"
#include "graph/overlaydialogs/kwmarkedpointproperties.h"
#include "graph/overlaydialogs/kwoverlaydialogs.h"
#include "graph/overlaydialogs/kwtableproperties.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "shell/undo/kwundostack.h"
#include "kwtestgraph.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <functional>
#include <memory>

using Drive = std::function<void(QDialog *)>;
// Lets a callback travel as a column of a QTest data table, since addColumn and QFETCH work only
// with types known to the meta-type system.
Q_DECLARE_METATYPE(Drive)

namespace {

// "(x;y)" with the locale's list separator.
QString pointText(const char *x, const char *y)
{
    // Only the list separator follows the locale. The coordinates go in as given, so a fraction is
    // written with a point, as in "-2.5".
    return QStringLiteral("(%1%2%3)").arg(QLatin1String(x), QString(KwLocaleSeparators().listSeparator()), QLatin1String(y));
}

// The data tables carry these as int and the tests cast them back, so no meta-type is needed for
// the enum.
enum Kind { Ruler, Point, Table };

// Runs each dialog shown, lets the test drive its widgets, and answers it.
class DrivingDialogs : public KwDialogs
{
public:
    // Stands in for the modal loop: it shows the dialog, runs the callback while the dialog is
    // open, presses a button and returns at once. When the dialog refuses OK and stays open, its
    // result is still the initial Rejected, so the caller sees the same value as for a Cancel.
    int exec(QDialog *dialog) override
    {
        ++runs;
        dialog->show();
        if (drive)
            drive(dialog);
        // The person's last press: OK or Cancel of the dialog's own buttons.
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // A broken form ends the whole run here, because the QTest macros can only leave the
        // function they stand in and exec has to return an int.
        if (!box)
            qFatal("no button box");
        QTest::mouseClick(box->button(answer == QDialog::Accepted ? QDialogButtonBox::Ok
                                                                   : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        // Needed for a dialog that refused OK and is therefore still on screen; after a dialog
        // that closed itself it has no effect.
        dialog->hide();
        return dialog->result();
    }
    // Counted instead of sounded. setAsDefaultStoresDefaults expects one beep for each press of
    // Set As Default.
    void beep() override { ++beeps; }
    // Records the text and answers with the default button, so a message box raised by a dialog
    // can't block the run. The number of texts tells the tests whether input was refused.
    int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
    {
        messages << text;
        return defaultButton;
    }

    Drive drive;
    int answer = QDialog::Rejected;
    int runs = 0;
    int beeps = 0;
    QStringList messages;
};

// Finds a widget by object name and class together, so a widget with the right name but another
// type counts as absent. It never returns null, which lets the helpers below use the result
// without a test.
template <typename T>
T *child(QDialog *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Replaces a field's text as a person types it.
void type(QDialog *dialog, const char *name, const QString &text)
{
    // Real key events pass through the field's validator and emit textEdited, which setText would
    // not. With an empty text only the Delete key is sent, and that is how the rows for empty
    // fields are made.
    auto *edit = child<QLineEdit>(dialog, name);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void typeInCombo(QDialog *dialog, const char *name, const QString &text)
{
    // Works only on an editable combo box; for others lineEdit() is null.
    auto *combo = child<QComboBox>(dialog, name);
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(combo->lineEdit(), text);
}

// At the middle of a button; on a check box's or radio button's mark.
void click(QDialog *dialog, const char *name)
{
    auto *button = child<QAbstractButton>(dialog, name);
    const bool marked = qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button);
    // A check box or radio button may be stretched wider than its mark and label, and a click in
    // its middle could then land on empty space that does not toggle it. Seven pixels from the
    // left edge falls on the mark in a left-to-right layout.
    const QPoint at = marked ? QPoint(7, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}

void slide(QDialog *dialog, const char *name, int value)
{
    // QSlider clamps the value to its range, so a row must ask for a value the slider can hold or
    // it will compare against a different one.
    child<QSlider>(dialog, name)->setValue(value);
}

void noCurrentItem(QDialog *dialog, const char *name)
{
    // Index -1 leaves the combo box without a current item, so the dialog has no item data to read
    // when it applies the form.
    child<QComboBox>(dialog, name)->setCurrentIndex(-1);
}

// A graph of y = x over -10 .. 10 on 400 x 400 pixels with one ruler, one marked point
// and one table, each selected, edited through the graph's own controller and undo stack.
struct Scene
{
    // Order matters: axes first, then the function the table refers to, then the overlays and
    // their selection, a paint, and last the binding of controller and undo stack. The tests count
    // undo steps relative to the number they find after this.
    Scene() : graph(std::make_unique<KwGraphWidget>(&constants, true))
    {
        KwTestGraphEdit edit(graph->scene());
        for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
            axis->setAutoMinor(false);
            // Each switch takes the value just set on the one before, so the single false above
            // turns off automatic minor, major, maximum and minimum together. The limits and steps
            // given below then stay in force, which the pixel checks rely on.
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-10"));
            axis->setMax(QStringLiteral("10"));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
        }
        edit.commit();
        graph->scene().applyOptions(&graph->scene().options());
        graph->resize(400, 400);
        KwFunction5 f;
        // Takes the look of the graph's first function style before the equation is entered. The
        // function becomes number 0, the index the table gets through setF1(0) and the ruler's
        // attached end uses later.
        f.setOptions(graph->scene().options().functionOptions[0]);
        f.options().setEntered(QStringLiteral("y=x"));
        KwTestGraphEdit(graph->scene()).functions().append(f);

        auto *r = new KwGraphRuler(graph->scene().options().ruler());
        r->setX1(QStringLiteral("1"));
        r->setY1(QStringLiteral("2"));
        r->setX2(QStringLiteral("4"));
        r->setY2(QStringLiteral("6"));
        graph->scene().addRuler(r);
        auto *p = new KwMarkedPoint(graph->scene().options().markedPoint());
        p->setX(QStringLiteral("3"));
        p->setY(QStringLiteral("3"));
        graph->scene().addMarkedPoint(p);
        auto *t = new KwTableOfValues;
        t->setF1(0);
        t->setAuto(false);
        t->setCount(5);
        t->setSavedAnchorScreen(QPoint(300, 40));
        // An alpha the opacity slider can hold, so an untouched OK stores the table as is.
        QColor shade = t->opt().backgroundBrush().color();
        // 90 is below 99, the highest value the opacity slider shows in
        // heldValuesTheFormCannotShow. An alpha above that would be cut down by an untouched OK,
        // and the "table untouched" row would find changed bytes.
        shade.setAlpha(90);
        {
            // The brush is copied, changed and set back, since a change to the local copy alone
            // would not reach the table's options.
            auto value = t->opt().backgroundBrush();
            value.setColor(shade);
            t->opt().setBackgroundBrush(value);
        }
        graph->scene().addTableOfValues(t);
        // The controller's edit calls take no overlay as argument, so the selection made here
        // tells them which one to open.
        graph->scene().view().setSelectedRuler(0);
        graph->scene().view().setSelectedMarkedPoint(0);
        graph->scene().view().setSelectedTable(0);
        graph->scene().SetAllChange();
        // Painting once before any test reads the stored form means that whatever a first paint
        // settles in the overlays is already part of the bytes taken as "before".
        paint();
        graph->scene().controller()->bind(&graph->scene(), graph->undoStack());
    }

    // Draws off screen at the same 400 x 400 size the widget was given, so a pixel column in the
    // image can be compared directly with an x from the plane's toScreen.
    QImage paint()
    {
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        graph->paintOn(&painter, QRect(0, 0, 400, 400));
        return image;
    }

    // Looks the overlay up again on each call, so callers hold no pointer across an undo or redo
    // that may replace the object. A further Kind needs its own case here and in edit, because
    // bytes dereferences the result.
    KwGraphOverlay *overlay(Kind kind) const
    {
        switch (kind) {
        case Ruler:
            return graph->scene().rulers().at(0);
        case Point:
            return graph->scene().markedPoints().at(0);
        case Table:
            return graph->scene().tables().at(0);
        }
        return nullptr;
    }
    KwGraphRuler *ruler() const { return graph->scene().rulers().ruler(0); }
    KwMarkedPoint *point() const { return graph->scene().markedPoints().markedPoint(0); }
    KwTableOfValues *table() const { return graph->scene().tables().table(0); }

    // The overlay's stored form.
    QByteArray bytes(Kind kind) const
    {
        KwGraphOverlay *o = overlay(kind);
        // The list that owns the overlay writes it, so one comparison covers all the fields that
        // are stored. A change in a field no test names still shows up.
        return KwTest::streamBytes([&](QDataStream &s) { o->owner()->writeOverlay(s, *o); });
    }

    // Opens the dialog through the controller and tells whether the edit was applied.
    // DrivingDialogs::exec runs inside this call.
    bool edit(Kind kind)
    {
        KwG5UiInterface *c = graph->scene().controller();
        switch (kind) {
        case Ruler:
            return c->editRuler();
        case Point:
            return c->editMarkedPoint();
        case Table: {
            // For a table the answer is taken from the undo stack: if the step was 0 before and is
            // 1 after, the edit was applied. An OK on an untouched table is expected to count as
            // applied too, so it must also make a step.
            const int before = steps();
            c->_editTable();
            return steps() > before;
        }
        }
        return false;
    }

    int steps() const { return graph->undoStack()->currentStep(); }

    // Declared before the graph, which holds its address: members are built in this order and
    // destroyed in reverse, so the set outlives the widget.
    KwConstantSet constants;
    std::unique_ptr<KwGraphWidget> graph;
};

int dataIndex(QDialog *dialog, const char *name, int data)
{
    return child<QComboBox>(dialog, name)->findData(data);
}

} // namespace

// The properties dialogs of rulers, marked points and tables of values opened from the
// graph's controller: a field changed through its widget is applied by OK as one undo
// step, Cancel and undo leave the overlay's stored form as it was, unreadable input
// keeps the value held, and Set As Default stores the defaults. The variable widget
// drives a variable of the constant set and the graph follows it.
class TestOverlayDialogs2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The address of m_dialogs stays registered for the whole run, so init must assign to the
        // object in place and not replace it.
        KwDialogs::setInstance(&m_dialogs);
        installOverlayDialogs();
    }
    // Runs before each test and each data row, and so clears the callback, the answer, the
    // counters and the messages. Without it a callback holding references to the locals of a
    // finished test could be run again.
    void init() { m_dialogs = DrivingDialogs(); }
    void cleanupTestCase()
    {
        // Both hooks are global, and m_dialogs goes away with the test object, so they are cleared
        // before that.
        KwG5UiInterface::setOverlayEditor(nullptr);
        KwDialogs::setInstance(nullptr);
    }

    void fieldAppliedByOkAndUndone_data();
    void fieldAppliedByOkAndUndone();
    void unreadableInputKeepsValue_data();
    void unreadableInputKeepsValue();
    void heldValuesTheFormCannotShow();
    void tableStyleAndAutomaticApplyAtOnce();
    void setAsDefaultStoresDefaults();
    void dialogsShown();

    void variableWidgetSliderAndValue();
    void variableWidgetModesAndAnimation();
    void variableWidgetMovesTheGraph();

private:
    DrivingDialogs m_dialogs;
};

// Each callback must change the value Scene sets up, such as x1 from 1 to -3 or the count from 5
// to 4, since the test demands that the stored bytes differ. It runs twice, once before Cancel and
// once before OK, each time on a form showing the original values.
void TestOverlayDialogs2::fieldAppliedByOkAndUndone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Drive>("drive");
    using D = QDialog *;

    QTest::newRow("ruler start point") << int(Ruler) << Drive([](D d) { type(d, "startPoint", pointText("-3", "5")); })
                                      ;
    QTest::newRow("ruler finish point") << int(Ruler) << Drive([](D d) { type(d, "finishPoint", pointText("7", "-2.5")); })
                                       ;
    QTest::newRow("ruler font size in cm") << int(Ruler) << Drive([](D d) { typeInCombo(d, "FontSize", "1cm"); })
                                          ;
    QTest::newRow("ruler show length") << int(Ruler) << Drive([](D d) { click(d, "showLength"); });
    QTest::newRow("ruler arrow size") << int(Ruler) << Drive([](D d) { slide(d, "arrowSize", 12); });
    QTest::newRow("ruler pen width") << int(Ruler) << Drive([](D d) { typeInCombo(d, "penWidth", "0.5mm"); })
                                    ;
    QTest::newRow("ruler bold") << int(Ruler) << Drive([](D d) { click(d, "Bold"); });
    QTest::newRow("point size") << int(Point) << Drive([](D d) { slide(d, "PointSize", 17); });
    QTest::newRow("point style") << int(Point) << Drive([](D d) {
        auto *combo = child<QComboBox>(d, "PointStyle");
        // Picks index 1, or 2 when 1 is already current, so the row makes a change whatever style
        // the point starts with.
        combo->setCurrentIndex(combo->currentIndex() == 1 ? 2 : 1);
    });
    QTest::newRow("point construction lines")
        << int(Point) << Drive([](D d) { click(d, "showConstructionLines"); });
    QTest::newRow("table count") << int(Table) << Drive([](D d) { type(d, "count", "4"); });
    QTest::newRow("table start") << int(Table) << Drive([](D d) { type(d, "startFrom", "-2.5"); });
    QTest::newRow("table decimals") << int(Table) << Drive([](D d) { type(d, "decimalPlace", "2"); })
                                   ;
    QTest::newRow("table heading size in mm")
        << int(Table) << Drive([](D d) { typeInCombo(d, "FontSize", "5mm"); });
    QTest::newRow("table opacity") << int(Table) << Drive([](D d) { slide(d, "ShadeOpacity", 40); })
                                  ;
    QTest::newRow("table colour from function")
        << int(Table) << Drive([](D d) { click(d, "setColorFromFunction"); });
}

void TestOverlayDialogs2::fieldAppliedByOkAndUndone()
{
    QFETCH(int, kind);
    QFETCH(Drive, drive);
    Scene scene;
    const Kind k = Kind(kind);
    const QByteArray before = scene.bytes(k);
    const int steps = scene.steps();

    // Cancel: nothing changes and no step is made, whatever the form held.
    m_dialogs.drive = drive;
    m_dialogs.answer = QDialog::Rejected;
    QVERIFY(!scene.edit(k));
    // A false result alone could also mean that no dialog came up; the count proves that one was
    // shown and cancelled.
    QCOMPARE(m_dialogs.runs, 1);
    QCOMPARE(scene.bytes(k), before);
    QCOMPARE(scene.steps(), steps);

    // OK: the field is applied, as one step; undo gives back the stored form exactly.
    m_dialogs.answer = QDialog::Accepted;
    QVERIFY(scene.edit(k));
    QCOMPARE(scene.steps(), steps + 1);
    const QByteArray after = scene.bytes(k);
    QVERIFY(after != before);
    // The row name selects the extra check, so a renamed row silently loses it. Rows with no
    // branch below, such as "ruler bold" or "point style", are checked through the stored bytes
    // alone.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    if (row == QLatin1String("ruler start point")) {
        QCOMPARE(scene.ruler()->x1(), QStringLiteral("-3"));
        QCOMPARE(scene.ruler()->y1(), QStringLiteral("5"));
    } else if (row == QLatin1String("ruler finish point")) {
        QCOMPARE(scene.ruler()->x2(), QStringLiteral("7"));
        QCOMPARE(scene.ruler()->y2(), QStringLiteral("-2.5"));
    } else if (row == QLatin1String("ruler font size in cm")) {
        // The size is held in points: 1 cm is 72 / 2.54 = 28.346 points.
        QVERIFY(std::fabs(scene.ruler()->options().labelFont().pointSizeF() - 28.346) < 0.01);
    } else if (row == QLatin1String("ruler arrow size")) {
        QCOMPARE(int(scene.ruler()->options().arrowSize()), 12);
    } else if (row == QLatin1String("ruler pen width")) {
        // The pen width keeps its text together with the unit typed, unlike the font size above,
        // which is converted.
        QCOMPARE(scene.ruler()->options().pen().widthText(), QStringLiteral("0.5mm"));
    } else if (row == QLatin1String("point size")) {
        QCOMPARE(scene.point()->options().size(), 17);
    } else if (row == QLatin1String("table count")) {
        QCOMPARE(scene.table()->count(), 4);
    } else if (row == QLatin1String("table start")) {
        QCOMPARE(scene.table()->start(), QStringLiteral("-2.5"));
    } else if (row == QLatin1String("table decimals")) {
        QCOMPARE(scene.table()->opt().decimalPlaces(), 2);
    } else if (row == QLatin1String("table heading size in mm")) {
        // 5 mm is 0.5 x 72 / 2.54 = 14.173 points.
        QVERIFY(std::fabs(scene.table()->opt().headerFont().pointSizeF() - 14.173) < 0.01);
    } else if (row == QLatin1String("table opacity")) {
        // The slider's value is stored as the alpha itself, not scaled to 0 .. 255.
        QCOMPARE(scene.table()->opt().backgroundBrush().color().alpha(), 40);
    }
    scene.graph->undo();
    QCOMPARE(scene.bytes(k), before);
    scene.graph->redo();
    QCOMPARE(scene.bytes(k), after);
}

// Two kinds of rows leave the overlay unchanged. With refused true the OK fails with a message;
// with refused false, as for a combo box without a current item, the OK goes through and the held
// value stays.
void TestOverlayDialogs2::unreadableInputKeepsValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Drive>("drive");
    // A number typed that the field cannot read is refused: OK names it and stores nothing.
    QTest::addColumn<bool>("refused");
    using D = QDialog *;
    // A null Drive is an empty function, which exec skips, so the dialog is accepted exactly as it
    // opened.
    QTest::newRow("ruler untouched") << int(Ruler) << Drive(nullptr) << false;
    QTest::newRow("ruler point without separator") << int(Ruler) << Drive([](D d) { type(d, "startPoint", "2 3"); }) << true;
    QTest::newRow("ruler point not a number") << int(Ruler) << Drive([](D d) { type(d, "finishPoint", pointText("x", "3")); }) << true;
    QTest::newRow("ruler pen width") << int(Ruler) << Drive([](D d) { typeInCombo(d, "penWidth", "wide"); }) << true;
    QTest::newRow("ruler font size") << int(Ruler) << Drive([](D d) { typeInCombo(d, "FontSize", "big"); }) << true;
    QTest::newRow("ruler arrow combo empty") << int(Ruler) << Drive([](D d) { noCurrentItem(d, "arrowStyle"); }) << false;
    QTest::newRow("ruler pen style combo empty") << int(Ruler) << Drive([](D d) { noCurrentItem(d, "penStyle"); }) << false;
    QTest::newRow("point untouched") << int(Point) << Drive(nullptr) << false;
    QTest::newRow("point style combo empty") << int(Point) << Drive([](D d) { noCurrentItem(d, "PointStyle"); }) << false;
    QTest::newRow("table untouched") << int(Table) << Drive(nullptr) << false;
    QTest::newRow("table decimals empty") << int(Table) << Drive([](D d) { type(d, "decimalPlace", ""); }) << true;
    // This text and the 5000 below are proper numbers; they are refused for their size, not for
    // how they are written.
    QTest::newRow("table decimals absurd") << int(Table) << Drive([](D d) { type(d, "decimalPlace", "1e12"); }) << true;
    QTest::newRow("table count not a number") << int(Table) << Drive([](D d) { type(d, "count", "many"); }) << true;
    QTest::newRow("table count beyond the most") << int(Table) << Drive([](D d) { type(d, "count", "5000"); }) << true;
    QTest::newRow("table start not a number") << int(Table) << Drive([](D d) { type(d, "startFrom", "q"); }) << true;
    QTest::newRow("table increment empty") << int(Table) << Drive([](D d) { type(d, "increment", ""); }) << true;
    QTest::newRow("table pen width") << int(Table) << Drive([](D d) { typeInCombo(d, "penWidth", "zz"); }) << true;
    QTest::newRow("table entry size") << int(Table) << Drive([](D d) { typeInCombo(d, "FontSize_2", ""); }) << true;
}

void TestOverlayDialogs2::unreadableInputKeepsValue()
{
    QFETCH(int, kind);
    QFETCH(Drive, drive);
    QFETCH(bool, refused);
    Scene scene;
    const QByteArray before = scene.bytes(Kind(kind));
    m_dialogs.drive = drive;
    m_dialogs.answer = QDialog::Accepted;
    m_dialogs.messages.clear();
    // A refused OK leaves the dialog's result at Rejected, so the controller reports no edit even
    // though the test pressed OK. The bytes must match in both kinds of rows.
    QCOMPARE(scene.edit(Kind(kind)), !refused);
    QCOMPARE(m_dialogs.messages.size(), refused ? 1 : 0);
    QCOMPARE(scene.bytes(Kind(kind)), before);
}

void TestOverlayDialogs2::heldValuesTheFormCannotShow()
{
    // An arrow size of 40 and a point size of 40 from an old file show as 30 and are
    // stored as 30; the brush alpha of 240 shows and is stored as 99.
    Scene scene;
    // Set directly on the live overlays, past the dialogs and the undo stack, because the sliders
    // could not produce these values.
    scene.ruler()->options().setArrowSize(40);
    scene.point()->options().setSize(40);
    QColor shade = scene.table()->opt().backgroundBrush().color();
    shade.setAlpha(240);
    {
        auto value = scene.table()->opt().backgroundBrush();
        value.setColor(shade);
        scene.table()->opt().setBackgroundBrush(value);
    }
    m_dialogs.answer = QDialog::Accepted;
    int shown = 0;
    // One callback serves all three dialogs and recognises each by the slider it has: arrowSize
    // for the ruler, PointSize for the point, otherwise the table.
    m_dialogs.drive = [&](QDialog *d) {
        if (auto *s = d->findChild<QSlider *>(QStringLiteral("arrowSize")))
            shown = s->value();
        else if (auto *p = d->findChild<QSlider *>(QStringLiteral("PointSize")))
            shown = p->value();
        else
            shown = child<QSlider>(d, "ShadeOpacity")->value();
    };
    QVERIFY(scene.edit(Ruler));
    QCOMPARE(shown, 30);
    QCOMPARE(int(scene.ruler()->options().arrowSize()), 30);
    QVERIFY(scene.edit(Point));
    QCOMPARE(shown, 30);
    QCOMPARE(scene.point()->options().size(), 30);
    QVERIFY(scene.edit(Table));
    QCOMPARE(shown, 99);
    QCOMPARE(scene.table()->opt().backgroundBrush().color().alpha(), 99);

    // An end on a function shows its place in a disabled field, and OK keeps the end's
    // texts, so it stays attached.
    scene.ruler()->setF1(0);
    scene.ruler()->setX1(QStringLiteral("2"));
    scene.ruler()->setY1(QStringLiteral("2"));
    // Both start out opposite to what is expected, so the checks fail if the callback never runs.
    bool startEnabled = true, finishEnabled = false;
    m_dialogs.drive = [&](QDialog *d) {
        startEnabled = child<QLineEdit>(d, "startPoint")->isEnabled();
        finishEnabled = child<QLineEdit>(d, "finishPoint")->isEnabled();
        // Inside a lambda a failing QCOMPARE leaves only the lambda. The failure is still
        // recorded, while the dialog is answered and the test goes on.
        QCOMPARE(child<QLineEdit>(d, "startPoint")->text(), pointText("2", "2"));
    };
    QVERIFY(scene.edit(Ruler));
    QVERIFY(!startEnabled);
    QVERIFY(finishEnabled);
    QCOMPARE(scene.ruler()->f1(), 0);
    QCOMPARE(scene.ruler()->x1(), QStringLiteral("2"));
}

void TestOverlayDialogs2::tableStyleAndAutomaticApplyAtOnce()
{
    // Releasing a style button or Automatic writes the form into the table at once
    // (the preview follows); Cancel still gives the table back as it was.
    Scene scene;
    const QByteArray before = scene.bytes(Table);
    int styleWhileOpen = -1;
    bool rangeEnabled = true;
    m_dialogs.drive = [&](QDialog *d) {
        click(d, "ladder_2");
        // Read from the scene's table while the dialog is still open, which shows that the click
        // was applied without OK.
        styleWhileOpen = scene.table()->opt().style();
        click(d, "Automatic");
        // True if either field is still enabled, so the later check holds only when both are
        // disabled.
        rangeEnabled = child<QLineEdit>(d, "startFrom")->isEnabled() || child<QLineEdit>(d, "count")->isEnabled();
        QVERIFY(scene.table()->isAuto());
    };
    m_dialogs.answer = QDialog::Rejected;
    scene.edit(Table);
    QCOMPARE(styleWhileOpen, 6);
    QVERIFY(!rangeEnabled);
    QCOMPARE(scene.bytes(Table), before);

    m_dialogs.answer = QDialog::Accepted;
    // The same clicks run again. Automatic is a toggle, so this pass ends with it on only because
    // the Cancel before has put it back to off.
    QVERIFY(scene.edit(Table));
    QCOMPARE(scene.table()->opt().style(), 6);
    QVERIFY(scene.table()->isAuto());
}

void TestOverlayDialogs2::setAsDefaultStoresDefaults()
{
    Scene scene;
    QSettings settings;
    settings.remove(QString());

    // Ruler: the copy takes the form, the defaults take it with the ruler's decimals,
    // the settings group is written; Cancel keeps the ruler itself as it was.
    scene.ruler()->options().setDecimalPlaces(3);
    const QByteArray rulerBefore = scene.bytes(Ruler);
    m_dialogs.answer = QDialog::Rejected;
    m_dialogs.drive = [](QDialog *d) {
        slide(d, "arrowSize", 9);
        click(d, "setAsDefault");
    };
    QVERIFY(!scene.edit(Ruler));
    QCOMPARE(scene.bytes(Ruler), rulerBefore);
    QCOMPARE(int(scene.graph->scene().options().ruler().arrowSize()), 9);
    QCOMPARE(int(scene.graph->scene().options().ruler().decimalPlaces()), 3);
    // A fresh options object filled from the settings group shows that the value was written there
    // and not only kept in the graph's options.
    KwOptionGraphRuler storedRuler;
    storedRuler.loadSettings(QStringLiteral("KwG-Ruler"));
    QCOMPARE(int(storedRuler.arrowSize()), 9);

    // Marked point: Set As Default then Cancel keeps the new defaults in the settings
    // while the point is unchanged.
    const QByteArray pointBefore = scene.bytes(Point);
    m_dialogs.drive = [](QDialog *d) {
        slide(d, "PointSize", 21);
        click(d, "showConstructionLines");
        click(d, "setAsDefault");
    };
    QVERIFY(!scene.edit(Point));
    QCOMPARE(scene.bytes(Point), pointBefore);
    KwOptionMarkedPoint storedPoint;
    storedPoint.loadSettings(QStringLiteral("KwG-MarkedPoint"));
    QCOMPARE(storedPoint.size(), 21);
    // The callback toggled the box and Cancel left the point alone, so the stored default must be
    // the opposite of the point's own setting, whatever that was.
    QCOMPARE(storedPoint.showConstruction(), !scene.point()->options().showConstruction());

    // Table: the options shown become the graph's defaults and the settings'; a table
    // of a new graph takes them.
    m_dialogs.answer = QDialog::Accepted;
    m_dialogs.drive = [](QDialog *d) {
        click(d, "tee");
        type(d, "decimalPlace", "3");
        click(d, "setAsDefault");
    };
    QVERIFY(scene.edit(Table));
    QCOMPARE(scene.graph->scene().options().table().style(), 1);
    QCOMPARE(scene.graph->scene().options().table().decimalPlaces(), 3);
    KwOptionTableOfValues storedTable;
    storedTable.loadSettings(QStringLiteral("KwG-TableOfValues"));
    QCOMPARE(storedTable.style(), 1);
    QCOMPARE(storedTable.decimalPlaces(), 3);
    // One beep for each of the three presses above, two of them in dialogs that were then
    // cancelled.
    QCOMPARE(m_dialogs.beeps, 3);
}

void TestOverlayDialogs2::dialogsShown()
{
    // Each dialog as a person sees it; the table's preview draws a sample table.
    Scene scene;
    QImage shots[3];
    QRect frame;
    m_dialogs.answer = QDialog::Rejected;
    int index = 0;
    // Captures index by reference, so the loop below decides which slot each dialog's picture goes
    // into.
    m_dialogs.drive = [&](QDialog *d) {
        d->adjustSize();
        // Lets pending layout and paint events run first, so the picture and the frame's geometry
        // belong to the final size.
        QApplication::processEvents();
        shots[index] = d->grab().toImage();
        // The geometry is relative to the frame's parent but is used below as a rectangle in the
        // dialog's picture, so the frame has to sit directly in the dialog. The table comes last
        // in the loop, so its frame is the one kept.
        if (auto *f = d->findChild<QFrame *>(QStringLiteral("frame")))
            frame = f->geometry();
    };
    const Kind kinds[3] = {Ruler, Point, Table};
    const char *names[3] = {"overlaydialogs2-ruler", "overlaydialogs2-markedpoint", "overlaydialogs2-table"};
    for (index = 0; index < 3; ++index) {
        scene.edit(kinds[index]);
        QVERIFY(!shots[index].isNull());
        KwTest::saveImage(shots[index], QLatin1String(names[index]));
    }
    QVERIFY(shots[0].width() > 200 && shots[1].width() > 150);
    // The sample's grid lines (the table pen, dark) stand in the preview frame.
    const QImage &table = shots[2];
    QVERIFY(frame.isValid());
    // Three pixels are taken off each side so that the frame's own border is not counted as ink of
    // the table.
    const QRect inside = frame.adjusted(3, 3, -3, -3);
    const QRect ink = KwTest::inkBox(table, inside, 120);
    QVERIFY2(!ink.isNull(), "the preview shows no table");
}

void TestOverlayDialogs2::variableWidgetSliderAndValue()
{
    KwConstantSet set;
    KwVariableWidget widget(0);
    widget.setConstantSet(&set);
    widget.loadWidget();
    KwVariable *x = set.variable(0);
    QSignalSpy changed(&widget, &KwConstantPanel::variableChanged);

    // Defaults -10 .. 10 by 0.25: one position more than the steps.
    QCOMPARE(widget.valueSlider->maximum(), 81);
    widget.valueSlider->setValue(81);
    // Position 81 stands for -10 + 81 x 0.25 = 10.25, one step beyond the maximum of 10, which is
    // reached at position 80.
    QCOMPARE(x->valueText(), QStringLiteral("10.25"));
    QCOMPARE(widget.value->text(), QStringLiteral("10.25"));
    QVERIFY(changed.count() >= 1);

    // A value typed within the slider's step stays as typed; one elsewhere moves the
    // slider, whose step value replaces it.
    widget.valueSlider->setValue(52);
    QCOMPARE(x->valueText(), QStringLiteral("3"));
    widget.value->selectAll();
    // The selected text is replaced key by key. "3", "3." and "3.1" all belong to position 52,
    // since (3.1 + 10) / 0.25 = 52.4, so the slider does not move and the typed text stays.
    QTest::keyClicks(widget.value, QStringLiteral("3.1"));
    QCOMPARE(x->valueText(), QStringLiteral("3.1"));
    QCOMPARE(widget.valueSlider->value(), 52);
    // (7.3 + 10) / 0.25 = 69.2 gives position 69, which moves the slider, and -10 + 69 x 0.25 =
    // 7.25 then replaces the text. setText brings the value in one change, without passing through
    // 7 first.
    widget.value->setText(QStringLiteral("7.3"));
    QCOMPARE(widget.valueSlider->value(), 69);
    QCOMPARE(x->valueText(), QStringLiteral("7.25"));

    // A variable without a step keeps the slider at one position.
    x->setIncrement(0);
    widget.loadWidget();
    QCOMPARE(widget.valueSlider->maximum(), 0);
}

void TestOverlayDialogs2::variableWidgetModesAndAnimation()
{
    KwConstantSet set;
    KwVariableWidget widget(0);
    widget.setConstantSet(&set);
    // The widget has to be shown, because the isVisible checks at the end are false for the
    // children of a hidden window.
    widget.show();
    widget.loadWidget();
    KwVariable *x = set.variable(0);
    QVERIFY(!widget.valueSlider->isEnabled()); // mode 0 in 2-D

    // The button's index is the display mode it sets: 3 gives JustDot, 0 Normal and 2 UpToDot.
    QTest::mouseClick(widget.modeButtons[3], Qt::LeftButton);
    QCOMPARE(x->displayMode(), int(KwVariable::JustDot));
    QVERIFY(widget.modeButtons[3]->isChecked() && !widget.modeButtons[0]->isChecked());
    QVERIFY(widget.valueSlider->isEnabled());
    QTest::mouseClick(widget.modeButtons[0], Qt::LeftButton);
    QCOMPARE(x->displayMode(), int(KwVariable::Normal));

    // Animating in mode 0 traces up to the point and locks the value box until it stops.
    QSignalSpy control(&widget, &KwConstantPanel::controlChanged);
    QTest::mouseClick(widget.animateButton, Qt::LeftButton);
    QVERIFY(set.isAnimating());
    QCOMPARE(x->displayMode(), int(KwVariable::UpToDot));
    QVERIFY(widget.modeButtons[2]->isChecked());
    QVERIFY(widget.animateButton->isChecked());
    QVERIFY(!widget.value->isEnabled());
    QCOMPARE(control.count(), 1);
    // The set's ticks show the moving value; the slider writes nothing meanwhile.
    QSignalSpy changed(&widget, &KwConstantPanel::variableChanged);
    // Calls the tick by hand, so the test neither waits for a real timer nor depends on its speed.
    set.animateTimer();
    QCOMPARE(widget.value->text(), x->valueText());
    QVERIFY(changed.count() >= 1);
    const QString moving = x->valueText();
    // Chooses a position other than the current one, since QSlider emits nothing when set to the
    // value it has and the check would then prove nothing.
    widget.valueSlider->setValue(widget.valueSlider->value() == 3 ? 4 : 3);
    QCOMPARE(x->valueText(), moving);
    // Show Function stops the animation of this variable.
    QTest::mouseClick(widget.modeButtons[0], Qt::LeftButton);
    QVERIFY(!set.isAnimating());
    QVERIFY(widget.value->isEnabled());

    // 3-D: only the first two modes, value and slider usable in mode 0.
    widget.setThreeDimensional(true);
    QVERIFY(widget.modeButtons[0]->isVisible() && widget.modeButtons[1]->isVisible());
    QVERIFY(!widget.modeButtons[2]->isVisible() && !widget.modeButtons[3]->isVisible()
            && !widget.modeButtons[4]->isVisible());
    widget.loadWidget();
    QVERIFY(widget.valueSlider->isEnabled() && widget.value->isEnabled());
    KwTest::saveImage(widget.grab().toImage(), QStringLiteral("overlaydialogs2-variable3d"));
}

void TestOverlayDialogs2::variableWidgetMovesTheGraph()
{
    // The constant controller's variable panel for x moves the point on y = x; traced
    // up to the point, the curve ends there.
    Scene scene;
    // Rulers, points and tables are removed so that none of their pixels can be taken for the
    // curve by the colour search below.
    scene.graph->scene().rulers().clear();
    scene.graph->scene().markedPoints().clear();
    scene.graph->scene().tables().clear();
    KwConstantController controller;
    controller.setGraph(&scene.graph->scene());
    // This is the same set the graph was built with, so a value changed in the panel is the one
    // the graph draws from.
    controller.setConstantSet(&scene.constants);
    controller.show();
    QApplication::processEvents(); // the first paint lets changes through
    auto *panel = qobject_cast<KwVariableWidget *>(controller.variableWidget(0));
    QVERIFY(panel);
    int reports = 0;
    // Marks the scene as changed on each report, so that the next paint takes up the new value.
    // The count later shows that the mode click and both slider moves were reported.
    connect(&controller, &KwConstantController::constantChanged, [&]() {
        ++reports;
        scene.graph->scene().SetAllChange();
    });
    QTest::mouseClick(panel->modeButtons[2], Qt::LeftButton);
    const QColor pen = scene.graph->scene().functions()[0].options().pen().color();
    // Returns the rightmost column holding a pixel close to the pen's colour, or -1 if there is
    // none. The margin of 40 per channel also accepts pixels slightly blended by antialiasing.
    auto curveEnd = [&](const QImage &image) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - pen.red()) < 40 && std::abs(c.green() - pen.green()) < 40
                    && std::abs(c.blue() - pen.blue()) < 40)
                    right = std::max(right, x);
            }
        return right;
    };
    const double at2 = scene.graph->scene().plane().toScreen(2, 2).x;
    const double atMinus4 = scene.graph->scene().plane().toScreen(-4, -4).x;
    const KwVariable *x = scene.constants.variable(0);
    // Turns a value into a slider position: 2 gives (2 + 10) / 0.25 = 48 and -4 gives 24. Rounding
    // keeps a quotient just below a whole number from falling to the position before.
    auto positionOf = [x](double value) { return int(std::lround((value - x->minimum()) / x->increment())); };
    panel->valueSlider->setValue(positionOf(2));
    QCOMPARE(x->valueText(), QStringLiteral("2"));
    const QImage first = scene.paint();
    panel->valueSlider->setValue(positionOf(-4));
    QCOMPARE(x->valueText(), QStringLiteral("-4"));
    const QImage second = scene.paint();
    QVERIFY(reports >= 3);
    KwTest::saveImage(first, QStringLiteral("overlaydialogs2-traced-2"));
    KwTest::saveImage(second, QStringLiteral("overlaydialogs2-traced-minus4"));
    // An uncut curve would run on to x = 10, well to the right of either point, so both checks
    // need the trace to stop. A failure prints the column found.
    QVERIFY2(std::fabs(curveEnd(first) - at2) < 8, qPrintable(QString::number(curveEnd(first))));
    QVERIFY2(std::fabs(curveEnd(second) - atMinus4) < 8, qPrintable(QString::number(curveEnd(second))));
}

KW_TEST_MAIN(TestOverlayDialogs2)
#include "tst_overlaydialogs2.moc"
