#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// Decides, word by word, which words of a plain text are equation text. Each word gets
// a weight: above 1 equation text, below 1 plain words, within 1e-8 of 1 undecided
// (it takes the side of its neighbours).
class KwDetectedText
{
public:
    KwDetectedText();
    ~KwDetectedText();

    void detect(const QString &text);
    // (start, length) of every equation word, the length counting the separator after
    // it; the caller clamps the last range to the end of the text.
    QList<QPair<int, int>> equationRanges(const QString &text);
    // The text as one equation text with its plain words quoted.
    QString quotedText(const QString &text);

    double wordWeight(const QString &word) const;
    // The user's macro names count as equation words; outside detect() they are read
    // afresh, so that an edited macro list counts at once.
    QString reduceKnownWords(const QString &word) const;
    double charWeight(QChar c, int position) const;

    const QString &text() const { return m_text; }
    const QStringList &words() const { return m_words; }
    const QVector<double> &weights() const { return m_weights; }

private:
    QString m_text;
    QStringList m_words;
    QVector<double> m_weights;
    // The user's macro names, read at the start of detect() for the words of its text.
    QStringList m_macros;
    bool m_macrosRead = false;
};
