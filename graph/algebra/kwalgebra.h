#pragma once

#include "graph/algebra/kwalgebrabackend.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>



// The front end through which function preparation asks the computer-algebra program
// to expand, simplify, solve, take denominators and split complex equations. Every
// request starts a fresh session. A command that could carry a second command or does
// not fit the program's input (2000 characters or more; CR, LF or NUL; a leading "!";
// characters outside Latin-1) is refused whole: the request fails without the program
// being started. A session is a pure function of its commands, so the answers of recent
// sessions are kept and a repeated session (a graph prepared again after a constant or
// its view changed) starts no program.
class KwAlgebra
{
public:
    // Mathomatic's imaginary unit and the marker that gives an expression both a real
    // and an imaginary part without changing the part asked for.
    static const QString imaginaryUnit;
    static const QString partMarker;

    explicit KwAlgebra(std::unique_ptr<KwAlgebraBackend> backend);
    ~KwAlgebra();

    // The process-wide front end, on the Mathomatic program.
    static KwAlgebra &instance();
    void setBackend(std::unique_ptr<KwAlgebraBackend> backend);

    static bool isAcceptableCommand(const QString &command);

    // One command in a fresh session.
    bool run(const QString &text, QString *answer, bool removeSpaces);
    bool expand(const QString &text, QString *answer);
    bool simplify(const QString &text, QString *answer);
    bool solve(const QString &text, const QString &variable, QString *answer);
    // The denominator of a text (n)/(d), or of n/(d) with n a single operand or a
    // product of operands and bracketed groups.
    bool denominator(const QString &text, QString *result) const;
    // The denominator of the right side as a common fraction; it must hold x or y.
    bool fraction(const QString &text, QString *result);
    // Real and imaginary part of the right side, of the base of the left side, and the
    // exponent of the left side, of an equation written with i#.
    bool complexSplit(const QString &equation, QString *rightReal, QString *rightImaginary,
                      QString *leftReal, QString *leftImaginary, QString *leftExponent);
    // |z - c| = k becomes (x - Re c)^2 + (y - Im c)^2 = k*k.
    bool rewriteModulus(const QString &text, QString *result);

    static int matchingBracket(const QString &text, int position);
    static QString bracketContent(const QString &text, int position, int direction);
    static int relationIndex(const QString &text);
    static QString leftOfRelation(const QString &text);
    static QString rightOfRelation(const QString &text);
    static bool splitPower(const QString &text, QString *exponent, QString *base);
    static QString sqrtToPower(const QString &text);

private:
    // Runs the commands as one session; true when every one succeeded, with the last
    // answer.
    bool session(const QStringList &commands, QString *answer, bool removeSpaces);
    QString realPart(const QString &answer, const QString &name);
    QString imaginaryPart(const QString &answer, const QString &name);

    std::unique_ptr<KwAlgebraBackend> m_backend;
    // Replies of earlier sessions by their commands joined with line feeds (which no
    // accepted command holds); emptied when full and when the backend changes.
    QHash<QString, QVector<KwAlgebraReply>> m_answers;
};
