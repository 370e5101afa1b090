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

const QString conicGroup = QStringLiteral("ConicSections");

KwPen dottedCopy(const KwPen &pen)
{
    KwPen dotted = pen;
    dotted.setStyle(Qt::DotLine);
    return dotted;
}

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

void KwEditDataConicSection::assign(const KwEditDataConicSection &other)
{
    m_pen = other.m_pen;
    m_brush = other.m_brush;
    m_LineThickness = other.m_LineThickness;
    verticesShow = other.verticesShow;
    verticesPointType = other.verticesPointType;
    verticesSize = other.verticesSize;
    fociShow = other.fociShow;
    fociPointType = other.fociPointType;
    fociSize = other.fociSize;
    centreShow = other.centreShow;
    centrePointType = other.centrePointType;
    centreSize = other.centreSize;
    lineOfSymmetryShow = other.lineOfSymmetryShow;
    lineOfSymmetryPen = other.lineOfSymmetryPen;
    directrixShow = other.directrixShow;
    directrixPen = other.directrixPen;
    asymptoteShow = other.asymptoteShow;
    asymptotePen = other.asymptotePen;
    axesShow = other.axesShow;
    axesPen = other.axesPen;
    arrowsShow = other.arrowsShow;
    arrowsType = other.arrowsType;
    arrowsSize = other.arrowsSize;
    showHyperbolaReflection = other.showHyperbolaReflection;
    showHyperbolaConjugate = other.showHyperbolaConjugate;
}

void KwEditDataConicSection::clearShowFlags()
{
    verticesShow = false;
    fociShow = false;
    centreShow = false;
    lineOfSymmetryShow = false;
    directrixShow = false;
    asymptoteShow = false;
    axesShow = false;
    showHyperbolaReflection = false;
    showHyperbolaConjugate = false;
}

void KwEditDataConicSection::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &s = reader.settings();
    s.beginGroup(conicGroup);
    const KwPen dotted = dottedCopy(m_pen);
    verticesShow = s.value(QStringLiteral("verticesShow"), false).toBool();
    verticesPointType = s.value(QStringLiteral("verticesPointType"), 2).toInt();
    verticesSize = s.value(QStringLiteral("verticesSize"), 5).toInt();
    fociShow = s.value(QStringLiteral("fociShow"), false).toBool();
    fociPointType = s.value(QStringLiteral("fociPointType"), 2).toInt();
    fociSize = s.value(QStringLiteral("fociSize"), 5).toInt();
    centreShow = s.value(QStringLiteral("centreShow"), true).toBool();
    centrePointType = s.value(QStringLiteral("centrePointType"), 2).toInt();
    centreSize = s.value(QStringLiteral("centreSize"), 5).toInt();
    lineOfSymmetryShow = s.value(QStringLiteral("lineOfSymmetryShow"), false).toBool();
    lineOfSymmetryPen = settingsPen(s, QStringLiteral("lineOfSymmetryPen"), dotted);
    directrixShow = s.value(QStringLiteral("directrixShow"), false).toBool();
    directrixPen = settingsPen(s, QStringLiteral("directrixPen"), dotted);
    asymptoteShow = s.value(QStringLiteral("asymptoteShow"), true).toBool();
    asymptotePen = settingsPen(s, QStringLiteral("asymptotePen"), dotted);
    axesShow = s.value(QStringLiteral("axesShow"), false).toBool();
    axesPen = settingsPen(s, QStringLiteral("axesPen"), dotted);
    arrowsShow = s.value(QStringLiteral("arrowsShow"), true).toBool();
    arrowsType = s.value(QStringLiteral("arrowsType"), 2).toInt();
    arrowsSize = s.value(QStringLiteral("arrowsSize"), 10).toInt();
    showHyperbolaReflection = s.value(QStringLiteral("showHyperbolaReflection"), true).toBool();
    showHyperbolaConjugate = s.value(QStringLiteral("showHyperbolaConjugate"), false).toBool();
    s.endGroup();
}

void KwEditDataConicSection::saveDefaults()
{
    QSettings s;
    s.beginGroup(conicGroup);
    s.setValue(QStringLiteral("verticesShow"), verticesShow);
    s.setValue(QStringLiteral("verticesPointType"), verticesPointType);
    s.setValue(QStringLiteral("verticesSize"), verticesSize);
    s.setValue(QStringLiteral("fociShow"), fociShow);
    s.setValue(QStringLiteral("fociPointType"), fociPointType);
    s.setValue(QStringLiteral("fociSize"), fociSize);
    s.setValue(QStringLiteral("centreShow"), centreShow);
    s.setValue(QStringLiteral("centrePointType"), centrePointType);
    s.setValue(QStringLiteral("centreSize"), centreSize);
    s.setValue(QStringLiteral("lineOfSymmetryShow"), lineOfSymmetryShow);
    s.setValue(QStringLiteral("lineOfSymmetryPen"), QVariant::fromValue(lineOfSymmetryPen.pen()));
    s.setValue(QStringLiteral("directrixShow"), directrixShow);
    s.setValue(QStringLiteral("directrixPen"), QVariant::fromValue(directrixPen.pen()));
    s.setValue(QStringLiteral("asymptoteShow"), asymptoteShow);
    s.setValue(QStringLiteral("asymptotePen"), QVariant::fromValue(asymptotePen.pen()));
    s.setValue(QStringLiteral("axesShow"), axesShow);
    s.setValue(QStringLiteral("axesPen"), QVariant::fromValue(axesPen.pen()));
    s.setValue(QStringLiteral("arrowsShow"), arrowsShow);
    s.setValue(QStringLiteral("arrowsType"), arrowsType);
    s.setValue(QStringLiteral("arrowsSize"), arrowsSize);
    s.setValue(QStringLiteral("showHyperbolaReflection"), showHyperbolaReflection);
    s.setValue(QStringLiteral("showHyperbolaConjugate"), showHyperbolaConjugate);
    s.endGroup();
    s.sync();
}

bool KwEditDataConicSection::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion;
    stream << verticesShow << qint32(verticesPointType) << qint32(verticesSize);
    stream << fociShow << qint32(fociPointType) << qint32(fociSize);
    stream << centreShow << qint32(centrePointType) << qint32(centreSize);
    stream << lineOfSymmetryShow;
    writePen(stream, lineOfSymmetryPen);
    stream << directrixShow;
    writePen(stream, directrixPen);
    stream << asymptoteShow;
    writePen(stream, asymptotePen);
    stream << axesShow;
    writePen(stream, axesPen);
    stream << arrowsShow << qint32(arrowsType) << qint32(arrowsSize);
    stream << showHyperbolaReflection << showHyperbolaConjugate;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataConicSection::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 stored = 0;
    if (!KwFamily::readRecordVersion(stream, stored))
        return false;
    if (stored <= 0)
        return true;
    version = stored;
    return readFields(stream);
}

bool KwEditDataConicSection::readFields(QDataStream &stream)
{
    KwEditDataConicSection r;
    qint32 vType = 0, vSize = 0, fType = 0, fSize = 0, cType = 0, cSize = 0, aType = 0,
           aSize = 0;
    stream >> r.verticesShow >> vType >> vSize;
    stream >> r.fociShow >> fType >> fSize;
    stream >> r.centreShow >> cType >> cSize;
    stream >> r.lineOfSymmetryShow;
    readPen(stream, r.lineOfSymmetryPen);
    stream >> r.directrixShow;
    readPen(stream, r.directrixPen);
    stream >> r.asymptoteShow;
    readPen(stream, r.asymptotePen);
    stream >> r.axesShow;
    readPen(stream, r.axesPen);
    stream >> r.arrowsShow >> aType >> aSize;
    stream >> r.showHyperbolaReflection >> r.showHyperbolaConjugate;
    // A record cut short is refused and changes nothing.
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwEditDataConicSection::readFields: record cut short");
        return false;
    }
    r.m_pen = m_pen;
    r.m_brush = m_brush;
    r.m_LineThickness = m_LineThickness;
    r.verticesPointType = vType;
    r.verticesSize = vSize;
    r.fociPointType = fType;
    r.fociSize = fSize;
    r.centrePointType = cType;
    r.centreSize = cSize;
    r.arrowsType = aType;
    r.arrowsSize = aSize;
    assign(r);
    return true;
}

bool KwEditDataConicSection::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && readCircleRecord(stream, fileVersion);
}

bool KwEditDataConicSection::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && readCircleRecord(stream, fileVersion);
}

bool KwEditDataConicSection::readCircleRecord(QDataStream &stream, const KwFileVersion &fileVersion)
{
    KwEditDataCircle circle;
    circle.m_pen = KwPen();
    circle.m_brush = QBrush();
    circle.m_LineThickness = QStringLiteral("1pt");
    circle.m_LockCP = false;
    circle.applyCurrentStyle();
    const bool ok = fileVersion.generation == 4 ? circle.readVersion4(stream, fileVersion)
                                                : circle.readVersion3(stream, fileVersion);
    if (!ok)
        return false;
    clearShowFlags();
    centrePointType = circle.centreMark();
    centreSize = int(circle.size() / 20.0);
    centreShow = circle.centreMark() != 0;
    m_pen = circle.m_pen;
    m_brush = circle.m_brush;
    m_LineThickness = circle.m_LineThickness;
    m_LockCP = circle.m_LockCP;
    return true;
}

void KwEditDataConicSection::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeBool(QStringLiteral("verticesShow"), &verticesShow, mode);
    record.exchangeInt(QStringLiteral("verticesPointType"), &verticesPointType, mode);
    record.exchangeInt(QStringLiteral("verticesSize"), &verticesSize, mode);
    record.exchangeBool(QStringLiteral("fociShow"), &fociShow, mode);
    record.exchangeInt(QStringLiteral("fociPointType"), &fociPointType, mode);
    record.exchangeInt(QStringLiteral("fociSize"), &fociSize, mode);
    record.exchangeBool(QStringLiteral("centreShow"), &centreShow, mode);
    record.exchangeInt(QStringLiteral("centrePointType"), &centrePointType, mode);
    record.exchangeInt(QStringLiteral("centreSize"), &centreSize, mode);
    record.exchangeBool(QStringLiteral("lineOfSymmetryShow"), &lineOfSymmetryShow, mode);
    record.exchangePen(QStringLiteral("lineOfSymmetryPen"), &lineOfSymmetryPen, mode);
    record.exchangeBool(QStringLiteral("directrixShow"), &directrixShow, mode);
    record.exchangePen(QStringLiteral("directrixPen"), &directrixPen, mode);
    record.exchangeBool(QStringLiteral("asymptoteShow"), &asymptoteShow, mode);
    record.exchangePen(QStringLiteral("asymptotePen"), &asymptotePen, mode);
    record.exchangeBool(QStringLiteral("axesShow"), &axesShow, mode);
    record.exchangePen(QStringLiteral("axesPen"), &axesPen, mode);
    record.exchangeBool(QStringLiteral("arrowsShow"), &arrowsShow, mode);
    record.exchangeInt(QStringLiteral("arrowsType"), &arrowsType, mode);
    record.exchangeInt(QStringLiteral("arrowsSize"), &arrowsSize, mode);
    record.exchangeBool(QStringLiteral("showHyperbolaReflection"), &showHyperbolaReflection, mode);
    record.exchangeBool(QStringLiteral("showHyperbolaConjugate"), &showHyperbolaConjugate, mode);
}
