#pragma once

#include "graph/functions/kwoptionfunction4.h"
#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/plane/kwoptionplane5.h"
#include "graph/space/kwoptionspace3d.h"

#include "foundation/record/kwfilebase.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>

class QDataStream;

// The options of a function graph: plane and space, the ten function slots, the
// defaults of each overlay kind and the graph-wide flags. A new record holds the
// built-in defaults followed by the user's defaults under the settings prefix "KwG".
class KwOptionGraph4 : public KwFileBase
{
public:
    enum { FunctionCount = 10 };
    static constexpr quint8 streamVersion = 7;

    KwOptionGraph4();
    KwOptionGraph4(const KwOptionGraph4 &) = default;
    // Every member; the space through its own assignment.
    KwOptionGraph4 &operator=(const KwOptionGraph4 &other);
    ~KwOptionGraph4() override;

    // The graph-wide stored fields, in record-text order before the nested records, with
    // their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionGraph4>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setFont(const QFont &font);
    virtual void setFontAndColor(const QFont &font, const QColor &colour);
    virtual QFont font() const;

    void setDefaults();
    // Copies everything but the overlay defaults, hideAll and paintScale.
    KwOptionGraph4 &assign(const KwOptionGraph4 &other);
    void loadSettings(const QString &prefix);
    void saveSettings(const QString &prefix) const;

    void setHomeOrientationZLeft();
    void setHomeOrientationZRight();
    void setHomeOrientationZUp();

    KwOptionFunction4 functionOptions[FunctionCount];
    KwOptionPlane5 plane;
    KwOptionSpace3D space;
    KwOptionDerivative derivative;
    KwOptionIntegral integral;
    KwOptionGraphRuler ruler;
    KwOptionMarkedPoint markedPoint;
    KwOptionTableOfValues table;
    KwOptionGraphArcLength arcLength;
    bool FROnly = true;
    bool FRAgree = false;
    QBrush FRBrush;
    int FRDivisions = 200;
    bool FRSolid = true;
    bool ReplacePlusMinusOnDisplay = true;
    bool RightClickOnAxes = true;
    bool typeToEnter = false;
    bool autoRotate[3] = {false, false, false};
    bool findExactValues = true;
    bool JoinDomainJumps = true;
    KwOptionPOI poi;
    bool force3DAxes = false;
    bool hideAll = false;
    int DPArea = 4;
    double paintScale = 1.0;
};

void writeOptionGraph4(QDataStream &stream, const KwOptionGraph4 &options);
// Refuses (false, record unchanged) another tag, a version below 5 or a damaged block.
bool readOptionGraph4(QDataStream &stream, KwOptionGraph4 &options);

// The raw graph option blocks of the older drawing files (kwoptiongraph4legacy.cpp):
// "KwOptionGraph3" and the old "KwOptionGraph4". False, the record unchanged, for another
// tag, a version of 0 or below, or a block the stream does not hold whole; a whole block
// is taken, and the result says whether its closing tag matched. The division count
// and the area are kept within the ranges the settings allow.
bool readLegacyOptionGraph3(QDataStream &stream, KwOptionGraph4 &options);
bool readLegacyOptionGraph4(QDataStream &stream, KwOptionGraph4 &options);
