#pragma once

#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>

class KwFileVersion;
class QDataStream;

// A position along a geometry description: d1 is the position (each shape defines its
// scale: 0..1 along a line, 0..1 anticlockwise round a circle), d2 a second value for the
// shapes that need one, ref says which part of the description is meant (an edge of a
// polygon), parameterstring a text kept with it.
class KwParameter : public KwFileBase
{
public:
    KwParameter();
    KwParameter(double value);
    KwParameter(const KwParameter &other);
    KwParameter &operator=(const KwParameter &other);

    // The values, named after their record keys.
    double d1() const { return m_d1; }
    void setD1(double value) { m_d1 = value; }
    double d2() const { return m_d2; }
    void setD2(double value) { m_d2 = value; }
    int ref() const { return m_ref; }
    void setRef(int value) { m_ref = value; }
    const QString &parameterstring() const { return m_parameterstring; }
    void setParameterstring(const QString &value) { m_parameterstring = value; }

    // Keys "d1", "d2", "ref", "parameterstring".
    void exchangeValues(KwRecord &record, int mode) override;

    // Current form: two doubles, qint32, QString.
    bool write(QDataStream &stream) const;
    // One reader per file generation (KwFileVersion); each refuses another one, reading
    // nothing. A reader that runs out of bytes returns false and keeps the old values.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    // The three readers in turn.
    bool readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion);

private:
    double m_d1 = 0.0;
    double m_d2 = 0.0;
    int m_ref = 0;
    QString m_parameterstring;
};
