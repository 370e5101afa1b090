#pragma once

#include "figures/framework/kweditdata.h"
#include "figures/instruments/kwnormdistdata.h"

#include "graph/plane/kwoptionplane5.h"

// The style record of the normal-distribution figure: three curves (curve 0 shown on a
// new record) and the plane options of its axes. Only the axes have defaults, in the
// settings groups "NormDistAxes", "-x", "-y", "-s" and "-Grid".
class KwEditDataNorm : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 5;
    static constexpr int curveCount = 3;

    KwEditDataNorm();

    // Pen, brush and thickness text, each curve (its numbers, pen and brush) and the plane
    // options; not the lock.
    void assign(const KwEditDataNorm &other);
    void copyValues(const KwEditDataNorm &other) { assign(other); }

    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag = false) override;
    void saveDefaults() override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    // The curves and the axes: parts with setters of their own, which the figure and the
    // properties pages (on a working copy) change in place.
    using Curves = KwNormDistData[curveCount];
    const Curves &curves() const { return m_Curves; }
    Curves &curves() { return m_Curves; }
    const KwOptionPlane5 &axesOptions() const { return m_axesopt; }
    KwOptionPlane5 &axesOptions() { return m_axesopt; }

private:
    KwNormDistData m_Curves[curveCount];
    KwOptionPlane5 m_axesopt;

    bool readCurves(QDataStream &stream, qint16 version);
};
