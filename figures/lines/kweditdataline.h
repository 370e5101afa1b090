#pragma once

#include "figures/framework/kweditdata.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

// The style record of every line figure: the three marks (start, stop and one along the
// line), the label and its placement, and the measurement options. The constructor's
// values and the "Line" settings defaults differ for Angled, EquationMode and Stop.
class KwEditDataLine : public KwEditData
{
public:
    // Written by write; version 1 stored the mark styles 10 higher, 2 added the label
    // placement, 3 Angled, 4 Reverse.
    static constexpr qint16 recordVersion = 4;

    KwEditDataLine();

    // Every field; of the base part the pen, brush and thickness, not the lock.
    void assign(const KwEditDataLine &other);

    // Group "Line"; the marks, the label text and the measurement switch only when full.
    void loadDefaults(bool full) override;
    void saveDefaults() override;

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Both old generations share one raw layout.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base part, then "hasArrow", "hasInfo", "arrows", "info".
    void exchangeValues(KwRecord &record, int mode) override;

    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    // Bits 0 to 3 of the stream: start, stop and middle mark present, label fields present.
    qint16 streamFlags() const;

    const QColor &fontColor() const { return m_FontColor; }
    void setFontColor(const QColor &value) { m_FontColor = value; }
    bool angled() const { return m_Angled; }
    void setAngled(bool value) { m_Angled = value; }
    // 0 plain text, 1 equation, 2 automatic.
    int equationMode() const { return m_EquationMode; }
    void setEquationMode(int value) { m_EquationMode = value; }
    const QString &info() const { return m_Info; }
    void setInfo(const QString &value) { m_Info = value; }
    bool showMeasurement() const { return m_ShowMeasurement; }
    void setShowMeasurement(bool value) { m_ShowMeasurement = value; }
    bool clearBackground() const { return m_ClearBackground; }
    void setClearBackground(bool value) { m_ClearBackground = value; }
    bool withUnits() const { return m_WithUnits; }
    void setWithUnits(bool value) { m_WithUnits = value; }
    // Along the line, 0 at the first end and 1 at the second.
    double textHorizontal() const { return m_TextHorizontal; }
    void setTextHorizontal(double value) { m_TextHorizontal = value; }
    double midPos() const { return m_Mid_Pos; }
    void setMidPos(double value) { m_Mid_Pos = value; }
    // Across the line, in text heights.
    double textVertical() const { return m_TextVertical; }
    void setTextVertical(double value) { m_TextVertical = value; }
    int mid() const { return m_Mid; }
    void setMid(int value) { m_Mid = value; }
    int start() const { return m_Start; }
    void setStart(int value) { m_Start = value; }
    int stop() const { return m_Stop; }
    void setStop(int value) { m_Stop = value; }
    // Which side of the line a positive TextVertical is on: 1 or -1.
    int textSide() const { return m_TextSide; }
    void setTextSide(int value) { m_TextSide = value; }
    // The ends are exchanged for drawing.
    bool reverse() const { return m_Reverse; }
    void setReverse(bool value) { m_Reverse = value; }
    int decimalPlaces() const { return m_DecimalPlaces; }
    void setDecimalPlaces(int value) { m_DecimalPlaces = value; }
    // Drawn at twice these sizes.
    quint8 midSize() const { return m_Mid_Size; }
    void setMidSize(quint8 value) { m_Mid_Size = value; }
    quint8 startSize() const { return m_Start_Size; }
    void setStartSize(quint8 value) { m_Start_Size = value; }
    quint8 stopSize() const { return m_Stop_Size; }
    void setStopSize(quint8 value) { m_Stop_Size = value; }
    qint16 version() const { return m_Version; }
    void setVersion(qint16 value) { m_Version = value; }

private:
    QColor m_FontColor = QColor(Qt::black);
    bool m_Angled = true;
    int m_EquationMode = 2;
    QFont m_Font;
    QString m_Info;
    bool m_ShowMeasurement = false;
    bool m_ClearBackground = false;
    bool m_WithUnits = false;
    double m_TextHorizontal = 0.5;
    double m_Mid_Pos = 0.5;
    double m_TextVertical = 0.5;
    int m_Mid = 0;
    int m_Start = 0;
    int m_Stop = 0;
    int m_TextSide = 1;
    bool m_Reverse = false;
    int m_DecimalPlaces = 2;
    quint8 m_Mid_Size = 10;
    quint8 m_Start_Size = 10;
    quint8 m_Stop_Size = 10;
    qint16 m_Version = recordVersion;

    bool readLegacyLayout(QDataStream &stream);
    // The stream leaves out the marks that are 0 and the label fields of a line without
    // a label (in version 3 on, without Angled; in version 4 on, without Reverse): what
    // flags leave out becomes that, not what the line read into held.
    void leaveOutAbsent(qint16 flags, int version);
    // Version 1 stored the mark styles 10 higher.
    void lowerVersionOneMarks();
};
