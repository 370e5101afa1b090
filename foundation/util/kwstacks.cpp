/*
 * Both stacks raise the count before writing and lower it after reading, so the entries fill slots
 * 1 to count and popping an empty stack changes nothing.
 */
#include "foundation/util/kwstacks.h"

#include <QtCore/QtGlobal>

void KwIntStack::push(int value)
{
    // The last valid index is 199, so 199 entries fit and the next push is refused.
    if (m_count >= capacity - 1) {
        qWarning("KwIntStack::push: stack full at %d entries", m_count);
        return;
    }
    m_entries[++m_count] = value;
}

int KwIntStack::pop()
{
    if (m_count <= 0)
        return 0;
    return m_entries[m_count--];
}

int KwOperandStack::push(double value)
{
    if (m_count >= capacity - 1) {
        qWarning("KwOperandStack::push: stack full at %d entries", m_count);
        return -1;
    }
    const int before = m_count;
    Slot &s = m_slots[++m_count];
    s.setKind(numberKind);
    s.setNumber(value);
    return 3 * before;
}

double KwOperandStack::pop()
{
    if (m_count <= 0)
        return 0.0;
    return m_slots[m_count--].number();
}
