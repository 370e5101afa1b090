#include "kwkatex.h"
#include "kwtest.h"
#include "kwtestbalance.h"
#include "kwtestglyphs.h"
#include "tst_typedequations_corpus.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/export/kwofficemathwriter.h"
#include "equation/tokens/kwematrixgeometry.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>

// Equations as a teacher types them with the first option set, checked by what the
// reader of each output sees: KaTeX's MathML for the LaTeX, the drawn picture.
class TstTypedEquations : public QObject
{
    Q_OBJECT

private slots:
    void latexOfTypedLines_data();
    void latexOfTypedLines();
    void meaningMatchesReference();
    void largeOperatorEndsWithItsGroup();
    void chargesStandByTheirNumbers_data();
    void chargesStandByTheirNumbers();
    void corpusCompilesWithPdfLaTeX();
    void corpusMathMLWellFormed();
    void largeMatrixWrittenWhole();
    void scriptsAfterSubscripts();
    void randomBracketsAndBarsReadEverywhere();
    void samePictureAs_data();
    void samePictureAs();
    void nestedFractionsDrawn();
    void bracketsOfSubscriptedTermsDrawn();
    void largeMatrixDrawnWhole();
    void tableLinesDrawnInTheirBoxes();
    void typesetClearsAndCentres();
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
    QFont font = options.font();
    font.setPointSize(24);
    options.setFont(font);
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
    engine.layOutAndPaint(&p, 40, 40 + e.height - e.descent, options);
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
    // A large operator last in a bracketed numerator keeps the fraction's denominator.
    QTest::newRow("mean") << "x_=(sum(i=1,n) x\\i)/n"
        << "\\bar{x}={\\frac{\\sum_{{i}=1} ^{{n}} {x}_{{i}}~}{{n}}}";
    QTest::newRow("sum over a sum") << "(sum(i=1,n) i)/(n+1)=n/2"
        << "{\\frac{\\sum_{{i}=1} ^{{n}} {i}~}{{n}+1}}={\\frac{{n}}{2}}";
    QTest::newRow("product over a factorial") << "(product(k=1,n) k)/(n!)=1"
        << "{\\frac{\\prod_{{k}=1} ^{{n}} {k}~}{{n}!}}=1";
    QTest::newRow("integral over a number") << "(int(0,1) x^2)/(2)"
        << "{\\frac{\\int_{{0}} ^{{1}} {x}^{2}~}{2}}";
    QTest::newRow("standard deviation") << "si=sqrt((sum(i=1,n) (x\\i-mu)^2)/N)"
        << "\\sigma={\\sqrt{{\\frac{\\sum_{{i}=1} ^{{n}} {\\left({x}_{{i}}-\\mu \\right)}^{2}~}{{N}}}}}";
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

// Every large operator, and a set operation, last in a bracketed numerator, denominator,
// radicand, exponent or subscript and before what follows the group: the operand ends with
// the group the operator stands in, as KaTeX reads the LaTeX written and the LaTeX of
// what is meant. The blank typed before an operand stays after it (the ~).
void TstTypedEquations::largeOperatorEndsWithItsGroup()
{
    if (!KwTest::hasKaTeX())
        QSKIP("node or KaTeX (libjs-katex) is not installed");
    struct Operator
    {
        const char *typed;
        const char *meant;
    };
    const Operator operators[] = {
        {"sum(i=1,n) i", "\\sum_{i=1}^{n} i~"},
        {"product(k=1,n) k", "\\prod_{k=1}^{n} k~"},
        {"int(0,1) x^2", "\\int_{0}^{1} x^2~"},
        {"int x^2", "\\int x^2~"},
        {"lim(x->0) x", "\\lim_{x\\to0}~x"},
        {"A $or B", "A~\\cup~B"},
    };
    const Operator places[] = {
        {"(%1)/n", "\\frac{%1}{n}"},
        {"(%1)/n+1", "\\frac{%1}{n}+1"},
        {"1/(%1)", "\\frac{1}{%1}"},
        {"sqrt(%1)", "\\sqrt{%1}"},
        {"3root(%1)", "\\sqrt[3]{%1}"},
        {"y^(%1)", "y^{%1}"},
        {"y\\(%1)", "y_{%1}"},
        {"(%1)+1", "\\left(%1\\right)+1"},
    };
    QStringList typed;
    QStringList texts;
    for (const Operator &place : places) {
        for (const Operator &op : operators) {
            typed << QString::fromUtf8(place.typed).arg(QString::fromUtf8(op.typed));
            texts << latexOf(typed.last())
                  << QString::fromUtf8(place.meant).arg(QString::fromUtf8(op.meant));
        }
    }
    QString error;
    const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(texts, QStringLiteral("mathml"), &error);
    QVERIFY2(results.size() == texts.size(), qPrintable(error));
    QStringList faults;
    for (int i = 0; i < results.size(); i += 2) {
        const QString line = typed.at(i / 2) + QLatin1String(" => ") + texts.at(i);
        if (!results.at(i).accepted || !results.at(i + 1).accepted) {
            faults << line + QLatin1String(" refused: ") + results.at(i).output + results.at(i + 1).output;
            continue;
        }
        const QString ours = KwTest::normalizedMathML(results.at(i).output);
        const QString meant = KwTest::normalizedMathML(results.at(i + 1).output);
        if (ours != meant)
            faults << line + QLatin1String("\n  ours  ") + ours + QLatin1String("\n  meant ") + meant;
    }
    for (const QString &fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 lines differ").arg(faults.count())));
}

// A sign that ends a script is a charge: every writer sets it close to its number, and
// the drawing puts it right after it, where an operator of a script stands spaced.
void TstTypedEquations::chargesStandByTheirNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("starMath");
    QTest::addColumn<QString>("sign"); // the MathML of the sign
    // Whether TeX sets the sign as a binary operator: not at the end of its list, nor
    // before a closing bracket.
    QTest::addColumn<bool>("texBinary");
    QTest::newRow("iron(II)") << "Fe^(2+)" << "{F}{e}^{2+}" << "{F}{e}^{2{\"+\"}}"
        << "<mml:mo lspace=\"0em\" rspace=\"0em\">+</mml:mo>" << false;
    QTest::newRow("oxide") << "O^(2-)" << "{O}^{2-}" << "{O}^{2{\"-\"}}"
        << "<mml:mo lspace=\"0em\" rspace=\"0em\">-</mml:mo>" << false;
    QTest::newRow("sodium, a sign alone") << "Na^(+)" << "{N}{a}^{+}" << "{N}{a}^{{\"+\"}}"
        << "<mml:mo lspace=\"0em\" rspace=\"0em\">+</mml:mo>" << false;
    QTest::newRow("a subscript's end") << "x\\(n-)" << "{x}_{{n}-}" << "{x}_{{n}{\"-\"}}"
        << "<mml:mo lspace=\"0em\" rspace=\"0em\">-</mml:mo>" << false;
    QTest::newRow("an operator inside a script") << "x^(n+1)" << "{x}^{{n}+1}" << "{x}^{{n}+1}"
        << "<mml:mo>+</mml:mo>" << true;
    QTest::newRow("inside a bracket of the script") << "x^((2+))" << "{x}^{{\\left(2+ \\right)}}"
        << "{x}^{{left(2+ right)}}" << "<mml:mo>+</mml:mo>" << false;
}

void TstTypedEquations::chargesStandByTheirNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, latex);
    QFETCH(QString, starMath);
    QFETCH(QString, sign);
    QFETCH(bool, texBinary);
    const KwEOptions options = pictureOptions();
    KwEquationEngine engine;
    engine.setText(typed, options);
    QCOMPARE(KwELaTeXWriter::write(engine), latex);
    QCOMPARE(KwEStarMathWriter::write(engine), starMath);
    QVERIFY2(KwEMathMLWriter::write(engine).contains(sign), qPrintable(KwEMathMLWriter::write(engine)));
    const bool charge = sign.contains(QLatin1String("lspace"));

    // TeX sets a last binary sign as an ordinary one, so KaTeX puts no space before it.
    if (KwTest::hasKaTeX()) {
        QString error;
        const QList<KwTest::KaTeXResult> read = KwTest::renderKaTeX({latex}, QStringLiteral("html"), &error);
        QVERIFY2(read.size() == 1 && read.first().accepted, qPrintable(error));
        QCOMPARE(read.first().output.contains(QLatin1String("mbin")), texBinary);
    }

    // Drawn: the gap between the ink before the sign and the sign's own, in the script.
    QImage image = picture(typed, options);
    KwTest::saveImage(image, QStringLiteral("typed-charge-") + KwTest::rowTag());
    const QList<QRect> glyphs = KwTest::glyphBoxes(image);
    QVERIFY(glyphs.size() >= 2);
    // The sign is the rightmost glyph but for a closing bracket after it.
    QList<QRect> byRight = glyphs;
    std::sort(byRight.begin(), byRight.end(), [](const QRect &a, const QRect &b) { return a.right() < b.right(); });
    const int at = typed.endsWith(QLatin1String("))")) ? byRight.size() - 2 : byRight.size() - 1;
    const QRect signBox = byRight.at(at);
    int before = -1;
    for (const QRect &glyph : glyphs) {
        if (glyph.right() < signBox.left())
            before = std::max(before, glyph.right());
    }
    QVERIFY(before >= 0);
    const int gap = signBox.left() - before;
    // At 24 points (32 pixels to the em): a sign spaced as an operator stands a quarter of
    // its doubled width off, some 11 pixels; a charge within its own side bearing.
    if (charge)
        QVERIFY2(gap <= 5, qPrintable(QStringLiteral("gap %1").arg(gap)));
    else
        QVERIFY2(gap >= 8, qPrintable(QStringLiteral("gap %1").arg(gap)));
}

// The LaTeX of the whole corpus and of every symbol keyword in one document, read by
// pdflatex without an error: no raw symbol, no command TeX does not know. The writer's output needs amsmath,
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
    // Every symbol keyword of the first option set between two letters: each comes out
    // as a command, never as the raw character, or as itself with what it needs.
    const KwEOptions options(0);
    QStringList preamble;
    QStringList rawSymbols;
    for (const QString &list : {options.relationList(), options.symbolList(), options.degreeList(),
                                options.markList(), options.numberSetList(), options.extraSymbolList(),
                                options.greekList(), options.circledList()}) {
        const QStringList items = list.split(QLatin1Char(','));
        for (int i = 0; i + 1 < items.size(); i += 2) {
            if (items.at(i).isEmpty())
                continue;
            const QString latex = latexOf(QStringLiteral("a ") + items.at(i) + QStringLiteral(" b"));
            // A symbol without a command stays itself, with the declaration it needs.
            const QStringList needs = KwELaTeXWriter::preambleNeeds(latex);
            for (QString need : needs) {
                // The Zapf Dingbats of pifont are in texlive-fonts-recommended; where they
                // are missing the declaration gives a letter instead.
                if (need.contains(QLatin1String("\\ding"))
                    && QProcess::execute(QStringLiteral("kpsewhich"), {QStringLiteral("pzdr.tfm")}) != 0)
                    need = QStringLiteral("\\DeclareUnicodeCharacter{2717}{x}");
                if (!need.contains(QLatin1String("{cancel}")) && !preamble.contains(need))
                    preamble << need;
            }
            if (needs.isEmpty()
                && std::any_of(latex.cbegin(), latex.cend(), [](QChar c) { return c.unicode() > 127; }))
                rawSymbols << items.at(i) + QStringLiteral(" => ") + latex;
            document += QStringLiteral("\\[") + latex + QStringLiteral("\\]\n");
        }
    }
    QVERIFY2(rawSymbols.isEmpty(), qPrintable(rawSymbols.join(QLatin1Char('\n'))));
    document.replace(QStringLiteral("\\begin{document}\n"),
                     preamble.join(QLatin1Char('\n')) + QStringLiteral("\n\\begin{document}\n"));
    document += QStringLiteral("\\end{document}\n");
    QTemporaryDir dir;
    QFile tex(dir.filePath(QStringLiteral("corpus.tex")));
    QVERIFY(tex.open(QIODevice::WriteOnly));
    tex.write(document.toUtf8());
    tex.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    // The fonts TeX makes on first use (the circled numbers) are kept beside the test
    // program, not in the sandbox's new home, so they are made once.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEXMFVAR"), QCoreApplication::applicationDirPath() + QStringLiteral("/texmf-var"));
    run.setProcessEnvironment(environment);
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

namespace {

// Lines whose power follows a subscript (sequences, coordinates, statistics), with what
// each writer gives and a hand-written LaTeX of the same meaning; scripts is the number
// of bases that carry both.
struct SubSuperLine
{
    const char *typed;
    const char *latex;
    const char *starMath;
    const char *reference;
    int scripts;
};

const SubSuperLine subSuperLines[] = {
    {"x\\(1)2", "{x}_{1}^{2}", "{x}_{1}^{2}", "x_1^2", 1},
    {"a\\(n)2", "{a}_{{n}}^{2}", "{a}_{{n}}^{2}", "a_n^2", 1},
    {"s\\(x)2", "{s}_{{x}}^{2}", "{s}_{{x}}^{2}", "s_x^2", 1},
    {"sqrt(v\\(1)2+v\\(2)2)", "{\\sqrt{{v}_{1}^{2}+{v}_{2}^{2}}}", "{sqrt{{v}_{1}^{2}+{v}_{2}^{2}}}",
     "\\sqrt{v_1^2+v_2^2}", 2},
    {"1/(x\\(1)2)", "{\\frac{1}{{x}_{1}^{2}}}", "{{{1} over {{x}_{1}^{2}}}}", "\\frac{1}{x_1^2}", 1},
    {"(x+1)\\(1)2", "{\\left({x}+1 \\right)}_{1}^{2}", "{left({x}+1 right)}_{1}^{2}",
     "\\left(x+1\\right)_1^2", 1},
};

// xmllint's answer to an XPath expression over the file, or a text starting "error".
QString xpath(const QString &file, const QString &expression)
{
    QProcess run;
    run.start(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--xpath"), expression, file});
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return QStringLiteral("error ") + QString::fromUtf8(run.readAllStandardError());
    return QString::fromUtf8(run.readAllStandardOutput()).trimmed();
}

} // namespace

// A power after a subscript stands on the subscript's base in every writer: LaTeX as
// KaTeX reads the hand-written form and as pdflatex takes it, StarMath as typed by hand,
// MathML and Office Math with one element of both scripts, no script on an empty base,
// each document read by xmllint.
void TstTypedEquations::scriptsAfterSubscripts()
{
    const KwEOptions options(0);
    QStringList katexTexts;
    QString latexDocument;
    const QString mathNamespace = QStringLiteral("http://www.w3.org/1998/Math/MathML");
    const QString officeNamespace = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math");
    QString mathml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lines xmlns:mml=\"%1\">\n")
                         .arg(mathNamespace);
    QString office = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<lines xmlns:m=\"%1\">\n")
                         .arg(officeNamespace);
    int n = 0;
    for (const SubSuperLine &line : subSuperLines) {
        KwEquationEngine engine;
        engine.setText(QString::fromUtf8(line.typed), options);
        const QString latex = KwELaTeXWriter::write(engine);
        QCOMPARE(latex, QString::fromUtf8(line.latex));
        QCOMPARE(KwEStarMathWriter::write(engine), QString::fromUtf8(line.starMath));
        katexTexts << latex << QString::fromUtf8(line.reference);
        latexDocument += QStringLiteral("\\[") + latex + QStringLiteral("\\]\n");
        mathml += QStringLiteral("<line n=\"%1\"><mml:math>%2</mml:math></line>\n").arg(n).arg(KwEMathMLWriter::write(engine));
        office += QStringLiteral("<line n=\"%1\"><m:oMath>%2</m:oMath></line>\n").arg(n).arg(KwOfficeMathWriter::write(engine, 1.0));
        ++n;
    }
    mathml += QStringLiteral("</lines>\n");
    office += QStringLiteral("</lines>\n");

    if (KwTest::hasKaTeX()) {
        QString error;
        const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(katexTexts, QStringLiteral("mathml"), &error);
        QVERIFY2(results.size() == katexTexts.size(), qPrintable(error));
        for (int i = 0; i < results.size(); i += 2) {
            QVERIFY2(results.at(i).accepted, qPrintable(results.at(i).output));
            QVERIFY(results.at(i + 1).accepted);
            const QString ours = KwTest::normalizedMathML(results.at(i).output);
            QVERIFY2(ours.contains(QLatin1String("<msubsup>")), qPrintable(ours));
            QCOMPARE(ours, KwTest::normalizedMathML(results.at(i + 1).output));
        }
    } else {
        qInfo("node or KaTeX (libjs-katex) is not installed: KaTeX's reading not checked");
    }

    QTemporaryDir dir;
    const QString pdflatex = QStringLiteral("/usr/bin/pdflatex");
    if (QFile::exists(pdflatex)) {
        QFile tex(dir.filePath(QStringLiteral("scripts.tex")));
        QVERIFY(tex.open(QIODevice::WriteOnly));
        tex.write(QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n%1"
                                 "\\end{document}\n").arg(latexDocument).toUtf8());
        tex.close();
        QProcess run;
        run.setWorkingDirectory(dir.path());
        run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                             QStringLiteral("scripts.tex")});
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
    } else {
        qInfo("pdflatex is not installed: TeX's reading not checked");
    }

    if (!QFile::exists(QStringLiteral("/usr/bin/xmllint")))
        QSKIP("xmllint (libxml2-utils) is not installed");
    const struct
    {
        const char *name;
        QString text;
        const char *both;     // the element of both scripts
        const char *detached; // a script element whose base is empty
    } documents[] = {
        {"mathml.xml", mathml, "msubsup", "*[local-name()='msup' or local-name()='msub'][not(*[1]/node())]"},
        {"officemath.xml", office, "sSubSup",
         "*[local-name()='sSup' or local-name()='sSub'][not(*[local-name()='e']/node())]"},
    };
    for (const auto &document : documents) {
        QFile file(dir.filePath(QLatin1String(document.name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document.text.toUtf8());
        file.close();
        for (int i = 0; i < n; ++i) {
            const QString line = QStringLiteral("//line[@n='%1']").arg(i);
            QCOMPARE(xpath(file.fileName(), QStringLiteral("count(%1//*[local-name()='%2'])")
                                                .arg(line, QLatin1String(document.both))),
                     QString::number(subSuperLines[i].scripts));
            QCOMPARE(xpath(file.fileName(), QStringLiteral("count(%1//%2)").arg(line, QLatin1String(document.detached))),
                     QStringLiteral("0"));
        }
    }
}

// Lines of random brackets, bars and what stands between them, as a hurried teacher
// types them (unclosed, crossed, doubled): every writer's output is read whole by its
// reader. StarMath and LaTeX never leave a brace or a left-right pair unbalanced,
// KaTeX and pdflatex take every LaTeX, xmllint every MathML and Office Math document.
void TstTypedEquations::randomBracketsAndBarsReadEverywhere()
{
    const char *const pieces[] = {"(", ")", "[", "]", "{", "}", "|", "|", "||", "[|", "|]", "#",
                                  "a", "x", "2", "P", "+", "-", "=", ">", "/", "^", "\\", " ",
                                  ",", "$and", "sqrt", "1/2"};
    QRandomGenerator random(130);
    QStringList lines;
    for (int i = 0; i < 250; ++i) {
        QString line;
        const int length = 1 + int(random.bounded(14));
        for (int j = 0; j < length; ++j)
            line += QString::fromLatin1(pieces[random.bounded(int(std::size(pieces)))]);
        lines << line;
    }
    const KwEOptions options(0);
    QStringList latexTexts;
    QString latexDocument;
    QString mathml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<lines xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">\n");
    // Office Math goes out in HTML, where a blank is "&nbsp;".
    QString office = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<!DOCTYPE lines [<!ENTITY nbsp \"&#160;\">]>\n<lines xmlns:m="
                                    "\"http://schemas.openxmlformats.org/officeDocument/2006/math\">\n");
    for (const QString &line : qAsConst(lines)) {
        KwEquationEngine engine;
        engine.setText(line, options);
        const QString starMath = KwEStarMathWriter::write(engine);
        const QString latex = KwELaTeXWriter::write(engine);
        QVERIFY2(KwTest::starMathBalanceFault(starMath).isEmpty(),
                 qPrintable(line + QLatin1String(" => ") + starMath + QLatin1String(": ")
                            + KwTest::starMathBalanceFault(starMath)));
        QVERIFY2(KwTest::latexBalanceFault(latex).isEmpty(),
                 qPrintable(line + QLatin1String(" => ") + latex + QLatin1String(": ")
                            + KwTest::latexBalanceFault(latex)));
        latexTexts << latex;
        latexDocument += QStringLiteral("\\[") + latex + QStringLiteral("\\]\n");
        mathml += QStringLiteral("<mml:math>") + KwEMathMLWriter::write(engine) + QStringLiteral("</mml:math>\n");
        office += QStringLiteral("<m:oMath>") + KwOfficeMathWriter::write(engine, 1.0) + QStringLiteral("</m:oMath>\n");
    }
    mathml += QStringLiteral("</lines>\n");
    office += QStringLiteral("</lines>\n");

    if (KwTest::hasKaTeX()) {
        QString error;
        const QList<KwTest::KaTeXResult> results = KwTest::renderKaTeX(latexTexts, QStringLiteral("html"), &error);
        QVERIFY2(results.size() == latexTexts.size(), qPrintable(error));
        for (int i = 0; i < results.size(); ++i)
            QVERIFY2(results.at(i).accepted, qPrintable(lines.at(i) + QLatin1String(" => ") + latexTexts.at(i)
                                                        + QLatin1String(": ") + results.at(i).output));
    } else {
        qInfo("node or KaTeX (libjs-katex) is not installed: KaTeX's reading not checked");
    }
    QTemporaryDir dir;
    const QString pdflatex = QStringLiteral("/usr/bin/pdflatex");
    if (QFile::exists(pdflatex)) {
        QFile tex(dir.filePath(QStringLiteral("random.tex")));
        QVERIFY(tex.open(QIODevice::WriteOnly));
        tex.write(QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath,amssymb}\n\\begin{document}\n%1"
                                 "\\end{document}\n").arg(latexDocument).toUtf8());
        tex.close();
        QProcess run;
        run.setWorkingDirectory(dir.path());
        run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                             QStringLiteral("random.tex")});
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().right(2000).constData());
    } else {
        qInfo("pdflatex is not installed: TeX's reading not checked");
    }
    const QString xmllint = QStringLiteral("/usr/bin/xmllint");
    if (!QFile::exists(xmllint))
        QSKIP("xmllint (libxml2-utils) is not installed");
    for (const auto &[name, text] : {std::pair{"mathml.xml", mathml}, std::pair{"officemath.xml", office}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QProcess run;
        run.start(xmllint, {QStringLiteral("--noout"), file.fileName()});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().left(2000).constData());
    }
}

void TstTypedEquations::largeMatrixWrittenWhole()
{
    const KwEOptions options(0);
    KwEquationEngine engine;
    engine.setText(typedMatrix(21, 2), options);
    const KwEToken *matrix = engine.tokens().first()->content().first();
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
    other.setLowerCase(equivalentLowerCase);
    const QImage a = picture(typed);
    const QImage b = picture(equivalent, other);
    QVERIFY(!inkBox(a).isEmpty());
    QCOMPARE(a.size(), b.size());
    QVERIFY2(a == b, qPrintable(typed + QLatin1String(" is drawn unlike ") + equivalent));

    // Bold vectors do change the picture, so the comparison above can fail.
    KwEOptions plain = pictureOptions();
    plain.setLowerCase(0);
    QVERIFY(picture(QStringLiteral("3i+4j")) != picture(QStringLiteral("3i+4j"), plain));
}

// (1/2)/(3/4) shows three bars: the main one spans the whole fraction and reaches past
// the two it holds on both sides, so a reader tells which is which; dropping the inner
// "/2" would leave one inner bar and a loose "/2" beside them.
void TstTypedEquations::nestedFractionsDrawn()
{
    const QImage image = picture(QStringLiteral("(1/2)/(3/4)"));
    KwTest::saveImage(image, QStringLiteral("typed_nested_fractions"));
    const QRect ink = inkBox(image);
    // The longest horizontal run of ink of each row, and where it starts.
    QVector<int> run(ink.bottom() + 1, 0);
    QVector<int> runStart(ink.bottom() + 1, 0);
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int length = 0;
        for (int x = ink.left(); x <= ink.right(); ++x) {
            length = isInk(line[x]) ? length + 1 : 0;
            if (length > run[y]) {
                run[y] = length;
                runStart[y] = x - length + 1;
            }
        }
    }
    auto bands = [&](auto isBar) {
        QList<int> found;
        bool inBar = false;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            const bool bar = isBar(y);
            if (bar && !inBar)
                found << y;
            inBar = bar;
        }
        return found;
    };
    const auto full = [&](int y) { return run[y] >= ink.width() - 1; };
    const QList<int> main = bands(full);
    QCOMPARE(main.size(), 1);
    int inner = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        if (!full(y))
            inner = std::max(inner, run[y]);
    }
    const QList<int> held = bands([&](int y) { return !full(y) && run[y] >= 0.9 * inner; });
    QCOMPARE(held.size(), 2);
    QVERIFY(held.first() < main.first() && main.first() < held.last());
    for (int y : held) {
        const int left = runStart[y] - ink.left();
        const int right = ink.right() - (runStart[y] + run[y] - 1);
        QVERIFY2(left >= 2 && right >= 2 && std::abs(left - right) <= 2,
                 qPrintable(QStringLiteral("inner bar %1 from the left, %2 from the right").arg(left).arg(right)));
    }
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
    QVERIFY2(rowStep >= QFontMetrics(options.font()).height() / 2, qPrintable(QString::number(rowStep)));

    KwEquationEngine engine;
    engine.setText(typedMatrix(21, 2), options);
    QImage image = blank(10, 10);
    QPainter p(&image);
    engine.measure(&p, options);
    const KwEToken *matrix = engine.tokens().first()->content().first();
    QVERIFY(matrix->matrixGeometry());
    QCOMPARE(int(matrix->matrixGeometry()->rowBaselines.size()), 21);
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

namespace {

// An equation drawn as picture() draws it, with its engine kept and the boxes its tokens
// were painted in.
struct Drawn
{
    explicit Drawn(const QString &typed)
    {
        const KwEOptions options = pictureOptions();
        engine.setText(typed, options);
        QImage probe = blank(10, 10);
        {
            QPainter p(&probe);
            extent = engine.measure(&p, options);
        }
        image = blank(extent.width + 80, extent.height + 80);
        QPainter p(&image);
        KwEOptions drawing = options;
        engine.layOutAndPaint(&p, 40, 40 + extent.height - extent.descent, drawing, &placed);
    }
    // The box a token was drawn in (where it was placed holds the baseline as top).
    QRect box(const KwEToken *t) const
    {
        const QRect at = placed.value(t);
        return QRect(at.x(), at.y() + t->extent().descent - t->extent().height,
                     t->extent().width, t->extent().height);
    }
    // Rows of the area that hold ink, top to bottom.
    QVector<int> inkRows(const QRect &area) const
    {
        QVector<int> rows;
        const QRect a = area.intersected(image.rect());
        for (int y = a.top(); y <= a.bottom(); ++y) {
            for (int x = a.left(); x <= a.right(); ++x) {
                if (isInk(image.pixel(x, y))) {
                    rows << y;
                    break;
                }
            }
        }
        return rows;
    }
    // The middle of the ink of an area, in pixel rows.
    double inkMiddle(const QRect &area) const
    {
        const QVector<int> rows = inkRows(area);
        return rows.isEmpty() ? -1 : (rows.first() + rows.last()) / 2.0;
    }
    const KwEToken *find(int kind) const { return find(engine.tokens(), kind); }
    static const KwEToken *find(const KwETokenList &row, int kind)
    {
        for (const KwEToken *t : row) {
            if (t->kind() == kind)
                return t;
            for (int r = 0; r < 3; ++r) {
                if (const KwEToken *inner = find(t->row(r), kind))
                    return inner;
            }
        }
        return nullptr;
    }
    KwEquationEngine engine;
    KwEExtent extent;
    QImage image;
    QHash<const KwEToken *, QRect> placed;
};

// KaTeX's own layout of an equation, in em above the baseline: the middle of its first
// relation sign, of the main bar of its first fraction and of its first \left...\right
// group (NaN where there is none). Read from KaTeX's box tree under node, as no browser
// here turns its HTML into ink.
struct KaTeXGeometry
{
    double relation = qQNaN();
    double bar = qQNaN();
    double group = qQNaN();
};

const char katexGeometryScript[] = R"(
const katex = require(process.argv[1]);
const em = v => v ? parseFloat(v) : 0;
function find(node, cls) {
  if (!node) return null;
  if (node.classes && node.classes.includes(cls)) return node;
  for (const c of node.children || []) { const f = find(c, cls); if (f) return f; }
  return null;
}
function barMiddle(mfrac) {
  let r = null;
  (function walk(n) {
    if (r !== null || !n) return;
    for (const c of n.children || []) {
      const k = c.children || [];
      if (c.style && c.style.top && k.length == 2 && k[1].classes && k[1].classes.includes('frac-line')) {
        r = -em(c.style.top) - em(k[0].style.height) + em(k[1].style.borderBottomWidth) / 2;
        return;
      }
    }
    for (const c of n.children || []) if (!(c.classes && c.classes.includes('mfrac'))) walk(c);
  })(mfrac);
  return r;
}
const out = [];
for (const tex of process.argv.slice(2)) {
  const tree = katex.__renderToDomTree(tex, {});
  const rel = find(tree, 'mrel'), frac = find(tree, 'mfrac'), inner = find(tree, 'minner');
  out.push([rel ? (rel.height - rel.depth) / 2 : null, frac ? barMiddle(frac) : null,
            inner ? (inner.height - inner.depth) / 2 : null]);
}
console.log(JSON.stringify(out));
)";

QList<KaTeXGeometry> katexGeometry(const QStringList &latex)
{
    QProcess node;
    node.start(QStringLiteral("/usr/bin/node"),
               QStringList {QStringLiteral("-e"), QString::fromLatin1(katexGeometryScript),
                            QStringLiteral("/usr/share/javascript/katex/katex.js")} + latex);
    QList<KaTeXGeometry> result;
    if (!node.waitForFinished(60000) || node.exitCode() != 0)
        return result;
    const QJsonArray rows = QJsonDocument::fromJson(node.readAllStandardOutput()).array();
    for (const QJsonValue &row : rows) {
        const QJsonArray a = row.toArray();
        KaTeXGeometry g;
        g.relation = a.at(0).isDouble() ? a.at(0).toDouble() : qQNaN();
        g.bar = a.at(1).isDouble() ? a.at(1).toDouble() : qQNaN();
        g.group = a.at(2).isDouble() ? a.at(2).toDouble() : qQNaN();
        result << g;
    }
    return result;
}

// The width KaTeX's style sheet gives the null delimiter it puts before a fraction,
// which is what separates 2 from 1/2 in 2\frac12 (em; 0 when it cannot be read).
double katexNullDelimiter()
{
    QFile css(QStringLiteral("/usr/share/javascript/katex/katex.css"));
    if (!css.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression rule(QStringLiteral("\\.nulldelimiter\\s*\\{[^}]*width:\\s*([0-9.]+)em"));
    const QRegularExpressionMatch m = rule.match(QString::fromUtf8(css.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// Bands of consecutive ink rows.
int bands(const QVector<int> &rows)
{
    int n = 0;
    for (int i = 0; i < rows.size(); ++i)
        n += i == 0 || rows.at(i) != rows.at(i - 1) + 1 ? 1 : 0;
    return n;
}

}

// Where the layout's pixel rules left ink touching or off the axis (checked by the rule
// KaTeX's layout follows, as no browser gives its ink boxes here): a vector's arrow
// clears its letters, a mixed number's fraction clears the whole number, the main bar of
// a fraction of fractions and the middle of a matrix sit on the axis of "=", and the two
// braces of a column in braces match.
void TstTypedEquations::typesetClearsAndCentres()
{
    const int em = QFontMetrics(pictureOptions().font()).height();
    {
        Drawn d(QStringLiteral("AB+BC=AC"));
        KwTest::saveImage(d.image, QStringLiteral("typed_vector_arrows"));
        const KwEToken *vector = d.find(TK_VECTOR);
        QVERIFY(vector);
        // An arrow, a blank row, the letters.
        QCOMPARE(bands(d.inkRows(d.box(vector))), 2);
        const QRect vb = d.box(vector);
        const QRect ink = KwTest::inkBox(d.image, vb.adjusted(-2, -em, 2, em));
        QVERIFY2(vb.adjusted(-1, -1, 1, 1).contains(ink),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 ink %5,%6 %7x%8").arg(vb.x()).arg(vb.y()).arg(vb.width()).arg(vb.height())
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    }
    {
        Drawn d(QStringLiteral("3i+4j+5k"));
        const KwEToken *k = nullptr;
        for (const KwEToken *t : d.engine.tokens()) {
            if (t->kind() == TK_BOLDVECTOR && t->text() == QLatin1String("k"))
                k = t;
        }
        QVERIFY(k);
        QCOMPARE(bands(d.inkRows(d.box(k))), 2);
    }
    {
        Drawn d(QStringLiteral("2 1/2"));
        KwTest::saveImage(d.image, QStringLiteral("typed_mixed_number"));
        const KwEToken *whole = d.find(TK_NUMBER);
        const KwEToken *fraction = d.find(TK_SMALLFRACTION);
        QVERIFY(whole && fraction);
        const QRect wholeInk = KwTest::inkBox(d.image, d.box(whole));
        const QRect fractionInk = KwTest::inkBox(d.image, d.box(fraction));
        QVERIFY2(fractionInk.left() - wholeInk.right() - 1 >= qMax(2, em / 12),
                 qPrintable(QStringLiteral("%1 to %2").arg(wholeInk.right()).arg(fractionInk.left())));
        // At least most of the null delimiter KaTeX puts between them (2\frac12).
        const double gap = (fractionInk.left() - wholeInk.right() - 1) / double(QFontInfo(pictureOptions().font()).pixelSize());
        const double katexGap = katexNullDelimiter();
        QVERIFY2(katexGap == 0 || gap >= 0.75 * katexGap,
                 qPrintable(QStringLiteral("gap %1 em, KaTeX's %2 em").arg(gap).arg(katexGap)));
        qInfo("mixed number gap %.3f em, KaTeX's %.3f em", gap, katexGap);
    }
    // KaTeX's layout of the same equations: the bar and the group middle against the
    // middle of "=", in em.
    const QStringList katexTexts = {QStringLiteral("x=\\frac{\\frac12}{\\frac34}"), QStringLiteral("x=\\frac{a}{b}"),
                                    QStringLiteral("A=\\left(\\begin{matrix}1&3\\\\2&4\\end{matrix}\\right)"),
                                    QStringLiteral("x=\\left(\\begin{matrix}1\\\\2\\\\3\\end{matrix}\\right)")};
    const QList<KaTeXGeometry> katex = KwTest::hasKaTeX() ? katexGeometry(katexTexts) : QList<KaTeXGeometry>();
    if (KwTest::hasKaTeX())
        QCOMPARE(katex.size(), katexTexts.size());
    const double emPixels = QFontInfo(pictureOptions().font()).pixelSize();
    // Our offset below the axis of "=" in em (pixel rows grow downwards), against KaTeX's.
    auto likeKaTeX = [&](int i, double ours, double katexMiddle, double tolerance) {
        if (katex.isEmpty())
            return true;
        const double theirs = katex.at(i).relation - katexMiddle;
        return std::abs(ours / emPixels - theirs) <= tolerance;
    };
    int row = 0;
    for (const char *typed : {"x=(1/2)/(3/4)", "x=a/b"}) {
        Drawn d(QString::fromUtf8(typed));
        KwTest::saveImage(d.image, QStringLiteral("typed_fraction_axis"));
        const KwEToken *equals = d.find(TK_EQUALS);
        const KwEToken *fraction = d.find(TK_FRACTION);
        QVERIFY(equals && fraction);
        const double axis = d.inkMiddle(d.box(equals));
        // The main bar: the ink between the numerator and the denominator.
        const QRect f = d.box(fraction);
        const int numeratorBottom = d.box(fraction->numerator().last()).bottom();
        const int denominatorTop = d.box(fraction->denominator().first()).top();
        const QVector<int> rows = d.inkRows(QRect(f.left(), numeratorBottom, f.width(),
                                                  denominatorTop - numeratorBottom + 1));
        QVERIFY(!rows.isEmpty());
        // The bar may touch a neighbouring box's last row; its own rows are the longest run.
        const double bar = (rows.first() + rows.last()) / 2.0;
        QVERIFY2(std::abs(bar - axis) <= 1.5, qPrintable(QStringLiteral("%1: bar %2, axis %3").arg(typed).arg(bar).arg(axis)));
        QVERIFY2(likeKaTeX(row, bar - axis, katex.value(row).bar, 0.05),
                 qPrintable(QStringLiteral("%1: bar %2 em off the axis, KaTeX's %3")
                                .arg(typed).arg((bar - axis) / emPixels).arg(katex.value(row).relation - katex.value(row).bar)));
        ++row;
    }
    for (const char *typed : {"A=(1,2 3,4)", "x=(1,2,3)"}) {
        Drawn d(QString::fromUtf8(typed));
        KwTest::saveImage(d.image, QStringLiteral("typed_matrix_axis"));
        const KwEToken *equals = d.find(TK_EQUALS);
        const KwEToken *matrix = d.find(TK_BRACKETMATRIX);
        if (!matrix)
            matrix = d.find(TK_MATRIX);
        QVERIFY(equals && matrix);
        const double axis = d.inkMiddle(d.box(equals));
        const double middle = d.inkMiddle(d.box(matrix));
        QVERIFY2(std::abs(middle - axis) <= 2, qPrintable(QStringLiteral("%1: middle %2, axis %3").arg(typed).arg(middle).arg(axis)));
        QVERIFY2(likeKaTeX(row, middle - axis, katex.value(row).group, 0.07),
                 qPrintable(QStringLiteral("%1: middle %2 em off the axis, KaTeX's %3")
                                .arg(typed).arg((middle - axis) / emPixels).arg(katex.value(row).relation - katex.value(row).group)));
        ++row;
    }
    {
        Drawn d(QStringLiteral("{1,2,3}"));
        KwTest::saveImage(d.image, QStringLiteral("typed_set_braces"));
        const KwEToken *group = d.engine.tokens().first();
        QCOMPARE(group->text(), QStringLiteral("{,}"));
        const QRect g = d.box(group);
        const QRect c = d.box(group->content().first());
        const QRect left = KwTest::inkBox(d.image, QRect(g.left() - 4, g.top() - em, c.left() - g.left() + 4, g.height() + 2 * em));
        const QRect right = KwTest::inkBox(d.image, QRect(c.right() + 1, g.top() - em, g.right() - c.right() + 4, g.height() + 2 * em));
        QVERIFY(!left.isEmpty() && !right.isEmpty());
        QVERIFY2(std::abs(left.top() - right.top()) <= 1 && std::abs(left.bottom() - right.bottom()) <= 1
                     && std::abs(left.width() - right.width()) <= 1,
                 qPrintable(QStringLiteral("left %1,%2 %3x%4, right %5,%6 %7x%8")
                                .arg(left.x()).arg(left.y()).arg(left.width()).arg(left.height())
                                .arg(right.x()).arg(right.y()).arg(right.width()).arg(right.height())));
    }
}

KW_TEST_MAIN(TstTypedEquations)
#include "tst_typedequations.moc"
