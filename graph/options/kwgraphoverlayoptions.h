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
public:
    KwOptionDerivative();
    void setDefaults();
    static const QVector<KwField<KwOptionDerivative>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    KwPen Pen;
    int Style = 0; // 0 tangent, 1 secant
    bool defaultRequested = false;
};
void writeOptionDerivative(QDataStream &stream, const KwOptionDerivative &options);
bool readOptionDerivative(QDataStream &stream, KwOptionDerivative &options);

class KwOptionIntegral : public KwFileBase
{
public:
    KwOptionIntegral();
    void setDefaults();
    static const QVector<KwField<KwOptionIntegral>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    QBrush brush;
    KwPen pen; // settings only
    int renderType = 0;
    QString divisions;
    bool showArea = true;
};
void writeOptionIntegral(QDataStream &stream, const KwOptionIntegral &options);
bool readOptionIntegral(QDataStream &stream, KwOptionIntegral &options);

class KwOptionGraphRuler : public KwFileBase
{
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

    QFont labelFont;
    QColor fontColor; // never in the settings
    KwPen pen;
    qint8 decimalPlaces = 6;
    qint8 arrowStyle = 8;
    qint8 arrowSize = 5;
    bool showLength = true;
};
void writeOptionGraphRuler(QDataStream &stream, const KwOptionGraphRuler &options);
bool readOptionGraphRuler(QDataStream &stream, KwOptionGraphRuler &options);

class KwOptionMarkedPoint : public KwFileBase
{
public:
    KwOptionMarkedPoint();
    void setDefaults();
    static const QVector<KwField<KwOptionMarkedPoint>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    int style = 3;
    int size = 6;
    QColor colour;
    bool showConstruction = false;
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

    QFont Font;
    QColor valueColor;   // memory only
    QFont HeaderFont;
    QColor headingColor; // memory only
    int Gutter = 0;
    int MarginTop = 3;
    int MarginBottom = 3;
    int MarginLeft = 5;
    int MarginRight = 5;
    KwPen Pen;
    QString XVal, YVal, RVal, TVal, THVal;
    int Style = 7;
    QBrush BackgroundBrush;
    bool SetColorFromFunction = true;
    int DecimalPlaces = 6;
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
public:
    KwOptionGraphArcLength();
    void setDefaults();
    static const QVector<KwField<KwOptionGraphArcLength>> &fieldTable();
    void exchangeValues(KwRecord &record, int mode) override;
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    KwPen Pen;
    qint8 arrowStyle = 6;
    qint8 arrowSize = 5;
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
