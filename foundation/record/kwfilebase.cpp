#include "foundation/record/kwfilebase.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDebug>

KwFileBase::~KwFileBase() = default;

QString KwFileBase::toRecordText(int mode)
{
    KwRecord record(m_className);
    exchangeValues(record, mode);
    return record.write(mode);
}

void KwFileBase::fromRecordText(const QString &text)
{
    KwRecord record(m_className);
    exchangeValues(record, KwRecord::RegisterKeys);
    record.parse(text, true);
    exchangeValues(record, KwRecord::Read);
}

bool KwFileBase::exchangeSeparatorsMark(KwRecord &record, int mode)
{
    static const QString key = QStringLiteral("Separators");
    static const QString storedSeparators = QStringLiteral(".,");
    QString separators = isReadMode(mode) ? QString() : storedSeparators;
    record.exchangeString(key, &separators, mode);
    // A key registered but not found in the text keeps its registered value, so only a
    // parsed key counts.
    return isReadMode(mode) && record.wasParsed(key) && separators == storedSeparators;
}

void KwFileBase::exchangeObject(KwRecord &record, const QString &key, KwFileBase &member, int mode)
{
    if (isReadMode(mode)) {
        QString text;
        record.exchangeString(key, &text, mode);
        // A key the text lacks holds the frame its registration left: reading that
        // would send the member through a round trip that loses its own nested records.
        // One registration serves the comparison and the read, as in fromRecordText.
        KwRecord nested(member.m_className);
        member.exchangeValues(nested, KwRecord::RegisterKeys);
        if (text != nested.write(KwRecord::RegisterKeys)) {
            nested.parse(text, true);
            member.exchangeValues(nested, KwRecord::Read);
        }
        return;
    }
    // In mode 4 the nested text is only the frame; registering the key is what counts.
    // The member registers its own keys when it is read, so walking its subtree here
    // would only repeat that walk once for every level above it.
    KwRecord nested(member.m_className);
    if (mode != KwRecord::RegisterKeys)
        member.exchangeValues(nested, mode);
    record.storeRecord(key, nested, mode);
}

QString KwFileBase::itemKey(int index)
{
    return QLatin1Char('~') + numberToText(index);
}

int KwFileBase::boundedItemCount(const KwRecord &record, const QString &countKey, int count)
{
    const int limit = record.entries().size();
    if (count >= 0 && count <= limit)
        return count;
    qWarning("KwFileBase::exchangeList: count %d under \"%s\" cut to %d", count,
             qPrintable(countKey), count < 0 ? 0 : limit);
    return count < 0 ? 0 : limit;
}
