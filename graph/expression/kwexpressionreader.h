#pragma once

#include <QtCore/QString>

class KwExecArray;

// What a text was found to use while it was read. The constants in the order: any
// constant, a, b, c, d, m, k.
struct KwExpressionMarks
{
    bool usesConstants[7] = {false, false, false, false, false, false, false};
    bool usesTrigonometry = false;
    bool usesSign = false;
};

// Reads the calculator form of one expression ("2SIN(X)+A") into an infix program.
// Consecutive letters, a number before a letter or bracket and ")(" multiply; a minus
// that is a sign becomes a negative number or -1 x. A token that no rule knows becomes
// an item of kind 0, which ends the program there; characters after a minus that no
// rule takes are dropped.
class KwExpressionReader
{
public:
    explicit KwExpressionReader(KwExpressionMarks *marks) : m_marks(marks) {}

    // Off: "~" is an ordinary character without a code (it ends the program there).
    void setTildeOperator(bool on) { m_tildeOperator = on; }

    void read(const QString &text, KwExecArray &program);
    // Item code of one token, 0 when nothing matches; sets the marks.
    int itemCode(const QString &token);
    // The first token of the last read that no rule knew (upper case, names of
    // functions as their letters); empty when every token was known.
    QString unknownToken() const { return m_unknownToken; }

    // An upper-case text with every function name replaced by its function's letter, the
    // names in their order of replacement (see KwExecFunctions::rows).
    static QString replaceNames(QString text);

private:
    int classOf(QChar c) const;

    KwExpressionMarks *m_marks;
    QString m_unknownToken;
    bool m_tildeOperator = true;
};
