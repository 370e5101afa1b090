#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

class KwEMarkup;
class KwEOptions;
class KwEToken;
class KwETokenList;

// Base of the equation writers (LaTeX, StarMath, MathML, Office Math). A writer has
// three levels: the engine entry (a static write() of each subclass), the row walk
// writeList() and the kind writer writeToken(), which writes one token and walks its
// child rows. The walk and the kind writer are one for every format
// (KwEWriterWalk, kwewriterwalk.h); each writer gives only what its format writes.
//
// The row walk holds each token's output back by one step, so that a script token
// (power, subscript, evaluation bar) can take the output of the token before it as its
// base: the kind writer receives that held-back text as previousText and sets
// consumedPrevious when its own output already contains it. A power right after a
// subscript stands on the same base as the subscript.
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
    // The kind writer. Sets consumedPrevious when the result includes previousText.
    QString writeToken(const KwEToken &token, const QString &previousText,
                       bool &consumedPrevious) const;
    // A token written on its own (a matrix cell): empty previous text.
    QString writeAlone(const KwEToken &token) const;

    // Kinds that no format knows: TK_AMPERSAND, TK_HLINE and every kind above 59.
    static bool isConfusedKind(int kind);
    // The kinds whose output takes the held-back output before them as its base.
    static bool consumesPrevious(const KwEToken &token);

    // The row tokens of stacked rows: the matrix token itself, then along the chain
    // of first tokens of child 1; a row token whose child 0 is empty ends the chain.
    static QList<const KwEToken *> stackedRows(const KwEToken &matrix);

    // A bracket matrix's cells (child 0) row by row, where its layout places them: per
    // column that holds cells, the cell of that row, or null where the column is
    // shorter; each row ends with its last cell.
    static QList<QList<const KwEToken *>> matrixRows(const KwETokenList &cells);

protected:
    // The format's walk: the row walk and the kind writer, writing into out. The
    // held-back output of the token before is what out holds from previousStart on.
    virtual void appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                            QStringView suffix, int markAt, QStringView mark) const = 0;
    virtual void appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const = 0;

private:
    const KwEOptions &m_options;
};
