#include "kwtest.h"
#include "tst_corpus_equations.h"

#include "equation/layout/kwebracketpieces.h"
#include "equation/engine/kwequationengine.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/paint/kwedrawing.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QSet>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>

// Every expected value below is worked out from QFontMetrics of the fonts the
// layout is documented to use, never from literal pixels.
class TstLayout : public QObject
{
    Q_OBJECT

public:
    TstLayout() : m_image(800, 600, QImage::Format_ARGB32_Premultiplied) {}

private slots:
    void init();
    void cleanup();
    void letterAndNumber();
    void operatorSpacing_data();
    void operatorSpacing();
    void rowSharesOneBaseline();
    void powerRule();
    void fraction();
    void emptyChildFallbacks_data();
    void emptyChildFallbacks();
    void tabMark_data();
    void tabMark();
    void plainBracketGroup();
    void bracketSwitchesToPieces_data();
    void bracketSwitchesToPieces();
    void squareRoot();
    void inverseFunction();
    void shrinkingFonts();
    void bracketMatrixRows();
    void measureIsLazy();
    void measureNeedsActivePainter();
    void emptyExtents_data();
    void emptyExtents();
    void hugeEquations_data();
    void hugeEquations();
    void wideMatrix();
    void wholeCorpusLaysOut();
    void metricsRememberedPerFontAndResolution();
    void tokenPensFollowTheirFontSizes();
    void measuringLeavesTheLastStyleOnThePainter();
    void rememberedLayoutAgreesWithAColdThread();
    void stylesFollowTheOptionsFromTreeToTree();
    void keptStylesFollowWhatTheyAreMadeFrom_data();
    void keptStylesFollowWhatTheyAreMadeFrom();
    void keptStylesOutliveTheirPools();
    void drawingStylesEveryTokenFromItsOptions_data();
    void drawingStylesEveryTokenFromItsOptions();

private:
    KwEExtent measure(const QString &text);
    QFontMetrics fm(const QFont &font) const { return QFontMetrics(font, &m_image); }

    QImage m_image;
    QPainter m_painter;
    KwEOptions m_options = KwEOptions(0);
    KwEquationEngine m_engine;
};

void TstLayout::init()
{
    m_image.fill(Qt::white);
    m_painter.begin(&m_image);
    m_options = KwEOptions(0);
}

void TstLayout::cleanup()
{
    m_painter.end();
}

KwEExtent TstLayout::measure(const QString &text)
{
    // Flipping the toggle makes the engine parse and lay out again even when only an
    // option the parse does not compare has changed.
    m_options.setRefreshToggle(!m_engine.options().refreshToggle());
    m_engine.setText(text, m_options);
    return m_engine.measure(&m_painter, m_options);
}

void TstLayout::letterAndNumber()
{
    const KwEExtent x = measure(QStringLiteral("x"));
    const KwEToken *letter = m_engine.tokens().first();
    QCOMPARE(x.width, fm(letter->font()).horizontalAdvance(QStringLiteral("x")));
    QCOMPARE(x.height, fm(KwELayout::measuringFont(letter->font())).height());
    QCOMPARE(x.descent, fm(letter->font()).descent());

    const KwEExtent n = measure(QStringLiteral("123"));
    QCOMPARE(n.width, fm(m_options.font()).horizontalAdvance(QStringLiteral("123")));
    QCOMPARE(n.height, fm(m_options.font()).height());
}

void TstLayout::operatorSpacing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<double>("factor");
    QTest::newRow("= first, spaced") << "=x" << 0 << true << 1.5;
    QTest::newRow("= later, spaced") << "x=y" << 1 << true << 2.0;
    QTest::newRow("= later, unspaced") << "x=y" << 1 << false << 1.0;
    QTest::newRow("+ later, spaced") << "x+y" << 1 << true << 2.0;
}

void TstLayout::operatorSpacing()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, spaced);
    QFETCH(double, factor);
    m_options.setSpacedOperators(spaced);
    measure(text);
    const KwEToken *op = m_engine.tokens().at(index);
    const int w = fm(op->font()).horizontalAdvance(op->text());
    QCOMPARE(op->extent().width, factor == 1.5 ? int(w * 1.5) : int(w * factor));
    QCOMPARE(op->extent().descent, fm(KwELayout::measuringFont(m_options.font())).descent());
}

void TstLayout::rowSharesOneBaseline()
{
    const KwEExtent e = measure(QStringLiteral("a/b+y"));
    int ascent = 0;
    int descent = 0;
    int width = 0;
    for (const KwEToken *t : m_engine.tokens()) {
        ascent = qMax(ascent, t->extent().height - t->extent().descent);
        descent = qMax(descent, t->extent().descent);
        width += t->extent().width;
    }
    QCOMPARE(e.width, width);
    QCOMPARE(e.descent, descent);
    QCOMPARE(e.height, ascent + descent);
}

void TstLayout::powerRule()
{
    measure(QStringLiteral("x^2"));
    const KwEToken *base = m_engine.tokens().at(0);
    const KwEToken *power = m_engine.tokens().at(1);
    QCOMPARE(power->kind(), int(TK_POWER));
    const KwEExtent exponent = power->exponent().extent();
    const QFontMetrics m = fm(power->font());
    const double H = m.height();
    const double D = m.descent();
    const KwEExtent b = base->extent();
    QCOMPARE(power->extent().raise,
             int(exponent.descent + (b.height - b.descent) - 0.3 * H - D));
    QCOMPARE(power->extent().height, int(exponent.height + (b.height - 0.3 * H - D)));
    QCOMPARE(power->extent().descent, b.descent);
    QCOMPARE(power->extent().width, exponent.width);
    // The exponent is set smaller.
    QVERIFY(power->exponent().first()->row(0).first()->font().pointSizeF()
            < base->font().pointSizeF());
}

void TstLayout::fraction()
{
    m_options.setFractionGap(3);
    measure(QStringLiteral("ab/c"));
    const KwEToken *group = m_engine.tokens().first();
    const KwEToken *f = group->content().first();
    QCOMPARE(f->kind(), int(TK_FRACTION));
    const KwEExtent n = f->numerator().extent();
    const KwEExtent d = f->denominator().extent();
    QCOMPARE(f->extent().width, qMax(n.width, d.width));
    QCOMPARE(f->extent().height, n.height + 2 * 3 + d.height);
    QCOMPARE(f->extent().descent, int(0.8 * d.height));
}

void TstLayout::emptyChildFallbacks_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty denominator") << "a/";
    QTest::newRow("empty radicand") << "sqrt";
}

// An empty denominator or radicand still has one average character by one line.
void TstLayout::emptyChildFallbacks()
{
    QFETCH(QString, text);
    measure(text);
    const KwEToken *t = m_engine.tokens().first();
    while (t->kind() == TK_GROUP && !t->content().isEmpty())
        t = t->content().first();
    const QFontMetrics m = fm(t->font());
    if (t->kind() == TK_FRACTION) {
        const KwEExtent n = t->numerator().extent();
        const KwEExtent den = t->denominator().extent();
        const int hd = den.height ? den.height : m.height();
        QCOMPARE(t->extent().width, qMax(n.width, den.width ? den.width : m.averageCharWidth()));
        QCOMPARE(t->extent().height, n.height + 2 * m_options.fractionGap() + hd);
    } else {
        QCOMPARE(t->kind(), int(TK_SQRT));
        const KwEExtent r = t->radicand().extent();
        if (r.width == 0) {
            const int pen = int(t->pen().points());
            const int h = m.height() + 2 * pen;
            QCOMPARE(t->extent().width, int(h * 0.46799365 + m.averageCharWidth()));
        } else {
            QVERIFY(t->extent().width > r.width);
        }
        QVERIFY(t->extent().height > 0);
    }
}

void TstLayout::tabMark_data()
{
    QTest::addColumn<int>("tabWidth");
    QTest::newRow("tab 40") << 40;
    QTest::newRow("tab 80") << 80;
}

void TstLayout::tabMark()
{
    QFETCH(int, tabWidth);
    m_options.setTabWidth(tabWidth);
    measure(QString::fromUtf8("a\u00BBb"));
    const KwEToken *tab = m_engine.tokens().at(1);
    QCOMPARE(tab->kind(), int(TK_TABMARK));
    const int x = m_engine.tokens().at(0)->extent().width;
    QCOMPARE(tab->extent().width, tabWidth - x % tabWidth);
    QCOMPARE(tab->extent().height, 0);
}

void TstLayout::plainBracketGroup()
{
    measure(QStringLiteral("(x)"));
    const KwEToken *group = m_engine.tokens().first();
    QCOMPARE(group->text(), QStringLiteral("(,)"));
    // The plain glyphs are measured in the font they are drawn in: the content starts
    // after the opening bracket's advance, and what follows the closing one moves in
    // over part of its advance.
    const QFontMetrics f = fm(group->font());
    const KwEExtent content = group->content().extent();
    const int close =
        group->extent().width - content.width - f.horizontalAdvance(QStringLiteral("("));
    QVERIFY2(close >= int(f.horizontalAdvance(QStringLiteral(")")) * 0.8333)
                 && close <= f.horizontalAdvance(QStringLiteral(")")),
             qPrintable(QString::number(close)));
    // The box holds the glyph's line and the content.
    const QFontMetrics line = fm(KwELayout::measuringFont(group->font()));
    QCOMPARE(group->extent().descent, qMax(content.descent, line.descent()));
    QCOMPARE(group->extent().height,
             qMax(line.ascent(), content.height - content.descent) + group->extent().descent);
}

void TstLayout::bracketSwitchesToPieces_data()
{
    QTest::addColumn<double>("lines");
    QTest::addColumn<bool>("pieces");
    QTest::addColumn<int>("dpi");
    QTest::newRow("1.2 line heights: glyph") << 1.2 << false << 96;
    QTest::newRow("1.21 line heights: pieces") << 1.21 << true << 96;
    QTest::newRow("5 line heights: pieces") << 5.0 << true << 96;
    QTest::newRow("5 line heights at 300 dpi: pieces") << 5.0 << true << 300;
}

// Past 1.2 lines of the font the plain glyph is drawn in, a bracket is a stack of
// pieces, as wide as the stack is drawn at the device's resolution.
void TstLayout::bracketSwitchesToPieces()
{
    QFETCH(double, lines);
    QFETCH(bool, pieces);
    QFETCH(int, dpi);
    m_painter.end();
    QImage device(400, 600, QImage::Format_ARGB32_Premultiplied);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    device.fill(Qt::white);
    QPainter p(&device);
    const QFont font(QStringLiteral("Times New Roman"), 12);
    const QFontMetrics s(KwEBrackets::symbolFont(font), &device);
    const QFontMetrics line(font, &device);
    KwEExtent content;
    content.height = int(std::floor(lines * line.height() + (lines == 1.2 ? 0 : 1)));
    content.descent = 4;
    const QString bracket = QStringLiteral("(");
    const KwEExtent e = KwELayout::bracketGlyphExtent(&p, font, bracket, content);
    QCOMPARE(KwELayout::isTallBracket(&p, font, bracket, content), pieces);
    if (!pieces) {
        QCOMPARE(e.width, line.horizontalAdvance(bracket));
        QCOMPARE(e.descent, qMax(4, line.descent()));
        QCOMPARE(e.height, qMax(content.height - 4, line.ascent()) + e.descent);
    } else {
        QCOMPARE(e.height, content.height + s.descent());
        QCOMPARE(e.descent, s.descent() / 2 + 4);
    }
    // The content starts right of the bracket's ink, about as far from it as the ink
    // stands from the bracket's own left edge.
    const int x = 100;
    QVERIFY(KwEDraw::drawTallBracket(&p, x, 400, font, bracket, content) == pieces);
    if (!pieces) {
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(x, 400, bracket);
    }
    p.end();
    const QRect ink = KwTest::inkBox(device);
    const QString seen = QStringLiteral("width %1, ink %2..%3").arg(e.width).arg(ink.left() - x).arg(ink.right() - x);
    QVERIFY2(ink.right() - x < e.width, qPrintable(seen));
    QVERIFY2(e.width - (ink.right() + 1 - x) <= qMax(ink.left() - x, 1) + 1, qPrintable(seen));
    m_painter.begin(&m_image);
}

void TstLayout::squareRoot()
{
    measure(QStringLiteral("sqrt(x+1)"));
    const KwEToken *t = m_engine.tokens().first();
    while (t->kind() == TK_GROUP)
        t = t->content().first();
    QCOMPARE(t->kind(), int(TK_SQRT));
    const KwEExtent r = t->radicand().extent();
    QCOMPARE(t->extent().width, int(r.height * 0.46799365 + r.width));
    QCOMPARE(t->extent().height, r.height + fm(KwELayout::measuringFont(t->font())).descent());
    QCOMPARE(t->extent().descent, r.descent);
}

// The "-1" of an inverse function is rebuilt by layout, one script level up, and
// laying out again does not add tokens.
void TstLayout::inverseFunction()
{
    measure(QStringLiteral("sin-1x"));
    const KwEToken *t = m_engine.tokens().first();
    while (t->kind() == TK_GROUP)
        t = t->content().first();
    QCOMPARE(t->kind(), int(TK_INVFUNCTION));
    QCOMPARE(t->row(0).count(), 1);
    const KwEToken *minusOne = t->row(0).first();
    QCOMPARE(minusOne->text(), QStringLiteral("-1"));
    QCOMPARE(minusOne->scriptLevel(), t->scriptLevel() + 1);
    const QFontMetrics m = fm(t->font());
    QCOMPARE(t->extent().width, m.horizontalAdvance(t->text().left(3)) + minusOne->extent().width);
    const int e = int(0.3 * m.height());
    QCOMPARE(t->extent().height, m.height() + e);
    QCOMPARE(t->extent().descent, m.descent() - e);
    const int tokens = m_engine.pool().count();
    m_engine.markForLayout();
    m_engine.measure(&m_painter, m_options);
    QCOMPARE(m_engine.pool().count(), tokens);
}

// Script and fraction levels shrink the font by the ratios of the options.
void TstLayout::shrinkingFonts()
{
    m_options.setPowerLevelRatio(0.25);
    measure(QStringLiteral("x^2"));
    const KwEToken *two = m_engine.tokens().at(1)->exponent().first()->row(0).first();
    const double expected = m_options.font().pointSizeF()
        * (1 - qMin(two->scriptLevel(), double(m_options.powerLevelMax())) * 0.25);
    QCOMPARE(two->font().pointSizeF(), expected);
    // A level that would size the font at zero or below stops at a tenth.
    m_options.setPowerLevelRatio(2.0);
    measure(QStringLiteral("x^3"));
    const KwEToken *three = m_engine.tokens().at(1)->exponent().first()->row(0).first();
    QVERIFY(three->font().pointSizeF() > 0);
    QVERIFY(three->font().pointSizeF() < m_options.font().pointSizeF());
}

// Rows share one descent: a shallower row's cells get the difference added; the
// matrix is centred on the axis of "=".
void TstLayout::bracketMatrixRows()
{
    m_options.setMatrixHorizontalSpacing(254); // 2.54 mm = 9.6 pixels at 96 dpi
    m_options.setMatrixVerticalSpacing(0);
    measure(QStringLiteral("(a,g b,y)"));
    const KwEToken *group = m_engine.tokens().first();
    const KwEToken *m = group->content().first();
    QCOMPARE(m->kind(), int(TK_BRACKETMATRIX));
    const KwETokenList &cells = m->cells();
    const KwEToken *a = cells.at(0);
    const KwEToken *g = cells.at(1);
    const KwEToken *b = cells.at(3);
    QCOMPARE(a->extent().descent, g->extent().descent);
    QCOMPARE(b->extent().descent, g->extent().descent);
    const double sh = 254 / (2540.0 / m_image.logicalDpiX());
    const int colA = qMax(a->extent().width, g->extent().width);
    const int colB = qMax(b->extent().width, cells.at(4)->extent().width);
    QCOMPARE(m->extent().width, int(colA + colB + sh));
    QCOMPARE(m->extent().height, a->extent().height + g->extent().height);
    const int axis = KwELayout::fontSizes(&m_painter, m->font()).axis;
    QVERIFY(axis > 0);
    QCOMPARE(m->extent().descent, m->extent().height / 2 - axis);
    QVERIFY(m->matrixGeometry());
    QCOMPARE(int(m->matrixGeometry()->columnLefts.size()), 2);
    QCOMPARE(m->matrixGeometry()->columnLefts[1], int(colA + sh));
}

void TstLayout::measureIsLazy()
{
    const KwEExtent first = measure(QStringLiteral("x^2+1"));
    QVERIFY(!m_engine.isExtentDirty());
    // Changing a cached token width shows the second call does not lay out again.
    KwEToken *token = m_engine.tokens().first();
    KwEExtent wider = token->extent();
    wider.width += 100;
    token->setExtent(wider);
    QCOMPARE(m_engine.measure(&m_painter, m_options), first);
    // A new text lays out again.
    QVERIFY(measure(QStringLiteral("x^2+12")).width > first.width);
}

void TstLayout::measureNeedsActivePainter()
{
    const KwEExtent first = measure(QStringLiteral("a+b"));
    m_engine.setText(QStringLiteral("a+b+c+d"), m_options);
    QPainter idle;
    QCOMPARE(m_engine.measure(&idle, m_options), first);
    QCOMPARE(m_engine.measure(nullptr, m_options), first);
    QVERIFY(m_engine.isExtentDirty());
    // The unchecked form lays out all the same.
    QVERIFY(m_engine.measureUnchecked(nullptr, m_options).width > first.width);

    KwEquationEngine fresh;
    fresh.setText(QStringLiteral("x"), m_options);
    QCOMPARE(fresh.measure(&idle, m_options), KwEExtent());
}

void TstLayout::emptyExtents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::newRow("empty equation") << "" << 12.0;
    QTest::newRow("zero-size font") << "x^2+(a/b)" << 0.0;
    QTest::newRow("vanishing font") << "int(0,1) x dx" << 1e-4;
}

void TstLayout::emptyExtents()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    if (points == 0) {
        // A font read from a damaged stream can carry size 0; Qt's setters refuse it.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << QString(QStringLiteral("Times New Roman")) << QString() << double(0) << qint32(-1)
                << quint8(0) << quint8(0) << quint8(50) << quint8(0) << quint8(0) << quint8(0)
                << qint16(100) << quint8(0) << qint32(0) << qint32(0) << quint8(0) << quint8(0);
        }
        QDataStream in(bytes);
        QFont zero;
        in >> zero;
        m_options.setFont(zero);
    } else {
        QFont font = m_options.font();
        font.setPointSizeF(points);
        m_options.setFont(font);
    }
    if (points > 0 && !text.isEmpty() && fm(m_options.font()).height() > 0)
        QSKIP("this platform still gives the tiny font a line height");
    QCOMPARE(measure(text), KwEExtent());
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    m_engine.layOutAndPaint(&p, 10, 25, m_options);
    p.end();
    QCOMPARE(image.pixel(25, 25), qRgb(255, 255, 255));
}

void TstLayout::hugeEquations_data()
{
    QTest::addColumn<QString>("text");
    QString wide;
    while (wide.size() < 60000)
        wide += QStringLiteral("x^2+3x-4=(a+b)/(c-d) ");
    QString tall;
    for (int i = 0; i < 120; ++i)
        tall += QStringLiteral("1/(1+");
    tall += QStringLiteral("x");
    for (int i = 0; i < 120; ++i)
        tall += QLatin1Char(')');
    QString brackets;
    for (int i = 0; i < 150; ++i)
        brackets += QStringLiteral("(a/b+");
    brackets += QStringLiteral("x");
    for (int i = 0; i < 150; ++i)
        brackets += QLatin1Char(')');
    QTest::newRow("too wide") << wide;
    QTest::newRow("too tall fraction") << tall;
    QTest::newRow("tall nested brackets") << brackets;
}

// Far beyond any page, the extents stay positive and bounded, and drawing finishes.
void TstLayout::hugeEquations()
{
    QFETCH(QString, text);
    const KwEExtent e = measure(text);
    QVERIFY(e.width > 0 && e.width <= KwELayout::MaxExtent);
    QVERIFY(e.height > 0 && e.height <= KwELayout::MaxExtent);
    QVERIFY(e.descent >= 0 && e.descent <= e.height);
    m_engine.layOutAndPaint(&m_painter, 0, 300, m_options);
    m_engine.setHAlign(4);
    m_engine.setVAlign(128);
    m_engine.layOutAndPaint(&m_painter, 400, 300, m_options);
}

// Bracket matrices are not bound to 20 columns: every cell gets a place.
void TstLayout::wideMatrix()
{
    QStringList columns;
    for (int column = 0; column < 30; ++column)
        columns << QStringLiteral("%1,%2,%3").arg(column).arg(column + 100).arg(column + 200);
    measure(QLatin1Char('(') + columns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    const KwEToken *m = m_engine.tokens().first()->content().first();
    QCOMPARE(m->kind(), int(TK_BRACKETMATRIX));
    QVERIFY(m->matrixGeometry());
    const KwEMatrixGeometry &g = *m->matrixGeometry();
    QCOMPARE(int(g.columnLefts.size()), 30);
    QCOMPARE(int(g.rowBaselines.size()), 3);
    QVERIFY(std::is_sorted(g.columnLefts.begin(), g.columnLefts.end()));
    const KwETokenList &cells = m->cells();
    for (int i = 0; i < cells.count(); ++i) {
        const bool separator = cells.at(i)->kind() == TK_SPACE;
        QCOMPARE(g.cellColumns[size_t(i)] < 0, separator);
    }
    QCOMPARE(m->extent().width, g.columnLefts.back() + g.columnWidths.back());
    m_engine.layOutAndPaint(&m_painter, 0, 300, m_options);
}

void TstLayout::wholeCorpusLaysOut()
{
    for (const char *text : kwCorpusEquations) {
        const KwEExtent e = measure(QString::fromUtf8(text));
        QVERIFY2(e.width > 0 && e.height > 0 && e.descent >= 0, text);
        // Measuring again without a change returns the same extent.
        QCOMPARE(m_engine.measure(&m_painter, m_options), e);
    }
}

// Text widths and font heights are remembered between layouts; what comes back must be
// what QFontMetrics says for that very font, text and device resolution.
void TstLayout::metricsRememberedPerFontAndResolution()
{
    m_painter.end();
    QImage sharp(400, 200, QImage::Format_ARGB32_Premultiplied);
    sharp.setDotsPerMeterX(m_image.dotsPerMeterX() * 2);
    sharp.setDotsPerMeterY(m_image.dotsPerMeterY() * 2);
    QFont italic = m_options.font();
    italic.setItalic(true);
    QFont large = m_options.font();
    KwELayout::setPointSizeOf(large, KwELayout::pointSizeOf(large) * 1.7);
    const QStringList texts = {QStringLiteral("x"), QStringLiteral("sin"), QStringLiteral("W"),
                               QString(), QString(QChar(0x2212)) + QStringLiteral("12")};
    for (int pass = 0; pass < 2; ++pass) {
        for (QImage *image : {&m_image, &sharp}) {
            QPainter painter(image);
            for (const QFont &font : {m_options.font(), italic, large}) {
                const QFontMetrics fm(font, image);
                const KwELayout::FontSizes sizes = KwELayout::fontSizes(&painter, font);
                QCOMPARE(sizes.height, fm.height());
                QCOMPARE(sizes.ascent, fm.ascent());
                QCOMPARE(sizes.descent, fm.descent());
                QCOMPARE(sizes.averageCharWidth, fm.averageCharWidth());
                for (const QString &text : texts)
                    QCOMPARE(KwELayout::textAdvance(&painter, font, text), fm.horizontalAdvance(text));
            }
            const QFontMetrics plain(m_options.font());
            QCOMPARE(KwELayout::textAdvance(nullptr, m_options.font(), QStringLiteral("sin")),
                     plain.horizontalAdvance(QStringLiteral("sin")));
        }
    }
    // One engine measured on both devices in turn follows the device.
    KwEquationEngine engine;
    engine.setText(QStringLiteral("sin x+1"), m_options);
    KwEExtent extents[2];
    for (int i = 0; i < 2; ++i) {
        QPainter painter(i == 0 ? &m_image : &sharp);
        engine.markForLayout();
        extents[i] = engine.measure(&painter, m_options);
    }
    QVERIFY(extents[1].width > extents[0].width * 3 / 2);
    m_painter.begin(&m_image);
}

// Tokens of several sizes in turn, under both vinculum widths: each token's pen is the
// general pen at its own size, as a pen set up afresh would be.
// The pool keeps the styles of one tree for the next and drops them past a bound: each
// tree, measured and drawn, shows the font and colour of its own options, whatever the
// trees before it took, and tokens styled alike share one style.
void TstLayout::stylesFollowTheOptionsFromTreeToTree()
{
    const QList<KwTextStyle> noPieces;
    for (int i = 0; i < 300; ++i) {
        KwEOptions o(0);
        QFont font = o.font();
        font.setPointSizeF(9 + (i % 150) * 0.25);
        o.setFont(font);
        o.setFontColor(QColor::fromHsv((i * 7) % 360, 255, 200));
        m_engine.setText(i % 2 ? QStringLiteral("x^2+1=y") : QStringLiteral("(a+b)/c-3"), o);
        m_engine.measure(&m_painter, o);
        if (i % 50 == 0)
            m_engine.layOutAndPaint(&m_painter, 10, 100, o);
        QSet<const KwETokenStyle *> styles;
        int tokens = 0;
        std::function<void(const KwETokenList &)> walk = [&](const KwETokenList &row) {
            for (const KwEToken *t : row) {
                const QPair<QFont, QColor> own = t->fontAndColor(o, noPieces, true);
                QCOMPARE(t->font(), own.first);
                QCOMPARE(t->pen().color(), own.second);
                QCOMPARE(t->brush().color(), own.second);
                styles.insert(&t->style());
                ++tokens;
                for (int r = 0; r < 3; ++r)
                    walk(t->row(r));
            }
        };
        walk(m_engine.tokens());
        QVERIFY(tokens > 4);
        QVERIFY2(styles.size() < tokens, qPrintable(QString::number(i)));
    }
}

namespace {
// Every token's kind, extent and style (font with the attributes it sets, pen, brush),
// nested, after the text is measured under the options and piece styles given; with
// pieces, '|' parts the text into the runs they style.
QString styleDump(QPainter *painter, const QString &text, const KwEOptions &options,
                  const QList<KwTextStyle> &pieces)
{
    KwEquationEngine engine;
    if (pieces.isEmpty())
        engine.setText(text, options);
    else
        engine.setRunText(QString(text).remove(QLatin1Char('|')), text.split(QLatin1Char('|')),
                          pieces, &options);
    const KwEExtent e = engine.measure(painter, options);
    QString out = QStringLiteral("%1x%2:").arg(e.width).arg(e.height);
    std::function<void(const KwETokenList &)> walk = [&](const KwETokenList &row) {
        for (const KwEToken *t : row) {
            out += QStringLiteral("%1:%2,%3,%4 %5/%6 %7 %8 %9[")
                       .arg(t->kind()).arg(t->extent().width).arg(t->extent().height)
                       .arg(t->extent().descent).arg(t->font().toString())
                       .arg(t->font().resolve()).arg(t->pen().toText())
                       .arg(t->brush().color().name(QColor::HexArgb)).arg(int(t->brush().style()));
            for (int r = 0; r < 3; ++r)
                walk(t->row(r));
            out += QLatin1Char(']');
        }
    };
    walk(engine.tokens());
    return out;
}

// One of the options a token style is made from, changed from the test's base options.
struct StyleEdit
{
    const char *name;
    void (*apply)(KwEOptions &);
};

const StyleEdit styleEdits[] = {
    {"font size", [](KwEOptions &o) { QFont font = o.font(); font.setPointSizeF(17); o.setFont(font); }},
    // Equal as fonts, but setting the strategy: a painter's own font no longer gives it.
    {"font attributes set", [](KwEOptions &o) { QFont font = o.font(); font.setStyleStrategy(font.styleStrategy()); o.setFont(font); }},
    {"font colour", [](KwEOptions &o) { o.setFontColor(QColor(10, 20, 30)); }},
    {"fraction levels", [](KwEOptions &o) { o.setFracLevelMax(0); }},
    {"fraction ratio", [](KwEOptions &o) { o.setFracLevelRatio(0.35); }},
    {"power levels", [](KwEOptions &o) { o.setPowerLevelMax(0); }},
    {"power ratio", [](KwEOptions &o) { o.setPowerLevelRatio(0.45); }},
    {"one font", [](KwEOptions &o) { o.setUseOneFont(true); }},
    {"variables italic", [](KwEOptions &o) { o.setVariablesItalic(!o.variablesItalic()); }},
    {"variables bold", [](KwEOptions &o) { o.setVariablesBold(!o.variablesBold()); }},
    {"variable colour", [](KwEOptions &o) { o.setVariableColor(QColor(200, 0, 0)); }},
    {"function font", [](KwEOptions &o) { o.setFunctionFont(QStringLiteral("Arial")); }},
    {"functions bold", [](KwEOptions &o) { o.setFunctionsBold(!o.functionsBold()); }},
    {"functions italic", [](KwEOptions &o) { o.setFunctionsItalic(!o.functionsItalic()); }},
    {"function colour", [](KwEOptions &o) { o.setFunctionColor(QColor(0, 120, 0)); }},
    {"quote font", [](KwEOptions &o) { o.setQuoteFont(QStringLiteral("Arial")); }},
    {"quote bold", [](KwEOptions &o) { o.setQuoteBold(!o.quoteBold()); }},
    {"quote italic", [](KwEOptions &o) { o.setQuoteItalic(!o.quoteItalic()); }},
    {"quote colour", [](KwEOptions &o) { o.setQuoteColor(QColor(0, 0, 150)); }},
    {"units font", [](KwEOptions &o) { o.setUnitsFont(QStringLiteral("Arial")); }},
    {"units bold", [](KwEOptions &o) { o.setUnitsBold(!o.unitsBold()); }},
    {"units italic", [](KwEOptions &o) { o.setUnitsItalic(!o.unitsItalic()); }},
    {"unit colour", [](KwEOptions &o) { o.setUnitColor(QColor(90, 0, 90)); }},
    {"greek bold", [](KwEOptions &o) { o.setGreekBold(!o.greekBold()); }},
    {"greek italic", [](KwEOptions &o) { o.setGreekItalic(!o.greekItalic()); }},
    {"greek colour", [](KwEOptions &o) { o.setGreekColor(QColor(0, 90, 90)); }},
    {"multiply style", [](KwEOptions &o) { o.setMultiplyStyle(1); }},
    {"red ticks", [](KwEOptions &o) { o.setRedTicks(!o.redTicks()); }},
    {"general pen", [](KwEOptions &o) { KwPen pen = o.generalPen(); pen.setStyle(Qt::DashLine); o.setGeneralPen(pen); }},
    {"thick vinculum", [](KwEOptions &o) { o.setThickVinculum(!o.thickVinculum()); }},
};

// Set 0 with each kind's own font and colour in use, one of them set.
KwEOptions styleBase()
{
    KwEOptions o(0);
    o.setUseOneFont(false);
    o.setVariableColor(QColor(60, 60, 60));
    return o;
}

const QList<KwTextStyle> styledPieces(int change)
{
    KwTextStyle first{QFont(QStringLiteral("Times New Roman"), 12), QColor(Qt::black)};
    const KwTextStyle second{QFont(QStringLiteral("Arial"), 14), QColor(Qt::blue)};
    if (change == 1)
        first.font.setPointSizeF(15);
    else if (change == 2)
        first.color = QColor(Qt::red);
    return {first, second};
}
}

void TstLayout::keptStylesFollowWhatTheyAreMadeFrom_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("pieces");
    for (int i = 0; i < int(std::size(styleEdits)); ++i)
        QTest::newRow(styleEdits[i].name) << i << 0 << 0;
    QTest::newRow("device resolution") << -1 << 192 << 0;
    QTest::newRow("piece font") << -1 << 0 << 1;
    QTest::newRow("piece colour") << -1 << 0 << 2;
}

// Layout keeps the token styles it makes, with their metrics, for the next layout under
// the same options, piece styles and device. A layout under anything else a style is
// made from gives what a thread that never laid out before gives, and the first again
// after it what it gave before.
void TstLayout::keptStylesFollowWhatTheyAreMadeFrom()
{
    QFETCH(int, edit);
    QFETCH(int, resolution);
    QFETCH(int, pieces);
    const QString text = pieces ? QStringLiteral("sin x+\"det\"|+pi*a^2/(b ck)+5 cm")
                                : QStringLiteral("sin x+\"det\"+pi th*a^2/(b ck)+5 cm+2 1/2 "
                                                 "x\\2>=sum(i=1,n) i");
    const KwEOptions base = styleBase();
    KwEOptions changed = base;
    if (edit >= 0)
        styleEdits[edit].apply(changed);
    const QList<KwTextStyle> basePieces = pieces ? styledPieces(0) : QList<KwTextStyle>();
    const QList<KwTextStyle> changedPieces = pieces ? styledPieces(pieces) : QList<KwTextStyle>();
    QImage image(m_image.size(), m_image.format());
    if (resolution > 0) {
        image.setDotsPerMeterX(qRound(resolution / 0.0254));
        image.setDotsPerMeterY(qRound(resolution / 0.0254));
    }
    image.fill(Qt::white);

    const QString before = styleDump(&m_painter, text, base, basePieces);
    QString warm;
    {
        QPainter painter(&image);
        warm = styleDump(resolution > 0 ? &painter : &m_painter, text, changed, changedPieces);
    }
    QString cold;
    std::thread thread([&]() {
        QImage own(image.size(), image.format());
        own.setDotsPerMeterX(image.dotsPerMeterX());
        own.setDotsPerMeterY(image.dotsPerMeterY());
        QPainter painter(&own);
        cold = styleDump(&painter, text, changed, changedPieces);
    });
    thread.join();
    QCOMPARE(warm, cold);
    QVERIFY2(warm != before, "the change shows in the layout");
    QCOMPARE(styleDump(&m_painter, text, base, basePieces), before);
}

void TstLayout::drawingStylesEveryTokenFromItsOptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pieces");
    QTest::newRow("fractions, scripts and limits")
        << QStringLiteral("x^2/(1+y_3)+sum(i=1,n) i^(k^2)-sqrt(2 1/2)") << false;
    QTest::newRow("functions, units, text and a matrix")
        << QStringLiteral("sin x+\"det\"+5 cm*(1,2 3,4)+lim(x->0) 1/x") << false;
    QTest::newRow("styled pieces") << QStringLiteral("sin x+\"det\"|+pi*a^2/(b ck)+5 cm") << true;
}

// A drawing styles every token from the options it is given, as laid out alone: under
// each option set, and again after a change of colour alone, which draws without a new
// layout. Tokens alike share one style.
void TstLayout::drawingStylesEveryTokenFromItsOptions()
{
    QFETCH(QString, text);
    QFETCH(bool, pieces);
    const QList<KwTextStyle> styles = pieces ? styledPieces(2) : QList<KwTextStyle>();
    for (int set = 0; set < 7; ++set) {
        KwEOptions o(set);
        KwEquationEngine engine;
        if (pieces)
            engine.setRunText(QString(text).remove(QLatin1Char('|')), text.split(QLatin1Char('|')),
                              styles, &o);
        else
            engine.setText(text, o);
        engine.measure(&m_painter, o);
        for (const QColor &colour : {QColor(Qt::black), QColor(200, 30, 90)}) {
            o.setFontColor(colour);
            engine.layOutAndPaint(&m_painter, 10, 200, o);
            QSet<const KwETokenStyle *> shared;
            int tokens = 0;
            std::function<void(const KwETokenList &)> walk = [&](const KwETokenList &row) {
                for (const KwEToken *t : row) {
                    if (t->kind() < 1 || t->kind() > 60)
                        continue;
                    const QPair<QFont, QColor> own = t->fontAndColor(o, engine.fonts(), true);
                    const QByteArray where = QStringLiteral("set %1, %2, token %3 \"%4\"")
                                                 .arg(set).arg(colour.name()).arg(tokens).arg(t->text())
                                                 .toUtf8();
                    QVERIFY2(t->font() == own.first, where.constData());
                    QVERIFY2(t->pen().color() == own.second, where.constData());
                    QVERIFY2(t->brush().color() == own.second, where.constData());
                    shared.insert(&t->style());
                    ++tokens;
                    for (int r = 0; r < 3; ++r)
                        walk(t->row(r));
                }
            };
            walk(engine.tokens());
            QVERIFY(tokens > 10);
            QVERIFY2(shared.size() < tokens, qPrintable(QStringLiteral("set %1").arg(set)));
        }
    }
}

// The styles kept from one layout to the next are each pool's own: engines made and
// destroyed in turn, and a pool that drops the styles it keeps once they pass its bound
// (two parses under each of many sizes), give each token its own font and colour.
void TstLayout::keptStylesOutliveTheirPools()
{
    const QString text = QStringLiteral("x^2/(1+y_3) + sum(i=1,n) i^(k^2)");
    const QList<KwTextStyle> noPieces;
    auto check = [&](KwEquationEngine &engine, const KwEOptions &o) {
        int tokens = 0;
        std::function<void(const KwETokenList &)> walk = [&](const KwETokenList &row) {
            for (const KwEToken *t : row) {
                const QPair<QFont, QColor> own = t->fontAndColor(o, noPieces, true);
                QCOMPARE(t->font(), own.first);
                QCOMPARE(t->pen().color(), own.second);
                QCOMPARE(t->brush().color(), own.second);
                ++tokens;
                for (int r = 0; r < 3; ++r)
                    walk(t->row(r));
            }
        };
        walk(engine.tokens());
        QVERIFY(tokens > 10);
        KwEOptions drawn = o;
        engine.layOutAndPaint(&m_painter, 10, 100, drawn);
    };
    const KwEOptions same(0);
    for (int i = 0; i < 4; ++i) {
        auto engine = std::make_unique<KwEquationEngine>();
        engine->setText(text, same);
        engine->measure(&m_painter, same);
        check(*engine, same);
    }
    KwEquationEngine engine;
    for (int i = 0; i < 60; ++i) {
        KwEOptions o(0);
        QFont font = o.font();
        font.setPointSizeF(9 + i * 0.25);
        o.setFont(font);
        for (int parse = 0; parse < 2; ++parse) {
            o.setRefreshToggle(!o.refreshToggle());
            engine.setText(text, o);
            engine.measure(&m_painter, o);
            check(engine, o);
        }
    }
}

void TstLayout::tokenPensFollowTheirFontSizes()
{
    for (const bool thick : {false, true}) {
        m_options.setThickVinculum(thick);
        m_options.setRefreshToggle(!m_options.refreshToggle());
        measure(QStringLiteral("x^2/(1+y_3) + sum(i=1,n) i^(k^2)"));
        int checked = 0;
        std::function<void(const KwETokenList &)> walk = [&](const KwETokenList &row) {
            for (const KwEToken *t : row) {
                const double points = KwELayout::pointSizeOf(t->font());
                if (points > 0) {
                    KwPen expected = m_options.generalPen();
                    expected.setPoints(thick ? points / 8.0 : points / 16.0);
                    expected.setColor(t->pen().color());
                    QVERIFY(t->pen() == expected);
                    ++checked;
                }
                for (int r = 0; r < 3; ++r)
                    walk(t->row(r));
            }
        };
        walk(m_engine.tokens());
        QVERIFY(checked > 10);
    }
}

// Measuring notes the styles it sets and puts the last of each on the painter at the
// end: "x+2" ends with the number's style; in "(a+b)" the group sets its own font back
// after its content, while pen and brush stay those of "b".
void TstLayout::measuringLeavesTheLastStyleOnThePainter()
{
    QImage other(m_image.size(), m_image.format());
    measure(QStringLiteral("x+2"));
    const KwEToken *two = m_engine.tokens().last();
    QPainter expected(&other);
    expected.setFont(two->font());
    QCOMPARE(m_painter.font(), expected.font());
    QCOMPARE(m_painter.pen(), two->pen().pen());
    QCOMPARE(m_painter.brush(), two->brush());

    measure(QStringLiteral("(a+b)"));
    const KwEToken *group = m_engine.tokens().first();
    QCOMPARE(group->kind(), int(TK_GROUP));
    const KwEToken *b = group->content().last();
    QCOMPARE(b->text(), QStringLiteral("b"));
    expected.setFont(group->font());
    QCOMPARE(m_painter.font(), expected.font());
    QCOMPARE(m_painter.pen(), b->pen().pen());
    QCOMPARE(m_painter.brush(), b->brush());
    QVERIFY(group->font() != b->font());
}

namespace {
// Every token's kind and extent, nested, and the bracket widths over a range of heights;
// backwards does the work in the opposite order and answers in the same.
QStringList layoutDump(QPainter *painter, const QStringList &texts, bool backwards)
{
    QStringList out;
    KwEquationEngine engine;
    const KwEOptions options(0);
    std::function<void(const KwETokenList &, QString &)> walk = [&](const KwETokenList &row,
                                                                     QString &line) {
        for (const KwEToken *t : row) {
            line += QStringLiteral("%1:%2,%3,%4[").arg(t->kind()).arg(t->extent().width)
                        .arg(t->extent().height).arg(t->extent().descent);
            for (int r = 0; r < 3; ++r)
                walk(t->row(r), line);
            line += QLatin1Char(']');
        }
    };
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts.at(backwards ? texts.size() - 1 - i : i);
        engine.setText(text, options);
        const KwEExtent e = engine.measure(painter, options);
        QString line = QStringLiteral("%1 %2x%3: ").arg(text).arg(e.width).arg(e.height);
        walk(engine.tokens(), line);
        out.append(line);
    }
    const QFont font(QStringLiteral("Times New Roman"), 12);
    for (const QString &bracket : {QStringLiteral("("), QStringLiteral("[|"), QStringLiteral("{")}) {
        QStringList widths;
        for (int i = 0; i < 56; ++i) {
            KwEExtent content;
            content.height = 10 + 7 * (backwards ? 55 - i : i);
            widths.append(QString::number(
                KwELayout::bracketGlyphExtent(painter, font, bracket, content).width));
        }
        if (backwards)
            std::reverse(widths.begin(), widths.end());
        out.append(bracket + QLatin1Char(':') + widths.join(QLatin1Char(' ')));
    }
    if (backwards)
        std::reverse(out.begin(), out.end() - 3);
    return out;
}
}

// Layout remembers styles, metrics, bracket splits and tall-bracket widths per thread and
// pass; what it answers with them warm, in any order, is what a thread that starts cold
// works out afresh.
void TstLayout::rememberedLayoutAgreesWithAColdThread()
{
    QStringList texts;
    for (const char *text : kwCorpusEquations)
        texts.append(QString::fromUtf8(text));
    texts << QStringLiteral("(1/(2/(3/(4/5)))) [a/b] |x/(y/z)| {(a/b)/(c/d)}")
          << QStringLiteral("((a/b)) ((a/b)/(c/d)) (((a/b)/(c/d))/((e/f)/(g/h)))")
          << QStringLiteral("x^x^x^x x_1_2 x^(1/2)^(1/3) sin^(-1) x 2*3*4 a-b-c-d")
          // Groups whose limits hold groups: laying the limits out adds to the bracket
          // texts kept for the pass while the outer group still reads its own (typed,
          // this one crashed the program).
          << QStringLiteral("[]([]],") << QStringLiteral("[]([]([]([]],],],")
          << QStringLiteral("[x]([y]([z]1,2)3,4)5,6");
    // More distinct bracket texts in one equation than the pass keeps, nested in limits.
    const QString opens = QStringLiteral("([{|");
    const QString closes = QStringLiteral(")]}|");
    QString mixed;
    for (const QChar open : opens) {
        for (const QChar close : closes)
            mixed += QStringLiteral("[") + open + QStringLiteral("x") + close + QStringLiteral("](");
    }
    texts << mixed + QStringLiteral("1],").repeated(opens.size() * closes.size());
    QStringList repeated;
    for (const QString &text : texts)
        repeated.append(QStringList{text, text, text}.join(QLatin1Char(' ')));
    texts += repeated;

    layoutDump(&m_painter, texts, false);
    const QStringList warm = layoutDump(&m_painter, texts, false);

    QStringList cold;
    std::thread thread([&]() {
        QImage image(m_image.size(), m_image.format());
        QPainter painter(&image);
        cold = layoutDump(&painter, texts, true);
    });
    thread.join();
    QCOMPARE(warm.size(), cold.size());
    for (int i = 0; i < warm.size(); ++i)
        QCOMPARE(warm.at(i), cold.at(i));

    // A style kept for the pass serves only tokens of its own kind, meaning and levels.
    const QList<KwTextStyle> noPieces;
    std::function<bool(const KwETokenList &)> ownFonts = [&](const KwETokenList &row) {
        for (const KwEToken *t : row) {
            if (t->font() != t->fontAndColor(m_options, noPieces, true).first)
                return false;
            for (int r = 0; r < 3; ++r) {
                if (!ownFonts(t->row(r)))
                    return false;
            }
        }
        return true;
    };
    for (const QString &text : texts) {
        measure(text);
        QVERIFY2(ownFonts(m_engine.tokens()), qPrintable(text));
    }
}

KW_TEST_MAIN(TstLayout)
#include "tst_layout.moc"
