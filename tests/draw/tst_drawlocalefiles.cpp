#include "kwtest.h"
#include "kwtestlocales.h"
#include "kwdrawtestpage.h"
#include "kwdrawtestquickentry.h"
#include "kwtestfigurepoints.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/window/kwdraw.h"
#include "figures/framework/gadfactory.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figures/instruments/kweditdatanumberline.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/statgraph/kwfigstat.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwconstantwidget.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphwidget.h"
#include "stats/data/kwstatcolumn3.h"
#include "stats/data/kwstatdata3.h"
#include "stats/formulas/kwstatevaluate.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

// A teacher's drawing reads the same on every machine. A window under each of C.UTF-8,
// de_DE.UTF-8 and fr_FR.UTF-8 types function graphs (decimals in coefficients, domains,
// conditions, a constant, parametric and polar forms, a point), a number line's interval
// and a statistics column formula in its own convention, saves the page as .kwdx and
// .kwd, and a window under each locale opens every file: the same curves are drawn, the
// tangents read back slope 1.5 and intercept -2.375, the texts show in the reader's
// convention and the formula gives its values. Files an older build wrote under de_DE and
// under C (localefiles/) open the same way.
//
// Each locale runs in a process of its own, as on a teacher's machine (the program reads
// the separators once from the system locale): this program started again with
// KW_LOCALE_ROLE set runs one side and writes what it measured.
namespace {

using namespace KwDrawTest;

const char *const locales[] = {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"};

// What a graph figure holds, in the decimal-point convention; the page keeps them in
// this order.
struct GraphRow
{
    const char *name;
    const char *text;
    bool tangent;
    // World points on the curve (x, y pairs) and points the curve must not reach.
    QVector<QPointF> inside;
    QVector<QPointF> outside;
};

double parabola(double x)
{
    return 0.5 * x * x - 1.25;
}

QPointF onParabola(double x)
{
    return QPointF(x, parabola(x));
}

const QVector<GraphRow> &graphRows()
{
    static const QVector<GraphRow> rows = {
        {"plain", "y=0.5x^2-1.25", true, {onParabola(-2), onParabola(0), onParabola(2)}, {}},
        {"domain", "y=0.5x^2-1.25;[0,2]", true, {onParabola(0.5), onParabola(1.5)},
         {onParabola(-1.5), onParabola(-2.5)}},
        {"condition", "y=0.5x^2-1.25;x<2", true, {onParabola(-2), onParabola(1)}, {onParabola(2.6)}},
        {"decimal bounds", "y=0.5x^2-1.25;[-0.5,2.5]", true, {onParabola(0), onParabola(2)},
         {onParabola(-1.5), onParabola(-2.5)}},
        // The constant a is 0.5, typed beside the graph.
        {"constant", "y=ax^2-1.25", true, {onParabola(-2), onParabola(0), onParabola(2)}, {}},
        {"parametric", "x=t;y=0.5t^2-1.25;[-1.5,2.5]", false, {onParabola(-1), onParabola(2)},
         {onParabola(-2.5), onParabola(3)}},
        // Degrees: the upper half of the circle of radius 1.5.
        {"polar", "r=1.5;[0,180]", false, {QPointF(0, 1.5), QPointF(1.5 * M_SQRT1_2, 1.5 * M_SQRT1_2)},
         {QPointF(0, -1.5), QPointF(-1.5 * M_SQRT1_2, -1.5 * M_SQRT1_2)}},
        {"point", "(1.5,2.5)", false, {QPointF(1.5, 2.5)}, {QPointF(-1.5, 2.5)}},
    };
    return rows;
}

// Tangent at 1.5 of 0.5x^2 - 1.25 (sympy: diff gives 1.0*x, so slope 1.5, and
// -0.125 - 1.5 * 1.5 = -2.375).
constexpr double tangentAt = 1.5;
constexpr double tangentSlope = 1.5;
constexpr double tangentIntercept = -2.375;

const char *const numberLineText = "[-1.5,2.5)";
constexpr double lineWidth = 0.75;
const double numberLineMarked[] = {-1.25, 0.25, 2.25};
const double numberLineUnmarked[] = {-2.25, 2.75};

// Column B of the statistics figure; column A holds 1 to 5.
const char *const statFormula = "ROUND(A*1.5+0.2,1)";
// python: [round(a * 1.5 + 0.2, 1) for a in range(1, 6)]
const double statValues[] = {1.7, 3.2, 4.7, 6.2, 7.7};

bool commaLocale(const QString &locale)
{
    return !locale.startsWith(QLatin1Char('C'));
}

// A text of the decimal-point convention as a machine of that locale has it typed: where
// the decimal point is a comma, the list separator is ";" and the pieces of a function
// are joined by ":".
QString inConvention(const QString &pointText, const QString &locale, bool pieces = true)
{
    if (!commaLocale(locale))
        return pointText;
    QString text;
    for (const QChar c : pointText) {
        if (c == QLatin1Char('.'))
            text += QLatin1Char(',');
        else if (c == QLatin1Char(','))
            text += QLatin1Char(';');
        else if (c == QLatin1Char(';') && pieces)
            text += QLatin1Char(':');
        else
            text += c;
    }
    return text;
}

// The graph properties dialog of a graph dragged out gets its axes to 4 and the function;
// the number line's dialog gets its first interval; any other dialog is cancelled.
class TypingDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *properties = qobject_cast<KwGraphProperties5 *>(dialog)) {
            properties->show();
            if (!QTest::qWaitForWindowExposed(properties))
                return QDialog::Rejected;
            for (const char *name : {"xMax", "yMax"}) {
                if (auto *edit = shownChild<QLineEdit>(properties, QLatin1String(name))) {
                    edit->selectAll();
                    QTest::keyClicks(edit, QStringLiteral("4"));
                }
            }
            return enterFunction(properties, function);
        }
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("function_1"))) {
            dialog->show();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, interval);
            auto *box = dialog->findChild<QDialogButtonBox *>();
            QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return dialog->result();
        }
        return QDialog::Rejected;
    }
    QString function;
    QString interval;
};

// Widget point of the canvas at world point p of a graph figure.
QPoint canvasPoint(KwDraw *window, KwFigGraph *figure, const QPointF &p)
{
    KwDrawWidget *page = pageOf(window);
    const KwVector s = figure->scene().plane().toScreen(p.x(), p.y());
    const KwVector drawing = KwVector(s.x, s.y) * figure->controlPoints().usableScale();
    return page->toWidget(drawing) + page->mapTo(window->drawCollection(), QPoint(0, 0));
}

// Pixels near at in the colour of the function's pen.
int inkAround(const QImage &image, const QPoint &at, const QColor &colour, int radius = 2)
{
    int n = 0;
    for (int y = at.y() - radius; y <= at.y() + radius; ++y) {
        for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
            if (!image.rect().contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) < 70 && std::abs(c.green() - colour.green()) < 70
                && std::abs(c.blue() - colour.blue()) < 70;
        }
    }
    return n;
}

} // namespace

class TestDrawLocaleFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    // The sides the child processes run.
    void writeUnderLocale();
    void readUnderLocale();

    void graphsReadTheSame_data();
    void graphsReadTheSame();
    void numberLineReadsTheSame_data();
    void numberLineReadsTheSame();
    void formulaReadsTheSame_data();
    void formulaReadsTheSame();

private:
    // Runs the writers, then the readers, once; false when a child failed.
    bool runChildren();
    // Line "source|format|reader|item" -> its measures "key=value".
    QMap<QString, QMap<QString, QString>> m_results;
    QString m_childOutput;
    bool m_ran = false;
    bool m_childrenOk = false;
    QTemporaryDir m_folder;
    TypingDialogs m_dialogs;
};

void TestDrawLocaleFiles::initTestCase()
{
    KwDialogs::setInstance(&m_dialogs);
}

// Types the page under this process's locale and saves it as <locale>.kwdx and .kwd.
void TestDrawLocaleFiles::writeUnderLocale()
{
    if (KwTest::localeRole() != QLatin1String("write"))
        QSKIP("run by the locale round trip");
    const QString locale = KwTest::childLocale();
    auto window = makeWindow();
    window->resize(1400, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const QVector<GraphRow> &rows = graphRows();
    for (int i = 0; i < rows.size(); ++i) {
        const QPoint from(20 + (i % 4) * 262, 20 + (i / 4) * 250);
        m_dialogs.function = inConvention(QLatin1String(rows.at(i).text), locale);
        window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
        drag(canvas, from, from + QPoint(245, 230));
        m_dialogs.function.clear();
        QCOMPARE(page->figures().size(), i + 1);
        auto *figure = qobject_cast<KwFigGraph *>(page->figures().at(i));
        QVERIFY(figure);
        QCOMPARE(figure->scene().functions().size(), 1);
        if (rows.at(i).tangent) {
            auto *t = new KwTangentLine;
            t->setF1(0);
            t->setAt(numberToText(tangentAt));
            t->setStyle(0);
            figure->scene().derivatives().append(t);
            figure->markGraphChanged();
        }
        if (QByteArray(rows.at(i).name) == "constant") {
            window->toolAction(QStringLiteral("toolSelect"))->trigger();
            page->setSelection({figure});
            canvas->grab();
            auto *controller = qobject_cast<KwDrawCollection *>(canvas)->constants();
            QLineEdit *value = controller->constantWidget(0)->valueBox();
            value->selectAll();
            QTest::keyClicks(value, numberToText(0.5));
            page->clearSelection();
            figure->markGraphChanged();
        }
    }
    // The number line below the graphs, its interval typed in its dialog.
    m_dialogs.interval = inConvention(QLatin1String(numberLineText), locale);
    window->chooseTool(59);
    drag(canvas, QPoint(40, 540), QPoint(640, 600));
    auto *line = qobject_cast<KwFigNumberLine *>(page->figures().at(page->figures().size() - 1));
    QVERIFY(line);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{line});
    page->editFigureProperties();
    page->clearSelection();
    QCOMPARE(line->style().entered(0), m_dialogs.interval);
    m_dialogs.interval.clear();
    // Its line width typed into the tool bar's width box, in this locale's decimals.
    page->setSelection(QList<KwFigure *>{line});
    QLineEdit *width = window->lineWidthCombo()->lineEdit();
    width->selectAll();
    QTest::keyClicks(width, numberToText(lineWidth) + QStringLiteral("pt"));
    page->clearSelection();
    QCOMPARE(line->style().lineThickness(), numberToText(lineWidth) + QStringLiteral("pt"));

    // A statistics figure whose column B is a formula of column A.
    auto *stat = qobject_cast<KwFigStat *>(GADFactory::global().createFigure(55, false, 0));
    QVERIFY(stat);
    static_cast<KwFigure *>(stat)->setPage(page);
    page->figures().append(stat);
    stat->setScale(page->resolution());
    KwTest::place(*stat, {{17000, 14000}, {25000, 14000}, {25000, 20000}, {17000, 20000}});
    KwStatData3 &data = stat->statData();
    for (int r = 0; r < 5; ++r)
        data.editColumn(0).setCellText(r, QString::number(r + 1));
    data.editColumn(1).setDataType(KwStatColumn3::Formula);
    data.editColumn(1).setFormula(inConvention(QLatin1String(statFormula), locale, false));

    canvas->repaint();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("drawlocalefiles-written-") + locale);
    const QString base = QDir(KwTest::localeFolder()).filePath(locale);
    QVERIFY(window->writeFile(base + QStringLiteral(".kwdx"), false));
    QVERIFY(window->saveFile(base + QStringLiteral(".kwd")));
}

// Opens every page the writers saved, and the older build's, and writes what the window
// shows of each: the function texts, the curve's ink on and off it, the tangent, the
// number line's marks, the formula's values.
void TestDrawLocaleFiles::readUnderLocale()
{
    if (KwTest::localeRole() != QLatin1String("read"))
        QSKIP("run by the locale round trip");
    const QString reader = KwTest::childLocale();
    QFile out(QDir(KwTest::localeFolder()).filePath(QStringLiteral("read-") + reader + QStringLiteral(".txt")));
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream results(&out);
    results.setCodec("UTF-8");
    auto window = makeWindow();
    window->resize(1400, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QStringList sources;
    for (const char *writer : locales)
        sources << QDir(KwTest::localeFolder()).filePath(QLatin1String(writer));
    for (const char *older : {"older-de_DE.UTF-8", "older-C.UTF-8"})
        sources << KwTest::dataPath(QStringLiteral("localefiles/") + QLatin1String(older));
    for (const QString &source : qAsConst(sources)) {
        for (const char *format : {"kwdx", "kwd"}) {
            const QString path = source + QLatin1Char('.') + QLatin1String(format);
            const QString key = QFileInfo(source).fileName() + QLatin1Char('|') + QLatin1String(format)
                + QLatin1Char('|') + reader + QLatin1Char('|');
            auto put = [&](const QString &item, const QString &name, const QString &value) {
                results << key << item << '|' << name << '\t' << value << '\n';
            };
            window->collection()->setModified(false);
            window->openFile(path);
            if (window->currentFile() != path) {
                put(QStringLiteral("file"), QStringLiteral("opened"), QStringLiteral("no"));
                continue;
            }
            KwDrawWidget *page = pageOf(window.get());
            QWidget *canvas = window->drawCollection();
            page->clearSelection();
            canvas->repaint();
            const QImage shot = canvas->grab().toImage();
            // The other form of the same page looks the same; one picture a page.
            if (QByteArray(format) == "kwd")
                KwTest::saveImage(shot, QStringLiteral("drawlocalefiles-%1-read-%2").arg(QFileInfo(source).fileName(), reader));
            const QVector<GraphRow> &rows = graphRows();
            int graphs = 0;
            for (KwFigure *f : page->figures()) {
                if (auto *figure = qobject_cast<KwFigGraph *>(f)) {
                    if (graphs >= rows.size())
                        break;
                    const GraphRow &row = rows.at(graphs++);
                    const QString item = QLatin1String(row.name);
                    KwGraphScene &g = figure->scene();
                    if (g.functions().isEmpty())
                        continue;
                    put(item, QStringLiteral("text"), g.functions().at(0).options().entered());
                    if (QByteArray(row.name) == "constant" && page->constants())
                        put(item, QStringLiteral("constant"), page->constants()->constant(QStringLiteral("a"))->value());
                    const QColor pen = g.functions().at(0).options().pen().color();
                    int inside = 1000;
                    for (const QPointF &p : row.inside)
                        inside = std::min(inside, inkAround(shot, canvasPoint(window.get(), figure, p), pen));
                    int outside = 0;
                    for (const QPointF &p : row.outside)
                        outside = std::max(outside, inkAround(shot, canvasPoint(window.get(), figure, p), pen));
                    put(item, QStringLiteral("inside"), QString::number(inside));
                    put(item, QStringLiteral("outside"), QString::number(outside));
                    if (row.tangent && g.derivatives().size() > 0) {
                        const KwTangentLine *t = g.derivatives().tangent(0);
                        put(item, QStringLiteral("slope"), QString::number(t->slope(), 'g', 12));
                        put(item, QStringLiteral("intercept"), QString::number(t->intercept(), 'g', 12));
                        put(item, QStringLiteral("tangent"), g.derivatives().tangentLineText(0, g.constantSet()));
                    }
                } else if (auto *line = qobject_cast<KwFigNumberLine *>(f)) {
                    const QString item = QStringLiteral("number line");
                    put(item, QStringLiteral("text"), line->style().entered(0));
                    // The first interval's pen, light blue, just beside the axis line.
                    auto blue = [&](double v) {
                        const KwVector p = line->planePoint(v, 0);
                        const QColor c = shot.pixelColor(int(p.x) + 2, int(p.y) + 3);
                        return c.blue() > 200 && c.red() < 190 && c.green() < 190;
                    };
                    int marked = 0, unmarked = 0;
                    for (double v : numberLineMarked)
                        marked += blue(v);
                    for (double v : numberLineUnmarked)
                        unmarked += blue(v);
                    put(item, QStringLiteral("marked"), QString::number(marked));
                    put(item, QStringLiteral("unmarked"), QString::number(unmarked));
                    // The width the tool bar shows with the line selected.
                    page->setSelection(QList<KwFigure *>{line});
                    put(item, QStringLiteral("width"), window->lineWidthCombo()->currentText());
                    page->clearSelection();
                } else if (auto *stat = qobject_cast<KwFigStat *>(f)) {
                    const QString item = QStringLiteral("formula");
                    KwStatData3 &data = stat->statData();
                    put(item, QStringLiteral("text"), data.column(1).formula());
                    KwStatEvaluate evaluate;
                    evaluate.setFormula(data.column(1).formula());
                    evaluate.compile();
                    QStringList values;
                    for (int r = 0; r < 5; ++r)
                        values << QString::number(evaluate.evaluateRow(data, r, 1).m_value, 'g', 12);
                    put(item, QStringLiteral("values"), values.join(QLatin1Char(' ')));
                }
            }
        }
    }
}

bool TestDrawLocaleFiles::runChildren()
{
    if (m_ran)
        return m_childrenOk;
    m_ran = true;
    m_childrenOk = KwTest::writeThenReadUnderLocales(locales, m_folder.path(), &m_childOutput);
    for (const char *locale : locales) {
        QFile in(QDir(m_folder.path()).filePath(QStringLiteral("read-") + QLatin1String(locale) + QStringLiteral(".txt")));
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream lines(&in);
        lines.setCodec("UTF-8");
        while (!lines.atEnd()) {
            const QString line = lines.readLine();
            const int tab = line.indexOf(QLatin1Char('\t'));
            const int bar = line.lastIndexOf(QLatin1Char('|'), tab);
            if (tab < 0 || bar < 0)
                continue;
            m_results[line.left(bar)][line.mid(bar + 1, tab - bar - 1)] = line.mid(tab + 1);
        }
    }
    return m_childrenOk;
}

namespace {

// One row per file a writer (or the older build) saved, in each form, opened under each
// locale.
template <class AddItems>
void addOpenings(AddItems addItems)
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("item");
    QStringList sources;
    for (const char *writer : locales)
        sources << QLatin1String(writer);
    sources << QStringLiteral("older-de_DE.UTF-8") << QStringLiteral("older-C.UTF-8");
    for (const QString &source : qAsConst(sources)) {
        for (const char *format : {"kwdx", "kwd"}) {
            for (const char *reader : locales)
                addItems(source, QLatin1String(format), QLatin1String(reader));
        }
    }
}

// The reader's own text of a number.
QString readerNumber(double value, const QString &reader)
{
    return inConvention(QString::number(value, 'g', 12), reader);
}

} // namespace

void TestDrawLocaleFiles::graphsReadTheSame_data()
{
    addOpenings([](const QString &source, const QString &format, const QString &reader) {
        for (int i = 0; i < graphRows().size(); ++i) {
            QTest::addRow("%s %s under %s, %s", qPrintable(source), qPrintable(format), qPrintable(reader),
                          graphRows().at(i).name)
                << source << format << reader << i;
        }
    });
}

void TestDrawLocaleFiles::graphsReadTheSame()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, reader);
    QFETCH(int, item);
    QVERIFY2(runChildren(), qPrintable(m_childOutput));
    const GraphRow &row = graphRows().at(item);
    const QMap<QString, QString> seen
        = m_results.value(source + QLatin1Char('|') + format + QLatin1Char('|') + reader + QLatin1Char('|')
                          + QLatin1String(row.name));
    QVERIFY2(!seen.isEmpty(), "the graph was not read");
    // The text in the reader's own convention (an older file's text that reads as the
    // older writer typed it stays so), the curve drawn where it lies and nowhere else.
    const QString text = seen.value(QStringLiteral("text"));
    const QString older = source.startsWith(QLatin1String("older-"))
        ? inConvention(QLatin1String(row.text), source.mid(6)) : QString();
    if (text != older)
        QCOMPARE(text, inConvention(QLatin1String(row.text), reader));
    if (QByteArray(row.name) == "constant")
        QCOMPARE(seen.value(QStringLiteral("constant")), readerNumber(0.5, reader));
    QVERIFY2(seen.value(QStringLiteral("inside")).toInt() > 0, "no curve");
    QCOMPARE(seen.value(QStringLiteral("outside")).toInt(), 0);
    if (!row.tangent)
        return;
    QVERIFY(std::fabs(seen.value(QStringLiteral("slope")).toDouble() - tangentSlope) < 1e-6);
    QVERIFY(std::fabs(seen.value(QStringLiteral("intercept")).toDouble() - tangentIntercept) < 1e-6);
    QCOMPARE(seen.value(QStringLiteral("tangent")), QStringLiteral("y = %1x -%2")
                                                        .arg(readerNumber(tangentSlope, reader),
                                                             readerNumber(-tangentIntercept, reader)));
}

void TestDrawLocaleFiles::numberLineReadsTheSame_data()
{
    addOpenings([](const QString &source, const QString &format, const QString &reader) {
        QTest::addRow("%s %s under %s", qPrintable(source), qPrintable(format), qPrintable(reader))
            << source << format << reader << 0;
    });
}

void TestDrawLocaleFiles::numberLineReadsTheSame()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, reader);
    QVERIFY2(runChildren(), qPrintable(m_childOutput));
    const QMap<QString, QString> seen = m_results.value(source + QLatin1Char('|') + format + QLatin1Char('|')
                                                        + reader + QStringLiteral("|number line"));
    QCOMPARE(seen.value(QStringLiteral("text")), inConvention(QLatin1String(numberLineText), reader));
    QCOMPARE(seen.value(QStringLiteral("marked")).toInt(), int(std::size(numberLineMarked)));
    QCOMPARE(seen.value(QStringLiteral("unmarked")).toInt(), 0);
    QCOMPARE(seen.value(QStringLiteral("width")), readerNumber(lineWidth, reader) + QStringLiteral("pt"));
}

void TestDrawLocaleFiles::formulaReadsTheSame_data()
{
    addOpenings([](const QString &source, const QString &format, const QString &reader) {
        QTest::addRow("%s %s under %s", qPrintable(source), qPrintable(format), qPrintable(reader))
            << source << format << reader << 0;
    });
}

void TestDrawLocaleFiles::formulaReadsTheSame()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, reader);
    QVERIFY2(runChildren(), qPrintable(m_childOutput));
    const QMap<QString, QString> seen = m_results.value(source + QLatin1Char('|') + format + QLatin1Char('|')
                                                        + reader + QStringLiteral("|formula"));
    QCOMPARE(seen.value(QStringLiteral("text")), inConvention(QLatin1String(statFormula), reader, false));
    const QStringList values = seen.value(QStringLiteral("values")).split(QLatin1Char(' '));
    QCOMPARE(values.size(), int(std::size(statValues)));
    for (int r = 0; r < values.size(); ++r)
        QVERIFY2(std::fabs(values.at(r).toDouble() - statValues[r]) < 1e-9, qPrintable(values.at(r)));
}

KW_TEST_MAIN(TestDrawLocaleFiles)
#include "tst_drawlocalefiles.moc"
