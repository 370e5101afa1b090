/*
 * Gives the display options of a graph's overlays their defaults and their stored forms: a keyed
 * record, a settings group and a tagged stream block. Each options class has a static field table
 * that drives the defaults, the record and the settings together. The stream writers and readers
 * spell out their fields by hand instead, so they have to be changed in pairs. A reader hands its
 * values to the caller's options only after the closing tag has been read. Marked points, tables
 * of values and points of interest also have legacy readers, which take another layout with a
 * 16-bit version.
 */
#include "graph/options/kwgraphoverlayoptions.h"

#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>

using namespace KwOptionStorage;

namespace {

// The closing tag is the opening tag between slashes, so "integral" ends with "/integral/". The
// writers append it and the legacy readers compare with it.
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
    // QDataStream keeps its first error until the status is reset, so this one check also covers
    // the field reads since the head; that is why the readers test nothing in between.
    return stream.status() == QDataStream::Ok;
}

// This is the counterpart of Qt's own QBrush output operator, which the integral and table writers
// use; the two have to agree on the byte layout.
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
    KwFields::applyPresets(fieldTable(), *this);
    m_defaultRequested = false;
}

// A row ties a name to a member and its setting, and the defaults, the record and the settings are
// all worked from these rows. A new field needs a row here and, separately, a place in the stream
// writer and reader.
const KwFieldTable<KwOptionDerivative> &KwOptionDerivative::fieldTable()
{
    using D = KwOptionDerivative;
    static const KwFieldTable<D> table = {
        {"Pen", &D::m_pen, KwSetting(overlaySolidPen(QColor(255, 0, 0, 255), 0.5)).byDefault()},
        {"Style", &D::m_style, KwSetting(0).range(0, 1).byDefault()},
    };
    return table;
}

// The mode decides the direction, so the same rows serve both reading and writing a record.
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

// The bytes in order are tag, version, pen, style and closing tag. Raising the version also means
// widening the check in readOptionDerivative, which turns down every number but 2 and 3.
void writeOptionDerivative(QDataStream &stream, const KwOptionDerivative &o)
{
    const QString tag = QStringLiteral("KwOptionDerivative");
    stream << tag << quint8(3);
    writePen(stream, o.m_pen);
    stream << qint32(o.m_style) << overlayClosingTag(tag);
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
    // The flag marks a version 2 block, whose pen needs other handling than the one writePen puts
    // into version 3.
    in.pen(o.m_pen, version == 2);
    in >> o.m_style;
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
    KwFields::applyPresets(fieldTable(), *this);
}

const KwFieldTable<KwOptionIntegral> &KwOptionIntegral::fieldTable()
{
    using I = KwOptionIntegral;
    // The Pen row is marked SettingsOnly, and the stream block carries no pen either, so an
    // integral read from a stream keeps the pen its options already had.
    static const KwFieldTable<I> table = {
        {"Brush", &I::m_brush, KwSetting(QBrush(QColor(0, 200, 100, 60), Qt::SolidPattern)).byDefault()},
        {"RenderType", &I::m_renderType, KwSetting(0).range(0, 7).byDefault()},
        {"ShowArea", &I::m_showArea, KwSetting(true).byDefault()},
        {"Divisions", &I::m_divisions, KwSetting("10").byDefault()},
        {"Pen", &I::m_pen, KwSetting(overlaySolidPen(QColor(0, 200, 100), 1.0)).byDefault(), KwField<I>::SettingsOnly},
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

// The tag is "integral" rather than the class name, and the reader looks for exactly that string.
// The area flag goes out before the render type, the reverse of the row order in the field table;
// the order in the stream is fixed here and in readOptionIntegral alone.
void writeOptionIntegral(QDataStream &stream, const KwOptionIntegral &o)
{
    const QString tag = QStringLiteral("integral");
    stream << tag << quint8(3) << o.m_brush << o.m_showArea << qint32(o.m_renderType) << o.m_divisions
           << overlayClosingTag(tag);
}

bool readOptionIntegral(QDataStream &stream, KwOptionIntegral &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("integral"), version))
        return false;
    KwOptionIntegral o = options;
    // From version 2 on, the fields follow the head. With version 0 or 1 the closing tag is
    // expected at once and the options keep their values.
    if (version >= 2) {
        overlayReadBrush(stream, o.m_brush);
        StreamIn in{stream};
        in >> o.m_showArea >> o.m_renderType >> o.m_divisions;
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
    // The Font row is not marked byDefault, so the font is set by hand here.
    m_labelFont = QFont(QStringLiteral("Times New Roman"));
    m_labelFont.setPointSize(8);
    m_labelFont.setBold(false);
    m_labelFont.setItalic(false);
    KwFields::applyPresets(fieldTable(), *this);
}

const KwFieldTable<KwOptionGraphRuler> &KwOptionGraphRuler::fieldTable()
{
    using G = KwOptionGraphRuler;
    // Built before the table because its Font row uses it. It is again Times New Roman at 8
    // points, as in setDefaults, so the two places should be changed together.
    static const KwSetting labelFont = [] {
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSize(8);
        return KwSetting(font);
    }();
    static const KwFieldTable<G> table = {
        {"Font", &G::m_labelFont, labelFont},
        {"FontColor", &G::m_fontColor},
        {"Pen", &G::m_pen, KwSetting(thinBlackPen()).byDefault()},
        {"arrowStyle", &G::m_arrowStyle, KwSetting(8).range(0, 21).byDefault()},
        {"arrowSize", &G::m_arrowSize, KwSetting(5).range(0, 50).byDefault()},
        {"DecimalPlaces", &G::m_decimalPlaces, KwSetting(6).range(-10, 10).byDefault()},
        {"showLength", &G::m_showLength, KwSetting(true).byDefault()},
    };
    return table;
}

void KwOptionGraphRuler::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

void KwOptionGraphRuler::setFont(const QFont &f)
{
    m_labelFont = f;
}

void KwOptionGraphRuler::setFontAndColor(const QFont &f, const QColor &colour)
{
    m_labelFont = f;
    m_fontColor = colour;
}

QFont KwOptionGraphRuler::font() const
{
    return m_labelFont;
}

// The copy works from the field table, so a ruler member without a row is not carried over by it.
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
    stream << tag << quint8(1) << o.m_labelFont << o.m_fontColor;
    writePen(stream, o.m_pen);
    // These members are written without a qint32 cast and read back the same way, so their
    // declared types are part of the block's layout; changing the size of one would shift
    // everything after it.
    stream << o.m_arrowStyle << o.m_arrowSize << o.m_decimalPlaces << o.m_showLength
           << overlayClosingTag(tag);
}

bool readOptionGraphRuler(QDataStream &stream, KwOptionGraphRuler &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionGraphRuler"), version) || version < 1)
        return false;
    KwOptionGraphRuler o = options;
    StreamIn in{stream};
    in >> o.m_labelFont >> o.m_fontColor;
    KwPen pen = o.m_pen;
    readPen(stream, pen);
    o.m_pen = pen;
    stream >> o.m_arrowStyle >> o.m_arrowSize >> o.m_decimalPlaces >> o.m_showLength;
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
    KwFields::applyPresets(fieldTable(), *this);
}

const KwFieldTable<KwOptionMarkedPoint> &KwOptionMarkedPoint::fieldTable()
{
    using M = KwOptionMarkedPoint;
    static const KwFieldTable<M> table = {
        {"Size", &M::m_size, KwSetting(6).range(0, 50).byDefault()},
        {"Style", &M::m_style, KwSetting(3).range(0, 10).byDefault()},
        {"Colour", &M::m_colour, KwSetting(QColor(0, 0, 255)).byDefault()},
        {"ShowConstruction", &M::m_showConstruction, KwSetting(false).byDefault()},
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

// Style is written before size, the other way round than in the field table. readOptionMarkedPoint
// depends on this order, and as both are qint32, a swap on one side would not show up in the
// stream status.
void writeOptionMarkedPoint(QDataStream &stream, const KwOptionMarkedPoint &o)
{
    const QString tag = QStringLiteral("KwOptionMarkedPoint");
    stream << tag << quint8(3) << qint32(o.m_style) << qint32(o.m_size) << o.m_colour
           << o.m_showConstruction << overlayClosingTag(tag);
}

bool readOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionMarkedPoint"), version) || version < 1)
        return false;
    KwOptionMarkedPoint o = options;
    StreamIn in{stream};
    in >> o.m_style >> o.m_size >> o.m_colour >> o.m_showConstruction;
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}

// The legacy layout opens with a legacy string and a raw 16-bit version in place of the QString
// and the version byte. The reads in the middle are not checked one by one; the stream status is
// tested once, after the closing tag. A version 1 block has no construction flag, so the caller's
// setting stands in for it.
bool readLegacyOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options)
{
    const QString tag = QStringLiteral("KwOptionMarkedPoint");
    QString text;
    qint16 version = 0;
    if (!readLegacyString(stream, text) || text != tag || !readRawInt16(stream, version) || version < 1)
        return false;
    qint32 style = 0, size = 0;
    QColor colour;
    bool construction = options.m_showConstruction;
    readRawInt32(stream, style);
    readRawInt32(stream, size);
    readLegacyColorRef(stream, colour);
    if (version >= 2)
        readRawBool8(stream, construction);
    QString end;
    readLegacyString(stream, end);
    if (stream.status() != QDataStream::Ok)
        return false;
    options.m_style = style;
    // Stored sizes are five times the size kept here, and the integer division drops the
    // remainder: 30 gives 6, and 32 also gives 6.
    options.m_size = size / 5;
    options.m_colour = colour;
    options.m_showConstruction = construction;
    return end == overlayClosingTag(tag);
}

// ---------------------------------------------------------------- table of values

KwOptionTableOfValues::KwOptionTableOfValues()
{
    setDefaults();
}

void KwOptionTableOfValues::setDefaults()
{
    // The Font and HeaderFont rows have no byDefault mark, so both fonts are set by hand. The
    // heading font is copied once the point size is set, and differs from the value font by its
    // bold face alone.
    m_font = QFont(QStringLiteral("Times New Roman"));
    m_font.setPointSize(8);
    m_headerFont = m_font;
    m_headerFont.setBold(true);
    KwFields::applyPresets(fieldTable(), *this);
    setClassName(QStringLiteral("KwOptionTableOfValues"));
}

const KwFieldTable<KwOptionTableOfValues> &KwOptionTableOfValues::fieldTable()
{
    using T = KwOptionTableOfValues;
    // The fonts in the table start from defaultTextFont(), not from the Times New Roman that
    // setDefaults uses, so the two sources may give different fonts. The heading font is derived
    // from this one and has to be initialised after it.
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
        {"Font", &T::m_font, KwSetting(text)},
        {"HeaderFont", &T::m_headerFont, KwSetting(heading)},
        {"Gutter", &T::m_gutter, KwSetting(0).range(0, 100).byDefault()},
        {"MarginTop", &T::m_marginTop, KwSetting(3).range(0, 100).byDefault()},
        {"MarginBottom", &T::m_marginBottom, KwSetting(3).range(0, 100).byDefault()},
        {"MarginLeft", &T::m_marginLeft, KwSetting(5).range(0, 100).byDefault()},
        {"MarginRight", &T::m_marginRight, KwSetting(5).range(0, 100).byDefault()},
        {"YVal", &T::m_yVal, KwSetting("y").named("Y").byDefault()},
        {"XVal", &T::m_xVal, KwSetting("x").named("X").byDefault()},
        {"RVal", &T::m_rVal, KwSetting("r").named("R").byDefault()},
        {"TVal", &T::m_tVal, KwSetting("t").named("T").byDefault()},
        {"THVal", &T::m_thVal, KwSetting("th").named("TH").byDefault()},
        {"Style", &T::m_style, KwSetting(7).range(0, 7).byDefault()},
        {"BackgroundBrush", &T::m_backgroundBrush,
         KwSetting(QBrush(QColor(235, 255, 235, 240), Qt::SolidPattern)).byDefault()},
        {"Pen", &T::m_pen, KwSetting(overlaySolidPen(QColor(134, 185, 92), 0.5)).byDefault()},
        {"SetColorFromFunction", &T::m_setColorFromFunction, KwSetting(true).byDefault()},
        {"DecimalPlaces", &T::m_decimalPlaces, KwSetting(6).range(-10, 10).byDefault()},
    };
    return table;
}

void KwOptionTableOfValues::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}

// Values and headings get the same font, so the bold that setDefaults gives the headings stays
// only if f is bold itself.
void KwOptionTableOfValues::setFont(const QFont &f)
{
    m_font = f;
    m_headerFont = f;
}

void KwOptionTableOfValues::setFontAndColor(const QFont &f, const QColor &colour)
{
    setFont(f);
    m_valueColor = colour;
    m_headingColor = colour;
}

QFont KwOptionTableOfValues::font() const
{
    return m_font;
}

void KwOptionTableOfValues::loadSettings(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
}

void KwOptionTableOfValues::saveSettings(const QString &group) const
{
    KwFields::saveSettings(fieldTable(), *this, group);
}

// The headings go out with x before y, whereas the field table lists y first. As all five are
// strings, a reader with another order would fill the wrong ones without any stream error. The
// version byte tells the reader how to take the pen.
void writeTableOptions(QDataStream &stream, const KwOptionTableOfValues &o)
{
    const QString tag = QStringLiteral("KwOptionTableOfValues");
    stream << tag << quint8(4) << o.m_font << o.m_headerFont << qint32(o.m_gutter)
           << qint32(o.m_marginTop) << qint32(o.m_marginBottom) << qint32(o.m_marginLeft)
           << qint32(o.m_marginRight) << o.m_xVal << o.m_yVal << o.m_rVal << o.m_tVal << o.m_thVal
           << qint32(o.m_style) << o.m_backgroundBrush;
    writePen(stream, o.m_pen);
    stream << o.m_setColorFromFunction << qint32(o.m_decimalPlaces) << overlayClosingTag(tag);
}

bool readTableOptions(QDataStream &stream, KwOptionTableOfValues &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionTableOfValues"), version))
        return false;
    KwOptionTableOfValues o = options;
    // Blocks below version 3 are taken as a head followed by the closing tag, and leave the
    // options as they are. Versions from 3 up share one layout, except that the pen of version 3
    // is read with the flag set.
    if (version >= 3) {
        StreamIn in{stream};
        in >> o.m_font >> o.m_headerFont >> o.m_gutter >> o.m_marginTop >> o.m_marginBottom
           >> o.m_marginLeft >> o.m_marginRight >> o.m_xVal >> o.m_yVal >> o.m_rVal >> o.m_tVal >> o.m_thVal
           >> o.m_style;
        overlayReadBrush(stream, o.m_backgroundBrush);
        in.pen(o.m_pen, version == 3);
        in >> o.m_setColorFromFunction >> o.m_decimalPlaces;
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
    // The decimals start at the caller's value, since a version 1 block does not store them.
    qint32 gutter = 0, margins[4] = {}, style = 0, decimals = o.m_decimalPlaces;
    readLegacyTextFont(stream, o.m_font, o.m_valueColor);
    readLegacyTextFont(stream, o.m_headerFont, o.m_headingColor);
    readRawInt32(stream, gutter);
    for (qint32 &m : margins)
        readRawInt32(stream, m);
    for (QString *heading : {&o.m_xVal, &o.m_yVal, &o.m_rVal, &o.m_tVal, &o.m_thVal})
        readLegacyString(stream, *heading);
    readRawInt32(stream, style);
    readLegacyBrush(stream, o.m_backgroundBrush);
    readLegacyPen(stream, o.m_pen);
    readRawBool8(stream, o.m_setColorFromFunction);
    if (version >= 2)
        readRawInt32(stream, decimals);
    QString end;
    readLegacyString(stream, end);
    if (stream.status() != QDataStream::Ok)
        return false;
    o.m_gutter = gutter;
    // The margins arrive as top, bottom, left and right in units twenty times finer. The integer
    // division turns 60 into 3, and 70 into 3 as well. The gutter is taken unscaled.
    o.m_marginTop = margins[0] / 20;
    o.m_marginBottom = margins[1] / 20;
    o.m_marginLeft = margins[2] / 20;
    o.m_marginRight = margins[3] / 20;
    o.m_style = style;
    o.m_decimalPlaces = qBound(-10, int(decimals), 10);
    // The class name is kept aside, so the options come out under the name they came in with,
    // whatever the assignment does to it.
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
    // The presets take the byDefault values, a pen of 0.5 and arrow style 6. The settings fall
    // back to 4.0 and 8 instead, while the arrow size is 5 both ways.
    KwFields::applyPresets(fieldTable(), *this);
}

const KwFieldTable<KwOptionGraphArcLength> &KwOptionGraphArcLength::fieldTable()
{
    using L = KwOptionGraphArcLength;
    static const KwFieldTable<L> table = {
        // A new arc length is drawn thinner and with another arrow than the settings' fallback.
        {"Pen", &L::m_pen, KwSetting(overlaySolidPen(QColor(255, 0, 0, 255), 4.0))
                               .byDefault(overlaySolidPen(QColor(255, 0, 0, 255), 0.5))},
        {"arrowStyle", &L::m_arrowStyle, KwSetting(8).range(0, 21).byDefault(6)},
        {"arrowSize", &L::m_arrowSize, KwSetting(5).range(0, 50).byDefault()},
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
    writePen(stream, o.m_pen);
    stream << o.m_arrowStyle << o.m_arrowSize << overlayClosingTag(tag);
}

bool readOptionGraphArcLength(QDataStream &stream, KwOptionGraphArcLength &options)
{
    quint8 version = 0;
    if (!overlayBlockHead(stream, QStringLiteral("KwOptionGraphArcLength"), version))
        return false;
    KwOptionGraphArcLength o = options;
    // Version 0 has nothing between the head and the closing tag, so the pen and the arrow stay as
    // the caller had them.
    if (version != 0) {
        KwPen pen = o.m_pen;
        readPen(stream, pen);
        o.m_pen = pen;
        stream >> o.m_arrowStyle >> o.m_arrowSize;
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
// Paired with keys by position: DPyInt gets 8, DPxInt gets 6, and DPPolarTurn, the ninth, gets 3.
// A new entry has to go into the same place in both lists.
const int overlayPoiDefaults[KwOptionPOI::FieldCount] = {8, 6, 4, 4, 4, 6, 4, 3, 3, 4, 4, 4};
}

KwOptionPOI::KwOptionPOI()
{
    setDefaults();
}

void KwOptionPOI::setDefaults()
{
    setClassName(QStringLiteral("KwOptionPOI"));
    KwFields::applyPresets(fieldTable(), *this);
}

const KwFieldTable<KwOptionPOI> &KwOptionPOI::fieldTable()
{
    static const KwFieldTable<KwOptionPOI> table = [] {
        KwFieldTable<KwOptionPOI> rows;
        for (int i = 0; i < FieldCount; ++i) {
            // The places are elements of one array, which a plain member pointer cannot address by
            // index, so each row holds a lambda that returns a reference to its own element. The
            // index is captured by value because the loop variable is gone by the time the row is
            // used.
            rows.append({QLatin1String(keys[i]), [i](KwOptionPOI &o) { return KwFieldRef(&o.places[i]); },
                         KwSetting(overlayPoiDefaults[i]).byDefault()});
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
    // The values go out without their keys, in array order, so moving an entry in keys would give
    // the numbers of stored blocks to other fields.
    for (int value : o.places)
        stream << qint32(value);
    stream << overlayClosingTag(tag);
}

namespace {

// Serves both legacy forms. With named set, each number is preceded by a string, which is read to
// get past it and then dropped: values are matched by position, not by name. Each read is checked
// at once, and the closing tag has to match too, before the caller's options change.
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

// Both legacy forms open with the same tag, so the caller has to know which one the stream holds;
// this one takes the numbers without names.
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
    // The block stores no count, so the number of values read is the size of places. Adding a
    // place changes the layout and calls for a new version number.
    for (int &value : o.places)
        in >> value;
    if (!overlayBlockEnd(stream))
        return false;
    options = o;
    return true;
}
