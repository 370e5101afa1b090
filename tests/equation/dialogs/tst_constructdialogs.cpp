/*
 * Drives the dialogs that build equation text as a user would: shows each one, types into its
 * fields, presses OK, and compares the resulting string with the one expected. The helpers type()
 * and acceptWith() carry that path. In most cases the test hands the field texts to a
 * KwEConstructText function itself, so dialog and text builder are checked together. Other tests
 * cover titles, Escape, the Tab order and the painted previews, where inkBox() finds the dark
 * pixels in an image. Each test builds its own dialogs, so no state passes from one to the next.
 */
#include "equation/dialogs/construct/kweboundswizard.h"
#include "equation/dialogs/construct/kwecolumnvectorwizard.h"
#include "equation/dialogs/construct/kwecombpermwizard.h"
#include "equation/dialogs/construct/kweconstructtext.h"
#include "equation/dialogs/construct/kwederivativeatpointwizard.h"
#include "equation/dialogs/construct/kweintegralwizard.h"
#include "equation/dialogs/construct/kwelimitwizard.h"
#include "equation/dialogs/construct/kwematrixwizard.h"
#include "equation/dialogs/construct/kwepdfwizard.h"
#include "equation/dialogs/construct/kwerootwizard.h"
#include "equation/dialogs/construct/kwescientificnotationwizard.h"
#include "equation/dialogs/construct/kwesummationwizard.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace KwEConstructText;

namespace {
// Replaces a field's content by real key events, so that whatever the field does with typed input
// takes part. Selecting everything first makes the first key overwrite a preset text; an empty
// text sends no key and leaves the field as it was.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Shows the dialog, lets fill() type into it, presses OK and reports whether it closed
// as accepted.
bool acceptWith(QDialog &dialog, const std::function<void()> &fill)
{
    // Shown with show(), not exec(), so that control returns here and fill() can run while the
    // dialog is open.
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    fill();
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // OK has to be the only button: a dialog that gained a second one, such as Cancel, fails here.
    if (!box || box->buttons().size() != 1 || !box->button(QDialogButtonBox::Ok))
        return false;
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // The result is read after the dialog has closed, which works because the caller owns the
    // dialog and closing it only hides it.
    return dialog.result() == QDialog::Accepted && !dialog.isVisible();
}

// Bounding box of the dark pixels inside area.
QRect inkBox(const QImage &image, const QRect &area)
{
    // Starts as a null rectangle, and uniting a null rectangle with a pixel gives just that pixel.
    // With no dark pixel, or an empty area, the result therefore stays empty, which callers test
    // for. The area has to lie inside the image, since pixel() is called without a bounds check.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // qGray() ignores alpha, so a fully transparent black pixel counts as ink too; images
            // have to have an opaque background before they come here.
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
}

class TstConstructDialogs : public QObject
{
    Q_OBJECT
private slots:
    void okText_data()
    {
        // okText() fetches these columns by name and as QString. The kind picks the dialog and
        // what is typed; several rows share a kind and differ only in the separator.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bounds") << "bounds" << "," << "[x]0,2";
        QTest::newRow("column vector") << "vector" << "," << "((5),(6)  )";
        QTest::newRow("column vector, equation program") << "vector" << "&" << "((5)&(6)  )";
        QTest::newRow("combination") << "combination" << "," << "4C2";
        QTest::newRow("permutation") << "permutation" << "," << "4P2";
        // The test types no point, so the text after the @ comes out with nothing behind "x=".
        QTest::newRow("derivative at preset point") << "derivative" << "," << "d/dx x^2 @(x=)";
        QTest::newRow("integral") << "integral" << "," << "int(a,b)";
        QTest::newRow("limit") << "limit" << "," << "lim(x->0)";
        // Cells are typed by column but written by row: cell(0,0)=1, cell(0,1)=2, cell(1,0)=3 and
        // cell(1,1)=4 give first 1 and 3, then 2 and 4. The first index is thus the column.
        QTest::newRow("matrix") << "matrix" << "," << "[(1),(3)  (2),(4)  ]";
        QTest::newRow("matrix, equation program") << "matrix" << "&" << "[(1)&(3)  (2)&(4)  ]";
        // Only the second cell of the first row is filled. The separator in front of (7) keeps the
        // empty first place, so that 7 stays in its column.
        QTest::newRow("matrix only c10") << "matrixC10" << "," << "[,(7)  ]";
        QTest::newRow("matrix empty") << "matrixEmpty" << "," << "[]";
        // Both functions come first, then both domains in the same order, so x belongs to x>0 and
        // -x to x<=0.
        QTest::newRow("piecewise") << "piecewise" << "," << "{  (x),(-x)  (x>0),(x<=0)  #";
        QTest::newRow("root") << "root" << "," << "(3)root(x)";
        // The selected number 1500 is 1.5 times 10 to the power 3. In the next row a typed
        // mantissa and exponent win over that same 1500.
        QTest::newRow("scientific from selection") << "scientificSelection" << "," << "1.5E3";
        QTest::newRow("scientific mantissa") << "scientificMantissa" << "," << "2.3E3";
        QTest::newRow("scientific nothing") << "scientificEmpty" << "," << "1.2E5";
        // Nothing is typed for the sum and the product, so the limits are those the dialog opens
        // with.
        QTest::newRow("sum unchanged") << "sum" << "," << "sigma(i=1,10)";
        QTest::newRow("product unchanged") << "product" << "," << "product(i=1,10)";
    }
    void okText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QString text;
        if (kind == QLatin1String("bounds")) {
            KwEBoundsWizard d;
            QVERIFY(acceptWith(d, [&] { type(d.subject(), "x"); type(d.lower(), "0"); type(d.upper(), "2"); }));
            text = bounds(d.subject()->text(), d.lower()->text(), d.upper()->text());
        } else if (kind == QLatin1String("vector")) {
            KwEColumnVectorWizard d;
            QVERIFY(acceptWith(d, [&] { type(d.cell(0), "5"); type(d.cell(1), "6"); }));
            text = columnVector(d.cellTexts(), separator);
        } else if (kind == QLatin1String("combination") || kind == QLatin1String("permutation")) {
            KwECombPermWizard d;
            // Has to come before the dialog is accepted, as constructText() is asked of the dialog
            // itself and gives 4C2 or 4P2 for the same two inputs.
            if (kind == QLatin1String("permutation"))
                d.setPermutation();
            QVERIFY(acceptWith(d, [&] { type(d.first(), "4"); type(d.second(), "2"); }));
            text = d.constructText();
        } else if (kind == QLatin1String("derivative")) {
            KwEDerivativeAtPointWizard d;
            QVERIFY(acceptWith(d, [&] { type(d.function(), "x^2"); }));
            text = derivativeAtPoint(d.function()->text(), d.point()->text());
        } else if (kind == QLatin1String("integral")) {
            KwEIntegralWizard d;
            QVERIFY(acceptWith(d, [&] { type(d.lower(), "a"); type(d.upper(), "b"); }));
            text = integral(d.lower()->text(), d.upper()->text());
        } else if (kind == QLatin1String("limit")) {
            KwELimitWizard d;
            QVERIFY(acceptWith(d, [&] { type(d.variable(), "x"); type(d.limit(), "0"); }));
            text = limit(d.variable()->text(), d.limit()->text());
        } else if (kind.startsWith(QLatin1String("matrix"))) {
            // The prefix takes in all three matrix kinds. matrixEmpty matches neither branch
            // below, so OK is pressed on untouched cells and the text is "[]".
            KwEMatrixWizard d;
            QVERIFY(acceptWith(d, [&] {
                if (kind == QLatin1String("matrix")) {
                    type(d.cell(0, 0), "1");
                    type(d.cell(0, 1), "2");
                    type(d.cell(1, 0), "3");
                    type(d.cell(1, 1), "4");
                } else if (kind == QLatin1String("matrixC10")) {
                    type(d.cell(1, 0), "7");
                }
            }));
            text = matrix(d.columnTexts(), separator);
        } else if (kind == QLatin1String("piecewise")) {
            KwEPDFWizard d;
            QVERIFY(acceptWith(d, [&] {
                type(d.function(0), "x");
                type(d.function(1), "-x");
                type(d.domain(0), "x>0");
                type(d.domain(1), "x<=0");
            }));
            text = piecewise(d.functionTexts(), d.domainTexts(), separator);
        } else if (kind == QLatin1String("root")) {
            KwERootWizard d;
            QVERIFY(acceptWith(d, [&] { type(d.root(), "3"); type(d.subject(), "x"); }));
            text = nthRoot(d.root()->text(), d.subject()->text());
        } else if (kind.startsWith(QLatin1String("scientific"))) {
            KwEScientificNotationWizard d;
            const QString selected = kind == QLatin1String("scientificEmpty") ? QString() : QStringLiteral("1500");
            // The selection goes in before the dialog is shown, and the same string is passed to
            // scientific() below along with the current decimal text.
            d.decimal()->setText(selected);
            QVERIFY(acceptWith(d, [&] {
                if (kind == QLatin1String("scientificMantissa")) {
                    type(d.mantissa(), "2.3");
                    type(d.exponent(), "3");
                }
            }));
            text = scientific(d.mantissa()->text(), d.exponent()->text(), d.decimal()->text(), selected);
        } else if (kind == QLatin1String("sum") || kind == QLatin1String("product")) {
            KwESummationWizard d;
            if (kind == QLatin1String("product"))
                d.setProduct();
            QVERIFY(acceptWith(d, [] {}));
            text = kind == QLatin1String("sum") ? sum(d.lower()->text(), d.upper()->text())
                                                : product(d.lower()->text(), d.upper()->text());
        }
        // A kind that no branch knows leaves the text empty and fails here, because no row expects
        // an empty string.
        QCOMPARE(text, expected);
    }

    void titlesAndSwitches()
    {
        KwECombPermWizard comb;
        QCOMPARE(comb.windowTitle(), QStringLiteral("Combination"));
        QCOMPARE(comb.objectName(), QStringLiteral("KwECombPermWizard"));
        comb.setPermutation();
        QCOMPARE(comb.windowTitle(), QStringLiteral("Permutation"));
        QCOMPARE(comb.combPerm()->text(), QStringLiteral("P"));
        KwESummationWizard sum;
        QCOMPARE(sum.windowTitle(), QStringLiteral("Sum"));
        sum.setProduct();
        QCOMPARE(sum.windowTitle(), QStringLiteral("Product"));
        // The label holds the letter P, which the Symbol font draws as a capital pi.
        QCOMPARE(sum.label()->text(), QStringLiteral("P"));
        KwEBoundsWizard bounds;
        QCOMPARE(bounds.windowTitle(), QStringLiteral("KwEBoundsWizard"));
        KwEMatrixWizard named;
        // 56 fields fit columns 0 to 6 and rows 0 to 7. The digits in a field's name are column,
        // then row: c67 is cell(6, 7).
        QCOMPARE(named.findChildren<QLineEdit *>().size(), 56);
        QCOMPARE(named.findChild<QLineEdit *>(QStringLiteral("c67")), named.cell(6, 7));
    }

    // Escape (like the title-bar close button) rejects: there is no Cancel button.
    void escapeRejects()
    {
        KwEIntegralWizard dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        type(dialog.lower(), "1");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Rejected is also the result of a dialog that was never closed, so it is this check that
        // shows Escape had an effect.
        QVERIFY(!dialog.isVisible());
    }

    void tabOrder()
    {
        KwEPDFWizard dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.function(0)->setFocus();
        const QStringList expected = {"f1_2", "f2", "f2_2", "f3"};
        for (const QString &name : expected) {
            // Tab goes to whichever widget has the focus now, so the names form a chain from
            // function(0), and the first wrong step ends the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        KwESummationWizard sum;
        sum.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sum));
        sum.lower()->setFocus();
        QTest::keyClick(sum.lower(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sum.upper());
    }

    // The symbol fills 90 % of the preview area's tighter dimension, centred, at every size.
    void previewFillsArea_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("integral design") << "integral" << QSize(155, 204);
        QTest::newRow("integral tall") << "integral" << QSize(260, 480);
        QTest::newRow("limit design") << "limit" << QSize(244, 144);
        QTest::newRow("limit wide") << "limit" << QSize(520, 220);
        QTest::newRow("root design") << "root" << QSize(206, 225);
        QTest::newRow("root large") << "root" << QSize(400, 420);
    }
    void previewFillsArea()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        std::unique_ptr<QDialog> dialog;
        // The rectangles are read through functions because they change with the size: they are
        // called only after the resize. The typed pointer is captured since QDialog has neither a
        // preview nor a frame; the unique_ptr owns the dialog.
        std::function<QRect()> area;
        std::function<QRect()> placed;
        if (kind == QLatin1String("integral")) {
            auto *d = new KwEIntegralWizard;
            area = [d] { return d->frame()->geometry(); };
            placed = [d] { return d->previewRect(); };
            dialog.reset(d);
        } else if (kind == QLatin1String("limit")) {
            auto *d = new KwELimitWizard;
            area = [d] { return d->groupBox()->geometry(); };
            placed = [d] { return d->previewRect(); };
            dialog.reset(d);
        } else {
            auto *d = new KwERootWizard;
            area = [d] { return d->groupBox()->geometry(); };
            placed = [d] { return d->previewRect(); };
            dialog.reset(d);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->resize(size);
        // The window system may apply the size later, so this waits until the dialog has it.
        QTRY_COMPARE(dialog->size(), size);

        // The dialog alone, without its child widgets: only the symbol is ink.
        QImage own(dialog->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, which inkBox() could take for ink.
        own.fill(Qt::white);
        dialog->render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const QString name = QStringLiteral("constructpreview-%1-%2x%3").arg(kind).arg(size.width()).arg(size.height());
        KwTest::saveImage(own, name + QStringLiteral("-symbol"));
        KwTest::saveImage(dialog->grab().toImage(), name);
        // geometry() is relative to the parent widget, while the ink is measured in the dialog's
        // own image; comparing them relies on the area being a direct child of the dialog.
        const QRect r = area();
        const QRect p = placed();
        QVERIFY(!p.isEmpty());
        // The larger ratio belongs to the tighter dimension: a preview of 60 by 90 in an area of
        // 200 by 100 gives 0.3 and 0.9, so 0.9 counts. The tolerance leaves room for whole pixels.
        const double fill = std::max(double(p.width()) / r.width(), double(p.height()) / r.height());
        QVERIFY2(std::abs(fill - 0.9) < 0.03, qPrintable(QString::number(fill)));
        // One pixel of play, because QRect::center() rounds to whole pixels.
        QVERIFY(std::abs(p.center().x() - r.center().x()) <= 1);
        QVERIFY(std::abs(p.center().y() - r.center().y()) <= 1);

        const QRect ink = inkBox(own, own.rect());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(r.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y())
                                             .arg(ink.width()).arg(ink.height())));
        // The glyph's ink is a large part of the area and sits near its centre.
        QVERIFY(std::max(double(ink.width()) / r.width(), double(ink.height()) / r.height()) > 0.5);
        // An integral sign's extent keeps room for the integrand at its right, so only its
        // extent, not its ink, is centred across.
        if (kind != QLatin1String("integral"))
            QVERIFY(std::abs(ink.center().x() - r.center().x()) < r.width() / 6 + 2);
        // A looser bound than for the preview rectangle, as a glyph's ink need not sit in the
        // middle of its extent: an area 180 high allows less than 32 pixels.
        QVERIFY(std::abs(ink.center().y() - r.center().y()) < r.height() / 6 + 2);

    }

    void otherDialogsLookRight()
    {
        KwEMatrixWizard matrix;
        KwESummationWizard sum;
        KwEDerivativeAtPointWizard derivative;
        KwEScientificNotationWizard scientific;
        for (QDialog *d : {static_cast<QDialog *>(&matrix), static_cast<QDialog *>(&sum),
                           static_cast<QDialog *>(&derivative), static_cast<QDialog *>(&scientific)}) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            // These pictures are saved for a person to look at; the loop itself checks only that
            // each dialog gets shown. The object name keeps the file names apart.
            KwTest::saveImage(d->grab().toImage(), QStringLiteral("constructdialog-") + d->objectName());
        }
        // The large sum sign is drawn (in the Symbol font).
        const QImage label = sum.label()->grab().toImage();
        // A label that drew nothing would give an empty box.
        QVERIFY(!inkBox(label, label.rect()).isEmpty());
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a source file,
// not a header.
KW_TEST_MAIN(TstConstructDialogs)
#include "tst_constructdialogs.moc"
