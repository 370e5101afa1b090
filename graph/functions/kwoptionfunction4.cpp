#include "graph/functions/kwoptionfunction4.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QSettings>
#include <QtCore/QtEndian>
#include <QtGui/QPen>

namespace {

const QString streamTag = QStringLiteral("KwOptionFunction3");

struct Rgb
{
    int red;
    int green;
    int blue;
};

// The default colour of each of a graph's ten function slots.
const Rgb functionColors[KwOptionFunction4::ColourCount] = {
    {0, 0, 255},     {255, 0, 0},   {255, 0, 255}, {0, 255, 255},   {127, 127, 127},
    {0, 255, 0},     {127, 0, 0},   {0, 127, 0},   {165, 203, 247}, {195, 195, 195},
};

QString endTag()
{
    return QLatin1Char('/') + streamTag + QLatin1Char('/');
}

KwPen slotPen(const QColor &colour, Qt::PenStyle style)
{
    KwPen pen(colour);
    pen.setWidthText(QStringLiteral("2pt"));
    pen.setStyle(style);
    return pen;
}

// Old files store sizes in twentieths.
int fromTwentieths(qint32 value)
{
    return value / 20;
}

QPen settingsPen(const QSettings &settings, const QString &key, const KwPen &current)
{
    const QVariant v = settings.value(key);
    return v.canConvert<QPen>() && v.isValid() ? v.value<QPen>() : current.pen();
}

} // namespace

KwOptionFunction4::KwOptionFunction4()
{
    setDefaults(0);
}

KwOptionFunction4::KwOptionFunction4(const KwOptionFunction4 &other)
    : KwFileBase(other)
    , KwOptionFunction4Fields(other)
    , defaultsApplied(other.defaultsApplied)
{
}

KwOptionFunction4 &KwOptionFunction4::operator=(const KwOptionFunction4 &other)
{
    if (this != &other) {
        KwFileBase::operator=(other);
        KwOptionFunction4Fields::operator=(other);
        defaultsApplied = other.defaultsApplied;
    }
    return *this;
}

KwOptionFunction4::~KwOptionFunction4() = default;

QColor KwOptionFunction4::functionColor(int index)
{
    const Rgb &c = functionColors[qBound(0, index, int(ColourCount) - 1)];
    return QColor(c.red, c.green, c.blue);
}

void KwOptionFunction4::setDefaults(int colourIndex)
{
    const QColor colour = functionColor(colourIndex);
    const int slot = slotNumber;
    static_cast<KwOptionFunction4Fields &>(*this) = KwOptionFunction4Fields();
    slotNumber = slot;
    Pen = slotPen(colour, Qt::SolidLine);
    FirstDerivPen = slotPen(colour, Qt::DashLine);
    SecondDerivPen = slotPen(colour, Qt::DotLine);
    QColor shade = colour;
    shade.setAlpha(60);
    ShadeBrush = QBrush(shade, Qt::SolidPattern);
    constantSet = nullptr;
    setClassName(QStringLiteral("KwOptionFunction4"));
    defaultsApplied = true;
}

void KwOptionFunction4::copyFrom(const KwOptionFunction4 &other)
{
    if (this == &other)
        return;
    const int slot = slotNumber;
    static_cast<KwOptionFunction4Fields &>(*this) = other;
    slotNumber = slot;
    defaultsApplied = other.defaultsApplied;
}

void KwOptionFunction4::setColor(const QColor &colour)
{
    Pen.setColor(colour);
}

void KwOptionFunction4::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("Entered"), &Entered, mode);
    record.exchangeString(QStringLiteral("Stripped"), &Stripped, mode);
    record.exchangeBool(QStringLiteral("VAsym"), &VAsym, mode);
    record.exchangeBool(QStringLiteral("HAsym"), &HAsym, mode);
    record.exchangeBool(QStringLiteral("ShowFunctionArrows"), &ShowFunctionArrows, mode);
    record.exchangeBool(QStringLiteral("ShowLow"), &ShowLow, mode);
    record.exchangeBool(QStringLiteral("ShowHigh"), &ShowHigh, mode);
    record.exchangeBrush(QStringLiteral("ShadeBrush"), &ShadeBrush, mode);
    record.exchangePen(QStringLiteral("Pen"), &Pen, mode);
    record.exchangeInt(QStringLiteral("EndCircleSize"), &EndCircleSize, mode);
    record.exchangeInt(QStringLiteral("PointDiscontinuitySize"), &PointDiscontinuitySize, mode);
    record.exchangeInt(QStringLiteral("PointStyle"), &PointStyle, mode);
    record.exchangeInt(QStringLiteral("PointSize"), &PointSize, mode);
    record.exchangePen(QStringLiteral("FirstDerivPen"), &FirstDerivPen, mode);
    record.exchangePen(QStringLiteral("SecondDerivPen"), &SecondDerivPen, mode);
    record.exchangeBool(QStringLiteral("ShowFunction"), &ShowFunction, mode);
    record.exchangeBool(QStringLiteral("ShowDerivative"), &ShowDerivative, mode);
    record.exchangeBool(QStringLiteral("ShowSecondDerivative"), &ShowSecondDerivative, mode);
    record.exchangeBool(QStringLiteral("PlotAsPoints"), &PlotAsPoints, mode);
    record.exchangeString(QStringLiteral("PointDelta"), &PointDelta, mode);
    record.exchangeBool(QStringLiteral("ShowPointLines"), &ShowPointLines, mode);
    record.exchangeInt(QStringLiteral("VectorArrowSize"), &VectorArrowSize, mode);
    record.exchangeInt(QStringLiteral("OutOfRangeArrowSize"), &OutOfRangeArrowSize, mode);
    record.exchangeBool(QStringLiteral("showAsSurface"), &showAsSurface, mode);
    record.exchangeBool(QStringLiteral("Show3DPointLines"), &Show3DPointLines, mode);
    record.exchangeBool(QStringLiteral("showParameterDirection"), &showParameterDirection, mode);
    record.exchangeBool(QStringLiteral("UKPolar"), &UKPolar, mode);
    record.exchangeDouble(QStringLiteral("slopeRatio"), &slopeRatio, mode);
}

void KwOptionFunction4::loadSettings(const QString &group, int index)
{
    QSettings settings;
    settings.beginGroup(group + QStringLiteral("-%1").arg(index));
    auto boolValue = [&](const char *key, bool fallback) {
        return settings.value(QLatin1String(key), fallback).toBool();
    };
    auto intValue = [&](const char *key, int fallback, int low, int high) {
        return qBound(low, settings.value(QLatin1String(key), fallback).toInt(), high);
    };
    VAsym = boolValue("VAsym", true);
    HAsym = boolValue("HAsym", false);
    ShowFunctionArrows = boolValue("ShowFunctionArrows", true);
    ShowLow = boolValue("ShowLow", true);
    ShowHigh = boolValue("ShowHigh", true);
    EndCircleSize = intValue("EndCircleSize", 5, 0, 100);
    VectorArrowSize = intValue("VectorArrowSize", 5, 0, 100);
    OutOfRangeArrowSize = intValue("OutOfRangeArrowSize", 5, 0, 100);
    UKPolar = boolValue("UKPolar", false);
    PointDiscontinuitySize = intValue("PointDiscontinuitySize", 5, 0, 100);
    PointStyle = intValue("PointStyle", 3, 1, 8);
    PointSize = intValue("PointSize", 5, 0, 50);
    const double ratio = settings.value(QStringLiteral("slopeRatio"), 1.0).toDouble();
    // A stored text that is no number (NaN) falls back to the default.
    slopeRatio = ratio == ratio ? qBound(0.1, ratio, 5.0) : 1.0;
    Pen = settingsPen(settings, QStringLiteral("Pen"), Pen);
    FirstDerivPen = settingsPen(settings, QStringLiteral("FirstDerivPen"), FirstDerivPen);
    SecondDerivPen = settingsPen(settings, QStringLiteral("SecondDerivPen"), SecondDerivPen);
    settings.endGroup();
}

void KwOptionFunction4::saveSettings(const QString &group, int index) const
{
    QSettings settings;
    settings.beginGroup(group + QStringLiteral("-%1").arg(index));
    settings.setValue(QStringLiteral("VAsym"), VAsym);
    settings.setValue(QStringLiteral("HAsym"), HAsym);
    settings.setValue(QStringLiteral("ShowFunctionArrows"), ShowFunctionArrows);
    settings.setValue(QStringLiteral("ShowLow"), ShowLow);
    settings.setValue(QStringLiteral("ShowHigh"), ShowHigh);
    settings.setValue(QStringLiteral("PointStyle"), PointStyle);
    settings.setValue(QStringLiteral("PointSize"), PointSize);
    settings.setValue(QStringLiteral("Pen"), QVariant::fromValue(Pen.pen()));
    settings.setValue(QStringLiteral("FirstDerivPen"), QVariant::fromValue(FirstDerivPen.pen()));
    settings.setValue(QStringLiteral("SecondDerivPen"), QVariant::fromValue(SecondDerivPen.pen()));
    settings.setValue(QStringLiteral("EndCircleSize"), EndCircleSize);
    settings.setValue(QStringLiteral("VectorArrowSize"), VectorArrowSize);
    settings.setValue(QStringLiteral("OutOfRangeArrowSize"), OutOfRangeArrowSize);
    settings.setValue(QStringLiteral("UKPolar"), UKPolar);
    settings.setValue(QStringLiteral("slopeRatio"), slopeRatio);
    settings.setValue(QStringLiteral("PointDiscontinuitySize"), PointDiscontinuitySize);
    settings.endGroup();
    settings.sync();
}

bool KwOptionFunction4::readLegacy(QDataStream &stream)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != streamTag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;

    // Read into a copy so that a damaged block changes nothing.
    KwOptionFunction4Fields f = *this;
    qint32 value = 0;
    if (version >= 1) {
        readLegacyString(stream, f.Entered);
        readLegacyString(stream, f.Stripped);
        readRawBool8(stream, f.VAsym);
        readRawBool8(stream, f.HAsym);
        readRawBool8(stream, f.ShowFunctionArrows);
        readRawBool8(stream, f.ShowLow);
        readRawBool8(stream, f.ShowHigh);
        readLegacyBrush(stream, f.ShadeBrush);
        readLegacyPen(stream, f.Pen);
        readRawInt32(stream, value);
        f.EndCircleSize = fromTwentieths(value);
        readRawInt32(stream, value);
        f.PointDiscontinuitySize = fromTwentieths(value);
    }
    if (version >= 4) {
        readRawInt32(stream, value);
        f.PointStyle = value;
        readRawInt32(stream, value);
        f.PointSize = value / 5;
        readLegacyPen(stream, f.FirstDerivPen);
        readLegacyPen(stream, f.SecondDerivPen);
    }
    if (version >= 5) {
        readRawBool8(stream, f.ShowFunction);
        readRawBool8(stream, f.ShowDerivative);
        readRawBool8(stream, f.ShowSecondDerivative);
        readRawBool8(stream, f.PlotAsPoints);
        readLegacyString(stream, f.PointDelta);
    }
    if (version >= 6)
        readRawBool8(stream, f.ShowPointLines);
    if (version >= 7) {
        readRawInt32(stream, value);
        f.VectorArrowSize = fromTwentieths(value);
        readRawInt32(stream, value);
        f.OutOfRangeArrowSize = fromTwentieths(value);
    }
    QString end;
    readLegacyString(stream, end);
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwOptionFunction4::readLegacy: block of version %d ends early", int(version));
        return false;
    }
    static_cast<KwOptionFunction4Fields &>(*this) = f;
    return end == endTag();
}

bool KwOptionFunction4::readLegacyOld(QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (!device || device->isSequential()) {
        qWarning("KwOptionFunction4::readLegacyOld: the stream cannot seek");
        return false;
    }
    QString tag;
    if (!readLegacyString(stream, tag) || tag != streamTag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;

    KwOptionFunction4Fields f = *this;
    if (version >= 3) {
        qint32 value = 0;
        QColor skippedColour;
        readRawBool8(stream, f.VAsym);
        readRawBool8(stream, f.HAsym);
        readRawBool8(stream, f.ShowFunctionArrows);
        readRawBool8(stream, f.ShowLow);
        readRawBool8(stream, f.ShowHigh);
        readLegacyColorRef(stream, skippedColour);
        readRawInt32(stream, value);
        readRawInt32(stream, value);
        readOldLegacyPen(stream, f.Pen);
        readRawInt32(stream, value);
        f.EndCircleSize = fromTwentieths(value);
        readRawInt32(stream, value);
        f.PointDiscontinuitySize = fromTwentieths(value);
        readRawInt32(stream, value);
    }
    // Some files lack the last skipped integer: their end tag starts four bytes
    // earlier, so a miss is read again from there.
    const qint64 before = device->pos();
    QString end;
    readLegacyString(stream, end);
    if (end != endTag()) {
        stream.resetStatus();
        const qint64 back = device->pos() - before + 4;
        if (!streamSeekBack(stream, back)) {
            qWarning("KwOptionFunction4::readLegacyOld: cannot step back %lld bytes", back);
            return false;
        }
        end.clear();
        readLegacyString(stream, end);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    static_cast<KwOptionFunction4Fields &>(*this) = f;
    return end == endTag();
}

namespace KwOptionFunction3 {

void writeStream(QDataStream &stream, const KwOptionFunction4 &o)
{
    stream << streamTag << streamVersion;
    stream << o.Entered << o.Stripped;
    stream << o.VAsym << o.HAsym << o.ShowFunctionArrows << o.ShowLow << o.ShowHigh;
    stream << o.ShadeBrush;
    writePen(stream, o.Pen);
    stream << qint32(o.EndCircleSize) << qint32(o.PointDiscontinuitySize) << qint32(o.PointStyle)
           << qint32(o.PointSize);
    writePen(stream, o.FirstDerivPen);
    writePen(stream, o.SecondDerivPen);
    stream << o.ShowFunction << o.ShowDerivative << o.ShowSecondDerivative << o.PlotAsPoints;
    stream << o.PointDelta;
    stream << o.ShowPointLines;
    stream << qint32(o.VectorArrowSize) << qint32(o.OutOfRangeArrowSize);
    stream << o.showAsSurface << o.Show3DPointLines << o.showParameterDirection;
    stream << o.UKPolar;
    stream << o.slopeRatio;
    stream << endTag();
}

bool readStream(QDataStream &stream, KwOptionFunction4 &options)
{
    QString tag;
    stream >> tag;
    if (tag != streamTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (version < 8)
        return true;

    KwOptionFunction4Fields f = options;
    qint32 endCircle = 0, discontinuity = 0, style = 0, size = 0, vectorArrow = 0, outOfRange = 0;
    bool damaged = false;
    stream >> f.Entered >> f.Stripped;
    stream >> f.VAsym >> f.HAsym >> f.ShowFunctionArrows >> f.ShowLow >> f.ShowHigh;
    if (stream.status() != QDataStream::Ok || !readQtBrush(stream, f.ShadeBrush))
        damaged = true;
    auto readAnyPen = [&](KwPen &pen) {
        if (damaged || stream.status() != QDataStream::Ok) {
            damaged = true;
            return;
        }
        if (version == 8) {
            QPen qpen;
            if (readQtPen(stream, qpen))
                pen = qpen;
        } else {
            readPen(stream, pen);
        }
        damaged = stream.status() != QDataStream::Ok;
    };
    readAnyPen(f.Pen);
    stream >> endCircle >> discontinuity >> style >> size;
    readAnyPen(f.FirstDerivPen);
    readAnyPen(f.SecondDerivPen);
    stream >> f.ShowFunction >> f.ShowDerivative >> f.ShowSecondDerivative >> f.PlotAsPoints;
    stream >> f.PointDelta;
    stream >> f.ShowPointLines;
    stream >> vectorArrow >> outOfRange;
    if (version >= 10)
        stream >> f.showAsSurface >> f.Show3DPointLines >> f.showParameterDirection;
    if (version >= 11)
        stream >> f.UKPolar;
    if (version >= 12)
        stream >> f.slopeRatio;
    QString end;
    stream >> end;
    if (damaged) {
        qWarning("KwOptionFunction3::readStream: damaged pen or brush in a block of version %d", int(version));
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwOptionFunction3::readStream: block of version %d ends early", int(version));
        return false;
    }
    f.EndCircleSize = endCircle;
    f.PointDiscontinuitySize = discontinuity;
    f.PointStyle = style;
    f.PointSize = size;
    f.VectorArrowSize = vectorArrow;
    f.OutOfRangeArrowSize = outOfRange;
    static_cast<KwOptionFunction4Fields &>(options) = f;
    return true;
}

} // namespace KwOptionFunction3
