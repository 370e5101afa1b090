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

    int m_StartArrow = 0;
    int m_StopArrow = 0;
    int m_MidArrow = 0;
    quint8 m_StartSize = 10;
    quint8 m_StopSize = 10;
    quint8 m_MidSize = 10;
    // Fraction of the curve's length.
    double m_MidPos = 0.5;
    // Page units between recorded points of a stroke.
    int m_Length = 1000;
    bool m_Closed = false;
    // 0 single line, 1 double line, 2 double line with centre line.
    int m_NumLines = 0;
    // Offset of each side line of a double line.
    int m_width = 10;
    // How records of the older files are laid out: 1 for the smooth lines of type 39.
    int m_OldLayout = 0;

private:
    bool readLegacy(QDataStream &stream, bool openClearsBrush);
};
