#include "text/annotation/kwoptionsannotation.h"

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
    KwPen pen(QColor(Qt::black));
    pen.setStyle(Qt::SolidLine);
    pen.setWidthText(QStringLiteral("0.25pt"));
    return pen;
}

// A pen stored as a Qt pen value; its width text follows the stored width.
KwPen penSetting(const QSettings &settings, const QString &key, const KwPen &fallback)
{
    const QVariant value = settings.value(key);
    if (!value.canConvert<QPen>())
        return fallback;
    KwPen pen;
    pen = value.value<QPen>();
    return pen;
}

int clampedDecimals(int places)
{
    return std::clamp(places, 0, KwOptionsAnnotation::maxDecimalPoint);
}

} // namespace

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
    RectPen = other.RectPen;
    AnchorPen = other.AnchorPen;
    RectBrush = other.RectBrush;
    AnchorType = other.AnchorType;
    EquationOptions = other.EquationOptions;
    MoveWithPoint = other.MoveWithPoint;
    decimalPoint = other.decimalPoint;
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
    EquationOptions.useStandardFont = false;
    EquationOptions.useStandardFontSize = false;
    MoveWithPoint = true;
    decimalPoint = 3;
}

void KwOptionsAnnotation::loadDefaults(const QString &group)
{
    KwPen onePoint(QColor(Qt::black));
    onePoint.setPoints(1.0);
    QSettings settings;
    settings.beginGroup(group);
    RectPen = penSetting(settings, QStringLiteral("RectPen"), onePoint);
    AnchorPen = penSetting(settings, QStringLiteral("AnchorPen"), onePoint);
    const QVariant brush = settings.value(QStringLiteral("RectBrush"));
    RectBrush = brush.canConvert<QBrush>() ? brush.value<QBrush>()
                                           : QBrush(QColor(255, 255, 255, 220), Qt::SolidPattern);
    AnchorType = settings.value(QStringLiteral("AnchorType"), 0).toInt();
    decimalPoint = clampedDecimals(settings.value(QStringLiteral("decimalPoint"), 3).toInt());
    settings.endGroup();
    EquationOptions.loadSettings(equationGroup);
    qDebug() << "RectPen style" << int(RectPen.style());
}

void KwOptionsAnnotation::saveDefaults(const QString &group) const
{
    QSettings settings;
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("RectPen"), RectPen.pen());
    settings.setValue(QStringLiteral("AnchorPen"), AnchorPen.pen());
    settings.setValue(QStringLiteral("RectBrush"), RectBrush);
    settings.setValue(QStringLiteral("AnchorType"), AnchorType);
    settings.setValue(QStringLiteral("decimalPoint"), decimalPoint);
    settings.endGroup();
    qDebug() << "RectPen style" << int(RectPen.style()) << RectPen.widthText();
    settings.sync();
}

void KwOptionsAnnotation::exchangeValues(KwRecord &record, int mode)
{
    record.exchangePen(QStringLiteral("RectPen"), &RectPen, mode);
    record.exchangePen(QStringLiteral("AnchorPen"), &AnchorPen, mode);
    record.exchangeBrush(QStringLiteral("RectBrush"), &RectBrush, mode);
    record.exchangeInt(QStringLiteral("AnchorType"), &AnchorType, mode);
    record.exchangeInt(QStringLiteral("dp"), &decimalPoint, mode);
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
