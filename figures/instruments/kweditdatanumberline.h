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
    // "Separators" marks; the record holds them as this machine types them.
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Also the broken-scale choice and the two mark sizes; the reversal is cleared.
    void loadDefaults(bool creationFlag = false) override;
    void saveDefaults() override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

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
    // One unit's length when fixed, a length text.
    QString m_Scale = QStringLiteral("10mm");
    QString m_Entered[3];
    KwPen m_GraphPen[3];
    bool AllowBreakScale = false;
    int BreakType = 0;
    bool useCircles = true;
    bool showNegativeArrow = true;
    bool showPositiveArrow = true;
    // Base sizes of the interval arrow heads and bound circles: settings only.
    int ArrowSize = 10;
    int CircleSize = 5;
    bool reverseAxis = false;

private:
    friend class KwTabledEditData<KwEditDataNumberLine>;
    // Interval texts read from a form that kept them as typed, as this machine reads
    // them (KwLocaleSeparators::settledText).
    void settleIntervalTexts();
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, int generation);
};

extern template class KwTabledEditData<KwEditDataNumberLine>;
