#pragma once

#include "foundation/record/kwfilebase.h"

#include <QtCore/QString>

// One replacement pair of an annotation: a "$" code as written in the text and the text
// that stands for it, kept with "<" and ">" already escaped for the HTML it goes into.
class KwAnnoReplace : public KwFileBase
{
public:
    KwAnnoReplace();
    KwAnnoReplace(const QString &code, const QString &replace);

    // "code", "replace".
    void exchangeValues(KwRecord &record, int mode) override;

    QString code;
    QString replace;
};
