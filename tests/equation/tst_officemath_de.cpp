/*
 * Writes small hand-built rows and checks which parts of the markup follow the system locale:
 * number text and the list separator do, the font size in the style attribute does not.
 */
#include "kwtest.h"
#include "tst_latex_trees.h"
#include "tst_officemath_markup.h"

#include "equation/engine/kwtextstyle.h"
#include "equation/export/kwofficemathwriter.h"
#include "equation/options/kweoptions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Runs with a German locale: numbers take the system decimal comma, style sheets
// keep the full stop.
class TstOfficeMathDe : public QObject
{
    Q_OBJECT

private slots:
    void decimalCommaAndListSeparator();
    void fontSizeKeepsFullStop();
};

void TstOfficeMathDe::decimalCommaAndListSeparator()
{
    KwETreeBuilder b;
    const KwEOptions options(0);
    const KwOfficeMathWriter writer(options, {}, 1.0);
    QCOMPARE(writer.writeList(b.row({b.number("3.5")})), QStringLiteral("<m:r>3,5</m:r>"));
    // A comma given as list separator comes out as a semicolon, since the comma already marks
    // decimals.
    QCOMPARE(writer.writeList(b.row({b.t(TK_LISTSEP, ",")})), QStringLiteral("<m:r>;</m:r>"));
}

void TstOfficeMathDe::fontSizeKeepsFullStop()
{
    KwETreeBuilder b;
    QFont font(QStringLiteral("Arial"));
    // The size must be fractional; a whole number would show no decimal sign to check.
    font.setPointSizeF(10.5);
    KwEToken *x = b.letters("x");
    x->setPieceIndex(0);
    const QString markup =
        KwOfficeMathWriter(KwEOptions(0), {KwTextStyle{font, Qt::black}}, 1.0).writeList(b.row({x}));
    QVERIFY2(markup.contains(QStringLiteral("font-size:10.5pt;")), qPrintable(markup));
    QVERIFY(KwOfficeMathMarkup::check(markup).isEmpty());
}

KW_TEST_MAIN(TstOfficeMathDe)
#include "tst_officemath_de.moc"
