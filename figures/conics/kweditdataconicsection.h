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

    qint16 version = recordVersion;
    bool verticesShow = false;
    // KwPointMark1 styles and sizes.
    int verticesPointType = 2;
    int verticesSize = 5;
    bool fociShow = false;
    int fociPointType = 2;
    int fociSize = 5;
    bool centreShow = true;
    int centrePointType = 2;
    int centreSize = 5;
    bool lineOfSymmetryShow = false;
    KwPen lineOfSymmetryPen;
    bool directrixShow = false;
    KwPen directrixPen;
    bool asymptoteShow = true;
    KwPen asymptotePen;
    bool axesShow = false;
    KwPen axesPen;
    bool arrowsShow = true;
    // KwArrowMark1 style and size of the arrowheads at open curve ends.
    int arrowsType = 2;
    int arrowsSize = 10;
    bool showHyperbolaReflection = true;
    bool showHyperbolaConjugate = false;

private:
    // The conic fields of a current record, in stream order; false when cut short.
    bool readFields(QDataStream &stream);
    // Generations 3 and 4: a circle record whose centre mark becomes the centre mark.
    bool readCircleRecord(QDataStream &stream, const KwFileVersion &fileVersion);
};
