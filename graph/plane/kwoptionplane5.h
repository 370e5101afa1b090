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
    // a narrow y range), 5 with the supplementary axis.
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

    bool defaultsApplied = false;

    KwOptionAxis5 xOpt;
    KwOptionAxis5 yOpt;
    KwOptionAxis5 sOpt; // the second vertical axis at the right of statistics graphs
    KwOptionPlaneGrid1 Grid;
    // 0 nothing, 1 a circle, 2 "0" on the x axis, 3 "0" on the y axis, 4 "0" on the x
    // axis moved back by its own width.
    int ShowOriginStyle = 0;
    int ShowOriginRadius = 0; // pixels
    KwPen ShowOriginPen;
    int StandardGap = 0;      // pixels between the frame and the axes
    int AngleSystem = 0;      // 0 degrees, 1 radians, 2 gradians
    int ScaleRestriction = 0; // 0 free, 1 equal units, 2 units of the measurements below
    double xScaleMeasurement = 0.0; // one x unit in hundredths of a millimetre
    double yScaleMeasurement = 0.0;
    bool RectBias = false;
    double KeyZoomRatio = 0.0;
    bool FillBackground = false;
    QColor BackgroundColor;
    bool UseSupplementaryAxis = false;
    KwPen TriGraph_GridPen;
    QString TriGraph_A;
    QString TriGraph_B;
    QString TriGraph_C;

    bool reservedFlag = false;
    double sizeFactor = 1.0;

    static constexpr int streamVersion = 3;

private:
    bool readAxes2(QDataStream &stream, bool statistics);
};

// Stream block "KwOptionPlane5" (version 3 written; 2 and 3 read). False, with the
// options unchanged, when the opening tag or the version differs or the stream fails
// inside the block; the closing tag is read but, as always, not compared.
bool readOptionPlane5(QDataStream &stream, KwOptionPlane5 &options);
void writeOptionPlane5(QDataStream &stream, const KwOptionPlane5 &options);
