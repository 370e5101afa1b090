#pragma once

#include "foundation/record/kwrecord.h"

#include <QtCore/QString>

#include <utility>

// Base of every savable record. exchangeValues() both writes and reads all of the
// object's values through a KwRecord, one accessor per value, always in the same order:
// compact text is read back by registering the keys again (mode 4) before parsing, so
// the sequence of keys without "~" an override stores must not depend on the object's
// state.
class KwFileBase
{
public:
    KwFileBase() = default;
    KwFileBase(const KwFileBase &) = default;
    KwFileBase &operator=(const KwFileBase &) = default;
    virtual ~KwFileBase();

    virtual void exchangeValues(KwRecord &record, int mode) = 0;

    static bool isReadMode(int mode) { return KwRecord::isReadMode(mode); }

    QString className() const { return m_className; }
    void setClassName(const QString &name) { m_className = name; }
    // Whether both hold the very same class name text (not merely an equal one).
    bool sharesClassNameWith(const KwFileBase &other) const
    {
        return m_className.isSharedWith(other.m_className);
    }

    // Record text in mode 0 (verbose) or 1 (compact).
    QString toRecordText(int mode);
    // Registers the keys, parses, reads back; keys missing from the text keep the
    // object's value after one trip through its text form.
    void fromRecordText(const QString &text);

    // A member that is itself a KwFileBase, nested as its own record text under key;
    // reading a text that lacks the key leaves the member as it is.
    static void exchangeObject(KwRecord &record, const QString &key, KwFileBase &member, int mode);

    // The mark of a record whose texts are in the stored form of KwLocaleSeparators: the
    // key "Separators" with the value ".,", written in every write mode after the keys
    // it marks (readers of older versions skip it as an unknown key). Reading, true when
    // the text held the mark; a record without it kept its texts as typed.
    static bool exchangeSeparatorsMark(KwRecord &record, int mode);

    // A list of sub-objects: its count under countKey, then one nested record per item
    // under "~<index>", each item's class name set to that same text. Reading empties
    // the list (clear() must destroy the items, as for a vector of unique pointers) and
    // makes the items anew with makeItem(), which returns what the list holds.
    template <typename List, typename MakeItem>
    static void exchangeList(KwRecord &record, const QString &countKey, List &list,
                             MakeItem makeItem, int mode)
    {
        int count = int(list.size());
        record.exchangeInt(countKey, &count, mode);
        if (isReadMode(mode)) {
            count = boundedItemCount(record, countKey, count);
            list.clear();
            for (int i = 0; i < count; ++i) {
                auto item = makeItem();
                const QString key = itemKey(i);
                item->setClassName(key);
                QString text;
                record.exchangeString(key, &text, mode);
                item->fromRecordText(text);
                list.push_back(std::move(item));
            }
            return;
        }
        int i = 0;
        for (auto &item : list) {
            const QString key = itemKey(i++);
            item->setClassName(key);
            exchangeObject(record, key, *item, mode);
        }
    }

    // "~" followed by the index: the key and class name of a list item.
    static QString itemKey(int index);

private:
    // A stored count cannot exceed the entries of the record; an absurd one is cut
    // to that, and a negative one to 0, so damaged text cannot make millions of items.
    static int boundedItemCount(const KwRecord &record, const QString &countKey, int count);

    QString m_className;
};
