#pragma once

#include <QtCore/QString>

// Fixed stacks of the expression evaluators. Entries live in slots 1..capacity-1 (slot 0
// is never used), so an empty stack has count 0 and the top entry is at slot count.
// A push onto a full stack is refused instead of writing past the slots.

class KwIntStack
{
public:
    static constexpr int capacity = 200;

    void push(int value);
    // The top entry, or 0 when the stack is empty (the evaluators rely on that 0 as the
    // floor of their operator stacks).
    int pop();
    int count() const { return m_count; }
    void clear() { m_count = 0; }

private:
    int m_count = 0;
    int m_entries[capacity] = {};
};

class KwOperandStack
{
public:
    static constexpr int capacity = 200;
    // Kind of a slot that holds a number.
    static constexpr int numberKind = -1;

    class Slot
    {
    public:
        int kind() const { return m_kind; }
        void setKind(int value) { m_kind = value; }
        double number() const { return m_number; }
        void setNumber(double value) { m_number = value; }
        const QString &text() const { return m_text; }
        void setText(const QString &value) { m_text = value; }

    private:
        int m_kind = 0;
        double m_number = 0.0;
        QString m_text;
    };

    // Stores the number with kind numberKind and returns 3 times the count before the
    // push; -1 when the stack is full (nothing stored).
    int push(double value);
    // The top number, or 0 when the stack is empty.
    double pop();
    int count() const { return m_count; }
    void clear() { m_count = 0; }
    // Slot 1..count; slot 0 is the unused first slot.
    const Slot &slot(int index) const { return m_slots[index]; }

private:
    int m_count = 0;
    Slot m_slots[capacity];
};
