/*
 * Writes and reads an annotation figure's style record: the base style part, a record version, the
 * labelled figure's ID, the annotation and the tip text. write and readCurrent must keep the same
 * field order, since the stream carries no field names. The readers for generations 4 and 3 read
 * their base part, set the corner flag and hand the rest to readOld. The stream readers parse into
 * locals and fill the fields last, so a read that fails midway leaves the annotation, ID and tip
 * as they were.
 */
#include "figurestext/kweditdataannotation.h"

#include "figures/family/kwfamily.h"

#include "equation/options/kweoptions.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>

KwEditDataAnnotation::KwEditDataAnnotation()
{
    setClassName(QStringLiteral("KwEditDataAnnotation"));
}

// The target keeps its own m_FigureNum and m_LegacyFlag: a record labelling figure 7 that is
// assigned one labelling figure 12 still labels 7.
KwEditDataAnnotation &KwEditDataAnnotation::operator=(const KwEditDataAnnotation &other)
{
    if (this == &other)
        return *this;
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_annotation = other.m_annotation;
    m_TipString = other.m_TipString;
    m_LegacyCornerOrder = other.m_LegacyCornerOrder;
    return *this;
}

bool KwEditDataAnnotation::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << qint32(m_FigureNum);
    m_annotation.write(stream);
    stream << m_TipString;
    // QDataStream holds its first error until it is reset, so this one test covers the writes
    // above.
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataAnnotation::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    m_LegacyCornerOrder = false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // An earlier version counts as a success with nothing read past its number; the annotation, ID
    // and tip keep their present values.
    if (version < 4)
        return true;
    qint32 figure = -1;
    stream >> figure;
    KwAnnotation annotation(m_annotation);
    annotation.takeStoredFrom(m_annotation);
    // The formats are tried in turn and the first success ends the chain. The status test comes
    // first, so a stream that ended early reaches none of them.
    if (stream.status() != QDataStream::Ok
        || !(annotation.read(stream, fileVersion) || annotation.readVersion4(stream, fileVersion)
             || annotation.readVersion3(stream, fileVersion)))
        return false;
    QString tip;
    stream >> tip;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_FigureNum = figure;
    m_annotation.takeStoredFrom(annotation);
    m_TipString = tip;
    return true;
}

bool KwEditDataAnnotation::readOld(QDataStream &stream, const KwFileVersion &fileVersion,
                                   bool countedTip)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (version < 1 || version > 3)
        return true;
    qint32 figure = -1;
    bool flag = false;
    if (!readRawInt32(stream, figure))
        return false;
    // Versions 1 and 2 hold this byte; for version 3 the flag stays false and is stored so at the
    // end.
    if (version < 3 && !readRawBool8(stream, flag))
        return false;
    KwAnnotation annotation;
    annotation.takeStoredFrom(m_annotation);
    if (!(annotation.read(stream, fileVersion) || annotation.readVersion4(stream, fileVersion)
          || annotation.readVersion3(stream, fileVersion)))
        return false;
    KwEOptions options = annotation.options().equationOptions();
    // Version 1 holds no tip, so the present one is carried through.
    QString tip = m_TipString;
    if (version < 3) {
        qint32 ignored = 0;
        QFont font;
        QColor colour;
        QString text;
        // Values the record does not use must still be read, or the fields after them would be
        // taken from the wrong place.
        for (int i = 0; i < 4; ++i) {
            if (!readRawInt32(stream, ignored))
                return false;
        }
        if (!readLegacyTextFont(stream, font, colour) || !readLegacyColorRef(stream, colour)
            || !readRawInt32(stream, ignored) || !readLegacyString(stream, text))
            return false;
        for (int i = 0; i < 7; ++i) {
            if (!readRawInt32(stream, ignored))
                return false;
        }
        // Read only to move the stream on: in versions 1 and 2 the annotation keeps the equation
        // options its own read left it with.
        KwEOptions dropped;
        if (!dropped.readLegacy(stream, fileVersion))
            return false;
        if (version == 2) {
            stream >> tip;
            if (stream.status() != QDataStream::Ok)
                return false;
        }
    } else {
        if (!options.readLegacy(stream, fileVersion))
            return false;
        // Generation 4 passes true for a tip in the legacy string form, generation 3 false for
        // QDataStream's own QString form.
        if (countedTip) {
            if (!readLegacyString(stream, tip))
                return false;
        } else {
            stream >> tip;
            if (stream.status() != QDataStream::Ok)
                return false;
        }
        annotation.equationOptions() = options;
    }
    m_FigureNum = figure;
    m_LegacyFlag = flag;
    m_annotation.takeStoredFrom(annotation);
    m_TipString = tip;
    return true;
}

bool KwEditDataAnnotation::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    m_LegacyCornerOrder = true;
    return readOld(stream, fileVersion, true);
}

bool KwEditDataAnnotation::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    m_LegacyCornerOrder = false;
    return readOld(stream, fileVersion, false);
}

void KwEditDataAnnotation::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeInt(QStringLiteral("m_FigureNum"), &m_FigureNum, mode);
    record.exchangeString(QStringLiteral("m_TipString"), &m_TipString, mode);
    m_annotation.setClassName(QStringLiteral("KwAnnotation"));
    exchangeObject(record, QStringLiteral("m_annotation"), m_annotation, mode);
    m_LegacyCornerOrder = false;
}
