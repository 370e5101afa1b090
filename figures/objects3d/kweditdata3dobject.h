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

    qint16 streamVersion = 1;
    KwOptionSpace3D spaceOptions;
    Kw3DObject shape;
    int drawStyle = 3;
    bool showHiddenLines = true;

private:
    bool readParts(QDataStream &stream, qint16 version);
};
