#pragma once

#include "figures/framework/kweditdata.h"

// The style record of the Bezier and smooth curves: arrowheads at the start, the end and a
// fraction along the curve, closing, single or double line, and the recording distance of
// a freehand stroke. Defaults in settings group "Bezier".
class KwEditDataSmoothLine : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 3;

    KwEditDataSmoothLine() = default;

    // Every field, the old-layout flag included.
    void assign(const KwEditDataSmoothLine &other);
    // The three arrowheads: styles, sizes and the middle one's position.
    void copyArrows(const KwEditDataSmoothLine &other);
    KwEditData &copy(const KwEditData &other) override;
    void loadDefaults(bool creationFlag) override;
    // Every key but "VLen" and "Width".
    void saveDefaults() override;

    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;

    int startArrow() const { return m_StartArrow; }
    void setStartArrow(int value) { m_StartArrow = value; }
    int stopArrow() const { return m_StopArrow; }
    void setStopArrow(int value) { m_StopArrow = value; }
    int midArrow() const { return m_MidArrow; }
    void setMidArrow(int value) { m_MidArrow = value; }
    quint8 startSize() const { return m_StartSize; }
    void setStartSize(quint8 value) { m_StartSize = value; }
    quint8 stopSize() const { return m_StopSize; }
    void setStopSize(quint8 value) { m_StopSize = value; }
    quint8 midSize() const { return m_MidSize; }
    void setMidSize(quint8 value) { m_MidSize = value; }
    // Fraction of the curve's length.
    double midPos() const { return m_MidPos; }
    void setMidPos(double value) { m_MidPos = value; }
    // Page units between recorded points of a stroke.
    int length() const { return m_Length; }
    void setLength(int value) { m_Length = value; }
    bool closed() const { return m_Closed; }
    void setClosed(bool value) { m_Closed = value; }
    // 0 single line, 1 double line, 2 double line with centre line.
    int numLines() const { return m_NumLines; }
    void setNumLines(int value) { m_NumLines = value; }
    // Offset of each side line of a double line.
    int width() const { return m_width; }
    void setWidth(int value) { m_width = value; }
    // How records of the older files are laid out: 1 for the smooth lines of type 39.
    int oldLayout() const { return m_OldLayout; }
    void setOldLayout(int value) { m_OldLayout = value; }

private:
    int m_StartArrow = 0;
    int m_StopArrow = 0;
    int m_MidArrow = 0;
    quint8 m_StartSize = 10;
    quint8 m_StopSize = 10;
    quint8 m_MidSize = 10;
    double m_MidPos = 0.5;
    int m_Length = 1000;
    bool m_Closed = false;
    int m_NumLines = 0;
    int m_width = 10;
    int m_OldLayout = 0;

    bool readLegacy(QDataStream &stream, bool openClearsBrush);
};
