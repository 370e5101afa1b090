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
public:
    KwOptionPlaneGrid1();
    KwOptionPlaneGrid1(const KwOptionPlaneGrid1 &) = default;
    KwOptionPlaneGrid1 &operator=(const KwOptionPlaneGrid1 &) = default;
    ~KwOptionPlaneGrid1() override;

    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionPlaneGrid1>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;

    // Factory defaults; the z pens keep what they hold.
    void setDefaults(const QString &name);
    void assign(const KwOptionPlaneGrid1 &other);

    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;
    // The grid part of an old "KwOptionPlane4" block (raw stream). False, with the
    // options unchanged, when the stream ends or fails inside the block.
    bool readLegacy(QDataStream &stream);

    bool defaultsApplied = false;

    bool ShowGrid = false;
    bool showGridxy = false;
    bool showGridyz = false;
    bool showGridxz = false;
    bool ShowGridDots = false; // dots at the crossings instead of lines
    bool UsePolarGrid = false;
    int PolarRays = 0;
    KwPen xGridMajorPen; // also the rings and rays of the polar grid
    KwPen xGridMinorPen; // also the minor rings
    KwPen yGridMajorPen;
    KwPen yGridMinorPen;
    KwPen zGridMajorPen;
    KwPen zGridMinorPen;
    int MinorDot = 0; // point-mark styles
    int MajorDot = 0;
    QColor MinorDotColor;
    QColor MajorDotColor;
    int MinorDotSize = 0;
    int MajorDotSize = 0;

    static constexpr int streamVersion = 4;
};

// Stream block of the grid (version 4 written; 2 to 4 read). False, with the options
// unchanged, when the stream fails inside the block.
bool readOptionPlaneGrid1(QDataStream &stream, KwOptionPlaneGrid1 &options);
void writeOptionPlaneGrid1(QDataStream &stream, const KwOptionPlaneGrid1 &options);
