// Every figure kind's record reads the same on every machine. A window under each of
// C.UTF-8, de_DE.UTF-8 and fr_FR.UTF-8 makes the same page (a figure of every kind at
// places with decimals, a line with its middle arrow, a graph whose overlays and axes
// hold numbers typed in that machine's decimals, a grid paper, a number line and a unit
// circle with typed sizes and angles), writes each figure's record text and saves the
// page as .kwdx; then a window under each locale opens every page and writes the records
// again. Every record written and read anywhere is the C window's, field for field:
// numbers are kept with the decimal point '.' whatever the machine types.
//
// Each locale runs in a process of its own (the program reads its decimals once): this
// program started again with KW_LOCALE_ROLE set runs one side and writes what it made.
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestlocales.h"
#include "kwtestdrawing.h"
#include "kwtestfigurepoints.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/window/kwdraw.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/graph/kwfiggraph.h"
#include "figures/instruments/kweditdatagriddot.h"
#include "figures/instruments/kweditdatanumberline.h"
#include "figures/instruments/kweditdataunitcircle.h"
#include "figures/lines/kweditdataline.h"
#include "foundation/number/kwlocaleseparators.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/scene/kwgraphscene.h"
#include "kwtestgraph.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

namespace {

using namespace KwDrawTest;

const char *const locales[] = {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

// A number text of the decimal-point convention as this machine types it.
QString typed(const char *pointText)
{
    QString text = QString::fromLatin1(pointText);
    text.replace(QLatin1Char('.'), KwLocaleSeparators().decimalPoint());
    return text;
}

// A figure of every kind across the page, each point a little off the whole hundredths
// of a millimetre, and the kinds whose records keep typed numbers given some.
void makePage(KwDraw *window)
{
    KwDrawWidget *page = pageOf(window);
    KwTestDrawing::fillPage(page, 1, 5);
    for (KwFigure *figure : page->figures()) {
        KwControlPointArray points = figure->controlPoints();
        for (int i = 0; i < points.size(); ++i)
            figure->setControlPointPosition(i, points.position(i) + KwVector(0.25, -0.75));
        figure->UpdateGeometryInfo();
        switch (figure->type()) {
        case KwFigureType::Line: {
            auto edit = figure->editStyle();
            auto *line = static_cast<KwEditDataLine *>(&*edit);
            line->setMid(3);
            line->setMidPos(0.35);
            line->setInfo(QStringLiteral("AB"));
            line->setTextVertical(-1.25);
            break;
        }
        case KwFigureType::GridPapers: {
            auto edit = figure->editStyle();
            auto *grid = static_cast<KwEditDataGridDot *>(&*edit);
            grid->setMajorSize(typed("2.5cm"));
            grid->setMinorSize(typed("0.5cm"));
            grid->setMajorAngle(22.5);
            break;
        }
        case KwFigureType::NumberLine: {
            auto edit = figure->editStyle();
            auto *line = static_cast<KwEditDataNumberLine *>(&*edit);
            line->setMin(typed("-1.5"));
            line->setMax(typed("2.5"));
            line->setMinor(typed("0.25"));
            line->setScale(typed("1.5cm"));
            line->setEntered(0, typed("[-0.5") + KwLocaleSeparators().listSeparator() + typed("1.5)"));
            break;
        }
        case KwFigureType::UnitCircle: {
            static_cast<KwEditDataUnitCircle &>(*figure->editStyle()).setAngle(typed("22.5"));
            break;
        }
        default:
            break;
        }
        figure->setChanged(true);
    }
    // A graph of y = 0.5x^2 whose overlays and axes hold typed numbers.
    auto *graph = qobject_cast<KwFigGraph *>(GADFactory::global().createFigure(KwFigureType::FunctionGraph, false, 0));
    QTEST_ASSERT(graph);
    static_cast<KwFigure *>(graph)->setPage(page);
    page->figures().append(graph);
    graph->setScale(page->resolution());
    KwTest::place(*graph, {{1000.5, 1000.25}, {9000.5, 1000.25}, {9000.5, 8000.75}, {1000.5, 8000.75}});
    KwGraphScene &g = graph->scene();
    KwFunction5 f;
    f.setOptions(g.options().functionOptions[0]);
    f.options().setEntered(typed("y=0.5x^2"));
    KwTestGraphEdit(g).functions().append(f);
    {
        KwTestGraphEdit edit(g);
        KwOptionAxis5 &x = edit.options().plane().xOpt();
        x.setAutoMin(false);
        x.setAutoMax(false);
        x.setAutoMajor(false);
        x.setMin(typed("-2.5"));
        x.setMax(typed("3.5"));
        x.setMajor(typed("0.5"));
    }
    auto *tangent = new KwTangentLine(&g.options().derivative());
    tangent->setF1(0);
    tangent->setAt(typed("1.5"));
    tangent->setDelta(typed("0.25"));
    g.addTangentLine(tangent);
    auto *area = new KwIntegralFunction(g.options().integral());
    area->setF1(0);
    area->setLow(typed("-1.5"));
    area->setHigh(typed("0.5"));
    g.addIntegral(area);
    auto *arc = new KwArcLength(&g.options().arcLength());
    arc->setF1(0);
    arc->setAt(typed("0.5"));
    arc->setDelta(typed("1.5"));
    g.addArcLength(arc);
    auto *table = new KwTableOfValues;
    table->setF1(0);
    table->setAuto(false);
    table->setStart(typed("-1.5"));
    table->setInc(typed("0.5"));
    g.addTableOfValues(table);
    g.applyOptions(&g.options());
    graph->markGraphChanged();
    window->drawCollection()->grab();
}

// One line per figure: its type and its record text, less the record's name (a figure
// read from a page's list is named after its place there) and with the figures' numbers
// (a window numbers figures as it makes or reads them) given as their order on the page.
QStringList records(KwDraw *window)
{
    QStringList lines;
    for (KwFigure *figure : pageOf(window)->figures()) {
        QString text = figure->toRecordText(0);
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.remove(0, text.indexOf(QLatin1Char('=')));
        lines << QString::number(figure->type()) + QLatin1Char('\t') + text;
    }
    static const QRegularExpression own(QStringLiteral("<\\|m_UniqueID=(\\d+)\\|>"));
    static const QRegularExpression link(QStringLiteral("<\\|(m_UniqueID|m_ParentID[123]|m_ChildID)=(-?\\d+)\\|>"));
    QHash<QString, QString> order;
    for (const QString &line : qAsConst(lines)) {
        for (auto match = own.globalMatch(line); match.hasNext();) {
            const QString id = match.next().captured(1);
            if (!order.contains(id))
                order.insert(id, QLatin1Char('#') + QString::number(order.size()));
        }
    }
    for (QString &line : lines) {
        QString renumbered;
        int from = 0;
        for (auto match = link.globalMatch(line); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            renumbered += line.mid(from, m.capturedStart(2) - from) + order.value(m.captured(2), m.captured(2));
            from = m.capturedEnd(2);
        }
        line = renumbered + line.mid(from);
    }
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QFile out(path);
    QTEST_ASSERT(out.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    for (const QString &line : lines)
        stream << line << '\n';
}

QStringList readLines(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    QStringList lines;
    while (!stream.atEnd())
        lines << stream.readLine();
    return lines;
}

// The typed number texts as the window holds them, which its dialogs and tips show.
QStringList shownTexts(KwDraw *window)
{
    QStringList shown;
    for (KwFigure *figure : pageOf(window)->figures()) {
        switch (figure->type()) {
        case KwFigureType::GridPapers: {
            auto *grid = static_cast<const KwEditDataGridDot *>(figure->editData());
            shown << grid->majorSize() << grid->minorSize();
            break;
        }
        case KwFigureType::NumberLine: {
            auto *line = static_cast<const KwEditDataNumberLine *>(figure->editData());
            shown << line->min() << line->max() << line->minor() << line->scale();
            break;
        }
        case KwFigureType::UnitCircle:
            shown << static_cast<const KwEditDataUnitCircle *>(figure->editData())->angle();
            break;
        case KwFigureType::FunctionGraph: {
            KwGraphScene &g = qobject_cast<KwFigGraph *>(figure)->scene();
            if (g.functions().isEmpty())
                break;
            const KwOptionAxis5 &x = g.options().plane().xOpt();
            shown << x.min() << x.max() << x.major() << g.derivatives().tangent(0)->at()
                  << g.derivatives().tangent(0)->delta() << g.integrals().integral(0)->low()
                  << g.integrals().integral(0)->high() << g.arcLengths().arcLength(0)->at()
                  << g.arcLengths().arcLength(0)->delta() << g.tables().table(0)->start()
                  << g.tables().table(0)->inc();
            break;
        }
        default:
            break;
        }
    }
    return shown;
}

// The same texts as typed on the decimal-point machine.
const QStringList &typedTexts()
{
    // The number line's, the grid paper's, the unit circle's, then the graph's.
    static const QStringList texts = {"-1.5", "2.5", "0.25", "1.5cm", "2.5cm", "0.5cm", "22.5", "-2.5", "3.5",
                                      "0.5",  "1.5", "0.25", "-1.5",  "0.5",   "0.5",   "1.5",  "-1.5", "0.5"};
    return texts;
}

// The first figure whose record differs, and where.
QString firstDifference(const QStringList &got, const QStringList &expected)
{
    if (got.size() != expected.size())
        return QStringLiteral("%1 figures for %2").arg(got.size()).arg(expected.size());
    for (int i = 0; i < got.size(); ++i) {
        if (got.at(i) == expected.at(i))
            continue;
        const QString &a = got.at(i);
        const QString &b = expected.at(i);
        int at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        return QStringLiteral("figure %1 (type %2): ...%3 for ...%4")
            .arg(i)
            .arg(b.section(QLatin1Char('\t'), 0, 0), a.mid(qMax(0, at - 60), 120), b.mid(qMax(0, at - 60), 120));
    }
    return QString();
}

} // namespace

class TestDrawRecordLocales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    // The sides the child processes run.
    void writeUnderLocale();
    void readUnderLocale();

    void recordsAreTheSameEverywhere_data();
    void recordsAreTheSameEverywhere();

private:
    bool runChildren();
    QTemporaryDir m_folder;
    QString m_childOutput;
    bool m_ran = false;
    bool m_childrenOk = false;
    SilentDialogs m_dialogs;
};

void TestDrawRecordLocales::writeUnderLocale()
{
    if (KwTest::localeRole() != QLatin1String("write"))
        QSKIP("run by the locale round trip");
    auto window = makeShownWindow();
    QVERIFY(window);
    makePage(window.get());
    const QString base = QDir(KwTest::localeFolder()).filePath(KwTest::childLocale());
    writeLines(base + QStringLiteral(".written.txt"), records(window.get()));
    QStringList expected;
    for (const QString &text : typedTexts())
        expected << typed(qPrintable(text));
    QCOMPARE(shownTexts(window.get()), expected);
    QVERIFY(window->writeFile(base + QStringLiteral(".kwdx"), false));
}

void TestDrawRecordLocales::readUnderLocale()
{
    if (KwTest::localeRole() != QLatin1String("read"))
        QSKIP("run by the locale round trip");
    auto window = makeShownWindow();
    QVERIFY(window);
    for (const char *writer : locales) {
        const QString source = QDir(KwTest::localeFolder()).filePath(QLatin1String(writer));
        window->collection()->setModified(false);
        window->openFile(source + QStringLiteral(".kwdx"));
        QCOMPARE(window->currentFile(), source + QStringLiteral(".kwdx"));
        writeLines(QDir(KwTest::localeFolder()).filePath(QStringLiteral("%1-read-%2.txt").arg(QLatin1String(writer), KwTest::childLocale())),
                   records(window.get()));
        // Shown in this machine's decimals, whoever typed them.
        QStringList expected;
        for (const QString &text : typedTexts())
            expected << typed(qPrintable(text));
        QCOMPARE(shownTexts(window.get()), expected);
    }
}

bool TestDrawRecordLocales::runChildren()
{
    if (m_ran)
        return m_childrenOk;
    m_ran = true;
    m_childrenOk = KwTest::writeThenReadUnderLocales(locales, m_folder.path(), &m_childOutput);
    return m_childrenOk;
}

void TestDrawRecordLocales::recordsAreTheSameEverywhere_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    for (const char *writer : locales) {
        QTest::addRow("written under %s", writer) << QString::fromLatin1(writer) << QString();
        for (const char *reader : locales)
            QTest::addRow("written under %s, read under %s", writer, reader)
                << QString::fromLatin1(writer) << QString::fromLatin1(reader);
    }
}

void TestDrawRecordLocales::recordsAreTheSameEverywhere()
{
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    QVERIFY2(runChildren(), qPrintable(m_childOutput));
    const QDir folder(m_folder.path());
    // What the C window wrote, and what it read back of its own page (opening a page
    // prepares its graphs again).
    const QStringList expected = readLines(folder.filePath(
        reader.isEmpty() ? QStringLiteral("C.UTF-8.written.txt") : QStringLiteral("C.UTF-8-read-C.UTF-8.txt")));
    QVERIFY(expected.size() > 40);
    const QStringList got = reader.isEmpty()
        ? readLines(folder.filePath(writer + QStringLiteral(".written.txt")))
        : readLines(folder.filePath(QStringLiteral("%1-read-%2.txt").arg(writer, reader)));
    const QString difference = firstDifference(got, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

KW_TEST_MAIN(TestDrawRecordLocales)
#include "tst_drawrecordlocales.moc"
