/*
 * Pins down how RTF text is turned into an HTML 4 page, from the exact output of small inputs to
 * word processor files and random damage. convert() uses a new converter for each call, and body()
 * cuts out the one line that the short cases compare. The tests of the colour table, font table
 * and reuse keep a converter and read its state after each conversion. Refused input yields an
 * empty string in place of a page. Where the markup may vary, editorView() loads the page into a
 * QTextDocument and the runs are compared as an editor would show them.
 */
#include "kwtest.h"

#include "equation/richtext/crtf_htmlconverter.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFragment>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
QString convert(const QString &rtf)
{
    CRTF_HTMLConverter converter;
    // The order is fixed: the text is first parsed into the converter, and only then can the
    // finished page be fetched into html.
    convertRtfText(rtf, converter);
    QString html;
    takeConvertedHtml(html, converter);
    return html;
}

// The body line between "  <body>\r\n    " and "\r\n  </body>".
QString body(const QString &html)
{
    const int start = html.indexOf(QLatin1String("  <body>\r\n    "));
    const int end = html.indexOf(QLatin1String("\r\n  </body>"));
    // Refused input has no body markers. It gives a text that no row expects, so it cannot pass
    // for an empty body.
    if (start < 0 || end < 0)
        return QStringLiteral("<none>");
    // 14 is the length of the start marker: 2 blanks, 6 for the body tag, 2 for the line end and 4
    // blanks.
    return html.mid(start + 14, end - start - 14);
}

// The font tag with default colour, size and family. \qc and \qj open it with no font word before
// them, and \fs36 gives the same tag.
const QString font12 = QStringLiteral(
    "<font color = \"#000000\" style = \"font-size: 12pt; font-family:Times New Roman;\">");

struct Run
{
    QString text;
    bool bold;
    bool italic;
    bool underline;
};

// Text runs and paragraphs as the rich-text editor sees the converted document.
QList<QList<Run>> editorView(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QList<QList<Run>> paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QList<Run> runs;
        // A fragment is a stretch of text in one character format, so a bold word in a plain
        // sentence comes out as a run of its own.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString t = f.text().trimmed();
            // Blanks between groups are left out, and so are paragraphs without a run, so callers
            // count and match real text only.
            if (t.isEmpty())
                continue;
            runs.append({t, f.charFormat().fontWeight() > QFont::Normal,
                         f.charFormat().fontItalic(), f.charFormat().fontUnderline()});
        }
        if (!runs.isEmpty())
            paragraphs.append(runs);
    }
    return paragraphs;
}
} // namespace

class TstRtfConverter : public QObject
{
    Q_OBJECT

private slots:
    void header();
    void bodies_data();
    void bodies();
    void notRtf_data();
    void notRtf();
    void colourTable();
    void fontTable();
    void secondConversionIsClean();
    void deepNestingEndsCleanly();
    void wordProcessorFiles_data();
    void wordProcessorFiles();
    void randomMutationsEndCleanly();
};

void TstRtfConverter::header()
{
    // \ansicpg1250 sets the charset in the head to windows-1250. The p tag opened by \par stays
    // unclosed at the end of the body.
    const QString html = convert(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250 Hello\\par World}"));
    const QString expected = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
        "<html>\r\n"
        "  <head>\r\n"
        "     <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\r\n"
        "     <title>RTF2HTML Generated Document</title>\r\n"
        "  </head>\r\n"
        "  <body>\r\n"
        "    Hello<p>World\r\n"
        "  </body>\r\n"
        "</html>\r\n");
    QCOMPARE(html, expected);
}

void TstRtfConverter::bodies_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QString>("expected");

    QTest::newRow("paragraphs") << "{\\rtf1\\ansi\\ansicpg1252 Hello\\par World}"
                                << "Hello<p>World";
    // A \par closes the paragraph opened by the one before. An empty paragraph gets a no-break
    // space, as HTML would otherwise show nothing for it. Text before the first \par stands
    // outside a p tag.
    QTest::newRow("empty paragraph") << "{\\rtf1 a\\par\\par b}" << "a<p>&nbsp;</p><p>b";
    QTest::newRow("closed paragraph keeps text") << "{\\rtf1 \\par x\\par y}"
                                                 << "<p>x</p><p>y";
    QTest::newRow("bold") << "{\\rtf1 \\b bold\\b0}" << "<b>bold</b>";
    QTest::newRow("italic") << "{\\rtf1 \\i it\\i0 }" << "<i>it</i>";
    QTest::newRow("underline") << "{\\rtf1 \\ul x\\ulnone}" << "<u>x</u>";
    QTest::newRow("hex escape eats one blank") << "{\\rtf1 caf\\'e9 au lait}"
                                                << "caf&#xe9;au lait";
    // The size in points is a third of the number: 24 gives 8 here, and 36 gives 12 in the next
    // row.
    QTest::newRow("font size") << "{\\rtf1 \\fs24 x}"
                               << "<font color = \"#000000\" style = \"font-size: 8pt; "
                                  "font-family:Times New Roman;\">x";
    // A font word closes the open font tag even when nothing changes, so the tags follow each
    // other and do not nest.
    QTest::newRow("second font closes first") << "{\\rtf1 \\fs36 a\\fs36 b}"
                                              << "<font color = \"#000000\" style = "
                                                 "\"font-size: 12pt; font-family:Times New "
                                                 "Roman;\">a</font>"
                                                 + font12 + "b";
    // The alignment joins the p tag that \par opened, and no second paragraph starts.
    QTest::newRow("centred paragraph") << "{\\rtf1 \\par\\qc mid}"
                                       << "<p align = \"center\">" + font12 + "mid";
    QTest::newRow("justified opens only a font") << "{\\rtf1 \\par\\qj x}"
                                                 << "<p>" + font12 + "x";
    QTest::newRow("markup in text is escaped") << "{\\rtf1 a<b>&c}" << "a&lt;b&gt;&amp;c";
    QTest::newRow("escaped braces") << "{\\rtf1 \\{x\\}}" << "{x}";
    // A group that starts with \* is skipped up to its closing brace, its text included, and
    // reading goes on behind it.
    QTest::newRow("star group dropped") << "{\\rtf1 {\\*\\generator Riched20;}x}" << "x";
    QTest::newRow("unknown words dropped") << "{\\rtf1\\deff0\\uc1 \\lang1033 x}" << "x";
    // Groups are read in place, their formatting ending with them.
    QTest::newRow("nested group") << "{\\rtf1 a {\\b word} c}" << "a <b>word</b> c";
    // zz is not hexadecimal, so the escape is dropped, and the blank behind it goes too, as it
    // does after a valid escape.
    QTest::newRow("bad hex escape dropped") << "{\\rtf1 a\\'zz b}" << "ab";
    QTest::newRow("trailing line end") << "{\\rtf1 x}\r\n" << "x";
}

void TstRtfConverter::bodies()
{
    QFETCH(QString, rtf);
    QFETCH(QString, expected);
    QCOMPARE(body(convert(rtf)), expected);
}

void TstRtfConverter::notRtf_data()
{
    QTest::addColumn<QString>("rtf");
    // Accepted input starts with {\rtf1 and ends with a closing brace, and each row here breaks at
    // least one of these conditions.
    QTest::newRow("six characters") << "{\\rtf}";
    QTest::newRow("wrong start") << "{\\rtf2 hello}";
    QTest::newRow("no closing brace") << "{\\rtf1 hello";
    QTest::newRow("plain text") << "hello world";
    QTest::newRow("empty") << "";
}

void TstRtfConverter::notRtf()
{
    QFETCH(QString, rtf);
    // Not even the page frame is written for refused input. QString() is null, but Qt compares
    // null and empty strings as equal.
    QCOMPARE(convert(rtf), QString());
}

void TstRtfConverter::colourTable()
{
    CRTF_HTMLConverter converter;
    convertRtfText(QStringLiteral("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 x}"), converter);
    // Two semicolons split the table into three entries. The empty entry before the first
    // semicolon is number 0 and counts as black, so \cf1 picks the red one.
    QCOMPARE(converter.colorTable().count(), 3);
    QCOMPARE(converter.colorTable().at(0), QColor(0, 0, 0));
    QCOMPARE(converter.colorTable().at(1), QColor(255, 0, 0));
    QCOMPARE(converter.currentColor(), QStringLiteral("#ff0000"));

    // \cf5 points past the end of the table, so the colour set by \cf1 stays. The negative index
    // below is handled the same way.
    convertRtfText(QStringLiteral("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\cf1\\cf5 x}"),
                   converter);
    QCOMPARE(converter.currentColor(), QStringLiteral("#ff0000"));
    convertRtfText(QStringLiteral("{\\rtf1{\\colortbl ;\\red0\\green128\\blue255;}\\cf1\\cf-1 x}"),
                   converter);
    QCOMPARE(converter.currentColor(), QStringLiteral("#0080ff"));
    QVERIFY(converter.html().contains(QLatin1String("color = \"#0080ff\"")));
    // Word processors write the table word straight against its semicolon.
    convertRtfText(QStringLiteral("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
                                  "\\cf2 x}"),
                   converter);
    // Entry 0 is the empty one before the first semicolon, entry 1 is the written black and entry
    // 2 the red.
    QCOMPARE(converter.currentColor(), QStringLiteral("#ff0000"));
    // Out-of-range components are clamped, not made an invalid colour.
    convertRtfText(QStringLiteral("{\\rtf1{\\colortbl ;\\red999\\green-4\\blue7;}\\cf1 x}"),
                   converter);
    // 999 becomes 255 (ff), -4 becomes 0 (00) and 7 stays 07.
    QCOMPARE(converter.currentColor(), QStringLiteral("#ff0007"));
}

void TstRtfConverter::fontTable()
{
    CRTF_HTMLConverter converter;
    // \f7 has no entry in the table, so b keeps the Times of \f1, yet it still gets a font tag of
    // its own.
    convertRtfText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman "
                                  "Times;}}\\f1 a\\f7 b\\f0 c}"),
                   converter);
    // Keys are the control words without their backslash, and the family class, such as \fswiss,
    // is kept out of the name.
    QCOMPARE(converter.fontTable().value(QStringLiteral("f0")), QStringLiteral("Arial"));
    QCOMPARE(converter.fontTable().value(QStringLiteral("f1")), QStringLiteral("Times"));
    const QString b = body(converter.html());
    QVERIFY2(b.contains(QLatin1String("font-family:Times;\">a</font>")), qPrintable(b));
    QVERIFY2(b.contains(QLatin1String("font-family:Times;\">b</font>")), qPrintable(b));
    QVERIFY2(b.endsWith(QLatin1String("font-family:Arial;\">c")), qPrintable(b));
    // A family name cannot break out of its attribute.
    convertRtfText(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 A\"><script>;}}\\f0 x}"), converter);
    QVERIFY(!converter.html().contains(QLatin1String("<script>")));
}

void TstRtfConverter::secondConversionIsClean()
{
    CRTF_HTMLConverter converter;
    // Sets a code page, a colour table, a current colour and bold, and leaves bold on, so that
    // state carried over would show in the second result.
    convertRtfText(QStringLiteral("{\\rtf1\\ansicpg1251{\\colortbl ;\\red1\\green2\\blue3;}\\cf1\\b x}"),
                   converter);
    convertRtfText(QStringLiteral("{\\rtf1 y}"), converter);
    QCOMPARE(body(converter.html()), QStringLiteral("y"));
    QCOMPARE(converter.codePage(), QStringLiteral("1252"));
    QVERIFY(converter.colorTable().isEmpty());
    QCOMPARE(converter.root().childCount(), 1);
}

void TstRtfConverter::deepNestingEndsCleanly()
{
    // Nesting this deep is refused as a whole, not cut off at some level. The 50 groups below have
    // to pass, so the limit lies somewhere between the two.
    const int depth = 5000;
    const QString rtf = QStringLiteral("{\\rtf1 ") + QString(QStringLiteral("{\\b ")).repeated(depth)
        + QStringLiteral("x") + QString(depth, QLatin1Char('}')) + QStringLiteral("}");
    QCOMPARE(convert(rtf), QString());

    const QString fine = QStringLiteral("{\\rtf1 ") + QString(QStringLiteral("{\\i ")).repeated(50)
        + QStringLiteral("deep") + QString(50, QLatin1Char('}')) + QStringLiteral("}");
    QVERIFY(body(convert(fine)).contains(QLatin1String("deep")));
}

void TstRtfConverter::wordProcessorFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("styled"); // "bold" in red
    QTest::newRow("writer styles") << "rtf/writer-styles.rtf" << true;
    QTest::newRow("writer from html") << "rtf/writer-fromhtml.rtf" << false;
}

// Files saved by LibreOffice Writer: the word processor wraps each run in a group.
void TstRtfConverter::wordProcessorFiles()
{
    QFETCH(QString, file);
    QFile f(KwTest::dataPath(file));
    if (!f.exists())
        QSKIP("fixture missing");
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to the one character with the same number, so the bytes reach the
    // converter one for one.
    const QString html = convert(QString::fromLatin1(f.readAll()));
    QVERIFY(!html.isEmpty());

    const QList<QList<Run>> paragraphs = editorView(html);
    QVERIFY2(paragraphs.count() >= 3, qPrintable(html));
    // Returns the first run with exactly this text, or null. The pointer leads into paragraphs,
    // which must outlive it. The return type is written out because a Run pointer and nullptr
    // would deduce to different types.
    auto find = [&](const QString &text) -> const Run * {
        for (const QList<Run> &p : paragraphs)
            for (const Run &r : p)
                if (r.text == text)
                    return &r;
        return nullptr;
    };
    const Run *plain = find(QStringLiteral("Plain words"));
    const Run *bold = find(QStringLiteral("bold"));
    const Run *italic = find(QStringLiteral("italic"));
    const Run *underline = find(QStringLiteral("underlined"));
    // Has to come before the pointers are used: a failed check returns from the test function.
    QVERIFY2(plain && bold && italic && underline, qPrintable(html));
    QVERIFY(!plain->bold && !plain->italic && !plain->underline);
    QVERIFY(bold->bold && !bold->italic && !bold->underline);
    QVERIFY(italic->italic && !italic->bold);
    QVERIFY(underline->underline && !underline->bold);
    QVERIFY2(find(QStringLiteral("Second paragraph.")), qPrintable(html));
    // The blank after a hexadecimal escape is dropped, as the old texts expect.
    QVERIFY2(find(QString::fromUtf8("Caf\xc3\xa9\xc2\xb0x < y & z")), qPrintable(html));

    QFETCH(bool, styled);
    QTextDocument doc;
    doc.setHtml(html);
    // The cursor has the match selected and stands at its end. charFormat() describes the
    // character before that position, so the colour read is that of the last letter.
    QTextCursor cursor = doc.find(QStringLiteral("bold"));
    QVERIFY(!cursor.isNull());
    // Comparing two booleans also makes the unstyled file fail if its word comes out red.
    QCOMPARE(cursor.charFormat().foreground().color() == QColor(Qt::red), styled);
}

// Seeded mutations of valid RTF: every result is empty or a whole document whose text
// carries no markup of its own.
void TstRtfConverter::randomMutationsEndCleanly()
{
    const QStringList seeds = {
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}{\\colortbl ;"
                       "\\red255\\green0\\blue0;}\\f0\\fs24\\cf1 Hello\\par\\qc \\b W\\'e9\\b0 "
                       "{\\i x}\\par}"),
        QStringLiteral("{\\rtf1 a\\par\\par b{\\*\\x {\\b c}}\\ul d\\ulnone}"),
    };
    const QString alphabet = QStringLiteral("{}\\\\;' <>&\"abcfqr0129-\r\n");
    // The fixed seed gives the same 6000 rounds on each run, so a failure can be repeated.
    QRandomGenerator rng(12);
    for (int round = 0; round < 6000; ++round) {
        QString s = seeds.at(round % seeds.count());
        const int edits = 1 + int(rng.bounded(8));
        for (int e = 0; e < edits; ++e) {
            // The range includes s.length(), so an insertion can land at the very end. Removal and
            // replacement test at against the length for this reason.
            const int at = int(rng.bounded(s.length() + 1));
            switch (rng.bounded(4)) {
            case 0:
                s.insert(at, alphabet.at(int(rng.bounded(alphabet.length()))));
                break;
            case 1:
                if (at < s.length())
                    s.remove(at, 1 + int(rng.bounded(4)));
                break;
            case 2:
                // Copies a slice of up to 11 characters elsewhere, which can unbalance the braces.
                // s cannot be empty here: 8 edits that remove at most 4 characters each take 32,
                // and the shorter seed has 44.
                s.insert(at, s.mid(int(rng.bounded(s.length())), int(rng.bounded(12))));
                break;
            default:
                // Values below 0x3000 bring in control characters and other scripts but stay clear
                // of the surrogates, which start at 0xD800.
                if (at < s.length())
                    s[at] = QChar(ushort(rng.bounded(0x3000)));
                break;
            }
        }
        const QString html = convert(s);
        // Refusal is a valid outcome, as an edit may have hit the opening word or the last brace.
        if (html.isEmpty())
            continue;
        QVERIFY(html.endsWith(QLatin1String("</html>\r\n")));
        QVERIFY2(!html.contains(QLatin1String("<>")), qPrintable(s));
        const QString b = body(html);
        // The tags expected in bodies_data() are p, b, i, u and font, so an opening bracket before
        // a or c would be unescaped input text. The letter b is in the alphabet too but is not
        // tested, as it may belong to a real bold tag.
        QVERIFY2(!b.contains(QLatin1String("<a")) && !b.contains(QLatin1String("<c")),
                 qPrintable(s));
    }
}

KW_TEST_MAIN(TstRtfConverter)
#include "tst_rtfconverter.moc"
