/*
 * Keeps the data of a normal distribution figure: a fixed array of curves and one set of axis
 * options. Current streams go through readCurrent to readCurves; older files come in through
 * readVersion4, which reads every curve, or readVersion3, which reads one. These readers work on
 * local copies and assign them after the last check, so a failure leaves curves and axes as they
 * were. Where a whole curve is meant, copy() is followed by separate brush and pen assignments.
 * The settings cover the axes only.
 */
#include "figures/instruments/kweditdatanorm.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {
const QString normAxesGroup = QStringLiteral("NormDistAxes");
// One curve of the version-4 files, in bytes.
constexpr int normLegacyCurveSize = 904;

QString normCurveKey(int i, const char *field)
{
    // For i = 0 and "m_Low" this gives "m_Curves[0].m_Low". These texts are record keys, so
    // another pattern would no longer match the values in stored records.
    return QStringLiteral("m_Curves[%1].%2").arg(i).arg(QLatin1String(field));
}
} // namespace

KwEditDataNorm::KwEditDataNorm()
{
    setClassName(QStringLiteral("KwEditDataNorm"));
    // The first curve starts active whatever the default of KwNormDistData is.
    m_Curves[0].m_Active = true;
}

void KwEditDataNorm::assign(const KwEditDataNorm &other)
{
    if (&other == this)
        return;
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    // Each curve whole, its pen and brush too, so that undo restores its colours.
    for (int i = 0; i < curveCount; ++i) {
        m_Curves[i].copy(other.m_Curves[i]);
        m_Curves[i].m_Brush = other.m_Curves[i].m_Brush;
        m_Curves[i].m_Pen = other.m_Curves[i].m_Pen;
    }
    m_axesopt.assign(other.m_axesopt);
}

void KwEditDataNorm::exchangeValues(KwRecord &record, int mode)
{
    // The common keys twice: stored compact texts number their short keys after them.
    KwEditData::exchangeValues(record, mode);
    KwEditData::exchangeValues(record, mode);
    for (int i = 0; i < curveCount; ++i) {
        KwNormDistData &c = m_Curves[i];
        record.exchangeDouble(normCurveKey(i, "m_Low"), &c.m_Low, mode);
        record.exchangeDouble(normCurveKey(i, "m_High"), &c.m_High, mode);
        record.exchangeDouble(normCurveKey(i, "m_Mean"), &c.m_Mean, mode);
        record.exchangeDouble(normCurveKey(i, "m_SD"), &c.m_SD, mode);
        record.exchangeDouble(normCurveKey(i, "m_Population"), &c.m_Population, mode);
        record.exchangeBool(normCurveKey(i, "m_Active"), &c.m_Active, mode);
        record.exchangeBrush(normCurveKey(i, "m_Brush"), &c.m_Brush, mode);
        record.exchangePen(normCurveKey(i, "m_Pen"), &c.m_Pen, mode);
    }
    KwFileBase::exchangeObject(record, QStringLiteral("m_axesopt"), m_axesopt, mode);
    // The shade styles stay apart from the first loop: compact texts number their keys, so moving
    // these ahead of the axes would change the numbering.
    for (int i = 0; i < curveCount; ++i)
        record.exchangeInt(normCurveKey(i, "m_ShadeStyle"), &m_Curves[i].m_ShadeStyle, mode);
}

bool KwEditDataNorm::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion;
    // In the stream the shade style leads each curve, while exchangeValues puts it last;
    // readCurves follows the order used here.
    for (const KwNormDistData &c : m_Curves) {
        stream << qint32(c.m_ShadeStyle) << c.m_Low << c.m_High << c.m_Mean << c.m_SD << c.m_Population << c.m_Active
               << c.m_Brush;
        writePen(stream, c.m_Pen);
    }
    writeOptionPlane5(stream, m_axesopt);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataNorm::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    if (version != 4 && version != 5)
        return true;
    return readCurves(stream, version);
}

bool KwEditDataNorm::readCurves(QDataStream &stream, qint16 version)
{
    KwNormDistData curves[curveCount];
    for (KwNormDistData &c : curves) {
        qint32 style = 0;
        stream >> style >> c.m_Low >> c.m_High >> c.m_Mean >> c.m_SD >> c.m_Population >> c.m_Active;
        c.m_ShadeStyle = style;
        if (!readQtBrush(stream, c.m_Brush))
            return false;
        // Version 5 has the pen in the form writePen gives, version 4 a plain Qt pen.
        if (version == 5) {
            readPen(stream, c.m_Pen);
        } else {
            QPen plain;
            if (!readQtPen(stream, plain))
                return false;
            c.m_Pen = plain;
        }
    }
    // The result of readPen is not tested in the loop; this check covers it and the plain values
    // before the axes are read.
    if (stream.status() != QDataStream::Ok)
        return false;
    // Starts from the present axes, so an option the reader does not set keeps its value.
    KwOptionPlane5 axes = m_axesopt;
    if (!readOptionPlane5(stream, axes))
        return false;
    for (int i = 0; i < curveCount; ++i) {
        m_Curves[i].copy(curves[i]);
        m_Curves[i].m_Brush = curves[i].m_Brush;
        m_Curves[i].m_Pen = curves[i].m_Pen;
    }
    m_axesopt = axes;
    return true;
}

bool KwEditDataNorm::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, 4, version))
        return false;
    // Within generation 4 only record version 3 is decoded; this number is the record's own, not
    // the file's.
    if (version != 3)
        return true;
    KwNormDistData curves[curveCount];
    bool ok = true;
    for (KwNormDistData &c : curves) {
        qint32 shade = 0, brushStyle = 0, penStyle = 0;
        QColor brushColour, penColour;
        double width = 0;
        // Each curve is a fixed block of normLegacyCurveSize bytes. The part up to the width takes
        // 96: 8 + 4 + 4 at the start, 40 for five doubles, 1 + 7 for the flag, 12 each for brush
        // and pen, and 8 for the width. The last skip passes over the other 808, so the next curve
        // starts on its boundary. A field decoded from a gap must shorten that skip by its own
        // size.
        ok = ok && stream.skipRawData(8) == 8 && readRawInt32(stream, shade) && stream.skipRawData(4) == 4
            && readRawDouble(stream, c.m_Low) && readRawDouble(stream, c.m_High) && readRawDouble(stream, c.m_Mean)
            && readRawDouble(stream, c.m_SD) && readRawDouble(stream, c.m_Population)
            && readRawBool8(stream, c.m_Active) && stream.skipRawData(7) == 7 && readRawInt32(stream, brushStyle)
            && readLegacyColorBGRA(stream, brushColour) && stream.skipRawData(4) == 4
            && readRawInt32(stream, penStyle) && readLegacyColorBGRA(stream, penColour)
            && stream.skipRawData(4) == 4 && readRawDouble(stream, width)
            && stream.skipRawData(normLegacyCurveSize - 96) == normLegacyCurveSize - 96;
        c.m_ShadeStyle = shade;
        // Style code 54 alone gives no brush; any other code becomes a solid fill in the colour
        // read.
        c.m_Brush = QBrush(brushColour, brushStyle == 54 ? Qt::NoBrush : Qt::SolidPattern);
        c.m_Pen = penFromOldLineStyle(penStyle, penColour, width);
    }
    KwOptionPlane5 axes = m_axesopt;
    if (!ok || !axes.readOptionPlane4(stream))
        return false;
    for (int i = 0; i < curveCount; ++i) {
        m_Curves[i].copy(curves[i]);
        m_Curves[i].m_Brush = curves[i].m_Brush;
        m_Curves[i].m_Pen = curves[i].m_Pen;
    }
    m_axesopt = axes;
    return true;
}

bool KwEditDataNorm::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    if (!KwFamily::readLegacyRecordStart(*this, stream, fileVersion, 3, version))
        return false;
    if (version != 1 && version != 2)
        return true;
    // This record describes a single curve, so the first one serves as the starting point and
    // supplies what the record lacks.
    KwNormDistData c;
    c.copy(m_Curves[0]);
    KwOptionPlane5 axes = m_axesopt;
    bool tails = false, shaded = true;
    qint32 ignored = 0;
    quint8 ignoredByte = 0;
    bool showX = axes.xOpt().showAxis(), showY = axes.yOpt().showAxis();
    bool ok = readRawBool8(stream, tails) && readRawBool8(stream, showX)
        && readRawBool8(stream, showY) && readRawBool8(stream, shaded)
        && readRawInt32(stream, ignored) && readByte(stream, ignoredByte);
    if (!ok)
        return false;
    axes.xOpt().setShowAxis(showX);
    axes.yOpt().setShowAxis(showY);
    // Without shading the style is 0 whatever tails says; with it, tails gives 2 and no tails
    // gives 1.
    c.m_ShadeStyle = shaded ? (tails ? 2 : 1) : 0;
    QBrush brush = m_Curves[0].m_Brush;
    if (version == 2) {
        brush.setStyle(Qt::SolidPattern);
        // The stream holds the texts in this order, and the indexes in the setters below depend on
        // it.
        QString texts[] = {axes.xOpt().max(), axes.xOpt().min(), axes.yOpt().max(), axes.yOpt().min(),
                           axes.xOpt().major(), axes.xOpt().minor(), axes.yOpt().major(), axes.yOpt().minor()};
        bool scaleX = axes.xOpt().showScale(), scaleY = axes.yOpt().showScale();
        // Version 2 repeats the two axis flags, and these later values replace the ones read
        // above.
        ok = readRawBool8(stream, scaleX) && readRawBool8(stream, scaleY)
            && readRawBool8(stream, showX) && readRawBool8(stream, showY);
        for (QString &text : texts)
            ok = ok && readLegacyString(stream, text);
        axes.xOpt().setShowScale(scaleX);
        axes.yOpt().setShowScale(scaleY);
        axes.xOpt().setShowAxis(showX);
        axes.yOpt().setShowAxis(showY);
        axes.xOpt().setMax(texts[0]);
        axes.xOpt().setMin(texts[1]);
        axes.yOpt().setMax(texts[2]);
        axes.yOpt().setMin(texts[3]);
        axes.xOpt().setMajor(texts[4]);
        axes.xOpt().setMinor(texts[5]);
        axes.yOpt().setMajor(texts[6]);
        axes.yOpt().setMinor(texts[7]);
        QFont font;
        QColor colour;
        ok = ok && readRawDouble(stream, c.m_Low) && readRawDouble(stream, c.m_High)
            && readLegacyTextFont(stream, font, colour);
        if (!ok)
            return false;
        // One font and colour is stored for both axes, and it serves the scale and the end
        // notation alike.
        for (KwOptionAxis5 *axis : {&axes.xOpt(), &axes.yOpt()}) {
            axis->setScaleFont(font);
            axis->setScaleColor(colour);
            axis->setNotateEndFont(font);
            axis->setNotateEndColor(colour);
        }
    } else {
        // For version 1 the grid, ticks, scales and end notation are switched off, so the present
        // axes' values for them do not carry over.
        axes.grid().setShowGrid(false);
        axes.setShowOriginStyle(0);
        for (KwOptionAxis5 *axis : {&axes.xOpt(), &axes.yOpt()}) {
            axis->setShowTicks(false);
            axis->setShowScale(false);
            axis->setNotateEnd({});
        }
    }
    // The remaining curves are not touched, and no pen is assigned because the record supplies
    // none.
    m_Curves[0].copy(c);
    m_Curves[0].m_Brush = brush;
    m_axesopt = axes;
    return true;
}

void KwEditDataNorm::loadDefaults(bool)
{
    m_axesopt.loadSettings(normAxesGroup);
}

void KwEditDataNorm::saveDefaults()
{
    m_axesopt.saveSettings(normAxesGroup);
}

void KwEditDataNorm::setFont(const QFont &font)
{
    m_axesopt.setAxisFonts(font);
}

void KwEditDataNorm::setFontAndColor(const QFont &font, const QColor &color)
{
    m_axesopt.setAxisFontsAndColours(font, color);
}

QFont KwEditDataNorm::font() const
{
    // The x scale answers for all axis fonts, which setFont sets in one call.
    return m_axesopt.xScaleFont();
}
