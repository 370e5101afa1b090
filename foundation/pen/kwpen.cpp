#include "foundation/pen/kwpen.h"

#include "foundation/pen/kwqtpenstream.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwlength.h"

#include <QtCore/QDataStream>
#include <QtCore/QStringList>

#include <cmath>

namespace {
constexpr double referenceResolution = 96.0;
// Widths above this (an unreadable text reads as the empty marker) fall back to the
// thinnest usual pen.
constexpr double largestWidthPoints = 100000000.0;
constexpr double fallbackWidthPoints = 0.25;

QString pointsText(double points)
{
    return numberToText(points) + QStringLiteral("pt");
}

double widthTextPoints(const QString &text)
{
    KwLength length(KwLength::Points);
    length.setText(text);
    return length.points();
}

// A width text holds one number and its unit. Records and streams keep it with the
// decimal point '.', whatever the machine that wrote it; the pen holds it with this
// machine's decimal point, as the user types and reads it.
const KwLocaleSeparators &machine()
{
    static const KwLocaleSeparators separators;
    return separators;
}

int colourPart(const QString &text)
{
    // 0 for an unreadable part: the empty marker does not fit an int.
    const double value = textToNumber(text, false);
    if (!(value >= 0.0))
        return 0;
    return value > 255.0 ? 255 : int(value);
}
}

KwPen::KwPen()
    : m_widthText(QStringLiteral("1pt"))
{
    // Read once: a pen is made for every figure painted.
    static const double standardPoints = widthTextPoints(m_widthText);
    m_points = standardPoints;
    applyPoints();
}

KwPen::KwPen(const QColor &colour)
    : m_pen(colour)
{
    syncFromQPen();
}

KwPen::KwPen(Qt::PenStyle style)
    : m_pen(style)
{
    syncFromQPen();
}

KwPen::KwPen(const QPen &pen)
    : m_pen(pen)
{
    m_points = m_pen.widthF() * 72.0 / referenceResolution;
    m_widthText = pointsText(m_points);
}

KwPen &KwPen::operator=(const QPen &pen)
{
    m_pen = pen;
    syncFromQPen();
    return *this;
}

bool KwPen::operator==(const KwPen &other) const
{
    return m_pen == other.m_pen && m_widthText == other.m_widthText && m_points == other.m_points
        && m_resolution == other.m_resolution;
}

void KwPen::applyPoints()
{
    m_pen.setWidthF(m_points / 72.0 * m_resolution);
}

void KwPen::syncFromQPen()
{
    m_resolution = referenceResolution;
    m_points = std::round(m_pen.widthF() * 72.0 / referenceResolution * 4.0) * 0.25;
    m_widthText = pointsText(m_points);
    applyPoints();
}

void KwPen::setPoints(double points)
{
    m_points = points;
    applyPoints();
    m_widthText = pointsText(points);
}

void KwPen::setPoints(int points)
{
    setPoints(double(points));
}

void KwPen::setWidthText(const QString &text)
{
    m_widthText = text;
    m_points = widthTextPoints(text);
    // Negative and not-a-number widths are as unusable as unreadable ones.
    if (!(m_points >= 0.0 && m_points <= largestWidthPoints))
        m_points = fallbackWidthPoints;
    applyPoints();
}

void KwPen::setWidthText(const char *text)
{
    setWidthText(QString::fromUtf8(text));
}

void KwPen::updateWidthText()
{
    m_widthText = pointsText(m_points);
}

QString KwPen::toText() const
{
    const QColor colour = m_pen.color();
    const QChar comma = QLatin1Char(',');
    return machine().numberToStoredForm(m_widthText) + comma + numberToText(int(m_pen.style())) + comma
        + numberToText(colour.red())
        + comma + numberToText(colour.green()) + comma + numberToText(colour.blue()) + comma
        + numberToText(colour.alpha());
}

bool KwPen::fromText(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(','));
    // Where the decimal point is a comma a width such as "0,5pt" was written with its
    // comma, giving seven parts; the first two are the width text.
    if (parts.size() == 7) {
        parts[0] += QLatin1Char(',') + parts.at(1);
        parts.removeAt(1);
    }
    if (parts.size() != 6)
        return false;
    setWidthText(machine().numberFromStoredForm(parts.at(0)));
    const double style = textToNumber(parts.at(1), false);
    if (style >= Qt::NoPen && style <= Qt::CustomDashLine)
        m_pen.setStyle(Qt::PenStyle(int(style)));
    else
        m_pen.setStyle(Qt::SolidLine);
    m_pen.setColor(QColor(colourPart(parts.at(2)), colourPart(parts.at(3)), colourPart(parts.at(4)),
                          colourPart(parts.at(5))));
    return true;
}

QDataStream &writePen(QDataStream &stream, const KwPen &pen)
{
    stream << pen.pen() << pen.points() << machine().numberToStoredForm(pen.widthText());
    return stream;
}

QDataStream &readPen(QDataStream &stream, KwPen &pen)
{
    QPen qpen;
    double points = 0.0;
    QString widthText;
    if (!readQtPen(stream, qpen))
        return stream;
    stream >> points >> widthText;
    // A truncated or damaged stream leaves the pen as it was.
    if (stream.status() != QDataStream::Ok)
        return stream;

    KwPen read(qpen);
    read.m_points = points;
    read.m_widthText = machine().numberFromStoredForm(widthText);
    if (points < 0.0)
        read.setPoints(0.0);
    else if (!(points <= 25.0))
        read.setPoints(2.0);
    if (std::fabs(widthTextPoints(read.m_widthText) - read.m_points) > 0.00000001)
        read.setPoints(read.m_points);
    read.applyPoints();
    pen = read;
    return stream;
}

QDataStream &operator<<(QDataStream &stream, const KwPen &pen)
{
    return writePen(stream, pen);
}

QDataStream &operator>>(QDataStream &stream, KwPen &pen)
{
    return readPen(stream, pen);
}

void applyPenStyle(KwPen &pen, int style, double points, const QColor &colour, int alpha)
{
    pen.setStyle(Qt::PenStyle(style));
    pen.setPoints(points);
    QColor c = colour;
    if (alpha != -1)
        c.setAlpha(alpha);
    pen.setColor(c);
}

void setPenAlpha(QPen &pen, int alpha)
{
    QColor c = pen.color();
    c.setAlpha(alpha);
    pen.setColor(c);
}

QPen penFromOldLineStyle(int style, const QColor &colour, double width)
{
    QPen pen(colour);
    pen.setStyle(style >= 0 && style <= 4 ? Qt::PenStyle(style + 1) : Qt::SolidLine);
    pen.setWidthF(width / 47.0);
    return pen;
}

QBrush brushFromOldCode(int code, const QColor &colour)
{
    return QBrush(colour, code == 54 ? Qt::NoBrush : Qt::SolidPattern);
}
