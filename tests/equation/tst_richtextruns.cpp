/*
 * Checks how rich-text HTML fragments become runs that can be measured, drawn and exported. Static
 * KwAEBase helpers cut an element out of the HTML, read values from its style and apply them to a
 * base style. Plain runs (KwAETextString) and equation runs (KwAEEquationString) are then loaded
 * from spans, measured with a QPainter on a QImage, and written as LaTeX, MathML, StarMath and
 * Office Math. Underlining in the style marks a run as an equation. A plain run keeps its
 * character references until the first measure, while an equation run resolves them as it is
 * loaded.
 */
#include "kwtest.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwaeequationstring.h"
#include "equation/richtext/kwaetextstring.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// The starting style for the loaders and for modifyFont(). Values that a style string does not
// override, such as Arial and 10.0 in modifyFont_data(), come from here, so a change shifts those
// rows.
KwTextStyle baseStyle()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(10);
    return {f, QColor(Qt::black)};
}

// Nothing is escaped here: style must hold no double quote, which would end the attribute, and
// text must already be in HTML form. textRun() keeps to this by putting the family in apostrophes.
QString span(const QString &style, const QString &text)
{
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + text
        + QStringLiteral("</span>");
}

// A plain run of the family and size, measured once so that its text is resolved.
KwAETextString *textRun(const QString &text, const QString &family, int size,
                        const QString &more = QString())
{
    // The caller owns the run. The tests hand it to a QScopedPointer, whose reset() deletes the
    // run before.
    auto *run = new KwAETextString;
    run->setFromHtml(span(QStringLiteral(" font-family:'%1'; font-size:%2pt;%3")
                              .arg(family).arg(size).arg(more),
                          text),
                     baseStyle(), KwEOptions(), false);
    return run;
}
} // namespace

class TstRichTextRuns : public QObject
{
    Q_OBJECT

private slots:
    void extractElement();
    void cssValue_data();
    void cssValue();
    void modifyFont_data();
    void modifyFont();
    void spanParsing();
    void referencesResolvedOnFirstMeasure();
    void mathmlTrailingBlank();
    void officeMathForm();
    void specialCharactersEscaped();
    void equationPieces();
    void equationTabMark();
    void equationExports();
    void equationRunDraws();
};

void TstRichTextRuns::extractElement()
{
    const QString html = QStringLiteral("<p align=\"center\">a<span style=\"x\">b</span><span "
                                        "style=\"y\">c</span></p>");
    // Takes the first matching tag from the given offset on. The results are the element with its
    // tags, the content between them, and the attribute text without the tag name.
    KwHtmlElement e = KwAEBase::extractElement(html, QStringLiteral("span"), 0);
    QCOMPARE(e.whole, QStringLiteral("<span style=\"x\">b</span>"));
    QCOMPARE(e.inner, QStringLiteral("b"));
    QCOMPARE(e.attributes, QStringLiteral("style=\"x\""));
    // The first span opens at index 19, after the 18 characters of the p tag and the letter a, so
    // starting at 20 skips it.
    e = KwAEBase::extractElement(html, QStringLiteral("span"), 20);
    QCOMPARE(e.inner, QStringLiteral("c"));
    e = KwAEBase::extractElement(html, QStringLiteral("p"), 0);
    QCOMPARE(e.attributes, QStringLiteral("align=\"center\""));
    e = KwAEBase::extractElement(html, QStringLiteral("div"), 0);
    QVERIFY(e.whole.isEmpty() && e.inner.isEmpty() && e.attributes.isEmpty());
}

void TstRichTextRuns::cssValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The key ends with the opening apostrophe and the value runs up to the semicolon, so the
    // closing apostrophe stays on the value and a caller has to strip it.
    QTest::newRow("family keeps closing apostrophe") << "font-family:'" << "Arial'";
    QTest::newRow("size") << "font-size:" << "12pt";
    // The key is matched as a plain substring: "color:" is found first inside "background-color:",
    // which gives #00ff00 and not the later #ff0000.
    QTest::newRow("first colour wins") << "color:" << "#00ff00";
    QTest::newRow("missing key") << "font-style:" << "";
    // A value counts only when a semicolon ends it. margin:3 closes the style string without one,
    // so the result is empty, as for a missing key.
    QTest::newRow("missing semicolon") << "margin:" << "";
}

void TstRichTextRuns::cssValue()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString style = QStringLiteral(
        " font-family:'Arial'; font-size:12pt; background-color:#00ff00; color:#ff0000; margin:3");
    QCOMPARE(KwAEBase::cssValue(style, key), value);
}

void TstRichTextRuns::modifyFont_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("keepFamily");
    QTest::addColumn<bool>("keepSize");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");

    QTest::newRow("size, family kept") << " font-size:12pt;" << true << false << "Arial" << 12.0
                                       << false << false << false;
    // A keep flag lets the base win over the style: Times and 12 pt are both ignored, leaving
    // Arial 10.
    QTest::newRow("both kept") << " font-family:'Times'; font-size:12pt;" << true << true
                               << "Arial" << 10.0 << false << false << false;
    QTest::newRow("family taken") << " font-family:'Times';" << false << false << "Times"
                                  << 10.0 << false << false << false;
    QTest::newRow("first of a family list") << " font-family:'Calibri','Times New Roman','sans-serif';"
                                            << false << false << "Calibri" << 10.0 << false
                                            << false << false;
    // The border for bold lies between the weights of this row and the next: 600 turns it on, 500
    // does not.
    QTest::newRow("weight 600 bold") << " font-weight:600;" << false << false << "Arial" << 10.0
                                     << true << false << false;
    QTest::newRow("weight 500 not bold") << " font-weight:500;" << false << false << "Arial"
                                         << 10.0 << false << false << false;
    QTest::newRow("italic underlined") << " font-style:italic; text-decoration: underline;"
                                       << false << false << "Arial" << 10.0 << false << true
                                       << true;
}

void TstRichTextRuns::modifyFont()
{
    QFETCH(QString, style);
    QFETCH(bool, keepFamily);
    QFETCH(bool, keepSize);
    KwTextStyle base = baseStyle();
    base.font.setUnderline(true); // always set from the style
    const KwTextStyle s = KwAEBase::_modifyFont(style, base, keepFamily, keepSize, false);
    QTEST(s.font.family(), "family");
    QTEST(s.font.pointSizeF(), "size");
    QTEST(s.font.bold(), "bold");
    QTEST(s.font.italic(), "italic");
    // Rows without text-decoration expect false although the base is underlined, so the flag has
    // to be cleared as well as set.
    QTEST(s.font.underline(), "underline");
}

void TstRichTextRuns::spanParsing()
{
    KwAETextString run;
    run.setFromHtml(span(QStringLiteral(" font-family:'Times'; font-size:14pt; font-weight:600; "
                                        "color:#0000ff;"),
                         QStringLiteral("Area")),
                    baseStyle(), KwEOptions(), false);
    QCOMPARE(run.text(), QStringLiteral("Area"));
    QCOMPARE(run.font().family(), QStringLiteral("Times"));
    QCOMPARE(run.font().pointSizeF(), 14.0);
    QVERIFY(run.font().bold());
    QCOMPARE(run.color(), QColor(Qt::blue));
    QVERIFY(!run.isEquation());

    KwAETextString bare;
    bare.setFromHtml(QStringLiteral("no span here"), baseStyle(), KwEOptions(), false);
    QCOMPARE(bare.text(), QStringLiteral("no span here"));
    QCOMPARE(bare.font(), baseStyle().font);

    KwAETextString underlined;
    underlined.setFromHtml(span(QStringLiteral(" text-decoration: underline;"), QStringLiteral("x")),
                           baseStyle(), KwEOptions(), false);
    QVERIFY(underlined.isEquation());
}

void TstRichTextRuns::referencesResolvedOnFirstMeasure()
{
    QImage image(200, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    KwAETextString run;
    run.setFromHtml(span(QStringLiteral(" font-size:12pt;"), QStringLiteral("a &amp;lt; b x`")),
                    baseStyle(), KwEOptions(), false);
    QCOMPARE(run.text(), QStringLiteral("a &amp;lt; b x`"));
    const KwEExtent e = run.measure(&painter);
    // One measure takes off both layers of escaping, &amp;lt; to &lt; to the sign itself, and
    // turns the backtick into the degree sign U+00B0, C2 B0 in UTF-8.
    QCOMPARE(run.text(), QString::fromUtf8("a < b x\xc2\xb0"));
    QVERIFY(e.width > 0 && e.height > 0 && e.descent > 0);
    QCOMPARE(e.offset, 0);
    // A second measure finds nothing more to replace.
    run.measure(&painter);
    QCOMPARE(run.text(), QString::fromUtf8("a < b x\xc2\xb0"));
    double x = 5;
    run.draw(&painter, &x, 30);
    // draw() moves x on by exactly the measured width, so the next run can start where this one
    // ended.
    QCOMPARE(x, 5.0 + e.width);
}

void TstRichTextRuns::mathmlTrailingBlank()
{
    QScopedPointer<KwAETextString> run(textRun(QStringLiteral("for "), QStringLiteral("Arial"), 11));
    // The trailing blank is written as a no-break space, since MathML trims plain white space at
    // the ends of a token element. A leading blank stays plain, as the next case shows.
    QCOMPARE(run->toMathML(), QStringLiteral("<mml:mtext>for") + QChar(0x00A0)
                                  + QStringLiteral("</mml:mtext>"));
    run.reset(textRun(QStringLiteral(" for"), QStringLiteral("Arial"), 11));
    QCOMPARE(run->toMathML(), QStringLiteral("<mml:mtext> for</mml:mtext>"));
    QCOMPARE(run->toStarMath(), QStringLiteral("\" for\""));
}

void TstRichTextRuns::officeMathForm()
{
    QScopedPointer<KwAETextString> run(textRun(QStringLiteral("a  b"), QStringLiteral("Calibri"), 11));
    // The second of two blanks becomes an entity, because HTML collapses plain blanks in a row
    // into one. A black run gets no color entry.
    QCOMPARE(run->toOfficeMath(1.0),
             QStringLiteral("<span style='font-size:11pt;line-height:107%;font-family:\"Calibri\";"
                            "'><m:r><m:t>a &nbsp;b</m:t></m:r></span>"));
    // The argument divides the font size: 11 / 2.0 = 5.5 pt.
    QVERIFY(run->toOfficeMath(2.0).startsWith(QLatin1String("<span style='font-size:5.5pt;")));

    run.reset(textRun(QStringLiteral("a   b"), QStringLiteral("Calibri"), 11,
                      QStringLiteral(" font-weight:600; font-style:italic; color:#ff0000;")));
    // Replacing only the middle one of three blanks is enough, as no two plain blanks then stand
    // side by side. Bold and italic become tags around the span, bold outermost, while the colour
    // goes into the style.
    QCOMPARE(run->toOfficeMath(1.0),
             QStringLiteral("<b><i><span style='font-size:11pt;line-height:107%;font-family:"
                            "\"Calibri\";color:#ff0000;'><m:r><m:t>a &nbsp; b</m:t></m:r></span>"
                            "</i></b>"));
}

// What the user typed stays text in every format.
void TstRichTextRuns::specialCharactersEscaped()
{
    // As the editor writes it: "<a & "b"> {x}_#%$^~\"
    QScopedPointer<KwAETextString> run(
        textRun(QStringLiteral("&lt;a &amp; &quot;b&quot;&gt; {x}_#%$^~\\"), QStringLiteral("Arial"), 10));
    // Escaping must not work on its own output: the braces that come with \textbackslash{} and
    // \textasciicircum{} stay bare, while the typed ones become \{ and \}. Replacing backslashes
    // first and braces afterwards would spoil this.
    QCOMPARE(run->toLaTeX(),
             QStringLiteral("\\text{<a \\& \"b\"> \\{x\\}\\_\\#\\%\\$\\textasciicircum{}"
                            "\\textasciitilde{}\\textbackslash{}}"));
    // The stored references are neither lost nor escaped twice: &amp; stays as it is and does not
    // grow to &amp;amp;.
    QCOMPARE(run->toMathML(), QStringLiteral("<mml:mtext>&lt;a &amp; &quot;b&quot;&gt; "
                                             "{x}_#%$^~\\</mml:mtext>"));
    QVERIFY(run->toOfficeMath(1.0).contains(
        QLatin1String("<m:t>&lt;a &amp; &quot;b&quot;&gt; {x}_#%$^~\\</m:t>")));
    QCOMPARE(run->toStarMath(), QStringLiteral("\"<a & \\\"b\\\"> {x}_#%$^~\\\""));

    // The same after the first measure resolved the references in place.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    run->measure(&painter);
    QVERIFY(run->toMathML().startsWith(QLatin1String("<mml:mtext>&lt;a &amp; &quot;b")));
    QVERIFY(run->toLaTeX().startsWith(QLatin1String("\\text{<a \\& \"b\">")));
}

void TstRichTextRuns::equationPieces()
{
    KwAEEquationString eq;
    const KwEOptions options;
    // startFromHtml() sets the first piece and appendHtml() adds the next one. pieces() and
    // pieceStyles() run in step, index for index.
    eq.startFromHtml(span(QStringLiteral(" font-style:italic; text-decoration: underline;"),
                          QStringLiteral("x+")),
                     baseStyle(), options, false);
    eq.appendHtml(span(QStringLiteral(" text-decoration: underline; color:#ff0000;"),
                       QStringLiteral("1")),
                  baseStyle(), options, false);
    QCOMPARE(eq.pieces(), QStringList({"x+", "1"}));
    QCOMPARE(eq.pieceStyles().count(), 2);
    QVERIFY(eq.pieceStyles().at(0).font.italic());
    // The second piece builds on the base style passed with it, not on the piece before, so italic
    // does not carry over.
    QVERIFY(!eq.pieceStyles().at(1).font.italic());
    QCOMPARE(eq.pieceStyles().at(1).color, QColor(Qt::red));
    QCOMPARE(eq.text(), QStringLiteral("x+1"));
    QVERIFY(eq.isEquation());

    // References resolve before the span is read; a span-less piece takes the base.
    KwAEEquationString lt;
    lt.startFromHtml(QStringLiteral("a &amp;lt; b"), baseStyle(), options, false);
    QCOMPARE(lt.text(), QStringLiteral("a < b"));
    QCOMPARE(lt.pieceStyles().at(0).font, baseStyle().font);
}

void TstRichTextRuns::equationTabMark()
{
    KwAEEquationString eq;
    eq.startFromHtml(span(QStringLiteral(" text-decoration: underline;"), QStringLiteral("a\tb")),
                     baseStyle(), KwEOptions(), false);
    QCOMPARE(eq.text(), QStringLiteral("a") + QChar(0x00BB) + QStringLiteral("b"));
    QImage image(100, 50, QImage::Format_ARGB32);
    QPainter painter(&image);
    eq.measure(&painter);
    // After measuring, the equation's source equals the run's text, so the mark that replaced the
    // tab reaches the equation unchanged.
    QCOMPARE(eq.equation().source(), eq.text());
}

void TstRichTextRuns::equationExports()
{
    KwAEEquationString eq;
    eq.startFromHtml(span(QStringLiteral(" text-decoration: underline;"), QStringLiteral("x^2&lt;y")),
                     baseStyle(), KwEOptions(), false);
    QCOMPARE(eq.text(), QStringLiteral("x^2<y"));
    const QString latex = eq.toLaTeX();
    QVERIFY2(latex.contains(QLatin1String("^{2}")), qPrintable(latex));
    QVERIFY2(latex.contains(QLatin1Char('<')), qPrintable(latex));
    const QString mathml = eq.toMathML();
    QVERIFY2(mathml.contains(QLatin1String("<mml:msup>")), qPrintable(mathml));
    // An unescaped less-than sign would show up either joined to the y or straight after a tag's
    // closing bracket, and either would break the XML, so both forms must be absent.
    QVERIFY2(!mathml.contains(QLatin1String("<y")) && !mathml.contains(QLatin1String("><<")),
             qPrintable(mathml));
    QVERIFY2(!eq.toStarMath().isEmpty(), "StarMath");
    QVERIFY2(eq.toOfficeMath(1.0).contains(QLatin1String("<m:")), qPrintable(eq.toOfficeMath(1.0)));
}

void TstRichTextRuns::equationRunDraws()
{
    QImage image(160, 60, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Filling it white makes the dark pixels counted below the
    // work of draw().
    image.fill(Qt::white);
    QPainter painter(&image);
    KwAEEquationString eq;
    KwEOptions options;
    QFont font = options.font();
    font.setPointSizeF(16);
    options.setFont(font);
    eq.startFromHtml(span(QStringLiteral(" font-size:16pt; text-decoration: underline;"),
                          QStringLiteral("x^2+1")),
                     baseStyle(), options, false);
    const KwEExtent e = eq.measure(&painter);
    QVERIFY(e.width > 20 && e.height > 10);
    double x = 10;
    // The run is measured first, then laid out for the image width of 160, and only then drawn.
    eq.layoutForPaint(&painter, 160);
    eq.draw(&painter, &x, 40);
    painter.end();
    QCOMPARE(x, 10.0 + e.width);
    int dark = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            dark += qGray(image.pixel(px, py)) < 128;
    // More than 30 pixels darker than mid grey is a low bar: it shows that something was painted
    // without tying the test to the shapes of one font.
    QVERIFY(dark > 30);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
KW_TEST_MAIN(TstRichTextRuns)
#include "tst_richtextruns.moc"
