#pragma once

#include "graph/overlays/kwgraphoverlaylist.h"

#include "shell/undo/kwundoedit.h"
#include "shell/undo/kwundorec.h"

#include <memory>
#include <type_traits>

// Undo of the overlay lists. Every record holds the list through its handle and names
// the overlay by address, counted in with the list (retain), so the overlay lives as
// long as the record while the list lives. A list that goes deletes its overlays, so a
// record that outlives its list answers no list and no overlay, and does nothing.
class KwUndoOverlayRecord : public KwUndoRec
{
public:
    KwUndoOverlayRecord(KwGraphOverlayList *list, KwGraphOverlay *overlay);
    ~KwUndoOverlayRecord() override;
    KwUndoOverlayRecord(const KwUndoOverlayRecord &) = delete;
    KwUndoOverlayRecord &operator=(const KwUndoOverlayRecord &) = delete;

    KwGraphOverlayList *list() const { return m_list ? m_list->list : nullptr; }
    KwGraphOverlay *overlay() const { return list() ? m_overlay : nullptr; }

protected:
    void takeOut();
    void restore();

private:
    std::shared_ptr<KwGraphOverlayListHandle> m_list;
    KwGraphOverlay *m_overlay;
};

// An overlay appended to its list: undo takes it out into the removed ones, redo puts it
// back as the last one.
template <typename T, typename List>
class KwUndoCreate : public KwUndoOverlayRecord
{
    static_assert(std::is_base_of<KwGraphOverlay, T>::value
                      && std::is_base_of<KwGraphOverlayList, List>::value,
                  "overlay records only");

public:
    KwUndoCreate(List *list, T *overlay) : KwUndoOverlayRecord(list, overlay) {}
    void describe(QString &text) const override
    {
        text += QStringLiteral("UndoCreate %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(overlay())));
    }
    void undo() override { takeOut(); }
    void redo() override { restore(); }
};

// An overlay taken out by deleteSelected: undo brings it back as the last one, redo
// takes it out again.
template <typename T, typename List>
class KwUndoDelete;

template <>
class KwUndoDelete<KwGraphOverlay, KwGraphOverlayList> : public KwUndoOverlayRecord
{
public:
    KwUndoDelete(KwGraphOverlayList *list, KwGraphOverlay *overlay)
        : KwUndoOverlayRecord(list, overlay)
    {
    }
    void undo() override { restore(); }
    void redo() override { takeOut(); }
};

// An edit of one overlay: a copy of the overlay as it was, made and exchanged through
// the kind's assign (overlays are not copyable). The overlay is reached only while its
// list holds it.
template <typename T>
class KwUndoEdit<T, std::enable_if_t<std::is_base_of<KwGraphOverlay, T>::value>>
    : public KwUndoOverlayRecord
{
public:
    explicit KwUndoEdit(T *live) : KwUndoOverlayRecord(live ? live->owner() : nullptr, live)
    {
        if (live)
            m_copy.assign(*live);
    }
    void describe(QString &text) const override
    {
        text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(overlay())));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    // Nothing once the list is gone.
    T *live() const { return static_cast<T *>(overlay()); }
    const T &copy() const { return m_copy; }
    // The held copy becomes a copy of source.
    void takeCopy(const T &source) { m_copy.assign(source); }

private:
    void exchange()
    {
        T *target = live();
        if (!target)
            return;
        T current;
        current.assign(*target);
        target->assign(m_copy);
        m_copy.assign(current);
    }

    T m_copy;
};
