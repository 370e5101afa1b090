// Passes of the parse that work on the engine's top-level row: replacement tables,
// quotes and numbers on the raw text, bar pairing and the implicit grouping of
// scripts, function arguments and infix operands.
#include "equation/engine/kwequationengine.h"

#include "equation/engine/kwerawlexer.h"
#include "equation/options/kweprogramvariant.h"
#include "equation/tokens/kwegaprow.h"
#include "equation/tokens/kwetoken.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <utility>

namespace {
bool isSingleOperand(int kind)
{
    return kind == TK_NUMBER || kind == TK_LETTERS || kind == TK_UNIT || kind == TK_GREEK;
}

bool isSpace(int kind)
{
    return kind == TK_SPACE || kind == TK_HARDSPACE;
}

void makeInvisible(KwEToken *token)
{
    if (token)
        token->clearText();
}

bool findQuote(const QString &text, int from, KwERawCut &cut, const void *)
{
    const QChar quote(QLatin1Char('"'));
    const int open = text.indexOf(quote, from);
    if (open < 0)
        return false;
    int close = text.indexOf(quote, open + 1);
    if (close < 0)
        close = text.length() - 1;
    cut.start = open;
    cut.end = close;
    cut.kind = TK_QUOTED;
    cut.value.clear();
    cut.keepTail = false;
    return true;
}
}

namespace {
// A key a table matched in a raw text: text[start, end), and its entry.
struct TableCut
{
    int start = 0;
    int end = 0;
    const KwEReplacement *entry = nullptr;
};

// The first cut of the stage in text[from, to). A whole-word key counts only between
// spaces; from counts as one (a cut of the same table just before it ends a word), as
// does to.
bool findTableCut(const KwEquationEngine::TableStage &stage, const QString &text, int from,
                  int to, TableCut &cut)
{
    const KwEReplacementTable &table = *stage.table;
    if (!stage.wholeWords) {
        cut.entry = table.findFirst(text, from, to, cut.start);
        if (!cut.entry)
            return false;
        cut.end = cut.start + cut.entry->key.length();
        return true;
    }
    const QChar space(QLatin1Char(' '));
    int i = 0;
    for (int start = from; start < to; start = i + 1) {
        const KwEReplacement *entry = table.findFirst(text, start, to, i);
        if (!entry)
            return false;
        const int n = entry->key.length();
        const QChar before = i == from ? space : text.at(i - 1);
        const QChar after = i + n >= to ? space : text.at(i + n);
        if (before != space || after != space)
            continue;
        cut.start = i;
        cut.end = i + n;
        cut.entry = entry;
        return true;
    }
    return false;
}

// Cuts raw texts by the tables in order without making the raw tokens in between: a
// stretch of raw text is cut by the first table that matches in it, and each stretch
// left between its cuts by the tables after it, which gives the tokens applying the
// tables one after the other over the row gives. A table's cut keeps as its second
// text the raw text from its key to the end of the stretch it was cut from (up to the
// next cut of an earlier table), as the raw token at that table's turn ended there.
// What stays raw after the last table is lexed at once (the lexer takes each raw token
// on its own, so lexing each stretch as it is left gives the row lexing the row after
// the tables gives).
class TableCutter
{
public:
    TableCutter(const KwEquationEngine::TableStage *stages, int count, KwETokenFactory *pool,
                const KwERawLexer &lexer, KwETokens &out)
        : m_stages(stages), m_count(count), m_pool(pool), m_lexer(lexer), m_out(out)
    {
    }

    // Appends the tokens text[from, to), one raw text at the turn of the stage, becomes
    // from that stage on; false, with nothing appended, when no table from there cuts it.
    // The first token it makes is reuse, when given. Only the stages in active (bit i:
    // stage i) may cut it; the others are known to find nothing anywhere in text.
    bool cut(const QString &text, int from, int to, int stage, KwEToken *reuse, uint active)
    {
        m_reuse = reuse;
        m_active = active;
        return cutFrom(text, from, to, stage);
    }

private:
    bool cutFrom(const QString &text, int from, int to, int stage)
    {
        TableCut found;
        while (stage < m_count
               && (!((m_active >> stage) & 1) || !findTableCut(m_stages[stage], text, from, to, found)))
            ++stage;
        if (stage == m_count)
            return false;
        int at = from;
        do {
            if (found.start > at && !cutFrom(text, at, found.start, stage + 1))
                appendRaw(text, at, found.start);
            appendCut(text, found, to, stage);
            at = found.end;
        } while (at < to && findTableCut(m_stages[stage], text, at, to, found));
        if (at < to && !cutFrom(text, at, to, stage + 1))
            appendRaw(text, at, to);
        return true;
    }

    KwEToken *make(int kind)
    {
        if (m_reuse)
            return std::exchange(m_reuse, nullptr);
        return m_pool->newToken(kind);
    }

    void appendRaw(const QString &text, int from, int to)
    {
        m_lexer.lexStretch(text, from, to, m_reuse, m_out);
    }

    void appendCut(const QString &text, const TableCut &found, int to, int stage)
    {
        const KwEReplacement &entry = *found.entry;
        const int keyLength = found.end - found.start;
        // A text a table puts in is raw text again for the tables after it, all of them.
        if (entry.kind == TK_TEXT) {
            const uint active = std::exchange(m_active, ~0u);
            const bool cut = entry.value.isEmpty()
                ? cutFrom(entry.key, 0, keyLength, stage + 1)
                : cutFrom(entry.value, 0, entry.value.length(), stage + 1);
            m_active = active;
            if (cut)
                return;
        }
        KwEToken *token = make(entry.kind);
        if (entry.value.isEmpty()) {
            token->set(entry.kind, entry.key); // the key matched: shared, not cut out
        } else {
            token->set(entry.kind, entry.value);
            token->setText2Tail(text, found.start, keyLength, to - found.start);
        }
        if (entry.kind == TK_TEXT)
            m_lexer.lexToken(token, m_out);
        else
            m_out.append(token);
    }

    const KwEquationEngine::TableStage *m_stages;
    int m_count;
    KwETokenFactory *m_pool;
    const KwERawLexer &m_lexer;
    KwETokens &m_out;
    KwEToken *m_reuse = nullptr;
    uint m_active = ~0u;
};
} // namespace

void KwEquationEngine::cutAndLexRaw(const TableStage *stages, int count)
{
    if (count == 0) {
        lexCharacters();
        return;
    }
    const KwERawLexer lexer(m_options, &m_pool);
    KwETokens &out = m_pool.rowBuffer();
    // Each token made takes at least one character of a raw text (or a table's value).
    int most = 0;
    for (const KwEToken *token : m_tokens)
        most += token->kind() == TK_TEXT ? token->text().length() : 1;
    out.reserve(most + 16);
    TableCutter cutter(stages, count, &m_pool, lexer, out);
    // Most texts hold no place where most tables could cut: one look at each text
    // for all of them spares each such table its scans.
    quint8 stageTables[8] = {};
    quint8 wanted = 0;
    for (int i = 0; i < count; ++i) {
        stageTables[i] = m_tables->bitOf(stages[i].table);
        wanted |= stageTables[i];
    }
    for (KwEToken *token : m_tokens) {
        if (token->kind() != TK_TEXT) {
            out.append(token);
            continue;
        }
        // A copy: the token may be made the first piece it is cut into.
        const QString text = token->text();
        // An empty raw token goes, as a table pass over the row drops it.
        if (text.isEmpty())
            continue;
        const quint8 found = m_tables->tablesThatMayCut(text.constData(), text.length(), wanted);
        uint active = 0;
        for (int i = 0; i < count; ++i) {
            // A stage of a table the set does not know is scanned as before.
            if (stageTables[i] == 0 || (found & stageTables[i]))
                active |= 1u << i;
        }
        if (active == 0 || !cutter.cut(text, 0, text.length(), 0, token, active))
            lexer.lexToken(token, out);
    }
    m_tokens.swapTokens(out);
}

void KwEquationEngine::markQuotes()
{
    m_tokens.splitRaw(findQuote, nullptr, &m_pool);
}

// Bars pair within the bracket pair they stand in, or within the row outside every
// pair: there |x|, ||v|| (two bars opening a norm) and |a|b|c| (the first two and the
// last two) pair as they always did, and the bar pairs never cross a bracket. A bar
// that the rest of its bracket pair leaves without a partner, as in P(A|B) or {x|x>0},
// is a plain divider: the relation U+2223, which neither opens nor closes anything.
void KwEquationEngine::pairBars()
{
    struct Frame
    {
        int depth = 0;
        bool closedLast = true;
        int previousKind = TK_TEXT;
        // Where this frame's bars start on the stack of bars still open.
        size_t firstOpen = 0;
    };
    static const QString bar = QStringLiteral("|");
    static const QString divider(QChar(0x2223));
    std::vector<Frame> frames(1);
    std::vector<KwEToken *> open;
    auto endFrame = [&open, &frames]() {
        const size_t first = frames.back().firstOpen;
        for (size_t i = first; i < open.size(); ++i)
            open[i]->set(TK_RELATION, divider, QString(), KwEToken::dividerBar);
        open.resize(first);
        frames.pop_back();
    };
    for (KwEToken *token : m_tokens) {
        const int kind = token->kind();
        if (kind == TK_OPEN) {
            frames.back().previousKind = kind;
            frames.push_back(Frame{0, true, TK_TEXT, open.size()});
            continue;
        }
        if (kind == TK_CLOSE && frames.size() > 1) {
            endFrame();
            frames.back().previousKind = kind;
            continue;
        }
        Frame &f = frames.back();
        if (kind == TK_BAR) {
            bool opening;
            if (f.previousKind == TK_BAR && f.depth > 0) {
                opening = !f.closedLast;
                if (opening) {
                    ++f.depth;
                } else {
                    --f.depth;
                    f.closedLast = true;
                }
            } else if (f.depth == 0) {
                opening = true;
                f.depth = 1;
                f.closedLast = false;
            } else {
                opening = false;
                --f.depth;
                f.closedLast = true;
            }
            if (opening)
                open.push_back(token);
            else if (open.size() > f.firstOpen)
                open.pop_back();
            token->set(opening ? TK_OPEN : TK_CLOSE, bar, QString(), 0);
        }
        f.previousKind = kind;
    }
    while (!frames.empty())
        endFrame();
}

// One forward sweep that gives the row the in-place insertion would: the closing
// bracket of each script run waits on a stack for the source position it goes before
// (nested runs of x^2^3 end at the same place). The pairs still open nest inside each
// other, and each becomes a group a level deeper in the tree, so more of them than the
// levels allowed are refused at once.
bool KwEquationEngine::groupScriptArguments(int nestingLimit)
{
    KwETokenFactory *pool = &m_pool;
    const KwETokens &m_source = m_tokens.tokens();
    const int n = m_source.count();
    // By pointer: the row is read, and written anew into out.
    KwEToken *const *src = m_source.cbegin();
    // Up to the first script the row stays as it is, so it is copied as it stands.
    int first = 0;
    while (first < n && src[first]->kind() != TK_POWER && src[first]->kind() != TK_SUBSCRIPT)
        ++first;
    if (first >= n)
        return true;
    KwETokens &out = m_pool.rowBuffer();
    out.reserve(n + 16);
    out.resize(first);
    std::copy(src, src + first, out.begin());
    // Where the open script arguments close, innermost last; on the stack while few.
    QVarLengthArray<int, 32> pendingClose;
    bool changed = false;
    auto invisible = [pool](int kind) { return pool->invisibleBracket(kind); };
    int s = first;
    while (true) {
        if (!pendingClose.isEmpty() && pendingClose.last() == s) {
            pendingClose.removeLast();
            out.append(invisible(TK_CLOSE));
            continue;
        }
        if (s >= n)
            break;
        KwEToken *token = src[s];
        out.append(token);
        const int kind = token->kind();
        const bool closeNext = !pendingClose.isEmpty() && pendingClose.last() == s + 1;
        if ((kind == TK_POWER || kind == TK_SUBSCRIPT) && (closeNext || s + 1 < n)) {
            if (!closeNext && src[s + 1]->kind() == TK_OPEN) {
                // Nothing is pending here, so the source alone gives the match.
                const int match = m_tokens.matchingClose(s + 1);
                makeInvisible(src[s + 1]);
                if (match >= 0)
                    makeInvisible(src[match]);
            } else {
                const int limit = pendingClose.isEmpty() ? n : pendingClose.last();
                int j = s + 1;
                if (!pendingClose.isEmpty()) {
                    // Inside a run already swept to its end, everything after s + 1
                    // passes the test below: x^x^x^... ends every run at one place, and
                    // sweeping again from each script would cost the square.
                    if (j < limit && isSingleOperand(src[j]->kind()))
                        j = limit;
                } else {
                    while (j < limit
                           && (isSingleOperand(src[j]->kind())
                               || (src[j]->kind() == TK_POWER && j > s + 1)))
                        ++j;
                }
                // A subscript that begins with a digit ends at its last digit: the m
                // of Gm\1m\2 is a factor again.
                if (kind == TK_SUBSCRIPT && j > s + 2 && src[s + 1]->kind() == TK_NUMBER)
                    j = s + 2;
                out.append(invisible(TK_OPEN));
                pendingClose.append(j);
                changed = true;
                if (pendingClose.count() > nestingLimit)
                    return false;
            }
        }
        ++s;
    }
    if (changed)
        m_tokens.swapTokens(out);
    return true;
}

namespace {
// The script a number after this token takes (a power, or the base of a logarithm), or
// TK_NONE.
int implicitScriptAfter(const KwEToken *before)
{
    const int kind = before->kind();
    if (kind == TK_LETTERS || kind == TK_CLOSE || kind == TK_GREEK || kind == TK_UNIT)
        return TK_POWER;
    if (kind == TK_FUNCTION)
        return before->text() == QLatin1String("log") ? TK_SUBSCRIPT : TK_POWER;
    return TK_NONE;
}
}

bool KwEquationEngine::groupImplicitPowers()
{
    KwETokenFactory *pool = &m_pool;
    const KwETokens &m_source = m_tokens.tokens();
    const int n = m_source.count();
    // Up to the first number that takes a script the row stays as it is (most rows, and
    // every long chain without letters, have none), so it is rebuilt only from there.
    int first = 1;
    while (first < n
           && (m_source.at(first)->kind() != TK_NUMBER
               || implicitScriptAfter(m_source.at(first - 1)) == TK_NONE))
        ++first;
    if (first >= n)
        return false;
    // A number may gain a script sign and a bracket pair: the most the row can grow to.
    int numbers = 0;
    for (int i = first; i < n; ++i)
        numbers += m_source.at(i)->kind() == TK_NUMBER;
    KwETokens &out = m_pool.rowBuffer();
    out.reserve(n + 3 * numbers);
    out.resize(first);
    std::copy(m_source.cbegin(), m_source.cbegin() + first, out.begin());
    for (int i = first; i < n; ++i) {
        KwEToken *token = m_source.at(i);
        const int mark = token->kind() == TK_NUMBER ? implicitScriptAfter(out.last()) : TK_NONE;
        if (mark == TK_NONE) {
            out.append(token);
            continue;
        }
        KwEToken *script = pool->newToken(mark);
        if (mark == TK_POWER)
            script->setText(QStringLiteral("^"));
        out.append(script);
        out.append(pool->invisibleBracket(TK_OPEN));
        out.append(token);
        out.append(pool->invisibleBracket(TK_CLOSE));
    }
    m_tokens.swapTokens(out);
    return true;
}

namespace {
// The argument grouping of groupFunctionArguments on a row, in place or through a gap;
// whether it removed a blank.
template <typename Row>
bool groupArgumentsIn(Row &row, KwETokenFactory *pool)
{
    bool removed = false;
    for (int i = 0; i < row.count(); ++i) {
        const int kind = row.kindAt(i);
        if (kind != TK_FUNCTION && kind != TK_INVFUNCTION && kind != TK_SQRT && kind != TK_ARC)
            continue;
        // A root or an arc takes the token right after it as its operand, so a blank
        // typed before the argument (sqrt x) goes.
        if (kind == TK_SQRT || kind == TK_ARC) {
            while (isSpace(row.kindAt(i + 1))) {
                row.removeAt(i + 1);
                removed = true;
            }
        }
        int s = i + 1;
        while (isSpace(row.kindAt(s)))
            ++s;
        const int next = row.kindAt(s);
        if (next == TK_OPEN) {
            const int match = row.matchingClose(s);
            if (match >= 0)
                row.insertInvisible(match + 1, TK_CLOSE, pool);
            row.insertInvisible(i, TK_OPEN, pool);
            ++i;
            continue;
        }
        if (next != TK_POWER && next != TK_SUBSCRIPT) {
            int j = s;
            int depth = 0;
            while (j < row.count()) {
                const int k = row.kindAt(j);
                if (depth > 0) {
                    if (k == TK_OPEN)
                        ++depth;
                    else if (k == TK_CLOSE)
                        --depth;
                } else if (k == TK_OPEN) {
                    ++depth;
                } else if (!isSingleOperand(k) && k != TK_POWER) {
                    break;
                }
                ++j;
            }
            row.insertInvisible(j, TK_CLOSE, pool);
            row.insertInvisible(j, TK_CLOSE, pool);
            row.insertInvisible(s, TK_OPEN, pool);
            row.insertInvisible(i, TK_OPEN, pool);
            ++i;
            continue;
        }
        // A function with a script: sin^2 x, log\2 x.
        if (kind != TK_FUNCTION || row.kindAt(s + 1) != TK_OPEN)
            continue;
        const int scriptClose = row.matchingClose(s + 1);
        if (scriptClose < 0)
            continue;
        int t = scriptClose + 1;
        while (isSpace(row.kindAt(t)))
            ++t;
        int end; // index after the argument
        if (row.kindAt(t) == TK_OPEN) {
            const int match = row.matchingClose(t);
            end = match >= 0 ? match + 1 : row.count();
        } else {
            int j = t;
            while (j < row.count()) {
                const int k = row.kindAt(j);
                if (!isSingleOperand(k) && k != TK_POWER && k != TK_OPEN)
                    break;
                ++j;
            }
            row.insertInvisible(j, TK_CLOSE, pool);
            row.insertInvisible(t, TK_OPEN, pool);
            end = j + 2;
        }
        row.insertInvisible(end, TK_CLOSE, pool);
        row.insertInvisible(i, TK_OPEN, pool);
        ++i;
    }
    return removed;
}
}

void KwEquationEngine::groupFunctionArguments()
{
    // Short rows insert in place; long ones through a gap that follows the walk.
    if (m_tokens.count() < 64) {
        groupArgumentsIn(m_tokens, &m_pool);
        return;
    }
    KwEGapRow row(m_tokens.tokens(), &m_pool);
    const int countBefore = row.count();
    const bool removed = groupArgumentsIn(row, &m_pool);
    if (removed || row.count() != countBefore)
        row.writeTo(m_tokens);
}

bool KwEquationEngine::groupInfixOperands(int nestingLimit)
{
    KwETokenFactory *pool = &m_pool;
    KwEGapRow row(m_tokens.tokens(), pool);
    const int countBefore = row.count();
    bool removed = false;
    for (int b = row.count() - 1; b >= 0; --b) {
        const int kind = row.kindAt(b);
        if (kind != TK_ROOT && kind != TK_LONGDIV && kind != TK_COMBINATION && kind != TK_PERMUTATION)
            continue;
        int leftStart = b;
        const int before = row.kindAt(b - 1);
        if (b == 0) {
            row.insertInvisible(0, TK_CLOSE, pool);
            row.insertInvisible(0, TK_OPEN, pool);
            b += 2;
            leftStart = 0;
        } else if (isSingleOperand(before)) {
            row.insertInvisible(b, TK_CLOSE, pool);
            row.insertInvisible(b - 1, TK_OPEN, pool);
            leftStart = b - 1;
            b += 2;
        } else if (before == TK_DIVIDE) {
            row.insertInvisible(b, TK_CLOSE, pool);
            row.insertInvisible(b, TK_OPEN, pool);
            leftStart = b;
            b += 2;
        } else if (before == TK_CLOSE) {
            const int open = row.matchingOpen(b - 1);
            leftStart = open >= 0 ? open : 0;
        }
        if (kind == TK_ROOT) {
            while (isSpace(row.kindAt(b + 1))) {
                row.removeAt(b + 1);
                removed = true;
            }
        }
        if (row.kindAt(b + 1) == TK_OPEN) {
            // A chain such as 5C5C5C... nests one pair deeper per link.
            const int match = row.matchingCloseWithin(b + 1, nestingLimit);
            if (match == -2)
                return false;
            if (match >= 0)
                row.insertInvisible(match + 1, TK_CLOSE, pool);
            row.insertInvisible(leftStart, TK_OPEN, pool);
            ++b;
        } else {
            int j = b + 1;
            while (isSingleOperand(row.kindAt(j)))
                ++j;
            row.insertInvisible(j, TK_CLOSE, pool);
            row.insertInvisible(j, TK_CLOSE, pool);
            row.insertInvisible(b + 1, TK_OPEN, pool);
            row.insertInvisible(leftStart, TK_OPEN, pool);
            ++b;
        }
        // Go on left of the operator; its left operand is looked at again, harmlessly.
    }
    if (removed || row.count() != countBefore)
        row.writeTo(m_tokens);
    return true;
}

bool KwEquationEngine::groupPoweredGroups()
{
    KwETokenFactory *pool = &m_pool;
    bool inserted = false;
    for (int i = m_tokens.count() - 2; i >= 0; --i) {
        if (m_tokens.kindAt(i) == TK_GROUP && m_tokens.kindAt(i + 1) == TK_POWER) {
            m_tokens.insertInvisible(i + 1, TK_CLOSE, pool);
            m_tokens.insertInvisible(i, TK_OPEN, pool);
            inserted = true;
        }
    }
    return inserted;
}

void KwEquationEngine::markCapitalVectors()
{
    auto isCapital = [this](int i) {
        const KwEToken *token = m_tokens.at(i);
        if (!token || token->kind() != TK_LETTERS)
            return false;
        const QString &text = token->text();
        return text.length() == 1 && text.at(0) >= QLatin1Char('A') && text.at(0) <= QLatin1Char('Z');
    };
    // Letters under an explicit arrow or arc already carry their mark: -->(AB), arcAB.
    auto isMarked = [this](int i) {
        while (i > 0 && m_tokens.kindAt(i - 1) == TK_OPEN)
            --i;
        const int kind = m_tokens.kindAt(i - 1);
        return kind == TK_ARC
            || ((kind == TK_ARROWRIGHT || kind == TK_ARROWLEFT || kind == TK_ARROWBOTH)
                && m_tokens.kindAt(i) == TK_OPEN);
    };
    // The new row is started only at the first pair (most rows have none).
    KwETokens out;
    const int n = m_tokens.count();
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        KwEToken *token = m_tokens.at(i);
        if (i + 1 < n && isCapital(i) && isCapital(i + 1) && !isCapital(i - 1) && !isCapital(i + 2)
            && !isMarked(i)) {
            if (!changed) {
                out = m_tokens.tokens().mid(0, i);
                out.reserve(n);
                changed = true;
            }
            token->set(TK_VECTOR, token->text() + m_tokens.textAt(i + 1), QString(), 0);
            out.append(token);
            ++i;
            continue;
        }
        if (changed)
            out.append(token);
    }
    if (changed)
        m_tokens.setTokens(std::move(out));
}

int KwEquationEngine::relationClass(const KwEToken &token)
{
    const int kind = token.kind();
    const QChar c = token.text().isEmpty() ? QChar() : token.text().at(0);
    if ((kind == TK_SYMBOL || kind == TK_SYMBOL2) && c == QChar(0x2234))
        return 1;
    if (kind == TK_RELATION) {
        switch (c.unicode()) {
        case 0x2245: case 0x2248: case 0x2261: case 0x2265: case 0x2264: case 0x2260:
            return 2;
        case 0x21D2: case 0x21D4: case 0x2192:
            return 1;
        case 0x21D0:
            return KwEProgramVariant::hasReverseImplies() ? 1 : 0;
        default:
            return 0;
        }
    }
    if (kind == TK_EQUALS || kind == TK_GREATER || kind == TK_LESS)
        return 2;
    return 0;
}

void KwEquationEngine::locateRelation(bool flag)
{
    m_relationInfo.lead = KwETokenMark();
    m_relationInfo.main = KwETokenMark();
    for (int &v : m_relationInfo.alignment)
        v = 0;
    m_relationInfo.which = 0;
    m_tokens.assignPositions();
    if (m_tokens.isEmpty()) {
        m_relationInfo.which = flag ? m_relationInfo.main.index() : 0;
        return;
    }

    auto fillNext = [this](KwETokenMark &mark) {
        const int right = mark.x() + mark.width();
        int next = mark.index() + 1;
        while (next < m_tokens.count() && isSpace(m_tokens.kindAt(next)))
            ++next;
        if (next < m_tokens.count()) {
            mark.setNextIndex(next);
            mark.setNextX(m_tokens.at(next)->x());
            mark.setGapAfter(mark.nextX() - right);
        } else {
            mark.setNextIndex(mark.index() + 1);
            mark.setNextX(right);
            mark.setGapAfter(0);
        }
    };

    bool haveLead = false;
    if (const int cls = relationClass(*m_tokens.at(0))) {
        m_relationInfo.lead = m_tokens.at(0)->markToken(0);
        m_relationInfo.lead.setComparison(cls == 2);
        fillNext(m_relationInfo.lead);
        haveLead = true;
    }
    for (int i = 1; i < m_tokens.count(); ++i) {
        const int cls = relationClass(*m_tokens.at(i));
        if (!cls)
            continue;
        KwETokenMark &main = m_relationInfo.main;
        main = m_tokens.at(i)->markToken(i);
        main.setComparison(cls == 2);
        fillNext(main);
        const KwEToken *prev = m_tokens.at(i - 1);
        main.setPrevIndex(i - 1);
        main.setPrevRight(prev->x() + prev->extent().width);
        main.setGapBefore(main.x() - main.prevRight());
        main.setShift(haveLead ? main.prevRight() - m_relationInfo.lead.nextX() : main.prevRight());
        if (main.shift() == -1)
            main.setShift(-1 - main.x());
        break;
    }
    if (flag)
        m_relationInfo.which = m_relationInfo.main.index();
    else
        m_relationInfo.which = haveLead ? 1 : 0;
}
