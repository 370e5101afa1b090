#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtestconsumer.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/widget/kwgraphwidget.h"

#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>

#include <memory>

namespace {

using namespace KwDrawTest;

const QString python = QStringLiteral("/usr/bin/python3");
const QString cfHtml = QStringLiteral("application/x-qt-windows-mime;value=\"HTML Format\"");

// A drawing with one graph figure of y = x^2/4 - 2 holding a table of values, an arc
// length, a ruler between the two x intercepts and a marked point on the minimum,
// saved to path by a window and closed.
void writeDrawing(const QString &path)
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    page->setTool(54);
    drag(window->drawCollection(), QPoint(60, 40), QPoint(660, 520));
    auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    QVERIFY(figure);
    KwGraphScene &g = figure->scene();
    for (KwOptionAxis5 *axis : {&g.options().plane().xOpt(), &g.options().plane().yOpt()}) {
        axis->setAutoMinor(false);
        axis->setAutoMajor(axis->autoMinor());
        axis->setAutoMax(axis->autoMajor());
        axis->setAutoMin(axis->autoMax());
        axis->setMin(QStringLiteral("-6"));
        axis->setMax(QStringLiteral("6"));
        axis->setMajor(QStringLiteral("2"));
        axis->setMinor(QStringLiteral("1"));
    }
    g.applyOptions(&g.options());
    KwFunction5 f;
    f.setOptions(g.options().functionOptions[0]);
    f.options().setEntered(QStringLiteral("y=x^2/4-2"));
    f.options().pen().setPoints(2.0);
    g.functions().append(f);

    auto *table = new KwTableOfValues;
    table->setF1(0);
    table->setAuto(false);
    table->setStart(QStringLiteral("-3"));
    table->setInc(QStringLiteral("1/2"));
    table->setCount(7);
    table->opt().setStyle(3);
    table->opt().setDecimalPlaces(4);
    table->setSavedAnchorScreen(QPoint(70, 30));
    table->applyFunctionColor(f.options().pen().color());
    g.tables().append(table);

    auto *arc = new KwArcLength;
    arc->setF1(0);
    arc->setAt(QStringLiteral("1"));
    arc->setDelta(QStringLiteral("4.5"));
    {
        auto value = arc->opt().pen();
        value.setPoints(2.5);
        arc->opt().setPen(value);
    }
    g.arcLengths().append(arc);

    auto *ruler = new KwGraphRuler;
    ruler->setF1(0);
    ruler->setPoiType1(2);
    ruler->setX1(QStringLiteral("-3"));
    ruler->setY1(QStringLiteral("0"));
    ruler->setF2(0);
    ruler->setPoiType2(2);
    ruler->setX2(QStringLiteral("3"));
    ruler->setY2(QStringLiteral("0"));
    {
        auto value = ruler->options().pen();
        value.setPoints(1.0);
        ruler->options().setPen(value);
    }
    g.rulers().append(ruler);

    auto *marked = new KwMarkedPoint;
    marked->setF1(0);
    marked->setPoiType(7);
    marked->setX(QStringLiteral("0.5"));
    marked->setY(QStringLiteral("-1"));
    marked->options().setSize(8);
    marked->options().setShowConstruction(true);
    g.markedPoints().append(marked);

    figure->markGraphChanged();
    page->updateAll();
    window->drawCollection()->grab();
    QVERIFY(window->saveFile(path));
}

struct Opened
{
    std::unique_ptr<KwDraw> window;
    KwFigGraph *figure = nullptr;
};

Opened openDrawing(const QString &path)
{
    Opened o;
    o.window = makeWindow();
    o.window->openFile(path);
    KwDrawWidget *page = pageOf(o.window.get());
    if (page && page->figures().size() == 1)
        o.figure = qobject_cast<KwFigGraph *>(page->figures().at(0));
    return o;
}

// The table the pointer is over, found by the graph's own hit test at its box's centre,
// copied as the table menu's copy command copies the selected table.
KwTableOfValues *copySelectedTable(KwGraphScene &g)
{
    if (g.tables().size() != 1)
        return nullptr;
    KwMousePoint pointer;
    pointer.pos = g.view().tableBox(0).center();
    pointer.world = g.plane().toWorld(QPointF(pointer.pos), false);
    const int index = g.selectTableAt(pointer);
    if (index < 0)
        return nullptr;
    g.tables().copyToClipboard(index);
    return g.tables().table(index);
}

// The consumers' reading of the forms against the cells the table shows.
void readByConsumers(const KwTableOfValues &t, const QByteArray &framed, const QByteArray &bare,
                     const QByteArray &text)
{
    QTemporaryDir dir;
    const auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    QString out, err;
    const int code = KwTest::runConsumer(
        python, {QString::fromUtf8(KW_SOURCE_DIR "/tests/graph/tableofvalues_read.py"), write("framed", framed),
                 write("bare", bare), write("text", text)},
        &out, &err);
    QVERIFY2(code == 0, qPrintable(err));
    QStringList rows{t.heading1() + QLatin1Char('|') + t.heading2()};
    for (int i = 0; i < t.column1().size(); ++i)
        rows << t.column1().at(i) + QLatin1Char('|') + t.column2().at(i);
    const QString joined = rows.join(QLatin1Char(';'));
    QCOMPARE(out, QStringLiteral("html %1\nfragment %1\ncsv %1\n").arg(joined));
}

} // namespace

// The graph overlays in a drawing of the real program: a drawing file holding a graph
// with a table of values, an arc length, a ruler and a marked point opened, drawn and
// its table copied to the clipboard, read back by html5lib and pandas; under Xvfb the
// clipboard is read by xclip from outside the program.
class TestDrawGraphMeasures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void overlaysOpenedDrawnAndCopied();
    void underXvfb();
    void steepCurveMeasured_data();
    void steepCurveMeasured();
    void integralAndSolidShown_data();
    void integralAndSolidShown();

private:
    SilentDialogs m_dialogs;
};

void TestDrawGraphMeasures::overlaysOpenedDrawnAndCopied()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("overlays.kwd"));
    writeDrawing(path);
    // Kept beside the pictures, for opening in the program by hand.
    const QString kept = QDir(QStringLiteral(KW_SOURCE_DIR)).filePath(QStringLiteral("test-output/drawgraphmeasures.kwd"));
    QDir().mkpath(QFileInfo(kept).path());
    QFile::remove(kept);
    QFile::copy(path, kept);
    Opened o = openDrawing(path);
    QVERIFY(o.figure);
    const QImage shot = o.window->drawCollection()->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawgraphmeasures_page"));
    KwGraphScene &g = o.figure->scene();
    QCOMPARE(g.tables().size(), 1);
    const KwTableOfValues *table = g.tables().table(0);
    QCOMPARE(table->column1(), (QStringList{"-3", "-5/2", "-2", "-3/2", "-1", "-1/2", "0"}));
    QCOMPARE(table->column2().at(1), QStringLiteral("-0.4375"));
    QVERIFY(g.view().tableBox(0).width() > 20 && g.view().tableBox(0).height() > 60);
    // The overlays computed from the reopened graph.
    QCOMPARE(g.arcLengths().arcLength(0)->curve().size() >= 100, true);
    const KwGraphRuler *ruler = g.rulers().ruler(0);
    QVERIFY(std::fabs(ruler->world1().x + 2 * std::sqrt(2.0)) < 1e-4);
    QCOMPARE(ruler->lengthText(false), QStringLiteral("5.657"));
    const KwMarkedPoint *marked = g.markedPoints().markedPoint(0);
    QVERIFY(std::fabs(marked->world().x) < 1e-4 && std::fabs(marked->world().y + 2) < 1e-4);

    QGuiApplication::clipboard()->clear();
    const KwTableOfValues *copied = copySelectedTable(g);
    QVERIFY(copied);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasHtml() && mime->hasText());
    if (KwTest::consumerProgram(python).isEmpty())
        QSKIP("/usr/bin/python3 is needed for the consumers");
    readByConsumers(*copied, mime->data(cfHtml), mime->html().toUtf8(), mime->text().toUtf8());
}

void TestDrawGraphMeasures::underXvfb()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("runs under Xvfb with the xcb platform only");
    for (const char *tool : {"/usr/bin/xclip", "/usr/bin/import"})
        if (KwTest::consumerProgram(QString::fromLatin1(tool)).isEmpty())
            QSKIP("xclip and ImageMagick's import are needed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("overlays.kwd"));
    writeDrawing(path);
    // A user who has answered the first-run questions (in the settings of the program,
    // whose names the first window set).
    QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    Opened o = openDrawing(path);
    QVERIFY(o.figure);
    o.window->resize(1200, 800);
    o.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(o.window.get()));
    QTest::qWait(300);
    KwGraphScene &g = o.figure->scene();
    const KwTableOfValues *copied = copySelectedTable(g);
    QVERIFY(copied);
    // Another program reads the clipboard while the window owns it: the event loop runs.
    const auto xclip = [](const QString &target) {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/xclip"), {"-o", "-selection", "clipboard", "-t", target});
        [&] { QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 20000); }();
        return process.readAllStandardOutput();
    };
    const QByteArray targets = xclip(QStringLiteral("TARGETS"));
    qInfo().noquote() << "clipboard targets:" << QString::fromUtf8(targets).split(QLatin1Char('\n')).join(QLatin1Char(' '));
    const QByteArray html = xclip(QStringLiteral("text/html"));
    const QByteArray text = xclip(QStringLiteral("text/plain"));
    const QByteArray framed = xclip(cfHtml);
    QVERIFY(html.startsWith("<html><body>"));
    QVERIFY(text.startsWith("x\ty\r\n-3\t"));
    QVERIFY(framed.startsWith("Version:0.9\r\n"));
    qInfo().noquote() << "text/plain as xclip gives it:\n" << QString::fromUtf8(text);
    if (!KwTest::consumerProgram(python).isEmpty())
        readByConsumers(*copied, framed, html, text);
    const QString shot = QDir(QStringLiteral(KW_SOURCE_DIR)).filePath(QStringLiteral("test-output/drawgraphmeasures_xvfb.png"));
    QDir().mkpath(QFileInfo(shot).path());
    QProcess import;
    import.start(QStringLiteral("/usr/bin/import"), {"-window", "root", shot});
    QTRY_VERIFY_WITH_TIMEOUT(import.state() == QProcess::NotRunning, 20000);
    QVERIFY(!QImage(shot).isNull());
}

void TestDrawGraphMeasures::steepCurveMeasured_data()
{
    // "arc" measures along y = e^x from x = from to x = to; "ruler" has free ends on the
    // curve at those x, "attached ruler" ends that follow the curve there.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // Where the pointer rests: on the measured curve or the ruler.
    QTest::addColumn<QPointF>("rest");
    QTest::addColumn<double>("length");
    // mpmath: quad(sqrt(1 + e^(2x)), [0, 28]) = 1446257064290.94233, over [27, 28]
    // 914208823689.676557; the chord from x = 27 to 28, hypot(1, e^28 - e^27), is the
    // same to 1e-13. The values above 1e12 are values like any other.
    const double e27 = 532048240601.79862, e28 = 1446257064291.4752;
    QTest::newRow("arc from 0 to 28") << "arc" << 0.0 << 28.0 << QPointF(26, std::exp(26)) << 1446257064290.94233;
    QTest::newRow("arc from 27 to 28") << "arc" << 27.0 << 28.0 << QPointF(27.9, std::exp(27.9)) << 914208823689.676557;
    QTest::newRow("ruler") << "ruler" << 27.0 << 28.0 << QPointF(27.5, (e27 + e28) / 2) << 914208823689.676557;
    QTest::newRow("attached ruler") << "attached ruler" << 27.0 << 28.0 << QPointF(27.5, (e27 + e28) / 2)
                                    << 914208823689.676557;
}

// Measures on y = e^x up to x = 28, where the curve reaches 1.4e12: the tip gives their
// lengths, not Undefined nor the length of the part below 1e12.
void TestDrawGraphMeasures::steepCurveMeasured()
{
    QFETCH(QString, kind);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QPointF, rest);
    QFETCH(double, length);
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       g.functions()[0].options().setEntered(QStringLiteral("y=e^x"));
                       g.options().plane().xOpt().setMin(QStringLiteral("20"));
                       g.options().plane().xOpt().setMax(QStringLiteral("30"));
                       g.options().plane().xOpt().setMajor(QStringLiteral("5"));
                       g.options().plane().xOpt().setMinor(QStringLiteral("1"));
                       g.options().plane().yOpt().setMin(QStringLiteral("-1000000000000"));
                       g.options().plane().yOpt().setMax(QStringLiteral("2000000000000"));
                       g.options().plane().yOpt().setMajor(QStringLiteral("1000000000000"));
                       g.options().plane().yOpt().setMinor(QStringLiteral("500000000000"));
                       g.applyOptions(&g.options());
                       if (kind == QLatin1String("arc")) {
                           auto *arc = new KwArcLength;
                           arc->setF1(0);
                           arc->setAt(QString::number(from));
                           arc->setDelta(QString::number(to));
                           {
                               auto value = arc->opt().pen();
                               value.setColor(QColor(255, 0, 0));
                               arc->opt().setPen(value);
                           }
                           {
                               auto value = arc->opt().pen();
                               value.setPoints(2.5);
                               arc->opt().setPen(value);
                           }
                           g.arcLengths().append(arc);
                           return;
                       }
                       auto *ruler = new KwGraphRuler;
                       ruler->setX1(QString::number(from, 'g', 17));
                       ruler->setY1(QString::number(std::exp(from), 'g', 17));
                       ruler->setX2(QString::number(to, 'g', 17));
                       ruler->setY2(QString::number(std::exp(to), 'g', 17));
                       if (kind == QLatin1String("attached ruler")) {
                           ruler->setF1(0);
                           ruler->setF2(0);
                           ruler->setPoiType1(24);
                           ruler->setPoiType2(24);
                           ruler->setParameter1(from);
                           ruler->setParameter2(to);
                           ruler->setY1(QStringLiteral("0"));
                           ruler->setY2(QStringLiteral("0"));
                       }
                       {
                           auto value = ruler->options().pen();
                           value.setColor(QColor(255, 0, 0));
                           ruler->options().setPen(value);
                       }
                       {
                           auto value = ruler->options().pen();
                           value.setPoints(2.0);
                           ruler->options().setPen(value);
                       }
                       g.rulers().append(ruler);
                   });
    const QPoint point = on.at(rest.x(), rest.y());
    const QImage shown = on.window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawgraphmeasures_steep_%1")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    // The measure is drawn where the pointer rests.
    const QPoint inWindow = point + on.widget->mapTo(on.window.get(), QPoint(0, 0));
    int red = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = shown.pixelColor(inWindow + QPoint(dx, dy));
            red += c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    QVERIFY2(red > 0, qPrintable(kind));
    moveTo(on.widget, point + QPoint(1, 0));
    moveTo(on.widget, point);
    const QString tip = shownTip(on.window.get());
    // The length ends the tip, after "=" on the arc's.
    bool read = false;
    const QString shownLength = tip.trimmed().section(QLatin1Char('\n'), -1).section(QLatin1Char('='), -1).trimmed();
    const double value = shownLength.toDouble(&read);
    QVERIFY2(read && std::fabs(value / length - 1) < 1e-9, qPrintable(tip));
    // Each digit shown is the length's: the sums hold some 13 digits, not the 17 of a
    // double (1446257064290.9409 for .9423).
    QVERIFY2(KwTest::shownDigitsAreRight(shownLength, length), qPrintable(tip));
}

void TestDrawGraphMeasures::integralAndSolidShown_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("rotate");
    // Where the pointer rests (a graph point; for a solid the middle of its faces).
    QTest::addColumn<QPointF>("rest");
    // The number the tip ends with, and the last line's text before it.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("before");
    // gint x from 0 to 3.5: 0 + 1 + 2 + 3/2 = 4.5, its area the same (no second line).
    QTest::newRow("gint x from 0 to 3.5") << "y=gint(x)" << 0.0 << 3.5 << 0 << QPointF(1.2, 0.5) << 4.5 << "";
    // 4 - x^2 from -2 to 2 turned about the y axis: one solid of 8 pi = 25.132741.
    QTest::newRow("4-x^2 about the y axis") << "y=4-x^2" << -2.0 << 2.0 << 2 << QPointF() << 25.132741228718346
                                            << "rotated around y axis";
}

// What a teacher reads beside an integral and a solid of revolution: the area of a step
// function to its last decimal (not 4.5008), the volume of a solid whose region reaches
// across the axis it turns about with each point of the solid counted once.
void TestDrawGraphMeasures::integralAndSolidShown()
{
    QFETCH(QString, entered);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, rotate);
    QFETCH(QPointF, rest);
    QFETCH(double, value);
    QFETCH(QString, before);
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       g.functions()[0].options().setEntered(entered);
                       g.options().plane().setAngleSystem(1);
                       g.options().setForce3DAxes(rotate != 0);
                       // The region on the left of the page, where the tip beside it fits.
                       if (rotate == 0) {
                           g.options().plane().xOpt().setMin(QStringLiteral("-1"));
                           g.options().plane().xOpt().setMax(QStringLiteral("11"));
                           g.options().plane().xOpt().setMajor(QStringLiteral("2"));
                           g.options().plane().xOpt().setMinor(QStringLiteral("1"));
                       }
                       g.applyOptions(&g.options());
                       auto *i = new KwIntegralFunction(g.options().integral());
                       i->setF1(0);
                       i->setLow(QString::number(low));
                       i->setHigh(QString::number(high));
                       i->setRotate(rotate);
                       i->setShowEndCaps(true);
                       g.integrals().append(i);
                   });
    on.widget->grab();
    QPoint point;
    if (rotate == 0) {
        point = on.at(rest.x(), rest.y());
    } else {
        const KwIntegralFunction *solid = on.graph().integrals().integral(0);
        QVERIFY(!solid->region().isEmpty());
        point = on.atPixel(QPointF(solid->region().boundingRect().center()));
    }
    moveTo(on.widget, point + QPoint(1, 0));
    moveTo(on.widget, point);
    KwTest::saveImage(on.window->grab().toImage(), QStringLiteral("drawgraphmeasures_") + KwTest::rowTag());
    const QStringList lines = shownTip(on.window.get()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), "no tip");
    const QString number = lines.last().section(QRegularExpression(QStringLiteral("[=\u2248]")), -1).trimmed();
    // A fraction where the graph finds the value exact ("(9)/2"), else decimals.
    const QRegularExpressionMatch fraction = QRegularExpression(QStringLiteral("^\\((-?\\d+)\\)/(\\d+)$")).match(number);
    if (fraction.hasMatch())
        QVERIFY2(fraction.captured(1).toDouble() / fraction.captured(2).toDouble() == value,
                 qPrintable(lines.join(QStringLiteral(" | "))));
    else
        QVERIFY2(KwTest::shownDigitsAreRight(number, value), qPrintable(lines.join(QStringLiteral(" | "))));
    if (!before.isEmpty())
        QVERIFY2(lines.size() >= 2 && lines.at(lines.size() - 2).trimmed() == before, qPrintable(lines.join(" | ")));
    else
        QVERIFY2(!lines.join(QLatin1Char(' ')).contains(QLatin1String("Area")), qPrintable(lines.join(" | ")));
}

KW_TEST_MAIN(TestDrawGraphMeasures)
#include "tst_drawgraphmeasures.moc"
