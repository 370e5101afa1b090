#include "kwtest.h"

#include "foundation/record/kwrecord.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwoptionfunction4.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// Little-endian raw fields of the old program's files.
class RawBytes
{
public:
    RawBytes &int16(qint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes.append(b, 2);
        return *this;
    }
    RawBytes &int32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    RawBytes &real(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_bytes.append(b, 8);
        return *this;
    }
    RawBytes &flag(bool v)
    {
        m_bytes.append(char(v ? 1 : 0));
        return *this;
    }
    RawBytes &text(const char *s)
    {
        m_bytes.append(char(qstrlen(s)));
        m_bytes.append(s);
        return *this;
    }
    RawBytes &bytes(const QByteArray &b)
    {
        m_bytes.append(b);
        return *this;
    }
    // Style code, colour as blue, green, red, alpha, width in hundredths of a mm.
    RawBytes &pen(qint32 style, const QColor &c, double hundredths)
    {
        int32(style);
        m_bytes.append(char(c.blue())).append(char(c.green())).append(char(c.red())).append(char(c.alpha()));
        return real(hundredths);
    }
    QByteArray data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray streamBytes(const KwOptionFunction4 &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    KwOptionFunction3::writeStream(out, o);
    return bytes;
}

KwOptionFunction4 changedOptions()
{
    KwOptionFunction4 o;
    o.setDefaults(7);
    o.Entered = QStringLiteral("y=sin(x)");
    o.Stripped = QStringLiteral("sin(x)");
    o.HAsym = true;
    o.ShowLow = false;
    o.ShadeBrush = QBrush(QColor(10, 20, 30, 40));
    o.Pen.setWidthText(QStringLiteral("3.5pt"));
    o.EndCircleSize = 7;
    o.PointDiscontinuitySize = 8;
    o.PointStyle = 6;
    o.PointSize = 9;
    o.FirstDerivPen.setWidthText(QStringLiteral("1pt"));
    o.ShowDerivative = true;
    o.PlotAsPoints = true;
    o.PointDelta = QStringLiteral("pi/4");
    o.ShowPointLines = true;
    o.VectorArrowSize = 12;
    o.OutOfRangeArrowSize = 13;
    o.showAsSurface = false;
    o.Show3DPointLines = false;
    o.showParameterDirection = true;
    o.UKPolar = true;
    o.slopeRatio = 2.5;
    return o;
}

// The fields a stream of the version holds, in the order written; version 8 has plain
// Qt pens.
QByteArray olderStream(int version, const KwOptionFunction4 &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << QStringLiteral("KwOptionFunction3") << quint8(version) << o.Entered << o.Stripped;
    out << o.VAsym << o.HAsym << o.ShowFunctionArrows << o.ShowLow << o.ShowHigh << o.ShadeBrush;
    auto pen = [&](const KwPen &p) {
        if (version == 8)
            out << p.pen();
        else
            writePen(out, p);
    };
    pen(o.Pen);
    out << qint32(o.EndCircleSize) << qint32(o.PointDiscontinuitySize) << qint32(o.PointStyle)
        << qint32(o.PointSize);
    pen(o.FirstDerivPen);
    pen(o.SecondDerivPen);
    out << o.ShowFunction << o.ShowDerivative << o.ShowSecondDerivative << o.PlotAsPoints << o.PointDelta
        << o.ShowPointLines << qint32(o.VectorArrowSize) << qint32(o.OutOfRangeArrowSize);
    if (version >= 10)
        out << o.showAsSurface << o.Show3DPointLines << o.showParameterDirection;
    if (version >= 11)
        out << o.UKPolar;
    if (version >= 12)
        out << o.slopeRatio;
    out << QStringLiteral("/KwOptionFunction3/");
    return bytes;
}

} // namespace

class TstOptionFunction : public QObject
{
    Q_OBJECT

private slots:
    void defaultColours_data();
    void defaultColours();
    void defaults();
    void copyKeepsSlot();
    void recordRoundTrip();
    void streamRoundTrip();
    void olderStreams_data();
    void olderStreams();
    void badStreams_data();
    void badStreams();
    void settingsBounds_data();
    void settingsBounds();
    void settingsRoundTrip();
    void legacyRaw_data();
    void legacyRaw();
    void legacyOld();
    void functionData3();
};

void TstOptionFunction::defaultColours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    const QColor colours[] = {{0, 0, 255},     {255, 0, 0},   {255, 0, 255}, {0, 255, 255},
                              {127, 127, 127}, {0, 255, 0},   {127, 0, 0},   {0, 127, 0},
                              {165, 203, 247}, {195, 195, 195}};
    for (int i = 0; i < 10; ++i)
        QTest::newRow(qPrintable(QStringLiteral("slot %1").arg(i))) << i << colours[i];
}

void TstOptionFunction::defaultColours()
{
    QFETCH(int, index);
    QFETCH(QColor, colour);
    KwOptionFunction4 o;
    o.setDefaults(index);
    QCOMPARE(o.Pen.color(), colour);
    QCOMPARE(o.Pen.style(), Qt::SolidLine);
    QCOMPARE(o.Pen.widthText(), QStringLiteral("2pt"));
    QCOMPARE(o.Pen.points(), 2.0);
    QCOMPARE(o.FirstDerivPen.color(), colour);
    QCOMPARE(o.FirstDerivPen.style(), Qt::DashLine);
    QCOMPARE(o.FirstDerivPen.points(), 2.0);
    QCOMPARE(o.SecondDerivPen.color(), colour);
    QCOMPARE(o.SecondDerivPen.style(), Qt::DotLine);
    QColor shade = colour;
    shade.setAlpha(60);
    QCOMPARE(o.ShadeBrush.color(), shade);
    QCOMPARE(o.ShadeBrush.style(), Qt::SolidPattern);
}

void TstOptionFunction::defaults()
{
    KwOptionFunction4 o;
    QCOMPARE(o.className(), QStringLiteral("KwOptionFunction4"));
    QVERIFY(o.defaultsApplied);
    QCOMPARE(o.Pen.color(), QColor(0, 0, 255));
    QVERIFY(o.ShowFunction && !o.ShowDerivative && !o.ShowSecondDerivative && !o.PlotAsPoints);
    QVERIFY(!o.ShowPointLines && o.Show3DPointLines && !o.showParameterDirection && o.showAsSurface);
    QCOMPARE(o.PointDelta, QStringLiteral("1"));
    QVERIFY(!o.constantSet);
    QVERIFY(o.VAsym && !o.HAsym && o.ShowFunctionArrows && o.ShowLow && o.ShowHigh);
    QCOMPARE(o.EndCircleSize, 5);
    QCOMPARE(o.VectorArrowSize, 10);
    QCOMPARE(o.OutOfRangeArrowSize, 10);
    QCOMPARE(o.PointDiscontinuitySize, 3);
    QCOMPARE(o.PointStyle, 3);
    QCOMPARE(o.PointSize, 5);
    QVERIFY(!o.UKPolar);
    QCOMPARE(o.slopeRatio, 1.0);
    // Out-of-table indexes take the nearest slot's colour instead of reading past it.
    o.setDefaults(12);
    QCOMPARE(o.Pen.color(), QColor(195, 195, 195));
    o.setColor(Qt::green);
    QCOMPARE(o.Pen.color(), QColor(Qt::green));
    QCOMPARE(o.FirstDerivPen.color(), QColor(195, 195, 195));
}

void TstOptionFunction::copyKeepsSlot()
{
    KwOptionFunction4 source = changedOptions();
    source.slotNumber = 3;
    KwOptionFunction4 target;
    target.slotNumber = 8;
    target.setClassName(QStringLiteral("own"));
    target.copyFrom(source);
    QCOMPARE(target.slotNumber, 8);
    QCOMPARE(target.className(), QStringLiteral("own"));
    QCOMPARE(streamBytes(target), streamBytes(source));
}

void TstOptionFunction::recordRoundTrip()
{
    const KwOptionFunction4 o = changedOptions();
    KwOptionFunction4 copy = o;
    const QString text = copy.toRecordText(KwRecord::WriteVerbose);
    for (const char *key : {"<|Entered=y=sin(x)|>", "<|PointDelta=pi/4|>", "<|slopeRatio=2.5|>",
                            "<|UKPolar=T|>", "<|showAsSurface=F|>", "<|PointStyle=6|>"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    KwOptionFunction4 back;
    back.fromRecordText(text);
    QCOMPARE(streamBytes(back), streamBytes(o));
}

void TstOptionFunction::streamRoundTrip()
{
    const KwOptionFunction4 o = changedOptions();
    const QByteArray bytes = streamBytes(o);
    {
        QDataStream in(bytes);
        QString tag;
        quint8 version = 0;
        in >> tag >> version;
        QCOMPARE(tag, QStringLiteral("KwOptionFunction3"));
        QCOMPARE(int(version), 13);
    }

    QDataStream in(bytes);
    KwOptionFunction4 back;
    QVERIFY(KwOptionFunction3::readStream(in, back));
    QVERIFY(in.atEnd());
    QCOMPARE(back.Pen.widthText(), QStringLiteral("3.5pt"));
    QCOMPARE(back.PointDelta, QStringLiteral("pi/4"));
    QCOMPARE(back.slopeRatio, 2.5);
    QCOMPARE(streamBytes(back), bytes);
}

void TstOptionFunction::olderStreams_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
    QTest::newRow("10") << 10;
    QTest::newRow("11") << 11;
    QTest::newRow("12") << 12;
}

void TstOptionFunction::olderStreams()
{
    QFETCH(int, version);
    KwOptionFunction4 stored = changedOptions();
    // A width text that a Qt pen alone cannot carry.
    stored.Pen.setWidthText(QStringLiteral("0.1cm"));
    const QByteArray bytes = olderStream(version, stored);

    KwOptionFunction4 target;
    target.slopeRatio = 4.0;
    target.UKPolar = false;
    target.showAsSurface = true;
    QDataStream in(bytes);
    QVERIFY(KwOptionFunction3::readStream(in, target));
    QVERIFY(in.atEnd());
    QCOMPARE(target.Entered, stored.Entered);
    QCOMPARE(target.VectorArrowSize, 12);
    QCOMPARE(target.Pen.color(), stored.Pen.color());
    if (version == 8)
        QCOMPARE(target.Pen.widthText(), QStringLiteral("2.75pt")); // derived from the pixel width
    else
        QCOMPARE(target.Pen.widthText(), QStringLiteral("0.1cm"));
    QCOMPARE(target.showAsSurface, version >= 10 ? false : true);
    QCOMPARE(target.UKPolar, version >= 11);
    QCOMPARE(target.slopeRatio, version >= 12 ? 2.5 : 4.0);
}

void TstOptionFunction::badStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");

    QByteArray wrongTag;
    {
        QDataStream out(&wrongTag, QIODevice::WriteOnly);
        out << QStringLiteral("KwOptionFunction2") << quint8(12);
    }
    QTest::newRow("wrong tag") << wrongTag << false;
    QByteArray oldVersion;
    {
        QDataStream out(&oldVersion, QIODevice::WriteOnly);
        out << QStringLiteral("KwOptionFunction3") << quint8(7) << QStringLiteral("y=x");
    }
    QTest::newRow("version 7 reads nothing") << oldVersion << true;
    const QByteArray full = streamBytes(changedOptions());
    QTest::newRow("cut short") << full.left(full.size() - 30) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TstOptionFunction::badStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    KwOptionFunction4 o;
    o.Entered = QStringLiteral("kept");
    const QByteArray before = streamBytes(o);
    QDataStream in(bytes);
    if (bytes.size() > 100)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ends early")));
    QCOMPARE(KwOptionFunction3::readStream(in, o), result);
    QCOMPARE(streamBytes(o), before);
}

void TstOptionFunction::settingsBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("read");

    QTest::newRow("PointStyle 0") << "PointStyle" << QVariant(0) << QVariant(1);
    QTest::newRow("PointStyle 12") << "PointStyle" << QVariant(12) << QVariant(8);
    QTest::newRow("slopeRatio 20") << "slopeRatio" << QVariant(20.0) << QVariant(5.0);
    QTest::newRow("slopeRatio 0.01") << "slopeRatio" << QVariant(0.01) << QVariant(0.1);
    QTest::newRow("slopeRatio text") << "slopeRatio" << QVariant(QStringLiteral("nan")) << QVariant(1.0);
    QTest::newRow("EndCircleSize -4") << "EndCircleSize" << QVariant(-4) << QVariant(0);
    QTest::newRow("PointSize 70") << "PointSize" << QVariant(70) << QVariant(50);
    QTest::newRow("VectorArrowSize missing") << "VectorArrowSize" << QVariant() << QVariant(5);
    QTest::newRow("PointDiscontinuitySize missing") << "PointDiscontinuitySize" << QVariant() << QVariant(5);
}

void TstOptionFunction::settingsBounds()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, read);
    {
        QSettings settings;
        settings.remove(QStringLiteral("Graph-Functions-2"));
        if (stored.isValid())
            settings.setValue(QStringLiteral("Graph-Functions-2/") + key, stored);
    }
    KwOptionFunction4 o;
    o.loadSettings(QStringLiteral("Graph-Functions"), 2);
    const QVariant value = key == QLatin1String("PointStyle") ? QVariant(o.PointStyle)
        : key == QLatin1String("slopeRatio")                  ? QVariant(o.slopeRatio)
        : key == QLatin1String("EndCircleSize")               ? QVariant(o.EndCircleSize)
        : key == QLatin1String("PointSize")                   ? QVariant(o.PointSize)
        : key == QLatin1String("VectorArrowSize")             ? QVariant(o.VectorArrowSize)
                                                              : QVariant(o.PointDiscontinuitySize);
    QCOMPARE(value, read);
}

void TstOptionFunction::settingsRoundTrip()
{
    KwOptionFunction4 o = changedOptions();
    o.saveSettings(QStringLiteral("Saved-Functions"), 4);
    {
        QSettings settings;
        QVERIFY(settings.childGroups().contains(QStringLiteral("Saved-Functions-4")));
        QVERIFY(!settings.contains(QStringLiteral("Saved-Functions-4/PointDelta")));
    }
    KwOptionFunction4 back;
    back.loadSettings(QStringLiteral("Saved-Functions"), 4);
    QCOMPARE(back.PointStyle, 6);
    QCOMPARE(back.PointSize, 9);
    QCOMPARE(back.slopeRatio, 2.5);
    QVERIFY(back.UKPolar && back.HAsym && !back.ShowLow);
    QCOMPARE(back.Pen.color(), o.Pen.color());
    QCOMPARE(back.Pen.points(), 3.5);
    QCOMPARE(back.FirstDerivPen.style(), Qt::DashLine);
    // Not in the settings form.
    QCOMPARE(back.PointDelta, QStringLiteral("1"));
    QVERIFY(!back.PlotAsPoints);
}

void TstOptionFunction::legacyRaw_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("3") << 3;
    QTest::newRow("7") << 7;
}

void TstOptionFunction::legacyRaw()
{
    QFETCH(int, version);
    RawBytes raw;
    raw.text("KwOptionFunction3").int16(qint16(version)).text("y=x^2").text("x^2");
    raw.flag(false).flag(true).flag(false).flag(true).flag(true);
    raw.int32(0).bytes(QByteArray("\x10\x20\x30\x40", 4)); // brush: style, blue, green, red, alpha
    raw.pen(0, QColor(200, 0, 0), 70.5);
    raw.int32(100).int32(-45);
    if (version >= 4) {
        raw.int32(7).int32(26);
        raw.pen(1, QColor(0, 200, 0), 35.3);
        raw.pen(2, QColor(0, 0, 200), 35.3);
    }
    if (version >= 5)
        raw.flag(false).flag(true).flag(true).flag(true).text("0.5");
    if (version >= 6)
        raw.flag(true);
    if (version >= 7)
        raw.int32(250).int32(199);
    raw.text("/KwOptionFunction3/");

    KwFunction5 f;
    const KwOptionFunction4 fresh;
    QByteArray bytes = raw.data();
    QDataStream in(bytes);
    QVERIFY(f.readLegacyOptions(in));
    QVERIFY(in.atEnd());
    const KwOptionFunction4 &o = f.options;
    QCOMPARE(o.Entered, QStringLiteral("y=x^2"));
    QVERIFY(!o.VAsym && o.HAsym && !o.ShowFunctionArrows);
    QCOMPARE(o.EndCircleSize, 5);
    QCOMPARE(o.PointDiscontinuitySize, -2);
    QCOMPARE(o.Pen.color(), QColor(200, 0, 0));
    if (version == 3) {
        QCOMPARE(o.PointStyle, fresh.PointStyle);
        QCOMPARE(o.PointSize, fresh.PointSize);
        QCOMPARE(o.FirstDerivPen, fresh.FirstDerivPen);
        QCOMPARE(o.SecondDerivPen, fresh.SecondDerivPen);
        QCOMPARE(o.VectorArrowSize, 10);
    } else {
        QCOMPARE(o.PointStyle, 7);
        QCOMPARE(o.PointSize, 5);
        QCOMPARE(o.FirstDerivPen.color(), QColor(0, 200, 0));
        QVERIFY(o.ShowDerivative && o.PlotAsPoints && !o.ShowFunction);
        QCOMPARE(o.PointDelta, QStringLiteral("0.5"));
        QVERIFY(o.ShowPointLines);
        QCOMPARE(o.VectorArrowSize, 12);
        QCOMPARE(o.OutOfRangeArrowSize, 9);
    }

    // A wrong end tag reads but reports false; a block cut short changes nothing.
    bytes.replace("/KwOptionFunction3/", "/KwOptionFunction4/");
    QDataStream wrongEnd(bytes);
    KwOptionFunction4 other;
    QVERIFY(!other.readLegacy(wrongEnd));
    QCOMPARE(other.Entered, QStringLiteral("y=x^2"));
    QDataStream cut(raw.data().left(30));
    KwOptionFunction4 untouched;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("ends early")));
    QVERIFY(!untouched.readLegacy(cut));
    QCOMPARE(streamBytes(untouched), streamBytes(fresh));
}

void TstOptionFunction::legacyOld()
{
    auto oldBlock = [](bool withLastInt) {
        RawBytes raw;
        raw.text("KwOptionFunction3").int16(3);
        raw.flag(false).flag(true).flag(true).flag(true).flag(false);
        raw.bytes(QByteArray("\x01\x02\x03\x00", 4)).int32(5).int32(6);
        // old pen: 4 unused bytes, style, red, green, blue, one byte, width in 47ths
        raw.int32(0).int32(65537).bytes(QByteArray("\x00\x80\x00\x00", 4)).real(94.0);
        raw.int32(200).int32(60);
        if (withLastInt)
            raw.int32(0);
        raw.text("/KwOptionFunction3/");
        return raw.data();
    };
    for (const bool withLastInt : {true, false}) {
        QByteArray bytes = oldBlock(withLastInt);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        KwOptionFunction4 o;
        QVERIFY(o.readLegacyOld(in));
        QVERIFY(in.atEnd());
        QVERIFY(!o.VAsym && o.HAsym && !o.ShowHigh);
        QCOMPARE(o.EndCircleSize, 10);
        QCOMPARE(o.PointDiscontinuitySize, 3);
        QCOMPARE(o.Pen.color(), QColor(0, 128, 0));
    }

    // A stream that cannot seek is refused before anything is read.
    QProcess pipe;
    pipe.start(QStringLiteral("cat"), QStringList());
    QVERIFY(pipe.waitForStarted());
    pipe.write(oldBlock(false));
    pipe.closeWriteChannel();
    QVERIFY(pipe.waitForFinished());
    QDataStream sequential(&pipe);
    KwOptionFunction4 o;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot seek")));
    QVERIFY(!o.readLegacyOld(sequential));
    QVERIFY(o.VAsym);
    QVERIFY(pipe.bytesAvailable() > 0);
}

void TstOptionFunction::functionData3()
{
    RawBytes raw;
    raw.int16(3).text("y=2x").text("skipped");
    raw.text("KwOptionFunction3").int16(2).text("/KwOptionFunction3/");
    raw.flag(true).flag(false).flag(true).int32(4).flag(false);
    QByteArray bytes = raw.data();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    KwFunction5 f;
    QVERIFY(f.readFunctionData3(in));
    QVERIFY(in.atEnd());
    QCOMPARE(f.options.Entered, QStringLiteral("y=2x"));
    QVERIFY(f.options.ShowDerivative);
    QVERIFY(!f.options.ShowSecondDerivative);
    QVERIFY(f.options.oldFormFlag);

    RawBytes older;
    older.int16(2).text("y=x");
    QByteArray olderBytes = older.data();
    QDataStream olderIn(olderBytes);
    QVERIFY(!f.readFunctionData3(olderIn));
    QCOMPARE(f.options.Entered, QStringLiteral("y=2x"));
}

KW_TEST_MAIN(TstOptionFunction)
#include "tst_optionfunction.moc"
