#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class KwEOptions;
class KwEToken;
class KwETokenList;

// Base of the equation writers (LaTeX, StarMath, MathML, ...). A writer has three
// levels: the engine entry (a static write() of each subclass), the row walk
// writeList() below, and the kind writer writeToken() that each format supplies and
// that calls writeList() for the token's child rows.
//
// The row walk holds each token's output back by one step, so that a script token
// (power, subscript) can take the output of the token before it as its base: the kind
// writer receives that held-back text as previousText and sets consumedPrevious when
// its own output already contains it. A power right after a subscript stands on the
// same base as the subscript (writeSubscriptAndPower).
//
// A writer only reads the tree and the options; one object may write many rows. It
// keeps a reference to the options, which must outlive it.
class KwEWriter
{
public:
    explicit KwEWriter(const KwEOptions &options);
    virtual ~KwEWriter();

    const KwEOptions &options() const { return m_options; }

    // The row walk: prefix, the tokens' outputs, suffix; mark goes just before the output
    // of the token at markAt, when that is a token of the row.
    QString writeList(const KwETokenList &list, const QString &prefix = QString(),
                      const QString &suffix = QString(), int markAt = -1,
                      const QString &mark = QString()) const;
    // The kind writer. Sets consumedPrevious (false first) when the result includes
    // previousText.
    virtual QString writeToken(const KwEToken &token, const QString &previousText,
                               bool &consumedPrevious) const = 0;
    // A token written on its own (a matrix cell): empty previous text, own flag.
    QString writeAlone(const KwEToken &token) const;

    // Kinds that no format knows: TK_AMPERSAND, TK_HLINE and every kind above 59.
    static bool isConfusedKind(int kind);

    // The row tokens of stacked rows: the matrix token itself, then along the chain
    // of first tokens of child 1; a row token whose child 0 is empty ends the chain.
    static QList<const KwEToken *> stackedRows(const KwEToken &matrix);

    // A bracket matrix's cells (child 0) row by row, where its layout places them: per
    // column that holds cells, the cell of that row, or null where the column is
    // shorter; each row ends with its last cell.
    static QList<QList<const KwEToken *>> matrixRows(const KwETokenList &cells);

protected:
    // A token the walk does not hand to the kind writer: its output counts as empty,
    // it still becomes the previous kind. None by default.
    virtual bool isSilentInRow(const KwEToken &token) const;
    // Written between two adjacent TK_NUMBER outputs of a row, and where a silent
    // sign stood between some output and a number or a fraction.
    virtual QString numberSeparator() const;
    static bool needsSeparator(int previousKind, bool afterSilentSign, const KwEToken &token);
    // Appends one piece of output to a row's text; formats whose words must not run
    // into each other override it.
    virtual void appendOutput(QString &result, const QString &piece) const;
    // A subscript followed by a power: both scripts on base, the held-back text. By
    // default the power takes the subscripted base as its own, which the formats whose
    // scripts are operators written after their base ("x_1^2") read as both on x.
    virtual QString writeSubscriptAndPower(const KwEToken &subscript, const KwEToken &power,
                                           const QString &base) const;

private:
    const KwEOptions &m_options;
};
