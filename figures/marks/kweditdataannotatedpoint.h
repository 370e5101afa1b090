#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

// The style record of the marked point: its point mark and its label, with the
// defaults in settings group "Point".
class KwEditDataAnnotatedPoint : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 3;

    KwEditDataAnnotatedPoint();

    // Pen, brush, thickness text and every field of the marked point.
    void assign(const KwEditDataAnnotatedPoint &other);

    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The old files: sizes in fifths (version 4) or tenths (version 3), the label as a
    // counted string that may hold old formatted text (RTF), then the old font.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void exchangeValues(KwRecord &record, int mode) override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    // Point-mark style (KwPointMark1) and size.
    int m_CentreMark = 2;
    int m_Size = 5;
    QString m_Text;
    QFont m_Font = QFont(QStringLiteral("Times New Roman"), 16);
    QColor m_FontColor = QColor(Qt::black);
    // 0 plain text, 1 equation, 2 text with detected equations; also the label flag the
    // page hands on to the next automatic label.
    int m_mode = 0;
    // Set for factory type 69; copied, never saved.
    bool m_PlainPoint = false;

private:
    bool readLegacyFields(QDataStream &stream, int sizeDivisor, bool formattedModes);
};
