// The pen row and the font row that the figure dialogs and the graph and statistics
// pages share: what they show of a pen or font, and what they keep when a control holds
// nothing usable.
#include "kwtest.h"

#include "foundation/pen/kwpen.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpencontrols.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// QTest keeps the values of a data table by their meta type, so Qt::PenStyle must be declared
// before it can be a column type or be fetched in a test.
Q_DECLARE_METATYPE(Qt::PenStyle)

class TestPenControls : public QObject
{
    Q_OBJECT

private slots:
    // Both forms of the rows name their widgets as their callers look them up.
    void objectNames()
    {
        QWidget host;
        // This form takes a parent and a prefix and adds "Style", "Width" and "Color" to the
        // prefix. Dialogs that look widgets up by name depend on the exact spelling.
        KwPenControls figurePen(&host, QStringLiteral("line"));
        QCOMPARE(figurePen.style()->objectName(), QStringLiteral("lineStyle"));
        QCOMPARE(figurePen.width()->objectName(), QStringLiteral("lineWidth"));
        QCOMPARE(figurePen.colour()->objectName(), QStringLiteral("lineColor"));
        QCOMPARE(figurePen.style()->parentWidget(), &host);
        QVERIFY(figurePen.width()->isEditable());

        // This form takes three full names and no parent, so the widgets belong to no window until
        // their layout is installed.
        KwPenControls pagePen(QStringLiteral("axisStyle"), QStringLiteral("axisWidth"),
                              QStringLiteral("axisColor"));
        QCOMPARE(pagePen.style()->objectName(), QStringLiteral("axisStyle"));
        QCOMPARE(pagePen.colour()->objectName(), QStringLiteral("axisColor"));
        QWidget page;
        // Setting the layout on the page makes the page the parent of the widgets in it, which
        // also hands their deletion to the page.
        page.setLayout(pagePen.rowLayout());
        QCOMPARE(pagePen.width()->parentWidget(), &page);

        KwFontControls figureFont(&host);
        QCOMPARE(figureFont.name()->objectName(), QStringLiteral("FontName"));
        QCOMPARE(figureFont.size()->objectName(), QStringLiteral("FontSize"));
        QCOMPARE(figureFont.bold()->objectName(), QStringLiteral("Bold"));
        QCOMPARE(figureFont.italic()->objectName(), QStringLiteral("Italic"));
        QCOMPARE(figureFont.colour()->objectName(), QStringLiteral("FontColor"));
        QCOMPARE(figureFont.bold()->toolTip(), QStringLiteral("Bold font"));
        QCOMPARE(figureFont.bold()->text(), QStringLiteral("B"));
        QCOMPARE(figureFont.italic()->text(), QStringLiteral("i"));
        KwFontControls pageFont(QStringLiteral("n"), QStringLiteral("s"), QStringLiteral("b"),
                                QStringLiteral("i"), QStringLiteral("c"), &host);
        QCOMPARE(pageFont.size()->objectName(), QStringLiteral("s"));
        QVERIFY(pageFont.size()->isEditable());
    }

    void comboItemData()
    {
        KwLineStyleCombo combo;
        showItemData(&combo, int(Qt::DashLine));
        QCOMPARE(currentItemData(&combo, -7), int(Qt::DashLine));
        // No item carries the custom dash, so the combo shows no selection, and currentItemData()
        // gives back the fallback passed to it. -7 is not a pen style and cannot be mistaken for
        // one.
        showItemData(&combo, int(Qt::CustomDashLine));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(currentItemData(&combo, -7), -7);
    }

    // The three ways of storing: the figure dialogs keep what a control holds no usable
    // value for; the graph pages give the pen the width text as typed (the pen reads an
    // unusable one as a quarter point) or as points; without a current style item every
    // one keeps the pen's style.
    void penStored_data()
    {
        QTest::addColumn<Qt::PenStyle>("style");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<double>("points");
        QTest::addColumn<Qt::PenStyle>("storedStyle");
        // 1.5 mm is 1.5 / 25.4 * 72, about 4.252 points.
        const double mm = 1.5 / 25.4 * 72;
        const Qt::PenStyle dash = Qt::DashLine;
        const Qt::PenStyle solid = Qt::SolidLine;
        QTest::newRow("text, typed with unit") << dash << "1.5mm" << "text" << "1.5mm" << mm << dash;
        // Storing as points turns the typed text into a point text with six decimals,
        // "4.251969pt", while the rows around it keep "1.5mm".
        QTest::newRow("points, typed with unit") << dash << "1.5mm" << "points" << "4.251969pt" << mm << dash;
        QTest::newRow("held, typed with unit") << dash << "1.5mm" << "held" << "1.5mm" << mm << dash;
        // The same typed word ends in two ways: the text store hands "thick" to the pen, which
        // becomes a quarter point wide, and the other two leave the pen at its 2 points.
        QTest::newRow("text, unreadable") << solid << "thick" << "text" << "thick" << 0.25 << solid;
        QTest::newRow("points, unreadable") << solid << "thick" << "points" << "2pt" << 2.0 << solid;
        QTest::newRow("held, unreadable") << solid << "thick" << "held" << "2pt" << 2.0 << solid;
        QTest::newRow("points, too wide") << solid << "30" << "points" << "2pt" << 2.0 << solid;
        QTest::newRow("held, too wide") << solid << "30" << "held" << "2pt" << 2.0 << solid;
        QTest::newRow("held, negative") << solid << "-1" << "held" << "2pt" << 2.0 << solid;
        // 25 points is still accepted and 30 is not. The text stays "25" without a unit, because
        // this store keeps what was typed.
        QTest::newRow("held, widest") << solid << "25" << "held" << "25" << 25.0 << solid;
        // No item shows a custom dash.
        QTest::newRow("text, style no item carries") << Qt::CustomDashLine << "2pt" << "text" << "2pt"
                                                     << 2.0 << Qt::CustomDashLine;
        QTest::newRow("points, style no item carries") << Qt::CustomDashLine << "2pt" << "points"
                                                       << "2pt" << 2.0 << Qt::CustomDashLine;
        QTest::newRow("held, style no item carries") << Qt::CustomDashLine << "2pt" << "held" << "2pt"
                                                     << 2.0 << Qt::CustomDashLine;
        // Qt::NoPen has the value 0, so code that took 0 for a missing style would fail here.
        QTest::newRow("held, no line") << Qt::NoPen << "2pt" << "held" << "2pt" << 2.0 << Qt::NoPen;
    }

    void penStored()
    {
        QFETCH(Qt::PenStyle, style);
        QFETCH(QString, typed);
        QFETCH(QString, store);
        QFETCH(QString, widthText);
        QFETCH(double, points);
        QFETCH(Qt::PenStyle, storedStyle);
        KwPen pen{QColor(Qt::red)};
        // This is the width that the rows with an unusable text expect to find again after
        // storing.
        pen.setWidthText(QStringLiteral("2pt"));
        pen.setStyle(style);
        QWidget host;
        KwPenControls row(QStringLiteral("s"), QStringLiteral("w"), QStringLiteral("c"), &host);
        row.load(pen);
        QCOMPARE(row.width()->currentText(), QStringLiteral("2pt"));
        QCOMPARE(row.colour()->color(), QColor(Qt::red));
        // Changes the edit text without choosing a list item, as typing does, so the store has to
        // read the text and not the current item.
        row.width()->setEditText(typed);
        // A colour other than the loaded red shows that the stores take the colour from the
        // button, even when they refuse the typed width.
        row.colour()->setColor(QColor(Qt::darkGreen));
        if (store == QLatin1String("text"))
            row.storeWidthText(pen);
        else if (store == QLatin1String("points"))
            row.storeAsPoints(pen);
        else
            row.storeKeepingHeld(pen);
        QCOMPARE(pen.widthText(), widthText);
        // The expected value comes from 25.4 mm to the inch and not from the pen's own conversion,
        // so a small difference is allowed.
        QVERIFY2(qAbs(pen.points() - points) < 0.01, qPrintable(QString::number(pen.points())));
        QCOMPARE(pen.style(), storedStyle);
        QCOMPARE(pen.color(), QColor(Qt::darkGreen));
    }

    void fontStored_data()
    {
        QTest::addColumn<QFont>("held");
        QTest::addColumn<QString>("shown");
        // The text column cannot tell "nothing typed" from "typed an empty text"; an empty entry
        // means the former, and the size field is left as load() filled it.
        QTest::addColumn<QString>("typed"); // empty: the size as loaded
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        const QFont sans(QStringLiteral("DejaVu Sans"), 14);
        QTest::newRow("unchanged") << sans << "14" << "" << "DejaVu Sans" << 14.0;
        QTest::newRow("size typed") << sans << "14" << "20" << "DejaVu Sans" << 20.0;
        // A size may carry a unit: 1 cm is 72 / 2.54, about 28.35 points.
        QTest::newRow("size with unit") << sans << "14" << "1cm" << "DejaVu Sans" << 72 / 2.54;
        // A size that cannot be read, is far too large or is zero leaves the font at its 14
        // points.
        QTest::newRow("unreadable size kept") << sans << "14" << "big" << "DejaVu Sans" << 14.0;
        QTest::newRow("absurd size kept") << sans << "14" << "2000" << "DejaVu Sans" << 14.0;
        QTest::newRow("zero size kept") << sans << "14" << "0" << "DejaVu Sans" << 14.0;
        // The combo can only show a substitute for a family this computer lacks; the
        // stored family stays while no other is picked.
        QFont missing(QStringLiteral("No Such Family Seven"), 9);
        QTest::newRow("missing family kept") << missing << "9" << "" << "No Such Family Seven" << 9.0;
        QFont pixels(QStringLiteral("DejaVu Sans"));
        // A font sized in pixels reports a point size of -1, which is what the size field shows.
        // With "big" typed there is no point size to keep either, so the store falls back to 12.
        pixels.setPixelSize(20);
        QTest::newRow("pixel font, unreadable size") << pixels << "-1" << "big" << "DejaVu Sans"
                                                     << 12.0;
    }

    void fontStored()
    {
        QFETCH(QFont, held);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, family);
        QFETCH(double, points);
        QWidget host;
        KwFontControls row(&host);
        QFont font = held;
        // The row must show bold and give it back unchanged, while italic starts off and is
        // switched on below. Together they check one loaded and one edited state.
        font.setBold(true);
        row.load(font, QColor(Qt::blue));
        QCOMPARE(row.size()->currentText(), shown);
        QVERIFY(row.bold()->isChecked());
        QVERIFY(!row.italic()->isChecked());
        if (!typed.isEmpty())
            row.size()->setEditText(typed);
        row.italic()->setChecked(true);
        // The colour starts out invalid, so the blue expected at the end can only come from
        // store().
        QColor colour;
        row.store(font, colour);
        QCOMPARE(font.family(), family);
        QVERIFY2(qAbs(font.pointSizeF() - points) < 0.01, qPrintable(QString::number(font.pointSizeF())));
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QCOMPARE(colour, QColor(Qt::blue));
    }

    // A family picked by the user is taken, even after a substitute was shown.
    void pickedFamilyTaken()
    {
        QWidget host;
        KwFontControls row(&host);
        QFont font(QStringLiteral("No Such Family Seven"), 10);
        row.load(font, QColor(Qt::black));
        // The pick has to win over the loaded family. The "missing family kept" row checks the
        // opposite case, where nothing is picked and the unknown name must survive.
        row.name()->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        QColor colour;
        row.store(font, colour);
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
    }

    // The two layouts as a user sees them, in a group box each.
    void shown()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // Neither row is given a parent. Each gets one when its layout is set on a group box, and
        // the boxes belong to the window through the column layout.
        KwPenControls pen(QStringLiteral("s"), QStringLiteral("w"), QStringLiteral("c"));
        KwPen dashed{QColor(Qt::red)};
        dashed.setStyle(Qt::DashLine);
        dashed.setWidthText(QStringLiteral("1.5pt"));
        pen.load(dashed);
        auto *penBox = new QGroupBox(QStringLiteral("Pen"));
        penBox->setLayout(pen.rowLayout());
        column->addWidget(penBox);
        KwFontControls font(QStringLiteral("n"), QStringLiteral("s"), QStringLiteral("b"),
                            QStringLiteral("i"), QStringLiteral("c"));
        font.load(QFont(QStringLiteral("DejaVu Sans"), 12), QColor(Qt::blue));
        auto *fontBox = new QGroupBox(QStringLiteral("Font"));
        fontBox->setLayout(font.stackedLayout());
        column->addWidget(fontBox);
        window.resize(360, 160);
        window.show();
        // Positions and sizes are settled once the window is shown, so the geometry checks and the
        // grabs below have to wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        // Saves a picture of the rows to look at; no check below reads it.
        KwTest::saveImage(image, QStringLiteral("pencontrols-rows"));
        // Style, width and colour side by side in one row; the family above the size.
        QCOMPARE(pen.style()->y(), pen.width()->y());
        // The three widgets share the group box as parent, so their x and y values can be compared
        // directly.
        QVERIFY(pen.style()->x() < pen.width()->x() && pen.width()->x() < pen.colour()->x());
        QVERIFY(font.name()->y() < font.size()->y());
        // The size field and the bold button may differ in height, so their vertical centres are
        // compared, with 3 pixels to spare, and not their top edges.
        QVERIFY(qAbs(font.size()->geometry().center().y() - font.bold()->geometry().center().y()) <= 3);
        // The colour buttons show their colours.
        const QImage penSwatch = pen.colour()->grab().toImage();
        // Reads the middle of the button as it is drawn. Pure red has a red part of 255, and the
        // limit of 200 leaves room for shading.
        QVERIFY(penSwatch.pixelColor(penSwatch.rect().center()).red() > 200);
        const QImage fontSwatch = font.colour()->grab().toImage();
        QVERIFY(fontSwatch.pixelColor(fontSwatch.rect().center()).blue() > 200);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included below, after the class.
KW_TEST_MAIN(TestPenControls)
#include "tst_pencontrols.moc"
