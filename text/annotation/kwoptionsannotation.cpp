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

int clampedDecimals(int places)
{
    return std::clamp(places, 0, KwOptionsAnnotation::maxDecimalPoint);
}

} // namespace

const KwFieldTable<KwOptionsAnnotation> &KwOptionsAnnotation::fieldTable()
{
    using R = KwOptionsAnnotation;
    static const KwFieldTable<R> table = {
        {"RectPen", &R::RectPen, KwSetting(onePointPen())},
        {"AnchorPen", &R::AnchorPen, KwSetting(onePointPen())},
        {"RectBrush", &R::RectBrush, KwSetting(QBrush(QColor(255, 255, 255, 220), Qt::SolidPattern))},
        {"AnchorType", &R::AnchorType, KwSetting(0)},
        {"dp", &R::decimalPoint, KwSetting(3).range(0, maxDecimalPoint).named("decimalPoint")},
    };
    return table;
}

KwOptionsAnnotation::KwOptionsAnnotation()
{
    setClassName(QStringLiteral("KwOptionsAnnotation"));
    setBuiltInDefaults();
}

KwOptionsAnnotation::KwOptionsAnnotation(const KwOptionsAnnotation &other) : KwFileBase(other)
{
    *this = other;
}

KwOptionsAnnotation &KwOptionsAnnotation::operator=(const KwOptionsAnnotation &other)
{
    if (this == &other)
        return *this;
    KwFields::copy(fieldTable(), *this, other);
    EquationOptions = other.EquationOptions;
    MoveWithPoint = other.MoveWithPoint;
    return *this;
}

void KwOptionsAnnotation::setBuiltInDefaults()
{
    RectPen = thinBlackPen();
    AnchorPen = thinBlackPen();
    QColor white(Qt::white);
    white.setAlpha(220);
    RectBrush = QBrush(white, Qt::NoBrush);
    AnchorType = 0;
    EquationOptions.loadSettings(equationGroup);
    EquationOptions.setUseStandardFont(false);
    EquationOptions.setUseStandardFontSize(false);
    MoveWithPoint = true;
    decimalPoint = 3;
}

void KwOptionsAnnotation::loadDefaults(const QString &group)
{
    KwFields::loadSettings(fieldTable(), *this, group);
    EquationOptions.loadSettings(equationGroup);
    qCDebug(kwTextLog) << "RectPen style" << int(RectPen.style());
}

void KwOptionsAnnotation::saveDefaults(const QString &group) const
{
    qCDebug(kwTextLog) << "RectPen style" << int(RectPen.style()) << RectPen.widthText();
    KwFields::saveSettings(fieldTable(), *this, group);
}

void KwOptionsAnnotation::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
    if (isReadMode(mode))
        decimalPoint = clampedDecimals(decimalPoint);
}

void KwOptionsAnnotation::write(QDataStream &stream) const
{
    stream << streamTag << streamVersion;
    writePen(stream, RectPen);
    writePen(stream, AnchorPen);
    stream << RectBrush << qint32(AnchorType) << qint32(decimalPoint);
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
    KwPen rectPen = RectPen;
    KwPen anchorPen = AnchorPen;
    QBrush brush = RectBrush;
    qint32 anchorType = AnchorType;
    qint32 places = decimalPoint;
    if (version == 3) {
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
    RectPen = rectPen;
    AnchorPen = anchorPen;
    RectBrush = brush;
    AnchorType = anchorType;
    decimalPoint = clampedDecimals(places);
    return true;
}
