#include "graph/constants/kwconstantset.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstant.h"

namespace {

const char *const constantNames[KwConstantSet::ConstantCount] = {"a", "b", "c", "d", "m", "k", "v"};

// Only a to m are kept in the record; k and v are not saved.
constexpr int savedConstantCount = 5;

} // namespace

KwConstantSet::KwConstantSet(QObject *parent)
    : QObject(parent)
{
    setClassName(QStringLiteral("KwConstantSet"));
    for (int i = 0; i < ConstantCount; ++i) {
        m_constants[i] = new KwConstant(this);
        m_constants[i]->setLabel(QLatin1String(constantNames[i]));
    }
    // v turns solids of revolution, in steps of 10 degrees up to a full turn.
    m_constants[6]->setValue(QStringLiteral("36"));
    m_constants[6]->setSavedValue(QStringLiteral("36"));
}

KwConstantSet::~KwConstantSet()
{
    for (KwConstant *c : m_constants)
        delete c;
}

void KwConstantSet::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("currentAnimateInc"), &m_currentAnimateInc, mode);
    record.exchangeBool(QStringLiteral("currentAnimateReverse"), &m_currentAnimateReverse, mode);
    record.exchangeDouble(QStringLiteral("FamilyFactor"), &m_familyFactor, mode);
    record.exchangeInt(QStringLiteral("AnimateSpeed"), &m_animateSpeed, mode);
    record.exchangeInt(QStringLiteral("NumberOfSteps"), &m_numberOfSteps, mode);
    record.exchangeBool(QStringLiteral("Reverse"), &m_reverse, mode);
    record.exchangeBool(QStringLiteral("GradeCurves"), &m_gradeCurves, mode);
    record.exchangeInt(QStringLiteral("DrawFamilyConstant"), &m_drawFamilyConstant, mode);
    record.exchangeString(QStringLiteral("_currentlyAnimated"), &m_currentlyAnimated, mode);
    for (int i = 0; i < savedConstantCount; ++i) {
        exchangeObject(record, QStringLiteral("constant[%1]").arg(i), *m_constants[i], mode);
    }
}

KwConstant *KwConstantSet::constant(int index) const
{
    if (index < 0 || index >= ConstantCount)
        return nullptr;
    return m_constants[index];
}

KwConstant *KwConstantSet::constant(const QString &name) const
{
    for (int i = 0; i < ConstantCount; ++i) {
        if (name == QLatin1String(constantNames[i]))
            return m_constants[i];
    }
    return nullptr;
}

KwConstant *KwConstantSet::letterConstant(QChar letter) const
{
    for (int i = 0; i < savedConstantCount; ++i) {
        if (letter == QLatin1Char(constantNames[i][0]))
            return m_constants[i];
    }
    return nullptr;
}

bool KwConstantSet::hasConstant(QChar letter) const
{
    return letterConstant(letter) != nullptr;
}

double KwConstantSet::constantValue(QChar letter) const
{
    const KwConstant *c = letterConstant(letter);
    return c ? c->numericValue() : 0.0;
}

bool KwConstantSet::takeReplaceFlag(QChar letter)
{
    KwConstant *c = letterConstant(letter);
    if (!c)
        return false;
    const bool was = c->replaceFlag();
    c->setReplaceFlag(true);
    return was;
}
