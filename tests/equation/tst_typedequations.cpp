#include "kwkatex.h"
#include "kwtest.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/tokens/kwematrixgeometry.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"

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
    void largeMatrixWrittenWhole();
    void samePictureAs_data();
    void samePictureAs();
    void nestedFractionsDrawn();
    void bracketsOfSubscriptedTermsDrawn();
    void largeMatrixDrawnWhole();
    void tableLinesDrawnInTheirBoxes();
};

namespace {

struct CorpusLine
{
    const char *typed;
    const char *reference; // hand-written LaTeX of the meaning
    const char *whyNot = nullptr; // set where the line cannot match
};

// Algebra, fractions, trigonometry, calculus, statistics, vectors and matrices. The
// references write brackets as \left...\right and a typed blank as ~, as the writer
// does, since KaTeX gives those their own MathML; they differ in everything else the
// writer adds (braces, \operatorname, spacing of limits). The blank typed before the
// operand of a large operator stays in the row after the operand, hence the ~ there.
const CorpusLine corpus[] = {
    {"x^2+3x-4=0", "x^2+3x-4=0"},
    {"(x+3)(x-2)=0", "\\left(x+3\\right)\\left(x-2\\right)=0"},
    {"x=(-b+-sqrt(b^2-4ac))/2a", "x=\\frac{-b\\pm\\sqrt{b^2-4ac}}{2a}"},
    {"y=mx+c", "y=mx+c"},
    {"2(x+1)=3x-5", "2\\left(x+1\\right)=3x-5"},
    {"(a+b)^2=a^2+2ab+b^2", "\\left(a+b\\right)^2=a^2+2ab+b^2"},
    {"x^2-9=(x-3)(x+3)", "x^2-9=\\left(x-3\\right)\\left(x+3\\right)"},
    {"|x-3|<5", "\\left|x-3\\right|<5"},
    {"x^(a+b)=x^a x^b", "x^{a+b}=x^a~x^b"},
    {"x^2y", "x^{2y}"},
    {"(1/2)/(3/4)=2/3", "\\frac{\\frac12}{\\frac34}=\\frac23"},
    {"1/x^2", "\\frac{1}{x^2}"},
    {"x^2/2+C", "\\frac{x^2}{2}+C"},
    {"2^x/3", "\\frac{2^x}{3}"},
    {"a/b/c", "\\frac{a}{\\frac{b}{c}}"},
    {"(x+1)/(x-1)", "\\frac{x+1}{x-1}"},
    {"1/2+1/3=5/6", "\\frac12+\\frac13=\\frac56"},
    {"2x/3y", "\\frac{2x}{3y}"},
    {"1/(x+1)^2", "\\frac{1}{\\left(x+1\\right)^2}"},
    {"(x+1)^2/4", "\\frac{\\left(x+1\\right)^2}{4}"},
    {"3x^2/2x", "\\frac{3x^2}{2x}"},
    {"sqrt x", "\\sqrt{x}"},
    {"sqrt (x+1)", "\\sqrt{x+1}"},
    {"3root8=2", "\\sqrt[3]{8}=2"},
    {"3root x", "\\sqrt[3]{x}"},
    {"d=sqrt((x\\2-x\\1)^2+(y\\2-y\\1)^2)",
     "d=\\sqrt{\\left(x_2-x_1\\right)^2+\\left(y_2-y_1\\right)^2}"},
    {"(x\\1)^2", "{x_1}^2"},
    {"sin^2 x+cos^2 x=1", "\\operatorname{sin}^2~x+\\operatorname{cos}^2~x=1"},
    {"sin(2x)=2sinx cosx", "\\operatorname{sin}\\left(2x\\right)=2\\operatorname{sin}x~\\operatorname{cos}x"},
    {"tan x=(sin x)/(cos x)", "\\operatorname{tan}~x=\\frac{\\operatorname{sin}~x}{\\operatorname{cos}~x}"},
    {"a^2=b^2+c^2-2bc cosA", "a^2=b^2+c^2-2bc~\\operatorname{cos}A"},
    {"e^(i pi)+1=0", "e^{i~\\pi}+1=0"},
    {"int x^2 dx=x^3/3+C", "\\int x^2~dx=\\frac{x^3}{3}+C"},
    {"int(0,1) x^2 dx=1/3", "\\int_{0}^{1} x^2~dx=\\frac13"},
    {"dy/dx=2x+3", "\\frac{dy}{dx}=2x+3"},
    {"d/dx x^3=3x^2", "\\frac{d}{dx}~x^3=3x^2"},
    {"lim(x->inf) (1+1/x)^x=e", "\\lim_{x\\to\\infty}~\\left(1+\\frac1x\\right)^x=e"},
    {"sum(i=1,n) i^2", "\\sum_{i=1}^{n} i^2~"},
    {"sum(i=1,n) i=(n(n+1))/2", "\\sum_{i=1}^{n} i=\\frac{n\\left(n+1\\right)}{2}~"},
    {"(n,k)=(n!)/(k!(n-k)!)", "\\left(\\begin{matrix}n\\\\k\\end{matrix}\\right)=\\frac{n!}{k!\\left(n-k\\right)!}"},
    {"5C2=10", "^{5}\\textrm{C}_{2}=10"},
    {"z=(x-mu)/s", "z=\\frac{x-\\mu}{s}"},
    {"x_ =(sum x)/n", "\\bar{x}~=\\frac{\\sum x~}{n}"},
    {"3i+4j", "3\\mathbf{\\vec{i}}+4\\mathbf{\\vec{j}}"},
    {"ai+bj+dk", "\\mathbf{\\vec{a}}\\mathbf{\\vec{i}}+\\mathbf{\\vec{b}}\\mathbf{\\vec{j}}+\\mathbf{\\vec{d}}\\mathbf{\\vec{k}}"},
    {"ai+bj+ck", "\\mathbf{\\vec{a}}\\mathbf{\\vec{i}}+\\mathbf{\\vec{b}}\\mathbf{\\vec{j}}+\\mathbf{\\vec{c}}\\mathbf{\\vec{k}}",
     "\"ck\" is the keyword of the tick mark in the first option set's mark list"},
    {"x+i", "x+i"},
    {"|3i+4j|=5", "\\left|3\\mathbf{\\vec{i}}+4\\mathbf{\\vec{j}}\\right|=5"},
    {"AB+BC=AC", "\\vec{AB}+\\vec{BC}=\\vec{AC}"},
    {"(1,2 3,4)", "\\left(\\begin{matrix}1&3\\\\2&4\\end{matrix}\\right)"},
    {"(a,b,c)", "\\left(\\begin{matrix}a\\\\b\\\\c\\end{matrix}\\right)"},
    {"(i,j)", "\\left(\\begin{matrix}i\\\\j\\end{matrix}\\right)"},
};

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
    QTest::newRow("sum index") << "sum(i=1,n) i^2" << "\\sum_{{i}={1}} ^{{{n}}} {i}^{2}~";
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
