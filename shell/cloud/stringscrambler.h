#pragma once

#include <QtCore/QQueue>
#include <QtCore/QString>

// A key-driven character substitution over 91 printable ASCII characters (space to tilde
// less '"', '\'', '+' and '\\'); other characters pass unchanged. Keeps the stored proxy
// login from being readable at a glance; it is no encryption. The alphabets, step and
// divisor are fixed: texts stored by earlier runs must keep reading back.
class StringScrambler
{
public:
    StringScrambler();

    QString scramble(const QString &key, const QString &text);
    // Trailing spaces of the result are removed.
    QString unscramble(const QString &key, const QString &text);
    // count characters drawn at random from the plain alphabet.
    QString randomText(int count) const;

    void loadKey(const QString &key);
    double nextOffset();

    static const QString &plainAlphabet();
    static const QString &cipherAlphabet();

private:
    QQueue<double> m_keyQueue;
};
