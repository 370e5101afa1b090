/*
 * Exercises the style-picking widgets: the data, texts and icons of the combo boxes, the colour
 * button with its dialog and stored custom colours, a button that reports right clicks, and the
 * shade list. The helpers at the top turn a combo into plain lists and images, so that most checks
 * are one comparison against an expected list. The two tests that click the colour button first
 * install a ColourPicker through KwDialogs, so the dialog run is answered by code and the click
 * returns at once; cleanup() uninstalls it. Those two also share the CustomColors array in
 * QSettings, so each one prepares that array before the click.
 */
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwarrowcombo.h"
#include "foundation/widgets/kwbreakcombo.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"
#include "foundation/widgets/kwshadelist.h"
#include "foundation/widgets/kwshadestylecombo.h"
#include "foundation/widgets/kwzoomcombo.h"
#include "foundation/widgets/qrightclickpushbutton.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>

#include <functional>
#include <memory>

using ComboFactory = std::function<QComboBox *()>;
// Makes the factory type known to Qt's meta-type system, through which addColumn and QFETCH
// identify the type of a column.
Q_DECLARE_METATYPE(ComboFactory)

namespace {

// An item without data adds an invalid QVariant instead of being skipped, so list positions stay
// equal to item indexes and one comparison covers count, order and values.
QVariantList itemData(const QComboBox &combo)
{
    QVariantList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemData(i);
    return list;
}

// The same walk over the visible texts, used where a combo's meaning lies in what it shows.
QStringList itemTexts(const QComboBox &combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

// Unscoped enum values such as Qt::SolidLine convert to int on the way in, so each entry is held
// as an int and can be compared with what itemData() collects.
QVariantList ints(std::initializer_list<int> values)
{
    QVariantList list;
    for (int v : values)
        list << v;
    return list;
}

// Renders at the combo's own icon size. An item without an icon gives a null image, which callers
// have to test before looking at pixels.
QImage iconImage(const QComboBox &combo, int index)
{
    return combo.itemIcon(index).pixmap(combo.iconSize()).toImage();
}

// Counts a pixel of any colour as ink unless it is fully transparent, so a white stroke is found
// too. An image of zero size has no ink.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Stands in for the person at the colour dialog: records what the dialog was given, then
// picks a colour and accepts, or cancels.
struct ColourPicker : KwDialogs
{
    // A test sets accept and pick before the click; the fields below them are filled in by exec()
    // and read afterwards.
    bool accept = true;
    QColor pick;
    int runs = 0;
    QColor initial;
    // Starts out true so that a check for false can pass only after exec() has seen a dialog with
    // the native version turned off.
    bool native = true;
    QList<QColor> customSeen;
    QColor standard13, standard47;

    // Takes the place of the modal loop. It copies what the dialog was prepared with, then leaves
    // the chosen colour in the dialog and returns the result code, just as a finished dialog
    // would.
    int exec(QDialog *dialog) override
    {
        // Counted before the cast, so a dialog of another type still shows up in runs although it
        // is rejected.
        ++runs;
        auto *colourDialog = qobject_cast<QColorDialog *>(dialog);
        if (!colourDialog)
            return QDialog::Rejected;
        initial = colourDialog->currentColor();
        native = !colourDialog->testOption(QColorDialog::DontUseNativeDialog);
        // Custom and standard colours are static in QColorDialog, not part of one dialog, so they
        // are copied at the moment the dialog would run. Clearing first keeps a second run from
        // adding to the first one's list.
        customSeen.clear();
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            customSeen << QColorDialog::customColor(i);
        standard13 = QColorDialog::standardColor(13);
        standard47 = QColorDialog::standardColor(47);
        if (!accept)
            return QDialog::Rejected;
        // Reached only on acceptance: a cancelled dialog keeps the colour it was opened with.
        colourDialog->setCurrentColor(pick);
        return QDialog::Accepted;
    }
};
}

// Qt Test runs each private slot as a test, apart from cleanup() and the slots ending in _data,
// which supply rows to the slot of the same name without that ending.
class TstStyleWidgets : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row, even when a check has failed and returned early. The
    // pickers are local variables of their tests, so the pointer must be dropped before a later
    // test could reach it.
    void cleanup() { KwDialogs::setInstance(nullptr); }

    void iconCombosCarryTheirStyles_data()
    {
        QTest::addColumn<ComboFactory>("make");
        QTest::addColumn<QVariantList>("data");
        QTest::addColumn<QSize>("iconSize");

        // The three line-mark combos share this order, in which position and value part ways: 19
        // and 20 follow 5, and 21 stands between 16 and 17. Index 8 therefore holds 6, and an
        // index must not be used as a style.
        const QVariantList lineMarks = ints({0, 1, 2, 3, 4, 5, 19, 20, 6, 7, 8, 9, 10, 11, 12, 13,
                                             14, 15, 16, 21, 17, 18});
        // Rows carry a factory instead of a widget, so each run of the test body builds and owns a
        // fresh combo.
        QTest::newRow("line end") << ComboFactory([] { return new KwLineEndCombo; }) << lineMarks
                                  << QSize(55, 19);
        QTest::newRow("line middle") << ComboFactory([] { return new KwLineMidCombo; }) << lineMarks
                                     << QSize(55, 19);
        QTest::newRow("line start") << ComboFactory([] { return new KwLineStartCombo; })
                                    << lineMarks << QSize(55, 19);
        QTest::newRow("arrow") << ComboFactory([] { return new KwArrowCombo; })
                               << ints({1, 2, 3, 4}) << QSize(55, 19);
        QTest::newRow("break") << ComboFactory([] { return new KwBreakCombo; })
                               << ints({0, 1, 2, 3, 4, 5}) << QSize(55, 19);
        QTest::newRow("line style") << ComboFactory([] { return new KwLineStyleCombo; })
                                    << ints({Qt::SolidLine, Qt::DotLine, Qt::DashLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen})
                                    << QSize(55, 19);
        // Nine values in display order, with 7 absent, so here too the style has to be read from
        // the data and not from the index.
        QTest::newRow("point style") << ComboFactory([] { return new KwPointStyleCombo; })
                                     << ints({3, 9, 10, 1, 2, 4, 8, 6, 5}) << QSize(15, 15);
        QTest::newRow("shade style") << ComboFactory([] { return new KwShadeStyleCombo; })
                                     << ints({0, 1, 13, 12, 9, 10, 11, 14}) << QSize(77, 22);
    }

    void iconCombosCarryTheirStyles()
    {
        QFETCH(ComboFactory, make);
        QFETCH(QVariantList, data);
        QFETCH(QSize, iconSize);
        // The combo has no parent to delete it; the smart pointer also frees it when a failed
        // check leaves the function early.
        std::unique_ptr<QComboBox> combo(make());
        QCOMPARE(itemData(*combo), data);
        // QVariant equality can hold between different numeric types, so the comparison above does
        // not prove that the values are stored as int. This does.
        for (const QVariant &v : itemData(*combo))
            QCOMPARE(v.userType(), int(QMetaType::Int));
        QCOMPARE(combo->iconSize(), iconSize);
        // With this policy the size hint follows the minimum contents length plus the icon, not
        // the longest entry.
        QCOMPARE(combo->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);

        // Every icon is drawn, and no two entries look alike (style 0 and "no pen" may be
        // the only blank-looking ones, and they still differ from their neighbours).
        QList<QImage> images;
        for (int i = 0; i < combo->count(); ++i) {
            const QImage image = iconImage(*combo, i);
            QVERIFY2(!image.isNull(), qPrintable(QString::number(i)));
            QVERIFY2(hasInk(image), qPrintable(QString::number(i)));
            // Each image is compared with all earlier ones, which covers every pair once. The
            // index in the failure message is the later of the two.
            QVERIFY2(!images.contains(image), qPrintable(QString::number(i)));
            images << image;
        }
    }

    void lineEndPositionsGiveTheirArrowStyles()
    {
        KwLineEndCombo combo;
        // Home gives a known start at index 0, so six Down presses must end at 6. That position
        // holds 19, which shows that keyboard selection leads to the data and not to the index.
        QTest::keyClick(&combo, Qt::Key_Home);
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(&combo, Qt::Key_Down);
        QCOMPARE(combo.currentIndex(), 6);
        QCOMPARE(combo.currentData().toInt(), 19);
        // Indexes 18 and 19 lie on either side of the second jump in the order: 16 is followed by
        // 21. The findData() check goes the opposite way, from style to position.
        combo.setCurrentIndex(18);
        QCOMPARE(combo.currentData().toInt(), 16);
        combo.setCurrentIndex(19);
        QCOMPARE(combo.currentData().toInt(), 21);
        QCOMPARE(combo.findData(21), 19);
    }

    void pointStyleNoneItem()
    {
        KwPointStyleCombo combo;
        QCOMPARE(combo.itemData(0).toInt(), 3);
        // The new item goes in at the front and moves the others down by one: 3 goes from index 0
        // to 1, and 5 from 8 to 9. An index remembered from before the call no longer fits; the
        // data still does.
        combo.addNoneItem();
        QCOMPARE(combo.count(), 10);
        QCOMPARE(combo.itemText(0), QStringLiteral("None"));
        QCOMPARE(combo.itemData(0), QVariant(0));
        QCOMPARE(combo.itemData(1).toInt(), 3);
        QCOMPARE(combo.itemData(9).toInt(), 5);
    }

    void lineWidthCombo()
    {
        KwLineWidthCombo combo;
        // Indexes 0 to 15 go up in quarter points, so the width is (index + 1) * 0.25: index 5 is
        // 1.5pt and index 15 is 4pt. The last two entries are whole points.
        const QStringList texts{"0.25pt", "0.5pt", "0.75pt", "1pt", "1.25pt", "1.5pt",
                                "1.75pt", "2pt",   "2.25pt", "2.5pt", "2.75pt", "3pt",
                                "3.25pt", "3.5pt", "3.75pt", "4pt", "5pt", "6pt"};
        QCOMPARE(itemTexts(combo), texts);
        QCOMPARE(combo.toolTip(), QStringLiteral("Line Width"));
        QCOMPARE(combo.itemData(15), QVariant(QStringLiteral("4pt")));
        QCOMPARE(combo.findData(QStringLiteral("1.5pt")), 5);
        // The 5pt and 6pt entries carry no data, so findData() misses 5pt while findText() finds
        // it at 16. Code that must handle every width has to go by the text.
        QCOMPARE(combo.findData(QStringLiteral("5pt")), -1);
        QCOMPARE(combo.findText(QStringLiteral("5pt")), 16);
        QVERIFY(!combo.itemData(17).isValid());
        // The zero item also goes in at the front and has no data, so 0.25pt moves from index 0 to
        // 1.
        combo.addZeroWidthItem();
        QCOMPARE(combo.count(), 19);
        QCOMPARE(combo.itemText(0), QStringLiteral("0pt"));
        QVERIFY(!combo.itemData(0).isValid());
        QCOMPARE(combo.itemText(1), QStringLiteral("0.25pt"));
    }

    void shadeStyleTextsAndTooltips()
    {
        KwShadeStyleCombo combo;
        QCOMPARE(combo.toolTip(), QStringLiteral("Brush Style"));
        // These texts run parallel to the shade style row above: the third one, forward diagonal,
        // belongs to data 13 and the fourth, backward diagonal, to 12.
        const QStringList texts{"No Shading/Transparent", "Solid Shading",
                                "Forward Diagonal Pattern", "Backward Diagonal Pattern",
                                "Horizontal Pattern", "Vertical Pattern", "Cross Pattern",
                                "Diagonal Cross Pattern"};
        QCOMPARE(itemTexts(combo), texts);
        for (int i = 0; i < combo.count(); ++i)
            QCOMPARE(combo.itemData(i, Qt::ToolTipRole).toString(), texts.at(i));
    }

    void textCombos()
    {
        KwFontSizeCombo sizes;
        QCOMPARE(itemTexts(sizes), QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20",
                                                "22", "24", "26", "28", "36", "48", "72"}));
        // The sizes exist only as text, so a reader of this combo has to convert currentText() and
        // cannot use the data.
        for (int i = 0; i < sizes.count(); ++i)
            QVERIFY(!sizes.itemData(i).isValid());
        QVERIFY(sizes.toolTip().isEmpty());

        KwLineStyleCombo styles;
        QCOMPARE(styles.toolTip(), QStringLiteral("Line Style"));
    }

    void zoomFactors()
    {
        KwZoomCombo zoom;
        QCOMPARE(zoom.toolTip(), QStringLiteral("Zoom"));
        QCOMPARE(itemTexts(zoom),
                 QStringList({"10%", "25%", "33%", "50%", "66%", "75%", "90%", "100%", "110%",
                              "120%", "130%", "140%", "150%", "200%", "300%", "400%", "500%",
                              "800%", "1000%"}));
        // Each factor is the percentage in the text divided by 100, so 66% is 0.66 and not two
        // thirds.
        const QList<double> factors{0.1, 0.25, 0.33, 0.5, 0.66, 0.75, 0.9, 1, 1.1, 1.2,
                                    1.3, 1.4, 1.5, 2, 3, 4, 5, 8, 10};
        const QList<int> wholeAt{7, 13, 14, 15, 16, 17, 18};
        for (int i = 0; i < zoom.count(); ++i) {
            QCOMPARE(zoom.itemData(i).toDouble(), factors.at(i));
            QCOMPARE(zoom.itemData(i).userType(),
                     int(wholeAt.contains(i) ? QMetaType::Int : QMetaType::Double));
        }
        QCOMPARE(zoom.itemData(zoom.findText(QStringLiteral("100%"))), QVariant(1));
    }

    // The icons of every combo on one sheet. Each icon's ink stays inside its own cell,
    // and a few icons are checked where their drawing is known.
    void iconSheet()
    {
        // The order fixes the column numbers used further down: 5 is line styles, 6 points and 7
        // shade styles. A combo added before those would shift them.
        std::vector<std::unique_ptr<QComboBox>> combos;
        combos.emplace_back(new KwLineEndCombo);
        combos.emplace_back(new KwLineMidCombo);
        combos.emplace_back(new KwLineStartCombo);
        combos.emplace_back(new KwArrowCombo);
        combos.emplace_back(new KwBreakCombo);
        combos.emplace_back(new KwLineStyleCombo);
        combos.emplace_back(new KwPointStyleCombo);
        combos.emplace_back(new KwShadeStyleCombo);
        // Rows 26 apart and columns 90 apart leave room around the largest icon, 77 by 22, for its
        // frame. The sheet is 22 rows high, as many as the line-mark combos have entries; a longer
        // list would need a taller sheet.
        const int rowHeight = 26;
        QImage image(combos.size() * 90 + 10, 22 * rowHeight + 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // cells[c][i]: where icon i of combo c is drawn.
        std::vector<QVector<QRect>> cells(combos.size());
        for (size_t c = 0; c < combos.size(); ++c) {
            for (int i = 0; i < combos[c]->count(); ++i) {
                const QPixmap pixmap = combos[c]->itemIcon(i).pixmap(combos[c]->iconSize());
                const QPoint at(10 + int(c) * 90, 5 + i * rowHeight);
                painter.setPen(QColor(225, 225, 225));
                // A one-pixel pen makes drawRect() cover one pixel more than the rectangle's size,
                // so the frame lies just outside the icon. A 55 wide icon at x = 10 fills 10 to
                // 64, with frame lines at 9 and 65.
                painter.drawRect(QRect(at - QPoint(1, 1), combos[c]->iconSize() + QSize(1, 1)));
                painter.drawPixmap(at, pixmap);
                cells[c] << QRect(at, combos[c]->iconSize());
            }
        }
        // Painting has to be finished before the image is saved, copied and read.
        painter.end();
        KwTest::saveImage(image, QStringLiteral("stylewidgets_icons"));

        // Without the cells and their light frames the sheet is blank: nothing was drawn
        // beyond an icon's own size.
        QImage outside = image;
        // QImage shares its pixels until one copy is written to. Painting here detaches the copy,
        // so the icons stay in image for the checks below.
        QPainter blanker(&outside);
        for (size_t c = 0; c < cells.size(); ++c) {
            for (const QRect &cell : cells[c]) {
                const QRect framed = cell.adjusted(-1, -1, 1, 1);
                // Each icon keeps clear of its edges, so no part of it was cut off; the
                // point rings (column 6) reach the edge pixels of their small cells.
                const QRect ink = KwTest::inkBox(image, cell);
                const int margin = c == 6 ? 0 : 1;
                // An icon without ink fails here as well. With a margin of 1, the ink of a 55 by
                // 19 icon has to stay within columns 1 to 53 and rows 1 to 17 of its cell.
                QVERIFY2(!ink.isNull() && cell.adjusted(margin, margin, -margin, -margin).contains(ink),
                         qPrintable(QStringLiteral("%1,%2: %3,%4 %5x%6").arg(cell.x()).arg(cell.y())
                                        .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
                blanker.fillRect(framed, Qt::white);
            }
        }
        blanker.end();
        // The null rectangle asks for the whole sheet, and at 255 anything short of white counts,
        // so even a leftover piece of a light frame would be found.
        QVERIFY(KwTest::inkBox(outside, QRect(), 255).isNull());

        // The limit of 100 is far below the 225 grey of the frames. The bool result is added up as
        // 0 or 1 in the loop below.
        const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
        // Line styles (column 5): the solid line is unbroken across the icon's middle, the
        // dotted one has gaps; "no pen" shows its grey word.
        const QRect solid = cells[5].at(0);
        const QRect dotted = cells[5].at(1);
        // For a height of 19 this is row 9, with nine rows above it and nine below.
        const int middle = solid.top() + solid.height() / 2;
        int solidDark = 0;
        int dottedDark = 0;
        // Leaves out four columns at each end, so 47 of the 55 are looked at. The solid line must
        // be dark in all 47; the dotted one in 6 to 34, as 47 * 3 / 4 is 35 in whole numbers.
        for (int x = 4; x < solid.width() - 4; ++x) {
            solidDark += dark(solid.left() + x, middle);
            dottedDark += dark(dotted.left() + x, dotted.top() + dotted.height() / 2);
        }
        QCOMPARE(solidDark, solid.width() - 8);
        QVERIFY2(dottedDark > 5 && dottedDark < solidDark * 3 / 4, qPrintable(QString::number(dottedDark)));
        const QRect solidInk = KwTest::inkBox(image, solid);
        QVERIFY2(solidInk.height() <= 3, qPrintable(QString::number(solidInk.height())));
        // Shade styles (column 7): "no shading" is an outline with a white middle, solid
        // shading is black there.
        const QRect none = cells[7].at(0);
        const QRect filled = cells[7].at(1);
        QCOMPARE(image.pixel(none.center()), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(filled.center()), qRgb(0, 0, 0));
        QVERIFY(dark(none.left() + 2, none.center().y()));
        // Points (column 6) sit in the middle of their cells.
        for (const QRect &cell : cells[6]) {
            const QRect ink = KwTest::inkBox(image, cell);
            // One pixel of play is allowed because QRect::center() rounds to whole pixels, so a
            // shape with an even width or height has no exact centre.
            QVERIFY2(qAbs(ink.center().x() - cell.center().x()) <= 1 && qAbs(ink.center().y() - cell.center().y()) <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(ink.center().x()).arg(ink.center().y())));
        }
    }

    void colourButtonAccepts()
    {
        {
            QSettings settings;
            settings.beginWriteArray(QStringLiteral("CustomColors"));
            // setArrayIndex() counts from 0 but the stored keys count from 1: index 2 becomes
            // CustomColors/3/color and index 3 becomes CustomColors/4/color, the names read back
            // at the end.
            settings.setArrayIndex(2);
            settings.setValue(QStringLiteral("color"), QColor(Qt::red));
            settings.setArrayIndex(3);
            settings.setValue(QStringLiteral("color"), QStringLiteral("no such colour"));
            settings.endArray();
        }
        ColourPicker picker;
        picker.pick = QColor(10, 200, 30);
        // Must come before the click, because the dialog is run and answered while mouseClick() is
        // still on the stack.
        KwDialogs::setInstance(&picker);

        KwColorButton button;
        QCOMPARE(button.color(), QColor(QStringLiteral("blue")));
        QVERIFY(button.text().isEmpty());
        QVERIFY(button.flag());
        button.setColor(QColor(Qt::yellow));
        // Attached after setColor(), so the count covers the click alone.
        QSignalSpy changes(&button, &KwColorButton::colorChange);
        QTest::mouseClick(&button, Qt::LeftButton);

        QCOMPARE(picker.runs, 1);
        QCOMPARE(picker.initial, QColor(Qt::yellow));
        QVERIFY(!picker.native);
        QCOMPARE(picker.customSeen.value(0), QColor(Qt::white)); // missing entry
        QCOMPARE(picker.customSeen.value(2), QColor(Qt::red));
        // An unreadable entry is an invalid colour, which the dialog's palette holds as black.
        QCOMPARE(picker.customSeen.value(3), QColor(Qt::black));
        // Read by the picker while the dialog was being run, so they show the standard palette as
        // the user would meet it. QColorDialog has 48 standard colours, so 47 is the last index.
        QCOMPARE(picker.standard13, QColor(0, 0, 255));
        QCOMPARE(picker.standard47, QColor(220, 255, 230));
        QCOMPARE(button.color(), QColor(10, 200, 30));
        QCOMPARE(changes.count(), 1);

        QSettings settings;
        // Accepting stores all 16 custom colours, though the array held only two entries before.
        // Places that were missing are stored as white, and the unreadable entry is replaced by
        // the black that the palette held for it.
        QCOMPARE(settings.value(QStringLiteral("CustomColors/size")).toInt(), 16);
        QCOMPARE(settings.value(QStringLiteral("CustomColors/3/color")).value<QColor>(),
                 QColor(Qt::red));
        QCOMPARE(settings.value(QStringLiteral("CustomColors/16/color")).value<QColor>(),
                 QColor(Qt::white));
        QCOMPARE(settings.value(QStringLiteral("CustomColors/4/color")).value<QColor>(),
                 QColor(Qt::black));
    }

    void colourButtonCancels()
    {
        // Removes what an earlier test or run may have stored; otherwise the last settings check
        // could not show that cancelling writes nothing.
        QSettings().remove(QStringLiteral("CustomColors"));
        ColourPicker picker;
        picker.accept = false;
        // The picker returns before applying this colour when it cancels, so magenta must not turn
        // up on the button.
        picker.pick = QColor(Qt::magenta);
        KwDialogs::setInstance(&picker);

        KwColorButton button;
        QSignalSpy changes(&button, &KwColorButton::colorChange);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(picker.runs, 1);
        QCOMPARE(button.color(), QColor(QStringLiteral("blue")));
        QCOMPARE(changes.count(), 0);
        QVERIFY(!QSettings().contains(QStringLiteral("CustomColors/size")));

        // setColor shows the colour without a signal.
        button.setColor(QColor(Qt::cyan));
        QCOMPARE(button.color(), QColor(Qt::cyan));
        QCOMPARE(changes.count(), 0);
    }

    void colourButtonSwatch_data()
    {
        // The expected insets fit a quarter of the height in whole pixels, but at least 5: 100
        // gives 25, 22 gives 5, and 12, whose quarter is 3, is held at 5.
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("inset");
        QTest::newRow("100 high") << 100 << 25.0;
        QTest::newRow("22 high") << 22 << 5.0;
        QTest::newRow("12 high keeps 5") << 12 << 5.0;
    }

    void colourButtonSwatch()
    {
        QFETCH(int, height);
        QFETCH(double, inset);
        KwColorButton button;
        button.setColor(QColor(200, 0, 0, 40)); // the swatch is painted opaque
        button.resize(80, height);
        // grab() paints the button without showing it. The inset is read afterwards, when the
        // button has been painted at its new size.
        const QImage image = button.grab().toImage();
        QCOMPARE(button.inset(), inset);
        QCOMPARE(image.pixelColor(40, height / 2), QColor(200, 0, 0));
        // Probes the edges along the middle row. With an inset of 25, column 24 must still be
        // outside the swatch, while 25 and 54 are its first and last columns in a width of 80.
        QVERIFY(image.pixelColor(int(inset) - 1, height / 2) != QColor(200, 0, 0));
        QCOMPARE(image.pixelColor(int(inset), height / 2), QColor(200, 0, 0));
        QCOMPARE(image.pixelColor(80 - int(inset) - 1, height / 2), QColor(200, 0, 0));
    }

    void rightClickButton()
    {
        QRightClickPushButton button;
        button.resize(60, 30);
        QSignalSpy right(&button, &QRightClickPushButton::rightClicked);
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseClick(&button, Qt::RightButton);
        QCOMPARE(right.count(), 1);
        QCOMPARE(clicked.count(), 0);
        // The spies keep counting, so after this click a right count that is still 1 shows that
        // the left button does not raise the right-click signal.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(right.count(), 1);
        QCOMPARE(clicked.count(), 1);
    }

    void shades_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QColor>>("expected");
        const QColor red(255, 0, 0);
        // These six end the list in every mode: the base hue turned by 180, 120 and 240 degrees,
        // then white, black and transparent.
        const QList<QColor> tail{QColor::fromHsv(180, 255, 255), QColor::fromHsv(120, 255, 255),
                                 QColor::fromHsv(240, 255, 255), QColor(Qt::white),
                                 QColor(Qt::black), QColor(Qt::transparent)};
        // Mode 3 puts five shades of the base hue first. The value drops by 70 and by 35 (255 to
        // 185 and 220), the base itself stands in the middle, and the last two have less
        // saturation.
        QTest::newRow("red, shades")
            << red << 3
            << (QList<QColor>{QColor::fromHsv(0, 255, 185), QColor::fromHsv(0, 255, 220),
                              QColor::fromHsv(0, 255, 255), QColor::fromHsv(0, 142, 255),
                              QColor::fromHsv(0, 30, 255)}
                + tail);
        QTest::newRow("red, white faces")
            << red << 1 << (QList<QColor>{Qt::white, Qt::white, Qt::white, Qt::white, Qt::white} + tail);
        QTest::newRow("red, plain faces") << red << 2
                                          << (QList<QColor>{red, red, red, red, red} + tail);
        // A mode other than 1, 2 and 3 gives no leading five, as 7 shows here, so the list has 6
        // entries instead of 11 and the tail starts at index 0.
        QTest::newRow("red, other mode") << red << 7 << tail;
    }

    void shades()
    {
        QFETCH(QColor, base);
        QFETCH(int, mode);
        QFETCH(QList<QColor>, expected);
        const QList<QColor> list = shadeList(base, mode);
        QCOMPARE(list.size(), expected.size());
        // Compared through rgba() because QColor equality also looks at the colour model: a colour
        // built from HSV differs from the same colour built from RGB.
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(list.at(i).rgba(), expected.at(i).rgba());
    }

    void shadesOfGrey()
    {
        // Grey has no hue: the rotated colours stay grey, the shades keep their values.
        const QList<QColor> list = shadeList(QColor(100, 100, 100), 3);
        // Five shades plus the tail of six. Index 6 is the second rotated colour, index 2 the
        // base, and index 0 the darkest shade, with a value of 100 - 70 = 30.
        QCOMPARE(list.size(), 11);
        QCOMPARE(list.at(6).rgb(), QColor(100, 100, 100).rgb());
        QCOMPARE(list.at(2).rgb(), QColor(100, 100, 100).rgb());
        QCOMPARE(list.at(0).value(), 30);
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
KW_TEST_MAIN(TstStyleWidgets)
#include "tst_stylewidgets.moc"
