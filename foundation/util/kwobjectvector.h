#pragma once

#include <QtCore/QVector>

// A list of objects in paint order together with a store of removed ones (so that undo
// can put them back). The list refers to its objects and never deletes them: figures
// belong to their registry, and other holders delete their own.
template <typename T>
class KwObjectVector
{
public:
    KwObjectVector() = default;
    KwObjectVector(const KwObjectVector &) = default;
    KwObjectVector &operator=(const KwObjectVector &) = default;
    virtual ~KwObjectVector() = default;

    virtual T *at(int index) const { return m_items.at(index); }
    // Nothing when index is not below the size.
    virtual void set(unsigned index, T *item)
    {
        if (index < unsigned(m_items.size()))
            m_items[int(index)] = item;
    }
    // Both return the new size - 1.
    virtual int append(T *item)
    {
        m_items.append(item);
        return m_items.size() - 1;
    }
    virtual int prepend(T *item)
    {
        m_items.prepend(item);
        return m_items.size() - 1;
    }
    // Empties the items and the store.
    virtual void clear()
    {
        m_items.clear();
        m_removed.clear();
    }

    // Empties the items only; the store stays.
    void clearItems() { m_items.clear(); }

    int size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    int indexOf(const T *item) const { return m_items.indexOf(const_cast<T *>(item)); }
    void erase(int index) { m_items.remove(index); }
    void insert(int index, T *item) { m_items.insert(index, item); }
    // Moves the item into the store, keeping the order of the others.
    void remove(T *item)
    {
        const int index = indexOf(item);
        if (index < 0)
            return;
        m_items.remove(index);
        m_removed.append(item);
    }
    // Moves the item back from the store to the end of the items. Undo restores the last
    // removed first: looked for from the end.
    void restore(T *item)
    {
        const int index = m_removed.lastIndexOf(item);
        if (index >= 0)
            m_removed.remove(index);
        m_items.append(item);
    }

    const QVector<T *> &items() const { return m_items; }
    const QVector<T *> &removedItems() const { return m_removed; }
    // Forgets item among the removed ones without deleting it (its owner deletes it).
    void forgetRemoved(T *item) { m_removed.removeAll(item); }

    typename QVector<T *>::const_iterator begin() const { return m_items.begin(); }
    typename QVector<T *>::const_iterator end() const { return m_items.end(); }

protected:
    // The store as a list that keeps its own kind of objects fills it.
    QVector<T *> &removedStore() { return m_removed; }

private:
    QVector<T *> m_items;
    QVector<T *> m_removed;
};
