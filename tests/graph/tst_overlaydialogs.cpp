/*
 * Drives the property dialogs of curve length, tangent and integral overlays, and the volume panel
 * of the constant column, with real mouse and key events. A replacement for the program's dialog
 * runner shows each dialog, calls the test's script in place of a modal loop and passes back the
 * dialog's result. Most tests build a Scene, start the controller's edit command and then check
 * the overlay, its stream block, the undo steps and the stored settings; others build a form
 * directly and call its updateOptions. The runner is one object shared by the tests, so its script
 * and counters are reset before each.
 */
#include "kwtest.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwvolumerevolutionwidget.h"
#include "graph/controller/kwg5uiinterface.h"
#include "graph/functions/kwfunction5.h"
#include "graph/overlaydialogs/kwarclengthproperties.h"
#include "graph/overlaydialogs/kwderivativeproperties.h"
#include "graph/overlaydialogs/kwintegralproperties.h"
#include "graph/overlaydialogs/kwoverlaydialogs.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kw3delement.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "shell/undo/kwundostack.h"
#include "kwtestgraph.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <functional>
#include <memory>

namespace {

// Runs each dialog shown, hands it to the test's script (which ends by pressing OK or
// Cancel, or not) and answers what the dialog's result then is; counts beeps.
class ScriptedDialogs : public KwDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        ++runs;
        // The result is set before the script runs, so a script that presses nothing counts as
        // Cancel.
        dialog->setResult(QDialog::Rejected);
        // show() returns at once, unlike QDialog::exec(), so the script runs right here on the
        // visible dialog and no event loop has to be ended.
        dialog->show();
        if (script)
            script(dialog);
        // The result is read before the dialog is hidden, so it is the one the script's last
        // button press left.
        const int result = dialog->result();
        dialog->hide();
        return result;
    }
    void beep() override { ++beeps; }
    // The text is kept for the tests and the default button is answered, so a message inside a
    // script neither blocks nor needs a second script.
    int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
    {
        messages << text;
        return defaultButton;
    }

    // While this is empty, a dialog is shown and hidden again at once and counts as cancelled.
    std::function<void(QDialog *)> script;
    int runs = 0;
    int beeps = 0;
    QStringList messages;
};

// The data tables carry these as int, because the enum is not declared as a metatype; the tests
// cast them back.
enum Kind { ArcLength, Tangent, Integral };

// An undoable graph of y = x^2, x = y^2 (offered to no tangent or integral) and
// y = sin(x), with one arc length, one tangent on the sine and one integral of the sine
// against y = x^2; laid out on 600 x 600 pixels.
struct Scene
{
    explicit Scene(bool in3D = false) : graph(std::make_unique<KwGraphWidget>(nullptr, true))
    {
        // The 2-D and the 3-D axes get the same fixed range of -5 to 5 with steps of 1, so the
        // layout does not depend on automatic scaling.
        KwTestGraphEdit edit(graph->scene());
        for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt(),
                                    &edit.options().space().xOpt(), &edit.options().space().yOpt(),
                                    &edit.options().space().zOpt()}) {
            axis->setAutoMinor(false);
            // The false set above is passed from one switch to the next. The automatic switches go
            // off before the texts below are set.
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QStringLiteral("-5"));
            axis->setMax(QStringLiteral("5"));
            axis->setMajor(QStringLiteral("1"));
            axis->setMinor(QStringLiteral("1"));
        }
        edit.commit();
        KwTestGraphEdit(graph->scene()).options().setForce3DAxes(in3D);
        graph->scene().applyOptions(&graph->scene().options());
        graph->resize(600, 600);
        for (const char *text : {"y=x^2", "x=y^2", "y=sin(x)"}) {
            KwFunction5 f;
            // The number of functions already present is the index of the next one, so the first
            // function takes options record 0, the second record 1 and so on. The overlays below
            // refer to functions by the same numbers.
            f.setOptions(graph->scene().options().functionOptions[graph->scene().functions().size()]);
            f.options().setEntered(QLatin1String(text));
            KwTestGraphEdit(graph->scene()).functions().append(f);
        }
        auto *arc = new KwArcLength(&graph->scene().options().arcLength());
        // Record 0 is y=x^2. Record 1, x=y^2, is used by none of the three overlays.
        arc->setF1(0);
        arc->setAt(QStringLiteral("-1"));
        arc->setDelta(QStringLiteral("1"));
        graph->scene().addArcLength(arc);
        auto *line = new KwTangentLine(&graph->scene().options().derivative());
        line->setF1(2);
        line->setAt(QStringLiteral("1"));
        line->setStyle(0);
        graph->scene().addTangentLine(line);
        auto *area = new KwIntegralFunction(graph->scene().options().integral());
        area->setF1(2);
        // The area lies between the sine, record 2, and y=x^2, record 0; the second index goes
        // together with setBetweenTwo(true).
        area->setF2(0);
        area->setBetweenTwo(true);
        area->setLow(QStringLiteral("0"));
        area->setHigh(QStringLiteral("1"));
        graph->scene().addIntegral(area);
        // Overlays get computed values when they are painted, so one paint here gives the tests a
        // settled scene before they take its bytes.
        paint();
    }

    QImage paint()
    {
        QImage image(600, 600, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Called before each paint because the tests change overlays and constants directly and
        // expect the next picture to follow.
        graph->scene().SetAllChange();
        graph->paintOn(&painter, QRect(0, 0, 600, 600));
        return image;
    }

    KwArcLength *arc() const { return graph->scene().arcLengths().arcLength(0); }
    KwTangentLine *tangent() const { return graph->scene().derivatives().tangent(0); }
    KwIntegralFunction *integral() const { return graph->scene().integrals().integral(0); }

    // Selects the overlay of the kind and runs the controller's edit command on it.
    bool edit(Kind kind)
    {
        // Exactly one overlay is selected and the other two are set to -1, so a selection left by
        // an earlier call cannot lead the edit command to another overlay.
        graph->scene().view().setSelectedArcLength(kind == ArcLength ? 0 : -1);
        graph->scene().view().setSelectedTangent(kind == Tangent ? 0 : -1);
        graph->scene().view().setSelectedIntegral(kind == Integral ? 0 : -1);
        KwG5UiInterface *c = graph->scene().controller();
        // What the last pointer event handed the controller.
        c->bind(&graph->scene(), graph->undoStack());
        switch (kind) {
        // The answer tells whether the edit was taken: the tests get true after OK and false after
        // Cancel.
        case ArcLength: return c->editArcLength();
        case Tangent: return c->editTangentLine();
        case Integral: return c->editIntegral();
        }
        return false;
    }

    // The overlay's stream block.
    QByteArray bytes(Kind kind) const
    {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        // Comparing the whole block catches a change in any streamed field, including those a test
        // does not name.
        switch (kind) {
        case ArcLength: arc()->writeStream(stream); break;
        case Tangent: tangent()->writeStream(stream); break;
        case Integral: integral()->writeStream(stream); break;
        }
        return out;
    }

    // The tests take this number before and after an edit: one more after OK, the same after
    // Cancel.
    int steps() const { return graph->undoStack()->currentStep(); }

    std::unique_ptr<KwGraphWidget> graph;
};

template <typename W>
W *child(QDialog *dialog, const char *name)
{
    W *widget = dialog->findChild<W *>(QLatin1String(name));
    if (!widget)
        qWarning("no widget %s", name);
    // For an unknown name this is null, and the warning above then tells which widget was asked
    // for.
    return widget;
}

// A click on a check box's or radio button's mark, which a wide button's middle misses.
void tick(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    // The click goes to the real button, so the dialog's own handling of OK, with its checks of
    // the fields, takes part.
    QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
}

void retype(QDialog *dialog, const char *field, const QString &text)
{
    auto *edit = child<QLineEdit>(dialog, field);
    // The old text is removed as a separate step, so that an empty new text still leaves an empty
    // field; keyClicks with no characters would change nothing.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The stored text a number field of the dialog edits.
QString stored(const Scene &scene, Kind kind, const QString &field)
{
    // An arc keeps its stop as the delta text, so "finishPoint", like any name other than
    // "startPoint", is looked up there.
    if (kind == ArcLength)
        return field == QLatin1String("startPoint") ? scene.arc()->at() : scene.arc()->delta();
    if (kind == Tangent)
        return field == QLatin1String("at") ? scene.tangent()->at() : scene.tangent()->delta();
    if (field == QLatin1String("lowBound"))
        return scene.integral()->low();
    if (field == QLatin1String("highBound"))
        return scene.integral()->high();
    // Any other field name of an integral ends here; the tables use only "divisions".
    return scene.integral()->divisions();
}

// Every control of the form changed, "Set As Default" pressed on the way.
void changeEverything(QDialog *dialog)
{
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        // Skipped are disabled fields and the line edits inside editable combo boxes, which are
        // changed through their combo below. The radio buttons are ticked only later, so a
        // tangent's delta is still disabled at this point.
        if (edit->isEnabled() && !edit->parent()->inherits("QComboBox"))
            retype(dialog, qPrintable(edit->objectName()), QStringLiteral("3"));
    }
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        tick(box);
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        // A combo with a single item has nothing to change to.
        if (combo->count() > 1)
            combo->setCurrentIndex(combo->count() - 1);
    }
    for (QSlider *slider : dialog->findChildren<QSlider *>())
        slider->setValue(slider->minimum() + 1);
    for (KwColorButton *button : dialog->findChildren<KwColorButton *>())
        button->setColor(QColor(1, 2, 3));
    const QList<QRadioButton *> radios = dialog->findChildren<QRadioButton *>();
    // Only the last radio button is clicked; within an exclusive group one click is enough to
    // change the choice.
    if (!radios.isEmpty())
        tick(radios.last());
    QTest::mouseClick(child<QPushButton>(dialog, "setAsDefault"), Qt::LeftButton);
}

// The part of a dialog picture inside the preview frame holds dark ink.
bool previewHasInk(QDialog *dialog, const QImage &picture)
{
    // Four pixels are taken off each side so that the frame's own border does not count as ink.
    const QRect frame = child<QFrame>(dialog, "frame")->geometry().adjusted(4, 4, -4, -4);
    const QRect ink = KwTest::inkBox(picture, frame, 100);
    // The ink must be wider than a fifth of the frame, so a stray mark or a single character is
    // not taken for a typeset preview.
    return ink.isValid() && ink.width() > frame.width() / 5;
}

} // namespace

// The test functions share the one ScriptedDialogs object below. It is registered once for the
// whole run, so a test only sets its script and reads the counters afterwards.
class TestOverlayDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void numberFields_data();
    void numberFields();
    void cancelLeavesOverlayAsItWas_data();
    void cancelLeavesOverlayAsItWas();
    void arcLengthForm();
    void tangentFunctionAndKind();
    void tangentDefaultsWaitForOk();
    void integralFunctionsAndAxes();
    void integralForm();
    void previewTexts_data();
    void previewTexts();
    void dialogPictures();
    void volumeWidgetFollowsV();
    void volumeWidgetTurnsTheSolid();

private:
    ScriptedDialogs m_dialogs;
};

void TestOverlayDialogs::initTestCase()
{
    // The replacement is registered once, before any test, so the dialogs opened by the edit
    // commands reach the scripts and no modal loop waits for a user.
    KwDialogs::setInstance(&m_dialogs);
    installOverlayDialogs();
}

void TestOverlayDialogs::init()
{
    m_dialogs.script = nullptr;
    m_dialogs.runs = m_dialogs.beeps = 0;
    m_dialogs.messages.clear();
    // Defaults stored by "Set As Default" are picked up by overlays created later, so settings
    // left by one test would change the next test's Scene.
    QSettings().clear();
}

void TestOverlayDialogs::cleanup()
{
    // A script captures local variables of its test by reference. It is dropped here, also after a
    // failed test, so that it cannot be called once they are gone.
    m_dialogs.script = nullptr;
}

void TestOverlayDialogs::numberFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    QTest::newRow("arc start") << int(ArcLength) << "startPoint" << "-2.5" << "-2.5" << false;
    QTest::newRow("arc stop with a constant") << int(ArcLength) << "finishPoint" << "3a/2" << "3a/2" << false;
    // In the refused rows the expected text is what the overlay held before: "-1" is the start
    // given to the arc in Scene.
    QTest::newRow("arc start unreadable") << int(ArcLength) << "startPoint" << "2+" << "-1" << true;
    QTest::newRow("tangent at") << int(Tangent) << "at" << "pi/4" << "pi/4" << false;
    QTest::newRow("tangent at unreadable") << int(Tangent) << "at" << "x?" << "1" << true;
    // The empty text is refused too, so a field cannot be cleared to mean zero.
    QTest::newRow("tangent at empty") << int(Tangent) << "at" << "" << "1" << true;
    QTest::newRow("integral low") << int(Integral) << "lowBound" << "-pi" << "-pi" << false;
    QTest::newRow("integral high unreadable") << int(Integral) << "highBound" << "1/2/3" << "1" << true;
    QTest::newRow("integral divisions") << int(Integral) << "divisions" << "25" << "25" << false;
    QTest::newRow("integral divisions unreadable") << int(Integral) << "divisions" << "#" << "10" << true;
}

// A field typed and OK: the overlay holds the text; the edit is one step and its undo
// gives back the overlay byte for byte. A text it cannot read is refused: OK leaves the
// dialog open with the field's text selected and the reason given, and Cancel then leaves
// the overlay as it was.
void TestOverlayDialogs::numberFields()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    Scene scene;
    const Kind k = Kind(kind);
    // Both values are taken before the edit, as they are the state that Undo and Cancel must bring
    // back.
    const QByteArray before = scene.bytes(k);
    const int steps = scene.steps();
    bool stayedOpen = false;
    QString selected;
    m_dialogs.script = [&](QDialog *dialog) {
        retype(dialog, qPrintable(field), typed);
        press(dialog, QDialogButtonBox::Ok);
        // Visibility alone would not be enough: the result must not be Accepted either, or the
        // command would take the edit although the dialog is still shown.
        stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
        if (stayedOpen) {
            auto *edit = child<QLineEdit>(dialog, qPrintable(field));
            // The marker text separates a missing focus from an empty selection. In the row with
            // the empty text both would otherwise be "" and the comparison below could not fail.
            selected = dialog->focusWidget() == edit ? edit->selectedText() : QStringLiteral("(no focus)");
            press(dialog, QDialogButtonBox::Cancel);
        }
    };
    if (refused) {
        QVERIFY(!scene.edit(k));
        QVERIFY(stayedOpen);
        QCOMPARE(selected, typed);
        QCOMPARE(m_dialogs.messages.size(), 1);
        // The message has to quote the text as typed; for the empty field that is a pair of quotes
        // with nothing between them.
        QVERIFY2(m_dialogs.messages.first().contains(QStringLiteral("\"%1\"").arg(typed)),
                 qPrintable(m_dialogs.messages.first()));
        QCOMPARE(stored(scene, k, field), expected);
        QCOMPARE(scene.steps(), steps);
        QCOMPARE(scene.bytes(k), before);
        return;
    }
    QVERIFY(scene.edit(k));
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(m_dialogs.runs, 1);
    QCOMPARE(stored(scene, k, field), expected);
    QCOMPARE(scene.steps(), steps + 1);
    // The scene is painted between the edit and its undo, so values computed from the new text
    // must also be gone from the bytes after the undo.
    scene.paint();
    scene.graph->undo();
    QCOMPARE(scene.bytes(k), before);
    // A second, untouched Scene supplies the original text, so the table needs no column for it.
    QCOMPARE(stored(scene, k, field), stored(Scene(), k, field));
}

void TestOverlayDialogs::cancelLeavesOverlayAsItWas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("group");
    // The second column is the settings group in which "Set As Default" stores this kind of
    // overlay.
    QTest::newRow("arc length") << int(ArcLength) << "KwG-ArcLength";
    QTest::newRow("tangent") << int(Tangent) << "KwG-Derivative";
    QTest::newRow("integral") << int(Integral) << "KwG-Integral";
}

// Everything changed, "Set As Default" pressed, then Cancel: the overlay's block is as it
// was and no step is recorded; the defaults were stored at once and stay, with one beep.
void TestOverlayDialogs::cancelLeavesOverlayAsItWas()
{
    QFETCH(int, kind);
    QFETCH(QString, group);
    Scene scene;
    const Kind k = Kind(kind);
    const QByteArray before = scene.bytes(k);
    const int steps = scene.steps();
    m_dialogs.script = [&](QDialog *dialog) {
        // The controls are really changed before Cancel, so a form that writes to the overlay
        // while it is open must have its changes taken back.
        changeEverything(dialog);
        press(dialog, QDialogButtonBox::Cancel);
    };
    QVERIFY(!scene.edit(k));
    QCOMPARE(m_dialogs.runs, 1);
    QCOMPARE(scene.bytes(k), before);
    QCOMPARE(scene.steps(), steps);
    QCOMPARE(m_dialogs.beeps, 1);
    QSettings settings;
    settings.beginGroup(group);
    // Cancel does not take the stored defaults back; only the overlay is restored.
    QVERIFY(!settings.childKeys().isEmpty());
    // For a tangent, part of the defaults waits for OK, and Cancel must drop that pending request.
    // The check holds for the other two kinds as well.
    QVERIFY(!scene.graph->scene().options().derivative().defaultRequested());
}

void TestOverlayDialogs::arcLengthForm()
{
    Scene scene;
    // The record is changed before the dialog is built, because the constructor fills the controls
    // from it.
    scene.arc()->opt().setArrowSize(4);
    {
        auto value = scene.arc()->opt().pen();
        value.setWidthText(QStringLiteral("2pt"));
        scene.arc()->opt().setPen(value);
    }
    KwArcLengthProperties dialog(&scene.graph->scene(), scene.arc());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Curve Length Properties"));
    QCOMPARE(dialog.arrowSize()->maximum(), 30);
    QCOMPARE(dialog.arrowSize()->value(), 4);
    QCOMPARE(dialog.startPoint()->text(), QStringLiteral("-1"));
    // The width combo shows the text with its unit, just as it was set.
    QCOMPARE(dialog.pen().width()->currentText(), QStringLiteral("2pt"));

    // Arrows above 10 come from the slider; a width in millimetres stays as typed; a
    // width that is no length, and an arrow combo with no current item, keep the value.
    const int arrowStyle = scene.arc()->opt().arrowStyle();
    dialog.arrowSize()->setValue(25);
    dialog.pen().width()->setEditText(QStringLiteral("1mm"));
    dialog.arrowStyle()->setCurrentIndex(-1);
    // This form was built without the controller, so nothing is stored until updateOptions is
    // called.
    dialog.updateOptions();
    QCOMPARE(int(scene.arc()->opt().arrowSize()), 25);
    QCOMPARE(scene.arc()->opt().pen().widthText(), QStringLiteral("1mm"));
    QCOMPARE(int(scene.arc()->opt().arrowStyle()), arrowStyle);
    dialog.pen().width()->setEditText(QStringLiteral("thick"));
    dialog.arrowStyle()->setCurrentIndex(2);
    dialog.updateOptions();
    // "1mm" came from the update before; "thick" must not replace it, although the arrow style in
    // the same update is taken.
    QCOMPARE(scene.arc()->opt().pen().widthText(), QStringLiteral("1mm"));
    // What is stored is the item's data and not its row number, so reordering the list does not
    // change what a stored style means.
    QCOMPARE(int(scene.arc()->opt().arrowStyle()), dialog.arrowStyle()->itemData(2).toInt());

    // Set As Default: the graph's arc-length record and its settings group, one beep.
    dialog.setAsDefaultButton()->click();
    QCOMPARE(m_dialogs.beeps, 1);
    QCOMPARE(int(scene.graph->scene().options().arcLength().arrowSize()), 25);
    QCOMPARE(scene.graph->scene().options().arcLength().pen().widthText(), QStringLiteral("1mm"));
    // A new record loaded from the group shows that the value really went to the settings and not
    // only to the graph's own record.
    KwOptionGraphArcLength read;
    read.loadSettings(QStringLiteral("KwG-ArcLength"));
    QCOMPARE(int(read.arrowSize()), 25);

    // Without an arc the form fills and stores nothing.
    KwArcLengthProperties empty(&scene.graph->scene(), nullptr);
    empty.updateOptions();
    QVERIFY(empty.startPoint()->text().isEmpty());
}

// The function list holds the offered records with their indices as data: the tangent on
// record 2 shows the second item, and choosing the first stores record 0. Secant enables
// delta; a list with no current item keeps the function.
void TestOverlayDialogs::tangentFunctionAndKind()
{
    Scene scene;
    // The switch is only known by its present state, so it is noted here and the test later
    // expects the opposite.
    const bool normal = scene.tangent()->showNormal();
    m_dialogs.script = [&](QDialog *d) {
        auto *dialog = static_cast<KwDerivativeProperties *>(d);
        // There are three functions but two items, because x=y^2 is not offered. Item 1 therefore
        // stands for record 2, and position and record index must not be mixed up.
        QCOMPARE(dialog->firstFunction()->count(), 2);
        QCOMPARE(dialog->firstFunction()->currentText(), QStringLiteral("y=sin(x)"));
        QVERIFY(!dialog->delta()->isEnabled());
        tick(dialog->secant());
        QVERIFY(dialog->delta()->isEnabled());
        // The dialog is still open here: this form writes its choices to the line at once, which
        // is why Cancel has to restore the line.
        QCOMPARE(scene.tangent()->style(), 1);
        dialog->firstFunction()->setCurrentIndex(-1);
        // The list has no current item now, and record 2 from before must stay.
        QCOMPARE(scene.tangent()->f1(), 2);
        dialog->firstFunction()->setCurrentIndex(0);
        QCOMPARE(scene.tangent()->f1(), 0);
        tick(dialog->tangent());
        QVERIFY(!dialog->delta()->isEnabled());
        // A width typed without a unit is read as points and gives 3.0 below.
        dialog->normalPen().width()->setEditText(QStringLiteral("3"));
        tick(dialog->showNormal());
        press(dialog, QDialogButtonBox::Ok);
    };
    QVERIFY(scene.edit(Tangent));
    QCOMPARE(scene.tangent()->f1(), 0);
    QCOMPARE(scene.tangent()->style(), 0);
    QCOMPARE(scene.tangent()->showNormal(), !normal);
    QCOMPARE(scene.tangent()->normalPen().points(), 3.0);
    // The line is computed on its new function at the next paint.
    scene.paint();
    // The derivative of x^2 at x = 1 is 2. The tolerance leaves room for a slope found
    // numerically.
    QVERIFY(std::fabs(scene.tangent()->slope() - 2.0) < 1e-3);
}

// Set As Default writes the tangent record at once; the line's own keys follow only when
// the dialog is accepted.
void TestOverlayDialogs::tangentDefaultsWaitForOk()
{
    Scene scene;
    const bool normal = scene.tangent()->showNormal();
    m_dialogs.script = [&](QDialog *d) {
        auto *dialog = static_cast<KwDerivativeProperties *>(d);
        // Ticked before "Set As Default", so the value waiting to be stored differs from the one
        // the line began with.
        tick(dialog->showNormal());
        QTest::mouseClick(dialog->setAsDefaultButton(), Qt::LeftButton);
        QSettings settings;
        QVERIFY(settings.contains(QStringLiteral("KwG-Derivative/Pen")));
        // Both keys are in the same group; only the line's own one must still be missing while the
        // dialog is open.
        QVERIFY(!settings.contains(QStringLiteral("KwG-Derivative/m_showNormal")));
        press(dialog, QDialogButtonBox::Ok);
    };
    QVERIFY(scene.edit(Tangent));
    QCOMPARE(m_dialogs.beeps, 1);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("KwG-Derivative/m_showNormal")).toBool(), !normal);
    // The request is cleared once it has been carried out, so a later dialog does not store the
    // defaults again unasked.
    QVERIFY(!scene.graph->scene().options().derivative().defaultRequested());
    // A new line takes them.
    KwTangentLine fresh(&scene.graph->scene().options().derivative());
    QCOMPARE(fresh.showNormal(), !normal);
}

void TestOverlayDialogs::integralFunctionsAndAxes()
{
    Scene scene;
    KwIntegralFunction *i = scene.integral();
    // The dialog is given only the scene and finds its integral through the selection, so this
    // must come before the constructor.
    scene.graph->scene().view().setSelectedIntegral(0);
    KwIntegralProperties dialog(&scene.graph->scene());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Integral Properties"));
    // The x axis and the y axis come first, then the two offered functions: four items, with the
    // functions from index 2 on.
    QCOMPARE(dialog.secondFunction()->count(), 4);
    QCOMPARE(dialog.firstFunction()->currentText(), QStringLiteral("y=sin(x)"));
    QCOMPARE(dialog.secondFunction()->currentText(), QStringLiteral("y=x^2"));
    QVERIFY(dialog.swapFunctionsButton()->isEnabled());

    // Swap: the functions change places, stored through their records' indices.
    dialog.swapFunctionsButton()->click();
    QCOMPARE(dialog.firstFunction()->currentText(), QStringLiteral("y=x^2"));
    QCOMPARE(dialog.secondFunction()->currentText(), QStringLiteral("y=sin(x)"));
    // The click only exchanged the two list choices; the new indices, 0 and 2, reach the overlay
    // with this call.
    dialog.updateOptions();
    QCOMPARE(i->f1(), 0);
    QCOMPARE(i->f2(), 2);
    QVERIFY(i->betweenTwo());

    // The y axis: no second function, the y-axis flag; swapping is off.
    dialog.secondFunction()->setCurrentIndex(1);
    // With an axis as the second side there is no second function that could take the first place.
    QVERIFY(!dialog.swapFunctionsButton()->isEnabled());
    dialog.updateOptions();
    QVERIFY(i->yaxis());
    QVERIFY(!i->betweenTwo());
    // -1 stands for no second function; here it goes together with betweenTwo being off.
    QCOMPARE(i->f2(), -1);
    dialog.secondFunction()->setCurrentIndex(0);
    dialog.updateOptions();
    QVERIFY(!i->yaxis());
    QVERIFY(!i->betweenTwo());

    // Lists with no current item keep what is stored.
    dialog.firstFunction()->setCurrentIndex(-1);
    dialog.secondFunction()->setCurrentIndex(-1);
    // The flag is set behind the form's back, so the check below can tell "kept" from "written
    // from the list".
    i->setYaxis(true);
    dialog.updateOptions();
    QCOMPARE(i->f1(), 0);
    QVERIFY(i->yaxis());

    // Shown again from the overlay: the y axis item.
    dialog.updateWidgets();
    QCOMPARE(dialog.secondFunction()->currentIndex(), 1);
}

void TestOverlayDialogs::integralForm()
{
    Scene scene;
    KwIntegralFunction *i = scene.integral();
    // An alpha of 5 lies below what the opacity slider shows: it stands at 10, and OK then stores
    // 10 although the slider was not moved.
    i->setBrush(QBrush(QColor(10, 20, 30, 5), Qt::Dense4Pattern));
    i->setRenderType(KwIntegralFunction::Midpoint);
    i->setRotate(2);
    scene.graph->scene().view().setSelectedIntegral(0);
    m_dialogs.script = [&](QDialog *d) {
        auto *dialog = static_cast<KwIntegralProperties *>(d);
        QCOMPARE(dialog->shadeOpacity()->value(), 10);
        QVERIFY(dialog->styles[KwIntegralFunction::Midpoint]->isChecked());
        // The array entry and the widget found by its object name must be the same button, as both
        // ways are used to reach it.
        QCOMPARE(dialog->findChild<QRadioButton *>(QStringLiteral("styleMidpoint")),
                 dialog->styles[KwIntegralFunction::Midpoint]);
        QVERIFY(dialog->rotations[2]->isChecked());
        QVERIFY(!dialog->rotations[0]->isChecked());
        // Swapped bounds stay texts; nothing is computed before OK.
        retype(dialog, "lowBound", QStringLiteral("a"));
        retype(dialog, "highBound", QStringLiteral("2pi"));
        dialog->swapBoundsButton()->click();
        QCOMPARE(dialog->lowBound()->text(), QStringLiteral("2pi"));
        QCOMPARE(dialog->highBound()->text(), QStringLiteral("a"));
        // The overlay still has the low bound from Scene: unlike the tangent's kind, the bounds
        // are stored only with OK.
        QCOMPARE(i->low(), QStringLiteral("0"));
        tick(dialog->styles[KwIntegralFunction::Left]);
        tick(dialog->rotations[1]);
        press(dialog, QDialogButtonBox::Ok);
    };
    // OK accepts the bound "a" although it is a constant and not a number, and both bounds are
    // stored as swapped.
    QVERIFY(scene.edit(Integral));
    QCOMPARE(i->brush().color().alpha(), 10);
    QCOMPARE(i->brush().style(), Qt::Dense4Pattern);
    QCOMPARE(i->low(), QStringLiteral("2pi"));
    QCOMPARE(i->high(), QStringLiteral("a"));
    // Left was ticked after Midpoint had been shown as checked, so both the display and the
    // storing of the array's index are covered.
    QCOMPARE(i->renderType(), int(KwIntegralFunction::Left));
    QCOMPARE(i->rotate(), 1);
}

void TestOverlayDialogs::previewTexts_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("secant");
    QTest::addColumn<QString>("tangentText");
    QTest::addColumn<QString>("integralText");
    // The leading "y = " is dropped and the rest shown as it is. With the x axis as second side,
    // nothing is subtracted and no note is added.
    QTest::newRow("y = x^2 over the x axis")
        << "y = x^2" << "x Axis" << false << "d/dx x^2 @(x = 1)" << "int(0,1) x^2   dx";
    QTest::newRow("f(x) = between two")
        << "F(X) =  x^2" << "y = 1" << true << "(tri)/(trix) x^2 @(x = 1 trix = 1)"
        << "int(0,1) x^2- [1]   dx";
    QTest::newRow("y axis") << "x^3-1" << "y Axis" << false << "d/dx x^3-1 @(x = 1)"
                            << "int(0,1) x^3-1   dx  (y Axis)";
    // The text starts with g, so the "y=" further on is no prefix and the whole text stays.
    QTest::newRow("an equals sign later") << "g = y=x" << "x Axis" << false
                                          << "d/dx g = y=x @(x = 1)" << "int(0,1) g = y=x   dx";
}

// The previews read the function from its list text, without a leading y = or f(x) =.
void TestOverlayDialogs::previewTexts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, secant);
    QFETCH(QString, tangentText);
    QFETCH(QString, integralText);
    Scene scene;
    KwTestGraphEdit(scene.graph->scene()).functions()[0].options().setStripped(first);
    // In the axis rows function 2 plays no part, but it still stands in the lists, so it gets a
    // harmless filler text.
    KwTestGraphEdit(scene.graph->scene()).functions()[2].options().setStripped(second == QLatin1String("x Axis")
            || second == QLatin1String("y Axis") ? QStringLiteral("sin") : second);
    scene.tangent()->setF1(0);
    scene.tangent()->setStyle(secant ? 1 : 0);
    scene.graph->scene().view().setSelectedTangent(0);
    KwDerivativeProperties tangent(&scene.graph->scene());
    QCOMPARE(tangent.previewText(), tangentText);

    KwIntegralFunction *i = scene.integral();
    i->setF1(0);
    i->setBetweenTwo(second != QLatin1String("x Axis") && second != QLatin1String("y Axis"));
    // The second index follows the flag set just above: record 2 between two functions, otherwise
    // -1.
    i->setF2(i->betweenTwo() ? 2 : -1);
    i->setYaxis(second == QLatin1String("y Axis"));
    scene.graph->scene().view().setSelectedIntegral(0);
    // Built only after the texts and the overlay are set, since the preview text is read straight
    // away without touching a control.
    KwIntegralProperties integral(&scene.graph->scene());
    QCOMPARE(integral.previewText(), integralText);
}

// Each dialog as it is shown, its preview typeset inside the sunken frame.
void TestOverlayDialogs::dialogPictures()
{
    Scene scene;
    // The tangent and integral dialogs look up their overlay by the selection, while the arc
    // dialog is handed its arc directly.
    scene.graph->scene().view().setSelectedTangent(0);
    scene.graph->scene().view().setSelectedIntegral(0);
    KwArcLengthProperties arc(&scene.graph->scene(), scene.arc());
    KwDerivativeProperties tangent(&scene.graph->scene());
    KwIntegralProperties integral(&scene.graph->scene());
    const struct
    {
        QDialog *dialog;
        const char *name;
        bool preview;
    } shown[] = {{&arc, "overlaydialogs-arclength", false},
                 {&tangent, "overlaydialogs-tangent", true},
                 {&integral, "overlaydialogs-integral", true}};
    for (const auto &s : shown) {
        s.dialog->show();
        // The picture is taken only after the window is exposed, so that the dialog has its final
        // layout.
        QVERIFY(QTest::qWaitForWindowExposed(s.dialog));
        const QImage picture = s.dialog->grab().toImage();
        KwTest::saveImage(picture, QLatin1String(s.name));
        QVERIFY(picture.width() >= 350);
        // The arc length dialog has no preview, so for it only the size of the picture is checked.
        if (s.preview)
            QVERIFY2(previewHasInk(s.dialog, picture), s.name);
        s.dialog->hide();
    }
}

// The volume panel of the constant column: v's whole part on a 0 to 36 slider, moved by
// the set's animation ticks of v only; the slider writes v; after the set is let go,
// loading does nothing.
void TestOverlayDialogs::volumeWidgetFollowsV()
{
    // Declared before the column, so the set is destroyed after the column that uses it.
    KwConstantSet set;
    KwConstantController column;
    column.setConstantSet(&set);
    auto *panel = qobject_cast<KwVolumeRevolutionWidget *>(column.volumeWidget());
    QVERIFY(panel);
    QCOMPARE(panel->animateButton()->toolTip(), QStringLiteral("Animate Variable"));
    // Index 6 is the constant v, the one whose animation ticks the panel follows below.
    KwConstant *v = set.constant(6);
    v->setValue(QStringLiteral("12.7"));
    panel->loadWidget();
    QCOMPARE(panel->slider()->maximum(), 36);
    QCOMPARE(panel->slider()->value(), 12);
    // Moving the slider to 12 while loading must not write back, or the .7 would be lost just by
    // showing the panel.
    QCOMPARE(v->value(), QStringLiteral("12.7"));

    QSignalSpy changed(panel, &KwConstantPanel::constantChanged);
    panel->slider()->setValue(20);
    QCOMPARE(v->value(), QStringLiteral("20"));
    // A move of the slider changes the saved value along with the current one.
    QCOMPARE(v->savedValue(), QStringLiteral("20"));
    QCOMPARE(changed.size(), 1);

    v->setValue(QStringLiteral("5"));
    // v is already 5, but a tick for another constant must not move the slider, so it still shows
    // 20.
    emit set.animateTick(QStringLiteral("a"));
    QCOMPARE(panel->slider()->value(), 20);
    emit set.animateTick(QStringLiteral("v"));
    QCOMPARE(panel->slider()->value(), 5);
    // The slider's move to 5 on the tick is reported as well, making two signals with the one for
    // 20.
    QCOMPARE(changed.size(), 2);

    // The button switches the set's animation of v, whose timer then steps it.
    QSignalSpy control(panel, &KwConstantPanel::controlChanged);
    QTest::mouseClick(panel->animateButton(), Qt::LeftButton);
    QVERIFY(set.isAnimating());
    // The button does not show the running state by being pressed in, so the state has to be asked
    // from the set.
    QVERIFY(!panel->animateButton()->isChecked());
    QCOMPARE(control.size(), 1);
    QTest::mouseClick(panel->animateButton(), Qt::LeftButton);
    QVERIFY(!set.isAnimating());

    panel->disconnectConstantSet();
    // The position is noted instead of written as a number, because the animation switched on
    // above may have stepped v.
    const int shown = panel->slider()->value();
    v->setValue(QStringLiteral("30"));
    panel->loadWidget();
    QCOMPARE(panel->slider()->value(), shown);
    emit set.animateTick(QStringLiteral("v"));
    QCOMPARE(panel->slider()->value(), shown);
}

// On a 3-D graph the slider turns the solid: its faces grow with v.
void TestOverlayDialogs::volumeWidgetTurnsTheSolid()
{
    Scene scene(true);
    KwIntegralFunction *i = scene.integral();
    i->setF1(0);
    // With no second function the area lies between y=x^2 and the x axis, and rotation 1 makes a
    // solid of it.
    i->setF2(-1);
    i->setBetweenTwo(false);
    i->setRotate(1);
    KwConstantController column;
    column.setGraph(&scene.graph->scene());
    column.setConstantSet(scene.graph->scene().constantSet());
    // Called after the graph and its set are known, as the panel is expected to be visible for
    // this graph. isVisibleTo is used because the column itself is not shown.
    column.arrangeControls();
    auto *panel = qobject_cast<KwVolumeRevolutionWidget *>(column.volumeWidget());
    QVERIFY(panel && panel->isVisibleTo(&column));

    auto faces = [&](int steps) {
        // The slider writes v, and the paint after it builds the faces from that value, so the
        // count is only valid after painting.
        panel->slider()->setValue(steps);
        const QImage picture = scene.paint();
        if (steps == 18)
            KwTest::saveImage(picture, QStringLiteral("overlaydialogs-halfturn"));
        return i->elements().size();
    };
    // 36 steps make a whole turn, 10 degrees each, so 9 is a quarter and 18 a half. Only growth is
    // checked, not exact counts, which depend on how finely the solid is divided.
    const int quarter = faces(9);
    const int half = faces(18);
    const int whole = faces(36);
    QVERIFY(quarter > 0);
    QVERIFY2(half > quarter && whole > half, qPrintable(QStringLiteral("%1 %2 %3").arg(quarter).arg(half).arg(whole)));
    // The last call moved the slider to 36, and the graph's own set must hold that value, not a
    // copy in the panel.
    QCOMPARE(scene.graph->scene().constantSet()->constant(6)->value(), QStringLiteral("36"));
}

KW_TEST_MAIN(TestOverlayDialogs)
#include "tst_overlaydialogs.moc"
