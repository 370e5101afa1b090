#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QDataStream;
template <class R>
struct KwField;

// The default options of each graph overlay kind, as the graph options hold them: keyed
// record, settings group (named by the caller) and stream block. Each record's
// fieldTable() lists its stored fields in record-text order with their settings
// (kwfieldtable.h). Every reader of a block
// reads into a copy and commits only a whole block, so a damaged one changes nothing.

// Tangent, secant and normal lines.
class KwOptionDerivative : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend void writeOptionDerivative(QDataStream &stream, const KwOptionDerivative &options);
    friend bool readOptionDerivative(QDataStream &stream, KwOptionDerivative &options);
    // The old blocks read the fields in place.
    friend bool readLegacyOptionDerivative3(QDataStream &stream, KwOptionDerivative &options);
    friend bool readLegacyOptionDerivative4(QDataStream &stream, KwOptionDerivative &options);

public:
    KwOptionDerivative();
    void setDefaults();
    static const QVector<KwField<KwOptionDerivative>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    // 0 tangent, 1 secant
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    bool defaultRequested() const { return m_defaultRequested; }
    void setDefaultRequested(bool defaultRequested) { m_defaultRequested = defaultRequested; }

private:
    KwPen m_pen;
    int m_style = 0;
    bool m_defaultRequested = false;
};
void writeOptionDerivative(QDataStream &stream, const KwOptionDerivative &options);
bool readOptionDerivative(QDataStream &stream, KwOptionDerivative &options);

class KwOptionIntegral : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend void writeOptionIntegral(QDataStream &stream, const KwOptionIntegral &options);
    friend bool readOptionIntegral(QDataStream &stream, KwOptionIntegral &options);
    // The old blocks read the fields in place.
    friend bool readLegacyOptionIntegral1(QDataStream &stream, KwOptionIntegral &options);
    friend bool readLegacyOptionIntegral2(QDataStream &stream, KwOptionIntegral &options);

public:
    KwOptionIntegral();
    void setDefaults();
    static const QVector<KwField<KwOptionIntegral>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    const QBrush &brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    // settings only
    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    int renderType() const { return m_renderType; }
    void setRenderType(int renderType) { m_renderType = renderType; }
    const QString &divisions() const { return m_divisions; }
    void setDivisions(const QString &divisions) { m_divisions = divisions; }
    bool showArea() const { return m_showArea; }
    void setShowArea(bool showArea) { m_showArea = showArea; }

private:
    QBrush m_brush;
    KwPen m_pen;
    int m_renderType = 0;
    QString m_divisions;
    bool m_showArea = true;
};
void writeOptionIntegral(QDataStream &stream, const KwOptionIntegral &options);
bool readOptionIntegral(QDataStream &stream, KwOptionIntegral &options);

class KwOptionGraphRuler : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend void writeOptionGraphRuler(QDataStream &stream, const KwOptionGraphRuler &options);
    friend bool readOptionGraphRuler(QDataStream &stream, KwOptionGraphRuler &options);

public:
    KwOptionGraphRuler();
    void setDefaults();
    static const QVector<KwField<KwOptionGraphRuler>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setFont(const QFont &f);
    virtual void setFontAndColor(const QFont &f, const QColor &colour);
    virtual QFont font() const;
    KwOptionGraphRuler &assign(const KwOptionGraphRuler &other);
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    const QFont &labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &labelFont) { m_labelFont = labelFont; }
    // never in the settings
    const QColor &fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &fontColor) { m_fontColor = fontColor; }
    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    qint8 decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(qint8 decimalPlaces) { m_decimalPlaces = decimalPlaces; }
    qint8 arrowStyle() const { return m_arrowStyle; }
    void setArrowStyle(qint8 arrowStyle) { m_arrowStyle = arrowStyle; }
    qint8 arrowSize() const { return m_arrowSize; }
    void setArrowSize(qint8 arrowSize) { m_arrowSize = arrowSize; }
    bool showLength() const { return m_showLength; }
    void setShowLength(bool showLength) { m_showLength = showLength; }

private:
    QFont m_labelFont;
    QColor m_fontColor;
    KwPen m_pen;
    qint8 m_decimalPlaces = 6;
    qint8 m_arrowStyle = 8;
    qint8 m_arrowSize = 5;
    bool m_showLength = true;
};
void writeOptionGraphRuler(QDataStream &stream, const KwOptionGraphRuler &options);
bool readOptionGraphRuler(QDataStream &stream, KwOptionGraphRuler &options);

class KwOptionMarkedPoint : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend void writeOptionMarkedPoint(QDataStream &stream, const KwOptionMarkedPoint &options);
    friend bool readOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options);
    friend bool readLegacyOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options);

public:
    KwOptionMarkedPoint();
    void setDefaults();
    static const QVector<KwField<KwOptionMarkedPoint>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    const QColor &colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }
    bool showConstruction() const { return m_showConstruction; }
    void setShowConstruction(bool showConstruction) { m_showConstruction = showConstruction; }

private:
    int m_style = 3;
    int m_size = 6;
    QColor m_colour;
    bool m_showConstruction = false;
};
void writeOptionMarkedPoint(QDataStream &stream, const KwOptionMarkedPoint &options);
bool readOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options);
// The raw form of the older drawing files: counted tag, 16-bit version (above 0), style,
// the size stored five times larger, the colour as red, green, blue and a skipped byte,
// from version 2 the construction flag, counted closing tag. True when both tags match;
// the fields are taken from a block the stream held whole.
bool readLegacyOptionMarkedPoint(QDataStream &stream, KwOptionMarkedPoint &options);

class KwOptionTableOfValues : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend void writeTableOptions(QDataStream &stream, const KwOptionTableOfValues &options);
    friend bool readTableOptions(QDataStream &stream, KwOptionTableOfValues &options);
    friend bool readLegacyTableOptions(QDataStream &stream, KwOptionTableOfValues &options);

public:
    KwOptionTableOfValues();
    void setDefaults();
    static const QVector<KwField<KwOptionTableOfValues>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setFont(const QFont &f);
    virtual void setFontAndColor(const QFont &f, const QColor &colour);
    virtual QFont font() const;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    // Font alone (setFont sets HeaderFont too); font() reads it.
    void setValueFont(const QFont &font) { m_font = font; }
    // memory only
    const QColor &valueColor() const { return m_valueColor; }
    void setValueColor(const QColor &valueColor) { m_valueColor = valueColor; }
    const QFont &headerFont() const { return m_headerFont; }
    void setHeaderFont(const QFont &headerFont) { m_headerFont = headerFont; }
    // memory only
    const QColor &headingColor() const { return m_headingColor; }
    void setHeadingColor(const QColor &headingColor) { m_headingColor = headingColor; }
    int gutter() const { return m_gutter; }
    void setGutter(int gutter) { m_gutter = gutter; }
    int marginTop() const { return m_marginTop; }
    void setMarginTop(int marginTop) { m_marginTop = marginTop; }
    int marginBottom() const { return m_marginBottom; }
    void setMarginBottom(int marginBottom) { m_marginBottom = marginBottom; }
    int marginLeft() const { return m_marginLeft; }
    void setMarginLeft(int marginLeft) { m_marginLeft = marginLeft; }
    int marginRight() const { return m_marginRight; }
    void setMarginRight(int marginRight) { m_marginRight = marginRight; }
    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    const QString &xVal() const { return m_xVal; }
    void setXVal(const QString &xVal) { m_xVal = xVal; }
    const QString &yVal() const { return m_yVal; }
    void setYVal(const QString &yVal) { m_yVal = yVal; }
    const QString &rVal() const { return m_rVal; }
    void setRVal(const QString &rVal) { m_rVal = rVal; }
    const QString &tVal() const { return m_tVal; }
    void setTVal(const QString &tVal) { m_tVal = tVal; }
    const QString &thVal() const { return m_thVal; }
    void setThVal(const QString &thVal) { m_thVal = thVal; }
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; }
    const QBrush &backgroundBrush() const { return m_backgroundBrush; }
    void setBackgroundBrush(const QBrush &backgroundBrush) { m_backgroundBrush = backgroundBrush; }
    bool setColorFromFunction() const { return m_setColorFromFunction; }
    void setSetColorFromFunction(bool setColorFromFunction)
    {
        m_setColorFromFunction = setColorFromFunction;
    }
    int decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int decimalPlaces) { m_decimalPlaces = decimalPlaces; }

private:
    QFont m_font;
    QColor m_valueColor;
    QFont m_headerFont;
    QColor m_headingColor;
    int m_gutter = 0;
    int m_marginTop = 3;
    int m_marginBottom = 3;
    int m_marginLeft = 5;
    int m_marginRight = 5;
    KwPen m_pen;
    QString m_xVal;
    QString m_yVal;
    QString m_rVal;
    QString m_tVal;
    QString m_thVal;
    int m_style = 7;
    QBrush m_backgroundBrush;
    bool m_setColorFromFunction = true;
    int m_decimalPlaces = 6;
};
void writeTableOptions(QDataStream &stream, const KwOptionTableOfValues &options);
bool readTableOptions(QDataStream &stream, KwOptionTableOfValues &options);
// The raw form of the older drawing files: counted tag, 16-bit version (above 0), two
// text fonts with their colours, gutter, four margins stored 20 times larger, the five
// headings, style, brush, pen, the colour flag, from version 2 the decimals (kept to
// -10..10), counted closing tag. True when both tags match; the fields are taken from
// a block the stream held whole.
bool readLegacyTableOptions(QDataStream &stream, KwOptionTableOfValues &options);

class KwOptionGraphArcLength : public KwFileBase
{
    // The stream blocks read and write the fields in place.
    friend void writeOptionGraphArcLength(QDataStream &stream, const KwOptionGraphArcLength &options);
    friend bool readOptionGraphArcLength(QDataStream &stream, KwOptionGraphArcLength &options);

public:
    KwOptionGraphArcLength();
    void setDefaults();
    static const QVector<KwField<KwOptionGraphArcLength>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    const KwPen &pen() const { return m_pen; }
    void setPen(const KwPen &pen) { m_pen = pen; }
    qint8 arrowStyle() const { return m_arrowStyle; }
    void setArrowStyle(qint8 arrowStyle) { m_arrowStyle = arrowStyle; }
    qint8 arrowSize() const { return m_arrowSize; }
    void setArrowSize(qint8 arrowSize) { m_arrowSize = arrowSize; }

private:
    KwPen m_pen;
    qint8 m_arrowStyle = 6;
    qint8 m_arrowSize = 5;
};
void writeOptionGraphArcLength(QDataStream &stream, const KwOptionGraphArcLength &options);
bool readOptionGraphArcLength(QDataStream &stream, KwOptionGraphArcLength &options);

// Decimal places of the point-of-interest texts, one per kind of point.
class KwOptionPOI : public KwFileBase
{
public:
    enum { FieldCount = 12 };
    KwOptionPOI();
    void setDefaults();
    void assign(const KwOptionPOI &other);
    static const QVector<KwField<KwOptionPOI>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    // y intercepts, x intercepts, horizontal inflections, local maxima, local minima,
    // intersections, vertical inflections, inflections, polar turning points, point
    // discontinuities, horizontal asymptotes, vertical asymptotes.
    int places[FieldCount] = {};
    static const char *const keys[FieldCount];
};
void writeOptionPOI(QDataStream &stream, const KwOptionPOI &options);
bool readOptionPOI(QDataStream &stream, KwOptionPOI &options);
// The raw forms of the older drawing files: a counted tag "KwOptionPOI", a 16-bit version
// above 0, the twelve places as raw 32-bit numbers (in the named form each after a counted
// name, which is not compared) and the counted closing tag "/KwOptionPOI/". True when
// both tags match; the places are taken only from a block read whole with its closing
// tag, so any other outcome leaves them as they were.
bool readLegacyOptionPOI(QDataStream &stream, KwOptionPOI &options);
bool readLegacyOptionPOINamed(QDataStream &stream, KwOptionPOI &options);

// The raw forms of the overlay defaults in the older drawing files
// (kwoptiongraph4legacy.cpp), each a counted tag, a 16-bit version above 0, its fields and
// the counted closing tag. False, the options unchanged, for another tag, a version of 0
// or below, or a block the stream does not hold whole; a whole block is taken, and the
// result says whether its closing tag matched. The "3" and "1" forms belong to
// "KwOptionGraph3", the others to the old "KwOptionGraph4".
bool readLegacyOptionDerivative3(QDataStream &stream, KwOptionDerivative &options);
bool readLegacyOptionDerivative4(QDataStream &stream, KwOptionDerivative &options);
bool readLegacyOptionIntegral1(QDataStream &stream, KwOptionIntegral &options);
bool readLegacyOptionIntegral2(QDataStream &stream, KwOptionIntegral &options);
