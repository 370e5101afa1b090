/*
 * Copies the attachment of a control point and carries it to and from two stored forms: a keyed
 * record and a compact comma text. The text has no keys, so toText and fromText depend on the same
 * order of sixteen parts, and a field moved in one has to move in the other. Whole numbers come
 * back through intPart, which bounds them, while the parameter's two values get as many decimals
 * as they need. The cached figure pointers are copied between objects but go into neither stored
 * form.
 */
#include "figures/gad/gaddependency.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QStringList>

#include <cmath>
#include <limits>

namespace {

// The comma form splits at ",", so a value is written in the stored form.
QString partText(double value, int decimals = -1)
{
    return numberToStoredText(value, decimals);
}

// A parameter with as many decimals as it takes to read back as the same number (six
// when they do, as most parameters need): a dependent point is placed again from its
// parameter when the drawing is opened, so a parameter cut short would move it.
QString parameterText(double value)
{
    // The first try uses the default number of decimals. If no count up to 20 reads back equal,
    // the 20-decimal text stands; a value that is not finite skips the loop and keeps the default
    // text.
    QString text = partText(value);
    for (int decimals = 7; decimals <= 20 && std::isfinite(value); ++decimals) {
        if (textToNumber(text, false) == value)
            break;
        text = partText(value, decimals);
    }
    return text;
}

// Reads a whole number from stored text without leaving the int range. NaN gives 0, values beyond
// either end give that end, and a fraction is cut towards zero, so 3.9 becomes 3 and -3.9 becomes
// -3.
int intPart(const QString &text)
{
    const double value = textToNumber(text, false);
    if (std::isnan(value))
        return 0;
    // Both limits are tested before the cast, because converting an out-of-range double to int is
    // undefined in C++.
    if (value <= -2147483648.0)
        return std::numeric_limits<int>::min();
    if (value >= 2147483647.0)
        return std::numeric_limits<int>::max();
    return int(value);
}

} // namespace

GADDependency::GADDependency()
{
    setClassName(QStringLiteral("GADDependency"));
}

// Every snap candidate copies one: the fields are taken directly, while the record
// names stay those of a new record, as operator= leaves them.
GADDependency::GADDependency(const GADDependency &other)
    : m_Level(other.m_Level), m_ParentID1(other.m_ParentID1), m_ParentID2(other.m_ParentID2),
      m_ParentID3(other.m_ParentID3), m_grNum1(other.m_grNum1), m_grNum2(other.m_grNum2),
      m_grNum3(other.m_grNum3), m_ChildID(other.m_ChildID), m_ChildCP(other.m_ChildCP),
      m_PointID(other.m_PointID), m_Quadrant(other.m_Quadrant), m_ParentNum(other.m_ParentNum),
      m_Parent1(other.m_Parent1), m_Parent2(other.m_Parent2), m_Parent3(other.m_Parent3),
      m_Child(other.m_Child)
{
    setClassName(QStringLiteral("GADDependency"));
    // Assigned as in operator=, so both ways of copying treat the parameter alike.
    m_Parameter = other.m_Parameter;
}

// The base class is not assigned, so the target keeps its own record names. A new field has to be
// added here and in the copy constructor, or copies lose it.
GADDependency &GADDependency::operator=(const GADDependency &other)
{
    m_Level = other.m_Level;
    m_ParentID1 = other.m_ParentID1;
    m_ParentID2 = other.m_ParentID2;
    m_ParentID3 = other.m_ParentID3;
    m_grNum1 = other.m_grNum1;
    m_grNum2 = other.m_grNum2;
    m_grNum3 = other.m_grNum3;
    m_ChildID = other.m_ChildID;
    m_ChildCP = other.m_ChildCP;
    m_PointID = other.m_PointID;
    m_Quadrant = other.m_Quadrant;
    m_Parameter = other.m_Parameter;
    m_ParentNum = other.m_ParentNum;
    m_Parent1 = other.m_Parent1;
    m_Parent2 = other.m_Parent2;
    m_Parent3 = other.m_Parent3;
    m_Child = other.m_Child;
    return *this;
}

void GADDependency::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_ParentID1"), &m_ParentID1, mode);
    record.exchangeInt(QStringLiteral("m_ParentID2"), &m_ParentID2, mode);
    record.exchangeInt(QStringLiteral("m_ParentID3"), &m_ParentID3, mode);
    record.exchangeInt(QStringLiteral("m_grNum1"), &m_grNum1, mode);
    record.exchangeInt(QStringLiteral("m_grNum2"), &m_grNum2, mode);
    record.exchangeInt(QStringLiteral("m_grNum3"), &m_grNum3, mode);
    record.exchangeInt(QStringLiteral("m_ChildID"), &m_ChildID, mode);
    record.exchangeInt(QStringLiteral("m_ChildCP"), &m_ChildCP, mode);
    record.exchangeInt(QStringLiteral("m_PointID"), &m_PointID, mode);
    record.exchangeInt(QStringLiteral("m_Quadrant"), &m_Quadrant, mode);
    record.exchangeInt(QStringLiteral("m_ParentNum"), &m_ParentNum, mode);
    record.exchangeInt(QStringLiteral("m_Level"), &m_Level, mode);
    // The nested record's name is set before each exchange, whatever name the parameter object had
    // until then.
    m_Parameter.setClassName(QStringLiteral("m_Parameter"));
    exchangeObject(record, QStringLiteral("m_Parameter"), m_Parameter, mode);
}

QString GADDependency::toText() const
{
    QString text = partText(m_Level);
    // The level alone tells fromText that nothing else follows, so the other fields of such a
    // point are not written.
    if (m_Level == 0)
        return text;
    // The order is part of the format: these eleven values become parts 1 to 11, after the level
    // at part 0.
    const int fields[] = {m_ParentID1, m_ParentID2, m_ParentID3, m_grNum1, m_grNum2, m_grNum3,
                          m_ChildID, m_ChildCP, m_PointID, m_Quadrant, m_ParentNum};
    for (int value : fields)
        text += QLatin1Char(',') + partText(value);
    text += QLatin1Char(',') + parameterText(m_Parameter.d1());
    text += QLatin1Char(',') + parameterText(m_Parameter.d2());
    text += QLatin1Char(',') + partText(m_Parameter.ref());
    text += QLatin1Char(',') + m_Parameter.parameterstring();
    return text;
}

void GADDependency::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Splitting an empty text still yields one empty part, so index 0 exists for any input.
    m_Level = intPart(parts.at(0));
    // After a short text the remaining fields keep what the object held before the call; they are
    // not reset.
    if (parts.size() < 16)
        return;
    int *fields[] = {&m_ParentID1, &m_ParentID2, &m_ParentID3, &m_grNum1, &m_grNum2, &m_grNum3,
                     &m_ChildID, &m_ChildCP, &m_PointID, &m_Quadrant, &m_ParentNum};
    // Field i sits at part i + 1, so the last one, m_ParentNum, is read from part 11 and the
    // parameter starts at part 12.
    for (int i = 0; i < 11; ++i)
        *fields[i] = intPart(parts.at(i + 1));
    m_Parameter.setD1(textToNumber(parts.at(12), false));
    m_Parameter.setD2(textToNumber(parts.at(13), false));
    m_Parameter.setRef(intPart(parts.at(14)));
    m_Parameter.setParameterstring(parts.at(15));
}
