/*
 * Follows rich text from HTML to pixels: the import into lines of text and equation runs,
 * measuring, alignment at the equals signs, painting, and the limits on what the HTML may load and
 * how large it may grow. Many tests write their HTML through a real QTextEdit, where an underline
 * marks an equation, import it into a KwRichText and then read its runs, its extents or the pixels
 * of a QImage. Import comes before measuring or layout, and layout before paint. The resource
 * tests also count the bytes the process reads, and the edit tests record messages and beeps in
 * place of showing them.
 */
#include "kwtest.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwaeequationstring.h"
#include "equation/richtext/kwaetextstring.h"
#include "equation/richtext/kwrichtext.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "equation/richtext/kwtextresources.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QClipboard>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {
// A stretch of text in one format. A paragraph is a list of these, and an empty list stands for an
// empty paragraph.
struct Piece
{
    QString text;
    QTextCharFormat format;
};

// Sets weight, slant, underline, colour and size even at their default values, so these do not
// depend on the editor. The family is left open and comes from the document's default font.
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

// An underline is what makes a run an equation: with detection off, the import turns underlined
// text into equation runs and leaves the rest as text.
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
    // Pieces carry no family of their own, so this font is the one their text is written with;
    // bodyStyleOfEditor expects Arial back from it.
    edit.document()->setDefaultFont(font);
    QTextCursor cursor(edit.document());
    // A new document already holds one block, so a block is inserted from the second paragraph on.
    // Inserting one for each paragraph would leave an empty line at the top.
    for (int p = 0; p < paragraphs.count(); ++p) {
        if (p > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setAlignment(p < aligns.count() ? aligns.at(p) : Qt::AlignLeft);
        // insertBlock() carries the format of the block before it along, so each block gets a
        // format of its own. Without this a centred paragraph would centre the ones after it.
        // Paragraphs past the end of aligns are set left.
        cursor.setBlockFormat(block);
        for (const Piece &piece : paragraphs.at(p))
            cursor.insertText(piece.text, piece.format);
    }
    return edit.toHtml();
}

// One entry a run, in the order of the line, true for an equation. The tests compare this list
// before they cast a run to its class.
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
    // The positions are written into the tokens, which a copy of the row holds too.
    KwETokenList row = e->tokens();
    row.assignPositions();
    for (const KwEToken *t : e->tokens()) {
        if (t->kind() == TK_EQUALS)
            return t->x();
    }
    // No equals sign in the top row. alignedAtEquals fails on this value: its first position must
    // be above 0, and the others may differ from it by 1 at most.
    return -1;
}

KwEOptions alignOptions(bool on)
{
    KwEOptions o;
    o.setAlignEquals(on);
    return o;
}

// The bytes this process has read from files and devices so far (Linux): reading a
// device such as /dev/zero as a picture runs into gigabytes, whatever the machine's load.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    // Callers must check for -1 before they subtract two readings, or the difference means
    // nothing.
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // The file is read whole because files under /proc give their size as 0, so a loop on atEnd()
    // could stop before the first line.
    for (const QByteArray &row : io.readAll().split('\n')) {
        // The kernel counts here what passes through read calls, so data from a device or from the
        // cache counts as well as data from a disk. Six characters are cut off: "rchar: 3500"
        // gives 3500.
        if (row.startsWith("rchar:"))
            return row.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Pixels that are plainly red: what the fixture picture and style sheet paint.
int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave room for blended edges of glyphs. Pure red (255,0,0) counts; white
            // fails on green and blue, and black fails on red.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++count;
        }
    }
    return count;
}

// Lays the document out 200 wide and draws it on white. Both steps run here, so a picture that is
// loaded as late as layout or drawing is asked for too.
QImage rendered(QTextDocument &document)
{
    document.setTextWidth(200);
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(0, 0, 200, 120));
    return image;
}

QByteArray redPng()
{
    QFile file(QStringLiteral(":/richtext/red.png"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A PNG whose header claims side x side pixels: a few bytes that would decode to
// gigabytes.
QByteArray claimedPng(int side)
{
    QByteArray png = redPng();
    // Width and height are the first eight bytes of the IHDR chunk at offset 16.
    for (int i = 0; i < 4; ++i) {
        // PNG stores these numbers with the high byte first, the width at 16 to 19 and the height
        // at 20 to 23. For a side of 60000, which is 0xEA60, the four bytes are 00 00 EA 60.
        png[16 + i] = char((side >> (24 - 8 * i)) & 0xFF);
        png[20 + i] = char((side >> (24 - 8 * i)) & 0xFF);
    }
    return png;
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
    void alignedWidthHoldsTheInk_data();
    void alignedWidthHoldsTheInk();
    void drawnDocument();
    void unzoomFontSizes();
    void zoomComesFromTheHolder();
    void resourcesOnlyFromDataAndQrc_data();
    void resourcesOnlyFromDataAndQrc();
    void deviceNamesAreNeverRead_data();
    void deviceNamesAreNeverRead();
    void editorsUseTheResolver();
    void hostileHtmlBounded_data();
    void hostileHtmlBounded();
    void laidOutHeightBoundHoldsForQt();
    void safeEditKeepsTheLayoutBound_data();
    void safeEditKeepsTheLayoutBound();
};

// Qt Test calls this before each test function and each of its data rows. It removes the whole
// settings group, as QSettings lasts beyond the test and the zoom stored by zoomComesFromTheHolder
// would otherwise still be there.
void TstRichText::init()
{
    QSettings().remove(QStringLiteral("BaseDoc"));
}

void TstRichText::splitByElement()
{
    // Elements keep their tags, and the text before, after and between them becomes pieces of its
    // own. The line break between the two spans yields no piece.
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
    // The first flag turns on the detection of equation words, the second builds even when nothing
    // has changed, and the third takes the zoom out of the font sizes; later tests show each at
    // work. The fourth is false throughout these tests.
    rt.importHtml(html, &options, false, false, false, false);
    // The document style is the body style of the hidden editor's HTML; the text's own
    // family comes through its span.
    const QString body = KwAEBase::extractElement(rt.editorHtml(), QStringLiteral("body"), 0).attributes;
    // Takes what stands between the first pair of single quotes after "font-family:". From
    // "font-family:'Arial'; font-size:12pt" the first section leaves "Arial'; font-size:12pt" and
    // the second "Arial".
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
    // Two formats give two runs. This check must come before the casts below: it ends the test on
    // a mismatch, so they are reached with text runs alone.
    QCOMPARE(runKinds(first), QList<bool>({false, false}));
    auto *bold = static_cast<KwAETextString *>(first->runs().at(0));
    auto *italic = static_cast<KwAETextString *>(first->runs().at(1));
    QCOMPARE(bold->text(), QStringLiteral("Bold "));
    QVERIFY(bold->font().bold() && !bold->font().italic());
    QCOMPARE(italic->text(), QStringLiteral("italic red"));
    QVERIFY(italic->font().italic());
    QCOMPARE(italic->color(), QColor(Qt::red));

    const KwTextLine *second = rt.lines().at(1);
    // The underlined piece becomes an equation run and keeps its typed text, while the piece after
    // it keeps its size and colour as text.
    QCOMPARE(runKinds(second), QList<bool>({true, false}));
    QCOMPARE(second->runs().at(0)->text(), QStringLiteral("y=2x+1"));
    auto *big = static_cast<KwAETextString *>(second->runs().at(1));
    QCOMPARE(big->font().pointSizeF(), 20.0);
    QCOMPARE(big->color(), QColor(Qt::darkGreen));

    QCOMPARE(rt.lines().at(2)->alignment(), int(KwTextLine::Centred));
    QCOMPARE(first->alignment(), int(KwTextLine::Left));
    // The run options carry the zoomed option font.
    QCOMPARE(rt.drawOptions().font().pointSizeF(), options.font().pointSizeF() * 1.5);
}

void TstRichText::unchangedBuildRunsOnce()
{
    const QString html = editorHtml({{{QStringLiteral("a"), fmt()}}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    // Same HTML, same options and same flags: the second import keeps the first build, so the
    // count stays at 1.
    rt.importHtml(html, &options, false, false, false, false);
    QCOMPARE(rt.buildCount(), 1);
    // Nothing but the second flag differs, and it forces a build although the text is the same.
    rt.importHtml(html, &options, false, true, false, false);
    QCOMPARE(rt.buildCount(), 2);
    // The options and the detection flag change together here, and the import still builds once,
    // taking the count from 2 to 3.
    options.setAlignEquals(!options.alignEquals());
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
    // The word before the relation stays text together with the space that follows it; the
    // equation run begins at the equals sign.
    QCOMPARE(runKinds(line), QList<bool>({false, true}));
    QCOMPARE(line->runs().at(0)->text(), QStringLiteral("area "));
    QCOMPARE(line->runs().at(1)->text(), QStringLiteral("= l x w"));
    // The caller's HTML is kept without the detection's underlines.
    QCOMPARE(rt.lastHtml(), html);
    // The source text is not underlined, so an underline in the internal editor's HTML can come
    // from detection alone.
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
    // One equation of three is listed: x=1 begins the first line, while y=2 and z=3 stand after
    // text and are left where they fall.
    QCOMPARE(rt.alignment().objects.count(), 1);
    auto *first = static_cast<KwAEEquationString *>(rt.lines().at(0)->runs().at(0));
    auto *later = static_cast<KwAEEquationString *>(rt.lines().at(1)->runs().at(1));
    // The list holds the address of the run's own equation, not of a copy, so what the alignment
    // does to a listed engine shows in the run that is painted.
    QCOMPARE(rt.alignment().objects.first(), &first->equation());
    QVERIFY(first->equation().takesPartInAlignment());
    QVERIFY(!later->equation().takesPartInAlignment());
}

void TstRichText::emptyParagraph()
{
    const QString html = editorHtml({{}});
    KwRichText rt;
    KwEOptions options;
    rt.importHtml(html, &options, false, false, false, false);
    QCOMPARE(rt.lines().count(), 1);
    // A paragraph without text still gets one run, a single space, so code that takes the first
    // run of a line finds one.
    QCOMPARE(rt.lines().first()->runs().count(), 1);
    QCOMPARE(rt.lines().first()->runs().first()->text(), QStringLiteral(" "));
}

void TstRichText::alignedAtEquals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("relations after the first token") << QStringList({"y=2x+1", "2y+3x+7=10", "ab=c"});
    // Rows that begin with the equals sign have nothing on their left and must be moved by the
    // whole width of "2y+3x+7" in the first row.
    QTest::newRow("continuation lines") << QStringList({"2y+3x+7=10", "=5+x", "=7"});
}

void TstRichText::alignedAtEquals()
{
    QFETCH(QStringList, rows);
    QList<QList<Piece>> paragraphs;
    for (const QString &row : rows)
        paragraphs.append({{row, equation()}});
    const QString html = editorHtml(paragraphs);
    // Gives the painter a device to measure fonts on. Its pixels are never read here, so it is not
    // filled first.
    QImage image(400, 200, QImage::Format_ARGB32);
    QPainter painter(&image);

    KwRichText plain;
    KwEOptions off = alignOptions(false);
    plain.importHtml(html, &off, false, false, false, false);
    const KwEExtent unaligned = plain.measure(&painter);
    int widest = 0;
    for (const KwTextLine *line : plain.lines())
        widest = qMax(widest, line->extent().width);
    // Without alignment no row is moved, so the width of the text is that of its widest line. This
    // is the value the aligned width is compared with.
    QCOMPARE(unaligned.width, widest);

    KwRichText rt;
    KwEOptions on = alignOptions(true);
    rt.importHtml(html, &on, false, false, false, false);
    QCOMPARE(rt.alignment().objects.count(), rows.count());
    const KwEExtent aligned = rt.measure(&painter);
    QVERIFY(rt.alignment().largestOffset > 0);
    // Once aligned, the text spans the longest left side and the longest right side. Those come
    // from different rows, "2y+3x+7" on the left and "=2x+1" or "=5+x" on the right, so it is
    // wider than each row alone.
    QVERIFY(aligned.width > widest);

    // Drawing lays the rows out with their spacers.
    rt.layoutForPaint(&painter);
    rt.paint(&painter, 0, 0, 0x21, 0, false);
    QList<int> xs;
    // The positions are read after painting, when the tokens hold the spacers; read before it,
    // they would not show the alignment.
    for (KwEquationEngine *e : rt.alignment().objects)
        xs.append(equalsX(e));
    QVERIFY(xs.first() > 0);
    // Positions are whole pixels, so a difference of 1 is allowed for rounding. The message reads
    // xs.at(2), so a data set needs at least three rows.
    for (int x : xs)
        QVERIFY2(qAbs(x - xs.first()) <= 1, qPrintable(QStringLiteral("%1 %2 %3").arg(xs.at(0)).arg(xs.at(1)).arg(xs.at(2))));
}

void TstRichText::alignedWidthHoldsTheInk_data()
{
    // One paragraph a row, its pieces apart by "|": equations, and text in quotes.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("relations after the first token") << QStringList({"y=2x+1", "2y+3x+7=10", "ab=c"});
    QTest::newRow("continuation lines") << QStringList({"2y+3x+7=10", "=5+x", "=7"});
    // An arc length's tip: the equations without a relation are pushed right by the
    // width of the leading "=" of the last line.
    QTest::newRow("arc length tip") << QStringList({"\"Curve length", "0|\" to |3.141593", "= 12.566371"});
}

// The width the first measure gives, the one a frame around the text is sized by, is the
// width painted: every line as aligned lies inside it, to the last pixel.
void TstRichText::alignedWidthHoldsTheInk()
{
    QFETCH(QStringList, rows);
    QList<QList<Piece>> paragraphs;
    for (const QString &row : rows) {
        QList<Piece> pieces;
        // A leading quote marks a piece as plain text and is cut off; there is no closing one. The
        // tip's second row thus becomes the equation 0, the text " to " and the equation 3.141593.
        for (const QString &piece : row.split(QLatin1Char('|')))
            pieces.append(piece.startsWith(QLatin1Char('"')) ? Piece{piece.mid(1), fmt()} : Piece{piece, equation()});
        paragraphs.append(pieces);
    }
    const QString html = editorHtml(paragraphs);
    QImage image(600, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    KwRichText rt;
    KwEOptions on = alignOptions(true);
    rt.importHtml(html, &on, false, false, false, false);
    // The width is taken before any layout for painting, as a caller that sizes a frame would take
    // it. The next line then checks that the layout arrives at the same number.
    const int measured = rt.measure(&painter).width;
    QCOMPARE(rt.layoutForPaint(&painter).width, measured);
    rt.paint(&painter, 0, 0, 0x21, 0, false);
    // Painting ends before the pixels are read, so the image holds all that was drawn.
    painter.end();
    // Becomes the rightmost column with a pixel darker than middle grey, so faint smoothing at the
    // edge of a glyph does not count. It stays at -1 if nothing was drawn, which the check below
    // refuses.
    int ink = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink = qMax(ink, x);
    // The ink has to end inside the measured width and close to its edge. For a width of 120 the
    // last dark column may be 116 to 119: 120 would be cut off by a frame, and 115 would mean the
    // width is too generous.
    QVERIFY2(ink >= 0 && ink < measured && ink >= measured - 4,
             qPrintable(QStringLiteral("ink to %1, measured %2").arg(ink).arg(measured)));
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
    // The bold words and "area " are two text runs because their formats differ; detection makes
    // the third run, from the equals sign on.
    QCOMPARE(runKinds(rt.lines().at(0)), QList<bool>({false, false, true}));

    QImage image(640, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const KwEExtent e = rt.measure(&painter);
    QVERIFY(e.width > 100 && e.height > 60);
    rt.layoutForPaint(&painter);
    rt.paint(&painter, 10, 10, 0x21, 0, true);
    // The same text turned by 90 degrees about its top-left corner.
    rt.paint(&painter, 620, 10, 0x21, 90, false);
    painter.end();
    KwTest::saveImage(image, QStringLiteral("richtext-document"));

    // Ink lies inside the anchored box, nothing left of or above it.
    QRect ink;
    // The scan stops at column 400 to leave out the turned copy, which is anchored at 620. Uniting
    // a null QRect with a pixel gives that pixel, so the box needs no starting value.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 400; ++x)
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
    // The text is anchored at 10,10; one pixel less is allowed for smoothed edges.
    QVERIFY2(ink.left() >= 9 && ink.top() >= 9, qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.top())));
    QVERIFY(ink.bottom() <= 10 + e.height + 2);
    QVERIFY(ink.width() > 100);
}

void TstRichText::unzoomFontSizes()
{
    KwRichText rt;
    QCOMPARE(rt.zoom(), 1.5);
    rt.setZoom(2.0);
    QCOMPARE(rt.zoom(), 2.0);
    // Each size in the styles is divided by the zoom of 2.0, and the result is not rounded: 24
    // becomes 12 and 9 becomes 4.5. The rest of the HTML stays as it is.
    QCOMPARE(rt.unzoomFontSizes(QStringLiteral("<p style=\"font-size:24pt;\"><span style=\" "
                                               "font-size:9pt;\">a</span>")),
             QStringLiteral("<p style=\"font-size:12pt;\"><span style=\" font-size:4.5pt;\">a</span>"));
    const QString html = editorHtml({{{QStringLiteral("a"), fmt(false, false, false, Qt::black, 24)}}});
    KwEOptions options;
    rt.importHtml(html, &options, false, false, true, false);
    QCOMPARE(static_cast<KwAETextString *>(rt.lines().first()->runs().first())->font().pointSizeF(), 12.0);
    // With the third flag set the option font is not enlarged either. The other imports multiply
    // it by the zoom.
    QCOMPARE(rt.drawOptions().font().pointSizeF(), options.font().pointSizeF());
}


// The zoom is what the holder gives, whatever the settings hold; a new one rebuilds the
// text once, with the options' font grown by it.
void TstRichText::zoomComesFromTheHolder()
{
    // A value that differs from each zoom used below, so a build that read the settings would give
    // a font size that matches none of the checks.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 3.0);
    const QString html = editorHtml({{{QStringLiteral("x=1"), fmt(false, false, true)}}});
    KwEOptions options;
    KwRichText rt;
    rt.importHtml(html, &options, false, false, false, false);
    // 1.5 is the zoom a new KwRichText begins with; an option font of 12 points would be drawn at
    // 18.
    QCOMPARE(rt.drawOptions().font().pointSizeF(), options.font().pointSizeF() * 1.5);
    rt.setZoom(2.0);
    rt.importHtml(html, &options, false, false, false, false);
    rt.importHtml(html, &options, false, false, false, false);
    // The first build ran at 1.5 and the second at 2.0. The third import finds zoom and text
    // unchanged and does not build.
    QCOMPARE(rt.buildCount(), 2);
    QCOMPARE(rt.drawOptions().font().pointSizeF(), options.font().pointSizeF() * 2.0);
    // A zoom of 0 is ignored and the last one stays. Sizes are divided by the zoom, so 0 could not
    // serve as one.
    rt.setZoom(0);
    QCOMPARE(rt.zoom(), 2.0);
}

void TstRichText::resourcesOnlyFromDataAndQrc_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("shown");
    // %1 an absolute path, %2 its file: address, %3 a name relative to the current folder,
    // %4 the style sheet's path; each file paints red when read.
    const QString img = QStringLiteral("<img src=\"%1\" width=\"40\" height=\"40\">");
    // Filling %1 with the text "%1" leaves the mark in the HTML. The real path is not known yet,
    // as the test body creates its folder anew for each row and then replaces the marks.
    QTest::newRow("img path") << img.arg(QStringLiteral("%1")) << false;
    QTest::newRow("img file address") << img.arg(QStringLiteral("%2")) << false;
    QTest::newRow("img relative name") << img.arg(QStringLiteral("%3")) << false;
    QTest::newRow("table background")
        << QStringLiteral("<table background=\"%1\" width=\"80\" height=\"60\"><tr><td>x</td></tr></table>")
        << false;
    QTest::newRow("css background-image")
        << QStringLiteral("<p style=\"background-image:url(%2)\">xxxxxxxxxx</p>") << false;
    QTest::newRow("body background") << QStringLiteral("<body background=\"%1\"><p>x</p></body>")
                                     << false;
    QTest::newRow("style sheet link")
        << QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%4\"/>"
                          "</head><body><p>xxxxxxxxxx</p></body></html>")
        << false;
    QTest::newRow("style sheet import")
        << QStringLiteral("<html><head><style>@import url(%4);</style></head><body><p>xxxxxxxxxx"
                          "</p></body></html>")
        << false;
    // The picture travels inside the address itself. Base64 has no percent sign, so the
    // replacements in the test body leave it whole.
    const QString data = QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(redPng().toBase64());
    QTest::newRow("img data address") << img.arg(data) << true;
    QTest::newRow("img qrc address") << img.arg(QStringLiteral("qrc:/richtext/red.png")) << true;
    QTest::newRow("img resource path") << img.arg(QStringLiteral(":/richtext/red.png")) << true;
    QTest::newRow("css data background")
        << QStringLiteral("<p style=\"background-image:url(%1)\">xxxxxxxxxx</p>").arg(data) << true;
    // The address is of a kind that is read, but the size is not accepted: 60000 x 60000 pixels at
    // four bytes each come to 14.4 gigabytes, so nothing may be drawn.
    QTest::newRow("oversized data image")
        << img.arg(QStringLiteral("data:image/png;base64,")
                   + QString::fromLatin1(claimedPng(60000).toBase64()))
        << false;
}

// Stored rich text names its pictures and style sheets; only data: and qrc: are read,
// never a file, whichever way the HTML names it, and Qt's own fall-back of loading the
// name as a file does not run either.
void TstRichText::resourcesOnlyFromDataAndQrc()
{
    QFETCH(QString, html);
    QFETCH(bool, shown);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("red.png"));
    QFile png(picture);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(redPng());
    png.close();
    const QString sheet = folder.filePath(QStringLiteral("red.css"));
    QFile css(sheet);
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("p { background-color: #ff0000; color: #ff0000 }");
    css.close();

    // Makes the folder of red.png the current one, so that a bare "red.png" would be found if it
    // were looked up as a file. Without this the row with the relative name would pass merely
    // because there is no such file.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    html.replace(QLatin1String("%1"), picture);
    html.replace(QLatin1String("%2"), QUrl::fromLocalFile(picture).toString());
    html.replace(QLatin1String("%3"), QStringLiteral("red.png"));
    html.replace(QLatin1String("%4"), sheet);

    KwRichTextDocument document;
    // The count starts ahead of setHtml() and ends after drawing, as a resource may be asked for
    // during parsing, layout or painting.
    const qint64 before = bytesRead();
    document.setHtml(html);
    const QImage image = rendered(document);
    const qint64 read = bytesRead() - before;
    // Goes back before the checks, because a failing check leaves the function at once and later
    // tests would run in a folder that has been deleted.
    QDir::setCurrent(previous);
    KwTest::saveImage(image, QStringLiteral("richtext-resource-") + QTest::currentDataTag());
    QVERIFY(before >= 0);
    // The limit is 64 x 1,048,576 bytes. It leaves ample room for fonts and the small fixtures,
    // while a device read without end goes far past it.
    QVERIFY2(read < 64 << 20, qPrintable(QString::number(read)));
    // A shown picture covers up to 40 x 40 = 1600 pixels, so 100 is a low bar that does not depend
    // on its exact place. In the other rows a single red pixel is a failure.
    if (shown)
        QVERIFY2(redPixels(image) > 100, "a data: or qrc: resource must be shown");
    else
        QCOMPARE(redPixels(image), 0);

}

void TstRichText::deviceNamesAreNeverRead_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("img") << QStringLiteral("<p><img src=\"/dev/zero\" width=\"9\" height=\"9\">a</p>");
    QTest::newRow("img file address") << QStringLiteral("<p><img src=\"file:///dev/zero\">a</p>");
    QTest::newRow("css background-image")
        << QStringLiteral("<p style=\"background-image:url(/dev/zero)\">a</p>");
    QTest::newRow("table background")
        << QStringLiteral("<table background=\"/dev/urandom\"><tr><td>a</td></tr></table>");
    QTest::newRow("style sheet") << QStringLiteral(
        "<html><head><link rel=\"stylesheet\" href=\"/dev/zero\"/></head><body>a</body></html>");
}

// /dev/zero read as a picture takes seconds and gigabytes; nothing may try.
void TstRichText::deviceNamesAreNeverRead()
{
    QFETCH(QString, html);
    const qint64 before = bytesRead();
    QVERIFY(before >= 0);
    KwRichText text;
    KwEOptions options;
    // Detection is on, so the HTML also passes through the step that marks equation words, and
    // what that step loads is counted too.
    text.importHtml(html, &options, true, false, false, false);
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    text.layoutForPaint(&painter);
    text.paint(&painter, 0, 0, 0x21, 0, false);
    painter.end();
    // The same HTML goes through the document class alone as well, so one byte count covers both
    // ways of showing it.
    KwRichTextDocument document;
    document.setHtml(html);
    rendered(document);
    const qint64 read = bytesRead() - before;
    QVERIFY2(read < 64 << 20, qPrintable(QString::number(read)));
}

void TstRichText::editorsUseTheResolver()
{
    QTextEdit edit;
    KwRichTextDocument::install(&edit);
    QVERIFY(qobject_cast<KwRichTextDocument *>(edit.document()));
    // A QPointer turns null when its object is deleted. If the second install() replaced the
    // document, the comparison would fail and not meet an address that was used again.
    QPointer<QTextDocument> installed = edit.document();
    KwRichTextDocument::install(&edit);
    QCOMPARE(edit.document(), installed.data());
    // Pasted HTML goes through the edit's document as its resource provider.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("red.png"));
    QFile png(picture);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(redPng());
    png.close();
    QMimeData mime;
    mime.setHtml(QStringLiteral("<p style=\"background-image:url(%1)\">xxxxxxxx</p>").arg(picture));
    // The document is handed to fromHtml() as well as being the target, since the fragment is
    // parsed before it is inserted and looks up its resources through the document given here.
    QTextCursor(edit.document()).insertFragment(QTextDocumentFragment::fromHtml(mime.html(), edit.document()));
    QCOMPARE(redPixels(rendered(*edit.document())), 0);
    // The scheme decides: data and qrc pass, file and https do not, and a bare name without a
    // scheme is refused too.
    QVERIFY(KwRichTextDocument::isResolvable(QUrl(QStringLiteral("data:,x"))));
    QVERIFY(KwRichTextDocument::isResolvable(QUrl(QStringLiteral("qrc:/a.png"))));
    QVERIFY(!KwRichTextDocument::isResolvable(QUrl(QStringLiteral("file:///a.png"))));
    QVERIFY(!KwRichTextDocument::isResolvable(QUrl(QStringLiteral("https://example.org/a.png"))));
    QVERIFY(!KwRichTextDocument::isResolvable(QUrl(QStringLiteral("a.png"))));
}

namespace {
QString repeated(const QString &piece, int count)
{
    QString text;
    // The final length is known, so the text is allocated once; 5000 times the 15 characters of
    // "<table><tr><td>" make 75,000. A count of 0 gives an empty string.
    text.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}
} // namespace

void TstRichText::hostileHtmlBounded_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("detect");
    QTest::addColumn<QString>("problem"); // empty: shown
    const QString depth = QStringLiteral("tables nested more than 8 deep");
    QTest::newRow("5000 unclosed tables")
        << repeated(QStringLiteral("<table><tr><td>"), 5000) + QStringLiteral("x") << false << depth;
    QTest::newRow("1000 nested tables")
        << repeated(QStringLiteral("<table><tr><td>"), 1000) + QStringLiteral("x")
               + repeated(QStringLiteral("</td></tr></table>"), 1000)
        << false << depth;
    // 1 << 20 is 1,048,576 characters in a single paragraph, far beyond the 40000 allowed, with no
    // other limit in play.
    QTest::newRow("1 MB paragraph") << QStringLiteral("<p>%1</p>").arg(QString(1 << 20, QLatin1Char('a')))
                                    << false << QStringLiteral("more than 40000 characters");
    // 2000 rows of 50 cells are 100,000 cells, although the number of rows alone would not pass
    // the limit of 2000.
    QTest::newRow("2000 x 50 table")
        << QStringLiteral("<table>") + repeated(QStringLiteral("<tr>") + repeated(QStringLiteral("<td>1</td>"), 50)
                                                    + QStringLiteral("</tr>"), 2000)
               + QStringLiteral("</table>")
        << false << QStringLiteral("more than 2000 table cells");
    // These 10000 paragraphs would pass the limit on paragraphs as well; the reason has to name
    // the equations.
    QTest::newRow("10000 equation paragraphs") << repeated(QStringLiteral("<p><u>x=1</u></p>"), 10000)
                                               << false << QStringLiteral("more than 1000 equations");
    QTest::newRow("10000 paragraphs") << repeated(QStringLiteral("<p>x</p>"), 10000) << false
                                      << QStringLiteral("more than 2000 paragraphs");
    QTest::newRow("10000 equations in a line")
        << QStringLiteral("<p>") + repeated(QStringLiteral("<u>x=1</u> and "), 10000) + QStringLiteral("</p>")
        << false << QStringLiteral("more than 1000 equations");
    QTest::newRow("2000 detected equations") << repeated(QStringLiteral("x=1 and "), 2000) << true
                                             << QStringLiteral("more than 1000 equations");
    // Detected words that adjoin each other join into one equation, so 2000 of them stay within
    // the limit. In the row above, the "and" between them keeps the equations apart and the text
    // is refused.
    QTest::newRow("2000 detected words of one equation") << repeated(QStringLiteral("x=1 "), 2000)
                                                         << true << QString();
    // Each of the 10000 repeats brings two elements, a span and a bold one, which makes 20000
    // against a limit of 10000.
    QTest::newRow("20000 spans")
        << QStringLiteral("<p>") + repeated(QStringLiteral("<span>a</span><b>b</b>"), 10000) + QStringLiteral("</p>")
        << false << QStringLiteral("more than 10000 formatting elements");
    // The limit itself is still allowed: 8 tables deep here and 1000 equations in the next row are
    // both shown.
    QTest::newRow("8 nested tables")
        << repeated(QStringLiteral("<table><tr><td>"), 8) + QStringLiteral("x")
               + repeated(QStringLiteral("</td></tr></table>"), 8)
        << false << QString();
    QTest::newRow("1000 equation paragraphs") << repeated(QStringLiteral("<p><u>x=1</u></p>"), 1000)
                                              << false << QString();
    QTest::newRow("unclosed angle bracket") << QStringLiteral("<p>a < b</p><p") << false << QString();
    // Qt writes each "&" as "&amp;": the text is its characters, not its entities' length.
    QTest::newRow("30000 characters of ampersands")
        << QStringLiteral("<p>") + repeated(QStringLiteral("a&amp;"), 15000) + QStringLiteral("</p>")
        << false << QString();
    // Counted as shown, each "a&#38;" is two characters, so 25000 of them make 50000 and are
    // refused. The row before has 90,000 characters of source but 30000 shown, and passes.
    QTest::newRow("50000 characters of ampersands")
        << QStringLiteral("<p>") + repeated(QStringLiteral("a&#38;"), 25000) + QStringLiteral("</p>")
        << false << QStringLiteral("more than 40000 characters");
}

// Rich text from a file is bounded before Qt parses it: nesting that would overflow the
// stack and sizes that would take minutes to lay out show one line saying why, and the
// stored HTML is left as it was.
void TstRichText::hostileHtmlBounded()
{
    QFETCH(QString, html);
    QFETCH(bool, detect);
    QFETCH(QString, problem);
    // Skipped with detection on: equations found by detection are not yet marked in the HTML as
    // given, so htmlProblem() cannot be held to the expected reason.
    if (!detect)
        QCOMPARE(KwRichTextDocument::htmlProblem(html).isEmpty(), problem.isEmpty());
    KwRichText rt;
    KwEOptions options = alignOptions(true);
    // The warning must be announced before the import that writes it. Qt Test also fails the row
    // if an announced message does not come, so this checks that a refusal is logged.
    if (!problem.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KwRichText::importHtml: ")));
    rt.importHtml(html, &options, detect, false, false, false);
    QCOMPARE(rt.lastHtml(), html);
    if (problem.isEmpty()) {
        QVERIFY(rt.problem().isEmpty());
        QVERIFY(!rt.lines().isEmpty());
    } else {
        QVERIFY2(rt.problem().contains(problem), qPrintable(rt.problem()));
        QCOMPARE(rt.lines().count(), 1);
        // The reason takes the place of the text in the export too, so what is exported agrees
        // with what is painted.
        QCOMPARE(rt.exportText().trimmed(), rt.problem());
    }
    QImage image(400, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    rt.layoutForPaint(&painter);
    rt.paint(&painter, 5, 5, 0x21, 0, false);
    painter.end();
    if (!problem.isEmpty()) {
        // The reason is drawn where the text would be.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        // More than 50 dark pixels call for a line of writing; a few stray dots would not be
        // enough.
        QVERIFY(ink > 50);
        if (QTest::currentDataTag() == QLatin1String("5000 unclosed tables"))
            KwTest::saveImage(image, QStringLiteral("richtext-refused"));
    }
}

// The height bound is above what Qt's own layout makes of the document, at every width:
// seeded random documents of runs in sizes from 8 to 600 points, fonts, empty paragraphs
// and margins, laid out by QTextDocument from a width of one pixel up.
void TstRichText::laidOutHeightBoundHoldsForQt()
{
    // The fixed seed gives the same 30 documents on each run, so the number in a failure message
    // leads back to its document. The order of the calls to random counts too: one call more or
    // less changes all that follows.
    QRandomGenerator random(20261225);
    const QStringList families = {QStringLiteral("Caladea"), QStringLiteral("DejaVu Serif"),
                                  QStringLiteral("Liberation Sans"), QStringLiteral("STIX Two Math")};
    const double sizes[] = {8, 12, 18, 36, 100, 300, 600};
    // The last two characters are the root and the integral sign. A family without them borrows
    // them from another font, whose taller lines the bound has to allow for as well.
    const QString letters = QStringLiteral("ax+()^/= m1\u221a\u222b");
    for (int n = 0; n < 30; ++n) {
        KwRichTextDocument document;
        QFont base(families.at(int(random.bounded(families.size()))));
        base.setPointSizeF(sizes[random.bounded(int(std::size(sizes)))]);
        document.setDefaultFont(base);
        QTextCursor cursor(&document);
        const int blocks = 1 + int(random.bounded(12));
        for (int b = 0; b < blocks; ++b) {
            // The first block exists already and keeps its default margins; each later one gets 0
            // to 29 above and below.
            if (b > 0) {
                QTextBlockFormat block;
                block.setTopMargin(random.bounded(30));
                block.setBottomMargin(random.bounded(30));
                cursor.insertBlock(block);
            }
            // 0 to 3 runs a paragraph. With none the paragraph stays empty but still takes up a
            // line in the layout, which the bound must count.
            for (int run = int(random.bounded(4)); run > 0; --run) {
                QTextCharFormat format;
                // Two runs in three, on average, set a size. The others take the document's
                // default font, so the bound has to look there too.
                if (random.bounded(3) > 0)
                    format.setFontPointSize(sizes[random.bounded(int(std::size(sizes)))]);
                if (random.bounded(2) == 0)
                    format.setFontFamily(families.at(int(random.bounded(families.size()))));
                QString text;
                for (int i = int(random.bounded(25)); i > 0; --i)
                    text += letters.at(int(random.bounded(letters.size())));
                cursor.insertText(text, format);
            }
        }
        // Asked once, before a width is set, so a single number has to hold for all four widths
        // below.
        const double bound = KwRichTextDocument::laidOutHeightBound(document);
        // At a width of 1 the text breaks at almost every character, which gives the greatest
        // height; 740 is the width of the edit in the next test.
        for (const double width : {1.0, 37.0, 200.0, 740.0}) {
            document.setTextWidth(width);
            const double laidOut = document.documentLayout()->documentSize().height();
            QVERIFY2(laidOut <= bound, qPrintable(QStringLiteral("document %1 at width %2: %3 laid out, bound %4")
                                                     .arg(n).arg(width).arg(laidOut).arg(bound)));
        }
    }
}

namespace {
// The message boxes shown while it lives, none of them opened.
class KwTestMessages : public KwDialogs
{
public:
    // Takes the place of the program's dialogs from here until the destructor sets the instance
    // back to null. Two of these must not overlap, as the first to go would remove the other.
    KwTestMessages() { KwDialogs::setInstance(this); }
    ~KwTestMessages() override { KwDialogs::setInstance(nullptr); }
    // Keeps the text and answers with the default button at once, so a test does not wait for a
    // click.
    int message(QWidget *, Icon, const QString &, const QString &text, int, int defaultButton) override
    {
        shown << text;
        return defaultButton;
    }
    void beep() override { ++beeps; }
    QStringList shown;
    int beeps = 0;
};
} // namespace

// An edit keeps the text within the bounds: a paste, a key or a size for the selection
// that would take it past the height Qt's layout could reach is refused with the reason,
// the text as it was; within the bound it is taken.
void TstRichText::safeEditKeepsTheLayoutBound_data()
{
    // held: characters already there, counted from what the bound takes at 1,500 points.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<bool>("refused");
    // Starts 20 characters short of what fits, so one more key still fits.
    QTest::newRow("key well within the bound") << QStringLiteral("key") << -20 << 0 << false;
    // The text already fills what the bound takes at this size, so a single further character is
    // refused.
    QTest::newRow("key past the bound") << QStringLiteral("key") << 0 << 0 << true;
    // 300 characters short and 100 pasted leaves 200 to spare; the 400 of the next row end 100
    // past the bound.
    QTest::newRow("paste within the bound") << QStringLiteral("paste") << -300 << 100 << false;
    QTest::newRow("paste past the bound") << QStringLiteral("paste") << -300 << 400 << true;
    QTest::newRow("1,500 pt for text that then fits") << QStringLiteral("size") << -300 << 0 << false;
    // The text is 300 characters too long for 1,500 points but begins at 12, where it fits. The
    // new size is what breaks the bound, not the length.
    QTest::newRow("1,500 pt for text that then does not") << QStringLiteral("size") << 300 << 0 << true;
}
void TstRichText::safeEditKeepsTheLayoutBound()
{
    QFETCH(QString, edit);
    QFETCH(int, held);
    QFETCH(int, pasted);
    QFETCH(bool, refused);
    // Declared ahead of the edit, so it is in place before the first message can come and is
    // destroyed after the edit.
    KwTestMessages messages;
    KwSafeTextEdit text;
    // Done before any text goes in, because install() gives the edit another document.
    KwRichTextDocument::install(&text);
    text.resize(740, 200);
    QTextCharFormat huge;
    huge.setFontFamily(QStringLiteral("Caladea"));
    huge.setFontPointSize(1500);
    // What the bound takes at 1,500 points: a line of the font's spacing a character.
    const int fitting = int(KwRichTextDocument::maximumLaidOutHeight / QFontMetricsF(huge.font()).lineSpacing());
    QTextCharFormat start = huge;
    // The size rows begin with small text and ask for the large size later; the key and paste rows
    // begin with text that is already at 1,500 points.
    if (edit == QLatin1String("size"))
        start.setFontPointSize(12);
    QTextCursor(text.document()).insertText(QStringLiteral("x").repeated(fitting + held), start);
    text.moveCursor(QTextCursor::End);
    // Sets the size that typed or pasted text takes. It has to follow the move of the cursor,
    // since moving takes the format over from the text next to it.
    text.setCurrentCharFormat(huge);
    const QString before = text.toPlainText();
    QStringList reasons;
    connect(&text, &KwSafeTextEdit::refused, [&reasons](const QString &reason) { reasons << reason; });
    // Announced before the edit, as the warning is written during the refusal. A refused row in
    // which it does not come fails.
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^KwSafeTextEdit.*too large to show")));
    if (edit == QLatin1String("key")) {
        QTest::keyClick(&text, Qt::Key_Y);
        QCOMPARE(reasons.size(), refused ? 1 : 0);
        // The refusal sounds through the program's one alert.
        QCOMPARE(messages.beeps, refused ? 1 : 0);
        QCOMPARE(text.toPlainText(), refused ? before : before + QLatin1Char('y'));
    } else if (edit == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("z").repeated(pasted));
        text.paste();
        // A refused paste tells its reason in a message box, while a refused key gives a beep and
        // the signal.
        QCOMPARE(messages.shown.size(), refused ? 1 : 0);
        QCOMPARE(text.toPlainText(), refused ? before : before + QStringLiteral("z").repeated(pasted));
    } else {
        text.selectAll();
        QTextCharFormat sized;
        sized.setFontPointSize(1500);
        // Asks whether the whole selection could take the size. This branch never applies the
        // format, so the text is still at 12 points when the last two checks run.
        const QString problem = text.formatProblem(sized);
        QCOMPARE(problem.isEmpty(), !refused);
        if (refused) {
            QVERIFY2(problem.contains(QStringLiteral("too large to show at its size")), qPrintable(problem));
            // Hands the reason on to whoever listens to refused(): exactly one signal, with the
            // same words.
            text.showRefusal(problem);
            QCOMPARE(reasons, QStringList{problem});
        }
    }
    // Holds for accepted and refused edits alike. The estimate and the height Qt lays out are both
    // checked, as an estimate that came out too low would hide a document that is too tall.
    QVERIFY(KwRichTextDocument::laidOutHeightBound(*text.document()) <= KwRichTextDocument::maximumLaidOutHeight);
    QVERIFY(text.document()->documentLayout()->documentSize().height() < KwRichTextDocument::maximumLaidOutHeight);
}

KW_TEST_MAIN(TstRichText)
#include "tst_richtext.moc"
