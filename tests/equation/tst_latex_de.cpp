#include "kwtest.h"
#include "tst_latex_trees.h"

#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/options/kweoptions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs with a German system locale: decimal comma, list separator ';'.
class TstLaTeXGerman : public QObject
{
    Q_OBJECT

private slots:
    void decimalPointAndListSeparator();
};

void TstLaTeXGerman::decimalPointAndListSeparator()
{
    KwETreeBuilder b;
    const KwEOptions o(0);
    const KwETokenList &row = b.row({b.number("3.5"), b.t(TK_LISTSEP, ","), b.number("2")});
    QCOMPARE(KwELaTeXWriter(o).writeList(row), QStringLiteral("3,5;2"));
    QCOMPARE(KwEStarMathWriter(o).writeList(row), QStringLiteral("3,5;2"));
    QCOMPARE(KwEMathMLWriter(o).writeList(row),
             QStringLiteral("<mml:mn>3,5</mml:mn><mml:mo>;</mml:mo><mml:mn>2</mml:mn>"));
}

KW_TEST_MAIN(TstLaTeXGerman)
#include "tst_latex_de.moc"
