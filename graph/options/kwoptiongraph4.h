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
    // The stream blocks read and write the fields in place.
    friend void writeOptionGraph4(QDataStream &stream, const KwOptionGraph4 &options);
    friend bool readOptionGraph4(QDataStream &stream, KwOptionGraph4 &options);
    friend bool readLegacyOptionGraph3(QDataStream &stream, KwOptionGraph4 &options);
    friend bool readLegacyOptionGraph4(QDataStream &stream, KwOptionGraph4 &options);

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
    KwOptionPlane5 &plane() { return m_plane; }
    const KwOptionPlane5 &plane() const { return m_plane; }
    KwOptionSpace3D &space() { return m_space; }
    const KwOptionSpace3D &space() const { return m_space; }
    KwOptionDerivative &derivative() { return m_derivative; }
    const KwOptionDerivative &derivative() const { return m_derivative; }
    KwOptionIntegral &integral() { return m_integral; }
    const KwOptionIntegral &integral() const { return m_integral; }
    KwOptionGraphRuler &ruler() { return m_ruler; }
    const KwOptionGraphRuler &ruler() const { return m_ruler; }
    KwOptionMarkedPoint &markedPoint() { return m_markedPoint; }
    const KwOptionMarkedPoint &markedPoint() const { return m_markedPoint; }
    KwOptionTableOfValues &table() { return m_table; }
    const KwOptionTableOfValues &table() const { return m_table; }
    KwOptionGraphArcLength &arcLength() { return m_arcLength; }
    const KwOptionGraphArcLength &arcLength() const { return m_arcLength; }
    bool frOnly() const { return m_frOnly; }
    void setFrOnly(bool frOnly) { m_frOnly = frOnly; }
    bool frAgree() const { return m_frAgree; }
    void setFrAgree(bool frAgree) { m_frAgree = frAgree; }
    const QBrush &frBrush() const { return m_frBrush; }
    void setFrBrush(const QBrush &frBrush) { m_frBrush = frBrush; }
    int frDivisions() const { return m_frDivisions; }
    void setFrDivisions(int frDivisions) { m_frDivisions = frDivisions; }
    bool frSolid() const { return m_frSolid; }
    void setFrSolid(bool frSolid) { m_frSolid = frSolid; }
    bool replacePlusMinusOnDisplay() const { return m_replacePlusMinusOnDisplay; }
    void setReplacePlusMinusOnDisplay(bool replacePlusMinusOnDisplay)
    {
        m_replacePlusMinusOnDisplay = replacePlusMinusOnDisplay;
    }
    bool rightClickOnAxes() const { return m_rightClickOnAxes; }
    void setRightClickOnAxes(bool rightClickOnAxes) { m_rightClickOnAxes = rightClickOnAxes; }
    bool typeToEnter() const { return m_typeToEnter; }
    void setTypeToEnter(bool typeToEnter) { m_typeToEnter = typeToEnter; }
    bool autoRotate[3] = {false, false, false};
    bool findExactValues() const { return m_findExactValues; }
    void setFindExactValues(bool findExactValues) { m_findExactValues = findExactValues; }
    bool joinDomainJumps() const { return m_joinDomainJumps; }
    void setJoinDomainJumps(bool joinDomainJumps) { m_joinDomainJumps = joinDomainJumps; }
    KwOptionPOI &poi() { return m_poi; }
    const KwOptionPOI &poi() const { return m_poi; }
    bool force3DAxes() const { return m_force3DAxes; }
    void setForce3DAxes(bool force3DAxes) { m_force3DAxes = force3DAxes; }
    bool hideAll() const { return m_hideAll; }
    void setHideAll(bool hideAll) { m_hideAll = hideAll; }
    int dpArea() const { return m_dpArea; }
    void setDpArea(int dpArea) { m_dpArea = dpArea; }
    double paintScale() const { return m_paintScale; }
    void setPaintScale(double paintScale) { m_paintScale = paintScale; }

private:
    KwOptionPlane5 m_plane;
    KwOptionSpace3D m_space;
    KwOptionDerivative m_derivative;
    KwOptionIntegral m_integral;
    KwOptionGraphRuler m_ruler;
    KwOptionMarkedPoint m_markedPoint;
    KwOptionTableOfValues m_table;
    KwOptionGraphArcLength m_arcLength;
    // The values of a new record are the presets of the rows and the settings.
    bool m_frOnly = false;
    bool m_frAgree = false;
    QBrush m_frBrush;
    int m_frDivisions = 0;
    bool m_frSolid = false;
    bool m_replacePlusMinusOnDisplay = false;
    bool m_rightClickOnAxes = false;
    bool m_typeToEnter = false;
    bool m_findExactValues = false;
    bool m_joinDomainJumps = false;
    KwOptionPOI m_poi;
    bool m_force3DAxes = false;
    bool m_hideAll = false;
    int m_dpArea = 0;
    double m_paintScale = 1.0;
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
