#include "kwkatex.h"
#include "kwtest.h"
#include "tst_typedequations_corpus.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/tokens/kwematrixgeometry.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Equations as a teacher types them with the first option set, checked by what the
// reader of each output sees: KaTeX's MathML for the LaTeX, the drawn picture.
class TstTypedEquations : public QObject
{
    Q_OBJECT

private slots:
    void latexOfTypedLines_data();
    void latexOfTypedLines();
    void meaningMatchesReference();
    void corpusCompilesWithPdfLaTeX();
    void corpusMathMLWellFormed();
    void largeMatrixWrittenWhole();
    void samePictureAs_data();
    void samePictureAs();
    void nestedFractionsDrawn();
    void bracketsOfSubscriptedTermsDrawn();
    void largeMatrixDrawnWhole();
    void tableLinesDrawnInTheirBoxes();
};

namespace {

QString latexOf(const QString &typed, const KwEOptions &options = KwEOptions(0))
{
    KwEquationEngine engine;
    engine.setText(typed, options);
    return KwELaTeXWriter::write(engine);
}

// A matrix of the given rows and columns typed as columns of comma-separated cells.
QString typedMatrix(int rows, int columns)
{
    QStringList typedColumns;
    for (int c = 0; c < columns; ++c) {
        QStringList cells;
        for (int r = 0; r < rows; ++r)
            cells << QStringLiteral("%1").arg(r + 1 + 100 * c);
        typedColumns << cells.join(QLatin1Char(','));
    }
    return QLatin1Char('(') + typedColumns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 160;
}

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(line[x]))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

KwEOptions pictureOptions()
{
    KwEOptions options(0);
    options.Font.setPointSize(24);
    return options;
}

// The equation drawn on its own with a margin of 40 pixels around its measured box.
QImage picture(const QString &typed, KwEOptions options = pictureOptions())
{
    KwEquationEngine engine;
    engine.setText(typed, options);
    QImage probe = blank(10, 10);
    KwEExtent e;
    {
        QPainter p(&probe);
        e = engine.measure(&p, options);
    }
    QImage image = blank(e.width + 80, e.height + 80);
    QPainter p(&image);
    engine.draw(&p, 40, 40 + e.height - e.descent, options);
    return image;
}

}

void TstTypedEquations::latexOfTypedLines_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("latex");
    QTest::newRow("fraction of fractions") << "(1/2)/(3/4)=2/3"
        << "{\\frac{{\\frac{1}{2}}}{{\\frac{3}{4}}}}={\\frac{2}{3}}";
    QTest::newRow("power in the denominator") << "1/x^2" << "{\\frac{1}{{x}^{2}}}";
    QTest::newRow("power in the numerator") << "x^2/2+C" << "{\\frac{{x}^{2}}{2}}+{C}";
    QTest::newRow("number base in the numerator") << "2^x/3" << "{\\frac{2^{{x}}}{3}}";
    QTest::newRow("bracket base in the numerator") << "(x+1)^2/4"
        << "{\\frac{{\\left({x}+1 \\right)}^{2}}{4}}";
    QTest::newRow("blank after sqrt") << "sqrt x" << "{\\sqrt{{x}}}";
    QTest::newRow("blank after root") << "3root x" << "{\\sqrt[{3}]{{x}}}";
    QTest::newRow("subscripted terms keep brackets") << "d=sqrt((x\\2-x\\1)^2+(y\\2-y\\1)^2)"
        << "{d}={\\sqrt{{\\left({x}_{2}-{x}_{1} \\right)}^{2}+{\\left({y}_{2}-{y}_{1} \\right)}^{2}}}";
    QTest::newRow("lone subscripted variable") << "(x\\1)^2" << "{{x}_{1}}^{2}";
    QTest::newRow("imaginary exponent") << "e^(i pi)+1=0" << "{e}^{{i}~\\pi}+1=0";
    QTest::newRow("sum index") << "sum(i=1,n) i^2" << "\\sum_{{i}=1} ^{{n}} {i}^{2}~";
    QTest::newRow("unit vectors") << "3i+4j" << "3\\mathbf{\\vec{i}}+4\\mathbf{\\vec{j}}";
}

void TstTypedEquations::latexOfTypedLines()
{
    QFETCH(QString, typed);
    QFETCH(QString, latex);
    QCOMPARE(latexOf(typed), latex);
}

void TstTypedEquations::meaningMatchesReference()
{
    if (!KwTest::hasKaTeX())
        QSKIP("node or KaTeX (libjs-katex) is not installed");
    QStringList texts;
    for (const CorpusLine &line : corpus)
        texts << latexOf(QString::fromUtf8(line.typed)) << QString::fromUtf8(line.reference);
    QString error;
    const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(texts, QStringLiteral("mathml"), &error);
    QVERIFY2(!results.isEmpty(), qPrintable(error));
    QStringList faults;
    for (int i = 0; i < results.count(); i += 2) {
        const QString typed = QString::fromUtf8(corpus[i / 2].typed);
        const char *whyNot = corpus[i / 2].whyNot;
        const KwTest::KaTeXResult &ours = results.at(i);
        const KwTest::KaTeXResult &reference = results.at(i + 1);
        if (!reference.accepted) {
            faults << typed + QLatin1String(": reference refused: ") + reference.output;
        } else if (!ours.accepted) {
            faults << typed + QLatin1String(" => ") + texts.at(i) + QLatin1String(" refused: ") + ours.output;
        } else {
            const QString a = KwTest::normalizedMathML(ours.output);
            const QString b = KwTest::normalizedMathML(reference.output);
            if (whyNot && a == b)
                faults << typed + QLatin1String(" now matches: drop its reason");
            else if (whyNot)
                qInfo("%s cannot match: %s", qPrintable(typed), whyNot);
            else if (a != b)
                faults << typed + QLatin1String(" => ") + texts.at(i) + QLatin1String("\n  ours ") + a
                        + QLatin1String("\n  ref  ") + b;
        }
    }
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 lines differ").arg(faults.count())));
}

// The LaTeX of the whole corpus in one document, read by pdflatex without an error:
// no raw symbol, no command TeX does not know. The writer's output needs amsmath,
// amssymb and cancel; cancel.sty is in texlive-latex-extra, so where it is missing the
// document gives \cancel a stand-in of the same form.
void TstTypedEquations::corpusCompilesWithPdfLaTeX()
{
    const QString pdflatex = QStringLiteral("/usr/bin/pdflatex");
    if (!QFile::exists(pdflatex))
        QSKIP("pdflatex (texlive-latex-base, texlive-latex-recommended) is not installed");
    QString document = QStringLiteral(
        "\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n"
        "\\IfFileExists{cancel.sty}{\\usepackage{cancel}}{}\n"
        "\\providecommand{\\cancel}[1]{\\mathord{\\ooalign{$#1$\\cr\\hidewidth$/$\\hidewidth}}}\n"
        "\\begin{document}\n");
    for (const CorpusLine &line : corpus)
        document += QStringLiteral("\\[") + latexOf(QString::fromUtf8(line.typed)) + QStringLiteral("\\]\n");
    document += QStringLiteral("\\end{document}\n");
    QTemporaryDir dir;
    QFile tex(dir.filePath(QStringLiteral("corpus.tex")));
    QVERIFY(tex.open(QIODevice::WriteOnly));
    tex.write(document.toUtf8());
    tex.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                         QStringLiteral("corpus.tex")});
    QVERIFY(run.waitForFinished(120000));
    QFile log(dir.filePath(QStringLiteral("corpus.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Each error with the lines after it, which show where it stands; a text command
    // in maths (a raw symbol that the input encoding maps to one) and a character the
    // font lacks count as errors too, though TeX only warns of them.
    QStringList errors;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines.at(i);
        if (l.startsWith(QLatin1Char('!')) || l.contains(QLatin1String("invalid in math mode"))
            || l.contains(QLatin1String("Missing character")))
            errors << lines.mid(i, 4).join(QLatin1Char('\n'));
    }
    QVERIFY2(run.exitCode() == 0 && errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("corpus.pdf"))));
}

// The MathML of the whole corpus in one UTF-8 document that says so, with the mml
// prefix bound: xmllint reads it without an error.
void TstTypedEquations::corpusMathMLWellFormed()
{
    const QString xmllint = QStringLiteral("/usr/bin/xmllint");
    if (!QFile::exists(xmllint))
        QSKIP("xmllint (libxml2-utils) is not installed");
    QString document = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<corpus xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">\n");
    for (const CorpusLine &line : corpus) {
        KwEquationEngine engine;
        engine.setText(QString::fromUtf8(line.typed), KwEOptions(0));
        document += QStringLiteral("<mml:math>") + KwEMathMLWriter::write(engine) + QStringLiteral("</mml:math>\n");
    }
    document += QStringLiteral("</corpus>\n");
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("corpus.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document.toUtf8());
    file.close();
    QProcess run;
    run.start(xmllint, {QStringLiteral("--noout"), file.fileName()});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
}

void TstTypedEquations::largeMatrixWrittenWhole()
{
    const KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(typedMatrix(21, 2), options);
    const KwEToken *matrix = engine.tokens.first()->content().first();
    QCOMPARE(matrix->kind(), int(TK_BRACKETMATRIX));

    const QString latex = KwELaTeXWriter::write(engine);
    QCOMPARE(latex.count(QStringLiteral("\\\\\n")), 20);
    QVERIFY(latex.contains(QStringLiteral("{20}&{120}\\\\\n{21}&{121}\n\\end{matrix}")));
    const QString starMath = KwEStarMathWriter::write(engine);
    QCOMPARE(starMath.count(QStringLiteral("##")), 20);
    QVERIFY(starMath.contains(QStringLiteral("{21}#{121}}")));
    const QString mathML = KwEMathMLWriter::write(engine);
    QCOMPARE(mathML.count(QStringLiteral("<mml:mtr>")), 21);
    QVERIFY(mathML.contains(QStringLiteral("<mml:mn>121</mml:mn>")));

    // A single column of 25 rows stays stacked rows.
    engine.setText(typedMatrix(25, 1), options);
    QCOMPARE(KwELaTeXWriter::write(engine).count(QStringLiteral("\\\\\n")), 24);
}

void TstTypedEquations::samePictureAs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("equivalent");
    QTest::addColumn<int>("equivalentLowerCase");
    QTest::newRow("power in the denominator") << "1/x^2" << "1/(x^2)" << 1;
    QTest::newRow("power in the numerator") << "x^2/2+C" << "(x^2)/2+C" << 1;
    QTest::newRow("number base in the numerator") << "2^x/3" << "(2^x)/3" << 1;
    QTest::newRow("blank after sqrt") << "sqrt x" << "sqrt(x)" << 1;
    QTest::newRow("plain imaginary unit") << "e^(i pi)+1=0" << "e^(i pi)+1=0" << 0;
    QTest::newRow("plain sum index") << "sum(i=1,n) i^2" << "sum(i=1,n) i^2" << 0;
    QTest::newRow("plain binomial letters") << "(n,k)=(n!)/(k!(n-k)!)" << "(n,k)=(n!)/(k!(n-k)!)" << 0;
}

void TstTypedEquations::samePictureAs()
{
    QFETCH(QString, typed);
    QFETCH(QString, equivalent);
    QFETCH(int, equivalentLowerCase);
    KwEOptions other = pictureOptions();
    other.LowerCase = equivalentLowerCase;
    const QImage a = picture(typed);
    const QImage b = picture(equivalent, other);
    QVERIFY(!inkBox(a).isEmpty());
    QCOMPARE(a.size(), b.size());
    QVERIFY2(a == b, qPrintable(typed + QLatin1String(" is drawn unlike ") + equivalent));

    // Bold vectors do change the picture, so the comparison above can fail.
    KwEOptions plain = pictureOptions();
    plain.LowerCase = 0;
    QVERIFY(picture(QStringLiteral("3i+4j")) != picture(QStringLiteral("3i+4j"), plain));
}

// Every bar of (1/2)/(3/4) spans the whole fraction: three rows of ink from edge to
// edge, where dropping the inner "/2" would leave two and a loose "/2" beside them.
void TstTypedEquations::nestedFractionsDrawn()
{
    const QImage image = picture(QStringLiteral("(1/2)/(3/4)"));
    KwTest::saveImage(image, QStringLiteral("typed_nested_fractions"));
    const QRect ink = inkBox(image);
    int bars = 0;
    bool inBar = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int inked = 0;
        for (int x = ink.left(); x <= ink.right(); ++x)
            inked += isInk(line[x]) ? 1 : 0;
        const bool full = inked >= ink.width() - 1;
        if (full && !inBar)
            ++bars;
        inBar = full;
    }
    QCOMPARE(bars, 3);
}

// (x\2-x\1)^2 shows its brackets: it is wider than the same terms without them by
// about the width of the pair.
void TstTypedEquations::bracketsOfSubscriptedTermsDrawn()
{
    const QImage withBrackets = picture(QStringLiteral("(x\\2-x\\1)^2"));
    const QImage without = picture(QStringLiteral("x\\2-x\\1^2"));
    const QImage pair = picture(QStringLiteral("()"));
    KwTest::saveImage(withBrackets, QStringLiteral("typed_subscripted_brackets"));
    QVERIFY2(inkBox(withBrackets).width() >= inkBox(without).width() + inkBox(pair).width() / 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(inkBox(withBrackets).width()).arg(inkBox(without).width())));
}

// Row 21 of a matrix is drawn: the picture is taller than that of 20 rows by about
// one row, and the last cell has ink at its place.
void TstTypedEquations::largeMatrixDrawnWhole()
{
    const KwEOptions options = pictureOptions();
    const QImage twenty = picture(typedMatrix(20, 2), options);
    const QImage twentyOne = picture(typedMatrix(21, 2), options);
    KwTest::saveImage(twentyOne, QStringLiteral("typed_matrix_21_rows"));
    const int rowStep = (inkBox(twentyOne).height() - inkBox(twenty).height());
    QVERIFY2(rowStep >= QFontMetrics(options.Font).height() / 2, qPrintable(QString::number(rowStep)));

    KwEquationEngine engine;
    engine.setText(typedMatrix(21, 2), options);
    QImage image = blank(10, 10);
    QPainter p(&image);
    engine.measure(&p, options);
    const KwEToken *matrix = engine.tokens.first()->content().first();
    QVERIFY(matrix->matrixGeometry);
    QCOMPARE(int(matrix->matrixGeometry->rowBaselines.size()), 21);
}

// The lines of the classroom table on one sheet for a person to look at; each line's
// ink stays inside its measured box.
void TstTypedEquations::tableLinesDrawnInTheirBoxes()
{
    const char *const lines[] = {
        "(1/2)/(3/4)=2/3", "1/x^2", "x^2/2+C", "2^x/3", "sqrt x",
        "d=sqrt((x\\2-x\\1)^2+(y\\2-y\\1)^2)", "e^(i pi)+1=0", "sum(i=1,n) i^2",
        "(n,k)=(n!)/(k!(n-k)!)", "3i+4j", "x+i", "ai+bj+dk",
    };
    const KwEOptions options = pictureOptions();
    QImage sheet = blank(700, 2000);
    QPainter p(&sheet);
    int top = 0;
    for (const char *line : lines) {
        const QImage alone = picture(QString::fromUtf8(line), options);
        const QRect box(40, 40, alone.width() - 80, alone.height() - 80);
        const int slack = 4; // italic overhang
        QVERIFY2(box.adjusted(-slack, -slack, slack, slack).contains(inkBox(alone)), line);
        p.drawImage(QPoint(0, top), alone);
        p.setPen(QColor(150, 190, 255));
        p.drawRect(box.translated(0, top));
        top += alone.height() - 40;
    }
    p.end();
    KwTest::saveImage(sheet.copy(0, 0, sheet.width(), qMin(top + 40, sheet.height())),
                      QStringLiteral("typed_table_lines"));
}

KW_TEST_MAIN(TstTypedEquations)
#include "tst_typedequations.moc"
