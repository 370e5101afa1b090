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
// and display switches. Each stored field keeps its capitalised name as its record,
// settings and stream key (fieldTable); the accessors after sizeFactor give runtime
// state that no stored form holds.
class KwOptionAxis5 : public KwFileBase
{
    // The stream blocks and the old plane blocks read the fields in place.
    friend bool readOptionAxis5(QDataStream &stream, KwOptionAxis5 &options);
    friend void writeOptionAxis5(QDataStream &stream, const KwOptionAxis5 &options);
    friend class KwOptionPlane5;

public:
    // Named "KwOptionAxis5" from the start, so record text reads into a fresh record.
    KwOptionAxis5();
    KwOptionAxis5(const KwOptionAxis5 &) = default;
    KwOptionAxis5 &operator=(const KwOptionAxis5 &) = default;
    ~KwOptionAxis5() override;

    // The stored fields, in record-text order, with their settings (kwfieldtable.h).
    static const QVector<KwField<KwOptionAxis5>> &fieldTable();

    // The range and step texts (kept as typed) are written in the stored form, '.' the
    // decimal point, and read as this machine writes them.
    void exchangeValues(KwRecord &record, int mode) override;
    void rangeTextsToStoredForm();
    void rangeTextsFromStoredForm();
    virtual void setFonts(const QFont &font);
    virtual void setFontsAndColours(const QFont &font, const QColor &colour);
    virtual QFont scaleFont() const;

    // Factory defaults, the presets of the rows; the last character of name picks the
    // titles (y, z, else x), and a 3-D axis shows neither ticks, scale nor break.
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

    bool defaultsApplied() const { return m_defaultsApplied; }
    void setDefaultsApplied(bool defaultsApplied) { m_defaultsApplied = defaultsApplied; }

    const QString &notateEnd() const { return m_notateEnd; }
    void setNotateEnd(const QString &notateEnd) { m_notateEnd = notateEnd; }
    const QString &notateEndAlt() const { return m_notateEndAlt; }
    void setNotateEndAlt(const QString &notateEndAlt) { m_notateEndAlt = notateEndAlt; }
    const QString &notateMid() const { return m_notateMid; }
    void setNotateMid(const QString &notateMid) { m_notateMid = notateMid; }
    bool notateEndEqn() const { return m_notateEndEqn; }
    void setNotateEndEqn(bool notateEndEqn) { m_notateEndEqn = notateEndEqn; }
    bool notateMidEqn() const { return m_notateMidEqn; }
    void setNotateMidEqn(bool notateMidEqn) { m_notateMidEqn = notateMidEqn; }
    const QFont &notateMidFont() const { return m_notateMidFont; }
    void setNotateMidFont(const QFont &notateMidFont) { m_notateMidFont = notateMidFont; }
    const QColor &notateMidColor() const { return m_notateMidColor; }
    void setNotateMidColor(const QColor &notateMidColor) { m_notateMidColor = notateMidColor; }
    void setScaleFont(const QFont &scaleFont) { m_scaleFont = scaleFont; }
    const QColor &scaleColor() const { return m_scaleColor; }
    void setScaleColor(const QColor &scaleColor) { m_scaleColor = scaleColor; }
    const QFont &notateEndFont() const { return m_notateEndFont; }
    void setNotateEndFont(const QFont &notateEndFont) { m_notateEndFont = notateEndFont; }
    const QColor &notateEndColor() const { return m_notateEndColor; }
    void setNotateEndColor(const QColor &notateEndColor) { m_notateEndColor = notateEndColor; }
    bool autoMax() const { return m_autoMax; }
    void setAutoMax(bool autoMax) { m_autoMax = autoMax; }
    bool autoMin() const { return m_autoMin; }
    void setAutoMin(bool autoMin) { m_autoMin = autoMin; }
    // may hold "pi"; a grave accent marks degrees
    const QString &max() const { return m_max; }
    void setMax(const QString &value) { m_max = value; }
    const QString &min() const { return m_min; }
    void setMin(const QString &value) { m_min = value; }
    bool autoMajor() const { return m_autoMajor; }
    void setAutoMajor(bool autoMajor) { m_autoMajor = autoMajor; }
    bool autoMinor() const { return m_autoMinor; }
    void setAutoMinor(bool autoMinor) { m_autoMinor = autoMinor; }
    const QString &major() const { return m_major; }
    void setMajor(const QString &major) { m_major = major; }
    const QString &minor() const { return m_minor; }
    void setMinor(const QString &minor) { m_minor = minor; }
    // The range by the rows the scales pages show: 0 Min, 1 Max, 2 Minor, 3 Major.
    const QString &rangeText(int row) const
    {
        return row == 0 ? m_min : row == 1 ? m_max : row == 2 ? m_minor : m_major;
    }
    void setRangeText(int row, const QString &text)
    {
        (row == 0 ? m_min : row == 1 ? m_max : row == 2 ? m_minor : m_major) = text;
    }
    bool isRangeAutomatic(int row) const
    {
        return row == 0 ? m_autoMin : row == 1 ? m_autoMax : row == 2 ? m_autoMinor : m_autoMajor;
    }
    void setRangeAutomatic(int row, bool automatic)
    {
        (row == 0 ? m_autoMin : row == 1 ? m_autoMax : row == 2 ? m_autoMinor : m_autoMajor) = automatic;
    }
    bool showNegativeArrow() const { return m_showNegativeArrow; }
    void setShowNegativeArrow(bool showNegativeArrow) { m_showNegativeArrow = showNegativeArrow; }
    bool showPositiveArrow() const { return m_showPositiveArrow; }
    void setShowPositiveArrow(bool showPositiveArrow) { m_showPositiveArrow = showPositiveArrow; }
    bool expandScaleForArrows() const { return m_expandScaleForArrows; }
    void setExpandScaleForArrows(bool expandScaleForArrows)
    {
        m_expandScaleForArrows = expandScaleForArrows;
    }
    bool allowBreakScale() const { return m_allowBreakScale; }
    void setAllowBreakScale(bool allowBreakScale) { m_allowBreakScale = allowBreakScale; }
    bool largeGrid() const { return m_largeGrid; }
    void setLargeGrid(bool largeGrid) { m_largeGrid = largeGrid; }
    bool reverseScale() const { return m_reverseScale; }
    void setReverseScale(bool reverseScale) { m_reverseScale = reverseScale; }
    bool restrictGraphToGrid() const { return m_restrictGraphToGrid; }
    void setRestrictGraphToGrid(bool restrictGraphToGrid)
    {
        m_restrictGraphToGrid = restrictGraphToGrid;
    }
    int breakType() const { return m_breakType; }
    void setBreakType(int breakType) { m_breakType = breakType; }
    // pixels
    int breakWidth() const { return m_breakWidth; }
    void setBreakWidth(int breakWidth) { m_breakWidth = breakWidth; }
    // pixels
    int breakHeight() const { return m_breakHeight; }
    void setBreakHeight(int breakHeight) { m_breakHeight = breakHeight; }
    // 0 across the axis, 1 normal side only, 2 other side only
    int tickStyle() const { return m_tickStyle; }
    void setTickStyle(int tickStyle) { m_tickStyle = tickStyle; }
    // tick length in pixels
    int axisPipSize() const { return m_axisPipSize; }
    void setAxisPipSize(int axisPipSize) { m_axisPipSize = axisPipSize; }
    int arrowType() const { return m_arrowType; }
    void setArrowType(int arrowType) { m_arrowType = arrowType; }
    // pixels
    int arrowSize() const { return m_arrowSize; }
    void setArrowSize(int arrowSize) { m_arrowSize = arrowSize; }
    double arrowRatio() const { return m_arrowRatio; }
    void setArrowRatio(double arrowRatio) { m_arrowRatio = arrowRatio; }
    // pixels
    int standardGap() const { return m_standardGap; }
    void setStandardGap(int standardGap) { m_standardGap = standardGap; }
    // pixels between tick and notation
    int scaleGap() const { return m_scaleGap; }
    void setScaleGap(int scaleGap) { m_scaleGap = scaleGap; }
    bool isLog() const { return m_log; }
    void setLog(bool log) { m_log = log; }
    bool showAxis() const { return m_showAxis; }
    void setShowAxis(bool showAxis) { m_showAxis = showAxis; }
    bool showTicks() const { return m_showTicks; }
    void setShowTicks(bool showTicks) { m_showTicks = showTicks; }
    bool showScale() const { return m_showScale; }
    void setShowScale(bool showScale) { m_showScale = showScale; }
    const KwPen &axisPen() const { return m_axisPen; }
    void setAxisPen(const KwPen &axisPen) { m_axisPen = axisPen; }
    const KwPen &minorTickPen() const { return m_minorTickPen; }
    void setMinorTickPen(const KwPen &minorTickPen) { m_minorTickPen = minorTickPen; }
    const KwPen &majorTickPen() const { return m_majorTickPen; }
    void setMajorTickPen(const KwPen &majorTickPen) { m_majorTickPen = majorTickPen; }
    bool blankUnderScale() const { return m_blankUnderScale; }
    void setBlankUnderScale(bool blankUnderScale) { m_blankUnderScale = blankUnderScale; }
    bool showZero() const { return m_showZero; }
    void setShowZero(bool showZero) { m_showZero = showZero; }
    // Stored and edited with the options; nothing in this folder draws by them.
    bool rotateNotations() const { return m_rotateNotations; }
    void setRotateNotations(bool rotateNotations) { m_rotateNotations = rotateNotations; }
    bool rotateScale() const { return m_rotateScale; }
    void setRotateScale(bool rotateScale) { m_rotateScale = rotateScale; }
    // 0 from the direction, 1 x, 2 y, 3 y beside a supplementary axis, 4 supplementary,
    // 7 z and 8 other axis of a 3-D view.
    int axisType() const { return m_axisType; }
    void setAxisType(int axisType) { m_axisType = axisType; }
    bool labelTickLocation() const { return m_labelTickLocation; }
    void setLabelTickLocation(bool labelTickLocation) { m_labelTickLocation = labelTickLocation; }
    bool showTickAtZero() const { return m_showTickAtZero; }
    void setShowTickAtZero(bool showTickAtZero) { m_showTickAtZero = showTickAtZero; }
    bool detectAngleCues() const { return m_detectAngleCues; }
    void setDetectAngleCues(bool detectAngleCues) { m_detectAngleCues = detectAngleCues; }
    bool showAsTime() const { return m_showAsTime; }
    void setShowAsTime(bool showAsTime) { m_showAsTime = showAsTime; }
    bool use24HourTime() const { return m_use24HourTime; }
    void setUse24HourTime(bool use24HourTime) { m_use24HourTime = use24HourTime; }
    bool showSeconds() const { return m_showSeconds; }
    void setShowSeconds(bool showSeconds) { m_showSeconds = showSeconds; }

    double sizeFactor() const { return m_sizeFactor; }
    void setSizeFactor(double sizeFactor) { m_sizeFactor = sizeFactor; }
    // Orientation state, written by the axis that holds this copy.
    bool isVertical() const { return m_vertical; }
    void setVertical(bool vertical) { m_vertical = vertical; }
    bool midTitleOnNormalSide() const { return m_midTitleOnNormalSide; }
    void setMidTitleOnNormalSide(bool midTitleOnNormalSide)
    {
        m_midTitleOnNormalSide = midTitleOnNormalSide;
    }
    bool notationSideFlag() const { return m_notationSideFlag; }
    void setNotationSideFlag(bool notationSideFlag) { m_notationSideFlag = notationSideFlag; }
    int endAlignment() const { return m_endAlignment; }
    void setEndAlignment(int endAlignment) { m_endAlignment = endAlignment; }
    int scaleAlignment() const { return m_scaleAlignment; }
    void setScaleAlignment(int scaleAlignment) { m_scaleAlignment = scaleAlignment; }
    int midAlignment() const { return m_midAlignment; }
    void setMidAlignment(int midAlignment) { m_midAlignment = midAlignment; }
    bool flipNormal() const { return m_flipNormal; }
    void setFlipNormal(bool flipNormal) { m_flipNormal = flipNormal; }
    bool unsignedNegatives() const { return m_unsignedNegatives; }
    void setUnsignedNegatives(bool unsignedNegatives) { m_unsignedNegatives = unsignedNegatives; }
    bool useAlternativeEndTitle() const { return m_useAlternativeEndTitle; }
    void setUseAlternativeEndTitle(bool useAlternativeEndTitle)
    {
        m_useAlternativeEndTitle = useAlternativeEndTitle;
    }
    bool zeroAnchored() const { return m_zeroAnchored; }
    void setZeroAnchored(bool zeroAnchored) { m_zeroAnchored = zeroAnchored; }
    bool isThreeD() const { return m_threeD; }
    void setThreeD(bool threeD) { m_threeD = threeD; }
    const QStringList &categoryLabels() const { return m_categoryLabels; }
    void setCategoryLabels(const QStringList &categoryLabels) { m_categoryLabels = categoryLabels; }
    const QStringList &categoryLabelsExtra() const { return m_categoryLabelsExtra; }
    void setCategoryLabelsExtra(const QStringList &categoryLabelsExtra)
    {
        m_categoryLabelsExtra = categoryLabelsExtra;
    }

    static constexpr int streamVersion = 7;

private:
    bool m_defaultsApplied = false;
    QString m_notateEnd;
    QString m_notateEndAlt;
    QString m_notateMid;
    bool m_notateEndEqn = false;
    bool m_notateMidEqn = false;
    QFont m_notateMidFont;
    QColor m_notateMidColor;
    QFont m_scaleFont;
    QColor m_scaleColor;
    QFont m_notateEndFont;
    QColor m_notateEndColor;
    bool m_autoMax = false;
    bool m_autoMin = false;
    QString m_max;
    QString m_min;
    bool m_autoMajor = false;
    bool m_autoMinor = false;
    QString m_major;
    QString m_minor;
    bool m_showNegativeArrow = false;
    bool m_showPositiveArrow = false;
    bool m_expandScaleForArrows = false;
    bool m_allowBreakScale = false;
    bool m_largeGrid = false;
    bool m_reverseScale = false;
    bool m_restrictGraphToGrid = false;
    int m_breakType = 0;
    int m_breakWidth = 0;
    int m_breakHeight = 0;
    int m_tickStyle = 0;
    int m_axisPipSize = 0;
    int m_arrowType = 0;
    int m_arrowSize = 0;
    double m_arrowRatio = 0.0;
    int m_standardGap = 0;
    int m_scaleGap = 0;
    bool m_log = false;
    bool m_showAxis = false;
    bool m_showTicks = false;
    bool m_showScale = false;
    KwPen m_axisPen;
    KwPen m_minorTickPen;
    KwPen m_majorTickPen;
    bool m_blankUnderScale = false;
    bool m_showZero = false;
    bool m_rotateNotations = false;
    bool m_rotateScale = false;
    int m_axisType = 0;
    bool m_labelTickLocation = false;
    bool m_showTickAtZero = false;
    bool m_detectAngleCues = false;
    bool m_showAsTime = false;
    bool m_use24HourTime = false;
    bool m_showSeconds = false;
    double m_sizeFactor = 1.0;
    bool m_vertical = false;
    bool m_midTitleOnNormalSide = false;
    bool m_notationSideFlag = false;
    int m_endAlignment = 0;
    int m_scaleAlignment = 0;
    int m_midAlignment = 0;
    bool m_flipNormal = false;
    bool m_unsignedNegatives = false;
    bool m_useAlternativeEndTitle = false;
    bool m_zeroAnchored = true;
    bool m_threeD = false;
    QStringList m_categoryLabels;
    QStringList m_categoryLabelsExtra;
};

// Stream block of one axis (version 7 written; 4 to 7 read). False, with the options
// unchanged, when the stream fails inside the block.
bool readOptionAxis5(QDataStream &stream, KwOptionAxis5 &options);
void writeOptionAxis5(QDataStream &stream, const KwOptionAxis5 &options);
