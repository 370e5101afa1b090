/*
 * Keeps the style record of grid and dot paper: ruling, sizes, angles and four pens. Size texts
 * stay in memory in this machine's number form; write and exchangeValues convert them on the way
 * out, and readFields and exchangeValues convert them back. readCurrent checks the record version
 * and hands over to readFields, while readLegacy decodes the older layouts. Both paths fill a
 * fresh record that replaces this one's fields only when all reads have succeeded. The angles
 * bypass the field table's settings and are loaded and saved by hand.
 */
#include "figures/instruments/kweditdatagriddot.h"

#include "figures/framework/kwtablededitdata_impl.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

#include <cmath>

namespace {
const QString gridDotGroup = QStringLiteral("GridDot");

KwPen gridDotPen(const QColor &colour, double points)
{
    KwPen pen;
    applyPenStyle(pen, int(Qt::SolidLine), points, colour, -1);
    return pen;
}

// Darker and three times as wide as the minor pen, 0.75 against 0.25. The constructor and the
// field table both call these two functions, so their defaults agree.
KwPen gridDotMajorPen()
{
    return gridDotPen(QColor(100, 100, 255), 0.75);
}

KwPen gridDotMinorPen()
{
    return gridDotPen(QColor(200, 200, 255), 0.25);
}

// Old size texts without a unit were millimetres.
void gridDotAppendMillimetres(QString &text)
{
    // The first character that is no digit, point or comma ends the method with the text
    // unchanged: "20" becomes "20mm" and "2,5" becomes "2,5mm", but "2cm" stays.
    for (const QChar c : text) {
        if (!QStringLiteral("0123456789.,").contains(c))
            return;
    }
    text += QStringLiteral("mm");
}
} // namespace

KwEditDataGridDot::KwEditDataGridDot()
    : m_xGridMajorPen(gridDotMajorPen()), m_xGridMinorPen(gridDotMinorPen()), m_yGridMajorPen(gridDotMajorPen()),
      m_yGridMinorPen(gridDotMinorPen())
{
    setClassName(QStringLiteral("KwEditDataGridDot"));
}

const KwFieldTable<KwEditDataGridDot> &KwEditDataGridDot::fieldTable()
{
    using R = KwEditDataGridDot;
    static const KwFieldTable<R> table = {
        {"m_Style", &R::m_Style, KwSetting(1).named("Style")},
        {"m_Coord", &R::m_Coord, KwSetting(0).named("Coord")},
        {"m_xLog", &R::m_xLog, KwSetting(false).named("xLog")},
        {"m_yLog", &R::m_yLog, KwSetting(false).named("yLog")},
        {"m_MajorSize", &R::m_MajorSize, KwSetting("20mm").named("MajorSize")},
        {"m_MinorSize", &R::m_MinorSize, KwSetting("2mm").named("MinorSize")},
        // The angles' settings hold whole degrees (loadDefaults).
        {"m_MajorAngle", &R::m_MajorAngle},
        {"m_MinorAngle", &R::m_MinorAngle},
        {"m_PointType", &R::m_PointType, KwSetting(2).named("PointType")},
        {"m_Size", &R::m_Size, KwSetting(3).named("PointSize")},
        {"m_xGridMajorPen", &R::m_xGridMajorPen, KwSetting(gridDotMajorPen()).named("xGridMajorPen")},
        {"m_xGridMinorPen", &R::m_xGridMinorPen, KwSetting(gridDotMinorPen()).named("xGridMinorPen")},
        {"m_yGridMajorPen", &R::m_yGridMajorPen, KwSetting(gridDotMajorPen()).named("yGridMajorPen")},
        {"m_yGridMinorPen", &R::m_yGridMinorPen, KwSetting(gridDotMinorPen()).named("yGridMinorPen")},
    };
    return table;
}

void KwEditDataGridDot::exchangeValues(KwRecord &record, int mode)
{
    const KwLocaleSeparators machine;
    // Reading fills the members first and converts afterwards, since the record holds the stored
    // form.
    if (KwRecord::isReadMode(mode)) {
        KwTabledEditData<KwEditDataGridDot>::exchangeValues(record, mode);
        m_MajorSize = machine.numberFromStoredForm(m_MajorSize);
        m_MinorSize = machine.numberFromStoredForm(m_MinorSize);
        return;
    }
    // The base writes from the members, so they hold the stored form for the length of the call
    // and get the typed texts back after it. With a decimal comma, "2,5mm" goes out as "2.5mm" and
    // is "2,5mm" here again.
    const QString typed[2] = {m_MajorSize, m_MinorSize};
    m_MajorSize = machine.numberToStoredForm(typed[0]);
    m_MinorSize = machine.numberToStoredForm(typed[1]);
    KwTabledEditData<KwEditDataGridDot>::exchangeValues(record, mode);
    m_MajorSize = typed[0];
    m_MinorSize = typed[1];
}

bool KwEditDataGridDot::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    const KwLocaleSeparators machine;
    // The casts to qint32 fix the width of the integers in the stream. readFields must take the
    // values in this same order.
    stream << recordVersion << qint32(m_Style) << qint32(m_Coord) << m_xLog << m_yLog
           << machine.numberToStoredForm(m_MajorSize) << machine.numberToStoredForm(m_MinorSize) << m_MajorAngle << m_MinorAngle << qint32(m_PointType) << qint32(m_Size);
    for (const KwPen *pen : {&m_xGridMajorPen, &m_xGridMinorPen, &m_yGridMajorPen, &m_yGridMinorPen})
        writePen(stream, *pen);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataGridDot::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Other record versions count as success with only the base part read, so the grid's own
    // fields keep their values.
    if (version != 3 && version != 4)
        return true;
    return readFields(stream, version);
}

bool KwEditDataGridDot::readFields(QDataStream &stream, qint16 version)
{
    KwEditDataGridDot r;
    qint32 style = 0, coord = 0, pointType = 0, size = 0;
    stream >> style >> coord >> r.m_xLog >> r.m_yLog >> r.m_MajorSize >> r.m_MinorSize
        >> r.m_MajorAngle >> r.m_MinorAngle >> pointType >> size;
    r.m_MajorSize = KwLocaleSeparators().numberFromStoredForm(r.m_MajorSize);
    r.m_MinorSize = KwLocaleSeparators().numberFromStoredForm(r.m_MinorSize);
    for (KwPen *pen : {&r.m_xGridMajorPen, &r.m_xGridMinorPen, &r.m_yGridMajorPen, &r.m_yGridMinorPen}) {
        // Version 4 holds pens in the form writePen gives, version 3 plain Qt pens. The result of
        // readPen is not tested here; the stream status after the loop covers it.
        if (version == 4) {
            readPen(stream, *pen);
        } else {
            QPen plain;
            if (!readQtPen(stream, plain))
                return false;
            *pen = plain;
        }
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    r.m_Style = style;
    r.m_Coord = coord;
    r.m_PointType = pointType;
    r.m_Size = size;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

bool KwEditDataGridDot::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion,
                                   int generation)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, generation, version))
        return false;
    if (version <= 0)
        return true;
    KwEditDataGridDot r;
    // A version 1 record carries no size, so size starts from the default 3, which then goes into
    // the result.
    qint32 style = 0, coord = 0, pointType = 0, size = r.m_Size;
    bool ok = readRawInt32(stream, style) && readRawInt32(stream, coord) && readRawBool8(stream, r.m_xLog)
        && readRawBool8(stream, r.m_yLog);
    // Version 1 stores the sizes as numbers, and all four colours before the four style codes, so
    // the pens can only be built once both sets are read.
    if (version == 1) {
        double major = 0, minor = 0;
        ok = ok && readRawDouble(stream, major) && readRawDouble(stream, minor)
            && readRawDouble(stream, r.m_MajorAngle) && readRawDouble(stream, r.m_MinorAngle)
            && readRawInt32(stream, pointType);
        QColor colours[4];
        qint32 codes[4] = {};
        for (QColor &c : colours)
            ok = ok && readLegacyColorRef(stream, c);
        for (qint32 &code : codes)
            ok = ok && readRawInt32(stream, code);
        KwPen *pens[] = {&r.m_xGridMajorPen, &r.m_xGridMinorPen, &r.m_yGridMajorPen, &r.m_yGridMinorPen};
        for (int i = 0; i < 4; ++i)
            *pens[i] = penFromOldStyleCode(codes[i], colours[i]);
        // The numbers carry no unit, so it is appended without the test that the texts below need.
        r.m_MajorSize = numberToText(major) + QStringLiteral("mm");
        r.m_MinorSize = numberToText(minor) + QStringLiteral("mm");
    } else {
        ok = ok && readLegacyString(stream, r.m_MajorSize) && readLegacyString(stream, r.m_MinorSize);
        if (generation == 4) {
            gridDotAppendMillimetres(r.m_MajorSize);
            gridDotAppendMillimetres(r.m_MinorSize);
        }
        ok = ok && readRawDouble(stream, r.m_MajorAngle) && readRawDouble(stream, r.m_MinorAngle)
            && readRawInt32(stream, pointType) && readRawInt32(stream, size);
        for (KwPen *pen : {&r.m_xGridMajorPen, &r.m_xGridMinorPen, &r.m_yGridMajorPen, &r.m_yGridMinorPen})
            ok = ok && readOldLegacyPen(stream, *pen);
    }
    // After a failed read some pens may have been built from initial values; r is dropped here, so
    // none of that reaches this object.
    if (!ok)
        return false;
    r.m_Style = style;
    r.m_Coord = coord;
    r.m_PointType = pointType;
    r.m_Size = size;
    KwFields::copy(fieldTable(), *this, r);
    return true;
}

void KwEditDataGridDot::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, gridDotGroup);
    // The two angles have no setting in the table, so they are read here from the same group.
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(gridDotGroup);
    const std::pair<const char *, double *> angles[] = {{"MajorAngle", &m_MajorAngle}, {"MinorAngle", &m_MinorAngle}};
    for (const auto &angle : angles) {
        // The current angle is the fallback for a missing key.
        const double v = settings.value(QLatin1String(angle.first), *angle.second).toDouble();
        // NaN, infinities and magnitudes from 1e9 up are rejected and the angle stays. Other
        // values are cut toward zero: 22.5 gives 22 and -22.5 gives -22.
        if (std::isfinite(v) && std::abs(v) < 1e9)
            *angle.second = std::trunc(v);
    }
}

void KwEditDataGridDot::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, gridDotGroup);
    QSettings settings;
    settings.beginGroup(gridDotGroup);
    // The angles are not in the table's settings, so they are saved here under the key names that
    // loadDefaults reads.
    settings.setValue(QStringLiteral("MajorAngle"), m_MajorAngle);
    settings.setValue(QStringLiteral("MinorAngle"), m_MinorAngle);
    settings.endGroup();
    // Writes pending changes out now instead of leaving the moment to QSettings.
    settings.sync();
}

template class KwTabledEditData<KwEditDataGridDot>;
