/*
 * Tests a pen whose width exists in three linked forms: points, the text as entered, and the pixel
 * width that a QPainter uses. The cases change one form through a setter, a plain QPen, a text
 * record or a binary stream, and check the others against it. A record with five or eight parts,
 * or a stream that ends early, must leave the pen as it was, while bad values in a complete one
 * are replaced by usable ones. Later cases cover the pen and brush pair and the helpers that read
 * old style codes.
 */
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/pen/kwpenbrush.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// Hundredths of a millimetre in a point, 2540/72, cut after ten decimals. The cut matters: it
// shifts results by about 2 parts in 10^12, while QCOMPARE accepts about 1 part in 10^12 for
// doubles, so the exact quotient would not compare equal to a value worked out with this one.
constexpr double hundredthsPerPoint = 35.2777777777;

// Pixels at 96 dots per inch.
double pixelsFor(double points)
{
    return points / 72.0 * 96.0;
}

QByteArray streamed(const KwPen &pen)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    writePen(stream, pen);
    return bytes;
}

// Writes the three items in the order the pen reader takes them, but without going through
// writePen, so a test can store points, text and pixel width that contradict one another.
QByteArray rawPenStream(const QPen &pen, double points, const QString &widthText)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << pen << points << widthText;
    return bytes;
}
}

class TstPen : public QObject
{
    Q_OBJECT
private slots:
    void defaultPen()
    {
        const KwPen pen;
        QCOMPARE(pen.points(), 1.0);
        QCOMPARE(pen.widthText(), QStringLiteral("1pt"));
        QCOMPARE(pen.resolution(), 96.0);
        QCOMPARE(pen.widthF(), 96.0 / 72.0);
        QCOMPARE(pen.color(), QColor(Qt::black));
        QCOMPARE(pen.style(), Qt::SolidLine);
    }

    void setWidthText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("points");
        QTest::newRow("points") << "1pt" << 1.0;
        // 0.5 mm is 50 hundredths of a millimetre, and 50 / 35.28 gives about 1.417 points.
        QTest::newRow("millimetres") << "0.5mm" << 50 / hundredthsPerPoint;
        QTest::newRow("bare number is points") << "2" << 2.0;
        QTest::newRow("inch") << "1in" << 2540 / hundredthsPerPoint;
        QTest::newRow("decimal comma") << "1,5pt" << 1.5;
        // Text that gives no usable width makes the pen a quarter point wide. The text itself is
        // still kept as typed, so widthText() and points() differ on purpose in this row and the
        // next two.
        QTest::newRow("unreadable") << "thick" << 0.25;
        QTest::newRow("empty") << "" << 0.25;
        QTest::newRow("negative") << "-1pt" << 0.25;
    }
    void setWidthText()
    {
        QFETCH(QString, text);
        QFETCH(double, points);
        KwPen pen;
        pen.setWidthText(text);
        QCOMPARE(pen.points(), points);
        QCOMPARE(pen.widthText(), text);
        QCOMPARE(pen.widthF(), pixelsFor(points));
    }

    void setPoints()
    {
        KwPen pen;
        pen.setPoints(2.5);
        QCOMPARE(pen.widthText(), QStringLiteral("2.5pt"));
        QCOMPARE(pen.widthF(), pixelsFor(2.5));
        pen.setPoints(3);
        QCOMPARE(pen.points(), 3.0);
        QCOMPARE(pen.widthText(), QStringLiteral("3pt"));
        pen.setWidthText("0.5mm");
        // Rebuilds the text from the points, which drops the entered unit: "0.5mm" becomes
        // "1.417323pt".
        pen.updateWidthText();
        QCOMPARE(pen.widthText(), ::numberToText(50 / hundredthsPerPoint) + QStringLiteral("pt"));
    }

    // Construction keeps the exact width; assignment rounds it to the quarter point.
    void fromQPen_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<double>("constructedPoints");
        QTest::addColumn<double>("assignedPoints");
        QTest::newRow("one pixel") << 1.0 << 0.75 << 0.75;
        // 1.1 pixels are 1.1 * 72/96 = 0.825 points, and the nearest quarter is 0.75. In the last
        // row 1.25 pixels are 0.9375 points, which go up to 1.0.
        QTest::newRow("between quarters") << 1.1 << 0.825 << 0.75;
        QTest::newRow("two pixels") << 2.0 << 1.5 << 1.5;
        QTest::newRow("rounds up") << 1.25 << 0.9375 << 1.0;
    }
    void fromQPen()
    {
        QFETCH(double, pixels);
        QFETCH(double, constructedPoints);
        QFETCH(double, assignedPoints);
        const QPen qpen(QColor(10, 20, 30), pixels, Qt::DashLine);

        const KwPen constructed(qpen);
        QCOMPARE(constructed.points(), constructedPoints);
        QCOMPARE(constructed.widthText(), ::numberToText(constructedPoints) + QStringLiteral("pt"));
        QCOMPARE(constructed.widthF(), pixels);

        KwPen assigned;
        assigned = qpen;
        QCOMPARE(assigned.points(), assignedPoints);
        QCOMPARE(assigned.widthText(), ::numberToText(assignedPoints) + QStringLiteral("pt"));
        // Rounding the points moves the pixel width as well: an assigned width of 1.25 pixels ends
        // as 1.333, the width of one point.
        QCOMPARE(assigned.widthF(), pixelsFor(assignedPoints));
        QCOMPARE(assigned.color(), QColor(10, 20, 30));
        QCOMPARE(assigned.style(), Qt::DashLine);
    }

    void fromColourAndStyle()
    {
        const KwPen red{QColor(Qt::red)};
        QCOMPARE(red.color(), QColor(Qt::red));
        // A QPen made from a colour or a style is 1 pixel wide, hence 0.75 points here and not the
        // 1 point of a default KwPen.
        QCOMPARE(red.points(), 0.75);
        QCOMPARE(red.widthText(), QStringLiteral("0.75pt"));
        const KwPen dotted(Qt::DotLine);
        QCOMPARE(dotted.style(), Qt::DotLine);
        QCOMPARE(dotted.points(), 0.75);
    }

    void drawsWithItsWidth()
    {
        KwPen pen;
        pen.setPoints(3.0);
        QPainter painter;
        QImage image(10, 10, QImage::Format_ARGB32);
        painter.begin(&image);
        painter.setPen(pen);
        // The painter takes the pen as a plain QPen, so the pixel width must already be right
        // inside it: 3 points are 3/72*96 = 4 pixels.
        QCOMPARE(painter.pen().widthF(), 4.0);
        // The image is declared after the painter and so is destroyed first; ending the painter
        // here keeps it from outliving the device it paints on.
        painter.end();
    }

    void toText_data()
    {
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("expected");
        QTest::newRow("solid black") << "1pt" << int(Qt::SolidLine) << QColor(0, 0, 0) << "1pt,1,0,0,0,255";
        // The record holds width text, style number, red, green, blue and alpha. The style is the
        // Qt::PenStyle value: solid 1, dash 2, dot 3.
        QTest::newRow("dashed translucent red") << "0.5pt" << int(Qt::DashLine) << QColor(255, 0, 0, 128)
                                                << "0.5pt,2,255,0,0,128";
        QTest::newRow("width as entered") << "0.5mm" << int(Qt::DotLine) << QColor(1, 2, 3)
                                          << "0.5mm,3,1,2,3,255";
    }
    void toText()
    {
        QFETCH(QString, widthText);
        QFETCH(int, style);
        QFETCH(QColor, colour);
        QFETCH(QString, expected);
        KwPen pen;
        pen.setWidthText(widthText);
        pen.setStyle(Qt::PenStyle(style));
        pen.setColor(colour);
        QCOMPARE(pen.toText(), expected);

        KwPen read(Qt::NoPen);
        QVERIFY(read.fromText(expected));
        QCOMPARE(read, pen);
    }

    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("dashed half point") << "0.5pt,2,255,0,0,128" << true << 0.5 << int(Qt::DashLine)
                                           << QColor(255, 0, 0, 128);
        // A refused record must change nothing, so the expected values here are the 2 points,
        // dotted line and blue that fromText() sets up before reading.
        QTest::newRow("five parts") << "1pt,1,0,0,0" << false << 2.0 << int(Qt::DotLine) << QColor(Qt::blue);
        QTest::newRow("eight parts") << "1pt,1,0,0,0,255,1,1" << false << 2.0 << int(Qt::DotLine)
                                     << QColor(Qt::blue);
        QTest::newRow("empty") << "" << false << 2.0 << int(Qt::DotLine) << QColor(Qt::blue);
        QTest::newRow("unreadable width") << "wide,1,0,0,0,255" << true << 0.25 << int(Qt::SolidLine)
                                          << QColor(0, 0, 0);
        QTest::newRow("fractional colour truncated") << "1pt,1,10.9,20.2,30.5,255" << true << 1.0
                                                     << int(Qt::SolidLine) << QColor(10, 20, 30);
        QTest::newRow("unreadable colour is zero") << "1pt,1,x,0,0,255" << true << 1.0 << int(Qt::SolidLine)
                                                   << QColor(0, 0, 0);
        // Colour parts are limited to 0..255: 300 becomes 255, -5 becomes 0 and 999 becomes 255.
        QTest::newRow("colour out of range") << "1pt,1,300,-5,0,999" << true << 1.0 << int(Qt::SolidLine)
                                             << QColor(255, 0, 0, 255);
        QTest::newRow("unknown style is solid") << "1pt,42,0,0,0,255" << true << 1.0 << int(Qt::SolidLine)
                                                << QColor(0, 0, 0);
        // Style 0 is a valid Qt::NoPen and must not be treated like the unknown 42 above, which
        // turns into a solid line.
        QTest::newRow("no pen") << "1pt,0,0,0,0,255" << true << 1.0 << int(Qt::NoPen) << QColor(0, 0, 0);
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, points);
        QFETCH(int, style);
        QFETCH(QColor, colour);
        KwPen pen;
        // None of these three values is expected by an accepted row, so a part that fromText()
        // failed to set would show up.
        pen.setPoints(2.0);
        pen.setStyle(Qt::DotLine);
        pen.setColor(Qt::blue);
        QCOMPARE(pen.fromText(text), accepted);
        QCOMPARE(pen.points(), points);
        QCOMPARE(int(pen.style()), style);
        QCOMPARE(pen.color(), colour);
        QCOMPARE(pen.widthF(), pixelsFor(points));
    }

    void streamRoundTrip()
    {
        KwPen pen;
        pen.setWidthText("0.5mm");
        pen.setColor(QColor(1, 2, 3, 4));
        pen.setStyle(Qt::DashDotLine);
        // The text record has no part for the cap style, but the binary stream carries the whole
        // QPen. Comparing the bytes after a second write also checks this part.
        pen.setCapStyle(Qt::RoundCap);
        const QByteArray bytes = streamed(pen);

        QDataStream in(bytes);
        KwPen read;
        readPen(in, read);
        QCOMPARE(in.status(), QDataStream::Ok);
        // The reader must use up exactly what the writer wrote, or the next object in the same
        // stream would start at the wrong byte.
        QVERIFY(in.atEnd());
        QCOMPARE(read, pen);
        QCOMPARE(read.widthText(), QStringLiteral("0.5mm"));
        QCOMPARE(streamed(read), bytes);
    }

    void streamRepairs_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("widthText");
        QTest::addColumn<double>("expectedPoints");
        QTest::addColumn<QString>("expectedText");
        // Points outside the accepted range are repaired on reading: 30 and a NaN become 2, a
        // negative width becomes 0, and 25 is still accepted. The text is rewritten to match the
        // repaired points.
        QTest::newRow("too wide") << 30.0 << "30pt" << 2.0 << "2pt";
        QTest::newRow("negative") << -1.0 << "-1pt" << 0.0 << "0pt";
        QTest::newRow("not a number") << qQNaN() << "1pt" << 2.0 << "2pt";
        QTest::newRow("text disagrees") << 1.5 << "1pt" << 1.5 << "1.5pt";
        // The text is replaced when it disagrees with the points, as in the row above. Here
        // "0.5mm" means the same width, so the entered unit survives.
        QTest::newRow("text in mm agrees") << 50 / hundredthsPerPoint << "0.5mm" << 50 / hundredthsPerPoint
                                           << "0.5mm";
        QTest::newRow("widest kept") << 25.0 << "25pt" << 25.0 << "25pt";
    }
    void streamRepairs()
    {
        QFETCH(double, points);
        QFETCH(QString, widthText);
        QFETCH(double, expectedPoints);
        QFETCH(QString, expectedText);
        // The stored pixel width deliberately disagrees: the points decide.
        const QByteArray bytes = rawPenStream(QPen(QColor(Qt::green), 7.0), points, widthText);
        QDataStream in(bytes);
        KwPen pen;
        in >> pen;
        // A repaired width is not a stream error, so reading of whatever follows can go on.
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(pen.points(), expectedPoints);
        QCOMPARE(pen.widthText(), expectedText);
        QCOMPARE(pen.widthF(), pixelsFor(expectedPoints));
        QCOMPARE(pen.color(), QColor(Qt::green));
    }

    void truncatedStreamLeavesPen()
    {
        KwPen original;
        original.setPoints(3.0);
        QByteArray bytes = streamed(original);
        // Cuts into the last item, so the reader has already taken in good data when the stream
        // fails. It must collect the parts first and change the pen only once they have arrived.
        bytes.chop(3);
        QDataStream in(bytes);
        KwPen pen;
        pen.setWidthText("2mm");
        const KwPen before = pen;
        readPen(in, pen);
        QVERIFY(in.status() != QDataStream::Ok);
        QCOMPARE(pen, before);
    }

    void penBrushDefaults()
    {
        const KwPenBrush penBrush;
        QCOMPARE(penBrush.pen(), KwPen());
        QCOMPARE(penBrush.brush().style(), Qt::SolidPattern);
        QCOMPARE(penBrush.brush().color(), QColor(QStringLiteral("lightgray")));
        QCOMPARE(penBrush.style(), 0);
    }

    void penBrushStream()
    {
        KwPenBrush penBrush;
        penBrush.pen().setPoints(2.0);
        penBrush.setBrush(QBrush(Qt::red, Qt::Dense3Pattern));
        penBrush.setStyle(7);

        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << penBrush;
        }
        QByteArray expected = streamed(penBrush.pen());
        {
            // Append adds the brush after the pen bytes; WriteOnly would start at the first byte
            // and overwrite them. The result fixes the layout as pen, then brush, with nothing
            // between or after.
            QDataStream out(&expected, QIODevice::Append);
            out << penBrush.brush();
        }
        QCOMPARE(bytes, expected);

        QDataStream in(bytes);
        KwPenBrush read;
        // 3 differs from the 7 of the written object and from the default 0, so a style that was
        // read or reset would be noticed.
        read.setStyle(3);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.pen(), penBrush.pen());
        QCOMPARE(read.brush(), penBrush.brush());
        QCOMPARE(read.style(), 3); // the style number is not streamed
    }

    void applyPenStyle_data()
    {
        QTest::addColumn<int>("alpha");
        QTest::addColumn<int>("expectedAlpha");
        QTest::newRow("alpha replaced") << 64 << 64;
        // A negative alpha means that the colour keeps its own, here 200.
        QTest::newRow("colour's own alpha") << -1 << 200;
    }
    void applyPenStyle()
    {
        QFETCH(int, alpha);
        QFETCH(int, expectedAlpha);
        KwPen pen;
        ::applyPenStyle(pen, int(Qt::DashLine), 1.5, QColor(10, 20, 30, 200), alpha);
        QCOMPARE(pen.style(), Qt::DashLine);
        QCOMPARE(pen.points(), 1.5);
        QCOMPARE(pen.widthText(), QStringLiteral("1.5pt"));
        QCOMPARE(pen.color(), QColor(10, 20, 30, expectedAlpha));
    }

    void setPenAlpha()
    {
        QPen pen(QColor(1, 2, 3));
        ::setPenAlpha(pen, 17);
        QCOMPARE(pen.color(), QColor(1, 2, 3, 17));
    }

    void penFromOldLineStyle_data()
    {
        QTest::addColumn<int>("oldStyle");
        QTest::addColumn<int>("style");
        // Old style numbers lie one below the Qt::PenStyle values, so 1 becomes 2, a dash. The
        // range 0..4 has to be checked: plain adding would turn 5 into a custom dash and -1 into
        // no line, where a solid line is expected.
        QTest::newRow("solid") << 0 << int(Qt::SolidLine);
        QTest::newRow("dashed") << 1 << int(Qt::DashLine);
        QTest::newRow("dotted") << 2 << int(Qt::DotLine);
        QTest::newRow("dash dot") << 3 << int(Qt::DashDotLine);
        QTest::newRow("dash dot dot") << 4 << int(Qt::DashDotDotLine);
        QTest::newRow("unknown") << 5 << int(Qt::SolidLine);
        QTest::newRow("negative") << -1 << int(Qt::SolidLine);
    }
    void penFromOldLineStyle()
    {
        QFETCH(int, oldStyle);
        QFETCH(int, style);
        const QPen pen = ::penFromOldLineStyle(oldStyle, QColor(Qt::magenta), 94.0);
        QCOMPARE(int(pen.style()), style);
        QCOMPARE(pen.color(), QColor(Qt::magenta));
        QCOMPARE(pen.widthF(), 2.0);
    }

    void brushFromOldCode()
    {
        // The two codes are neighbours, so a shift by one would swap no brush for a solid one.
        QCOMPARE(::brushFromOldCode(54, Qt::red).style(), Qt::NoBrush);
        const QBrush solid = ::brushFromOldCode(53, Qt::red);
        QCOMPARE(solid.style(), Qt::SolidPattern);
        QCOMPARE(solid.color(), QColor(Qt::red));
    }
};

KW_TEST_MAIN(TstPen)
#include "tst_pen.moc"
