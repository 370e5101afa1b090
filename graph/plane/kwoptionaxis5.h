#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <array>

class KwRecord;
class QDataStream;
template <class R>
struct KwField;

// How one axis looks: range and step texts, titles, fonts, arrows, break, ticks, pens
// and display switches. The capitalised members double as record, settings and stream
// keys and keep that spelling; the lower-case ones after sizeFactor are runtime state
// that no stored form holds.
class KwOptionAxis5 : public KwFileBase
{
public:
    // Named "KwOptionAxis5" from the start, so record text reads into a fresh record.
    KwOptionAxis5();
    KwOptionAxis5(const KwOptionAxis5 &) = default;
    KwOptionAxis5 &operator=(const KwOptionAxis5 &) = default;
    ~KwOptionAxis5() override;

    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionAxis5>> &fieldTable();

    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setFonts(const QFont &font);
    virtual void setFontsAndColours(const QFont &font, const QColor &colour);
    virtual QFont scaleFont() const;

    // Factory defaults; the last character of name picks the titles (y, z, else x).
    void setDefaults(const QString &name, bool threeD);
    // Range, steps, fonts, colours and pens back to the factory values; the rest stays.
    void reset(const QString &name);
    // Every stored field and the runtime state except the orientation and
    // categoryLabelsExtra, which the copy keeps as its own.
    void assign(const KwOptionAxis5 &other);

    double minimumValue() const;
    double maximumValue() const;
    void setCategoryLabels(const QStringList &labels, const QStringList &extra);
    void copyRangeTexts(const KwOptionAxis5 &other);
    void scaleFonts(double factor);
    // The colours of the mid title, the scale and the end title. No stored form holds
    // them, so what tells options apart by a stored form must compare these as well.
    std::array<QColor, 3> textColours() const;

    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;
    // The axis part of an old "KwOptionPlane4" block (raw stream). False, with the
    // options unchanged, when the stream ends or fails inside the block.
    bool readLegacy(QDataStream &stream);

    bool defaultsApplied = false;

    QString NotateEnd;
    QString NotateEndAlt;
    QString NotateMid;
    bool NotateEndEqn = false;
    bool NotateMidEqn = false;
    QFont NotateMidFont;
    QColor notateMidColor;
    QFont ScaleFont;
    QColor scaleColor;
    QFont NotateEndFont;
    QColor notateEndColor;
    bool AutoMax = false;
    bool AutoMin = false;
    QString Max; // may hold "pi"; a grave accent marks degrees
    QString Min;
    bool AutoMajor = false;
    bool AutoMinor = false;
    QString Major;
    QString Minor;
    bool ShowNegativeArrow = false;
    bool ShowPositiveArrow = false;
    bool ExpandScaleForArrows = false;
    bool AllowBreakScale = false;
    bool LargeGrid = false;
    bool ReverseScale = false;
    bool restrictGraphToGrid = false;
    int BreakType = 0;
    int BreakWidth = 0;  // pixels
    int BreakHeight = 0; // pixels
    int TickStyle = 0;   // 0 across the axis, 1 normal side only, 2 other side only
    int AxisPipSize = 0; // tick length in pixels
    int ArrowType = 0;
    int ArrowSize = 0; // pixels
    double ArrowRatio = 0.0;
    int StandardGap = 0; // pixels
    int ScaleGap = 0;    // pixels between tick and notation
    bool Log = false;
    bool ShowAxis = false;
    bool ShowTicks = false;
    bool ShowScale = false;
    KwPen AxisPen;
    KwPen MinorTickPen;
    KwPen MajorTickPen;
    bool BlankUnderScale = false;
    bool ShowZero = false;
    // Stored and edited with the options; nothing in this folder draws by them.
    bool RotateNotations = false;
    bool RotateScale = false;
    // 0 from the direction, 1 x, 2 y, 3 y beside a supplementary axis, 4 supplementary,
    // 7 z and 8 other axis of a 3-D view.
    int AxisType = 0;
    bool LabelTickLocation = false;
    bool ShowTickAtZero = false;
    bool DetectAngleCues = false;
    bool ShowAsTime = false;
    bool Use24HourTime = false;
    bool ShowSeconds = false;

    double sizeFactor = 1.0;
    // Orientation state, written by the axis that holds this copy.
    bool vertical = false;
    bool midTitleOnNormalSide = false;
    bool notationSideFlag = false;
    int endAlignment = 0;
    int scaleAlignment = 0;
    int midAlignment = 0;
    bool flipNormal = false;
    bool unsignedNegatives = false;
    bool useAlternativeEndTitle = false;
    bool zeroAnchored = true;
    bool threeD = false;
    QStringList categoryLabels;
    QStringList categoryLabelsExtra;

    static constexpr int streamVersion = 7;

private:
    void resetFontsAndRange();
};

// Stream block of one axis (version 7 written; 4 to 7 read). False, with the options
// unchanged, when the stream fails inside the block.
bool readOptionAxis5(QDataStream &stream, KwOptionAxis5 &options);
void writeOptionAxis5(QDataStream &stream, const KwOptionAxis5 &options);
