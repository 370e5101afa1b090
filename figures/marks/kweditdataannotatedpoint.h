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

    // "m_CentreMark", "m_Size": the point-mark style (KwPointMark1) and size.
    int centreMark() const { return m_CentreMark; }
    void setCentreMark(int mark) { m_CentreMark = mark; }
    int size() const { return m_Size; }
    void setSize(int size) { m_Size = size; }
    // "m_Text", "m_FontColor" (and "m_Font", font()): the label.
    const QString &text() const { return m_Text; }
    void setText(const QString &text) { m_Text = text; }
    QColor fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &color) { m_FontColor = color; }
    // "m_mode": 0 plain text, 1 equation, 2 text with detected equations; also the label
    // flag the page hands on to the next automatic label.
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    // Set for factory type 69; copied, never saved.
    bool isPlainPoint() const { return m_PlainPoint; }
    void setPlainPoint(bool plain) { m_PlainPoint = plain; }

private:
    int m_CentreMark = 2;
    int m_Size = 5;
    QString m_Text;
    QFont m_Font = QFont(QStringLiteral("Times New Roman"), 16);
    QColor m_FontColor = QColor(Qt::black);
    int m_mode = 0;
    bool m_PlainPoint = false;

    bool readLegacyFields(QDataStream &stream, int sizeDivisor, bool formattedModes);
};
