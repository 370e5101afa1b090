#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <utility>

// The style record of the angle mark: its mark style, label, sizes and the two lines it
// hangs on, with the user's defaults in settings group "Angle" (the angle unit in
// "Measurement"). Sizes are in control-point units.
class KwEditDataAngle : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 6;

    KwEditDataAngle();

    // Pen, brush, thickness text, lock and render flag and every angle field.
    void assign(const KwEditDataAngle &other);
    void copyValues(const KwEditDataAngle &other) { assign(other); }

    // Style, texts, font, arrows and unit; never pen, brush, sizes, parents or quadrant.
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    // Current files; a record older than version 6 keeps the values it has.
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    // Mark style 0 to 14; see KwFigAngleMark.
    int markType() const { return m_MarkType; }
    void setMarkType(int value) { m_MarkType = value; }
    int pointType() const { return m_PointType; }
    void setPointType(int value) { m_PointType = value; }
    // 0 plain text, 1 equation, 2 text with its equations found automatically.
    int textType() const { return m_TextType; }
    void setTextType(int value) { m_TextType = value; }
    // A backquote is shown as a degree sign.
    const QString &text() const { return m_Text; }
    void setText(const QString &value) { m_Text = value; }
    // Distances of the arc (control point 1) and the label (control point 2).
    int size() const { return m_Size; }
    void setSize(int value) { m_Size = value; }
    bool autoPerp() const { return m_AutoPerp; }
    void setAutoPerp(bool value) { m_AutoPerp = value; }
    bool angled() const { return m_Angled; }
    void setAngled(bool value) { m_Angled = value; }
    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }
    qint16 decimalPlaces() const { return m_DecimalPlaces; }
    void setDecimalPlaces(qint16 value) { m_DecimalPlaces = value; }
    int parentID1() const { return m_ParentID1; }
    void setParentID1(int value) { m_ParentID1 = value; }
    int parentID2() const { return m_ParentID2; }
    void setParentID2(int value) { m_ParentID2 = value; }
    int parent1GRNum() const { return m_Parent1GRNum; }
    void setParent1GRNum(int value) { m_Parent1GRNum = value; }
    int parent2GRNum() const { return m_Parent2GRNum; }
    void setParent2GRNum(int value) { m_Parent2GRNum = value; }
    // Which angle at the crossing: 1 to 4 name the pair of line ends, negative the
    // reflex angle of that pair.
    int quadrant() const { return m_Quadrant; }
    void setQuadrant(int value) { m_Quadrant = value; }
    // 0 degrees, 1 radians, 2 gradians.
    int angleType() const { return m_AngleType; }
    void setAngleType(int value) { m_AngleType = value; }
    int size2() const { return m_Size2; }
    void setSize2(int value) { m_Size2 = value; }
    // The two mark sizes exchanged (the label goes inside or outside the arc).
    void swapSizes() { std::swap(m_Size, m_Size2); }
    // 0 none, 1 the clockwise head, 2 the anticlockwise head, 3 both.
    int arcArrows() const { return m_ArcArrows; }
    void setArcArrows(int value) { m_ArcArrows = value; }
    int markSize() const { return m_MarkSize; }
    void setMarkSize(int value) { m_MarkSize = value; }

private:
    int m_MarkType = 6;
    int m_PointType = 3;
    int m_TextType = 2;
    QString m_Text = QStringLiteral("x");
    int m_Size = 200;
    bool m_AutoPerp = true;
    bool m_Angled = false;
    QFont m_Font = QFont(QStringLiteral("Times New Roman"), 12);
    QColor m_FontColor = QColor(Qt::black);
    qint16 m_DecimalPlaces = 0;
    int m_ParentID1 = -1;
    int m_ParentID2 = -1;
    int m_Parent1GRNum = 0;
    int m_Parent2GRNum = 0;
    int m_Quadrant = 0;
    int m_AngleType = 0;
    int m_Size2 = 260;
    int m_ArcArrows = 1;
    int m_MarkSize = 5;

    // The version-4 and version-3 layouts, which differ in two rules.
    bool readLegacyFields(QDataStream &stream, bool version3);
};
