#pragma once

#include "figures/framework/kwtablededitdata.h"

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

template <class R>
struct KwField;

// The style record of the number line: the scale's range and steps as texts, what is
// shown, a fixed unit length, broken scales, the three interval texts with their pens,
// the numbers' font and how bounds are marked. Defaults in settings group "NumberLine".
class KwEditDataNumberLine : public KwTabledEditData<KwEditDataNumberLine>
{
public:
    // Version 9 holds what version 8 holds, with the interval texts in the stored form
    // of KwLocaleSeparators; earlier versions kept them as typed.
    static constexpr qint16 recordVersion = 9;

    KwEditDataNumberLine();

    // The keyed fields in record order; the rows with a setting are those Set As Default
    // writes.
    static const QVector<KwField<KwEditDataNumberLine>> &fieldTable();


    // The record text holds the interval texts in the stored form, which the key
    // "Separators" marks, and the range, step and scale texts with '.' as the decimal
    // point; the record holds them as this machine types them.
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Also the broken-scale choice and the two mark sizes; the reversal is cleared.
    void loadDefaults(bool creationFlag = false) override;
    void saveDefaults() override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    const QString &max() const { return m_Max; }
    void setMax(const QString &value) { m_Max = value; }
    const QString &min() const { return m_Min; }
    void setMin(const QString &value) { m_Min = value; }
    const QString &minor() const { return m_Minor; }
    void setMinor(const QString &value) { m_Minor = value; }
    const QString &major() const { return m_Major; }
    void setMajor(const QString &value) { m_Major = value; }
    bool showScale() const { return m_ShowScale; }
    void setShowScale(bool value) { m_ShowScale = value; }
    bool showTicks() const { return m_ShowTicks; }
    void setShowTicks(bool value) { m_ShowTicks = value; }
    bool offsetLines() const { return m_OffsetLines; }
    void setOffsetLines(bool value) { m_OffsetLines = value; }
    bool showAxis() const { return m_ShowAxis; }
    void setShowAxis(bool value) { m_ShowAxis = value; }
    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }
    bool fixed() const { return m_Fixed; }
    void setFixed(bool value) { m_Fixed = value; }
    // One unit's length when fixed, a length text.
    const QString &scale() const { return m_Scale; }
    void setScale(const QString &value) { m_Scale = value; }
    // "m_Entered[i]", "m_GraphPen[i]": the three intervals as typed, and their pens
    // (index 0 to 2).
    const QString &entered(int i) const { return m_Entered[i]; }
    void setEntered(int i, const QString &text) { m_Entered[i] = text; }
    const KwPen &graphPen(int i) const { return m_GraphPen[i]; }
    void setGraphPen(int i, const KwPen &pen) { m_GraphPen[i] = pen; }
    bool allowBreakScale() const { return m_AllowBreakScale; }
    void setAllowBreakScale(bool value) { m_AllowBreakScale = value; }
    int breakType() const { return m_BreakType; }
    void setBreakType(int value) { m_BreakType = value; }
    bool useCircles() const { return m_useCircles; }
    void setUseCircles(bool value) { m_useCircles = value; }
    bool showNegativeArrow() const { return m_showNegativeArrow; }
    void setShowNegativeArrow(bool value) { m_showNegativeArrow = value; }
    bool showPositiveArrow() const { return m_showPositiveArrow; }
    void setShowPositiveArrow(bool value) { m_showPositiveArrow = value; }
    // Base sizes of the interval arrow heads and bound circles: settings only.
    int arrowSize() const { return m_ArrowSize; }
    void setArrowSize(int value) { m_ArrowSize = value; }
    int circleSize() const { return m_CircleSize; }
    bool reverseAxis() const { return m_reverseAxis; }
    void setReverseAxis(bool value) { m_reverseAxis = value; }

private:
    QString m_Entered[3];
    KwPen m_GraphPen[3];
    QString m_Max = QStringLiteral("5");
    QString m_Min = QStringLiteral("-5");
    QString m_Minor = QStringLiteral("0.5");
    QString m_Major = QStringLiteral("1");
    bool m_ShowScale = true;
    bool m_ShowTicks = true;
    bool m_OffsetLines = true;
    bool m_ShowAxis = true;
    QFont m_Font;
    QColor m_FontColor;
    bool m_Fixed = false;
    QString m_Scale = QStringLiteral("10mm");

    bool m_AllowBreakScale = false;
    int m_BreakType = 0;
    bool m_useCircles = true;
    bool m_showNegativeArrow = true;
    bool m_showPositiveArrow = true;
    int m_ArrowSize = 10;
    int m_CircleSize = 5;
    bool m_reverseAxis = false;

    friend class KwTabledEditData<KwEditDataNumberLine>;
    // Interval texts read from a form that kept them as typed, as this machine reads
    // them (KwLocaleSeparators::settledText).
    void settleIntervalTexts();
    // The range, step and scale texts kept as typed, which records and streams hold in
    // the stored form ('.' the decimal point).
    QVector<QString *> rangeTexts() { return {&m_Max, &m_Min, &m_Minor, &m_Major, &m_Scale}; }
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
};

extern template class KwTabledEditData<KwEditDataNumberLine>;
