#include "foundation/record/kwfileversion.h"

int KwFileVersion::generation = 7;
quint8 KwFileVersion::major = 7;
quint8 KwFileVersion::minor = 2;
quint8 KwFileVersion::third = 3;
bool KwFileVersion::currentFormat = true;

bool KwFileVersion::isNewerThan(int a, int b, int c)
{
    if (major != a)
        return major > a;
    if (minor != b)
        return minor > b;
    return third > c;
}

KwFileVersion::Scope::Scope(int generation)
    : Scope(generation, generation >= 5)
{
}

KwFileVersion::Scope::Scope(int generation, bool currentFormat)
    : m_generation(KwFileVersion::generation), m_major(KwFileVersion::major),
      m_minor(KwFileVersion::minor), m_third(KwFileVersion::third),
      m_currentFormat(KwFileVersion::currentFormat)
{
    KwFileVersion::generation = generation;
    KwFileVersion::currentFormat = currentFormat;
}

KwFileVersion::Scope::~Scope()
{
    KwFileVersion::generation = m_generation;
    KwFileVersion::major = m_major;
    KwFileVersion::minor = m_minor;
    KwFileVersion::third = m_third;
    KwFileVersion::currentFormat = m_currentFormat;
}
