/*
 * Keeps a figure's pen, brush, line thickness and lock, and moves them between the current drawing
 * style, records and binary streams. A new record starts from the current style; reading then
 * replaces those values. read tries the generation readers in turn, and each tests the generation
 * before touching the stream. The readers parse into locals and assign the members at the end, so
 * a failed read leaves the old values. The font methods hold no font here: applyFontDescription
 * and scaleFont are built on font and setFont, which a family's record overrides.
 */
#include "figures/framework/kweditdata.h"

#include "figures/framework/kwdrawingstyle.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/units/kwlength.h"

#include <QtCore/QDataStream>

// The 1pt lasts only until applyCurrentStyle puts the style's thickness over it.
KwEditData::KwEditData() : m_LineThickness(QStringLiteral("1pt"))
{
    setClassName(QStringLiteral("KwEditData"));
    applyCurrentStyle();
}

// Inside a constructor the virtual copy resolves to this class's version, so a derived record has
// to copy its own values itself.
KwEditData::KwEditData(const KwEditData &other) : KwFileBase(other)
{
    copy(other);
}

KwEditData::~KwEditData() = default;

void KwEditData::applyCurrentStyle()
{
    const KwDrawingStyle &style = currentDrawingStyle();
    m_pen.setColor(style.lineColor);
    m_pen.setStyle(Qt::PenStyle(style.lineStyle));
    m_LineThickness = style.thickness;
    m_brush.setStyle(Qt::BrushStyle(style.fillStyle));
    m_brush.setColor(style.fillColor);
}

// The line thickness is a width text: stored with the decimal point '.', read with either
// point as this machine writes it, as the pen's own width text.
void KwEditData::exchangeValues(KwRecord &record, int mode)
{
    const KwLocaleSeparators machine;
    record.exchangePen(QStringLiteral("m_pen"), &m_pen, mode);
    record.exchangeBrush(QStringLiteral("m_brush"), &m_brush, mode);
    // The local is filled before the exchange, so writing sends out the stored form while the
    // member keeps the machine's form.
    QString thickness = machine.numberToStoredForm(m_LineThickness);
    record.exchangeString(QStringLiteral("m_LineThickness"), &thickness, mode);
    if (isReadMode(mode))
        m_LineThickness = machine.numberFromStoredForm(thickness);
    record.exchangeBool(QStringLiteral("m_LockCP"), &m_LockCP, mode);
}

KwEditData &KwEditData::copy(const KwEditData &other)
{
    m_pen = other.m_pen;
    m_brush = other.m_brush;
    m_LineThickness = other.m_LineThickness;
    m_LockCP = other.m_LockCP;
    m_RenderFlag = other.m_RenderFlag;
    return *this;
}

// The order is the one readCurrent takes back. The marker goes first, as two bytes, so that the
// reader can tell this form from a bare QPen.
bool KwEditData::write(QDataStream &stream) const
{
    stream << streamMarker << qint16(1);
    writePen(stream, m_pen);
    stream << m_brush << KwLocaleSeparators().numberToStoredForm(m_LineThickness) << m_LockCP;
    return stream.status() == QDataStream::Ok;
}

bool KwEditData::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readCurrent(stream, fileVersion) || readVersion4(stream, fileVersion)
           || readVersion3(stream, fileVersion);
}

void KwEditData::setFont(const QFont &)
{
}

void KwEditData::setFontAndColor(const QFont &, const QColor &)
{
}

void KwEditData::applyFontDescription(KwFontDescription description)
{
    QFont f = font();
    f.setFamily(description.family);
    if (description.useSize) {
        KwLength length(KwLength::Points);
        length.fromText(description.sizeText);
        const double points = length.points();
        // Both bounds are excluded: 100 points keeps the old size, while the family and colour
        // still go through.
        if (points > 0.25 && points < 100.0)
            f.setPointSizeF(points);
    }
    if (description.useColor)
        setFontAndColor(f, description.color);
    else
        setFont(f);
    // Comes last, so that the defaults saved are those with the new font.
    if (description.saveAsDefault)
        saveDefaults();
}

void KwEditData::loadDefaults(bool)
{
}

void KwEditData::saveDefaults()
{
}

QFont KwEditData::font() const
{
    return QFont();
}

void KwEditData::scaleFont(double factor)
{
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * factor);
    setFont(f);
}

bool KwEditData::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    qint16 marker = 0;
    stream >> marker;
    if (stream.status() != QDataStream::Ok)
        return false;
    KwPen pen = m_pen;
    // Without the marker these two bytes already belong to the pen, so they are given back before
    // it is read.
    if (marker == streamMarker) {
        qint16 version = 0;
        stream >> version;
        if (version != 1) {
            qWarning("KwEditData::readCurrent: style record version %d cannot be read", int(version));
            // Set by hand, because QDataStream itself sees nothing wrong with an unknown version
            // number.
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        readPen(stream, pen);
    } else {
        // An earlier current record without marker starts with a plain QPen.
        streamSeekBack(stream, 2);
        debugLookAhead(stream, 32);
        QPen qpen;
        if (!readQtPen(stream, qpen))
            return false;
        pen = qpen;
    }
    QBrush brush;
    QString thickness;
    bool lock = false;
    if (!readQtBrush(stream, brush))
        return false;
    stream >> thickness >> lock;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_pen = pen;
    m_brush = brush;
    m_LineThickness = KwLocaleSeparators().numberFromStoredForm(thickness);
    m_LockCP = lock;
    return true;
}

bool KwEditData::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && readLegacy(stream, false);
}

bool KwEditData::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && readLegacy(stream, true);
}

// The two older generations differ here only in how the fill colour is stored; the order of the
// values is the same.
bool KwEditData::readLegacy(QDataStream &stream, bool fillIsColorRef)
{
    QColor line;
    QColor fill;
    qint32 lineCode = 0;
    qint32 fillCode = 0;
    QString thickness;
    bool lock = false;
    if (!readLegacyColorRef(stream, line))
        return false;
    if (!(fillIsColorRef ? readLegacyColorRef(stream, fill) : readLegacyColorBGRA(stream, fill)))
        return false;
    if (!readRawInt32(stream, lineCode) || !readRawInt32(stream, fillCode)
        || !readLegacyString(stream, thickness) || !readRawBool8(stream, lock))
        return false;
    // Only colour and style are replaced; whatever else the pen and brush hold stays.
    m_pen.setColor(line);
    m_brush.setColor(fill);
    m_pen.setStyle(legacyPenStyle(lineCode));
    m_brush.setStyle(legacyBrushStyle(fillCode));
    m_LineThickness = KwLocaleSeparators().numberFromStoredForm(thickness);
    m_LockCP = lock;
    return true;
}

// The codes are not Qt's: 1 means dots here but a solid line in Qt::PenStyle, so a cast would be
// wrong. 0 and unlisted codes give a solid line.
Qt::PenStyle legacyPenStyle(int code)
{
    switch (code) {
    case 1: return Qt::DotLine;
    case 2: return Qt::DashLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 12: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// The code is an index into the table, so 2 gives FDiagPattern. Anything outside 0 to 7 gives a
// solid fill instead of reaching past the table.
Qt::BrushStyle legacyBrushStyle(int code)
{
    static const Qt::BrushStyle styles[] = {Qt::NoBrush, Qt::SolidPattern, Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::HorPattern, Qt::VerPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
    if (code < 0 || code > 7)
        return Qt::SolidPattern;
    return styles[code];
}
