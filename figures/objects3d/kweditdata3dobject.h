#pragma once

#include "figures/framework/kweditdata.h"
#include "figures/objects3d/kw3dobject.h"

#include "graph/space/kwoptionspace3d.h"

#include <QtCore/QVector>
#include <QtGui/QColor>

template <class R>
struct KwField;

// The style record of a 3-D object figure: the view of its own space, the solid, the
// draw style (0 "Wire Frame", 1 "White", 2 "One Color", 3 "Shaded") and whether hidden
// edges show dotted. Defaults of the last two in the settings group "3DObject".
class KwEditData3DObject : public KwEditData
{
public:
    KwEditData3DObject();

    // Pen, brush, thickness, view, draw style, hidden-line flag and the whole solid; not
    // the lock.
    void assign(const KwEditData3DObject &other);
    void copyFrom(const KwEditData3DObject &other) { assign(other); }

    // The base keys, "showHiddenLines", "spaceOptions", "shape" (after which the solid is
    // built again from its description), "drawStyle".
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;

    // The axes' "Max" and "Min" from the solid's bounds, the fit factor from its
    // axisFactor.
    void updateAxisTexts();
    QVector<QColor> shadePalette() const;

    static const QVector<KwField<KwEditData3DObject>> &fieldTable();

    // The view: the figure's space turns and fits it in place.
    const KwOptionSpace3D &spaceOptions() const { return m_spaceOptions; }
    KwOptionSpace3D &spaceOptions() { return m_spaceOptions; }
    // The solid, which the figure builds and picks in (its selection and formats).
    const Kw3DObject &shape() const { return m_shape; }
    Kw3DObject &shape() { return m_shape; }
    // The shading (0 to 3), and whether hidden edges show dotted.
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style) { m_drawStyle = style; }
    bool showHiddenLines() const { return m_showHiddenLines; }
    void setShowHiddenLines(bool show) { m_showHiddenLines = show; }

private:
    qint16 m_streamVersion = 1;
    KwOptionSpace3D m_spaceOptions;
    Kw3DObject m_shape;
    int m_drawStyle = 3;
    bool m_showHiddenLines = true;

    bool readParts(QDataStream &stream, qint16 version);
};
