#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QColor>

class KwRecord;
class QDataStream;
template <class R>
struct KwField;

// The grid of a plane: lines or dots at the ticks, a polar grid of rings and rays, and
// the three grid planes of a 3-D view. The member names are the stored keys.
class KwOptionPlaneGrid1 : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend bool readOptionPlaneGrid1(QDataStream &stream, KwOptionPlaneGrid1 &options);
    friend void writeOptionPlaneGrid1(QDataStream &stream, const KwOptionPlaneGrid1 &options);
    // The old plane blocks read the grid in place.
    friend class KwOptionPlane5;

public:
    KwOptionPlaneGrid1();
    KwOptionPlaneGrid1(const KwOptionPlaneGrid1 &) = default;
    KwOptionPlaneGrid1 &operator=(const KwOptionPlaneGrid1 &) = default;
    ~KwOptionPlaneGrid1() override;

    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionPlaneGrid1>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;

    // Factory defaults, the presets of the rows; the z pens keep what they hold.
    void setDefaults(const QString &name);
    void assign(const KwOptionPlaneGrid1 &other);

    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;
    // The grid part of an old "KwOptionPlane4" block (raw stream). False, with the
    // options unchanged, when the stream ends or fails inside the block.
    bool readLegacy(QDataStream &stream);

    bool defaultsApplied() const { return m_defaultsApplied; }
    void setDefaultsApplied(bool defaultsApplied) { m_defaultsApplied = defaultsApplied; }

    bool showGrid() const { return m_showGrid; }
    void setShowGrid(bool showGrid) { m_showGrid = showGrid; }
    bool showGridxy() const { return m_showGridxy; }
    void setShowGridxy(bool showGridxy) { m_showGridxy = showGridxy; }
    bool showGridyz() const { return m_showGridyz; }
    void setShowGridyz(bool showGridyz) { m_showGridyz = showGridyz; }
    bool showGridxz() const { return m_showGridxz; }
    void setShowGridxz(bool showGridxz) { m_showGridxz = showGridxz; }
    // dots at the crossings instead of lines
    bool showGridDots() const { return m_showGridDots; }
    void setShowGridDots(bool showGridDots) { m_showGridDots = showGridDots; }
    bool usePolarGrid() const { return m_usePolarGrid; }
    void setUsePolarGrid(bool usePolarGrid) { m_usePolarGrid = usePolarGrid; }
    int polarRays() const { return m_polarRays; }
    void setPolarRays(int polarRays) { m_polarRays = polarRays; }
    // also the rings and rays of the polar grid
    const KwPen &xGridMajorPen() const { return m_xGridMajorPen; }
    void setXGridMajorPen(const KwPen &xGridMajorPen) { m_xGridMajorPen = xGridMajorPen; }
    // also the minor rings
    const KwPen &xGridMinorPen() const { return m_xGridMinorPen; }
    void setXGridMinorPen(const KwPen &xGridMinorPen) { m_xGridMinorPen = xGridMinorPen; }
    const KwPen &yGridMajorPen() const { return m_yGridMajorPen; }
    void setYGridMajorPen(const KwPen &yGridMajorPen) { m_yGridMajorPen = yGridMajorPen; }
    const KwPen &yGridMinorPen() const { return m_yGridMinorPen; }
    void setYGridMinorPen(const KwPen &yGridMinorPen) { m_yGridMinorPen = yGridMinorPen; }
    const KwPen &zGridMajorPen() const { return m_zGridMajorPen; }
    void setZGridMajorPen(const KwPen &zGridMajorPen) { m_zGridMajorPen = zGridMajorPen; }
    const KwPen &zGridMinorPen() const { return m_zGridMinorPen; }
    void setZGridMinorPen(const KwPen &zGridMinorPen) { m_zGridMinorPen = zGridMinorPen; }
    // point-mark styles
    int minorDot() const { return m_minorDot; }
    void setMinorDot(int minorDot) { m_minorDot = minorDot; }
    int majorDot() const { return m_majorDot; }
    void setMajorDot(int majorDot) { m_majorDot = majorDot; }
    const QColor &minorDotColor() const { return m_minorDotColor; }
    void setMinorDotColor(const QColor &minorDotColor) { m_minorDotColor = minorDotColor; }
    const QColor &majorDotColor() const { return m_majorDotColor; }
    void setMajorDotColor(const QColor &majorDotColor) { m_majorDotColor = majorDotColor; }
    int minorDotSize() const { return m_minorDotSize; }
    void setMinorDotSize(int minorDotSize) { m_minorDotSize = minorDotSize; }
    int majorDotSize() const { return m_majorDotSize; }
    void setMajorDotSize(int majorDotSize) { m_majorDotSize = majorDotSize; }

    // The six pens by number: x major, x minor, y major, y minor, z major, z minor.
    const KwPen &pen(int i) const;
    void setPen(int i, const KwPen &pen);

    static constexpr int streamVersion = 4;

private:
    bool m_defaultsApplied = false;
    bool m_showGrid = false;
    bool m_showGridxy = false;
    bool m_showGridyz = false;
    bool m_showGridxz = false;
    bool m_showGridDots = false;
    bool m_usePolarGrid = false;
    int m_polarRays = 0;
    KwPen m_xGridMajorPen;
    KwPen m_xGridMinorPen;
    KwPen m_yGridMajorPen;
    KwPen m_yGridMinorPen;
    KwPen m_zGridMajorPen;
    KwPen m_zGridMinorPen;
    int m_minorDot = 0;
    int m_majorDot = 0;
    QColor m_minorDotColor;
    QColor m_majorDotColor;
    int m_minorDotSize = 0;
    int m_majorDotSize = 0;
};

// Stream block of the grid (version 4 written; 2 to 4 read). False, with the options
// unchanged, when the stream fails inside the block.
bool readOptionPlaneGrid1(QDataStream &stream, KwOptionPlaneGrid1 &options);
void writeOptionPlaneGrid1(QDataStream &stream, const KwOptionPlaneGrid1 &options);
