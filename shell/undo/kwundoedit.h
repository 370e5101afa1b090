#pragma once

#include "shell/undo/kwundorec.h"

#include <QtCore/QString>

// Undo of an edit by a full copy of the edited object: undo and redo both exchange the
// copy with the live object, so repeated undo and redo alternate between the two
// states. T must be copyable; classes that are not (figures) specialise the template,
// a whole kind of classes at once through the second parameter (a partial
// specialisation on a condition of T).
template <typename T, typename = void>
class KwUndoEdit : public KwUndoRec
{
public:
    explicit KwUndoEdit(T *live) : m_copy(*live), m_live(live) {}

    void describe(QString &text) const override
    {
        text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(m_live)));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    T *live() const { return m_live; }
    const T &copy() const { return m_copy; }
    // Replaces the held copy by a new one taken from source.
    void takeCopy(const T &source) { m_copy = source; }

private:
    void exchange()
    {
        if (!m_live)
            return;
        T current = *m_live;
        *m_live = m_copy;
        m_copy = current;
    }

    T m_copy;
    T *m_live;
};
