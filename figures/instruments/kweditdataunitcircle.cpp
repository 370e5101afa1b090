/*
 * Moves the unit circle's style record between memory, keyed records, binary streams and the
 * settings. One field table drives the keyed exchange, the settings and the copy that ends both
 * stream readers, while the stream layouts are spelled out by hand, so write and readCurrent must
 * keep the same order. Both readers fill a scratch record and copy it over once all of it has been
 * read, so a failed read leaves the table's fields as they were. The angle is text in this
 * machine's number format in memory and in the stored form outside it.
 */
#include "figures/instruments/kweditdataunitcircle.h"

#include "figures/framework/kwtablededitdata_impl.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {

const QString unitCircleGroup = QStringLiteral("UnitCircle");

KwPen solidPen(Qt::GlobalColor colour, double points)
{
    KwPen pen{QColor(colour)};
    pen.setStyle(Qt::SolidLine);
    pen.setPoints(points);
    return pen;
}

} // namespace

KwEditDataUnitCircle::KwEditDataUnitCircle()
{
    setClassName(QStringLiteral("KwEditDataUnitCircle"));
}

// Built on the first call and shared by all records. The angle and its unit have no KwSetting, so
// they take part in the exchange and the copy but not in the settings. A new field needs a row
// here, or the copy that ends readCurrent and readLegacy drops it.
const KwFieldTable<KwEditDataUnitCircle> &KwEditDataUnitCircle::fieldTable()
{
    using R = KwEditDataUnitCircle;
    static const KwFieldTable<R> table = {
        {"m_ShowScale", &R::m_ShowScale, KwSetting(true).named("ShowScale")},
        {"m_ShowAxes", &R::m_ShowAxes, KwSetting(true).named("ShowAxes")},
        {"m_ShowSin", &R::m_ShowSin, KwSetting(true).named("ShowSin")},
        {"m_ShowCos", &R::m_ShowCos, KwSetting(true).named("ShowCos")},
        {"m_ShowTan", &R::m_ShowTan, KwSetting(true).named("ShowTan")},
        {"m_ShowCot", &R::m_ShowCot, KwSetting(false).named("ShowCot")},
        {"m_ArcType", &R::m_ArcType, KwSetting(1).named("ArcType")},
        {"m_SinPen", &R::m_SinPen, KwSetting(solidPen(Qt::red, 0.75)).named("SinPen")},
        {"m_CosPen", &R::m_CosPen, KwSetting(solidPen(Qt::green, 0.75)).named("CosPen")},
        {"m_TanPen", &R::m_TanPen, KwSetting(solidPen(Qt::gray, 0.75)).named("TanPen")},
        {"m_CotPen", &R::m_CotPen, KwSetting(solidPen(Qt::gray, 0.75)).named("CotPen")},
        {"m_LinePen", &R::m_LinePen, KwSetting(solidPen(Qt::blue, 1.5)).named("LinePen")},
        {"m_Angle", &R::m_Angle},
        {"m_AngleType", &R::m_AngleType},
        {"m_arcArrow", &R::m_arcArrow, KwSetting(true).named("arcArrow")},
        {"m_arcPen", &R::m_arcPen, KwSetting(solidPen(Qt::black, 0.75)).named("arcPen")},
    };
    return table;
}

void KwEditDataUnitCircle::exchangeValues(KwRecord &record, int mode)
{
    const KwLocaleSeparators machine;
    if (KwRecord::isReadMode(mode)) {
        KwTabledEditData<KwEditDataUnitCircle>::exchangeValues(record, mode);
        m_Angle = machine.numberFromStoredForm(m_Angle);
        return;
    }
    // The base class exchanges the member itself, so the stored form stands in m_Angle during the
    // call: with a decimal comma, "12,5" goes out as "12.5". The typed text is then put back from
    // this copy, not converted back, so it is unchanged to the letter.
    const QString typed = m_Angle;
    m_Angle = machine.numberToStoredForm(typed);
    KwTabledEditData<KwEditDataUnitCircle>::exchangeValues(record, mode);
    m_Angle = typed;
}

// The version follows the base part, and the order after it is the file format. Integers go out as
// qint32 to fix their width. QDataStream keeps its first error, so the one status check at the end
// covers the writes before it.
bool KwEditDataUnitCircle::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << m_ShowScale << m_ShowAxes << m_ShowSin << m_ShowCos << m_ShowTan
           << m_ShowCot << qint32(m_ArcType);
    for (const KwPen *pen : {&m_SinPen, &m_CosPen, &m_TanPen, &m_CotPen, &m_LinePen})
        writePen(stream, *pen);
    stream << KwLocaleSeparators().numberToStoredForm(m_Angle) << qint32(m_AngleType) << m_arcArrow;
    writePen(stream, m_arcPen);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataUnitCircle::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Versions below 2 count as read, with no field taken from them.
    if (version < 2)
        return true;
    // The scratch record starts as a copy of this one, so what versions 2 and 3 lack (angle, unit,
    // arrow and arc pen) keeps its present value through the final copy.
    KwEditDataUnitCircle r;
    r.assign(*this);
    qint32 arcType = 0;
    stream >> r.m_ShowScale >> r.m_ShowAxes >> r.m_ShowSin >> r.m_ShowCos >> r.m_ShowTan
        >> r.m_ShowCot >> arcType;
    for (KwPen *pen : {&r.m_SinPen, &r.m_CosPen, &r.m_TanPen, &r.m_CotPen, &r.m_LinePen}) {
        if (version == 2) {
            // Plain Qt pens: the width text follows from the pen.
            QPen plain;
            if (!readQtPen(stream, plain))
                return false;
            *pen = KwPen(plain);
        } else {
            readPen(stream, *pen);
        }
    }
    r.m_ArcType = arcType;
    if (version >= 4) {
        qint32 angleType = 0;
        stream >> r.m_Angle >> angleType >> r.m_arcArrow;
        r.m_Angle = KwLocaleSeparators().numberFromStoredForm(r.m_Angle);
        readPen(stream, r.m_arcPen);
        r.m_AngleType = angleType;
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

// Takes the older layout with 8-bit flags. It has no angle, unit, arrow or arc pen, so these pass
// through the scratch record unchanged.
bool KwEditDataUnitCircle::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion,
                                      int generation)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, generation, version))
        return false;
    if (version <= 0)
        return true;
    KwEditDataUnitCircle r;
    r.assign(*this);
    qint32 arcType = 0;
    bool ok = readRawBool8(stream, r.m_ShowScale) && readRawBool8(stream, r.m_ShowAxes)
              && readRawBool8(stream, r.m_ShowSin) && readRawBool8(stream, r.m_ShowCos)
              && readRawBool8(stream, r.m_ShowTan) && readRawBool8(stream, r.m_ShowCot)
              && readRawInt32(stream, arcType);
    for (KwPen *pen : {&r.m_SinPen, &r.m_CosPen, &r.m_TanPen, &r.m_CotPen, &r.m_LinePen}) {
        qint32 style = 0;
        QColor colour;
        QString width;
        // The chain stops at the first failure, so nothing is read from the stream after it.
        ok = ok && readRawInt32(stream, style) && readLegacyColorRef(stream, colour)
             && readLegacyString(stream, width);
        if (!ok)
            break;
        *pen = KwPen(penFromOldStyleCode(style, colour));
        // Set after the assignment above, which replaces the whole pen and its width.
        pen->setWidthText(width);
    }
    if (!ok)
        return false;
    r.m_ArcType = arcType;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

void KwEditDataUnitCircle::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, unitCircleGroup);
    // The unit has no settings key, so it goes back to degrees here.
    m_AngleType = 0;
}

void KwEditDataUnitCircle::saveDefaults()
{
    // Everything the settings keep but the angle and its unit, which are not defaults.
    KwFields::saveSettings(fieldTable(), *this, unitCircleGroup);
}

// The header declares this instance extern, so its code has to be generated here, where the
// template's implementation is included.
template class KwTabledEditData<KwEditDataUnitCircle>;
