#include "kwtest.h"
#include "kwdrawtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/widget/kwgraphwidget.h"
#include "shell/undo/kwundostack.h"
#include "kwtestgraph.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

using namespace KwDrawTest;

// Shows each dialog run, hands it to the script and answers its result.
class ScriptedDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        ++runs;
        names << dialog->objectName();
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        if (script)
            script(dialog);
        const int result = dialog->result();
        dialog->hide();
        return result;
    }
    std::function<void(QDialog *)> script;
    int runs = 0;
    QStringList names;
};

// The drawing window with one graph figure of y = x^2 over -6 .. 6 holding an arc length
// (x from 1.8 to 2.2), a tangent at x = 2 and an integral from -1.5 to -0.5.
struct OverlayPage : GraphOnPage
{
    OverlayPage()
        : GraphOnPage(QPoint(560, 500), {}, [](KwGraphScene &g) {
              auto *arc = new KwArcLength(&g.options().arcLength());
              arc->setF1(0);
              arc->setAt(QStringLiteral("1.8"));
              arc->setDelta(QStringLiteral("2.2"));
              g.addArcLength(arc);
              auto *line = new KwTangentLine(&g.options().derivative());
              line->setF1(0);
              line->setStyle(0);
              line->setAt(QStringLiteral("2"));
              g.addTangentLine(line);
              auto *area = new KwIntegralFunction(g.options().integral());
              area->setF1(0);
              area->setLow(QStringLiteral("-1.5"));
              area->setHigh(QStringLiteral("-0.5"));
              g.addIntegral(area);
          })
    {
    }
    // The graph dragged out empty opened its own properties: those runs are forgotten.
    void forgetDialogs(int &runs, QStringList &names)
    {
        runs = 0;
        names.clear();
    }
    QByteArray bytes(const KwGraphOverlayList &list) const
    {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        list.writeStream(stream);
        return out;
    }
};

void retype(QDialog *dialog, const char *field, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(field));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which),
                      Qt::LeftButton);
}

} // namespace

// Each overlay's properties dialog opened by a double-click on the overlay in a graph
// figure of the drawing's page: OK applies the field and is one step of the page's undo,
// Cancel changes nothing.
class TestDrawOverlayDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs.runs = 0;
        m_dialogs.names.clear();
        m_dialogs.script = nullptr;
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void doubleClickOpensTheOverlaysDialog_data();
    void doubleClickOpensTheOverlaysDialog();
    void doubleClickBesideOverlaysOpensTheGraph();
    void integralOverAPole_data();
    void integralOverAPole();
    void integralShowsItsValue_data();
    void integralShowsItsValue();

private:
    ScriptedDialogs m_dialogs;
};

void TestDrawOverlayDialogs::doubleClickOpensTheOverlaysDialog_data()
{
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("arc length") << "KwArcLengthProperties" << 2.0 << 4.0 << "finishPoint" << "2.5";
    QTest::newRow("tangent") << "KwDerivativeProperties" << 1.2 << 0.8 << "at" << "2.5";
    QTest::newRow("integral") << "KwIntegralProperties" << -1.0 << 0.3 << "highBound" << "0";
}

void TestDrawOverlayDialogs::doubleClickOpensTheOverlaysDialog()
{
    QFETCH(QString, dialogName);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    OverlayPage scene;
    scene.forgetDialogs(m_dialogs.runs, m_dialogs.names);
    KwGraphScene &g = scene.graph();
    const QList<KwGraphOverlayList *> lists = {&g.arcLengths(), &g.derivatives(), &g.integrals()};
    QList<QByteArray> before;
    for (KwGraphOverlayList *list : lists)
        before << scene.bytes(*list);
    const int steps = scene.steps();

    // Cancel after typing: nothing changes, no step.
    QString seenName;
    m_dialogs.script = [&](QDialog *dialog) {
        seenName = dialog->objectName();
        retype(dialog, qPrintable(field), typed);
        press(dialog, QDialogButtonBox::Cancel);
    };
    scene.doubleClick(scene.at(x, y));
    QVERIFY2(m_dialogs.names == QStringList{dialogName}, qPrintable(m_dialogs.names.join(QLatin1Char(' '))));
    QCOMPARE(seenName, dialogName);
    QCOMPARE(scene.steps(), steps);
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(scene.bytes(*lists.at(i)), before.at(i));

    // OK: the overlay takes the field, one step; the page shows it; Undo restores it.
    m_dialogs.script = [&](QDialog *dialog) {
        retype(dialog, qPrintable(field), typed);
        dialog->move(scene.window->geometry().topLeft() + QPoint(40, 40));
        KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw-overlaydialog-") + dialogName);
        press(dialog, QDialogButtonBox::Ok);
    };
    scene.doubleClick(scene.at(x, y));
    QCOMPARE(m_dialogs.runs, 2);
    QCOMPARE(scene.steps(), steps + 1);
    int changed = 0;
    for (int i = 0; i < lists.size(); ++i)
        changed += scene.bytes(*lists.at(i)) != before.at(i);
    QCOMPARE(changed, 1);
    const bool stored = g.arcLengths().arcLength(0)->delta() == typed || g.derivatives().tangent(0)->at() == typed
        || g.integrals().integral(0)->high() == typed;
    QVERIFY(stored);
    KwTest::saveImage(scene.window->grab().toImage(), QStringLiteral("draw-overlaydialog-after-") + dialogName);
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(scene.bytes(*lists.at(i)), before.at(i));
    scene.window->action(KwMainWindow::EditRedo)->trigger();
    QVERIFY(scene.bytes(*lists.at(0)) != before.at(0) || scene.bytes(*lists.at(1)) != before.at(1)
            || scene.bytes(*lists.at(2)) != before.at(2));
}

// A double-click on no overlay opens the graph's own properties, not an overlay's.
void TestDrawOverlayDialogs::doubleClickBesideOverlaysOpensTheGraph()
{
    OverlayPage scene;
    scene.forgetDialogs(m_dialogs.runs, m_dialogs.names);
    // Kept beside the test pictures, so the drawing can be opened in the program too.
    QDir().mkpath(QStringLiteral(KW_SOURCE_DIR "/test-output"));
    QVERIFY(scene.window->saveFile(QStringLiteral(KW_SOURCE_DIR "/test-output/overlaydialogs.kwd")));
    QString seenName;
    m_dialogs.script = [&](QDialog *dialog) { seenName = dialog->objectName(); };
    scene.doubleClick(scene.at(-4, 4));
    QCOMPARE(m_dialogs.runs, 1);
    QCOMPARE(seenName, QStringLiteral("KwGraphProperties5"));
}

void TestDrawOverlayDialogs::integralOverAPole_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    // A point inside the shaded region, where the pointer rests.
    QTest::addColumn<QPointF>("inside");
    // What the tip says once the dialog moved the lower bound, and after Undo (from 0.5).
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("before");
    // sympy: integrate(1/x, (x, -1, 2)) and integrate(1/x**2, (x, -1, 1)) diverge (oo);
    // from 0.5 they are log(4) = 1.3863 and 1, to the four places the tip shows.
    QTest::newRow("1/x across 0") << "y=1/x" << "-1" << "2" << QPointF(1.5, 0.3) << "Undefined"
                                  << "= 1.3863";
    QTest::newRow("1/x from its pole") << "y=1/x" << "0" << "2" << QPointF(1.5, 0.3) << "Undefined"
                                       << "= 1.3863";
    QTest::newRow("1/x^2 across 0") << "y=1/x^2" << "-1" << "1" << QPointF(0.7, 0.5) << "Undefined"
                                    << "= 1";
    // integrate(1/sqrt(x), (x, 0, 1)) = 2 has an area although the function has no value
    // at 0; from 0.5 it is 2 - sqrt(2) = 0.5858.
    QTest::newRow("1/sqrt(x) from 0") << "y=1/sqrt(x)" << "0" << "1" << QPointF(0.7, 0.5) << "= 2"
                                      << "= 0.5858";
}

// The integral's dialog moves its lower bound onto or across a pole of the function: the
// tip on the region says the integral is undefined, instead of a number made of the
// values the evaluator leaves out; an integrable singularity keeps its value. Undo
// brings back the integral from 0.5.
void TestDrawOverlayDialogs::integralOverAPole()
{
    QFETCH(QString, entered);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QPointF, inside);
    QFETCH(QString, moved);
    QFETCH(QString, before);
    GraphOnPage scene(QPoint(560, 500), {}, [&](KwGraphScene &g) {
        KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
        g.applyOptions(&g.options());
        auto *area = new KwIntegralFunction(g.options().integral());
        area->setF1(0);
        area->setLow(QStringLiteral("0.5"));
        area->setHigh(high);
        g.addIntegral(area);
    });
    const auto tip = [&]() {
        const QPoint at = scene.at(inside.x(), inside.y());
        moveTo(scene.widget, at + QPoint(1, 0));
        moveTo(scene.widget, at);
        return shownTip(scene.window.get());
    };
    QVERIFY2(tip().contains(before), qPrintable(tip()));
    m_dialogs.script = [&](QDialog *dialog) {
        retype(dialog, "lowBound", low);
        press(dialog, QDialogButtonBox::Ok);
    };
    scene.doubleClick(scene.at(inside.x(), inside.y()));
    QCOMPARE(scene.graph().integrals().integral(0)->low(), low);
    scene.widget->grab();
    const QString shown = tip();
    KwTest::saveImage(scene.window->grab().toImage(),
                      QStringLiteral("draw-overlaydialog-pole-")
                          + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "_"));
    QVERIFY2(shown.contains(moved), qPrintable(shown));
    QVERIFY2(moved != QLatin1String("Undefined") || !shown.contains(QRegularExpression("\\d\\d\\d\\d")),
             qPrintable(shown));
    scene.window->action(KwMainWindow::EditUndo)->trigger();
    scene.widget->grab();
    QVERIFY2(tip().contains(before), qPrintable(tip()));
}

void TestDrawOverlayDialogs::integralShowsItsValue_data()
{
    QTest::addColumn<QString>("entered");
    // What the region lies against: the x axis (empty), the "y Axis" or a second function.
    QTest::addColumn<QString>("against");
    // The graph's angles: 0 degrees (as a new graph has them), 1 radians.
    QTest::addColumn<int>("angles");
    // The x axis runs from -xRange to xRange.
    QTest::addColumn<double>("xRange");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    // A point inside the shaded region, where the pointer rests.
    QTest::addColumn<QPointF>("inside");
    // The integral as the tip shows it, to the graph's four decimals (sympy).
    QTest::addColumn<QString>("shown");
    const QString minus = QString(QChar(0x2013));
    // integrate(tan(x), (x, 0, 2)) runs over the pole at pi/2, which the evaluator leaves
    // out within 1e-8: no value; short of it, -log(cos(1.5)) = 2.64878.
    QTest::newRow("tan across its pole") << "y=tan(x)" << "" << 1 << 6.0 << "0" << "2" << QPointF(1.0, 0.5) << "Undefined";
    QTest::newRow("tan across a pole below 0")
        << "y=tan(x)" << "" << 1 << 6.0 << "-2" << "1" << QPointF(0.7, 0.3) << "Undefined";
    QTest::newRow("tan short of its pole") << "y=tan(x)" << "" << 1 << 6.0 << "0" << "1.5" << QPointF(1.0, 0.5) << "2.6488";
    // In degrees the pole is at 90: integrate(tan(pi*x/180), (x, 0, 80)) = 100.309096.
    QTest::newRow("tan in degrees across 90")
        << "y=tan(x)" << "" << 0 << 120.0 << "0" << "100" << QPointF(50, 0.5) << "Undefined";
    QTest::newRow("tan in degrees up to 80")
        << "y=tan(x)" << "" << 0 << 120.0 << "0" << "80" << QPointF(50, 0.5) << "100.3091";
    // integrate(x**(-0.9), (x, 0, 1)) = 10, although the evaluator has no value below
    // x = 1e-10, where a tenth of it lies; integrate(1/sqrt(x), (x, 0, 4)) = 4.
    QTest::newRow("x^(-0.9) from 0") << "y=x^(-0.9)" << "" << 1 << 6.0 << "0" << "1" << QPointF(0.7, 0.5) << "10";
    QTest::newRow("x^(-0.9) down to 0")
        << "y=x^(-0.9)" << "" << 1 << 6.0 << "1" << "0" << QPointF(0.7, 0.5) << minus + QStringLiteral("10");
    QTest::newRow("1/sqrt(x) from 0") << "y=1/sqrt(x)" << "" << 1 << 6.0 << "0" << "4" << QPointF(2.0, 0.3) << "4";
    // integrate(exp(x), (x, 0, 28)) = exp(28) - 1 = 1446257064290.4752, its values above
    // 1e12 for the last 0.37; shown to the 13 digits a sum of doubles holds.
    QTest::newRow("e^x up to 28") << "y=e^x" << "" << 1 << 6.0 << "0" << "28" << QPointF(1.0, 1.0) << "1446257064290";
    // integrate(sqrt(x), (x, 0, 4)) = 16/3: no value below 0 is a gap, not a pole.
    // Against the y axis the region sums x dy: integrate(x*diff(1/sqrt(x), x), (x, 0, 1))
    // = -1, but 1/(x - 2) runs off to infinity at x = 2, away from the axis: no value (the
    // region reaches y = -oo at a width of 2).
    QTest::newRow("1/sqrt(x) against the y axis")
        << "y=1/sqrt(x)" << "y Axis" << 1 << 6.0 << "0" << "1" << QPointF(0.15, 1.5) << minus + QStringLiteral("1");
    QTest::newRow("1/(x-2) against the y axis")
        << "y=1/(x-2)" << "y Axis" << 1 << 6.0 << "0" << "2" << QPointF(1.0, -0.25) << "Undefined";
    // Between tan and 1 over the pole at pi/2.
    QTest::newRow("tan and 1 across the pole") << "y=tan(x)" << "y=1" << 1 << 6.0 << "0" << "2" << QPointF(1.0, 1.3)
                                               << "Undefined";
    QTest::newRow("sqrt(x) from -1") << "y=sqrt(x)" << "" << 1 << 6.0 << "-1" << "4" << QPointF(2.0, 0.5) << "(16)/3";
}

// The bounds typed in the integral's dialog: the tip on the shaded region shows the
// integral's true value, or says it has none where the region reaches over a pole.
void TestDrawOverlayDialogs::integralShowsItsValue()
{
    QFETCH(QString, entered);
    QFETCH(QString, against);
    QFETCH(int, angles);
    QFETCH(double, xRange);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QPointF, inside);
    QFETCH(QString, shown);
    GraphOnPage scene(QPoint(560, 500), {}, [&](KwGraphScene &g) {
        KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
        if (!against.isEmpty() && against != QLatin1String("y Axis")) {
            KwFunction5 second;
            second.setOptions(g.options().functionOptions[1]);
            second.options().setEntered(against);
            KwTestGraphEdit(g).functions().append(second);
        }
        KwTestGraphEdit(g).options().plane().setAngleSystem(angles);
        KwTestGraphEdit(g).options().plane().xOpt().setMin(QString::number(-xRange));
        KwTestGraphEdit(g).options().plane().xOpt().setMax(QString::number(xRange));
        KwTestGraphEdit(g).options().plane().xOpt().setMajor(QString::number(xRange / 3));
        KwTestGraphEdit(g).options().plane().xOpt().setMinor(QString::number(xRange / 6));
        g.applyOptions(&g.options());
        auto *area = new KwIntegralFunction(g.options().integral());
        area->setF1(0);
        area->setLow(QString::number(inside.x() - xRange / 24));
        area->setHigh(QString::number(inside.x() + xRange / 24));
        g.addIntegral(area);
    });
    m_dialogs.runs = 0;
    m_dialogs.names.clear();
    m_dialogs.script = [&](QDialog *dialog) {
        if (!against.isEmpty()) {
            auto *second = dialog->findChild<QComboBox *>(QStringLiteral("secondFunction"));
            QVERIFY(second);
            const int item = second->findText(against == QLatin1String("y Axis") ? against : against.mid(2),
                                              Qt::MatchContains);
            QVERIFY2(item >= 1, qPrintable(against));
            second->setCurrentIndex(item);
        }
        retype(dialog, "lowBound", low);
        retype(dialog, "highBound", high);
        press(dialog, QDialogButtonBox::Ok);
    };
    scene.doubleClick(scene.at(inside.x(), inside.y() / 3));
    QCOMPARE(m_dialogs.names, QStringList{QStringLiteral("KwIntegralProperties")});
    QCOMPARE(scene.graph().integrals().integral(0)->high(), high);
    scene.widget->grab();
    const QPoint at = scene.at(inside.x(), inside.y());
    moveTo(scene.widget, at + QPoint(1, 0));
    moveTo(scene.widget, at);
    const QString tip = shownTip(scene.window.get());
    KwTest::saveImage(scene.window->grab().toImage(),
                      QStringLiteral("draw-overlaydialog-value-")
                          + QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "_"));
    // A region up to a pole is shaded within the plotted range, where its curve ends,
    // not up into the margin above it (tan and x^(-0.9) reached 30 pixels higher).
    const QImage canvas = scene.widget->grab().toImage();
    const KwPlane5 &plane = scene.graph().plane();
    const QPoint topLeft = scene.atPixel(QPointF(plane.screenLeft(), plane.screenTop()));
    const QPoint topRight = scene.atPixel(QPointF(plane.screenRight(), plane.screenTop()));
    int shadedAbove = 0;
    for (int y = topLeft.y() - 30; y < topLeft.y() - 2; ++y) {
        for (int x = topLeft.x(); x <= topRight.x(); ++x) {
            const QColor c = canvas.pixelColor(x, y);
            // The light green of the shading over the page, not the dark figure handles.
            shadedAbove += c.red() > 150 && c.green() - c.red() > 25 && c.green() - c.blue() > 10;
        }
    }
    QCOMPARE(shadedAbove, 0);
    // The bounds typed, and the value at the end of its line: "= 10" is not "= 10.0001".
    QVERIFY2(tip.startsWith(QStringLiteral("int(%1,%2)").arg(low, high)), qPrintable(tip));
    const QRegularExpression value(QStringLiteral("= %1(\\n|$)").arg(QRegularExpression::escape(shown)));
    QVERIFY2(tip.contains(value), qPrintable(tip));
}

KW_TEST_MAIN(TestDrawOverlayDialogs)
#include "tst_drawoverlaydialogs.moc"
