#include "graph/options/kwgraphoverlayoptions.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QVariant>

using namespace KwOptionStorage;

namespace {

QString overlayClosingTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

KwPen overlaySolidPen(const QColor &colour, double points)
{
    KwPen pen;
    applyPenStyle(pen, int(Qt::SolidLine), points, colour, -1);
    return pen;
}

QBrush overlaySettingBrush(const QSettings &s, const char *key, const QBrush &fallback)
{
    const QVariant value = s.value(QLatin1String(key));
    return value.userType() == QMetaType::QBrush ? value.value<QBrush>() : fallback;
}

void overlayExchangeInt8(KwRecord &record, const char *key, qint8 *value, int mode)
{
    record.exchangeChar(QLatin1String(key), value, mode);
}

// Reads the begin tag and the version byte; false (nothing more read) on another tag.
bool overlayBlockHead(QDataStream &stream, const QString &tag, quint8 &version)
{
    QString read;
    stream >> read;
    if (stream.status() != QDataStream::Ok || read != tag)
        return false;
    stream >> version;
    return stream.status() == QDataStream::Ok;
}

// The end tag is read, never compared; the block counts only when the stream stayed sound.
bool overlayBlockEnd(QDataStream &stream)
{
    QString closing;
    stream >> closing;
    return stream.status() == QDataStream::Ok;
}

void overlayReadBrush(QDataStream &stream, QBrush &brush)
{
    readQtBrush(stream, brush);
}

void overlaySyncSettings(QSettings &s)
{
    s.endGroup();
    s.sync();
}

} // namespace

// ---------------------------------------------------------------- derivative

KwOptionDerivative::KwOptionDerivative()
{
    setDefaults();
}

void KwOptionDerivative::setDefaults()
{
    setClassName(QStringLiteral("KwOptionDerivative"));
    Pen = overlaySolidPen(QColor(255, 0, 0, 255), 0.5);
    Style = 0;
    defaultRequested = false;
}

void KwOptionDerivative::exchangeValues(KwRecord &record, int mode)
{
    record.exchangePen(QStringLiteral("Pen"), &Pen, mode);
    record.exchangeInt(QStringLiteral("Style"), &Style, mode);
}

void KwOptionDerivative::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    Pen = settingPen(s, "Pen", overlaySolidPen(QColor(255, 0, 0, 255), 0.5));
    Style = settingInt(s, "Style", 0, 0, 1);
    s.endGroup();
}

void KwOptionDerivative::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("Pen"), QVariant::fromValue(Pen.pen()));
    s.setValue(QStringLiteral("Style"), Style);
    overlaySyncSettings(s);
}

void writeOptionDerivative(QDataStream &stream, const KwOptionDerivative &o)
{
    const QString tag = QStringLiteral("KwOptionDerivative");
    stream << tag << quint8(3);
    writePen(stream, o.Pen);
    stream << qint32(o.Style) << overlayClosingTag(tag);
}

bool readOptionDerivative(QDataStream &stream, KwOptionDerivative &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionDerivative"), version))
        return false;
    if (version != 2 && version != 3)
        return false;
    KwOptionDerivative o = options;
    StreamIn in{stream};
    in.pen(o.Pen, version == 2);
    in >> o.Style;
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// ---------------------------------------------------------------- integral

KwOptionIntegral::KwOptionIntegral()
{
    setDefaults();
}

void KwOptionIntegral::setDefaults()
{
    setClassName(QStringLiteral("KwOptionIntegral"));
    brush = QBrush(QColor(0, 200, 100, 60), Qt::SolidPattern);
    pen = overlaySolidPen(QColor(0, 200, 100), 1.0);
    renderType = 0;
    divisions = QStringLiteral("10");
    showArea = true;
}

void KwOptionIntegral::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeBrush(QStringLiteral("Brush"), &brush, mode);
    record.exchangeInt(QStringLiteral("RenderType"), &renderType, mode);
    record.exchangeBool(QStringLiteral("ShowArea"), &showArea, mode);
    record.exchangeString(QStringLiteral("Divisions"), &divisions, mode);
}

void KwOptionIntegral::loadSettings(const QString &group)
{
    const KwOptionIntegral builtIn;
    QSettings s;
    s.beginGroup(group);
    brush = overlaySettingBrush(s, "Brush", builtIn.brush);
    pen = settingPen(s, "Pen", builtIn.pen);
    renderType = settingInt(s, "RenderType", 0, 0, 7);
    divisions = settingString(s, "Divisions", QStringLiteral("10"));
    showArea = settingBool(s, "ShowArea", true);
    s.endGroup();
}

void KwOptionIntegral::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("Brush"), QVariant::fromValue(brush));
    s.setValue(QStringLiteral("Pen"), QVariant::fromValue(pen.pen()));
    s.setValue(QStringLiteral("RenderType"), renderType);
    s.setValue(QStringLiteral("Divisions"), divisions);
    s.setValue(QStringLiteral("ShowArea"), showArea);
    overlaySyncSettings(s);
}

void writeOptionIntegral(QDataStream &stream, const KwOptionIntegral &o)
{
    const QString tag = QStringLiteral("integral");
    stream << tag << quint8(3) << o.brush << o.showArea << qint32(o.renderType) << o.divisions
           << overlayClosingTag(tag);
}

bool readOptionIntegral(QDataStream &stream, KwOptionIntegral &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("integral"), version))
        return false;
    KwOptionIntegral o = options;
    if (version >= 2) {
        overlayReadBrush(stream, o.brush);
        StreamIn in{stream};
        in >> o.showArea >> o.renderType >> o.divisions;
    }
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// ---------------------------------------------------------------- ruler

KwOptionGraphRuler::KwOptionGraphRuler()
{
    setDefaults();
}

void KwOptionGraphRuler::setDefaults()
{
    setClassName(QStringLiteral("KwOptionGraphRuler"));
    labelFont = QFont(QStringLiteral("Times New Roman"));
    labelFont.setPointSize(8);
    labelFont.setBold(false);
    labelFont.setItalic(false);
    pen = thinBlackPen();
    decimalPlaces = 6;
    arrowStyle = 8;
    arrowSize = 5;
    showLength = true;
}

void KwOptionGraphRuler::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeFont(QStringLiteral("Font"), &labelFont, mode);
    record.exchangeColor(QStringLiteral("FontColor"), &fontColor, mode);
    record.exchangePen(QStringLiteral("Pen"), &pen, mode);
    overlayExchangeInt8(record, "arrowStyle", &arrowStyle, mode);
    overlayExchangeInt8(record, "arrowSize", &arrowSize, mode);
    overlayExchangeInt8(record, "DecimalPlaces", &decimalPlaces, mode);
    record.exchangeBool(QStringLiteral("showLength"), &showLength, mode);
}

void KwOptionGraphRuler::setFont(const QFont &f)
{
    labelFont = f;
}

void KwOptionGraphRuler::setFontAndColor(const QFont &f, const QColor &colour)
{
    labelFont = f;
    fontColor = colour;
}

QFont KwOptionGraphRuler::font() const
{
    return labelFont;
}

KwOptionGraphRuler &KwOptionGraphRuler::assign(const KwOptionGraphRuler &other)
{
    labelFont = other.labelFont;
    fontColor = other.fontColor;
    showLength = other.showLength;
    arrowStyle = other.arrowStyle;
    arrowSize = other.arrowSize;
    decimalPlaces = other.decimalPlaces;
    pen = other.pen;
    return *this;
}

void KwOptionGraphRuler::loadSettings(const QString &group)
{
    QFont fallback(QStringLiteral("Times New Roman"));
    fallback.setPointSize(8);
    QSettings s;
    s.beginGroup(group);
    labelFont = settingFont(s, "Font", fallback);
    arrowStyle = qint8(settingInt(s, "arrowStyle", 8, 0, 21));
    arrowSize = qint8(settingInt(s, "arrowSize", 5, 0, 50));
    decimalPlaces = qint8(settingInt(s, "DecimalPlaces", 6, -10, 10));
    pen = settingPen(s, "Pen", thinBlackPen());
    showLength = settingBool(s, "showLength", true);
    s.endGroup();
}

void KwOptionGraphRuler::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("Font"), labelFont);
    s.setValue(QStringLiteral("arrowStyle"), int(arrowStyle));
    s.setValue(QStringLiteral("arrowSize"), int(arrowSize));
    s.setValue(QStringLiteral("DecimalPlaces"), int(decimalPlaces));
    s.setValue(QStringLiteral("Pen"), QVariant::fromValue(pen.pen()));
    s.setValue(QStringLiteral("showLength"), showLength);
    overlaySyncSettings(s);
}

void writeOptionGraphRuler(QDataStream &stream, const KwOptionGraphRuler &o)
{
    const QString tag = QStringLiteral("KwOptionGraphRuler");
    stream << tag << quint8(1) << o.labelFont << o.fontColor;
    writePen(stream, o.pen);
    stream << o.arrowStyle << o.arrowSize << o.decimalPlaces << o.showLength
           << overlayClosingTag(tag);
}

bool readOptionGraphRuler(QDataStream &stream, KwOptionGraphRuler &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionGraphRuler"), version) || version < 1)
        return false;
    KwOptionGraphRuler o = options;
    StreamIn in{stream};
    in >> o.labelFont >> o.fontColor;
    KwPen pen = o.pen;
    readPen(stream, pen);
    o.pen = pen;
    stream >> o.arrowStyle >> o.arrowSize >> o.decimalPlaces >> o.showLength;
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// ---------------------------------------------------------------- marked point

KwOptionMarkedPoint::KwOptionMarkedPoint()
{
    setDefaults();
}

void KwOptionMarkedPoint::setDefaults()
{
    setClassName(QStringLiteral("KwOptionMarkedPoint"));
    style = 3;
    size = 6;
    colour = QColor(0, 0, 255);
    showConstruction = false;
}

void KwOptionMarkedPoint::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("Size"), &size, mode);
    record.exchangeInt(QStringLiteral("Style"), &style, mode);
    record.exchangeColor(QStringLiteral("Colour"), &colour, mode);
    record.exchangeBool(QStringLiteral("ShowConstruction"), &showConstruction, mode);
}

void KwOptionMarkedPoint::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    style = settingInt(s, "Style", 3, 0, 10);
    size = settingInt(s, "Size", 6, 0, 50);
    colour = settingColor(s, "Colour", QColor(0, 0, 255));
    showConstruction = settingBool(s, "ShowConstruction", false);
    s.endGroup();
}

void KwOptionMarkedPoint::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("Style"), style);
    s.setValue(QStringLiteral("Size"), size);
    s.setValue(QStringLiteral("Colour"), colour);
    s.setValue(QStringLiteral("ShowConstruction"), showConstruction);
    overlaySyncSettings(s);
}

void writeOptionMarkedPoint(QDataStream &stream, const KwOptionMarkedPoint &o)
{
    const QString tag = QStringLiteral("KwOptionMarkedPoint");
    stream << tag << quint8(3) << qint32(o.style) << qint32(o.size) << o.colour
           << o.showConstruction << overlayClosingTag(tag);
}

bool readOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionMarkedPoint"), version) || version < 1)
        return false;
    KwOptionMarkedPoint o = options;
    StreamIn in{stream};
    in >> o.style >> o.size >> o.colour >> o.showConstruction;
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// ---------------------------------------------------------------- table of values

KwOptionTableOfValues::KwOptionTableOfValues()
{
    setDefaults();
}

void KwOptionTableOfValues::setDefaults()
{
    Font = QFont(QStringLiteral("Times New Roman"));
    Font.setPointSize(8);
    HeaderFont = Font;
    HeaderFont.setBold(true);
    Gutter = 0;
    MarginTop = 3;
    MarginBottom = 3;
    MarginLeft = 5;
    MarginRight = 5;
    Pen = overlaySolidPen(QColor(134, 185, 92), 0.5);
    XVal = QStringLiteral("x");
    YVal = QStringLiteral("y");
    RVal = QStringLiteral("r");
    TVal = QStringLiteral("t");
    THVal = QStringLiteral("th");
    Style = 7;
    BackgroundBrush = QBrush(QColor(235, 255, 235, 240), Qt::SolidPattern);
    SetColorFromFunction = true;
    DecimalPlaces = 6;
    setClassName(QStringLiteral("KwOptionTableOfValues"));
}

void KwOptionTableOfValues::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeFont(QStringLiteral("Font"), &Font, mode);
    record.exchangeFont(QStringLiteral("HeaderFont"), &HeaderFont, mode);
    record.exchangeInt(QStringLiteral("Gutter"), &Gutter, mode);
    record.exchangeInt(QStringLiteral("MarginTop"), &MarginTop, mode);
    record.exchangeInt(QStringLiteral("MarginBottom"), &MarginBottom, mode);
    record.exchangeInt(QStringLiteral("MarginLeft"), &MarginLeft, mode);
    record.exchangeInt(QStringLiteral("MarginRight"), &MarginRight, mode);
    record.exchangeString(QStringLiteral("YVal"), &YVal, mode);
    record.exchangeString(QStringLiteral("XVal"), &XVal, mode);
    record.exchangeString(QStringLiteral("RVal"), &RVal, mode);
    record.exchangeString(QStringLiteral("TVal"), &TVal, mode);
    record.exchangeString(QStringLiteral("THVal"), &THVal, mode);
    record.exchangeInt(QStringLiteral("Style"), &Style, mode);
    record.exchangeBrush(QStringLiteral("BackgroundBrush"), &BackgroundBrush, mode);
    record.exchangePen(QStringLiteral("Pen"), &Pen, mode);
    record.exchangeBool(QStringLiteral("SetColorFromFunction"), &SetColorFromFunction, mode);
    record.exchangeInt(QStringLiteral("DecimalPlaces"), &DecimalPlaces, mode);
}

void KwOptionTableOfValues::setFont(const QFont &f)
{
    Font = f;
    HeaderFont = f;
}

void KwOptionTableOfValues::setFontAndColor(const QFont &f, const QColor &colour)
{
    setFont(f);
    valueColor = colour;
    headingColor = colour;
}

QFont KwOptionTableOfValues::font() const
{
    return Font;
}

void KwOptionTableOfValues::loadSettings(const QString &group)
{
    const KwOptionTableOfValues builtIn;
    QFont text = defaultTextFont();
    text.setPointSize(8);
    QFont heading = text;
    heading.setBold(true);
    QSettings s;
    s.beginGroup(group);
    Font = settingFont(s, "Font", text);
    HeaderFont = settingFont(s, "HeaderFont", heading);
    Gutter = settingInt(s, "Gutter", 0, 0, 100);
    MarginTop = settingInt(s, "MarginTop", 3, 0, 100);
    MarginBottom = settingInt(s, "MarginBottom", 3, 0, 100);
    MarginLeft = settingInt(s, "MarginLeft", 5, 0, 100);
    MarginRight = settingInt(s, "MarginRight", 5, 0, 100);
    XVal = settingString(s, "X", builtIn.XVal);
    YVal = settingString(s, "Y", builtIn.YVal);
    RVal = settingString(s, "R", builtIn.RVal);
    TVal = settingString(s, "T", builtIn.TVal);
    THVal = settingString(s, "TH", builtIn.THVal);
    Style = settingInt(s, "Style", 7, 0, 7);
    DecimalPlaces = settingInt(s, "DecimalPlaces", 6, -10, 10);
    BackgroundBrush = overlaySettingBrush(s, "BackgroundBrush", builtIn.BackgroundBrush);
    Pen = settingPen(s, "Pen", builtIn.Pen);
    SetColorFromFunction = settingBool(s, "SetColorFromFunction", true);
    s.endGroup();
}

void KwOptionTableOfValues::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("Font"), Font);
    s.setValue(QStringLiteral("HeaderFont"), HeaderFont);
    s.setValue(QStringLiteral("Gutter"), Gutter);
    s.setValue(QStringLiteral("MarginTop"), MarginTop);
    s.setValue(QStringLiteral("MarginBottom"), MarginBottom);
    s.setValue(QStringLiteral("MarginLeft"), MarginLeft);
    s.setValue(QStringLiteral("MarginRight"), MarginRight);
    s.setValue(QStringLiteral("X"), XVal);
    s.setValue(QStringLiteral("Y"), YVal);
    s.setValue(QStringLiteral("R"), RVal);
    s.setValue(QStringLiteral("T"), TVal);
    s.setValue(QStringLiteral("TH"), THVal);
    s.setValue(QStringLiteral("Style"), Style);
    s.setValue(QStringLiteral("DecimalPlaces"), DecimalPlaces);
    s.setValue(QStringLiteral("BackgroundBrush"), QVariant::fromValue(BackgroundBrush));
    s.setValue(QStringLiteral("Pen"), QVariant::fromValue(Pen.pen()));
    s.setValue(QStringLiteral("SetColorFromFunction"), SetColorFromFunction);
    overlaySyncSettings(s);
}

void writeTableOptions(QDataStream &stream, const KwOptionTableOfValues &o)
{
    const QString tag = QStringLiteral("KwOptionTableOfValues");
    stream << tag << quint8(4) << o.Font << o.HeaderFont << qint32(o.Gutter)
           << qint32(o.MarginTop) << qint32(o.MarginBottom) << qint32(o.MarginLeft)
           << qint32(o.MarginRight) << o.XVal << o.YVal << o.RVal << o.TVal << o.THVal
           << qint32(o.Style) << o.BackgroundBrush;
    writePen(stream, o.Pen);
    stream << o.SetColorFromFunction << qint32(o.DecimalPlaces) << overlayClosingTag(tag);
}

bool readTableOptions(QDataStream &stream, KwOptionTableOfValues &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionTableOfValues"), version))
        return false;
    KwOptionTableOfValues o = options;
    if (version >= 3) {
        StreamIn in{stream};
        in >> o.Font >> o.HeaderFont >> o.Gutter >> o.MarginTop >> o.MarginBottom
           >> o.MarginLeft >> o.MarginRight >> o.XVal >> o.YVal >> o.RVal >> o.TVal >> o.THVal
           >> o.Style;
        overlayReadBrush(stream, o.BackgroundBrush);
        in.pen(o.Pen, version == 3);
        in >> o.SetColorFromFunction >> o.DecimalPlaces;
    }
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// ---------------------------------------------------------------- arc length

KwOptionGraphArcLength::KwOptionGraphArcLength()
{
    setDefaults();
}

void KwOptionGraphArcLength::setDefaults()
{
    setClassName(QStringLiteral("KwOptionGraphArcLength"));
    Pen = overlaySolidPen(QColor(255, 0, 0, 255), 0.5);
    arrowStyle = 6;
    arrowSize = 5;
}

void KwOptionGraphArcLength::exchangeValues(KwRecord &record, int mode)
{
    record.exchangePen(QStringLiteral("Pen"), &Pen, mode);
    overlayExchangeInt8(record, "arrowStyle", &arrowStyle, mode);
    overlayExchangeInt8(record, "arrowSize", &arrowSize, mode);
}

void KwOptionGraphArcLength::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    Pen = settingPen(s, "Pen", overlaySolidPen(QColor(255, 0, 0, 255), 4.0));
    arrowStyle = qint8(settingInt(s, "arrowStyle", 8, 0, 21));
    arrowSize = qint8(settingInt(s, "arrowSize", 5, 0, 50));
    s.endGroup();
}

void KwOptionGraphArcLength::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("Pen"), QVariant::fromValue(Pen.pen()));
    s.setValue(QStringLiteral("arrowStyle"), int(arrowStyle));
    s.setValue(QStringLiteral("arrowSize"), int(arrowSize));
    overlaySyncSettings(s);
}

void writeOptionGraphArcLength(QDataStream &stream, const KwOptionGraphArcLength &o)
{
    const QString tag = QStringLiteral("KwOptionGraphArcLength");
    stream << tag << quint8(1);
    writePen(stream, o.Pen);
    stream << o.arrowStyle << o.arrowSize << overlayClosingTag(tag);
}

bool readOptionGraphArcLength(QDataStream &stream, KwOptionGraphArcLength &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionGraphArcLength"), version))
        return false;
    KwOptionGraphArcLength o = options;
    if (version != 0) {
        KwPen pen = o.Pen;
        readPen(stream, pen);
        o.Pen = pen;
        stream >> o.arrowStyle >> o.arrowSize;
    }
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// ---------------------------------------------------------------- points of interest

const char *const KwOptionPOI::keys[KwOptionPOI::FieldCount] = {
    "DPyInt", "DPxInt", "DPHInflect", "DPLocalMax", "DPLocalMin", "DPInterSect",
    "DPVInflect", "DPPInflect", "DPPolarTurn", "DPPointDiscont", "DPHAsym", "DPVAsym"};

namespace {
const int overlayPoiDefaults[KwOptionPOI::FieldCount] = {8, 6, 4, 4, 4, 6, 4, 3, 3, 4, 4, 4};
}

KwOptionPOI::KwOptionPOI()
{
    setDefaults();
}

void KwOptionPOI::setDefaults()
{
    setClassName(QStringLiteral("KwOptionPOI"));
    for (int i = 0; i < FieldCount; ++i)
        places[i] = overlayPoiDefaults[i];
}

void KwOptionPOI::assign(const KwOptionPOI &other)
{
    for (int i = 0; i < FieldCount; ++i)
        places[i] = other.places[i];
}

void KwOptionPOI::exchangeValues(KwRecord &record, int mode)
{
    for (int i = 0; i < FieldCount; ++i)
        record.exchangeInt(QLatin1String(keys[i]), &places[i], mode);
}

void KwOptionPOI::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    for (int i = 0; i < FieldCount; ++i)
        places[i] = s.value(QLatin1String(keys[i]), overlayPoiDefaults[i]).toInt();
    s.endGroup();
}

void KwOptionPOI::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    for (int i = 0; i < FieldCount; ++i)
        s.setValue(QLatin1String(keys[i]), places[i]);
    overlaySyncSettings(s);
}

void writeOptionPOI(QDataStream &stream, const KwOptionPOI &o)
{
    const QString tag = QStringLiteral("KwOptionPOI");
    stream << tag << quint8(2);
    for (int value : o.places)
        stream << qint32(value);
    stream << overlayClosingTag(tag);
}

bool readOptionPOI(QDataStream &stream, KwOptionPOI &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionPOI"), version))
        return false;
    if (version < 2)
        return true;
    KwOptionPOI o = options;
    StreamIn in{stream};
    for (int &value : o.places)
        in >> value;
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}
