#pragma once

// The peer kit's equation corpus: one linear equation a line, and the corpus scaled by
// repeating each equation k times, blank separated, as the kit scales its own.

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <cstdio>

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

// The offscreen platform and the repository's pinned fonts, unless the caller chose
// others; before the application object is made.
inline void pinPlatformAndFonts()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE",
                QFile::encodeName(QStringLiteral(KW_SOURCE_DIR "/resources/fonts/fonts.conf")));
}

// The corpus the first argument names. Empty, with the reason on stderr and status set
// (2 without the argument, 1 for a file without equations), when there is none.
inline QStringList corpusArgument(const QStringList &args, const char *usage, int &status)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        status = 2;
        return {};
    }
    const QStringList corpus = readCorpus(args.at(1));
    if (corpus.isEmpty()) {
        std::fprintf(stderr, "no equations in %s\n", qPrintable(args.at(1)));
        status = 1;
    }
    return corpus;
}

}
