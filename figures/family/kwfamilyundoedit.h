#pragma once

#include "figures/framework/kwfigurekey.h"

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
// assign(const T &) that copies everything undo must restore. The live figure is named
// by its key: a record whose figure was released (its document went) does nothing.
template <typename T>
class KwFamilyUndoEdit : public KwUndoRec
{
public:
    explicit KwFamilyUndoEdit(T *live) : m_copy(std::make_unique<T>()), m_live(live)
    {
        if (live)
            m_copy->assign(*live);
    }

    void describe(QString &text) const override
    {
        text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(live())));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    // Takes a new stored copy from figure.
    void recapture(const T &figure) { m_copy->assign(figure); }

    T *live() const { return dynamic_cast<T *>(m_live.figure()); }
    const T &copy() const { return *m_copy; }

private:
    void exchange()
    {
        T *figure = live();
        if (!figure)
            return;
        T current;
        current.assign(*figure);
        // The live figure keeps the source it was really copied from.
        auto *source = figure->copySource();
        figure->assign(*m_copy);
        figure->setCopySource(source);
        m_copy->assign(current);
        figure->setNeedUpdate(true);
        figure->setChanged(true);
        figure->UpdateGeometryInfo();
    }

    std::unique_ptr<T> m_copy;
    KwFigureKey m_live;
};
