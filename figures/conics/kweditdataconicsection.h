#pragma once

#include "figures/framework/kweditdata.h"

#include "foundation/pen/kwpen.h"

// The style record of every conic and ellipse figure: which construction elements are
// drawn (vertices, foci, centre, line of symmetry, directrices, asymptotes, axes, end
// arrows, the second branch and the conjugate of a hyperbola) and how, with the
// "ConicSections" settings defaults. Drawings of generations 3 and 4 stored a circle
// record for these figures; their readers take its centre mark and base part.
class KwEditDataConicSection : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 1;

    KwEditDataConicSection();

    // Pen, brush, thickness text and every conic field; not the lock flag.
    void assign(const KwEditDataConicSection &other);
    // The nine show flags off; arrowsShow and everything else stay.
    void clearShowFlags();

    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base part, then every field under its own name.
    void exchangeValues(KwRecord &record, int mode) override;

    qint16 version() const { return m_version; }
    void setVersion(qint16 value) { m_version = value; }
    bool verticesShow() const { return m_verticesShow; }
    void setVerticesShow(bool value) { m_verticesShow = value; }
    // KwPointMark1 styles and sizes.
    int verticesPointType() const { return m_verticesPointType; }
    void setVerticesPointType(int value) { m_verticesPointType = value; }
    int verticesSize() const { return m_verticesSize; }
    void setVerticesSize(int value) { m_verticesSize = value; }
    bool fociShow() const { return m_fociShow; }
    void setFociShow(bool value) { m_fociShow = value; }
    int fociPointType() const { return m_fociPointType; }
    void setFociPointType(int value) { m_fociPointType = value; }
    int fociSize() const { return m_fociSize; }
    void setFociSize(int value) { m_fociSize = value; }
    bool centreShow() const { return m_centreShow; }
    void setCentreShow(bool value) { m_centreShow = value; }
    int centrePointType() const { return m_centrePointType; }
    void setCentrePointType(int value) { m_centrePointType = value; }
    int centreSize() const { return m_centreSize; }
    void setCentreSize(int value) { m_centreSize = value; }
    bool lineOfSymmetryShow() const { return m_lineOfSymmetryShow; }
    void setLineOfSymmetryShow(bool value) { m_lineOfSymmetryShow = value; }
    const KwPen &lineOfSymmetryPen() const { return m_lineOfSymmetryPen; }
    void setLineOfSymmetryPen(const KwPen &value) { m_lineOfSymmetryPen = value; }
    bool directrixShow() const { return m_directrixShow; }
    void setDirectrixShow(bool value) { m_directrixShow = value; }
    const KwPen &directrixPen() const { return m_directrixPen; }
    void setDirectrixPen(const KwPen &value) { m_directrixPen = value; }
    bool asymptoteShow() const { return m_asymptoteShow; }
    void setAsymptoteShow(bool value) { m_asymptoteShow = value; }
    const KwPen &asymptotePen() const { return m_asymptotePen; }
    void setAsymptotePen(const KwPen &value) { m_asymptotePen = value; }
    bool axesShow() const { return m_axesShow; }
    void setAxesShow(bool value) { m_axesShow = value; }
    const KwPen &axesPen() const { return m_axesPen; }
    void setAxesPen(const KwPen &value) { m_axesPen = value; }
    bool arrowsShow() const { return m_arrowsShow; }
    void setArrowsShow(bool value) { m_arrowsShow = value; }
    // KwArrowMark1 style and size of the arrowheads at open curve ends.
    int arrowsType() const { return m_arrowsType; }
    void setArrowsType(int value) { m_arrowsType = value; }
    int arrowsSize() const { return m_arrowsSize; }
    void setArrowsSize(int value) { m_arrowsSize = value; }
    bool showHyperbolaReflection() const { return m_showHyperbolaReflection; }
    void setShowHyperbolaReflection(bool value) { m_showHyperbolaReflection = value; }
    bool showHyperbolaConjugate() const { return m_showHyperbolaConjugate; }
    void setShowHyperbolaConjugate(bool value) { m_showHyperbolaConjugate = value; }

private:
    qint16 m_version = recordVersion;
    bool m_verticesShow = false;
    int m_verticesPointType = 2;
    int m_verticesSize = 5;
    bool m_fociShow = false;
    int m_fociPointType = 2;
    int m_fociSize = 5;
    bool m_centreShow = true;
    int m_centrePointType = 2;
    int m_centreSize = 5;
    bool m_lineOfSymmetryShow = false;
    KwPen m_lineOfSymmetryPen;
    bool m_directrixShow = false;
    KwPen m_directrixPen;
    bool m_asymptoteShow = true;
    KwPen m_asymptotePen;
    bool m_axesShow = false;
    KwPen m_axesPen;
    bool m_arrowsShow = true;
    int m_arrowsType = 2;
    int m_arrowsSize = 10;
    bool m_showHyperbolaReflection = true;
    bool m_showHyperbolaConjugate = false;

    // The conic fields of a current record, in stream order; false when cut short.
    bool readFields(QDataStream &stream);
    // Generations 3 and 4: a circle record whose centre mark becomes the centre mark.
    bool readCircleRecord(QDataStream &stream, const KwFileVersion &fileVersion);
};
