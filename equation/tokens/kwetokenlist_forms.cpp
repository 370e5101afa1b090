// Passes that rewrite tokens in place: accents, E notation, permutation and
// combination letters, unary minus, vectors, bars over groups, bracket limits and
// mixed numbers.
#include "equation/tokens/kwetokenlist.h"

#include "equation/options/kweoptions.h"
#include "equation/tokens/kwegaprow.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"
#include "foundation/number/kwlocaleseparators.h"

#include <cmath>

namespace {
// Works on one row at a time by comparing a token with its neighbours, then changes kinds, texts
// or variants, or moves, inserts and removes tokens. Most passes first go down into the child
// rows; barGroups and formMixedNumbers stay on the row they are called on. Walks that change the
// row's length mostly run from right to left, so the indices still to be visited stay valid.
// barGroups, unbracketSubscripted and attachBracketLimits look for group tokens and
// formMixedNumbers for fractions, so they have an effect only once brackets and fractions have
// been built into such tokens.
bool isLowerLetters(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

bool isSingleLowerLetter(const KwEToken *token)
{
    return token->kind() == TK_LETTERS && token->text().length() == 1
        && isLowerLetters(token->text());
}
}

namespace {
// Walks the pairs (m, l) from the right. What an accent or bar covers goes into its row 0, cleared
// first so that it holds exactly one token. A template, because the list and the gap row are
// driven by the same calls.
template <typename Row>
void attachAccentsIn(Row &row, KwETokenFactory *factory)
{
    int l = row.count() - 1;
    while (l >= 1) {
        const int m = l - 1;
        KwEToken *current = row.at(l);
        KwEToken *before = row.at(m);
        bool removedBefore = false;
        if (current->kind() == TK_MODIFIER
            && (before->kind() == TK_LETTERS || before->kind() == TK_GREEK)) {
            current->row(0).clear();
            current->row(0).append(row.takeAt(m));
            removedBefore = true;
        } else if (current->operatorKind() == KwEOperator::Bar
                   && (before->kind() == TK_NUMBER
                       || (before->kind() == TK_QUOTED && before->text() == QLatin1String(".")))
                   && row.kindAt(l + 1) == TK_NUMBER) {
            // The bar covers the number to its right, not the one before it: 0.1, bar, 6 becomes
            // 0.1 and a bar holding 6. The token at l + 1 has been passed already, so taking it
            // out shifts nothing still to be visited.
            current->row(0).clear();
            current->row(0).append(row.takeAt(l + 1));
        } else if (current->kind() == TK_MODIFIER && before->kind() == TK_NUMBER) {
            // Only the last digit goes under the accent: 12 and a modifier become the number 1 and
            // a modifier holding a new number 2.
            const QString digits = before->text();
            KwEToken *last = factory->newToken(TK_NUMBER);
            last->setText(digits.right(1));
            before->setText(digits.left(digits.length() - 1));
            current->row(0).clear();
            current->row(0).append(last);
        } else if (current->kind() == TK_MODIFIER && before->kind() == TK_MODIFIER) {
            // The right one of two accents gets a blank to stand on, since the left one is still
            // to take the letter: x, accent, accent ends as an accent over x and an accent over a
            // blank.
            KwEToken *space = factory->newToken(TK_SPACE);
            space->setText(QStringLiteral(" "));
            current->row(0).clear();
            current->row(0).append(space);
        }
        // Read again instead of using before: after a move the accent stands here.
        KwEToken *now = row.at(m);
        for (int r = 0; r < 3; ++r)
            now->row(r).attachAccents(factory);
        // After the letter has moved into the accent, the accent itself stands at m.
        l = removedBefore ? m - 1 : l - 1;
    }
}
}

void KwETokenList::attachAccents(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return;
    if (count() < 64) {
        attachAccentsIn(*this, factory);
    } else {
        KwEGapRow row(m_tokens, factory);
        attachAccentsIn(row, factory);
        // No branch lengthens the row, so an equal count means the same pointers in the same
        // order. Texts and child rows were changed through those pointers and need no writing
        // back.
        if (row.count() != count())
            row.writeTo(*this);
    }
    // The walk needs a pair and never starts on a row of one token, so that token's child rows are
    // reached from here.
    if (count() == 1) {
        for (int r = 0; r < 3; ++r)
            at(0)->row(r).attachAccents(factory);
    }
}

namespace {
// Turns number, E, number into a product with a power of ten: 3E-5 becomes 3 * 10 ^ ( - 5 ) with
// invisible brackets. Everything is inserted to the right of a, so the walk to the left keeps its
// indices, and in 2E3E4 both letters are found.
template <typename Row>
bool expandE(Row &row, KwETokenFactory *factory)
{
    bool expanded = false;
    for (int a = row.count() - 2; a >= 1; --a) {
        KwEToken *e = row.at(a);
        if (e->kind() != TK_LETTERS || e->text() != QLatin1String("E") || row.kindAt(a - 1) != TK_NUMBER)
            continue;
        int exponent = -1;
        if (row.kindAt(a + 1) == TK_NUMBER)
            exponent = a + 1;
        else if (row.kindAt(a + 1) == TK_MINUS && row.kindAt(a + 2) == TK_NUMBER)
            exponent = a + 2;
        if (exponent < 0)
            continue;
        // The closing bracket goes in first, while exponent is still a valid index. The three
        // inserts at a + 1 each push the one before to the right, so they are written in reverse:
        // bracket, power, then ten.
        row.insertInvisible(exponent + 1, TK_CLOSE, factory);
        row.insertInvisible(a + 1, TK_OPEN, factory);
        row.insertNew(a + 1, TK_POWER, factory);
        KwEToken *ten = row.insertNew(a + 1, TK_NUMBER, factory);
        ten->setText(QStringLiteral("10"));
        e->set(TK_TIMES, QStringLiteral("*"), QString(), 0);
        expanded = true;
    }
    return expanded;
}
}

bool KwETokenList::expandScientificE(KwETokenFactory *factory)
{
    if (m_tokens.isEmpty())
        return false;
    bool expanded = false;
    for (KwEToken *token : qAsConst(m_tokens)) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty() && token->row(r).expandScientificE(factory))
                expanded = true;
        }
    }
    // expandE stands left of the ||, so it runs even when a child row has already reported a
    // change.
    if (count() < 64)
        return expandE(*this, factory) || expanded;
    KwEGapRow row(m_tokens, factory);
    if (expandE(row, factory))
        expanded = true;
    if (row.count() != count())
        row.writeTo(*this);
    return expanded;
}

// C or P counts as an operator only with an operand on both sides, as in 5C2, nCr or (n)P(r). At
// either end of the row, or beside an operator, it stays a letter. Returns true when this row or
// one below it changed.
bool KwETokenList::markPermComb()
{
    if (m_tokens.isEmpty())
        return false;
    bool marked = false;
    for (KwEToken *token : qAsConst(m_tokens)) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty() && token->row(r).markPermComb())
                marked = true;
        }
    }
    for (int i = count() - 2; i >= 1; --i) {
        KwEToken *token = at(i);
        if (token->kind() != TK_LETTERS)
            continue;
        const QString &text = token->text();
        if (text != QLatin1String("C") && text != QLatin1String("P"))
            continue;
        const KwEToken *after = at(i + 1);
        const KwEToken *before = at(i - 1);
        const bool afterOk = after->kind() == TK_NUMBER || after->kind() == TK_OPEN
            || (after->kind() == TK_LETTERS && isLowerLetters(after->text()));
        const bool beforeOk = before->kind() == TK_NUMBER || before->kind() == TK_CLOSE
            || (before->kind() == TK_LETTERS && isLowerLetters(before->text()));
        if (afterOk && beforeOk) {
            token->setKind(text == QLatin1String("C") ? TK_COMBINATION : TK_PERMUTATION);
            marked = true;
        }
    }
    return marked;
}

// Merges a minus sign into the number after it when it cannot be a subtraction: 3*-2 becomes 3, *,
// -2, while 5-2 keeps three tokens. The sign must stand directly before the number; blanks are
// skipped only on its left.
void KwETokenList::foldUnaryMinus()
{
    if (m_tokens.isEmpty())
        return;
    for (KwEToken *token : qAsConst(m_tokens)) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty())
                token->row(r).foldUnaryMinus();
        }
    }
    // At the start of the row no token on the left needs checking. The walk below stops at index 1
    // and would miss this sign.
    if (count() >= 2 && kindAt(1) == TK_NUMBER
        && (kindAt(0) == TK_MINUS || (kindAt(0) == TK_TEXT && textAt(0) == QLatin1String("-")))) {
        at(1)->setText(QLatin1Char('-') + at(1)->text());
        removeAt(0);
    }
    // Most rows hold no minus sign before a number: one look by pointer finds the last
    // such sign, and the walk by index starts there.
    KwEToken *const *tokens = m_tokens.cbegin();
    int last = count() - 2;
    while (last >= 1 && (tokens[last]->kind() != TK_MINUS || tokens[last + 1]->kind() != TK_NUMBER))
        --last;
    for (int i = last; i >= 1; --i) {
        // A number that already carries a sign is left alone, or its text would get a second
        // minus: 3 - -2 stays a minus and the number -2.
        if (kindAt(i) != TK_MINUS || kindAt(i + 1) != TK_NUMBER
            || textAt(i + 1).startsWith(QLatin1Char('-')))
            continue;
        int p = i - 1;
        while (p >= 0 && (kindAt(p) == TK_SPACE || kindAt(p) == TK_HARDSPACE))
            --p;
        switch (kindAt(p)) {
        case TK_PLUS: case TK_MINUS: case TK_TIMES: case TK_DIVIDE: case TK_TEXT:
        case TK_EQUALS: case TK_RELATION: case TK_LISTSEP: case TK_OPEN:
            // With p below 0 only blanks stand before the sign; kindAt(p) then describes no token,
            // so its answer must not lead to a fold.
            if (p < 0)
                break;
            at(i + 1)->setText(QLatin1Char('-') + at(i + 1)->text());
            removeAt(i);
            break;
        default:
            break;
        }
    }
}

namespace {
// Tokens whose child rows hold counters, limits or cells rather than vectors: the
// letters there stay plain under the best guess (e^(i pi), x\i, sum(i=1,n) i^2,
// matrices).
bool holdsPlainRows(int kind)
{
    return kind == TK_POWER || kind == TK_SUBSCRIPT || kind == TK_BIGOP || kind == TK_MATRIX
        || kind == TK_BRACKETMATRIX || kind == TK_COMBINATION || kind == TK_PERMUTATION;
}

bool isFactorial(const KwEToken *token)
{
    return token->kind() == TK_TEXT && token->text().contains(QLatin1Char('!'));
}

// The best guess: a row with i, j or k and none of x, y, z, Z takes its lower-case
// letters as vectors. A row that holds a large operator is plain itself; a row with a
// factorial or a combination is plain with everything below it.
void guessLetterVectors(KwETokenList &list, bool plain)
{
    if (list.isEmpty())
        return;
    bool unitLetter = false;
    bool coordinate = false;
    bool holdsOperator = false;
    bool counting = false;
    for (const KwEToken *token : list) {
        const int kind = token->kind();
        holdsOperator = holdsOperator || kind == TK_BIGOP;
        counting = counting || isFactorial(token) || kind == TK_COMBINATION
            || kind == TK_PERMUTATION;
        if (kind != TK_LETTERS)
            continue;
        const QString &t = token->text();
        if (t.length() != 1)
            continue;
        switch (t.at(0).unicode()) {
        case 'i': case 'j': case 'k':
            unitLetter = true;
            break;
        case 'x': case 'y': case 'z': case 'Z':
            coordinate = true;
            break;
        default:
            break;
        }
    }
    // Counting passes down to every level, while a large operator keeps only its own row plain: a
    // fraction beside a sum is still judged by its own letters.
    const bool below = plain || counting;
    for (KwEToken *token : list) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty())
                guessLetterVectors(token->row(r), below || holdsPlainRows(token->kind()));
        }
    }
    // The decision holds for the whole row: in v=3i both v and i become vectors, in xi+yj none
    // does, because x and y are coordinates.
    if (plain || counting || holdsOperator || !unitLetter || coordinate)
        return;
    for (KwEToken *token : list) {
        if (isSingleLowerLetter(token))
            token->setKind(TK_BOLDVECTOR);
    }
}
}

void KwETokenList::markLetterVectors(const KwEOptions &options)
{
    if (m_tokens.isEmpty())
        return;
    // The guess does its own descent and needs to know what encloses a row, so it starts once from
    // the top and must not be repeated per child row.
    if (options.lowerCase() == 1) {
        guessLetterVectors(*this, false);
        return;
    }
    for (KwEToken *token : qAsConst(m_tokens)) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty())
                token->row(r).markLetterVectors(options);
        }
    }
    if (options.lowerCase() == 2) {
        for (KwEToken *token : qAsConst(m_tokens)) {
            // The letter test comes first: it guarantees one character from a to z, so the index
            // passed to letters() lies between 0 and 25.
            if (isSingleLowerLetter(token) && options.letters(token->text().at(0).unicode() - 'a'))
                token->setKind(TK_BOLDVECTOR);
        }
    }
}

void KwETokenList::barGroups()
{
    for (int i = count() - 1; i >= 1; --i) {
        if (at(i)->operatorKind() == KwEOperator::Bar && kindAt(i - 1) == TK_GROUP) {
            removeAt(i);
            KwEToken *group = at(i - 1);
            group->clearText();
            group->setVariant(4);
        }
    }
}

namespace {
// The sign a script ends with, looked for inside the grouping pair round its content
// (the hidden brackets of x^(2+)); null when it ends with anything else, a visible
// bracket among it.
KwEToken *endingSign(KwETokenList &script)
{
    // Steps inward one bracket pair at a time, always at the last token. The result points into
    // the tree, so the caller marks the sign where it stands.
    KwETokenList *row = &script;
    while (!row->isEmpty()) {
        KwEToken *last = row->at(row->count() - 1);
        if (last->kind() == TK_PLUS || last->kind() == TK_MINUS)
            return last;
        const KwEBracketForm form = last->bracketForm();
        if (form != KwEBracketForm::Grouping && form != KwEBracketForm::Hidden)
            return nullptr;
        row = &last->row(0);
    }
    return nullptr;
}
}

void KwETokenList::markCharges()
{
    for (KwEToken *token : qAsConst(m_tokens)) {
        for (int r = 0; r < 3; ++r) {
            if (!token->row(r).isEmpty())
                token->row(r).markCharges();
        }
        if (token->kind() == TK_POWER || token->kind() == TK_SUBSCRIPT) {
            if (KwEToken *sign = endingSign(token->row(0)))
                sign->setVariant(KwEToken::charge);
        }
    }
}

namespace {
// Apart from the walk, which runs on every row: under the sanitizer a function with a
// temporary text on its stack costs a frame of the sanitizer's own on every call.
Q_NEVER_INLINE void unbracketGroup(KwEToken *group)
{
    // A pair written as bars keeps its text; other brackets lose theirs.
    if (group->text() != QLatin1String("|,|"))
        group->clearText();
}
}

void KwETokenList::unbracketSubscripted()
{
    if (m_tokens.isEmpty())
        return;
    for (KwEToken *token : qAsConst(m_tokens)) {
        KwETokenList &content = token->row(0);
        if (content.isEmpty())
            continue;
        content.unbracketSubscripted();
        // Only a lone subscripted variable: (x\2-x\1)^2 keeps its brackets.
        if (token->kind() == TK_GROUP && content.count() == 2 && content.kindAt(0) == TK_LETTERS
            && content.kindAt(1) == TK_SUBSCRIPT)
            unbracketGroup(token);
    }
}

// Moves the limits out of a two-row matrix that directly follows a group into the group's row 1,
// then drops the matrix. Row 0 of the matrix gives the lower limit, row 1 the upper.
void KwETokenList::attachBracketLimits()
{
    if (m_tokens.isEmpty())
        return;
    for (KwEToken *token : qAsConst(m_tokens))
        token->row(0).attachBracketLimits();
    for (int i = 0; i + 1 < count(); ++i) {
        KwEToken *group = at(i);
        KwEToken *matrix = at(i + 1);
        if (group->kind() != TK_GROUP || matrixRowCount(matrix) != 2)
            continue;
        KwEToken *lower = matrix->row(0).first();
        if (lower && (lower->kind() == TK_GROUP || lower->kind() == TK_FRACTION)
            && !lower->row(0).isEmpty()) {
            // When the lower limit starts with a power, the power is replaced by the first token
            // of its content, looking through one group: power(group(a)) becomes a.
            KwEToken *v = lower->row(0).first();
            if (v->kind() == TK_POWER && v->row(0).first()) {
                v = v->row(0).first();
                if (v->kind() == TK_GROUP && v->row(0).first())
                    v = v->row(0).first();
            }
            if (v != lower->row(0).first()) {
                lower->row(0).takeAt(0);
                lower->row(0).insert(0, v);
            }
        } else {
            lower = nullptr;
        }
        KwEToken *upper = matrix->row(1).first();
        replaceKind(lower, TK_FRACTION, TK_SMALLFRACTION);
        replaceKind(upper, TK_FRACTION, TK_SMALLFRACTION);
        // The upper limit is appended first, so with both present row 1 reads upper, lower. Only
        // pointers are added: the tokens also stand in the matrix until it is removed, and must
        // outlive that.
        if (upper)
            group->row(1).append(upper);
        if (lower)
            group->row(1).append(lower);
        removeAt(i + 1);
    }
}

// Finds whole number, blank, fraction of plain numbers, as in 2 1/2. Returns true only if a
// fraction was made small; in plain mode the row changes but the result stays false.
bool KwETokenList::formMixedNumbers(const KwEOptions &options)
{
    const QChar point = KwLocaleSeparators().decimalPoint();
    bool small = false;
    for (int i = count() - 3; i >= 0; --i) {
        KwEToken *number = at(i);
        KwEToken *space = at(i + 1);
        KwEToken *next = at(i + 2);
        if (number->kind() != TK_NUMBER || (space->kind() != TK_SPACE && space->kind() != TK_HARDSPACE))
            continue;
        KwEToken *fraction = nullptr;
        if (next->kind() == TK_FRACTION)
            fraction = next;
        else if (next->kind() == TK_GROUP && next->row(0).kindAt(0) == TK_FRACTION)
            fraction = next->row(0).first();
        if (!fraction || !fraction->row(0).isNumbersOnly() || !fraction->row(1).isNumbersOnly())
            continue;
        QString text = number->text();
        text.replace(point, QLatin1Char('.'));
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok || std::fabs(value - std::round(value)) > 1e-8)
            continue;
        if (options.plainMixedNumbers()) {
            number->setKind(TK_NUMERAL);
        } else {
            replaceKind(fraction, TK_FRACTION, TK_SMALLFRACTION);
            small = true;
        }
        // The blank is emptied rather than removed, which keeps the row's length and indices.
        space->set(TK_NONE, QString(), QString(), 0);
    }
    return small;
}
