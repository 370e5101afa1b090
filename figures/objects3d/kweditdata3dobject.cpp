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
    spaceOptions.setDefaults(0, QStringLiteral("Space"));
    spaceOptions.setScaleRestriction(1);
    for (KwOptionAxis5 *axis : {&spaceOptions.xOpt(), &spaceOptions.yOpt(), &spaceOptions.zOpt()}) {
        axis->setExpandScaleForArrows(false);
        axis->setNotateEnd({});
    }
    spaceOptions.setViewPreset(0);
    updateAxisTexts();
    loadDefaults(false);
}

const QVector<KwField<KwEditData3DObject>> &KwEditData3DObject::fieldTable()
{
    using R = KwEditData3DObject;
    static const QVector<KwField<R>> table = {
        {"showHiddenLines", &R::showHiddenLines, KwSetting(true)},
        {"drawStyle", &R::drawStyle, KwSetting(3)},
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
    spaceOptions.assign(other.spaceOptions);
    spaceOptions.setFitFactor(other.spaceOptions.fitFactor());
    drawStyle = other.drawStyle;
    showHiddenLines = other.showHiddenLines;
    shape = other.shape;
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
    const bool empty = shape.points().isEmpty();
    const Axis axes[3] = {{&spaceOptions.xOpt(), shape.maxX(), shape.minX()},
                          {&spaceOptions.yOpt(), shape.maxY(), shape.minY()},
                          {&spaceOptions.zOpt(), shape.maxZ(), shape.minZ()}};
    for (const Axis &a : axes) {
        a.axis->setMax(numberToText(empty ? 1.0 : a.max));
        a.axis->setMin(numberToText(empty ? -1.0 : a.min));
    }
    spaceOptions.setFitFactor(shape.axisFactor());
}

QVector<QColor> KwEditData3DObject::shadePalette() const
{
    return KwShadePalettes(brush().color()).palette(drawStyle);
}

void KwEditData3DObject::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeBool(QStringLiteral("showHiddenLines"), &showHiddenLines, mode);
    exchangeObject(record, QStringLiteral("spaceOptions"), spaceOptions, mode);
    exchangeObject(record, QStringLiteral("shape"), shape, mode);
    if (KwRecord::isReadMode(mode)) {
        const QVector<KwPenBrush> formats = shape.elementFormats();
        shape.build(shape.sourceObjectDescription());
        // Formats read beyond the rebuilt elements are dropped; those before stay.
        for (int i = 0; i < shape.elementFormats().size() && i < formats.size(); ++i)
            shape.setElementFormat(i, formats.at(i));
        updateAxisTexts();
    }
    record.exchangeInt(QStringLiteral("drawStyle"), &drawStyle, mode);
}

bool KwEditData3DObject::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << streamVersion;
    writeOptionSpace3D(stream, spaceOptions);
    write3DObject(stream, shape);
    stream << qint32(drawStyle) << showHiddenLines;
    return stream.status() == QDataStream::Ok;
}

bool KwEditData3DObject::readParts(QDataStream &stream, qint16 version)
{
    if (version > 0) {
        KwOptionSpace3D options;
        options.assign(spaceOptions);
        Kw3DObject solid = shape;
        qint32 style = 0;
        bool hidden = true;
        if (!readOptionSpace3D(stream, options) || !read3DObject(stream, solid))
            return false;
        stream >> style >> hidden;
        if (stream.status() != QDataStream::Ok)
            return false;
        spaceOptions.assign(options);
        shape = solid;
        drawStyle = style;
        showHiddenLines = hidden;
    }
    const QVector<KwPenBrush> formats = shape.elementFormats();
    shape.build(shape.sourceObjectDescription());
    for (int i = 0; i < shape.elementFormats().size() && i < formats.size(); ++i)
        shape.setElementFormat(i, formats.at(i));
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

void KwEditData3DObject::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, settingsGroup);
}

void KwEditData3DObject::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, settingsGroup);
}
