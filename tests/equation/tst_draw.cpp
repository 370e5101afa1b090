#include "kwkatex.h"
#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestsanitized.h"
#include "tst_corpus_equations.h"

#include "equation/layout/kwebracketpieces.h"
#include "equation/paint/kwedrawing.h"
#include "equation/paint/kwequationheaderview.h"
#include "equation/engine/kwequationengine.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>

#include <memory>

namespace {

// Paint device that records what is drawn on it: text items with their baselines and
// lines, so the tests can check which glyphs and strokes a painter produced.
class RecordingEngine : public QPaintEngine
{
public:
    struct Text
    {
        QPointF at;
        QString text;
    };
    QList<Text> texts;
    QList<QLineF> lines;
    QList<double> lineWidths; // the pen width of each line
    int polygons = 0;

    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        texts.append({painter()->transform().map(p), item.text()});
    }
    void drawLines(const QLineF *l, int count) override
    {
        for (int i = 0; i < count; ++i) {
            lines.append(painter()->transform().map(l[i]));
            lineWidths.append(painter()->pen().widthF());
        }
    }
    void drawLines(const QLine *l, int count) override
    {
        for (int i = 0; i < count; ++i) {
            lines.append(painter()->transform().map(QLineF(l[i])));
            lineWidths.append(painter()->pen().widthF());
        }
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++polygons; }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { ++polygons; }
    Type type() const override { return QPaintEngine::User; }
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return 1 * QPaintDevice::devicePixelRatioFScale();
        default:
            return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};

// Bounding box of the non-white pixels.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Pieces drawn in a recording, in drawing order (bottom first), as Symbol codes.
QList<int> pieceCodes(const RecordingEngine &engine)
{
    QList<int> codes;
    for (const RecordingEngine::Text &t : engine.texts) {
        if (t.text.size() != 1)
            continue;
        int code = t.text.at(0).unicode();
        for (int c = 230; c <= 254; ++c) {
            if (KwEBrackets::unicodeForSymbolCode(c) == code)
                code = c;
        }
        codes << code;
    }
    return codes;
}

// Options set 0 at 18 points with every shape option of the style tests at its first
// choice (plain) or at the one the style sheet shows (varied).
KwEOptions styleOptions(bool varied)
{
    KwEOptions o(0);
    QFont font = o.font();
    font.setPointSize(18);
    o.setFont(font);
    o.setIntegralStyle(varied ? 1 : 0);
    o.setMultiplyStyle(varied ? 1 : 0);
    o.setDisplayVect(varied ? 3 : 0);
    o.setDoubleCaps(varied ? 3 : 0);
    o.setMatrixAlign(varied ? 1 : 0);
    o.setNegativeNumberStyle(varied ? 2 : 0);
    o.setExpandSubtract(varied);
    o.setRaiseDecimal(varied);
    o.setThickVinculum(varied);
    o.setPermCombStyle(varied ? 1 : 0);
    o.setArrowHeadStyle(varied ? 1 : 0);
    return o;
}

// What an equation draws on a recording device, from (20, 100).
struct Recording
{
    QList<RecordingEngine::Text> texts;
    QList<QLineF> lines;
    QList<double> lineWidths;
    int polygons = 0;

    // Where the first text item s was drawn; (-1, -1) when it was not.
    QPointF at(const QString &s) const
    {
        for (const RecordingEngine::Text &t : texts)
            if (t.text == s)
                return t.at;
        return QPointF(-1, -1);
    }
    bool drew(const QString &s) const { return at(s) != QPointF(-1, -1); }
};

Recording record(const char *text, KwEOptions options)
{
    RecordingDevice device;
    QPainter p(&device);
    KwEquationEngine engine;
    engine.setText(QString::fromUtf8(text), options);
    engine.measure(&p, options);
    engine.layOutAndPaint(&p, 20, 100, options);
    p.end();
    const RecordingEngine &e = device.engine();
    return {e.texts, e.lines, e.lineWidths, e.polygons};
}

}

class TstDraw : public QObject
{
    Q_OBJECT

private slots:
    void corpusSheets_data();
    void corpusSheets();
    void styleVariants();
    void styleVariantMarks();
    void negativeSignIsAMinus_data();
    void negativeSignIsAMinus();
    void negativeSignAsKaTeXSetsIt();
    void scriptBesideClosingBracket_data();
    void scriptBesideClosingBracket();
    void matrixCentredInItsBrackets_data();
    void matrixCentredInItsBrackets();
    void tallBracketPieces_data();
    void tallBracketPieces();
    void doubleBracketIsLines();
    void longBracketRunsAreBars();
    void unicodePieceMap();
    void cancelStroke();
    void rotatedDrawingCentres_data();
    void rotatedDrawingCentres();
    void inactivePainterDrawsNothing();
    void tallBracketsDrawWhatTheClipShows_data();
    void tallBracketsDrawWhatTheClipShows();
    void headerView();
    void integralOnEveryDeviceInEveryFace();
    void largeOperatorsOfAMathFaceAsItsTextFace();
};

void TstDraw::corpusSheets_data()
{
    QTest::addColumn<int>("optionSet");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("set 0, 12 pt") << 0 << 12;
    QTest::newRow("set 0, 24 pt") << 0 << 24;
    QTest::newRow("set 6, 12 pt") << 6 << 12;
    QTest::newRow("set 6, 24 pt") << 6 << 24;
}

// Draws the whole corpus onto one sheet per option set and size, each equation over a
// pale box of its measured extent, and checks every drawing stays near its box.
void TstDraw::corpusSheets()
{
    QFETCH(int, optionSet);
    QFETCH(int, pointSize);
    KwEOptions options(optionSet);
    QFont font = options.font();
    font.setPointSize(pointSize);
    options.setFont(font);
    const int count = int(sizeof(kwCorpusEquations) / sizeof(kwCorpusEquations[0]));
    QVERIFY(count >= 40);

    const int labelWidth = 190;
    const int margin = 12;
    std::vector<std::unique_ptr<KwEquationEngine>> engines;
    std::vector<KwEExtent> extents;
    QImage scratch = blank(10, 10);
    {
        QPainter p(&scratch);
        for (int i = 0; i < count; ++i) {
            engines.push_back(std::make_unique<KwEquationEngine>());
            engines.back()->setText(QString::fromUtf8(kwCorpusEquations[i]), options);
            extents.push_back(engines.back()->measure(&p, options));
        }
    }
    int width = 0;
    int height = margin;
    for (const KwEExtent &e : extents) {
        width = qMax(width, e.width);
        height += e.height + 2 * margin;
    }
    QImage sheet = blank(labelWidth + width + 2 * margin, height);
    QPainter p(&sheet);
    int top = margin;
    for (int i = 0; i < count; ++i) {
        const KwEExtent e = extents[size_t(i)];
        QVERIFY2(e.width > 0 && e.height > 0, kwCorpusEquations[i]);
        const int x = labelWidth;
        const int baseline = top + e.height - e.descent;
        p.save();
        p.setPen(QColor(120, 120, 120));
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        p.drawText(QRect(4, top, labelWidth - 8, e.height), Qt::AlignVCenter,
                   QString::fromUtf8(kwCorpusEquations[i]));
        p.fillRect(QRect(x, top, e.width, e.height), QColor(225, 238, 255));
        p.restore();

        // The same equation alone, to compare its ink with its measured box.
        QImage alone = blank(e.width + 200, e.height + 200);
        {
            QPainter q(&alone);
            engines[size_t(i)]->layOutAndPaint(&q, 100, 100 + e.height - e.descent, options);
        }
        const QRect ink = inkBox(alone);
        const QRect box(100, 100, e.width, e.height);
        const int slack = pointSize; // italic overhang, bracket pieces, decorations
        QVERIFY2(ink.isEmpty() || box.adjusted(-slack, -slack, slack, slack).contains(ink),
                 qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5 outside box %6x%7")
                                .arg(QString::fromUtf8(kwCorpusEquations[i]))
                                .arg(ink.x() - 100).arg(ink.y() - 100).arg(ink.width())
                                .arg(ink.height()).arg(e.width).arg(e.height)));

        engines[size_t(i)]->layOutAndPaint(&p, x, baseline, options);
        top += e.height + 2 * margin;
    }
    p.end();
    KwTest::saveImage(sheet, QStringLiteral("draw_corpus_set%1_%2pt").arg(optionSet).arg(pointSize));
}

// The drawing options that change shapes rather than fonts, on a few equations: each
// equation draws inside its own row from its own left edge, and every row differs from
// the same equation drawn with the plain options.
void TstDraw::styleVariants()
{
    const KwEOptions options = styleOptions(true);
    const KwEOptions plain = styleOptions(false);
    const char *const texts[] = {"int(0,1) x^2 dx", "2.5*4-3", "3i+4j", "AB+BC", "-->v",
                                 "(1,22 333,4)", "x=-1.5", "5C2", "a/b-c"};
    const int rows = int(sizeof(texts) / sizeof(texts[0]));
    const int rowHeight = 150;
    const auto drawSheet = [&](KwEOptions o) {
        QImage sheet = blank(700, rows * rowHeight);
        QPainter p(&sheet);
        for (int i = 0; i < rows; ++i) {
            KwEquationEngine engine;
            engine.setText(QString::fromUtf8(texts[i]), o);
            const KwEExtent e = engine.measure(&p, o);
            if (e.width <= 0 || e.height <= 0 || e.height > rowHeight - 20)
                return QImage();
            // Centred in its row by its measured extent.
            const int top = i * rowHeight + (rowHeight - e.height) / 2;
            engine.layOutAndPaint(&p, 20, top + e.height - e.descent, o);
        }
        return sheet;
    };
    const QImage sheet = drawSheet(options);
    const QImage plainSheet = drawSheet(plain);
    QVERIFY(!sheet.isNull() && !plainSheet.isNull());
    KwTest::saveImage(sheet, QStringLiteral("draw_style_variants"));
    KwTest::saveImage(plainSheet, QStringLiteral("draw_style_plain"));
    for (int i = 0; i < rows; ++i) {
        const QRect row(0, i * rowHeight, 700, rowHeight);
        const QRect ink = inkBox(sheet.copy(row)).translated(row.topLeft());
        QVERIFY2(!ink.isEmpty(), texts[i]);
        QVERIFY2(row.adjusted(0, 4, 0, -4).contains(ink), texts[i]);
        // The integral sign stands a quarter of its width left of the start.
        QVERIFY2(ink.left() >= 12 && ink.left() <= 30, texts[i]);
        QVERIFY2(sheet.copy(row) != plainSheet.copy(row), texts[i]);
    }
}

// What each of those options changes, read from what the equation draws.
void TstDraw::styleVariantMarks()
{
    const KwEOptions plain = styleOptions(false);
    const QString cross(QChar(0x00D7));
    const QString dot(QChar(0x00B7));
    const QString dash(QChar(0x2013));

    // Multiplication sign, subtraction sign and decimal point.
    Recording r = record("2.5*4-3", plain);
    QVERIFY(r.drew(cross) && r.drew(QStringLiteral("-")) && r.drew(QStringLiteral("2.5")));
    KwEOptions o = plain;
    o.setMultiplyStyle(1);
    o.setExpandSubtract(true);
    o.setRaiseDecimal(true);
    r = record("2.5*4-3", o);
    QVERIFY(r.drew(dot) && !r.drew(cross));
    QVERIFY(r.drew(dash) && !r.drew(QStringLiteral("-")));
    QVERIFY(r.drew(QStringLiteral("2") + dot + QStringLiteral("5")));

    // A negative number: with the minus sign (not the hyphen typed), or its sign raised
    // by the font's descent.
    r = record("x=-1.5", plain);
    QVERIFY(r.drew(QChar(0x2212) + QStringLiteral("1.5")));
    o = plain;
    o.setNegativeNumberStyle(2);
    r = record("x=-1.5", o);
    QVERIFY(r.drew(QStringLiteral("-")) && r.drew(QStringLiteral("1.5")));
    QVERIFY(r.at(QStringLiteral("-")).y() < r.at(QStringLiteral("1.5")).y());
    QVERIFY(r.at(QStringLiteral("-")).x() < r.at(QStringLiteral("1.5")).x());

    // Combinations: n over r after the letter, or n, the letter and r on one line.
    r = record("5C2", plain);
    QCOMPARE(r.at(QStringLiteral("5")).x(), r.at(QStringLiteral("2")).x());
    QVERIFY(r.at(QStringLiteral("5")).y() < r.at(QStringLiteral("2")).y());
    QVERIFY(r.at(QStringLiteral("C")).x() < r.at(QStringLiteral("5")).x());
    o = plain;
    o.setPermCombStyle(1);
    r = record("5C2", o);
    QCOMPARE(r.at(QStringLiteral("5")).y(), r.at(QStringLiteral("2")).y());
    QVERIFY(r.at(QStringLiteral("5")).x() < r.at(QStringLiteral("C")).x());
    QVERIFY(r.at(QStringLiteral("C")).x() < r.at(QStringLiteral("2")).x());

    // Integral limits at the side (the upper one further right) or centred on the sign.
    r = record("int(0,1) x^2 dx", plain);
    QVERIFY(r.at(QStringLiteral("1")).x() > r.at(QStringLiteral("0")).x());
    QVERIFY(r.at(QStringLiteral("1")).y() < r.at(QStringLiteral("0")).y());
    o = plain;
    o.setIntegralStyle(1);
    r = record("int(0,1) x^2 dx", o);
    QCOMPARE(r.at(QStringLiteral("1")).x(), r.at(QStringLiteral("0")).x());
    QVERIFY(r.at(QStringLiteral("1")).y() < r.at(QStringLiteral("0")).y());

    // Matrix cells (1 above 22 in the first column): left, centred (half the spare
    // width) and right in their column.
    double shift[3];
    for (int align = 0; align < 3; ++align) {
        o = plain;
        o.setMatrixAlign(align);
        r = record("(1,22 333,4)", o);
        QVERIFY(r.drew(QStringLiteral("1")) && r.drew(QStringLiteral("22")));
        shift[align] = r.at(QStringLiteral("1")).x() - r.at(QStringLiteral("22")).x();
    }
    QCOMPARE(shift[0], 0.0);
    QVERIFY(shift[1] > 0);
    QVERIFY(qAbs(2 * shift[1] - shift[2]) <= 1);

    // The thick vinculum: the fraction bar (the longest line) drawn twice as wide.
    const auto barWidth = [](const Recording &rec) {
        int longest = -1;
        for (int i = 0; i < rec.lines.size(); ++i)
            if (longest < 0 || rec.lines.at(i).length() > rec.lines.at(longest).length())
                longest = i;
        return longest < 0 ? 0.0 : rec.lineWidths.at(longest);
    };
    const double thin = barWidth(record("a/b-c", plain));
    o = plain;
    o.setThickVinculum(true);
    QVERIFY(thin > 0);
    QCOMPARE(barWidth(record("a/b-c", o)), 2 * thin);

    // Lower-case vectors bold, or with an arrow above: a filled head, or two strokes.
    r = record("3i+4j", plain);
    QVERIFY(r.lines.isEmpty());
    QCOMPARE(r.polygons, 0);
    o = plain;
    o.setDisplayVect(3);
    r = record("3i+4j", o);
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.polygons, 2);
    for (const QLineF &line : qAsConst(r.lines))
        QVERIFY(line.y1() == line.y2() && line.y1() < 100);
    o.setArrowHeadStyle(1);
    r = record("3i+4j", o);
    QCOMPARE(r.lines.size(), 2 * 3);
    QCOMPARE(r.polygons, 0);

    // Two capitals (drawn as one text): plain, or a line above with heads at both ends.
    r = record("AB+BC", plain);
    QVERIFY(r.lines.isEmpty());
    o = plain;
    o.setDoubleCaps(3);
    r = record("AB+BC", o);
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.polygons, 4);
    for (const QLineF &line : qAsConst(r.lines))
        QVERIFY(line.y1() == line.y2() && line.y1() < r.at(QStringLiteral("AB")).y());
}

void TstDraw::negativeSignIsAMinus_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    // Every family the pinned fonts give the programs (Times New Roman and Arial stand
    // for Liberation Serif and Sans, Cambria for Caladea).
    const char *families[] = {"Times New Roman", "Arial", "DejaVu Serif", "DejaVu Sans", "Carlito",
                              "Caladea", "Liberation Mono", "DejaVu Sans Mono", "STIX"};
    for (const char *family : families)
        for (int points : {10, 14, 24})
            QTest::addRow("%s %d", family, points) << QString::fromLatin1(family) << points;
}

namespace {

// The ink boxes of the runs of inked columns, left to right.
QVector<QRect> inkRuns(const QImage &image)
{
    QVector<QRect> runs;
    QRect run;
    for (int x = 0; x < image.width(); ++x) {
        const QRect column = inkBox(image.copy(x, 0, 1, image.height())).translated(x, 0);
        if (column.isEmpty()) {
            if (!run.isEmpty())
                runs.append(run);
            run = QRect();
            continue;
        }
        run |= column;
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs;
}

QImage drawnEquation(const char *text, const KwEOptions &options)
{
    QImage image = blank(400, 120);
    QPainter p(&image);
    KwEOptions o = options;
    KwEquationEngine engine;
    engine.setText(QString::fromLatin1(text), o);
    engine.measure(&p, o);
    engine.layOutAndPaint(&p, 20, 80, o);
    return image;
}

} // namespace

// In every font and size, the sign of a negative number (the "short minus", style 0) is
// the minus sign: on the line where the bar of + sits and as long as it, not the lower,
// shorter hyphen that was typed.
void TstDraw::negativeSignIsAMinus()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    KwEOptions o(0);
    o.setFont(QFont(family, points));
    o.setNegativeNumberStyle(0);
    const QImage negative = drawnEquation("-1", o);
    const QImage sum = drawnEquation("1+1", o);
    const QVector<QRect> signAndOne = inkRuns(negative);
    const QVector<QRect> onePlusOne = inkRuns(sum);
    QCOMPARE(signAndOne.size(), 2);
    QCOMPARE(onePlusOne.size(), 3);
    const QRect sign = signAndOne.at(0);
    const QRect plus = onePlusOne.at(1);
    const QString seen = QStringLiteral("sign %1x%2 at %3, plus %4x%5 at %6")
                             .arg(sign.width()).arg(sign.height()).arg(sign.center().y())
                             .arg(plus.width()).arg(plus.height()).arg(plus.center().y());
    // On the line of the plus's bar (within a pixel and a half: fonts set their minus
    // a little apart from the plus), thin.
    QVERIFY2(std::abs((sign.top() + sign.bottom()) - (plus.top() + plus.bottom())) <= 3, qPrintable(seen));
    QVERIFY2(sign.height() < plus.height() / 2, qPrintable(seen));
    // As long as the font's own minus sign drawn alone, which every font draws longer
    // than its hyphen.
    auto glyph = [&o](const QString &text) {
        QImage image = blank(200, 120);
        QPainter p(&image);
        p.setFont(o.font());
        p.setPen(Qt::black);
        p.drawText(20, 80, text);
        return inkBox(image);
    };
    const QRect minusGlyph = glyph(QString(QChar(0x2212)));
    const QRect hyphenGlyph = glyph(QStringLiteral("-"));
    QVERIFY2(minusGlyph.width() > hyphenGlyph.width(), qPrintable(seen));
    QVERIFY2(std::abs(sign.width() - minusGlyph.width()) <= 1 && std::abs(sign.height() - minusGlyph.height()) <= 1,
             qPrintable(seen + QStringLiteral(", the font's minus %1x%2").arg(minusGlyph.width()).arg(minusGlyph.height())));
}

// KaTeX typesets the written LaTeX of a negative number with the minus sign (U+2212), as
// the page draws it.
void TstDraw::negativeSignAsKaTeXSetsIt()
{
    if (!KwTest::hasKaTeX())
        QSKIP("KaTeX under node is not installed");
    const QStringList typed = {QStringLiteral("x=-1"), QStringLiteral("(-3)"), QStringLiteral("2*-3"),
                               QStringLiteral("-5+x"), QStringLiteral("4/-2")};
    QStringList latex;
    for (const QString &text : typed) {
        KwEOptions o(0);
        KwEquationEngine engine;
        engine.setText(text, o);
        latex << engine.toLaTeX();
        const Recording r = record(text.toLatin1().constData(), o);
        bool minus = false;
        for (const RecordingEngine::Text &t : r.texts)
            minus = minus || t.text.startsWith(QChar(0x2212));
        QVERIFY2(minus, qPrintable(text));
        for (const RecordingEngine::Text &t : r.texts)
            QVERIFY2(!t.text.contains(QLatin1Char('-')), qPrintable(text + QStringLiteral(": ") + t.text));
    }
    QString error;
    const QList<KwTest::KaTeXResult> read = KwTest::renderKaTeX(latex, QStringLiteral("mathml"), &error);
    QCOMPARE(read.size(), latex.size());
    for (int i = 0; i < read.size(); ++i) {
        QVERIFY2(read.at(i).accepted, qPrintable(latex.at(i)));
        QVERIFY2(read.at(i).output.contains(QStringLiteral("<mo>\u2212</mo>")), qPrintable(read.at(i).output));
    }
}

void TstDraw::scriptBesideClosingBracket_data()
{
    QTest::addColumn<QString>("family");
    // Every family of the pinned fonts, and the names the programs ask for that the
    // fonts file maps: Cambria, the equation program's text font; Times New Roman, the
    // options' standard font; Cambria Math, which the engine measures as Cambria. The
    // Symbol face itself is left out: its letters are Greek, and no equation is written
    // in it.
    QStringList families = QFontDatabase().families();
    families << QStringLiteral("Cambria") << QStringLiteral("Times New Roman")
             << QStringLiteral("Cambria Math");
    const QString symbol = QFontInfo(KwEBrackets::symbolFont(QFont())).family();
    for (const QString &family : qAsConst(families)) {
        if (family != symbol)
            QTest::newRow(qPrintable(family)) << family;
    }
}

namespace {

// A base and the script typed after it.
struct ScriptCase
{
    QString base;
    QString script;
};

QList<ScriptCase> scriptCases()
{
    QList<ScriptCase> cases = {
        {QStringLiteral("(a+b)"), QStringLiteral("2")},
        {QStringLiteral("(a+b)^2+|x|"), QStringLiteral("2")},
        {QStringLiteral("(a+b)^2+|x|^2+(x+1)"), QStringLiteral("3")},
        {QStringLiteral("(1-p)"), QStringLiteral("(n-r)")},
        {QStringLiteral("(x\\1+x\\2)"), QStringLiteral("2")},
        {QStringLiteral("nCr p^r(1-p)"), QStringLiteral("(n-r)")},
    };
    // Every bracket kind around content from one line to tall pieces.
    const char *const brackets[][2] = {{"(", ")"}, {"[", "]"}, {"{", "}"}, {"|", "|"}, {"||", "||"}};
    const char *const contents[] = {"a", "x\\1+1", "1/2", "(a+b)/(c+d)", "1/(1+1/x)"};
    for (const auto &bracket : brackets) {
        for (const char *content : contents)
            cases.append({QString::fromLatin1(bracket[0]) + QLatin1String(content)
                              + QLatin1String(bracket[1]),
                          QStringLiteral("2")});
    }
    return cases;
}

// Where base^script puts its script beside the base's closing bracket: both drawn at
// one baseline on images of the given resolution; the script is the ink that only the
// second has, the bracket the last run of inked columns of the first.
struct ScriptPlacement
{
    QRect bracket;
    QRect script;
    int lineHeight = 0;
    QImage drawn;
};

ScriptPlacement placeScript(const ScriptCase &c, const KwEOptions &options, int dpi)
{
    auto canvas = [dpi](int w, int h) {
        QImage image = blank(w, h);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        return image;
    };
    const QString full = c.base + QLatin1Char('^') + c.script;
    ScriptPlacement placed;
    KwEquationEngine whole;
    KwEquationEngine base;
    whole.setText(full, options);
    base.setText(c.base, options);
    QImage scratch = canvas(8, 8);
    KwEExtent e;
    {
        QPainter p(&scratch);
        e = whole.measure(&p, options);
        placed.lineHeight = QFontMetrics(options.font(), &scratch).height();
    }
    const int margin = placed.lineHeight;
    const int baseline = margin + e.height - e.descent;
    QImage withScript = canvas(e.width + 2 * margin, e.height + 2 * margin);
    QImage without = withScript;
    {
        QPainter p(&withScript);
        whole.layOutAndPaint(&p, margin, baseline, options);
    }
    {
        QPainter p(&without);
        base.layOutAndPaint(&p, margin, baseline, options);
    }
    // Grey levels: below 160 is ink, above 230 paper.
    const QImage alone = without.convertToFormat(QImage::Format_Grayscale8);
    const QImage both = withScript.convertToFormat(QImage::Format_Grayscale8);
    std::vector<bool> inkedColumn(size_t(alone.width()), false);
    for (int y = 0; y < alone.height(); ++y) {
        const uchar *a = alone.constScanLine(y);
        const uchar *b = both.constScanLine(y);
        for (int x = 0; x < alone.width(); ++x) {
            if (a[x] < 160)
                inkedColumn[size_t(x)] = true;
            else if (b[x] < 160 && a[x] > 230)
                placed.script |= QRect(x, y, 1, 1);
        }
    }
    int right = alone.width() - 1;
    while (right >= 0 && !inkedColumn[size_t(right)])
        --right;
    int left = right;
    while (left > 0 && inkedColumn[size_t(left - 1)])
        --left;
    for (int y = 0; y < alone.height() && right >= 0; ++y) {
        const uchar *a = alone.constScanLine(y);
        for (int x = left; x <= right; ++x) {
            if (a[x] < 160)
                placed.bracket |= QRect(x, y, 1, 1);
        }
    }
    placed.drawn = both;
    return placed;
}

} // namespace

// A power after a closing bracket or bar stands beside it in every font, size and
// resolution: its ink starts right of the bracket's ink, not far from it, with its
// bottom above the bracket's middle and below the bracket's top. (In Caladea, the
// equation program's own font, and in DejaVu Serif the 2 of (a+b)^2 and |x|^2 was
// drawn over the bracket and low: the plain bracket was measured in the Symbol face
// but drawn in the token's font.)
void TstDraw::scriptBesideClosingBracket()
{
    QFETCH(QString, family);
    const QList<ScriptCase> cases = scriptCases();
    QList<QImage> shown;
    for (const auto &[dpi, points] : {std::pair{96, 12}, std::pair{300, 12}}) {
        KwEOptions o(0);
        o.setFont(QFont(family, points));
        for (const ScriptCase &c : cases) {
            const ScriptPlacement placed = placeScript(c, o, dpi);
            const QRect &b = placed.bracket;
            const QRect &s = placed.script;
            const int gap = s.left() - b.right() - 1;
            const QString seen = QStringLiteral("%1^%2 at %3 pt, %4 dpi: bracket ink %5..%6 x %7..%8, "
                                                "script ink %9..%10 x %11..%12")
                                     .arg(c.base, c.script).arg(points).arg(dpi)
                                     .arg(b.left()).arg(b.right()).arg(b.top()).arg(b.bottom())
                                     .arg(s.left()).arg(s.right()).arg(s.top()).arg(s.bottom());
            QVERIFY2(!b.isEmpty() && !s.isEmpty(), qPrintable(seen));
            QVERIFY2(gap >= 1, qPrintable(seen));
            QVERIFY2(gap <= qMax(4, placed.lineHeight / 3), qPrintable(seen));
            QVERIFY2(s.bottom() < (b.top() + b.bottom()) / 2, qPrintable(seen));
            QVERIFY2(s.bottom() > b.top(), qPrintable(seen));
            if (dpi == 300)
                shown.append(placed.drawn);
        }
    }
    int width = 0;
    int height = 0;
    for (const QImage &image : qAsConst(shown)) {
        width += image.width();
        height = qMax(height, image.height());
    }
    QImage strip(width, height, QImage::Format_Grayscale8);
    strip.fill(255);
    QPainter p(&strip);
    int x = 0;
    for (const QImage &image : qAsConst(shown)) {
        p.drawImage(x, 0, image);
        x += image.width();
    }
    p.end();
    KwTest::saveImage(strip, QStringLiteral("draw_scripts_%1").arg(family).replace(QLatin1Char(' '), QLatin1Char('_')));
}

void TstDraw::matrixCentredInItsBrackets_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    // As the Matrix and Column Vector dialogs write them (two blanks after every
    // column, the last one too), and as typed.
    const char *const texts[][2] = {
        {"Matrix dialog", "[(1)&(3)  (2)&(4)  ]"},
        {"Matrix dialog, short column", "[(a)&(d)&(g)  (b)&(e)  (c)&(f)&(i)  ]"},
        {"Column Vector dialog", "((5)&(6)  )"},
        {"typed", "[(1),(3) (2),(4)]"},
        {"typed determinant", "|(1),(3) (2),(4)|"},
    };
    for (const char *family : {"Cambria", "Times New Roman", "DejaVu Serif", "Carlito"}) {
        for (const auto &text : texts)
            QTest::addRow("%s, %s", text[0], family) << QString::fromLatin1(family) << QString::fromLatin1(text[1]);
    }
}

// A matrix stands in the middle of its brackets: the room between the opening bracket's
// ink and the first column's is the room between the last column's and the closing
// bracket's (the blanks the dialogs write after the last column left a gap of one
// column spacing before the closing bracket).
void TstDraw::matrixCentredInItsBrackets()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    KwEOptions o(0);
    o.setFont(QFont(family, 24));
    QImage image = blank(600, 400);
    {
        QPainter p(&image);
        KwEquationEngine engine;
        engine.setText(text, o);
        engine.measure(&p, o);
        engine.layOutAndPaint(&p, 40, 200, o);
    }
    const QVector<QRect> runs = inkRuns(image);
    QVERIFY2(runs.size() >= 3, qPrintable(QString::number(runs.size())));
    const int before = runs.at(1).left() - runs.first().right();
    const int after = runs.last().left() - runs.at(runs.size() - 2).right();
    QString name = QStringLiteral("draw_matrix_") + QString::fromLatin1(QTest::currentDataTag());
    KwTest::saveImage(image, name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                          QStringLiteral("_")));
    // Within the side bearings of the digits and letters.
    QVERIFY2(std::abs(before - after) <= 3,
             qPrintable(QStringLiteral("%1 px after the opening bracket, %2 px before the closing one")
                            .arg(before).arg(after)));
}

void TstDraw::tallBracketPieces_data()
{
    QTest::addColumn<QString>("bracket");
    QTest::addColumn<double>("ascents");
    QTest::addColumn<QList<int>>("codes"); // bottom first
    QTest::newRow("short parenthesis is the glyph") << "(" << 0.0 << QList<int>();
    QTest::newRow("parenthesis of 5 ascents")
        << "(" << 5.0 << QList<int>{232, 231, 231, 231, 230};
    QTest::newRow("brace of 5 ascents, middle at 3")
        << "{" << 5.0 << QList<int>{238, 239, 237, 239, 236};
    QTest::newRow("brace of 2 ascents takes 3 pieces") << "}" << 2.0 << QList<int>{254, 253, 252};
    QTest::newRow("bar texts are extensions") << "|[" << 3.0 << QList<int>{239, 239, 239};
    QTest::newRow("integral") << QString(QChar(242)) << 4.0 << QList<int>{245, 244, 244, 243};
}

void TstDraw::tallBracketPieces()
{
    QFETCH(QString, bracket);
    QFETCH(double, ascents);
    QFETCH(QList<int>, codes);
    RecordingDevice device;
    QPainter p(&device);
    const QFont font(QStringLiteral("Times New Roman"), 12);
    const QFontMetrics sm(KwEBrackets::symbolFont(font), &device);
    KwEExtent content;
    // Zero ascents stands for content of exactly 1.2 Symbol line heights.
    content.height = ascents == 0 ? int(1.2 * sm.height()) : int(ascents * sm.ascent());
    content.descent = 3;
    const bool drawn = KwEDraw::drawTallBracket(&p, 10, 100, font, bracket, content);
    QCOMPARE(drawn, !codes.isEmpty());
    QCOMPARE(pieceCodes(device.engine()), codes);
    // Pieces stack upwards one piece height apart.
    const QList<RecordingEngine::Text> &t = device.engine().texts;
    for (int i = 1; i < t.size(); ++i)
        QCOMPARE(t.at(i - 1).at.y() - t.at(i).at.y(), double(content.height / t.size()));
}

// A bracket of over a thousand pieces in view (all of it, on a page that tall) draws its
// runs of extension pieces as bars: its end pieces as glyphs, ink in every row between, and
// the same share of its height inked as a bracket drawn piece by piece.
void TstDraw::longBracketRunsAreBars()
{
    const QFont font(QStringLiteral("Times New Roman"), 12);
    for (const QString &bracket : {QStringLiteral("("), QStringLiteral("{")}) {
        const QString name = bracket == QLatin1String("(") ? "paren" : "brace";
        double shares[2] = {0, 0};
        for (int ascents : {900, 1500}) {
            RecordingDevice probe;
            QPainter measuring(&probe);
            const QFontMetrics sm(KwEBrackets::symbolFont(font), &probe);
            measuring.end();
            KwEExtent content;
            content.height = ascents * sm.ascent();
            content.descent = 3;
            QImage image(60, content.height + 200, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                QVERIFY(KwEDraw::drawTallBracket(&p, 10, content.height + 100, font, bracket, content));
            }
            const QRect ink = inkBox(image);
            KwTest::saveImage(image.copy(0, ink.bottom() - 300, 60, 320),
                              QStringLiteral("draw_long_bracket_%1_%2").arg(name).arg(ascents));
            shares[ascents > 1000] = double(ink.height()) / content.height;
            int gaps = 0;
            for (int row = ink.top(); row <= ink.bottom(); ++row) {
                const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
                bool inked = false;
                for (int column = 0; column < image.width() && !inked; ++column)
                    inked = qGray(line[column]) < 200;
                gaps += inked ? 0 : 1;
            }
            QCOMPARE(gaps, 0);
            // On a device without a surface, unclipped: piece by piece, or the end pieces
            // (and a brace's middle) only.
            RecordingDevice device;
            QPainter p(&device);
            QVERIFY(KwEDraw::drawTallBracket(&p, 10, content.height + 100, font, bracket, content));
            if (ascents > 1000)
                QCOMPARE(device.engine().texts.size(), bracket == QLatin1String("{") ? 3 : 2);
            else
                QVERIFY(device.engine().texts.size() >= ascents);
        }
        QVERIFY2(qAbs(shares[0] - shares[1]) < 0.01,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(name).arg(shares[1]).arg(shares[0])));
    }
}

void TstDraw::doubleBracketIsLines()
{
    RecordingDevice device;
    QPainter p(&device);
    const QFont font(QStringLiteral("Times New Roman"), 12);
    KwEExtent content;
    content.height = 200;
    content.descent = 10;
    QVERIFY(KwEDraw::drawTallBracket(&p, 10, 100, font, QStringLiteral("[|"), content));
    QVERIFY(device.engine().texts.isEmpty());
    QCOMPARE(device.engine().lines.size(), 4);
    // Even short content is drawn with lines.
    device.engine().lines.clear();
    content.height = 5;
    QVERIFY(KwEDraw::drawTallBracket(&p, 10, 100, font, QStringLiteral("|]"), content));
    QCOMPARE(device.engine().lines.size(), 4);
}

// The pinned "Symbol" has no symbol character map, so the pieces come from their
// Unicode characters; a symbol-encoded face keeps the codes.
void TstDraw::unicodePieceMap()
{
    const QFont symbol = KwEBrackets::symbolFont(QFont(QStringLiteral("Times New Roman"), 12));
    QVERIFY(!KwEBrackets::isSymbolEncoded(symbol));
    QCOMPARE(KwEBrackets::glyphText(symbol, 230), QString(QChar(0x239B)));
    QCOMPARE(KwEBrackets::glyphText(symbol, 239), QString(QChar(0x23AA)));
    QCOMPARE(KwEBrackets::glyphText(symbol, 243), QString(QChar(0x2320)));
    QCOMPARE(KwEBrackets::glyphText(symbol, 244), QString(QChar(0x23AE)));
    QCOMPARE(KwEBrackets::glyphText(symbol, 245), QString(QChar(0x2321)));
    QCOMPARE(KwEBrackets::glyphText(symbol, 254), QString(QChar(0x23AD)));
    QCOMPARE(KwEBrackets::glyphText(symbol, QStringLiteral("(")), QStringLiteral("("));
    // The face the pieces are drawn in really has them.
    const QFont face = KwEBrackets::pieceFont(symbol);
    QVERIFY(QFontMetrics(face).inFontUcs4(0x239B));
    QVERIFY(QFontMetrics(face).inFontUcs4(0x23AE));
}

// Three struck tokens followed by an unstruck one give one diagonal over the three.
void TstDraw::cancelStroke()
{
    KwEOptions options(0);
    KwTextStyle struck{QFont(QStringLiteral("Times New Roman"), 12), QColor(Qt::black)};
    struck.font.setStrikeOut(true);
    const KwTextStyle plain{QFont(QStringLiteral("Times New Roman"), 12), QColor(Qt::black)};
    KwEquationEngine engine;
    engine.setRunText(QStringLiteral("a+b+c"), {QStringLiteral("a+b"), QStringLiteral("+c")},
                      {struck, plain}, &options);
    RecordingDevice device;
    QPainter p(&device);
    engine.measure(&p, options);
    engine.layOutAndPaint(&p, 0, 100, options);
    const QList<QLineF> &lines = device.engine().lines;
    QCOMPARE(lines.size(), 1);
    const KwETokenList &row = engine.tokens();
    QVERIFY(row.count() >= 4);
    const int struckWidth = row.at(0)->extent().width + row.at(1)->extent().width
        + row.at(2)->extent().width;
    QCOMPARE(lines.first().p1().x(), 0.0);
    QCOMPARE(lines.first().dx(), double(struckWidth));
    QVERIFY(lines.first().dy() > 0);
}

void TstDraw::rotatedDrawingCentres_data()
{
    QTest::addColumn<double>("angle");
    QTest::newRow("0 degrees") << 0.0;
    QTest::newRow("90 degrees") << 90.0;
    QTest::newRow("-45 degrees") << -45.0;
}

void TstDraw::rotatedDrawingCentres()
{
    QFETCH(double, angle);
    KwEOptions options(0);
    QFont font = options.font();
    font.setPointSize(20);
    options.setFont(font);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("(a+b)/(c-d)=x"), options);
    QImage image = blank(400, 400);
    {
        QPainter p(&image);
        KwEDraw::drawEquationRotated(&p, 200, 200, 0, engine, options, angle);
    }
    const QRect ink = inkBox(image);
    QVERIFY(!ink.isEmpty());
    const QPointF centre = QRectF(ink).center();
    QVERIFY2(qAbs(centre.x() - 200) <= 8 && qAbs(centre.y() - 200) <= 8,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
    if (angle == 90.0)
        KwTest::saveImage(image, QStringLiteral("draw_rotated_90"));
}

void TstDraw::inactivePainterDrawsNothing()
{
    KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x^2"), options);
    QPainter idle;
    engine.layOutAndPaint(&idle, 0, 0, options);
    engine.layOutAndPaint(nullptr, 0, 0, options);
    KwEDraw::drawEquationRotated(nullptr, 0, 0, 0, engine, options, 10);
    QCOMPARE(engine.extent(), KwEExtent());
}

void TstDraw::tallBracketsDrawWhatTheClipShows_data()
{
    QTest::addColumn<int>("set");
    QTest::newRow("set 3") << 3;
    QTest::newRow("set 5") << 5;
}

// Forty nested integrals give brackets far taller than any page. A picture or a device
// of no surface of its own (an SVG file, a printer's spool) is bounded by the painter's
// clip: the pieces beyond it are left out, in time bounded by the clip, and what the clip
// shows is what a raster surface of its size shows.
void TstDraw::tallBracketsDrawWhatTheClipShows()
{
    QFETCH(int, set);
    const QString text = QStringLiteral("int(0,(").repeated(40) + QStringLiteral("1")
        + QStringLiteral(")) x").repeated(40);
    KwEOptions options(set);
    KwEquationEngine engine;
    engine.setText(text, options);
    QVERIFY(!engine.isTooDeep());
    const QRect shown(0, 0, 500, 400);
    const int x = 10;
    const int y = 200;

    QImage direct = blank(shown.width(), shown.height());
    {
        QPainter p(&direct);
        engine.measure(&p, options);
        engine.layOutAndPaint(&p, x, y, options);
    }
    QVERIFY(!inkBox(direct).isNull());

    QPicture picture;
    {
        QPainter p(&picture);
        p.setClipRect(shown);
        const KwEExtent extent = engine.measure(&p, options);
        // Far taller than what is shown: unbounded, every piece would be drawn.
        QVERIFY2(extent.height > 100 * shown.height(), qPrintable(QString::number(extent.height)));
        engine.layOutAndPaint(&p, x, y, options);
    }
    // What was drawn is bounded by what is shown, not by the height: the work stays small.
    QVERIFY2(picture.size() < 4 << 20, qPrintable(QString::number(picture.size())));

    QImage replayed = blank(shown.width(), shown.height());
    {
        QPainter p(&replayed);
        p.drawPicture(0, 0, picture);
    }
    KwTest::saveImage(direct, QStringLiteral("draw_nested_integrals_%1").arg(set));
    KwTest::saveImage(replayed, QStringLiteral("draw_nested_integrals_%1_picture").arg(set));
    int differing = 0;
    for (int row = 0; row < shown.height(); ++row) {
        for (int column = 0; column < shown.width(); ++column) {
            if (qAbs(qGray(direct.pixel(column, row)) - qGray(replayed.pixel(column, row))) > 64)
                ++differing;
        }
    }
    QVERIFY2(differing < shown.width() * shown.height() / 200,
             qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));

    // A device with no surface of its own draws everything but for a clip.
    RecordingDevice device;
    {
        QPainter p(&device);
        p.setClipRect(shown);
        engine.measure(&p, options);
        engine.layOutAndPaint(&p, x, y, options);
    }
    QVERIFY2(device.engine().texts.size() < 5000,
             qPrintable(QString::number(device.engine().texts.size())));
}

namespace {
class PaintableHeader : public KwEquationHeaderView
{
public:
    using KwEquationHeaderView::KwEquationHeaderView;
    using KwEquationHeaderView::paintSection;
};
}

// Section titles are drawn as equations; a title starting with a quote and a sign
// gets bold quoted text.
void TstDraw::headerView()
{
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("x^2"), QStringLiteral("\"+ve\" (a+b)/2"), QStringLiteral("sqrt(x)")});
    PaintableHeader header(Qt::Horizontal);
    header.setModel(&model);
    header.resize(420, 48);
    QImage image = blank(420, 48);
    {
        QPainter p(&image);
        for (int section = 0; section < 3; ++section)
            header.paintSection(&p, QRect(section * 140, 0, 140, 48), section);
        header.paintSection(&p, QRect(), 0); // an invalid rectangle draws nothing
    }
    KwTest::saveImage(image, QStringLiteral("draw_header_view"));
    for (int section = 0; section < 3; ++section) {
        const QRect ink = inkBox(image.copy(QRect(section * 140 + 4, 4, 132, 40)));
        QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(section)));
    }
}

namespace {
// Where an integral with limits stands drawn at 24 points on a device of dpi, in ems of
// that size from the pen position: the ink of the sign (its pieces), and the pen position
// of the lower limit "0".
struct IntegralPlace
{
    double signLeft = 0;
    double signRight = 0;
    double signHeight = 0;
    double lowerLimit = 0;
};

// Option set 0 in family at 24 points.
KwEOptions optionsIn(const QString &family)
{
    KwEOptions options(0);
    QFont font = options.font();
    font.setFamily(family);
    font.setPointSize(24);
    options.setFont(font);
    return options;
}

IntegralPlace integralPlace(const QString &family, int dpi)
{
    const KwEOptions options = optionsIn(family);
    KwEquationEngine engine;
    engine.setText(QStringLiteral("int(0,1) x dx"), options);
    KwRecordingDevice device(4000, 3000, dpi);
    QPainter painter(&device);
    engine.layOutAndPaint(&painter, 100, 1500, options);
    painter.end();
    const double em = 24.0 * dpi / 72;
    QRectF sign;
    double lower = -1;
    for (const KwRecordingDevice::Text &t : device.texts) {
        const int code = t.text.isEmpty() ? 0 : t.text.at(0).unicode();
        const bool piece = (code >= 243 && code <= 245) || code == 0x2320 || code == 0x23AE || code == 0x2321;
        if (piece)
            sign |= QFontMetricsF(t.font, &device).tightBoundingRect(t.text).translated(t.position);
        if (t.text == QLatin1String("0") && lower < 0)
            lower = t.position.x();
    }
    return {(sign.left() - 100) / em, (sign.right() - 100) / em, sign.height() / em,
            (lower - 100) / em};
}
} // namespace

// An integral laid out and drawn directly on a printer's resolution stands as on the
// screen's, scaled, in every face the system has: its limits beside the sign, not an em
// or two right of it; and the sign is some two lines tall in a maths face too.
void TstDraw::integralOnEveryDeviceInEveryFace()
{
    QStringList faults;
    for (const QString &family : QFontDatabase().families()) {
        const IntegralPlace screen = integralPlace(family, 96);
        const IntegralPlace printer = integralPlace(family, 300);
        const QString where = QStringLiteral("%1: sign %2..%3 em, %4 em tall, lower limit at %5 em on the screen; "
                                             "%6..%7, %8, %9 at 300 dpi")
                                  .arg(family).arg(screen.signLeft, 0, 'f', 2).arg(screen.signRight, 0, 'f', 2)
                                  .arg(screen.signHeight, 0, 'f', 2).arg(screen.lowerLimit, 0, 'f', 2)
                                  .arg(printer.signLeft, 0, 'f', 2).arg(printer.signRight, 0, 'f', 2)
                                  .arg(printer.signHeight, 0, 'f', 2).arg(printer.lowerLimit, 0, 'f', 2);
        for (const IntegralPlace &place : {screen, printer}) {
            // The limit starts within the sign's reach (its bottom hook curls left of the
            // top one), never past an em beyond its ink.
            if (place.lowerLimit < place.signLeft || place.lowerLimit > place.signRight + 0.5
                || place.signHeight < 1.5 || place.signHeight > 3.5)
                faults << where;
        }
        // The two differ only by what rounding at each resolution moves.
        if (std::abs(printer.lowerLimit - screen.lowerLimit) > 0.35
            || std::abs(printer.signLeft - screen.signLeft) > 0.2)
            faults << where;
    }
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.value(0)));
}

// A maths face ("STIX Math", "Cambria Math") has lines some two ems tall; its large
// operators are laid out as in the text face it is measured as, the sign and its limits
// close together.
void TstDraw::largeOperatorsOfAMathFaceAsItsTextFace()
{
    const QStringList typed = {QStringLiteral("int(0,1) x dx"), QStringLiteral("int x dx"),
                               QStringLiteral("sum(i=1,n) i"), QStringLiteral("product(k=1,n) k"),
                               QStringLiteral("lim(x->0) x"), QStringLiteral("box(x=2)"),
                               QStringLiteral("so(x)"), QStringLiteral("@(x=2)")};
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&device);
    auto heightIn = [&painter](const QString &family, const QString &text) {
        const KwEOptions options = optionsIn(family);
        KwEquationEngine engine;
        engine.setText(text, options);
        return engine.measure(&painter, options).height;
    };
    for (const QString &text : typed) {
        const int math = heightIn(QStringLiteral("STIX Math"), text);
        const int plain = heightIn(QStringLiteral("STIX"), text);
        QVERIFY2(math <= plain * 1.1 && math >= plain * 0.9,
                 qPrintable(QStringLiteral("%1: %2 pixels tall in STIX Math, %3 in STIX").arg(text).arg(math).arg(plain)));
    }
}

KW_TEST_MAIN(TstDraw)
#include "tst_draw.moc"
