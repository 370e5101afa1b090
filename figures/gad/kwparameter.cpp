/*
 * Moves a parameter's four values to and from keyed records and binary streams. The stream readers
 * decode into locals and assign once the whole block has arrived, so a failure leaves the object
 * unchanged, though the stream is not wound back.
 */
#include "figures/gad/kwparameter.h"

#include "figures/kwfigureslog.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>

KwParameter::KwParameter()
{
    setClassName(QStringLiteral("KwParameter"));
}

// Not explicit, so a plain double passed where a KwParameter is expected becomes one with that d1
// and the other values zero or empty.
KwParameter::KwParameter(double value) : KwParameter()
{
    m_d1 = value;
}

KwParameter::KwParameter(const KwParameter &other)
    : KwFileBase(other), m_d1(other.m_d1), m_d2(other.m_d2), m_ref(other.m_ref),
      m_parameterstring(other.m_parameterstring)
{
}

KwParameter &KwParameter::operator=(const KwParameter &other)
{
    // The record name stays the one this object was given.
    m_d1 = other.m_d1;
    m_d2 = other.m_d2;
    m_ref = other.m_ref;
    m_parameterstring = other.m_parameterstring;
    return *this;
}

void KwParameter::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeDouble(QStringLiteral("d1"), &m_d1, mode);
    record.exchangeDouble(QStringLiteral("d2"), &m_d2, mode);
    record.exchangeInt(QStringLiteral("ref"), &m_ref, mode);
    record.exchangeString(QStringLiteral("parameterstring"), &m_parameterstring, mode);
}

bool KwParameter::write(QDataStream &stream) const
{
    // Order and the qint32 width must match read(). The block carries no version of its own, so an
    // extra field would shift whatever is read after it.
    stream << m_d1 << m_d2 << qint32(m_ref) << m_parameterstring;
    return stream.status() == QDataStream::Ok;
}

bool KwParameter::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    double a = 0.0;
    double b = 0.0;
    qint32 r = 0;
    QString text;
    stream >> a >> b >> r >> text;
    // QDataStream keeps its first error, so one check covers the four reads.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_d1 = a;
    m_d2 = b;
    m_ref = r;
    m_parameterstring = text;
    return true;
}

bool KwParameter::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    double a = 0.0;
    double b = 0.0;
    qint32 r = 0;
    QString text;
    if (!readRawDouble(stream, a) || !readRawDouble(stream, b) || !readRawInt32(stream, r)
        || !readLegacyString(stream, text))
        return false;
    qCDebug(kwFiguresLog) << "ParameterString" << text;
    m_d1 = a;
    m_d2 = b;
    m_ref = r;
    m_parameterstring = text;
    return true;
}

bool KwParameter::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    double a = 0.0;
    double b = 0.0;
    qint32 r = 0;
    if (!readRawDouble(stream, a) || !readRawDouble(stream, b) || !readRawInt32(stream, r))
        return false;
    // This generation stores no text, so parameterstring keeps what it held before the call.
    m_d1 = a;
    m_d2 = b;
    m_ref = r;
    return true;
}

bool KwParameter::readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // If a generation 4 block is cut short in readVersion4, readVersion3 is still called, but it
    // refuses on the generation and does not read on from the middle.
    return read(stream, fileVersion) || readVersion4(stream, fileVersion)
           || readVersion3(stream, fileVersion);
}
