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
    // The stream blocks read and write the fields in place.
    friend bool readOptionSpace3D(QDataStream &stream, KwOptionSpace3D &options);
    friend void writeOptionSpace3D(QDataStream &stream, const KwOptionSpace3D &options);

public:
    KwOptionSpace3D();
    // Copies every field, fitFactor included; assign leaves fitFactor alone.
    KwOptionSpace3D(const KwOptionSpace3D &) = default;
    ~KwOptionSpace3D() override;

    // The view's own stored fields, in record-text order after the nested axes and
    // grid, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionSpace3D>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;
    // The presets of the rows, the 3-D defaults of the axes and the home camera; the
    // grid keeps its values. kind is not read.
    virtual void setDefaults(int kind, const QString &name);
    // The axes' reset and the scale restriction; of kind 6 the y axis takes the role of
    // z (7), else the role of another axis (8).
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

    bool defaultsApplied() const { return m_defaultsApplied; }
    void setDefaultsApplied(bool defaultsApplied) { m_defaultsApplied = defaultsApplied; }
    KwOptionAxis5 &xOpt() { return m_xOpt; }
    const KwOptionAxis5 &xOpt() const { return m_xOpt; }
    KwOptionAxis5 &yOpt() { return m_yOpt; }
    const KwOptionAxis5 &yOpt() const { return m_yOpt; }
    KwOptionAxis5 &zOpt() { return m_zOpt; }
    const KwOptionAxis5 &zOpt() const { return m_zOpt; }
    KwOptionPlaneGrid1 &grid() { return m_grid; }
    const KwOptionPlaneGrid1 &grid() const { return m_grid; }
    bool useShading() const { return m_useShading; }
    void setUseShading(bool useShading) { m_useShading = useShading; }
    quint8 shadingOpacity() const { return m_shadingOpacity; }
    void setShadingOpacity(quint8 shadingOpacity) { m_shadingOpacity = shadingOpacity; }
    quint8 divisions() const { return m_divisions; }
    void setDivisions(quint8 divisions) { m_divisions = divisions; }
    // 0 axes stretched to equal length, else true proportions
    int scaleRestriction() const { return m_scaleRestriction; }
    void setScaleRestriction(int scaleRestriction) { m_scaleRestriction = scaleRestriction; }
    double keyZoomRatio() const { return m_keyZoomRatio; }
    void setKeyZoomRatio(double keyZoomRatio) { m_keyZoomRatio = keyZoomRatio; }
    bool fillBackground() const { return m_fillBackground; }
    void setFillBackground(bool fillBackground) { m_fillBackground = fillBackground; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &backgroundColor) { m_backgroundColor = backgroundColor; }
    const KwVector3D &vNormal() const { return m_vNormal; }
    void setVNormal(const KwVector3D &vNormal) { m_vNormal = vNormal; }
    const KwVector3D &vPlaneX() const { return m_vPlaneX; }
    void setVPlaneX(const KwVector3D &vPlaneX) { m_vPlaneX = vPlaneX; }
    const KwVector3D &vPlaneY() const { return m_vPlaneY; }
    void setVPlaneY(const KwVector3D &vPlaneY) { m_vPlaneY = vPlaneY; }
    double xZoom() const { return m_xZoom; }
    void setXZoom(double xZoom) { m_xZoom = xZoom; }
    double yZoom() const { return m_yZoom; }
    void setYZoom(double yZoom) { m_yZoom = yZoom; }
    double xOffset() const { return m_xOffset; }
    void setXOffset(double xOffset) { m_xOffset = xOffset; }
    double yOffset() const { return m_yOffset; }
    void setYOffset(double yOffset) { m_yOffset = yOffset; }
    bool reservedFlag() const { return m_reservedFlag; }
    void setReservedFlag(bool reservedFlag) { m_reservedFlag = reservedFlag; }
    double sizeFactor() const { return m_sizeFactor; }
    void setSizeFactor(double sizeFactor) { m_sizeFactor = sizeFactor; }
    // 1.8 in the graph figure of a drawing
    double fitFactor() const { return m_fitFactor; }
    void setFitFactor(double fitFactor) { m_fitFactor = fitFactor; }

    static constexpr int streamVersion = 1;

private:
    KwOptionSpace3D &operator=(const KwOptionSpace3D &) = default;

    bool m_defaultsApplied = false;
    KwOptionAxis5 m_xOpt;
    KwOptionAxis5 m_yOpt;
    KwOptionAxis5 m_zOpt;
    KwOptionPlaneGrid1 m_grid;
    bool m_useShading = true;
    quint8 m_shadingOpacity = 150;
    quint8 m_divisions = 50;
    int m_scaleRestriction = 0;
    double m_keyZoomRatio = 1.33;
    bool m_fillBackground = false;
    QColor m_backgroundColor = QColor(Qt::white);
    KwVector3D m_vNormal;
    KwVector3D m_vPlaneX;
    KwVector3D m_vPlaneY;
    double m_xZoom = 1.0;
    double m_yZoom = 1.0;
    double m_xOffset = 0.0;
    double m_yOffset = 0.0;
    bool m_reservedFlag = false;
    double m_sizeFactor = 1.0;
    double m_fitFactor = 2.2;
};

// Stream block "KwOptionSpace3D" (version 1 written; 0 and up read). A block of
// another class leaves the options as they were, with only its tag read; false then,
// and when the stream fails inside the block (the options unchanged as well).
bool readOptionSpace3D(QDataStream &stream, KwOptionSpace3D &options);
void writeOptionSpace3D(QDataStream &stream, const KwOptionSpace3D &options);
