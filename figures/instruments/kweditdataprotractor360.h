#pragma once

#include "figures/framework/kweditdata.h"

// The style record of the 360-degree protractor: the direction its numbers run. Settings
// group "Protractor360", key "AntiClockWise" (a boolean, true when missing, written as 0
// or 1).
class KwEditDataProtractor360 : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 4;

    KwEditDataProtractor360();

    // Pen, brush, thickness text and the direction (not the lock).
    void assign(const KwEditDataProtractor360 &other);

    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;

    // "m_AntiClockwise": 1, the numbers run anticlockwise; 0, clockwise.
    qint16 antiClockwise() const { return m_AntiClockwise; }
    void setAntiClockwise(qint16 antiClockwise) { m_AntiClockwise = antiClockwise; }

private:
    qint16 m_AntiClockwise = 1;
};
