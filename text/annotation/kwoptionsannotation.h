#pragma once

#include "equation/options/kweoptions.h"
#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>
#include <QtGui/QBrush>

class QDataStream;

// The look of an annotation: frame and anchor pens, the fill, the anchor style, the
// options of its equations, whether the frame follows the anchor, and the decimal places
// its owner writes values with. Defaults of new annotations live in the settings groups
// "Annotation" (drawings and graph windows) and "GraphAnnotation" (graphs in drawings).
//
// fieldTable() lists the stored fields once, in record-text order, with their settings
// keys and fallbacks (foundation/record/kwfieldtable.h): the record text, the settings
// group and the field part of the copy walk it. EquationOptions and MoveWithPoint are
// written out beside the walks; the stream block is hand-ordered.
class KwOptionsAnnotation : public KwFileBase
{
public:
    // The built-in defaults (setBuiltInDefaults).
    KwOptionsAnnotation();
    KwOptionsAnnotation(const KwOptionsAnnotation &other);
    // RectPen, AnchorPen, RectBrush, AnchorType, EquationOptions, MoveWithPoint, decimalPoint.
    KwOptionsAnnotation &operator=(const KwOptionsAnnotation &other);

    // RectPen, AnchorPen, RectBrush, AnchorType and decimalPoint (record key "dp", settings
    // key "decimalPoint", 0 .. maxDecimalPoint).
    static const KwFieldTable<KwOptionsAnnotation> &fieldTable();

    void setBuiltInDefaults();
    // "RectPen", "AnchorPen", "RectBrush", "AnchorType", "decimalPoint" of group, then the
    // equation options from "Default Equation Options". MoveWithPoint is not read.
    void loadDefaults(const QString &group);
    // The five keys of loadDefaults, then a sync.
    void saveDefaults(const QString &group) const;

    // "RectPen", "AnchorPen", "RectBrush", "AnchorType", "dp".
    void exchangeValues(KwRecord &record, int mode) override;

    // Tag "KwOptionsAnnotation", version 5, the two pens, the brush, AnchorType,
    // decimalPoint, "/KwOptionsAnnotation/".
    void write(QDataStream &stream) const;
    // Versions 3 to 5. False on a stream error or a block of another tag; the options
    // are then as they were.
    bool read(QDataStream &stream);

    static constexpr quint8 streamVersion = 5;
    // The anchor style of an annotation without an anchor.
    static constexpr int noAnchor = 8;
    // Places of decimals the dialogs offer.
    static constexpr int maxDecimalPoint = 10;

    // The fields, named after their record and settings keys (RectPen: rectPen()).
    const KwPen &rectPen() const { return m_rectPen; }
    void setRectPen(const KwPen &value) { m_rectPen = value; }
    const KwPen &anchorPen() const { return m_anchorPen; }
    void setAnchorPen(const KwPen &value) { m_anchorPen = value; }
    const QBrush &rectBrush() const { return m_rectBrush; }
    void setRectBrush(const QBrush &value) { m_rectBrush = value; }
    int anchorType() const { return m_anchorType; }
    void setAnchorType(int value) { m_anchorType = value; }
    const KwEOptions &equationOptions() const { return m_equationOptions; }
    void setEquationOptions(const KwEOptions &value) { m_equationOptions = value; }
    // The equation options as an annotation edits them in place.
    KwEOptions &editEquationOptions() { return m_equationOptions; }
    bool moveWithPoint() const { return m_moveWithPoint; }
    void setMoveWithPoint(bool value) { m_moveWithPoint = value; }
    int decimalPoint() const { return m_decimalPoint; }
    void setDecimalPoint(int value) { m_decimalPoint = value; }

private:
    KwPen m_rectPen;
    KwPen m_anchorPen;
    QBrush m_rectBrush;
    // 0 to 8 (8: no anchor); values above 8 draw as 0.
    int m_anchorType = 0;
    KwEOptions m_equationOptions;
    bool m_moveWithPoint = true;
    // Kept within 0 .. maxDecimalPoint wherever it is read.
    int m_decimalPoint = 3;
};
