#pragma once

#include "shell/undo/kwundorec.h"

#include <QtCore/QString>

#include <memory>

// Undo of a figure edit for the families whose figures copy themselves by assign(): the
// record holds a default-made figure of class T filled by assign. Undo and redo are one
// exchange through a temporary, so the stack may call either in both directions. The
// live figure is not owned and must outlive the record.
template <typename T>
class KwAssignUndoEdit : public KwUndoRec
{
public:
    explicit KwAssignUndoEdit(T *live) : m_copy(std::make_unique<T>()), m_live(live)
    {
        m_copy->assign(*live);
    }

    void describe(QString &text) const override
    {
        text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(m_live)));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }
    // The stored copy becomes figure's state.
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
        m_live->m_NeedUpdate = true;
        m_live->setChanged(true);
        m_live->UpdateGeometryInfo();
        m_copy->assign(current);
    }

    std::unique_ptr<T> m_copy;
    T *m_live;
};
