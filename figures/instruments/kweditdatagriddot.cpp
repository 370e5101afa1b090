#include "figures/instruments/kweditdatagriddot.h"

#include <QtCore/QSettings>

namespace {
void savePen(QSettings &settings, const QString &key, const KwPen &pen)
{
    settings.setValue(key + QStringLiteral("/width"), pen.widthText());
    settings.setValue(key + QStringLiteral("/style"), int(pen.style()));
    settings.setValue(key + QStringLiteral("/color"), pen.color());
}

void loadPen(QSettings &settings, const QString &key, KwPen &pen)
{
    pen.setWidthText(settings.value(key + QStringLiteral("/width"), pen.widthText()).toString());
    pen.setStyle(Qt::PenStyle(settings.value(key + QStringLiteral("/style"), int(pen.style())).toInt()));
    pen.setColor(settings.value(key + QStringLiteral("/color"), pen.color()).value<QColor>());
}
} // namespace

void KwEditDataGridDot::saveDefaults() const
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("GridDot"));
    settings.setValue(QStringLiteral("m_Coord"), m_Coord);
    settings.setValue(QStringLiteral("m_Style"), m_Style);
    settings.setValue(QStringLiteral("m_MajorSize"), m_MajorSize);
    settings.setValue(QStringLiteral("m_MinorSize"), m_MinorSize);
    settings.setValue(QStringLiteral("m_MajorAngle"), m_MajorAngle);
    settings.setValue(QStringLiteral("m_MinorAngle"), m_MinorAngle);
    settings.setValue(QStringLiteral("m_PointType"), m_PointType);
    settings.setValue(QStringLiteral("m_Size"), m_Size);
    savePen(settings, QStringLiteral("m_xGridMajorPen"), m_xGridMajorPen);
    savePen(settings, QStringLiteral("m_yGridMajorPen"), m_yGridMajorPen);
    savePen(settings, QStringLiteral("m_xGridMinorPen"), m_xGridMinorPen);
    savePen(settings, QStringLiteral("m_yGridMinorPen"), m_yGridMinorPen);
    settings.setValue(QStringLiteral("m_xLog"), m_xLog);
    settings.setValue(QStringLiteral("m_yLog"), m_yLog);
}

void KwEditDataGridDot::loadDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("GridDot"));
    m_Coord = settings.value(QStringLiteral("m_Coord"), m_Coord).toInt();
    m_Style = settings.value(QStringLiteral("m_Style"), m_Style).toInt();
    m_MajorSize = settings.value(QStringLiteral("m_MajorSize"), m_MajorSize).toString();
    m_MinorSize = settings.value(QStringLiteral("m_MinorSize"), m_MinorSize).toString();
    m_MajorAngle = settings.value(QStringLiteral("m_MajorAngle"), m_MajorAngle).toDouble();
    m_MinorAngle = settings.value(QStringLiteral("m_MinorAngle"), m_MinorAngle).toDouble();
    m_PointType = settings.value(QStringLiteral("m_PointType"), m_PointType).toInt();
    m_Size = settings.value(QStringLiteral("m_Size"), m_Size).toInt();
    loadPen(settings, QStringLiteral("m_xGridMajorPen"), m_xGridMajorPen);
    loadPen(settings, QStringLiteral("m_yGridMajorPen"), m_yGridMajorPen);
    loadPen(settings, QStringLiteral("m_xGridMinorPen"), m_xGridMinorPen);
    loadPen(settings, QStringLiteral("m_yGridMinorPen"), m_yGridMinorPen);
    m_xLog = settings.value(QStringLiteral("m_xLog"), m_xLog).toBool();
    m_yLog = settings.value(QStringLiteral("m_yLog"), m_yLog).toBool();
}
