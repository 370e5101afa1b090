/*
 * Keeps the look of an annotation and moves it between memory, settings, record text and a binary
 * stream. One field table drives the copy, the settings and the record text, so those three cannot
 * disagree about names or order. The equation options and the move flag stand outside that table
 * and are handled by hand where they take part. The stream block has its own layout with a version
 * number, and its reader fills locals first so that a failed read changes nothing.
 */
#include "text/annotation/kwoptionsannotation.h"
#include "text/kwtextlog.h"

#include "foundation/pen/kwqtpenstream.h"

#include <QtCore/QDataStream>
#include <QtCore/QDebug>
#include <QtCore/QSettings>
#include <QtGui/QPen>

#include <algorithm>

namespace {

const QString streamTag = QStringLiteral("KwOptionsAnnotation");
const QString equationGroup = QStringLiteral("Default Equation Options");

KwPen thinBlackPen()
{
    KwPen pen{QColor(Qt::black)};
    pen.setStyle(Qt::SolidLine);
    pen.setWidthText(QStringLiteral("0.25pt"));
    return pen;
}

// The settings' fallback of the two pens: 1 point, solid, black.
KwPen onePointPen()
{
    KwPen pen{QColor(Qt::black)};
    pen.setStyle(Qt::SolidLine);
    pen.setPoints(1.0);
    return pen;
}

// Bounds a count that comes from a record or stream: 15 becomes 10, -2 becomes 0.
int clampedDecimals(int places)
{
    return std::clamp(places, 0, KwOptionsAnnotation::maxDecimalPoint);
}

} // namespace

const KwFieldTable<KwOptionsAnnotation> &KwOptionsAnnotation::fieldTable()
{
    using R = KwOptionsAnnotation;
    // Built on the first call and shared from then on. The fallbacks are not the built-in look:
    // here the pens are 1 point wide and the brush is solid, while setBuiltInDefaults takes 0.25pt
    // and no fill.
    static const KwFieldTable<R> table = {
        {"RectPen", &R::m_rectPen, KwSetting(onePointPen())},
        {"AnchorPen", &R::m_anchorPen, KwSetting(onePointPen())},
        {"RectBrush", &R::m_rectBrush, KwSetting(QBrush(QColor(255, 255, 255, 220), Qt::SolidPattern))},
        {"AnchorType", &R::m_anchorType, KwSetting(0)},
        {"dp", &R::m_decimalPoint, KwSetting(3).range(0, maxDecimalPoint).named("decimalPoint")},
    };
    return table;
}

KwOptionsAnnotation::KwOptionsAnnotation()
{
    setClassName(QStringLiteral("KwOptionsAnnotation"));
    setBuiltInDefaults();
}

// The base part is copied by its own constructor, since the assignment covers just the fields of
// this class.
KwOptionsAnnotation::KwOptionsAnnotation(const KwOptionsAnnotation &other) : KwFileBase(other)
{
    *this = other;
}

KwOptionsAnnotation &KwOptionsAnnotation::operator=(const KwOptionsAnnotation &other)
{
    if (this == &other)
        return *this;
    // A new field needs a row in the table or a line of its own below, or copies will lose it.
    KwFields::copy(fieldTable(), *this, other);
    m_equationOptions = other.m_equationOptions;
    m_moveWithPoint = other.m_moveWithPoint;
    return *this;
}

void KwOptionsAnnotation::setBuiltInDefaults()
{
    m_rectPen = thinBlackPen();
    m_anchorPen = thinBlackPen();
    QColor white(Qt::white);
    white.setAlpha(220);
    // NoBrush paints nothing, yet the brush still carries white at alpha 220.
    m_rectBrush = QBrush(white, Qt::NoBrush);
    m_anchorType = 0;
    m_equationOptions.loadSettings(equationGroup);
    // Both flags are set after the load so that they hold whatever the settings brought in.
    m_equationOptions.setUseStandardFont(false);
    m_equationOptions.setUseStandardFontSize(false);
    m_moveWithPoint = true;
    m_decimalPoint = 3;
}

void KwOptionsAnnotation::loadDefaults(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
    m_equationOptions.loadSettings(equationGroup);
    qCDebug(kwTextLog) << "RectPen style" << int(m_rectPen.style());
}

void KwOptionsAnnotation::saveDefaults(const QString &group) const
{
    qCDebug(kwTextLog) << "RectPen style" << int(m_rectPen.style()) << m_rectPen.widthText();
    KwFields::saveSettings(fieldTable(), *this, group);
}

void KwOptionsAnnotation::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    if (isReadMode(mode))
        m_decimalPoint = clampedDecimals(m_decimalPoint);
}

void KwOptionsAnnotation::write(QDataStream &stream) const
{
    // The version goes out as one byte and the numbers below as 32 bits, the same widths that read
    // takes.
    stream << streamTag << streamVersion;
    writePen(stream, m_rectPen);
    writePen(stream, m_anchorPen);
    stream << m_rectBrush << qint32(m_anchorType) << qint32(m_decimalPoint);
    stream << QStringLiteral("/KwOptionsAnnotation/");
}

bool KwOptionsAnnotation::read(QDataStream &stream)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok || tag != streamTag)
        return false;
    quint8 version = 0;
    stream >> version;
    // The locals start from the present values, so a field that a version lacks keeps its value: a
    // version 4 block has no decimal places, and places stays as it was.
    KwPen rectPen = m_rectPen;
    KwPen anchorPen = m_anchorPen;
    QBrush brush = m_rectBrush;
    qint32 anchorType = m_anchorType;
    qint32 places = m_decimalPoint;
    if (version == 3) {
        // Version 3 holds the pens as plain QPen values; later versions hold them in the form of
        // writePen.
        QPen rect, anchor;
        if (!readQtPen(stream, rect) || !readQtPen(stream, anchor))
            return false;
        rectPen = rect;
        anchorPen = anchor;
        if (!readQtBrush(stream, brush))
            return false;
        stream >> anchorType;
    } else if (version >= 4) {
        readPen(stream, rectPen);
        readPen(stream, anchorPen);
        if (!readQtBrush(stream, brush))
            return false;
        stream >> anchorType;
        if (version >= 5)
            stream >> places;
    }
    QString trailer;
    stream >> trailer;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_rectPen = rectPen;
    m_anchorPen = anchorPen;
    m_rectBrush = brush;
    m_anchorType = anchorType;
    m_decimalPoint = clampedDecimals(places);
    return true;
}
