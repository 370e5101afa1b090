#include "kwtest.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwaeequationstring.h"
#include "equation/richtext/kwaetextstring.h"
#include "equation/richtext/kwrichtext.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {
struct Piece
{
    QString text;
    QTextCharFormat format;
};

QTextCharFormat fmt(bool bold = false, bool italic = false, bool underline = false,
                    QColor colour = Qt::black, double size = 12)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    f.setForeground(colour);
    f.setFontPointSize(size);
    return f;
}

QTextCharFormat equation()
{
    return fmt(false, false, true);
}

// The HTML the rich-text editor writes for these paragraphs.
QString editorHtml(const QList<QList<Piece>> &paragraphs, const QList<Qt::Alignment> &aligns = {})
{
    QTextEdit edit;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    edit.document()->setDefaultFont(font);
    QTextCursor cursor(edit.document());
    for (int p = 0; p < paragraphs.count(); ++p) {
        if (p > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setAlignment(p < aligns.count() ? aligns.at(p) : Qt::AlignLeft);
        cursor.setBlockFormat(block);
        for (const Piece &piece : paragraphs.at(p))
            cursor.insertText(piece.text, piece.format);
    }
    return edit.toHtml();
}

QList<bool> runKinds(const KwTextLine *line)
{
    QList<bool> kinds;
    for (const KwAEBase *run : line->runs())
        kinds.append(run->isEquation());
    return kinds;
}

// x of the first equals sign of the equation's top row, in row coordinates.
int equalsX(KwEquationEngine *e)
{
    e->tokens.assignPositions();
    for (const KwEToken *t : e->tokens) {
        if (t->kind() == TK_EQUALS)
            return t->x;
    }
    return -1;
}

KwEOptions alignOptions(bool on)
{
    KwEOptions o;
    o.AlignEquals = on;
    return o;
}
} // namespace

class TstRichText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void splitByElement();
    void bodyStyleOfEditor();
    void importEditorHtml();
    void unchangedBuildRunsOnce();
    void detectionUnderlinesEquationWords();
    void equationsBetweenText();
    void emptyParagraph();
    void alignedAtEquals_data();
    void alignedAtEquals();
    void drawnDocument();
    void unzoomFontSizes();
};

void TstRichText::init()
{
    QSettings().remove(QStringLiteral("BaseDoc"));
}

void TstRichText::splitByElement()
{
    const QStringList pieces = KwRichText::splitByElement(
        QStringLiteral("a<span style=\"x\">b</span>\n<span style=\"y\">c</span>d"),
        QStringLiteral("span"));
    QCOMPARE(pieces, QStringList({"a", "<span style=\"x\">b</span>", "<span style=\"y\">c</span>",
                                  "d"}));
}

void TstRichText::bodyStyleOfEditor()
{
    const QString html = editorHtml({{{QStringLiteral("x"), fmt()}}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    // The document style is the body style of the hidden editor's HTML; the text's own
    // family comes through its span.
    const QString body = KwAEBase::extractElement(rt.editorHtml(), QStringLiteral("body"), 0).attributes;
    const QString family = body.section(QStringLiteral("font-family:'"), 1).section(QLatin1Char('\''), 0, 0);
    QVERIFY2(!family.isEmpty(), qPrintable(body));
    QCOMPARE(rt.font().family(), family);
    QCOMPARE(rt.font().pointSizeF(), KwAEBase::cssValue(body, QStringLiteral("font-size:")).remove(QStringLiteral("pt")).toDouble());
    QVERIFY(!rt.font().bold());
    QCOMPARE(rt.color(), QColor(Qt::black));
    auto *run = static_cast<KwAETextString *>(rt.lines().first()->runs().first());
    QCOMPARE(run->font().family(), QStringLiteral("Arial"));
    QCOMPARE(run->font().pointSizeF(), 12.0);
}

void TstRichText::importEditorHtml()
{
    const QString html = editorHtml(
        {{{QStringLiteral("Bold "), fmt(true)}, {QStringLiteral("italic red"), fmt(false, true, false, Qt::red)}},
         {{QStringLiteral("y=2x+1"), equation()}, {QStringLiteral(" big green"), fmt(false, false, false, Qt::darkGreen, 20)}},
         {{QStringLiteral("centred"), fmt()}}},
        {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    QCOMPARE(rt.lines().count(), 3);

    const KwTextLine *first = rt.lines().at(0);
    QCOMPARE(runKinds(first), QList<bool>({false, false}));
    auto *bold = static_cast<KwAETextString *>(first->runs().at(0));
    auto *italic = static_cast<KwAETextString *>(first->runs().at(1));
    QCOMPARE(bold->text(), QStringLiteral("Bold "));
    QVERIFY(bold->font().bold() && !bold->font().italic());
    QCOMPARE(italic->text(), QStringLiteral("italic red"));
    QVERIFY(italic->font().italic());
    QCOMPARE(italic->color(), QColor(Qt::red));

    const KwTextLine *second = rt.lines().at(1);
    QCOMPARE(runKinds(second), QList<bool>({true, false}));
    QCOMPARE(second->runs().at(0)->text(), QStringLiteral("y=2x+1"));
    auto *big = static_cast<KwAETextString *>(second->runs().at(1));
    QCOMPARE(big->font().pointSizeF(), 20.0);
    QCOMPARE(big->color(), QColor(Qt::darkGreen));

    QCOMPARE(rt.lines().at(2)->alignment(), int(KwTextLine::Centred));
    QCOMPARE(first->alignment(), int(KwTextLine::Left));
    // The run options carry the zoomed option font.
    QCOMPARE(rt.drawOptions().Font.pointSizeF(), options.Font.pointSizeF() * 1.5);
}

void TstRichText::unchangedBuildRunsOnce()
{
    const QString html = editorHtml({{{QStringLiteral("a"), fmt()}}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    rt.importHtml(html, &options, false, false, false, false);
    QCOMPARE(rt.buildCount(), 1);
    rt.importHtml(html, &options, false, true, false, false);
    QCOMPARE(rt.buildCount(), 2);
    options.AlignEquals = !options.AlignEquals;
    rt.importHtml(html, &options, true, false, false, false);
    QCOMPARE(rt.buildCount(), 3);
}

void TstRichText::detectionUnderlinesEquationWords()
{
    const QString html = editorHtml({{{QStringLiteral("area = l x w"), fmt()}}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, true, false, false, false);
    QCOMPARE(rt.plainText(), QStringLiteral("area = l x w"));
    QCOMPARE(rt.lines().count(), 1);
    const KwTextLine *line = rt.lines().first();
    QCOMPARE(runKinds(line), QList<bool>({false, true}));
    QCOMPARE(line->runs().at(0)->text(), QStringLiteral("area "));
    QCOMPARE(line->runs().at(1)->text(), QStringLiteral("= l x w"));
    // The caller's HTML is kept without the detection's underlines.
    QCOMPARE(rt.lastHtml(), html);
    QVERIFY(rt.editorHtml().contains(QLatin1String("underline")));
}

void TstRichText::equationsBetweenText()
{
    const QString html = editorHtml(
        {{{QStringLiteral("x=1"), equation()}, {QStringLiteral(" and "), fmt()}, {QStringLiteral("y=2"), equation()}},
         {{QStringLiteral("so "), fmt()}, {QStringLiteral("z=3"), equation()}}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    QCOMPARE(runKinds(rt.lines().at(0)), QList<bool>({true, false, true}));
    QCOMPARE(runKinds(rt.lines().at(1)), QList<bool>({false, true}));
    QCOMPARE(rt.alignment().objects.count(), 1);
    auto *first = static_cast<KwAEEquationString *>(rt.lines().at(0)->runs().at(0));
    auto *later = static_cast<KwAEEquationString *>(rt.lines().at(1)->runs().at(1));
    QCOMPARE(rt.alignment().objects.first(), &first->equation());
    QVERIFY(first->equation().takesPartInAlignment);
    QVERIFY(!later->equation().takesPartInAlignment);
}

void TstRichText::emptyParagraph()
{
    const QString html = editorHtml({{}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    QCOMPARE(rt.lines().count(), 1);
    QCOMPARE(rt.lines().first()->runs().count(), 1);
    QCOMPARE(rt.lines().first()->runs().first()->text(), QStringLiteral(" "));
}

void TstRichText::alignedAtEquals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("relations after the first token") << QStringList({"y=2x+1", "2y+3x+7=10", "ab=c"});
    QTest::newRow("continuation lines") << QStringList({"2y+3x+7=10", "=5+x", "=7"});
}

void TstRichText::alignedAtEquals()
{
    QFETCH(QStringList, rows);
    QList<QList<Piece>> paragraphs;
    for (const QString &row : rows)
        paragraphs.append({{row, equation()}});
    const QString html = editorHtml(paragraphs);
    QImage image(400, 200, QImage::Format_ARGB32);
    QPainter painter(&image);

    KwRichText plain;
    KwEOptions off = alignOptions(false);
    plain.importHtml(html, &off, false, false, false, false);
    const KwEExtent unaligned = plain.measure(&painter);
    int widest = 0;
    for (const KwTextLine *line : plain.lines())
        widest = qMax(widest, line->extent().width);
    QCOMPARE(unaligned.width, widest);

    KwRichText rt;
    KwEOptions on = alignOptions(true);
    rt.importHtml(html, &on, false, false, false, false);
    QCOMPARE(rt.alignment().objects.count(), rows.count());
    const KwEExtent aligned = rt.measure(&painter);
    QVERIFY(rt.alignment().largestOffset > 0);
    QCOMPARE(aligned.width, widest + rt.alignment().largestOffset);

    // Drawing lays the rows out with their spacers.
    rt.draw(&painter, 0, 0, 0x21, 0, false);
    QList<int> xs;
    for (KwEquationEngine *e : rt.alignment().objects)
        xs.append(equalsX(e));
    QVERIFY(xs.first() > 0);
    for (int x : xs)
        QVERIFY2(qAbs(x - xs.first()) <= 1, qPrintable(QStringLiteral("%1 %2 %3").arg(xs.at(0)).arg(xs.at(1)).arg(xs.at(2))));
}

void TstRichText::drawnDocument()
{
    const QString html = editorHtml(
        {{{QStringLiteral("Rectangle: "), fmt(true, false, false, Qt::darkBlue, 16)},
          {QStringLiteral("area = l x w"), fmt()}},
         {{QStringLiteral("y=2x+1"), equation()}, {QStringLiteral("  (first line)"), fmt(false, true, false, Qt::red)}},
         {{QStringLiteral("2y+3x+7=sqrt(x^2+1)"), equation()}, {QStringLiteral("  bold"), fmt(true)}},
         {{QStringLiteral("centred, small"), fmt(false, false, false, Qt::darkGreen, 9)}}},
        {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter});
    KwRichText rt;
    KwEOptions options = alignOptions(true);
    rt.importHtml(html, &options, true, false, false, false);
    QCOMPARE(rt.lines().count(), 4);
    QCOMPARE(runKinds(rt.lines().at(0)), QList<bool>({false, false, true}));

    QImage image(640, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const KwEExtent e = rt.measure(&painter);
    QVERIFY(e.width > 100 && e.height > 60);
    rt.draw(&painter, 10, 10, 0x21, 0, true);
    // The same text turned by 90 degrees about its top-left corner.
    rt.draw(&painter, 620, 10, 0x21, 90, false);
    painter.end();
    KwTest::saveImage(image, QStringLiteral("richtext-document"));

    // Ink lies inside the anchored box, nothing left of or above it.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(ink.left() >= 9 && ink.top() >= 9, qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.top())));
    QVERIFY(ink.bottom() <= 10 + e.height + 2);
    QVERIFY(ink.width() > 100);
}

void TstRichText::unzoomFontSizes()
{
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    KwRichText rt;
    QCOMPARE(rt.zoom(), 2.0);
    QCOMPARE(rt.unzoomFontSizes(QStringLiteral("<p style=\"font-size:24pt;\"><span style=\" "
                                               "font-size:9pt;\">a</span>")),
             QStringLiteral("<p style=\"font-size:12pt;\"><span style=\" font-size:4.5pt;\">a</span>"));
    const QString html = editorHtml({{{QStringLiteral("a"), fmt(false, false, false, Qt::black, 24)}}});
    KwEOptions options;
    rt.importHtml(html, &options, false, false, true, false);
    QCOMPARE(static_cast<KwAETextString *>(rt.lines().first()->runs().first())->font().pointSizeF(), 12.0);
    QCOMPARE(rt.drawOptions().Font.pointSizeF(), options.Font.pointSizeF());
}

KW_TEST_MAIN(TstRichText)
#include "tst_richtext.moc"
