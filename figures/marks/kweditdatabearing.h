#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// The style record of the bearing figure, with its defaults in settings group "Bearing".
// Field names are the record keys.
class KwEditDataBearing : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataBearing();

    void assign(const KwEditDataBearing &other);

    void loadDefaults(bool full) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    qint16 m_Version = 0;
    int m_ArrowType = 3;
    int m_ArrowSize = 10;
    bool m_ShowNorth = true;
    bool m_ShowESW = true;
    bool m_ShowCross = true;
    double m_CrossRatio = 0.67;
    bool m_ShowLine = true;
    bool m_ShowArc = true;
    double m_ArcArrowRatio = 0.4;
    int m_ArcArrowSize = 5;
    int m_ArcArrowType = 2;
    QFont m_Font;
    QColor m_FontColor;
    // 0 true bearing, 1 relative (quadrant) bearing, 2 compass point.
    int m_BearingStyle = 0;
};
