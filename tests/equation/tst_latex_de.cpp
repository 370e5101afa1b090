#include "kwtest.h"
#include "tst_latex_trees.h"

#include "kwkatex.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/options/kweoptions.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs with a German system locale: decimal comma, list separator ';'.
class TstLaTeXGerman : public QObject
{
    Q_OBJECT

private slots:
    void decimalPointAndListSeparator();
    void typedNumbersAreWholeNumbers_data();
    void typedNumbersAreWholeNumbers();
};

void TstLaTeXGerman::decimalPointAndListSeparator()
{
    KwETreeBuilder b;
    const KwEOptions o(0);
    const KwETokenList &row = b.row({b.number("3.5"), b.t(TK_LISTSEP, ","), b.number("2")});
    QCOMPARE(KwELaTeXWriter(o).writeList(row), QStringLiteral("3{,}5;2"));
    QCOMPARE(KwEStarMathWriter(o).writeList(row), QStringLiteral("3,5;2"));
    QCOMPARE(KwEMathMLWriter(o).writeList(row),
             QStringLiteral("<mml:mn>3,5</mml:mn><mml:mo>;</mml:mo><mml:mn>2</mml:mn>"));
}

// A number typed with either decimal point is one number here (a '.' between digits has
// no other meaning where the point is a comma), written in every notation with the
// decimal comma: LaTeX braces it, "2{,}5", which KaTeX reads as one number with no
// space after the comma (a bare "2,5" gets the space of punctuation), and MathML keeps
// it in one element, which xmllint reads.
void TstLaTeXGerman::typedNumbersAreWholeNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("mathml");
    QTest::newRow("decimal comma") << "2,5+1" << "2{,}5+1" << "<mml:mn>2,5</mml:mn><mml:mo>+</mml:mo><mml:mn>1</mml:mn>";
    QTest::newRow("decimal point") << "1.5+2" << "1{,}5+2" << "<mml:mn>1,5</mml:mn><mml:mo>+</mml:mo><mml:mn>2</mml:mn>";
    QTest::newRow("both in one line") << "x=1.5+0,25" << "{x}=1{,}5+0{,}25"
                                      << "<mml:mi>x</mml:mi><mml:mo>=</mml:mo><mml:mn>1,5</mml:mn><mml:mo>+</mml:mo><mml:mn>0,25</mml:mn>";
    QTest::newRow("many places") << "3.14159" << "3{,}14159" << "<mml:mn>3,14159</mml:mn>";
    // A point after the last digit is no decimal point.
    QTest::newRow("point at the end") << "x=2." << "{x}=2." << "<mml:mi>x</mml:mi><mml:mo>=</mml:mo><mml:mn>2</mml:mn><mml:mtext>.</mml:mtext>";
}

void TstLaTeXGerman::typedNumbersAreWholeNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, latex);
    QFETCH(QString, mathml);
    KwEquationEngine engine;
    engine.setText(typed, KwEOptions(0));
    const QString writtenLaTeX = KwELaTeXWriter::write(engine);
    QCOMPARE(writtenLaTeX, latex);
    const QString writtenMathML = KwEMathMLWriter::write(engine);
    QVERIFY2(writtenMathML.contains(mathml), qPrintable(writtenMathML));

    if (QFile::exists(QStringLiteral("/usr/bin/xmllint"))) {
        QProcess xmllint;
        xmllint.start(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
        QVERIFY(xmllint.waitForStarted());
        xmllint.write(writtenMathML.toUtf8());
        xmllint.closeWriteChannel();
        QVERIFY(xmllint.waitForFinished(60000));
        QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
    }
    if (!KwTest::hasKaTeX())
        QSKIP("node or KaTeX (libjs-katex) is not installed");
    QString error;
    const QList<KwTest::KaTeXResult> read = KwTest::renderKaTeX({writtenLaTeX}, QStringLiteral("mathml"), &error);
    QVERIFY2(!read.isEmpty() && read.first().accepted, qPrintable(read.isEmpty() ? error : read.first().output));
    // Each decimal comma KaTeX sets is set close: no space after it.
    const QRegularExpression comma(QStringLiteral("<mo separator=\"true\"([^>]*)>,</mo>"));
    for (auto it = comma.globalMatch(read.first().output); it.hasNext();) {
        const QString attributes = it.next().captured(1);
        QVERIFY2(attributes.contains(QStringLiteral("rspace=\"0em\"")), qPrintable(read.first().output));
    }
}

KW_TEST_MAIN(TstLaTeXGerman)
#include "tst_latex_de.moc"
