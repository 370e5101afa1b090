/*
 * Tests what equation entries export as plain text, LaTeX, Moodle, StarMath, MathML, Office MathML
 * and SVG, and what their copy methods put on the clipboard. The Entry helper loads typed lines
 * into a widget and measures it without showing a window; the tests then compare its exports with
 * those of its single lines, or read the clipboard back. KaTeX, xmllint and pdflatex judge the
 * markup, and tests that depend on them are mostly skipped where they are not installed. Two
 * things are shared by all tests: the clipboard, which each copy overwrites, and a static switch
 * for the reversed implication arrow.
 */
#include "kwkatex.h"
#include "kwtest.h"
#include "kwtestsanitized.h"
#include "tests/equation/tst_typedequations_corpus.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/options/kweprogramvariant.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtSvg/QSvgGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

namespace {

// Stands between two lines of a MathML export, so an entry of n lines contains it n - 1 times.
const QString mspace = QStringLiteral("<mml:mspace linebreak=\"newline\"/>");

struct Entry
{
    // Lines of equation text, the whole entry one equation.
    explicit Entry(const QStringList &lines)
    {
        // The cast is not checked at run time and relies on the collection making an equation
        // widget.
        entry = static_cast<KwEquationWidget *>(collection.createGraphic("me", "me"));
        entry->setMode(2);
        collection.addGraphic(entry);
        // An empty list leaves the new entry as it was made; setting the HTML of an empty document
        // would be a different case.
        if (!lines.isEmpty()) {
            QTextEdit edit;
            edit.setPlainText(lines.join(QLatin1Char('\n')));
            entry->setText(edit.toHtml());
        }
        // The widget is not shown, so no paint or resize event brings its page rectangle up to
        // date; it has to be asked for before a test reads the lines or the size.
        entry->updatePageRect();
    }
    // The reference points into the widget, so it holds no longer than this Entry does.
    KwRichText &text() { return entry->richText(); }
    KwEquationCollection collection;
    KwEquationWidget *entry = nullptr;
};

// kpsewhich prints the path of a file TeX can find. A missing tool, a timeout, a failing exit code
// and empty output all count as "not there", so a caller then uses its own definition in place of
// the package.
bool hasTeXFile(const char *name)
{
    QProcess find;
    find.start(QStringLiteral("kpsewhich"), {QString::fromLatin1(name)});
    return find.waitForFinished(30000) && find.exitCode() == 0
        && !find.readAllStandardOutput().trimmed().isEmpty();
}

// The errors pdflatex reports for a document, with the lines after each, which show where
// it stands; a text command in maths and a character the font lacks count too, though TeX
// only warns of them. Empty when it compiles cleanly.
QString pdfLaTeXFault(const QString &document)
{
    // The directory and all that pdflatex writes beside the document are removed on return, so the
    // log has to be read before that.
    QTemporaryDir dir;
    QFile tex(dir.filePath(QStringLiteral("copied.tex")));
    if (!tex.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the document");
    tex.write(document.toUtf8());
    tex.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    // nonstopmode keeps TeX from waiting for an answer at an error, and halt-on-error ends the run
    // at the first one, so a broken document does not use up the two minutes.
    run.start(QStringLiteral("/usr/bin/pdflatex"),
              {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
               QStringLiteral("copied.tex")});
    if (!run.waitForFinished(120000))
        return QStringLiteral("pdflatex did not finish");
    QFile log(dir.filePath(QStringLiteral("copied.log")));
    if (!log.open(QIODevice::ReadOnly))
        return QStringLiteral("no log");
    QStringList errors;
    const QStringList logLines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < logLines.size(); ++i) {
        const QString &l = logLines.at(i);
        // TeX starts an error with an exclamation mark and shows the place in the lines after it,
        // so four lines are kept from here. The other two texts stand in warnings, which leave the
        // exit code at 0.
        if (l.startsWith(QLatin1Char('!')) || l.contains(QLatin1String("invalid in math mode"))
            || l.contains(QLatin1String("Missing character")))
            errors << logLines.mid(i, 4).join(QLatin1Char('\n'));
    }
    // A run can fail without any of the lines searched for. The result must not be empty then,
    // since callers take an empty text for success.
    if (run.exitCode() != 0 && errors.isEmpty())
        errors << QStringLiteral("pdflatex failed");
    return errors.join(QLatin1Char('\n'));
}

// The bytes are written unchanged, so xmllint has to decode them by their own declaration and byte
// order mark. Only the form is judged, not whether the elements are valid MathML. The message is
// filled in either case.
bool xmlWellFormed(const QByteArray &bytes, QString *message)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("copy.xml")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.close();
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file.fileName()});
    lint.waitForFinished(20000);
    *message = QString::fromLocal8Bit(lint.readAllStandardError());
    // The exit code means nothing after a crash, so the exit status is asked first.
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

}

class TestEquationExport : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests. The switch is static and stays on for all of them, so a
    // test that turns it off has to turn it on again.
    void initTestCase() { KwEProgramVariant::setReverseImplies(true); }

    void noLines()
    {
        // A bare rich text has no lines at all. The local struct gives it the same text() call
        // that an Entry offers.
        struct { KwRichText rich; KwRichText &text() { return rich; } } e;
        QCOMPARE(e.text().lines().size(), 0);
        QCOMPARE(e.text().exportText(), QString());
        QCOMPARE(e.text().exportUnwrappedLaTeX(), QString());
        QCOMPARE(e.text().exportStarMath(), QString());
        QCOMPARE(e.text().exportMathML(), QString());
        // The formats with a wrapper keep it around nothing, while the unwrapped ones above are
        // empty strings.
        QCOMPARE(e.text().exportLaTeX(), QStringLiteral("\\begin{equation}\\end{equation}"));
        QCOMPARE(e.text().exportMoodle(), QStringLiteral("$$  $$"));
        QCOMPARE(e.text().exportOfficeMath(),
                 QStringLiteral("<m:oMathPara></m:oMathPara><norvane>"));
    }

    void oneLine()
    {
        // The sine has a LaTeX command of its own; cosec is written as an operator name.
        Entry e({QStringLiteral("x=sin(a)cosec(a)")});
        QCOMPARE(e.text().lines().size(), 1);
        KwTextLine *line = e.text().lines().first();
        QCOMPARE(e.text().exportText(), line->exportText());
        QCOMPARE(e.text().exportText(), QStringLiteral("x=sin(a)cosec(a)"));
        // A single line stands directly in the equation environment; the aligned block comes only
        // with several lines.
        QCOMPARE(e.text().exportLaTeX(),
                 QStringLiteral("\\begin{equation}") + line->exportLaTeX() + QStringLiteral("\\end{equation}"));
        QCOMPARE(e.text().exportUnwrappedLaTeX(), line->exportLaTeX());
        QCOMPARE(e.text().exportStarMath(), line->exportStarMath());
        QCOMPARE(e.text().exportMathML(), line->exportMathML());
        QVERIFY(e.text().exportMathML().startsWith(QStringLiteral("<mml:mrow>")));
        // The export of a line takes the zoom as an argument, so the zoom of the whole text is
        // passed for the two to agree.
        QCOMPARE(e.text().exportOfficeMath(),
                 QStringLiteral("<m:oMathPara><m:oMath>") + line->exportOfficeMath(e.text().zoom())
                     + QStringLiteral("</m:oMath></m:oMathPara><norvane>"));
        const QString moodle = e.text().exportMoodle();
        QVERIFY(moodle.startsWith(QStringLiteral("$$ ")) && moodle.endsWith(QStringLiteral(" $$")));
        // The Moodle text sets cosec upright with \mathrm, since \operatorname must not occur in
        // it, while the sine keeps its own command.
        QVERIFY2(moodle.contains(QStringLiteral("\\sin")) && moodle.contains(QStringLiteral("\\mathrm{cosec}")),
                 qPrintable(moodle));
        QVERIFY(!moodle.contains(QStringLiteral("\\operatorname")));
    }

    void threeLines()
    {
        Entry e({QStringLiteral("x=1"), QStringLiteral("y=2"), QStringLiteral("z=3")});
        const QList<KwTextLine *> &lines = e.text().lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(e.text().exportText(), QStringLiteral("x=1\ny=2\nz=3"));
        // The break stands between the lines only, with none after the last.
        QCOMPARE(e.text().exportMathML(), lines[0]->exportMathML() + mspace + lines[1]->exportMathML()
                                              + mspace + lines[2]->exportMathML());
        const QString body = lines[0]->exportLaTeX() + QStringLiteral(" \\\\ ")
            + lines[1]->exportLaTeX() + QStringLiteral(" \\\\ ") + lines[2]->exportLaTeX();
        // The unwrapped copy has the row ends but no alignment marks, because an ampersand is an
        // error in LaTeX outside an aligning environment.
        QCOMPARE(e.text().exportUnwrappedLaTeX(), body);
        // The lines line up their equals signs, and so do the wrapped copies.
        QVERIFY(e.entry->options().alignEquals());
        // Each line has a single equals sign, so replacing them all marks one alignment point per
        // row: "x=1" becomes "x&=1". replace() changes the string it is called on, hence the copy.
        const QString aligned = QString(body).replace(QLatin1Char('='), QStringLiteral("&="));
        QCOMPARE(e.text().exportLaTeX(), QStringLiteral("\\begin{equation}\\begin{aligned}") + aligned
                                             + QStringLiteral("\\end{aligned}\\end{equation}"));
        QCOMPARE(e.text().exportMoodle(),
                 QStringLiteral("$$ \\begin{aligned}") + aligned + QStringLiteral("\\end{aligned} $$"));
        QCOMPARE(e.text().exportStarMath(),
                 lines[0]->exportStarMath() + QStringLiteral(" newline ") + lines[1]->exportStarMath()
                     + QStringLiteral(" newline ") + lines[2]->exportStarMath());
        // The break belongs to the line it ends and stands inside that line's own oMath element;
        // the last line has none.
        const QString br = QStringLiteral("<m:r><br></m:r>");
        const double zoom = e.text().zoom();
        QCOMPARE(e.text().exportOfficeMath(),
                 QStringLiteral("<m:oMathPara><m:oMath>") + lines[0]->exportOfficeMath(zoom) + br
                     + QStringLiteral("</m:oMath><m:oMath>") + lines[1]->exportOfficeMath(zoom) + br
                     + QStringLiteral("</m:oMath><m:oMath>") + lines[2]->exportOfficeMath(zoom)
                     + QStringLiteral("</m:oMath></m:oMathPara><norvane>"));
    }

    // The words around an equation run stay in StarMath, as quoted text.
    void starMathKeepsWords()
    {
        Entry e({});
        // In mode 0 the equation is only a part of the text, here the underlined run, and the
        // words around it stay words.
        e.entry->setMode(0);
        QTextEdit edit;
        QTextCursor cursor(edit.document());
        cursor.insertText(QStringLiteral("Solve "));
        QTextCharFormat equation;
        equation.setFontUnderline(true);
        cursor.insertText(QStringLiteral("x^2=4"), equation);
        // The empty format ends the underline. Without it the text would take over the format
        // before the cursor, and " now" would become part of the equation.
        cursor.insertText(QStringLiteral(" now"), QTextCharFormat());
        e.entry->setText(edit.toHtml());
        e.entry->updatePageRect();
        const QString starMath = e.text().exportStarMath();
        // The blanks belong to the words and stay inside the quotes: "Solve " with its last one, "
        // now" with its first.
        QVERIFY2(starMath.startsWith(QStringLiteral("\"Solve \"")), qPrintable(starMath));
        QVERIFY2(starMath.endsWith(QStringLiteral("\" now\"")), qPrintable(starMath));
        QVERIFY2(starMath.contains(QStringLiteral("{x}^{2}=4")), qPrintable(starMath));
    }

    // KaTeX reads every LaTeX form, and the multi-line equation really has three rows.
    void latexThroughKaTeX()
    {
        if (!KwTest::hasKaTeX())
            QSKIP("node or KaTeX not installed");
        Entry one({QStringLiteral("a <== b")});
        Entry three({QStringLiteral("x=1"), QStringLiteral("y=2"), QStringLiteral("z=3")});
        QStringList texts = {one.text().exportLaTeX(), three.text().exportLaTeX(),
                             three.text().exportUnwrappedLaTeX()};
        QString moodle = three.text().exportMoodle();
        // KaTeX wants the maths without its delimiters: three characters go at the front, "$$ ",
        // and three at the end, so the length shrinks by 6.
        texts << moodle.mid(3, moodle.size() - 6);
        QVERIFY(one.text().exportLaTeX().contains(QStringLiteral("\\Leftarrow")));
        const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(texts, QStringLiteral("mathml"), nullptr, true);
        QCOMPARE(results.size(), texts.size());
        for (int i = 0; i < results.size(); ++i)
            QVERIFY2(results[i].accepted, qPrintable(texts[i] + QLatin1String(": ") + results[i].output));
        // The equation environment is a table of one row itself, and the aligned block inside it
        // adds three.
        QCOMPARE(results[1].output.count(QStringLiteral("<mtr>")), 1 + 3);
        // U+21D0 is the double arrow to the left, so the command was not only accepted but drawn
        // as the right sign.
        QVERIFY(results[0].output.contains(QChar(0x21D0)));
    }

    void reverseImpliesInEveryOutput()
    {
        // Three signs that begin alike: "<==", "<=" and "<=>". If the shorter one were matched too
        // early, the others would fall apart; a count of 1 shows that only the first became the
        // reversed arrow.
        Entry e({QStringLiteral("a <== b <= c <=> d")});
        QCOMPARE(e.text().exportStarMath().count(QStringLiteral(" dlarrow ")), 1);
        QVERIFY(e.text().exportStarMath().contains(QStringLiteral(" dlrarrow ")));
        QCOMPARE(e.text().exportLaTeX().count(QStringLiteral("\\Leftarrow")), 1);
        QVERIFY(e.text().exportLaTeX().contains(QStringLiteral("\\leq")));
        QVERIFY(e.text().exportLaTeX().contains(QStringLiteral("\\Leftrightarrow")));
        QCOMPARE(e.text().exportMathML().count(QChar(0x21D0)), 1);
        QCOMPARE(e.text().exportMathML().count(QChar(0x2264)), 1);
        QCOMPARE(e.text().exportOfficeMath().count(QChar(0x21D0)), 1);
    }

    // Only option set 0 of the equation program carries the shortcut, at the list's end.
    void reverseImpliesShortcut()
    {
        // The list alternates typed text and character code; 8656 is U+21D0 in decimal, the sign
        // the exports are searched for.
        QVERIFY(KwEOptions(0).relationList().endsWith(QStringLiteral(",prop,8733,<==,8656")));
        for (int set = 1; set < 7; ++set)
            QVERIFY(!KwEOptions(set).relationList().contains(QStringLiteral("<==")));
        // The options are built again after the switch is turned, so the list has to follow its
        // present state.
        KwEProgramVariant::setReverseImplies(false);
        QVERIFY(!KwEOptions(0).relationList().contains(QStringLiteral("<==")));
        KwEProgramVariant::setReverseImplies(true);
    }

    void clipboardFormats()
    {
        Entry e({QStringLiteral("x<y"), QStringLiteral("y=2")});
        QClipboard *clipboard = QApplication::clipboard();
        QImage image(4, 4, QImage::Format_RGB32);
        // An image is put on the clipboard first. Its formats would show up in the lists below if
        // a copy only added to the contents and did not replace them.
        clipboard->setImage(image);

        e.entry->copyMathML();
        const QMimeData *data = clipboard->mimeData();
        QCOMPARE(data->formats(), QStringList({"MathML", "MathML Presentation", "text/plain"}));
        const QByteArray bytes = data->data(QStringLiteral("MathML"));
        // The byte order mark of little-endian UTF-16, which tells a reader how to take the bytes
        // after it.
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QCOMPARE(data->data(QStringLiteral("MathML Presentation")), bytes);
        // The two bytes of the mark are skipped and the rest is counted in code units of two
        // bytes.
        const QString document = QString::fromUtf16(
            reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        QVERIFY(document.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<mml:math ")));
        QVERIFY(document.endsWith(QStringLiteral("</mml:math>\r\n")));
        // The plain text is the same document declared in the encoding it is sent in.
        const QString plainDocument = data->text();
        // The two documents may differ only in the encoding they name. The replacement works on a
        // copy, as the original is still needed below.
        QCOMPARE(plainDocument, QString(document).replace(QStringLiteral("UTF-16"), QStringLiteral("UTF-8")));
        // The less-than sign of "x<y" has to be escaped, or it would open a tag.
        QVERIFY(document.contains(QStringLiteral("&lt;")) || document.contains(QStringLiteral("<mml:mo>&lt;")));
        QVERIFY(document.contains(QStringLiteral("<mml:mspace linebreak=\"newline\"/>")));
        QString message;
        QVERIFY2(xmlWellFormed(bytes, &message), qPrintable(message));
        QVERIFY2(xmlWellFormed(plainDocument.toUtf8(), &message), qPrintable(message));

        e.entry->copyOfficeMath();
        // The next copy replaces the clipboard's data object, so the pointer is fetched again. The
        // bytes taken before it are a copy of their own and stay valid for the comparison further
        // down.
        data = clipboard->mimeData();
        QCOMPARE(data->formats(),
                 QStringList({"text/html", "text/plain", "MathML", "MathML Presentation"}));
        const QString page = QString::fromUtf8(data->data(QStringLiteral("text/html")));
        QVERIFY(page.startsWith(QStringLiteral("<html xmlns:v=\"urn:schemas-microsoft-com:vml\" ")));
        QVERIFY(page.contains(QStringLiteral("xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
                                             "xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body><m:oMathPara>")));
        QVERIFY(page.endsWith(QStringLiteral("</m:oMathPara><norvane></body></html>\r\n")));
        // The plain text of the Office copy is what was typed, not markup, for programs that take
        // nothing else.
        QCOMPARE(data->text(), QStringLiteral("x<y\ny=2"));
        // A program that reads MathML gets the same bytes from either of the two copies.
        QCOMPARE(data->data(QStringLiteral("MathML")), bytes);

        // The text-only copies, each with the export it has to match. These equations need no
        // extra package, so nothing stands before the LaTeX on the clipboard.
        const QList<QPair<void (KwEquationWidget::*)(), QString>> plain = {
            {&KwEquationWidget::copyLaTeX, e.text().exportLaTeX()},
            {&KwEquationWidget::copyUnwrappedLaTeX, e.text().exportUnwrappedLaTeX()},
            {&KwEquationWidget::copyMoodle, e.text().exportMoodle()},
            {&KwEquationWidget::copyStarMath, e.text().exportStarMath()}};
        for (const auto &writer : plain) {
            clipboard->setImage(image);
            (e.entry->*writer.first)();
            QCOMPARE(clipboard->mimeData()->formats(), QStringList({"text/plain"}));
            QCOMPARE(clipboard->text(), writer.second);
        }
    }

    // A product whose sign the MathML leaves out must not run a number into what stands
    // before it: the copy of 2*3 is not 23, nor 2*1/2 two and a half.
    void mathMLCopyKeepsProductsApart_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("copied");
        QTest::newRow("two numbers") << "2*3" << "<mml:mn>2</mml:mn><mml:mo>*</mml:mo><mml:mn>3</mml:mn>";
        // The minus is part of the number and sits in the same element, so the sign before it is
        // the product's.
        QTest::newRow("negative factor")
            << "3*-2" << "<mml:mn>3</mml:mn><mml:mo>*</mml:mo><mml:mn>-2</mml:mn>";
        // Written as 1.6 times a power of ten; without the sign the two numbers would read as
        // 1.610.
        QTest::newRow("scientific notation")
            << "1.6E-19" << "<mml:mn>1.6</mml:mn><mml:mo>*</mml:mo><mml:msup><mml:mrow><mml:mn>10</mml:mn>";
        QTest::newRow("number times a fraction")
            << "2*1/2" << "<mml:mn>2</mml:mn><mml:mo>*</mml:mo><mml:mrow><mml:mfrac>";
        QTest::newRow("power times a number") << "x^2*3" << "</mml:msup><mml:mo>*</mml:mo><mml:mn>3</mml:mn>";
        // Before a letter the product needs no sign.
        QTest::newRow("number times a letter") << "2*x" << "<mml:mn>2</mml:mn><mml:mi>x</mml:mi>";
    }

    void mathMLCopyKeepsProductsApart()
    {
        QFETCH(QString, typed);
        QFETCH(QString, copied);
        Entry e({typed});
        e.entry->copyMathML();
        const QString document = QApplication::clipboard()->text();
        // Only the fragment around the product is compared; the declaration and the outer elements
        // are checked elsewhere.
        QVERIFY2(document.contains(copied), qPrintable(document));
    }

    // The classroom corpus as one entry of many lines, copied as MathML: both documents
    // are read by xmllint in the encoding they declare, every element carries the mml
    // prefix, and each line break is there.
    void corpusCopiedAsMathML()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/xmllint")))
            QSKIP("xmllint (libxml2-utils) is not installed");
        QStringList lines;
        for (const CorpusLine &line : corpus)
            lines << QString::fromUtf8(line.typed);
        Entry e(lines);
        // Each corpus line has to become one line of the entry, otherwise the number of breaks
        // checked below would be measured against the wrong count.
        QCOMPARE(e.text().lines().size(), lines.size());
        e.entry->copyMathML();
        const QMimeData *data = QApplication::clipboard()->mimeData();
        const QByteArray utf16 = data->data(QStringLiteral("MathML"));
        const QString plain = data->text();
        QVERIFY(plain.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
        QString message;
        QVERIFY2(xmlWellFormed(utf16, &message), qPrintable(message));
        QVERIFY2(xmlWellFormed(plain.toUtf8(), &message), qPrintable(message));
        QCOMPARE(plain.count(mspace), lines.size() - 1);
        // Matches opening and closing tags and captures the name as the second group: "</mml:mo>"
        // gives "mml:mo". Because the name may not begin with a question mark or an exclamation
        // mark, the XML declaration is left out.
        const QRegularExpression element(QStringLiteral("<(/?)([^?!/][^ >/]*)"));
        QStringList unprefixed;
        for (auto it = element.globalMatch(plain); it.hasNext();) {
            const QString name = it.next().captured(2);
            if (!name.startsWith(QLatin1String("mml:")))
                unprefixed << name;
        }
        // A wrong name may occur hundreds of times in the corpus; the message needs it once.
        unprefixed.removeDuplicates();
        QVERIFY2(unprefixed.isEmpty(), qPrintable(unprefixed.join(QLatin1Char(' '))));
    }

    // The same entry copied as LaTeX, pasted into a document: pdflatex reads it without
    // an error (cancel.sty is in texlive-latex-extra; a stand-in where it is missing).
    void corpusCopiedAsLaTeX()
    {
        const QString pdflatex = QStringLiteral("/usr/bin/pdflatex");
        if (!QFile::exists(pdflatex))
            QSKIP("pdflatex (texlive-latex-base, texlive-latex-recommended) is not installed");
        QStringList lines;
        for (const CorpusLine &line : corpus)
            lines << QString::fromUtf8(line.typed);
        Entry e(lines);
        e.entry->copyLaTeX();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.startsWith(QStringLiteral("\\begin{equation}")));
        // The order of the two definitions matters: \providecommand takes effect only where
        // \cancel is still unknown, so the package comes first and wins when it is installed.
        const QString document = QStringLiteral(
            "\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n"
            "\\IfFileExists{cancel.sty}{\\usepackage{cancel}}{}\n"
            "\\providecommand{\\cancel}[1]{\\mathord{\\ooalign{$#1$\\cr\\hidewidth$/$\\hidewidth}}}\n"
            "\\begin{document}\n") + copied + QStringLiteral("\n\\end{document}\n");
        const QString fault = pdfLaTeXFault(document);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A copy that needs more than amsmath and amssymb says so in its first lines, and a
    // document whose preamble adds just those lines compiles: the struck-out operand's
    // cancel package, the cross mark kept as itself (not a times sign) with its
    // declaration for pdflatex.
    void copiedLaTeXSaysWhatItNeeds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("needs");
        QTest::addColumn<QString>("kept");
        QTest::newRow("nothing more") << "x^2+1" << QStringList() << "x";
        QTest::newRow("struck out") << "so(x)+1" << QStringList {"\\usepackage{cancel}"} << "\\cancel{";
        // The cross mark has to stay in the copy as the character itself, and the declaration
        // names the same code, 2717 in hexadecimal.
        QTest::newRow("cross mark") << "a cr b"
            << QStringList {"\\usepackage{pifont}\\DeclareUnicodeCharacter{2717}{\\ding{55}}"}
            << QString(QChar(0x2717));
        // \checkmark comes with amssymb, which the document loads anyway, so the copy has nothing
        // to ask for.
        QTest::newRow("tick mark") << "a ck b" << QStringList() << "\\checkmark";
    }

    void copiedLaTeXSaysWhatItNeeds()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, needs);
        QFETCH(QString, kept);
        const QString pdflatex = QStringLiteral("/usr/bin/pdflatex");
        if (!QFile::exists(pdflatex))
            QSKIP("pdflatex (texlive-latex-base, texlive-latex-recommended) is not installed");
        Entry e({typed});
        // The notes on packages have to stand before both LaTeX copies, the unwrapped one as well
        // as the complete environment.
        for (bool simple : {false, true}) {
            simple ? e.entry->copyUnwrappedLaTeX() : e.entry->copyLaTeX();
            const QString copied = QApplication::clipboard()->text();
            QVERIFY2(copied.contains(kept), qPrintable(copied));
            QVERIFY2(!copied.contains(QStringLiteral("\\times")), qPrintable(copied));
            QStringList said;
            QString body = copied;
            // The needs come first, one to a line, as TeX comments. "% needs " is 8 characters
            // long, so the rest of the line from there on is the text for the preamble.
            while (body.startsWith(QStringLiteral("% needs "))) {
                const int end = body.indexOf(QLatin1Char('\n'));
                // Without a line end indexOf() gives -1, and the last step would then return the
                // same text again, so the loop would not end.
                QVERIFY(end > 0);
                said << body.mid(8, end - 8);
                body = body.mid(end + 1);
            }
            // Equality of the whole list also catches a package asked for without need, as in the
            // row that expects none.
            QCOMPARE(said, needs);
            QString preamble;
            // The preamble is built from what the copy itself says, so a need it left out makes
            // the compilation fail.
            for (const QString &need : said) {
                // cancel.sty is in texlive-latex-extra; where it is missing, a stand-in.
                // The Zapf Dingbats of pifont are in texlive-fonts-recommended; likewise.
                if (need == QLatin1String("\\usepackage{cancel}") && !hasTeXFile("cancel.sty"))
                    preamble += QStringLiteral("\\newcommand{\\cancel}[1]{\\mathord{\\ooalign{$#1$\\cr\\hidewidth$/$\\hidewidth}}}\n");
                else if (need.contains(QLatin1String("\\ding")) && !hasTeXFile("pzdr.tfm"))
                    preamble += QStringLiteral("\\DeclareUnicodeCharacter{2717}{x}\n");
                else
                    preamble += need + QLatin1Char('\n');
            }
            // The unwrapped copy has no maths environment of its own and is put into a displayed
            // one here; the other brings its equation environment along. Comment lines at its head
            // do no harm, as each ends with its own line feed.
            const QString math = simple ? QStringLiteral("\\[") + copied + QStringLiteral("\\]") : copied;
            const QString document = QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n")
                + preamble + QStringLiteral("\\begin{document}\n") + math + QStringLiteral("\n\\end{document}\n");
            const QString fault = pdfLaTeXFault(document);
            QVERIFY2(fault.isEmpty(), qPrintable(fault + QLatin1Char('\n') + document));
        }
    }

    // Forty nested integrals give brackets 16 million pixels tall; an SVG file shows only
    // its painter's clip, and only the pieces within it are written.
    void tallBracketsWithinTheSvgClip()
    {
        // Forty openings, a 1 and forty endings; with a single level the text would be "int(0,(1))
        // x".
        const QString text = QStringLiteral("int(0,(").repeated(40) + QStringLiteral("1")
            + QStringLiteral(")) x").repeated(40);
        KwEOptions options(3);
        KwEquationEngine engine;
        engine.setText(text, options);
        const QRect shown(0, 0, 500, 400);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(shown.size());
        svg.setViewBox(shown);
        {
            // The painter lives in a block of its own, because the SVG is complete only when the
            // painter has ended, and the buffer is read right after that.
            QPainter painter(&svg);
            painter.setClipRect(shown);
            // Proves that there is something to cut away: the height has to exceed 400000 for a
            // view 400 high.
            QVERIFY(engine.measure(&painter, options).height > 1000 * shown.height());
            engine.layOutAndPaint(&painter, 10, 200, options);
        }
        // The work is bounded by what is shown: the file stays small.
        QVERIFY2(file.size() < 1 << 20, qPrintable(QString::number(file.size())));
        // The pieces beside the clip are there: the brackets run through what is shown.
        QVERIFY(file.data().count("<text") > 20);
    }

    // The whole page of such an entry written to SVG: all of it is shown, and the long
    // runs of bracket pieces are bars, so the file stays small and quick to write.
    void tallEntryExportsToSvg()
    {
        const QString text = QStringLiteral("int(0,(").repeated(40) + QStringLiteral("1")
            + QStringLiteral(")) x").repeated(40);
        Entry entry({text});
        // The helper has already measured the entry, so the height is known without a window.
        QVERIFY(entry.entry->pageRectangle().height() > 1000000);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tall.svg"));
        QVERIFY(entry.collection.exportSvg(path, false));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Eight mebibytes, more than for the clipped picture above, because the whole page is
        // written here.
        QVERIFY2(file.size() < 8 << 20, qPrintable(QString::number(file.size())));
        // The small size must not come from an empty picture: some text has to be in it.
        QVERIFY(file.readAll().contains("<text"));
    }

    void emptyEntryCopies()
    {
        // An entry without text still copies a complete document: the LaTeX begins with its
        // environment, and the MathML ends with its closing tag and line end.
        Entry e({});
        e.entry->copyLaTeX();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("\\begin{equation}")));
        e.entry->copyMathML();
        QVERIFY(QApplication::clipboard()->text().endsWith(
            QStringLiteral("</mml:math>\r\n")));
    }
};

KW_TEST_MAIN(TestEquationExport)
#include "tst_equationexport.moc"
