/*
 * Keeps the look of a 3-D solid figure and moves it between memory, keyed records, binary streams
 * and the settings. The three binary readers differ only in how they begin; all of them end in
 * readParts. Both readParts and a keyed read build the solid again from its source description,
 * put the read formats back on the new elements and then set the axes from the new bounds. Keep
 * that order: the axes depend on the built solid, and the formats are matched to its elements by
 * index.
 */
#include "figures/objects3d/kweditdata3dobject.h"

#include "figures/family/kwfamily.h"
#include "figures/objects3d/kwshadepalettes.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {

const QString settingsGroup = QStringLiteral("3DObject");

} // namespace

KwEditData3DObject::KwEditData3DObject()
{
    setClassName(QStringLiteral("KwEditData3DObject"));
    m_spaceOptions.setDefaults(0, QStringLiteral("Space"));
    m_spaceOptions.setScaleRestriction(1);
    for (KwOptionAxis5 *axis : {&m_spaceOptions.xOpt(), &m_spaceOptions.yOpt(), &m_spaceOptions.zOpt()}) {
        axis->setExpandScaleForArrows(false);
        axis->setNotateEnd({});
    }
    m_spaceOptions.setViewPreset(0);
    updateAxisTexts();
    // Runs last, so the stored settings replace the in-class starting values of the draw style and
    // the hidden-line flag.
    loadDefaults(false);
}

// One table serves both loadDefaults and saveDefaults, so a field added here is loaded and saved
// alike. The last entry of each row is the value paired with that key: shaded drawing and visible
// hidden lines, the same as the in-class values.
const QVector<KwField<KwEditData3DObject>> &KwEditData3DObject::fieldTable()
{
    using R = KwEditData3DObject;
    static const QVector<KwField<R>> table = {
        {"showHiddenLines", &R::m_showHiddenLines, KwSetting(true)},
        {"drawStyle", &R::m_drawStyle, KwSetting(3)},
    };
    return table;
}

void KwEditData3DObject::assign(const KwEditData3DObject &other)
{
    if (&other == this)
        return;
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_spaceOptions.assign(other.m_spaceOptions);
    // Set in its own step after the options, so the copy ends with the other record's factor.
    // updateAxisTexts is not run here to derive it from the solid.
    m_spaceOptions.setFitFactor(other.m_spaceOptions.fitFactor());
    m_drawStyle = other.m_drawStyle;
    m_showHiddenLines = other.m_showHiddenLines;
    m_shape = other.m_shape;
}

void KwEditData3DObject::updateAxisTexts()
{
    struct Axis
    {
        KwOptionAxis5 *axis;
        double max;
        double min;
    };
    // A solid without vertices keeps its bounds at +-1e10: its empty view spans -1..1.
    const bool empty = m_shape.points().isEmpty();
    const Axis axes[3] = {{&m_spaceOptions.xOpt(), m_shape.maxX(), m_shape.minX()},
                          {&m_spaceOptions.yOpt(), m_shape.maxY(), m_shape.minY()},
                          {&m_spaceOptions.zOpt(), m_shape.maxZ(), m_shape.minZ()}};
    for (const Axis &a : axes) {
        a.axis->setMax(numberToText(empty ? 1.0 : a.max));
        a.axis->setMin(numberToText(empty ? -1.0 : a.min));
    }
    m_spaceOptions.setFitFactor(m_shape.axisFactor());
}

QVector<QColor> KwEditData3DObject::shadePalette() const
{
    return KwShadePalettes(brush().color()).palette(m_drawStyle);
}

void KwEditData3DObject::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeBool(QStringLiteral("showHiddenLines"), &m_showHiddenLines, mode);
    exchangeObject(record, QStringLiteral("spaceOptions"), m_spaceOptions, mode);
    exchangeObject(record, QStringLiteral("shape"), m_shape, mode);
    if (KwRecord::isReadMode(mode)) {
        // Taken before build, which makes the elements anew. With 8 formats read and 6 elements
        // built, formats 0 to 5 are put back; with 4 formats read, elements 4 and 5 keep what
        // build gave them.
        const QVector<KwPenBrush> formats = m_shape.elementFormats();
        m_shape.build(m_shape.sourceObjectDescription());
        // Formats read beyond the rebuilt elements are dropped; those before stay.
        for (int i = 0; i < m_shape.elementFormats().size() && i < formats.size(); ++i)
            m_shape.setElementFormat(i, formats.at(i));
        updateAxisTexts();
    }
    record.exchangeInt(QStringLiteral("drawStyle"), &m_drawStyle, mode);
}

bool KwEditData3DObject::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // The version goes after the base part and before the view, because readCurrent reads it there
    // to decide whether the parts follow.
    stream << m_streamVersion;
    writeOptionSpace3D(stream, m_spaceOptions);
    write3DObject(stream, m_shape);
    stream << qint32(m_drawStyle) << m_showHiddenLines;
    return stream.status() == QDataStream::Ok;
}

// Reads the view, the solid, the draw style and the flag in the order write puts them. A version
// of 0 or less has no parts in the stream: the present values stay, and the solid is still
// rebuilt.
bool KwEditData3DObject::readParts(QDataStream &stream, qint16 version)
{
    if (version > 0) {
        // Everything is read into locals and stored only once the stream has proved good, so a
        // failed read leaves these four members as they were.
        KwOptionSpace3D options;
        options.assign(m_spaceOptions);
        Kw3DObject solid = m_shape;
        qint32 style = 0;
        bool hidden = true;
        if (!readOptionSpace3D(stream, options) || !read3DObject(stream, solid))
            return false;
        stream >> style >> hidden;
        if (stream.status() != QDataStream::Ok)
            return false;
        m_spaceOptions.assign(options);
        m_shape = solid;
        m_drawStyle = style;
        m_showHiddenLines = hidden;
    }
    const QVector<KwPenBrush> formats = m_shape.elementFormats();
    m_shape.build(m_shape.sourceObjectDescription());
    for (int i = 0; i < m_shape.elementFormats().size() && i < formats.size(); ++i)
        m_shape.setElementFormat(i, formats.at(i));
    updateAxisTexts();
    return true;
}

bool KwEditData3DObject::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    return readParts(stream, version);
}

bool KwEditData3DObject::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The start of the record must succeed before readParts runs, as it also supplies the version
    // that readParts tests.
    qint16 version = 0;
    return KwFamily::readLegacyRecordStart(*this, stream, fileVersion, 4, version)
           && readParts(stream, version);
}

bool KwEditData3DObject::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    return KwFamily::readLegacyRecordStart(*this, stream, fileVersion, 3, version)
           && readParts(stream, version);
}

// The creation flag is ignored: the same settings are loaded whether it is true or false.
void KwEditData3DObject::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, settingsGroup);
}

void KwEditData3DObject::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, settingsGroup);
}
