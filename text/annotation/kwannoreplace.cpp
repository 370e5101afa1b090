/*
 * Stores a code and its replacement text, and exchanges both with a record under fixed keys, in
 * the direction that mode gives.
 */
#include "text/annotation/kwannoreplace.h"

KwAnnoReplace::KwAnnoReplace()
{
    setClassName(QStringLiteral("KwAnnoReplace"));
}

KwAnnoReplace::KwAnnoReplace(const QString &c, const QString &r) : code(c), replace(r)
{
    setClassName(QStringLiteral("KwAnnoReplace"));
}

void KwAnnoReplace::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeString(QStringLiteral("code"), &code, mode);
    record.exchangeString(QStringLiteral("replace"), &replace, mode);
}
