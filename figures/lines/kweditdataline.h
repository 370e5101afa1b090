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

    QColor FontColor = QColor(Qt::black);
    bool Angled = true;
    // 0 plain text, 1 equation, 2 automatic.
    int EquationMode = 2;
    QFont Font;
    QString Info;
    bool ShowMeasurement = false;
    bool ClearBackground = false;
    bool WithUnits = false;
    // Along the line, 0 at the first end and 1 at the second.
    double TextHorizontal = 0.5;
    double Mid_Pos = 0.5;
    // Across the line, in text heights.
    double TextVertical = 0.5;
    int Mid = 0;
    int Start = 0;
    int Stop = 0;
    // Which side of the line a positive TextVertical is on: 1 or -1.
    int TextSide = 1;
    // The ends are exchanged for drawing.
    bool Reverse = false;
    int DecimalPlaces = 2;
    // Drawn at twice these sizes.
    quint8 Mid_Size = 10;
    quint8 Start_Size = 10;
    quint8 Stop_Size = 10;
    qint16 Version = recordVersion;

private:
    bool readLegacyLayout(QDataStream &stream);
    // The stream leaves out the marks that are 0 and the label fields of a line without
    // a label (in version 3 on, without Angled; in version 4 on, without Reverse): what
    // flags leave out becomes that, not what the line read into held.
    void leaveOutAbsent(qint16 flags, int version);
    // Version 1 stored the mark styles 10 higher.
    void lowerVersionOneMarks();
};
