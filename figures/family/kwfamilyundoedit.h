#pragma once

#include "shell/undo/kwundorec.h"

#include <QtCore/QString>

#include <memory>

// The undo record of a figure family: a complete figure of class T, made with T's
// default constructor and filled by T::assign, exchanged with the live figure on undo
// and on redo alike. A family built on KwFamilyFigure (kwfamilyfigure.h) has it as
// KwUndoEdit<T>; a figure class outside that frame names it by specialising the shell's
// template on this body.
//
// T needs a default constructor, a destructor that frees its own style record and an
// assign(const T &) that copies everything undo must restore. The live figure is not
// owned: it must still exist whenever the record is used.
template <typename T>
class KwFamilyUndoEdit : public KwUndoRec
{
public:
    explicit KwFamilyUndoEdit(T *live) : m_copy(std::make_unique<T>()), m_live(live)
    {
        if (m_live)
            m_copy->assign(*m_live);
    }

    void describe(QString &text) const override
    {
        text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(m_live)));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    // Takes a new stored copy from figure.
    void recapture(const T &figure) { m_copy->assign(figure); }

    T *live() const { return m_live; }
    const T &copy() const { return *m_copy; }

private:
    void exchange()
    {
        if (!m_live)
            return;
        T current;
        current.assign(*m_live);
        // The live figure keeps the source it was really copied from.
        auto *source = m_live->m_CopySource;
        m_live->assign(*m_copy);
        m_live->m_CopySource = source;
        m_copy->assign(current);
        m_live->m_NeedUpdate = true;
        m_live->setChanged(true);
        m_live->UpdateGeometryInfo();
    }

    std::unique_ptr<T> m_copy;
    T *m_live;
};
