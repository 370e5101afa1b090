#pragma once

#include "graph/plane/kwoptionaxis5.h"
#include "graph/plane/kwoptionplanegrid1.h"

#include "foundation/geometry/kwvector3d.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwRecord;
class QDataStream;
template <class R>
struct KwField;

// How a 3-D view looks: the x, y and z axes, the grid planes, surface shading, the
// background and the camera. The camera is vPlaneX and vPlaneY; the depth axis is
// always derived from them (viewNormal), while the stored vNormal is kept as read
// and only set by the presets and normaliseCamera. A KwSpace3D writes the fitted
// zoom and offsets back into the record. A value object copied with assign.
class KwOptionSpace3D : public KwFileBase
{
public:
    KwOptionSpace3D();
    // Copies every field, fitFactor included; assign leaves fitFactor alone.
    KwOptionSpace3D(const KwOptionSpace3D &) = default;
    ~KwOptionSpace3D() override;

    // The view's own stored fields, in record-text order after the nested axes and
    // grid, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionSpace3D>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setDefaults(int kind, const QString &name);
    virtual void reset(int kind, const QString &name);
    virtual void assign(const KwOptionSpace3D &other);
    virtual void setAxisFonts(const QFont &font);
    virtual void setAxisFontsAndColours(const QFont &font, const QColor &colour);
    virtual QFont xScaleFont() const;
    // The axes in group + "-x", "-y", "-z", the grid in group + "-Grid", the view's own
    // keys in group itself.
    virtual void loadSettings(const QString &group);
    virtual void saveSettings(const QString &group) const;

    // Presets 0 to 7 set the camera; another number only renormalises it.
    void setViewPreset(int preset);
    // Turn the camera about a world axis; angles in radians. Only vPlaneX and
    // vPlaneY turn: nothing is renormalised, and vNormal stays as it was.
    void rotateAboutX(double angle);
    void rotateAboutY(double angle);
    void rotateAboutZ(double angle);
    void scaleFonts(double factor);
    // Normalises vPlaneX and vPlaneY and derives vNormal from them.
    void normaliseCamera();
    // normalise(vPlaneY x vPlaneX): the direction depth and shading are measured along.
    KwVector3D viewNormal() const;

    bool defaultsApplied = false;
    KwOptionAxis5 xOpt;
    KwOptionAxis5 yOpt;
    KwOptionAxis5 zOpt;
    KwOptionPlaneGrid1 Grid;
    bool useShading = true;
    quint8 shadingOpacity = 150;
    quint8 divisions = 50;
    int ScaleRestriction = 0; // 0 axes stretched to equal length, else true proportions
    double KeyZoomRatio = 1.33;
    bool FillBackground = false;
    QColor BackgroundColor = QColor(Qt::white);
    KwVector3D vNormal;
    KwVector3D vPlaneX;
    KwVector3D vPlaneY;
    double xZoom = 1.0;
    double yZoom = 1.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
    bool reservedFlag = false;
    double sizeFactor = 1.0;
    double fitFactor = 2.2; // 1.8 in the graph figure of a drawing

    static constexpr int streamVersion = 1;

private:
    KwOptionSpace3D &operator=(const KwOptionSpace3D &) = default;
};

// Stream block "KwOptionSpace3D" (version 1 written; 0 and up read). A block of
// another class leaves the options as they were, with only its tag read; false then,
// and when the stream fails inside the block (the options unchanged as well).
bool readOptionSpace3D(QDataStream &stream, KwOptionSpace3D &options);
void writeOptionSpace3D(QDataStream &stream, const KwOptionSpace3D &options);
