/*
 * Holds the options of one plotted function and moves them between memory, record text, settings
 * and three binary forms. A single field table drives presets, records and settings, while the
 * binary readers and the writer list the fields by hand in file order. Number and expression texts
 * live in memory as the machine types them; they are converted to the stored form on a copy when
 * written, and converted back or flagged as typed when read. The binary readers fill a copy of the
 * fields and assign it whole after the stream status has been checked, so a block that ends early
 * leaves the object as it was.
 */
#include "graph/functions/kwoptionfunction4.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <QtGui/QPen>

namespace {

// This tag is stored in files and differs from the class name. The writer puts it first and the
// three binary readers refuse a block that starts with anything else, so changing it would make
// existing files unreadable.
const QString streamTag = QStringLiteral("KwOptionFunction3");
// The first stream version whose texts are in the stored form.
constexpr quint8 storedFormVersion = 13;

struct Rgb
{
    int red;
    int green;
    int blue;
};

// The default colour of each of a graph's ten function slots.
const Rgb functionColors[KwOptionFunction4::ColourCount] = {
    {0, 0, 255},     {255, 0, 0},   {255, 0, 255}, {0, 255, 255},   {127, 127, 127},
    {0, 255, 0},     {127, 0, 0},   {0, 127, 0},   {165, 203, 247}, {195, 195, 195},
};

// Built from the same tag, giving "/KwOptionFunction3/". The raw readers return true only if they
// find it behind the last field.
QString endTag()
{
    return QLatin1Char('/') + streamTag + QLatin1Char('/');
}

// The three curve pens of a slot share colour and width and differ only in style, which is how the
// curve and its derivatives are told apart.
KwPen slotPen(const QColor &colour, Qt::PenStyle style)
{
    KwPen pen(colour);
    pen.setWidthText(QStringLiteral("2pt"));
    pen.setStyle(style);
    return pen;
}

// Old files store sizes in twentieths.
int fromTwentieths(qint32 value)
{
    // Integer division drops the remainder: 100 gives 5, and so does 119.
    return value / 20;
}

} // namespace

// A new object is complete at once, in the colour of slot 0; the slot number keeps the -1 of its
// initializer.
KwOptionFunction4::KwOptionFunction4()
{
    setDefaults(0);
}

// The members are named one by one, so a member added to this class, rather than to the fields
// class, must be added here and in the assignment operator as well.
KwOptionFunction4::KwOptionFunction4(const KwOptionFunction4 &other)
    : KwFileBase(other)
    , KwOptionFunction4Fields(other)
    , defaultsApplied(other.defaultsApplied)
{
}

// Unlike copyFrom, assignment also takes over the KwFileBase part and the slot number.
KwOptionFunction4 &KwOptionFunction4::operator=(const KwOptionFunction4 &other)
{
    if (this != &other) {
        KwFileBase::operator=(other);
        KwOptionFunction4Fields::operator=(other);
        defaultsApplied = other.defaultsApplied;
    }
    return *this;
}

KwOptionFunction4::~KwOptionFunction4() = default;

QColor KwOptionFunction4::functionColor(int index)
{
    // Indexes outside the table are clamped: -1 gives entry 0 and 12 gives entry 9. The cast is
    // needed because qBound wants one type for its arguments and ColourCount is an enumerator.
    const Rgb &c = functionColors[qBound(0, index, int(ColourCount) - 1)];
    return QColor(c.red, c.green, c.blue);
}

void KwOptionFunction4::setDefaults(int colourIndex)
{
    // The presets go first; the pens and the brush, which depend on the slot, are then set over
    // whatever the table left in them.
    KwFields::applyPresets(fieldTable(), static_cast<KwOptionFunction4Fields &>(*this));
    // The pens and the shade take the colour of the slot.
    const QColor colour = functionColor(colourIndex);
    Pen = slotPen(colour, Qt::SolidLine);
    FirstDerivPen = slotPen(colour, Qt::DashLine);
    SecondDerivPen = slotPen(colour, Qt::DotLine);
    QColor shade = colour;
    // An alpha of 60 out of 255 makes the shade about a quarter opaque, so what lies under it
    // stays visible.
    shade.setAlpha(60);
    ShadeBrush = QBrush(shade, Qt::SolidPattern);
    // These fields have no row in the table, so the presets do not reach them and they are reset
    // by hand. The constant set becomes null as well: whoever calls setDefaults on an object in
    // use has to set it again.
    m_componentsSplitFlag = false;
    m_oldFormFlag = false;
    m_textsAsTyped = false;
    m_constantSet = nullptr;
    setClassName(QStringLiteral("KwOptionFunction4"));
    defaultsApplied = true;
}

void KwOptionFunction4::copyFrom(const KwOptionFunction4 &other)
{
    if (this == &other)
        return;
    // The fields are assigned as one block, which would overwrite the slot number, so it is saved
    // and put back. The cast limits the assignment to the fields and leaves the KwFileBase part
    // alone.
    const int slot = m_slotNumber;
    static_cast<KwOptionFunction4Fields &>(*this) = other;
    m_slotNumber = slot;
    defaultsApplied = other.defaultsApplied;
}

void KwOptionFunction4::setColor(const QColor &colour)
{
    Pen.setColor(colour);
}

// The table is built on the first call and shared by all objects. Its keys are the names under
// which values are stored, so respelling one cuts the link to existing data. A new stored field
// needs a row here, a place in writeStream and a version-guarded read in readStream, since the
// binary forms do not use the table.
const KwFieldTable<KwOptionFunction4Fields> &KwOptionFunction4::fieldTable()
{
    using F = KwOptionFunction4Fields;
    static const KwSetting held = KwSetting::held();
    // The brush and the pens are set by setDefaults itself, in the slot's colour.
    static const KwFieldTable<F> table = {
        KwField<F>("Entered", &F::Entered).withPreset(QString()),
        KwField<F>("Stripped", &F::Stripped).withPreset(QString()),
        {"VAsym", &F::VAsym, KwSetting(true).byDefault()},
        {"HAsym", &F::HAsym, KwSetting(false).byDefault()},
        {"ShowFunctionArrows", &F::ShowFunctionArrows, KwSetting(true).byDefault()},
        {"ShowLow", &F::ShowLow, KwSetting(true).byDefault()},
        {"ShowHigh", &F::ShowHigh, KwSetting(true).byDefault()},
        {"ShadeBrush", &F::ShadeBrush},
        {"Pen", &F::Pen, held},
        {"EndCircleSize", &F::EndCircleSize, KwSetting(5).range(0, 100).byDefault()},
        {"PointDiscontinuitySize", &F::PointDiscontinuitySize, KwSetting(5).range(0, 100).byDefault(3)},
        {"PointStyle", &F::PointStyle, KwSetting(3).range(1, 8).byDefault()},
        {"PointSize", &F::PointSize, KwSetting(5).range(0, 50).byDefault()},
        {"FirstDerivPen", &F::FirstDerivPen, held},
        {"SecondDerivPen", &F::SecondDerivPen, held},
        KwField<F>("ShowFunction", &F::ShowFunction).withPreset(true),
        KwField<F>("ShowDerivative", &F::ShowDerivative).withPreset(false),
        KwField<F>("ShowSecondDerivative", &F::ShowSecondDerivative).withPreset(false),
        KwField<F>("PlotAsPoints", &F::PlotAsPoints).withPreset(false),
        KwField<F>("PointDelta", &F::PointDelta).withPreset(QStringLiteral("1")),
        KwField<F>("ShowPointLines", &F::ShowPointLines).withPreset(false),
        {"VectorArrowSize", &F::VectorArrowSize, KwSetting(5).range(0, 100).byDefault(10)},
        {"OutOfRangeArrowSize", &F::OutOfRangeArrowSize, KwSetting(5).range(0, 100).byDefault(10)},
        KwField<F>("showAsSurface", &F::m_showAsSurface).withPreset(true),
        KwField<F>("Show3DPointLines", &F::Show3DPointLines).withPreset(true),
        KwField<F>("showParameterDirection", &F::m_showParameterDirection).withPreset(false),
        {"UKPolar", &F::UKPolar, KwSetting(false).byDefault()},
        {"slopeRatio", &F::m_slopeRatio, KwSetting(1.0).range(0.1, 5.0).byDefault()},
    };
    return table;
}

// Works in place. Entered and Stripped are converted as expressions, PointDelta as a single
// number. The writers call it on a copy, because the object itself must keep the machine's form.
void KwOptionFunction4::textsToStoredForm()
{
    const KwLocaleSeparators machine;
    Entered = machine.toStoredForm(Entered, true);
    Stripped = machine.toStoredForm(Stripped, true);
    PointDelta = machine.numberToStoredForm(PointDelta);
}

// The reverse of textsToStoredForm, field by field. The readers call it once, after the texts are
// in place and only when the source is known to hold the stored form.
void KwOptionFunction4::textsFromStoredForm()
{
    const KwLocaleSeparators machine;
    Entered = machine.fromStoredForm(Entered, true);
    Stripped = machine.fromStoredForm(Stripped, true);
    PointDelta = machine.numberFromStoredForm(PointDelta);
}

void KwOptionFunction4::exchangeValues(KwRecord &record, int mode)
{
    if (KwRecord::isReadMode(mode)) {
        KwFields::exchange(fieldTable(), static_cast<KwOptionFunction4Fields &>(*this), record, mode);
        // The mark can only be judged once the record is being read. Without it the texts stay as
        // they were typed and the flag leaves the decision to the graph.
        m_textsAsTyped = !exchangeSeparatorsMark(record, mode);
        if (!m_textsAsTyped)
            textsFromStoredForm();
        return;
    }
    // Converting a copy keeps the texts of this object usable while the record receives the stored
    // form.
    KwOptionFunction4 stored = *this;
    stored.textsToStoredForm();
    KwFields::exchange(fieldTable(), static_cast<KwOptionFunction4Fields &>(stored), record, mode);
    exchangeSeparatorsMark(record, mode);
}

void KwOptionFunction4::loadSettings(const QString &group, int index)
{
    // The group name is the key to the saved values: "Options" with index 3 gives "Options-3".
    // saveSettings must build the same name, or saved values are not found again.
    KwFields::loadSettings(fieldTable(), static_cast<KwOptionFunction4Fields &>(*this),
                           group + QStringLiteral("-%1").arg(index));
}

void KwOptionFunction4::saveSettings(const QString &group, int index) const
{
    KwFields::saveSettings(fieldTable(), static_cast<const KwOptionFunction4Fields &>(*this),
                           group + QStringLiteral("-%1").arg(index));
}

bool KwOptionFunction4::readLegacy(QDataStream &stream)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != streamTag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;

    // Read into a copy so that a damaged block changes nothing.
    KwOptionFunction4Fields f = *this;
    qint32 value = 0;
    // Each version only appended fields, so the blocks below are cumulative and their order is the
    // file layout. A version 5 block runs through the first three, and the fields of later
    // versions keep the values this object already had.
    if (version >= 1) {
        readLegacyString(stream, f.Entered);
        readLegacyString(stream, f.Stripped);
        readRawBool8(stream, f.VAsym);
        readRawBool8(stream, f.HAsym);
        readRawBool8(stream, f.ShowFunctionArrows);
        readRawBool8(stream, f.ShowLow);
        readRawBool8(stream, f.ShowHigh);
        readLegacyBrush(stream, f.ShadeBrush);
        readLegacyPen(stream, f.Pen);
        readRawInt32(stream, value);
        f.EndCircleSize = fromTwentieths(value);
        readRawInt32(stream, value);
        f.PointDiscontinuitySize = fromTwentieths(value);
    }
    if (version >= 4) {
        readRawInt32(stream, value);
        f.PointStyle = value;
        readRawInt32(stream, value);
        // Point sizes have a scale of their own, fifths instead of twentieths: 25 gives 5.
        f.PointSize = value / 5;
        readLegacyPen(stream, f.FirstDerivPen);
        readLegacyPen(stream, f.SecondDerivPen);
    }
    if (version >= 5) {
        readRawBool8(stream, f.ShowFunction);
        readRawBool8(stream, f.ShowDerivative);
        readRawBool8(stream, f.ShowSecondDerivative);
        readRawBool8(stream, f.PlotAsPoints);
        readLegacyString(stream, f.PointDelta);
    }
    if (version >= 6)
        readRawBool8(stream, f.ShowPointLines);
    if (version >= 7) {
        readRawInt32(stream, value);
        f.VectorArrowSize = fromTwentieths(value);
        readRawInt32(stream, value);
        f.OutOfRangeArrowSize = fromTwentieths(value);
    }
    QString end;
    readLegacyString(stream, end);
    // The single reads above are not checked. QDataStream keeps its first error until it is reset,
    // so one test here catches a shortage at any of them.
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwOptionFunction4::readLegacy: block of version %d ends early", int(version));
        return false;
    }
    // This form does not say which separators the texts were typed with. The flag is set on the
    // copy so that it arrives together with the texts.
    f.setTextsAsTyped(true);
    static_cast<KwOptionFunction4Fields &>(*this) = f;
    return end == endTag();
}

bool KwOptionFunction4::readLegacyOld(QDataStream &stream)
{
    QIODevice *device = stream.device();
    // Checked before the first read, because the second try at the end tag has to move backwards.
    if (!device || device->isSequential()) {
        qWarning("KwOptionFunction4::readLegacyOld: the stream cannot seek");
        return false;
    }
    QString tag;
    if (!readLegacyString(stream, tag) || tag != streamTag)
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;

    // This form carries no texts and no derivative pens, so those keep their present values
    // through the copy.
    KwOptionFunction4Fields f = *this;
    if (version >= 3) {
        qint32 value = 0;
        QColor skippedColour;
        readRawBool8(stream, f.VAsym);
        readRawBool8(stream, f.HAsym);
        readRawBool8(stream, f.ShowFunctionArrows);
        readRawBool8(stream, f.ShowLow);
        readRawBool8(stream, f.ShowHigh);
        // The colour and the two integers after it are read only to move past them; leaving one
        // out would shift every later field.
        readLegacyColorRef(stream, skippedColour);
        readRawInt32(stream, value);
        readRawInt32(stream, value);
        readOldLegacyPen(stream, f.Pen);
        readRawInt32(stream, value);
        f.EndCircleSize = fromTwentieths(value);
        readRawInt32(stream, value);
        f.PointDiscontinuitySize = fromTwentieths(value);
        readRawInt32(stream, value);
    }
    // Some files lack the last skipped integer: their end tag starts four bytes
    // earlier, so a miss is read again from there.
    const qint64 before = device->pos();
    QString end;
    readLegacyString(stream, end);
    if (end != endTag()) {
        // The failed try may have run past the end. Without the reset that error would stick and
        // the second read would fail too.
        stream.resetStatus();
        // The distance covers what the failed try consumed plus the four bytes taken by the last
        // integer. With before at 104 and the device now at 120 it is 20, which leads back to 100,
        // where the tag starts if that integer is absent.
        const qint64 back = device->pos() - before + 4;
        if (!streamSeekBack(stream, back)) {
            qWarning("KwOptionFunction4::readLegacyOld: cannot step back %lld bytes", back);
            return false;
        }
        end.clear();
        readLegacyString(stream, end);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    static_cast<KwOptionFunction4Fields &>(*this) = f;
    return end == endTag();
}

namespace KwOptionFunction3 {

// The order written here is the order readStream expects. A field can only be added behind the
// existing ones, together with a higher streamVersion.
void writeStream(QDataStream &stream, const KwOptionFunction4 &options)
{
    KwOptionFunction4 o = options;
    o.textsToStoredForm();
    stream << streamTag << streamVersion;
    stream << o.entered() << o.stripped();
    stream << o.vAsym() << o.hAsym() << o.showFunctionArrows() << o.showLow() << o.showHigh();
    stream << o.shadeBrush();
    writePen(stream, o.pen());
    // The casts fix the width in the file at 32 bits, whatever the size of int.
    stream << qint32(o.endCircleSize()) << qint32(o.pointDiscontinuitySize()) << qint32(o.pointStyle())
           << qint32(o.pointSize());
    writePen(stream, o.firstDerivPen());
    writePen(stream, o.secondDerivPen());
    stream << o.showFunction() << o.showDerivative() << o.showSecondDerivative() << o.plotAsPoints();
    stream << o.pointDelta();
    stream << o.showPointLines();
    stream << qint32(o.vectorArrowSize()) << qint32(o.outOfRangeArrowSize());
    stream << o.showAsSurface() << o.show3DPointLines() << o.showParameterDirection();
    stream << o.ukPolar();
    stream << o.slopeRatio();
    stream << endTag();
}

bool readStream(QDataStream &stream, KwOptionFunction4 &options)
{
    QString tag;
    stream >> tag;
    if (tag != streamTag)
        return false;
    quint8 version = 0;
    stream >> version;
    // Blocks older than version 8 are not decoded: the options stay unchanged and the stream
    // stands right behind the version byte.
    if (version < 8)
        return true;

    // Starting from the present values means that fields an older version lacks, and those never
    // stored such as the slot number and the constant set, survive the final assignment.
    KwOptionFunction4Fields f = options;
    qint32 endCircle = 0, discontinuity = 0, style = 0, size = 0, vectorArrow = 0, outOfRange = 0;
    bool damaged = false;
    stream >> f.Entered >> f.Stripped;
    stream >> f.VAsym >> f.HAsym >> f.ShowFunctionArrows >> f.ShowLow >> f.ShowHigh;
    // The brush is only tried on a stream that is still good. A failure is remembered in damaged,
    // since the brush reader can refuse data without the stream status showing it.
    if (stream.status() != QDataStream::Ok || !readQtBrush(stream, f.ShadeBrush))
        damaged = true;
    // After a failure no further pen is parsed and the target keeps its value. Version 8 stored
    // plain Qt pens, later versions the KwPen form.
    auto readAnyPen = [&](KwPen &pen) {
        if (damaged || stream.status() != QDataStream::Ok) {
            damaged = true;
            return;
        }
        if (version == 8) {
            QPen qpen;
            if (readQtPen(stream, qpen))
                pen = qpen;
        } else {
            readPen(stream, pen);
        }
        damaged = stream.status() != QDataStream::Ok;
    };
    readAnyPen(f.Pen);
    stream >> endCircle >> discontinuity >> style >> size;
    readAnyPen(f.FirstDerivPen);
    readAnyPen(f.SecondDerivPen);
    stream >> f.ShowFunction >> f.ShowDerivative >> f.ShowSecondDerivative >> f.PlotAsPoints;
    stream >> f.PointDelta;
    stream >> f.ShowPointLines;
    stream >> vectorArrow >> outOfRange;
    // The fields that came with versions 10, 11 and 12 are read only where they exist; otherwise
    // the end tag would be taken for field data.
    if (version >= 10)
        stream >> f.m_showAsSurface >> f.Show3DPointLines >> f.m_showParameterDirection;
    if (version >= 11)
        stream >> f.UKPolar;
    if (version >= 12)
        stream >> f.m_slopeRatio;
    QString end;
    stream >> end;
    if (damaged) {
        qWarning("KwOptionFunction3::readStream: damaged pen or brush in a block of version %d", int(version));
        // Marks the stream itself as bad, so that a caller reading on from it sees the failure
        // too.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwOptionFunction3::readStream: block of version %d ends early", int(version));
        return false;
    }
    f.EndCircleSize = endCircle;
    f.PointDiscontinuitySize = discontinuity;
    f.PointStyle = style;
    f.PointSize = size;
    f.VectorArrowSize = vectorArrow;
    f.OutOfRangeArrowSize = outOfRange;
    static_cast<KwOptionFunction4Fields &>(options) = f;
    // Version 12 gives true and leaves the texts as typed; version 13 gives false and they are
    // converted below. The flag has to be set before it is tested.
    options.setTextsAsTyped(version < storedFormVersion);
    if (!options.textsAsTyped())
        options.textsFromStoredForm();
    return true;
}

} // namespace KwOptionFunction3
