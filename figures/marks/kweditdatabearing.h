/*
 * Holds the choices that decide how a bearing figure is drawn and worded: arrow heads, cross, arc,
 * letters and text style. The figure reads them through the getters while it draws, so a new value
 * shows at the next drawing. The setters store what they are given without a range check.
 * Defaults, stream reading and record exchange override the base record's methods.
 */
#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// The style record of the bearing figure, with its defaults in settings group "Bearing".
// Field names are the record keys.
class KwEditDataBearing : public KwEditData
{
public:
    // The class-wide format number, kept apart from m_Version, which starts at 0 and belongs to
    // one record.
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

    qint16 version() const { return m_Version; }
    void setVersion(qint16 value) { m_Version = value; }
    int arrowType() const { return m_ArrowType; }
    void setArrowType(int value) { m_ArrowType = value; }
    int arrowSize() const { return m_ArrowSize; }
    void setArrowSize(int value) { m_ArrowSize = value; }
    bool showNorth() const { return m_ShowNorth; }
    void setShowNorth(bool value) { m_ShowNorth = value; }
    // The letters E, S and W stand at the ends of the cross, so drawing them also needs showCross.
    bool showESW() const { return m_ShowESW; }
    void setShowESW(bool value) { m_ShowESW = value; }
    bool showCross() const { return m_ShowCross; }
    void setShowCross(bool value) { m_ShowCross = value; }
    double crossRatio() const { return m_CrossRatio; }
    void setCrossRatio(double value) { m_CrossRatio = value; }
    bool showLine() const { return m_ShowLine; }
    void setShowLine(bool value) { m_ShowLine = value; }
    bool showArc() const { return m_ShowArc; }
    void setShowArc(bool value) { m_ShowArc = value; }
    double arcArrowRatio() const { return m_ArcArrowRatio; }
    int arcArrowSize() const { return m_ArcArrowSize; }
    void setArcArrowSize(int value) { m_ArcArrowSize = value; }
    int arcArrowType() const { return m_ArcArrowType; }
    void setArcArrowType(int value) { m_ArcArrowType = value; }
    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }
    // 0 true bearing, 1 relative (quadrant) bearing, 2 compass point.
    int bearingStyle() const { return m_BearingStyle; }
    void setBearingStyle(int value) { m_BearingStyle = value; }

private:
    qint16 m_Version = 0;
    int m_ArrowType = 3;
    int m_ArrowSize = 10;
    bool m_ShowNorth = true;
    bool m_ShowESW = true;
    bool m_ShowCross = true;
    // Length of the E, S and W arms as a share of the north line, and the same factor for their
    // arrow heads: a head size of 10 gives int(6.7) = 6.
    double m_CrossRatio = 0.67;
    bool m_ShowLine = true;
    bool m_ShowArc = true;
    // Radius of the arc as a share of the north line's length: a line of 1000 gives a radius of
    // 400.
    double m_ArcArrowRatio = 0.4;
    int m_ArcArrowSize = 5;
    int m_ArcArrowType = 2;
    QFont m_Font;
    QColor m_FontColor;
    int m_BearingStyle = 0;
};
