#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

// A pointer to a part of an object that a QObject owns (a text box's equation options),
// lent to a holder that may outlive it (the window's text editor panel): it reads null
// once the owner is destroyed, so the holder never reaches what went with its owner.
template <typename T>
class KwLentPointer
{
public:
    KwLentPointer() = default;
    // Without an owner nothing is lent.
    KwLentPointer(T *value, const QObject *owner) : m_owner(owner), m_value(owner ? value : nullptr) {}

    T *get() const { return m_owner ? m_value : nullptr; }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const QObject *owner() const { return m_owner.data(); }

private:
    QPointer<const QObject> m_owner;
    T *m_value = nullptr;
};
