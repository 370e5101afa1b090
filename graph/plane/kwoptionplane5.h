#pragma once

#include "graph/plane/kwoptionaxis5.h"
#include "graph/plane/kwoptionplanegrid1.h"

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QColor>

class KwRecord;
class QDataStream;
template <class R>
struct KwField;

// How a whole coordinate plane looks: the x, y and supplementary axes, the grid, the
// origin mark, the angle system, the scale restriction, the background and the titles
// of a triangle graph. A value object: every owner holds its own copy.
class KwOptionPlane5 : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend bool readOptionPlane5(QDataStream &stream, KwOptionPlane5 &options);
    friend void writeOptionPlane5(QDataStream &stream, const KwOptionPlane5 &options);

public:
    // Named "KwOptionPlane5" from the start, so record text reads into a fresh record.
    KwOptionPlane5();
    KwOptionPlane5(const KwOptionPlane5 &) = default;
    KwOptionPlane5 &operator=(const KwOptionPlane5 &) = default;
    ~KwOptionPlane5() override;

    // The plane's own stored fields, in record-text order after the nested axes and
    // grid, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionPlane5>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;
    // kind: 0 function graph, 1 and 2 free y axis, 3 and 4 automatic ranges from 0 (3 also
    // a narrow y range), 5 with the supplementary axis. The plane's own fields take the
    // presets of their rows for the kind, the axes and the grid their own.
    virtual void setDefaults(int kind, const QString &name);
    virtual void reset(int kind, const QString &name);
    virtual void resetPlane();
    virtual void presetStandard();
    virtual void presetTrig();
    virtual void assign(const KwOptionPlane5 &other);
    virtual void setAxisFonts(const QFont &font);
    virtual void setAxisFontsAndColours(const QFont &font, const QColor &colour);
    virtual QFont xScaleFont() const;
    // The axes in group + "-x", "-y", "-s", the grid in group + "-Grid", the plane's
    // own keys in group itself.
    virtual void loadSettings(const QString &group);
    virtual void saveSettings(const QString &group) const;

    void setRange(const QString &xMin, const QString &xMax, const QString &yMin,
                  const QString &yMax);
    void scaleFonts(double factor);
    // Writes the values into the range ends whose AutoMin or AutoMax is set.
    void setAutoRange(double xMin, double xMax, double yMin, double yMax);

    // Old raw blocks of earlier program generations. True when the closing tag matched;
    // on any other outcome the options keep the values they had.
    bool readOptionAxes2(QDataStream &stream);
    bool readOptionAxes2Stat(QDataStream &stream);
    bool readOptionPlane4(QDataStream &stream);

    bool defaultsApplied() const { return m_defaultsApplied; }
    void setDefaultsApplied(bool defaultsApplied) { m_defaultsApplied = defaultsApplied; }

    KwOptionAxis5 &xOpt() { return m_xOpt; }
    const KwOptionAxis5 &xOpt() const { return m_xOpt; }
    KwOptionAxis5 &yOpt() { return m_yOpt; }
    const KwOptionAxis5 &yOpt() const { return m_yOpt; }
    // the second vertical axis at the right of statistics graphs
    KwOptionAxis5 &sOpt() { return m_sOpt; }
    const KwOptionAxis5 &sOpt() const { return m_sOpt; }
    KwOptionPlaneGrid1 &grid() { return m_grid; }
    const KwOptionPlaneGrid1 &grid() const { return m_grid; }
    // 0 nothing, 1 a circle, 2 "0" on the x axis, 3 "0" on the y axis, 4 "0" on the x
    // axis moved back by its own width.
    int showOriginStyle() const { return m_showOriginStyle; }
    void setShowOriginStyle(int showOriginStyle) { m_showOriginStyle = showOriginStyle; }
    // pixels
    int showOriginRadius() const { return m_showOriginRadius; }
    void setShowOriginRadius(int showOriginRadius) { m_showOriginRadius = showOriginRadius; }
    const KwPen &showOriginPen() const { return m_showOriginPen; }
    void setShowOriginPen(const KwPen &showOriginPen) { m_showOriginPen = showOriginPen; }
    // pixels between the frame and the axes
    int standardGap() const { return m_standardGap; }
    void setStandardGap(int standardGap) { m_standardGap = standardGap; }
    // 0 degrees, 1 radians, 2 gradians
    int angleSystem() const { return m_angleSystem; }
    void setAngleSystem(int angleSystem) { m_angleSystem = angleSystem; }
    // 0 free, 1 equal units, 2 units of the measurements below
    int scaleRestriction() const { return m_scaleRestriction; }
    void setScaleRestriction(int scaleRestriction) { m_scaleRestriction = scaleRestriction; }
    // one x unit in hundredths of a millimetre
    double xScaleMeasurement() const { return m_xScaleMeasurement; }
    void setXScaleMeasurement(double xScaleMeasurement) { m_xScaleMeasurement = xScaleMeasurement; }
    double yScaleMeasurement() const { return m_yScaleMeasurement; }
    void setYScaleMeasurement(double yScaleMeasurement) { m_yScaleMeasurement = yScaleMeasurement; }
    bool rectBias() const { return m_rectBias; }
    void setRectBias(bool rectBias) { m_rectBias = rectBias; }
    double keyZoomRatio() const { return m_keyZoomRatio; }
    void setKeyZoomRatio(double keyZoomRatio) { m_keyZoomRatio = keyZoomRatio; }
    bool fillBackground() const { return m_fillBackground; }
    void setFillBackground(bool fillBackground) { m_fillBackground = fillBackground; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &backgroundColor) { m_backgroundColor = backgroundColor; }
    bool useSupplementaryAxis() const { return m_useSupplementaryAxis; }
    void setUseSupplementaryAxis(bool useSupplementaryAxis)
    {
        m_useSupplementaryAxis = useSupplementaryAxis;
    }
    const KwPen &triGraphGridPen() const { return m_triGraphGridPen; }
    void setTriGraphGridPen(const KwPen &triGraphGridPen) { m_triGraphGridPen = triGraphGridPen; }
    const QString &triGraphA() const { return m_triGraphA; }
    void setTriGraphA(const QString &triGraphA) { m_triGraphA = triGraphA; }
    const QString &triGraphB() const { return m_triGraphB; }
    void setTriGraphB(const QString &triGraphB) { m_triGraphB = triGraphB; }
    const QString &triGraphC() const { return m_triGraphC; }
    void setTriGraphC(const QString &triGraphC) { m_triGraphC = triGraphC; }

    bool reservedFlag() const { return m_reservedFlag; }
    void setReservedFlag(bool reservedFlag) { m_reservedFlag = reservedFlag; }
    double sizeFactor() const { return m_sizeFactor; }
    void setSizeFactor(double sizeFactor) { m_sizeFactor = sizeFactor; }

    static constexpr int streamVersion = 3;

private:
    bool readAxes2(QDataStream &stream, bool statistics);
    void giveAxesTheirKind(int kind);
    void setAllRangeEndsAutomatic();

    bool m_defaultsApplied = false;
    KwOptionAxis5 m_xOpt;
    KwOptionAxis5 m_yOpt;
    KwOptionAxis5 m_sOpt;
    KwOptionPlaneGrid1 m_grid;
    int m_showOriginStyle = 0;
    int m_showOriginRadius = 0;
    KwPen m_showOriginPen;
    int m_standardGap = 0;
    int m_angleSystem = 0;
    int m_scaleRestriction = 0;
    double m_xScaleMeasurement = 0.0;
    double m_yScaleMeasurement = 0.0;
    bool m_rectBias = false;
    double m_keyZoomRatio = 0.0;
    bool m_fillBackground = false;
    QColor m_backgroundColor;
    bool m_useSupplementaryAxis = false;
    KwPen m_triGraphGridPen;
    QString m_triGraphA;
    QString m_triGraphB;
    QString m_triGraphC;
    bool m_reservedFlag = false;
    double m_sizeFactor = 1.0;
};

// Stream block "KwOptionPlane5" (version 3 written; 2 and 3 read). False, with the
// options unchanged, when the opening tag or the version differs or the stream fails
// inside the block; the closing tag is read but, as always, not compared.
bool readOptionPlane5(QDataStream &stream, KwOptionPlane5 &options);
void writeOptionPlane5(QDataStream &stream, const KwOptionPlane5 &options);
