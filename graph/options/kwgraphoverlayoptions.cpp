#include "graph/options/kwgraphoverlayoptions.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>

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

const KwFieldTable<KwOptionDerivative> &KwOptionDerivative::fieldTable()
{
    using D = KwOptionDerivative;
    static const KwFieldTable<D> table = {
        {"Pen", &D::Pen, KwSetting(overlaySolidPen(QColor(255, 0, 0, 255), 0.5))},
        {"Style", &D::Style, KwSetting(0).range(0, 1)},
    };
    return table;
}

void KwOptionDerivative::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionDerivative::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionDerivative::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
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

const KwFieldTable<KwOptionIntegral> &KwOptionIntegral::fieldTable()
{
    using I = KwOptionIntegral;
    static const I builtIn;
    static const KwFieldTable<I> table = {
        {"Brush", &I::brush, KwSetting(builtIn.brush)},
        {"RenderType", &I::renderType, KwSetting(0).range(0, 7)},
        {"ShowArea", &I::showArea, KwSetting(true)},
        {"Divisions", &I::divisions, KwSetting("10")},
        {"Pen", &I::pen, KwSetting(builtIn.pen), KwField<I>::SettingsOnly},
    };
    return table;
}

void KwOptionIntegral::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionIntegral::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionIntegral::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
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

const KwFieldTable<KwOptionGraphRuler> &KwOptionGraphRuler::fieldTable()
{
    using G = KwOptionGraphRuler;
    static const KwSetting labelFont = [] {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSize(8);
        return KwSetting(font);
    }();
    static const KwFieldTable<G> table = {
        {"Font", &G::labelFont, labelFont},
        {"FontColor", &G::fontColor},
        {"Pen", &G::pen, KwSetting(thinBlackPen())},
        {"arrowStyle", &G::arrowStyle, KwSetting(8).range(0, 21)},
        {"arrowSize", &G::arrowSize, KwSetting(5).range(0, 50)},
        {"DecimalPlaces", &G::decimalPlaces, KwSetting(6).range(-10, 10)},
        {"showLength", &G::showLength, KwSetting(true)},
    };
    return table;
}

void KwOptionGraphRuler::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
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
    KwFields::copy(fieldTable(), *this, other);
    return *this;
}

void KwOptionGraphRuler::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionGraphRuler::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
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

const KwFieldTable<KwOptionMarkedPoint> &KwOptionMarkedPoint::fieldTable()
{
    using M = KwOptionMarkedPoint;
    static const KwFieldTable<M> table = {
        {"Size", &M::size, KwSetting(6).range(0, 50)},
        {"Style", &M::style, KwSetting(3).range(0, 10)},
        {"Colour", &M::colour, KwSetting(QColor(0, 0, 255))},
        {"ShowConstruction", &M::showConstruction, KwSetting(false)},
    };
    return table;
}

void KwOptionMarkedPoint::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionMarkedPoint::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionMarkedPoint::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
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

bool readLegacyOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options)
{
    const QString tag = QStringLiteral("KwOptionMarkedPoint");
    QString text;
    qint16 version = 0;
    if (!readLegacyString(stream, text) || text != tag || !readRawInt16(stream, version) || version < 1)
        return false;
    qint32 style = 0, size = 0;
    QColor colour;
    bool construction = options.showConstruction;
    readRawInt32(stream, style);
    readRawInt32(stream, size);
    readLegacyColorRef(stream, colour);
    if (version >= 2)
        readRawBool8(stream, construction);
    QString end;
    readLegacyString(stream, end);
    if (stream.status() != QDataStream::Ok)
        return false;
    options.style = style;
    options.size = size / 5;
    options.colour = colour;
    options.showConstruction = construction;
    return end == overlayClosingTag(tag);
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

const KwFieldTable<KwOptionTableOfValues> &KwOptionTableOfValues::fieldTable()
{
    using T = KwOptionTableOfValues;
    static const T builtIn;
    static const QFont text = [] {
        QFont font = defaultTextFont();
        font.setPointSize(8);
        return font;
    }();
    static const QFont heading = [] {
        QFont font = text;
        font.setBold(true);
        return font;
    }();
    static const KwFieldTable<T> table = {
        {"Font", &T::Font, KwSetting(text)},
        {"HeaderFont", &T::HeaderFont, KwSetting(heading)},
        {"Gutter", &T::Gutter, KwSetting(0).range(0, 100)},
        {"MarginTop", &T::MarginTop, KwSetting(3).range(0, 100)},
        {"MarginBottom", &T::MarginBottom, KwSetting(3).range(0, 100)},
        {"MarginLeft", &T::MarginLeft, KwSetting(5).range(0, 100)},
        {"MarginRight", &T::MarginRight, KwSetting(5).range(0, 100)},
        {"YVal", &T::YVal, KwSetting(builtIn.YVal).named("Y")},
        {"XVal", &T::XVal, KwSetting(builtIn.XVal).named("X")},
        {"RVal", &T::RVal, KwSetting(builtIn.RVal).named("R")},
        {"TVal", &T::TVal, KwSetting(builtIn.TVal).named("T")},
        {"THVal", &T::THVal, KwSetting(builtIn.THVal).named("TH")},
        {"Style", &T::Style, KwSetting(7).range(0, 7)},
        {"BackgroundBrush", &T::BackgroundBrush, KwSetting(builtIn.BackgroundBrush)},
        {"Pen", &T::Pen, KwSetting(builtIn.Pen)},
        {"SetColorFromFunction", &T::SetColorFromFunction, KwSetting(true)},
        {"DecimalPlaces", &T::DecimalPlaces, KwSetting(6).range(-10, 10)},
    };
    return table;
}

void KwOptionTableOfValues::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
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
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionTableOfValues::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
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

bool readLegacyTableOptions(QDataStream &stream, KwOptionTableOfValues &options)
{
    const QString tag = QStringLiteral("KwOptionTableOfValues");
    QString text;
    qint16 version = 0;
    if (!readLegacyString(stream, text) || text != tag || !readRawInt16(stream, version) || version < 1)
        return false;
    KwOptionTableOfValues o = options;
    qint32 gutter = 0, margins[4] = {}, style = 0, decimals = o.DecimalPlaces;
    readLegacyTextFont(stream, o.Font, o.valueColor);
    readLegacyTextFont(stream, o.HeaderFont, o.headingColor);
    readRawInt32(stream, gutter);
    for (qint32 &m : margins)
        readRawInt32(stream, m);
    for (QString *heading : {&o.XVal, &o.YVal, &o.RVal, &o.TVal, &o.THVal})
        readLegacyString(stream, *heading);
    readRawInt32(stream, style);
    readLegacyBrush(stream, o.BackgroundBrush);
    readLegacyPen(stream, o.Pen);
    readRawBool8(stream, o.SetColorFromFunction);
    if (version >= 2)
        readRawInt32(stream, decimals);
    QString end;
    readLegacyString(stream, end);
    if (stream.status() != QDataStream::Ok)
        return false;
    o.Gutter = gutter;
    o.MarginTop = margins[0] / 20;
    o.MarginBottom = margins[1] / 20;
    o.MarginLeft = margins[2] / 20;
    o.MarginRight = margins[3] / 20;
    o.Style = style;
    o.DecimalPlaces = qBound(-10, int(decimals), 10);
    const QString name = options.className();
    options = o;
    options.setClassName(name);
    return end == overlayClosingTag(tag);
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

const KwFieldTable<KwOptionGraphArcLength> &KwOptionGraphArcLength::fieldTable()
{
    using L = KwOptionGraphArcLength;
    static const KwFieldTable<L> table = {
        {"Pen", &L::Pen, KwSetting(overlaySolidPen(QColor(255, 0, 0, 255), 4.0))},
        {"arrowStyle", &L::arrowStyle, KwSetting(8).range(0, 21)},
        {"arrowSize", &L::arrowSize, KwSetting(5).range(0, 50)},
    };
    return table;
}

void KwOptionGraphArcLength::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionGraphArcLength::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionGraphArcLength::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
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

const KwFieldTable<KwOptionPOI> &KwOptionPOI::fieldTable()
{
    static const KwFieldTable<KwOptionPOI> table = [] {
        KwFieldTable<KwOptionPOI> rows;
        for (int i = 0; i < FieldCount; ++i) {
            rows.append({QLatin1String(keys[i]), [i](KwOptionPOI &o) { return KwFieldRef(&o.places[i]); },
                         KwSetting(overlayPoiDefaults[i])});
        }
        return rows;
    }();
    return table;
}

void KwOptionPOI::assign(const KwOptionPOI &other)
{
    KwFields::copy(fieldTable(), *this, other);
}

void KwOptionPOI::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionPOI::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionPOI::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
}

void writeOptionPOI(QDataStream &stream, const KwOptionPOI &o)
{
    const QString tag = QStringLiteral("KwOptionPOI");
    stream << tag << quint8(2);
    for (int value : o.places)
        stream << qint32(value);
    stream << overlayClosingTag(tag);
}

namespace {

bool readLegacyPOIBlock(QDataStream &stream, KwOptionPOI &options, bool named)
{
    const QString tag = QStringLiteral("KwOptionPOI");
    QString text;
    qint16 version = 0;
    if (!readLegacyString(stream, text) || text != tag || !readRawInt16(stream, version) || version <= 0)
        return false;
    KwOptionPOI o = options;
    for (int &value : o.places) {
        QString name;
        qint32 v = 0;
        if ((named && !readLegacyString(stream, name)) || !readRawInt32(stream, v))
            return false;
        value = v;
    }
    QString end;
    if (!readLegacyString(stream, end) || end != overlayClosingTag(tag))
        return false;
    options = o;
    return true;
}

} // namespace

bool readLegacyOptionPOI(QDataStream &stream, KwOptionPOI &options)
{
    return readLegacyPOIBlock(stream, options, false);
}

bool readLegacyOptionPOINamed(QDataStream &stream, KwOptionPOI &options)
{
    return readLegacyPOIBlock(stream, options, true);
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
