#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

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
    int m_MarkType = 6;
    int m_PointType = 3;
    // 0 plain text, 1 equation, 2 text with its equations found automatically.
    int m_TextType = 2;
    // A backquote is shown as a degree sign.
    QString m_Text = QStringLiteral("x");
    // Distances of the arc (control point 1) and the label (control point 2).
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
    // Which angle at the crossing: 1 to 4 name the pair of line ends, negative the
    // reflex angle of that pair.
    int m_Quadrant = 0;
    // 0 degrees, 1 radians, 2 gradians.
    int m_AngleType = 0;
    int m_Size2 = 260;
    // 0 none, 1 the clockwise head, 2 the anticlockwise head, 3 both.
    int m_ArcArrows = 1;
    int m_MarkSize = 5;

private:
    // The version-4 and version-3 layouts, which differ in two rules.
    bool readLegacyFields(QDataStream &stream, bool version3);
};
