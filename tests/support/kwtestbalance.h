#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// What the readers of the LaTeX and StarMath writers refuse first: a brace closed out of
// order or left open, a "right" without its "left" in the same braces. Each returns the
// first fault, or "".
namespace KwTest {

// StarMath, as the formula editor parses it (no formula editor is on this machine).
// Quoted strings are skipped.
inline QString starMathBalanceFault(const QString &text)
{
    QList<QChar> open;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            const int end = text.indexOf(QLatin1Char('"'), i + 1);
            if (end < 0)
                return QStringLiteral("unclosed string at %1").arg(i);
            i = end + 1;
            continue;
        }
        if (c.isLetter()) {
            int end = i;
            while (end < text.size() && text.at(end).isLetter())
                ++end;
            const QString word = text.mid(i, end - i);
            if (word == QLatin1String("left"))
                open << QLatin1Char('L');
            else if (word == QLatin1String("right") && (open.isEmpty() || open.takeLast() != QLatin1Char('L')))
                return QStringLiteral("right without left at %1").arg(i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('{')) {
            open << c;
        } else if (c == QLatin1Char('}')) {
            if (open.isEmpty() || open.takeLast() != QLatin1Char('{'))
                return QStringLiteral("brace closed out of order at %1").arg(i);
        }
        ++i;
    }
    return open.isEmpty() ? QString() : QStringLiteral("%1 left open").arg(open.count());
}

// LaTeX: braces and \left ... \right; an escaped character (\{, \}, \|) is no brace.
inline QString latexBalanceFault(const QString &text)
{
    QList<QChar> open;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            int end = i + 1;
            while (end < text.size() && text.at(end).isLetter())
                ++end;
            if (end == i + 1) {
                i += 2;
                continue;
            }
            const QString word = text.mid(i + 1, end - i - 1);
            if (word == QLatin1String("left"))
                open << QLatin1Char('L');
            else if (word == QLatin1String("right") && (open.isEmpty() || open.takeLast() != QLatin1Char('L')))
                return QStringLiteral("\\right without \\left at %1").arg(i);
            i = end;
            continue;
        }
        if (c == QLatin1Char('{')) {
            open << c;
        } else if (c == QLatin1Char('}')) {
            if (open.isEmpty() || open.takeLast() != QLatin1Char('{'))
                return QStringLiteral("brace closed out of order at %1").arg(i);
        }
        ++i;
    }
    return open.isEmpty() ? QString() : QStringLiteral("%1 left open").arg(open.count());
}

}
