/*
 * Holds the style of a conic figure beyond the basic pen and brush: its marks, its construction
 * lines, its arrows and the extra hyperbola parts. The values come from the saved defaults, from a
 * binary stream or through a KwRecord exchange, and go back out by matching routes. Current
 * streams carry a version followed by the fields in a fixed order, while generations 3 and 4 are
 * read through a circle record and translated. A new field therefore has to be added to assign, to
 * the defaults, to both stream methods and to exchangeValues alike.
 */
#include "figures/conics/kweditdataconicsection.h"

#include "figures/circles/kweditdatacircle.h"
#include "figures/family/kwfamily.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QPen>

namespace {

// Shared by loadDefaults and saveDefaults, so that both address the same keys.
const QString conicGroup = QStringLiteral("ConicSections");

// Works on a copy, so the pen passed in keeps its own line style.
KwPen dottedCopy(const KwPen &pen)
{
    KwPen dotted = pen;
    dotted.setStyle(Qt::DotLine);
    return dotted;
}

// A missing key yields an invalid QVariant, which cannot convert to QPen, so the fallback is
// returned then as well as for a value of another type.
KwPen settingsPen(QSettings &s, const QString &key, const KwPen &fallback)
{
    const QVariant value = s.value(key);
    KwPen pen = fallback;
    if (value.canConvert<QPen>())
        pen = value.value<QPen>();
    return pen;
}

} // namespace

KwEditDataConicSection::KwEditDataConicSection()
{
    setClassName(QStringLiteral("KwEditDataConicSection"));
}

// readFields hands its finished record over through this method, so a field left out here would be
// lost on loading as well as on copying. The pen, brush and line thickness are copied too, which
// readFields has to allow for.
void KwEditDataConicSection::assign(const KwEditDataConicSection &other)
{
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_verticesShow = other.m_verticesShow;
    m_verticesPointType = other.m_verticesPointType;
    m_verticesSize = other.m_verticesSize;
    m_fociShow = other.m_fociShow;
    m_fociPointType = other.m_fociPointType;
    m_fociSize = other.m_fociSize;
    m_centreShow = other.m_centreShow;
    m_centrePointType = other.m_centrePointType;
    m_centreSize = other.m_centreSize;
    m_lineOfSymmetryShow = other.m_lineOfSymmetryShow;
    m_lineOfSymmetryPen = other.m_lineOfSymmetryPen;
    m_directrixShow = other.m_directrixShow;
    m_directrixPen = other.m_directrixPen;
    m_asymptoteShow = other.m_asymptoteShow;
    m_asymptotePen = other.m_asymptotePen;
    m_axesShow = other.m_axesShow;
    m_axesPen = other.m_axesPen;
    m_arrowsShow = other.m_arrowsShow;
    m_arrowsType = other.m_arrowsType;
    m_arrowsSize = other.m_arrowsSize;
    m_showHyperbolaReflection = other.m_showHyperbolaReflection;
    m_showHyperbolaConjugate = other.m_showHyperbolaConjugate;
}

// Sizes, mark types and pens are kept, so a part that is switched on again has its former look.
// readCircleRecord calls this before it decides on the centre mark.
void KwEditDataConicSection::clearShowFlags()
{
    m_verticesShow = false;
    m_fociShow = false;
    m_centreShow = false;
    m_lineOfSymmetryShow = false;
    m_directrixShow = false;
    m_asymptoteShow = false;
    m_axesShow = false;
    m_showHyperbolaReflection = false;
    m_showHyperbolaConjugate = false;
}

// With nothing saved, the centre mark, asymptotes, arrows and hyperbola reflection are shown and
// the other parts are hidden. The flag passed in has no effect. The basic pen, brush and thickness
// are not loaded here.
void KwEditDataConicSection::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &s = reader.settings();
    s.beginGroup(conicGroup);
    // The fallback for the four construction pens is derived from the present pen, so that pen has
    // to be set before this method is called; a later change of it does not reach them.
    const KwPen dotted = dottedCopy(pen());
    m_verticesShow = s.value(QStringLiteral("verticesShow"), false).toBool();
    m_verticesPointType = s.value(QStringLiteral("verticesPointType"), 2).toInt();
    m_verticesSize = s.value(QStringLiteral("verticesSize"), 5).toInt();
    m_fociShow = s.value(QStringLiteral("fociShow"), false).toBool();
    m_fociPointType = s.value(QStringLiteral("fociPointType"), 2).toInt();
    m_fociSize = s.value(QStringLiteral("fociSize"), 5).toInt();
    m_centreShow = s.value(QStringLiteral("centreShow"), true).toBool();
    m_centrePointType = s.value(QStringLiteral("centrePointType"), 2).toInt();
    m_centreSize = s.value(QStringLiteral("centreSize"), 5).toInt();
    m_lineOfSymmetryShow = s.value(QStringLiteral("lineOfSymmetryShow"), false).toBool();
    m_lineOfSymmetryPen = settingsPen(s, QStringLiteral("lineOfSymmetryPen"), dotted);
    m_directrixShow = s.value(QStringLiteral("directrixShow"), false).toBool();
    m_directrixPen = settingsPen(s, QStringLiteral("directrixPen"), dotted);
    m_asymptoteShow = s.value(QStringLiteral("asymptoteShow"), true).toBool();
    m_asymptotePen = settingsPen(s, QStringLiteral("asymptotePen"), dotted);
    m_axesShow = s.value(QStringLiteral("axesShow"), false).toBool();
    m_axesPen = settingsPen(s, QStringLiteral("axesPen"), dotted);
    m_arrowsShow = s.value(QStringLiteral("arrowsShow"), true).toBool();
    m_arrowsType = s.value(QStringLiteral("arrowsType"), 2).toInt();
    m_arrowsSize = s.value(QStringLiteral("arrowsSize"), 10).toInt();
    m_showHyperbolaReflection = s.value(QStringLiteral("showHyperbolaReflection"), true).toBool();
    m_showHyperbolaConjugate = s.value(QStringLiteral("showHyperbolaConjugate"), false).toBool();
    // Closes the group opened above, since otherwise the key prefix would stay on the reader's
    // settings object.
    s.endGroup();
}

// The keys must match those in loadDefaults letter for letter, because a key that differs would
// make the load fall back to its built-in value without any error. The basic pen, brush and
// thickness are not stored here.
void KwEditDataConicSection::saveDefaults()
{
    QSettings s;
    s.beginGroup(conicGroup);
    s.setValue(QStringLiteral("verticesShow"), m_verticesShow);
    s.setValue(QStringLiteral("verticesPointType"), m_verticesPointType);
    s.setValue(QStringLiteral("verticesSize"), m_verticesSize);
    s.setValue(QStringLiteral("fociShow"), m_fociShow);
    s.setValue(QStringLiteral("fociPointType"), m_fociPointType);
    s.setValue(QStringLiteral("fociSize"), m_fociSize);
    s.setValue(QStringLiteral("centreShow"), m_centreShow);
    s.setValue(QStringLiteral("centrePointType"), m_centrePointType);
    s.setValue(QStringLiteral("centreSize"), m_centreSize);
    s.setValue(QStringLiteral("lineOfSymmetryShow"), m_lineOfSymmetryShow);
    // QSettings stores a QVariant, so the QPen inside the KwPen is wrapped; settingsPen expects
    // this same type back.
    s.setValue(QStringLiteral("lineOfSymmetryPen"), QVariant::fromValue(m_lineOfSymmetryPen.pen()));
    s.setValue(QStringLiteral("directrixShow"), m_directrixShow);
    s.setValue(QStringLiteral("directrixPen"), QVariant::fromValue(m_directrixPen.pen()));
    s.setValue(QStringLiteral("asymptoteShow"), m_asymptoteShow);
    s.setValue(QStringLiteral("asymptotePen"), QVariant::fromValue(m_asymptotePen.pen()));
    s.setValue(QStringLiteral("axesShow"), m_axesShow);
    s.setValue(QStringLiteral("axesPen"), QVariant::fromValue(m_axesPen.pen()));
    s.setValue(QStringLiteral("arrowsShow"), m_arrowsShow);
    s.setValue(QStringLiteral("arrowsType"), m_arrowsType);
    s.setValue(QStringLiteral("arrowsSize"), m_arrowsSize);
    s.setValue(QStringLiteral("showHyperbolaReflection"), m_showHyperbolaReflection);
    s.setValue(QStringLiteral("showHyperbolaConjugate"), m_showHyperbolaConjugate);
    s.endGroup();
    // Writes the values out at once instead of waiting for the settings object to be destroyed or
    // for the event loop.
    s.sync();
}

// The basic record goes first, then the version, then the fields in exactly the order readFields
// takes them. The stream has no field names, so a change of order or width on one side would shift
// whatever follows.
bool KwEditDataConicSection::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion;
    // The casts fix the width in the stream at 32 bits, whatever the size of the member's type.
    stream << m_verticesShow << qint32(m_verticesPointType) << qint32(m_verticesSize);
    stream << m_fociShow << qint32(m_fociPointType) << qint32(m_fociSize);
    stream << m_centreShow << qint32(m_centrePointType) << qint32(m_centreSize);
    stream << m_lineOfSymmetryShow;
    writePen(stream, m_lineOfSymmetryPen);
    stream << m_directrixShow;
    writePen(stream, m_directrixPen);
    stream << m_asymptoteShow;
    writePen(stream, m_asymptotePen);
    stream << m_axesShow;
    writePen(stream, m_axesPen);
    stream << m_arrowsShow << qint32(m_arrowsType) << qint32(m_arrowsSize);
    stream << m_showHyperbolaReflection << m_showHyperbolaConjugate;
    // QDataStream keeps its first error, so one check at the end covers the field writes above.
    return stream.status() == QDataStream::Ok;
}

// Mirrors write(): the basic record, the version, then the fields. A failure in either of the
// first two ends the read before a conic field is touched.
bool KwEditDataConicSection::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 stored = 0;
    if (!KwFamily::readRecordVersion(stream, stored))
        return false;
    // For a version of zero or less no fields are read, the present values stay, and the call
    // still succeeds.
    if (stored <= 0)
        return true;
    m_version = stored;
    return readFields(stream);
}

// Reads into a temporary record and copies it over once the stream has proved complete, so a
// failure halfway cannot leave a mixture of old and new fields.
bool KwEditDataConicSection::readFields(QDataStream &stream)
{
    KwEditDataConicSection r;
    // These locals match the 32-bit width that write() uses and are moved into the record after
    // the status check.
    qint32 vType = 0, vSize = 0, fType = 0, fSize = 0, cType = 0, cSize = 0, aType = 0,
           aSize = 0;
    stream >> r.m_verticesShow >> vType >> vSize;
    stream >> r.m_fociShow >> fType >> fSize;
    stream >> r.m_centreShow >> cType >> cSize;
    stream >> r.m_lineOfSymmetryShow;
    readPen(stream, r.m_lineOfSymmetryPen);
    stream >> r.m_directrixShow;
    readPen(stream, r.m_directrixPen);
    stream >> r.m_asymptoteShow;
    readPen(stream, r.m_asymptotePen);
    stream >> r.m_axesShow;
    readPen(stream, r.m_axesPen);
    stream >> r.m_arrowsShow >> aType >> aSize;
    stream >> r.m_showHyperbolaReflection >> r.m_showHyperbolaConjugate;
    // A record cut short is refused and changes nothing.
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwEditDataConicSection::readFields: record cut short");
        return false;
    }
    // The basic values were already read into this object by KwEditData::readCurrent. They are put
    // into the temporary record because assign() copies them as well and would otherwise replace
    // them with that record's initial ones.
    r.setPen(pen());
    r.setBrush(brush());
    r.setLineThickness(lineThickness());
    r.m_verticesPointType = vType;
    r.m_verticesSize = vSize;
    r.m_fociPointType = fType;
    r.m_fociSize = fSize;
    r.m_centrePointType = cType;
    r.m_centreSize = cSize;
    r.m_arrowsType = aType;
    r.m_arrowsSize = aSize;
    assign(r);
    return true;
}

// The generation is tested first, so for another generation the call fails without taking anything
// from the stream.
bool KwEditDataConicSection::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && readCircleRecord(stream, fileVersion);
}

bool KwEditDataConicSection::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && readCircleRecord(stream, fileVersion);
}

// Translates a circle record into conic style. The circle's centre mark, pen, brush, thickness and
// lock are carried over, and parts that a circle does not have are switched off.
bool KwEditDataConicSection::readCircleRecord(QDataStream &stream, const KwFileVersion &fileVersion)
{
    KwEditDataCircle circle;
    circle.setPen(KwPen());
    circle.setBrush(QBrush());
    circle.setLineThickness(QStringLiteral("1pt"));
    circle.setLocked(false);
    circle.applyCurrentStyle();
    const bool ok = fileVersion.generation == 4 ? circle.readVersion4(stream, fileVersion)
                                                : circle.readVersion3(stream, fileVersion);
    // Leaving here keeps this record as it was, since so far only the local circle has been
    // filled.
    if (!ok)
        return false;
    // This also clears the centre flag, so it has to come before that flag is set from the circle
    // below.
    clearShowFlags();
    m_centrePointType = circle.centreMark();
    // The circle's size is divided by 20 and the fraction dropped: 100 gives 5, 110 also gives 5,
    // and a size from 0 up to just below 20 gives 0.
    m_centreSize = int(circle.size() / 20.0);
    // A circle marks its centre by a nonzero mark type and has no separate flag, so mark type 0
    // becomes a hidden centre.
    m_centreShow = circle.centreMark() != 0;
    setPen(circle.pen());
    setBrush(circle.brush());
    setLineThickness(circle.lineThickness());
    setLocked(circle.isLocked());
    return true;
}

// Fields are passed by address together with the mode, so one list of names serves whatever the
// record does in that mode. The names are spelled like the settings keys but are separate strings,
// so renaming one does not rename the other. The basic values are exchanged first.
void KwEditDataConicSection::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeBool(QStringLiteral("verticesShow"), &m_verticesShow, mode);
    record.exchangeInt(QStringLiteral("verticesPointType"), &m_verticesPointType, mode);
    record.exchangeInt(QStringLiteral("verticesSize"), &m_verticesSize, mode);
    record.exchangeBool(QStringLiteral("fociShow"), &m_fociShow, mode);
    record.exchangeInt(QStringLiteral("fociPointType"), &m_fociPointType, mode);
    record.exchangeInt(QStringLiteral("fociSize"), &m_fociSize, mode);
    record.exchangeBool(QStringLiteral("centreShow"), &m_centreShow, mode);
    record.exchangeInt(QStringLiteral("centrePointType"), &m_centrePointType, mode);
    record.exchangeInt(QStringLiteral("centreSize"), &m_centreSize, mode);
    record.exchangeBool(QStringLiteral("lineOfSymmetryShow"), &m_lineOfSymmetryShow, mode);
    record.exchangePen(QStringLiteral("lineOfSymmetryPen"), &m_lineOfSymmetryPen, mode);
    record.exchangeBool(QStringLiteral("directrixShow"), &m_directrixShow, mode);
    record.exchangePen(QStringLiteral("directrixPen"), &m_directrixPen, mode);
    record.exchangeBool(QStringLiteral("asymptoteShow"), &m_asymptoteShow, mode);
    record.exchangePen(QStringLiteral("asymptotePen"), &m_asymptotePen, mode);
    record.exchangeBool(QStringLiteral("axesShow"), &m_axesShow, mode);
    record.exchangePen(QStringLiteral("axesPen"), &m_axesPen, mode);
    record.exchangeBool(QStringLiteral("arrowsShow"), &m_arrowsShow, mode);
    record.exchangeInt(QStringLiteral("arrowsType"), &m_arrowsType, mode);
    record.exchangeInt(QStringLiteral("arrowsSize"), &m_arrowsSize, mode);
    record.exchangeBool(QStringLiteral("showHyperbolaReflection"), &m_showHyperbolaReflection, mode);
    record.exchangeBool(QStringLiteral("showHyperbolaConjugate"), &m_showHyperbolaConjugate, mode);
}
