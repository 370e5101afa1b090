#pragma once

// The peer kit's equation corpus: one linear equation a line, and the corpus scaled by
// repeating each equation k times, blank separated, as the kit scales its own.

#include <QtCore/QFile>
#include <QtCore/QStringList>

namespace KwKit {

inline QStringList readCorpus(const QString &path)
{
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines;
}

inline QStringList scaled(const QStringList &corpus, int k)
{
    QStringList out;
    for (const QString &e : corpus) {
        QStringList copies;
        for (int i = 0; i < k; ++i)
            copies.append(e);
        out.append(copies.join(QLatin1Char(' ')));
    }
    return out;
}

}
