/*
 * Checks the colour helpers against fixed tables: shading by a fraction, shading by a whole level,
 * tinting towards white and reading a colour from CSS text. Qt Test runs a function ending in
 * _data first and then its partner once for each row, so the column names and types there must
 * match the QFETCH lines. The level test has no table: it compares one helper with another, so it
 * checks only which fraction a level stands for.
 */
#include "foundation/colour/kwcolour.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

class TstColour : public QObject
{
    Q_OBJECT
private slots:
    void shade_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QColor>("expected");
        // The row fits saturation 0.5 and value 0.875: 0.875 * 255 = 223.1 and 0.4375 * 255 =
        // 111.6, cut to 223 and 111, not rounded. The alpha of 200 has to come through unchanged.
        QTest::newRow("red at half") << QColor(255, 0, 0, 200) << 0.5 << QColor(223, 111, 111, 200);
        QTest::newRow("fraction out of range counts as half") << QColor(255, 0, 0) << 2.0 << QColor(223, 111, 111);
        QTest::newRow("negative fraction counts as half") << QColor(255, 0, 0) << -0.1 << QColor(223, 111, 111);
        QTest::newRow("grey") << QColor(90, 90, 90) << 0.25 << QColor(191, 191, 191);
        // Without a hue the brightness of the base drops out: black and grey 90 both become 0.75 *
        // 255 = 191.25, cut to 191.
        QTest::newRow("black") << QColor(0, 0, 0) << 0.25 << QColor(191, 191, 191);
        // hue 120: sextant 2, (p, V, t) with f 0
        QTest::newRow("green") << QColor(0, 200, 0) << 0.5 << QColor(111, 223, 111);
        // hue 240: sextant 4 with f 0, (t, p, V)
        QTest::newRow("blue") << QColor(0, 0, 255) << 0.5 << QColor(111, 111, 223);
        // magenta: r is the maximum and g < b, hue 300: sextant 5, (V, p, q)
        QTest::newRow("magenta") << QColor(255, 0, 255) << 0.5 << QColor(223, 111, 223);
        // orange, hue 30: sextant 0 with f 0.5, t = V (1 - S / 2)
        QTest::newRow("orange") << QColor(255, 128, 0) << 0.5 << QColor(223, 167, 111);
    }
    void shade()
    {
        QFETCH(QColor, base);
        QFETCH(double, fraction);
        QFETCH(QColor, expected);
        QCOMPARE(shadeColor(base, fraction), expected);
    }

    void shadeByLevel()
    {
        const QColor red(255, 0, 0);
        // Level 0 is the middle, 0.5, and the steps are uneven: level 1 already adds 0.1, level 10
        // only 0.3 in all.
        QCOMPARE(shadeColorByLevel(red, 10), shadeColor(red, 0.8));
        QCOMPARE(shadeColorByLevel(red, -10), shadeColor(red, 0.2));
        QCOMPARE(shadeColorByLevel(red, 0), shadeColor(red, 0.5));
        QCOMPARE(shadeColorByLevel(red, 1), shadeColor(red, 0.6));
    }

    void tint_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("red") << QColor(255, 0, 0) << 0.9 << QColor(255, 229, 229);
        QTest::newRow("yellow") << QColor(255, 255, 0) << 0.5 << QColor(255, 255, 127);
        // A grey does not start from its own brightness, which would give 128 + 0.9 * 127 = 242;
        // it becomes 0.9 * 255 = 229.5, cut to 229.
        QTest::newRow("grey") << QColor(128, 128, 128) << 0.9 << QColor(229, 229, 229);
        QTest::newRow("out of range counts as 0.9") << QColor(255, 0, 0) << 1.5 << QColor(255, 229, 229);
        QTest::newRow("cyan") << QColor(0, 255, 255) << 0.5 << QColor(127, 255, 255);
        QTest::newRow("half transparent blue is opaque") << QColor(0, 0, 255, 80) << 0.5 << QColor(127, 127, 255);
        QTest::newRow("orange") << QColor(255, 128, 0) << 0.5 << QColor(255, 191, 127);
    }
    void tint()
    {
        QFETCH(QColor, base);
        QFETCH(double, fraction);
        QFETCH(QColor, expected);
        QCOMPARE(tintColor(base, fraction), expected);
    }

    void cssText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");
        QColor halfRed;
        halfRed.setRgbF(1, 0, 0, 0.5);
        QTest::newRow("rgba") << "rgba(255,0,0,0.5)" << halfRed;
        QTest::newRow("rgba with blanks") << "rgba(255, 0, 0, 0.5)" << halfRed;
        QTest::newRow("rgb is not read") << "rgb(1,2,3)" << QColor(Qt::black);
        QTest::newRow("hash form") << "#ff0000" << QColor(255, 0, 0);
        QTest::newRow("SVG name") << "darkblue" << QColor(0, 0, 139);
        QTest::newRow("rgba with three parts") << "rgba(1,2,3)" << QColor(Qt::black);
        QTest::newRow("nonsense") << "bright" << QColor(Qt::black);
    }
    void cssText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor colour = colorFromCssText(text);
        // Text that cannot be read has to give a real black. An invalid QColor also reports opaque
        // black from rgba(), so the comparison below could not tell the two apart.
        QVERIFY(colour.isValid());
        QCOMPARE(colour.rgba(), expected.rgba());
    }
};

KW_TEST_MAIN(TstColour)
#include "tst_colour.moc"
