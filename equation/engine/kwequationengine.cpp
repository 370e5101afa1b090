#include "equation/engine/kwequationengine.h"

#include "equation/tokens/kwetoken.h"

#include <utility>
#include <vector>

namespace {

// Brackets opened inside each other, at most up to limit + 1.
int bracketDepth(const QString &text, int limit)
{
    int depth = 0;
    int deepest = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '(' || u == '[' || u == '{') {
            deepest = qMax(deepest, ++depth);
            if (deepest > limit)
                break;
        } else if ((u == ')' || u == ']' || u == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// Levels of the tree (a token and its rows count one), walked depth first with a stack
// of its own that holds the rows of one token per level, no more than 3 * (limit + 1)
// entries however wide the tree (a long line holds tens of thousands of rows). Stops
// counting past limit.
int treeDepth(const KwETokenList &top, int limit)
{
    if (top.isEmpty())
        return 0;
    // Each entry: the tokens of a row still to walk, and the row's level.
    struct Level
    {
        KwETokens::const_iterator next;
        KwETokens::const_iterator end;
        int depth;
    };
    std::vector<Level> levels;
    levels.reserve(64);
    levels.push_back({top.begin(), top.end(), 1});
    int deepest = 1;
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const KwEToken *token = *level.next++;
        const int depth = level.depth + 1;
        // Only rows with tokens are entered: most rows of a long line are empty.
        for (int r = 0; r < 3; ++r) {
            const KwETokenList &row = token->row(r);
            if (row.isEmpty())
                continue;
            if (depth > limit)
                return depth;
            deepest = qMax(deepest, depth);
            levels.push_back({row.begin(), row.end(), depth});
        }
    }
    return deepest;
}

// One bit per ASCII letter, capitals first.
constexpr quint64 letterBit(char letter)
{
    return letter >= 'A' && letter <= 'Z'   ? quint64(1) << (letter - 'A')
        : letter >= 'a' && letter <= 'z' ? quint64(1) << (26 + letter - 'a')
                                         : 0;
}

// The bit of a one-letter text; none for a longer one.
quint64 letterBit(const QString &text)
{
    return text.size() == 1 && text.at(0).unicode() < 128 ? letterBit(char(text.at(0).unicode()))
                                                         : 0;
}

constexpr quint64 capitalLetters = (quint64(1) << 26) - 1;

// The letters that make the lower-case vector guess mark something: i, j or k for the
// best guess (a row without one is no vector row), the chosen letters otherwise.
quint64 vectorCandidates(const KwEOptions &options)
{
    if (options.lowerCase() == 1)
        return letterBit('i') | letterBit('j') | letterBit('k');
    quint64 chosen = 0;
    if (options.lowerCase() == 2) {
        for (char c = 'a'; c <= 'z'; ++c) {
            if (options.letters(c - 'a'))
                chosen |= letterBit(c);
        }
    }
    return chosen;
}

} // namespace

KwEquationEngine::KwEquationEngine() = default;

QString KwEquationEngine::undefinedText()
{
    return QStringLiteral("Undefined: nested more than %1 levels deep").arg(maxNesting);
}

QString KwEquationEngine::tooLongText()
{
    return QStringLiteral("Undefined: longer than %1 characters").arg(maxLength);
}

KwEquationEngine::~KwEquationEngine()
{
    m_fonts.clear();
    m_tokens.clear();
    m_pool.reset();
}

bool KwEquationEngine::setText(const QString &text, const KwEOptions &newOptions)
{
    if (!m_parseNext && text == m_source && newOptions.isEquivalent(m_options))
        return false;
    m_parseNext = false;
    m_pieces.clear();
    parse(text, newOptions);
    return true;
}

bool KwEquationEngine::setRunText(const QString &text, const QStringList &pieces,
                                  const QList<KwTextStyle> &fonts, const KwEOptions *newOptions)
{
    // Taking a copy first: the caller may hand over the engine's own options.
    const KwEOptions use = newOptions ? *newOptions : m_options;
    // The pieces and their styles decide which font each token takes, the options what
    // the tree is: a change of either counts as much as a change of the text.
    if (!m_parseNext && text == m_source && pieces == m_pieces && fonts == m_fonts
        && use.isEquivalent(m_options))
        return false;
    m_parseNext = false;
    if (fonts != m_fonts)
        m_fonts = fonts;
    m_pieces = pieces;
    parse(text, use);
    mapRunPieces(text, pieces);
    return true;
}

void KwEquationEngine::markForLayout()
{
    m_tokens.markForLayout();
    m_extentDirty = true;
    m_treeDirty = true;
}

void KwEquationEngine::insertSpacer(int position, int width)
{
    KwEToken *spacer = m_pool.newToken(TK_REMOVED);
    spacer->setBarPosition(width);
    m_tokens.insert(position, spacer);
    m_extentDirty = true;
}

void KwEquationEngine::removeSpacers()
{
    m_tokens.removeRemoved();
    m_extentDirty = true;
}

void KwEquationEngine::prepareForReuse()
{
    m_tokens.clear();
    m_source.clear();
    m_pieces.clear();
    m_fonts.clear();
    m_relationInfo = KwERelationInfo();
    m_takesPartInAlignment = true;
    m_hAlign = 1;
    m_vAlign = -1;
    m_runValue = 0;
    m_extent = KwEExtent();
    m_extentDirty = true;
    m_treeDirty = true;
    m_styledDpi = 0;
    // Whatever it is compared with, the next text is parsed, as a new engine's first is
    // (which holds no options to be equivalent to); the parse takes the options given.
    m_parseNext = true;
    m_tooDeep = false;
    m_tooLong = false;
    m_tablesFilled = false;
    m_tablesFollowOptions = false;
    m_tables = KwETableSet::empty();
}

void KwEquationEngine::applyOptions(const KwEOptions &o)
{
    m_tablesFollowOptions = false;
    if (m_tablesFilled && !o.rebuildTables())
        return;
    // A rebuild from the very lists the tables were last filled from would refill them
    // with the same entries; only options that change a list cost a fill.
    if (m_tablesFilled && m_tableSources.sameAs(o))
        return;
    KwETableSources sources(o);
    if (o.minimalEntry() && m_tablesFilled) {
        // The minimal entry adds to whatever the tables held: a private copy.
        auto tables = std::make_shared<KwETableSet>(*m_tables);
        tables->addMinimal(o);
        m_tables = std::move(tables);
    } else {
        m_tables = KwETableSet::shared(o, sources);
    }
    m_tablesFilled = true;
    m_tableSources = std::move(sources);
}

void KwEquationEngine::parse(const QString &text, const KwEOptions &o)
{
    m_tokens.clear();
    m_pool.reset();
    // Mostly the very options of the last parse, whose tables are filled and whose copy
    // is held: the comparison of their lists with the tables' sources and the copy are
    // left out.
    if (!m_tablesFollowOptions || !m_options.holdsSameFields(o)) {
        applyOptions(o);
        m_options = o;
        m_tablesFollowOptions = true;
    }
    m_source = text;

    KwETokenFactory *pool = &m_pool;
    m_tooLong = m_source.length() > maxLength;
    // Each level takes an opening bracket: a text no longer than the levels allowed
    // cannot nest too deep, and most are far shorter.
    m_tooDeep = !m_tooLong && m_source.length() > maxNesting
        && bracketDepth(m_source, maxNesting) > maxNesting;
    if (m_tooLong || m_tooDeep) {
        refuse();
        return;
    }
    KwEToken *root = pool->newToken(TK_TEXT);
    root->set(TK_TEXT, m_source, QString(), 0);
    m_tokens.append(root);

    const bool minimal = m_options.minimalEntry();
    if (!minimal && m_options.quotedText())
        markQuotes();
    TableStage stages[5];
    int stageCount = 0;
    const auto addStage = [&](const KwEReplacementTable &table, bool wholeWords) {
        if (table.count() > 0)
            stages[stageCount++] = {&table, wholeWords};
    };
    if (!minimal) {
        if (m_options.useMacros())
            addStage(m_tables->macros(), false);
        if (m_options.useIndicatedVectors() || m_options.optionSet() == 0)
            addStage(m_tables->arrows(), false);
    }
    if (m_options.useWingdings())
        addStage(m_tables->words(), true);
    addStage(m_tables->symbols(), false);
    if (!minimal && m_options.useRododevizEntry())
        addStage(m_tables->shortcuts(), false);
    cutAndLexRaw(stages, stageCount);

    // Kinds present after lexing. Every later pass only acts on tokens of its own
    // kinds (or kinds these give rise to), so a pass whose kinds are absent is skipped.
    // Likewise the letter passes need letters of their own (E notation an E, the
    // vector guesses capitals or i, j, k): the one-letter letters present, which no
    // later pass makes.
    quint64 present = 0;
    quint64 letters = 0;
    for (const KwEToken *token : m_tokens) {
        present |= quint64(1) << token->kind();
        if (token->kind() == TK_LETTERS)
            letters |= letterBit(token->text());
    }
    auto has = [&present](int kind) { return (present & (quint64(1) << kind)) != 0; };
    // The bars become brackets, or dividers where they pair with none; a row without one
    // is left alone.
    if (!minimal && has(TK_BAR)) {
        pairBars();
        present = (present & ~(quint64(1) << TK_BAR)) | (quint64(1) << TK_OPEN)
            | (quint64(1) << TK_CLOSE) | (quint64(1) << TK_RELATION);
    }
    auto hasLetter = [&letters](char letter) { return (letters & letterBit(letter)) != 0; };
    if (has(TK_FUNCTION))
        present |= quint64(1) << TK_SUBSCRIPT; // the base of a logarithm
    if (has(TK_DIVIDE))
        present |= quint64(1) << TK_FRACTION;

    if (!minimal) {
        if (has(TK_MODIFIER))
            m_tokens.attachAccents(pool);
        if (m_options.scientificE() && hasLetter('E') && has(TK_NUMBER)
            && m_tokens.expandScientificE(pool))
            present |= quint64(1) << TK_POWER;
        if (m_options.permComb() && (hasLetter('C') || hasLetter('P')) && m_tokens.markPermComb())
            present |= (quint64(1) << TK_COMBINATION) | (quint64(1) << TK_PERMUTATION);
    }

    // Nesting is refused as soon as it shows, before the passes after it walk it: the
    // script arguments of a chain such as x^x^x^... and the operand brackets of one such
    // as 1/1/1/... (no pass removes a bracket, and each matched pair becomes a group a
    // level deeper, so more pairs inside each other than the levels allowed cannot fit),
    // and the tree itself once a pass has folded a chain such as sin sin ... into it.
    const int bracketLimit = maxTreeDepth;
    auto refusedAsTooDeep = [this](bool tooDeepNow) {
        if (tooDeepNow) {
            m_tooDeep = true;
            refuse();
        }
        return tooDeepNow;
    };
    if (!minimal && (has(TK_POWER) || has(TK_SUBSCRIPT))
        && refusedAsTooDeep(!groupScriptArguments(bracketLimit)))
        return;
    // Each level of the tree holds a token, so a tree of no more tokens than the
    // levels allowed cannot be too deep (most are far smaller). A pass that folded
    // nothing leaves the depth as last measured, so the tree is measured only after
    // passes that built something.
    auto treeTooDeep = [this, &refusedAsTooDeep] {
        return m_pool.count() > maxTreeDepth
            && refusedAsTooDeep(treeDepth(m_tokens, maxTreeDepth) > maxTreeDepth);
    };
    if (has(TK_DIVIDE) && refusedAsTooDeep(!m_tokens.bracketOperands(TK_DIVIDE, pool, bracketLimit)))
        return;
    if (has(TK_AMPERSAND)
        && refusedAsTooDeep(!m_tokens.bracketOperands(TK_AMPERSAND, pool, bracketLimit)))
        return;
    if (m_options.detectColumnVectors() && has(TK_LISTSEP)
        && refusedAsTooDeep(!m_tokens.bracketOperands(TK_LISTSEP, pool, bracketLimit)))
        return;

    // A sign is folded only into a number that follows it.
    if ((has(TK_MINUS) || has(TK_TEXT)) && has(TK_NUMBER))
        m_tokens.foldUnaryMinus();

    if (!minimal) {
        if (groupImplicitPowers())
            present |= (quint64(1) << TK_POWER) | (quint64(1) << TK_SUBSCRIPT);
        if (has(TK_FUNCTION) || has(TK_INVFUNCTION) || has(TK_SQRT) || has(TK_ARC))
            groupFunctionArguments();
        if ((has(TK_ROOT) || has(TK_LONGDIV) || has(TK_COMBINATION) || has(TK_PERMUTATION))
            && refusedAsTooDeep(!groupInfixOperands(bracketLimit)))
            return;
        if (m_options.useAutomaticVectors() && (letters & capitalLetters) != 0)
            markCapitalVectors();
        // Before the powers only the accents make child rows.
        const bool powers = has(TK_POWER) && m_tokens.buildPowers(pool);
        if ((powers || has(TK_MODIFIER)) && treeTooDeep())
            return;
        if (has(TK_ARROWRIGHT) || has(TK_ARROWLEFT) || has(TK_ARROWBOTH)) {
            m_tokens.attachArrowsOver(pool);
            if (treeTooDeep())
                return;
        }
        if ((m_options.backslashSubscript() || m_options.subscriptPass()) && has(TK_SUBSCRIPT)) {
            if (m_tokens.buildSubscripts(pool) && treeTooDeep())
                return;
        }
        if (has(TK_SQRT)) {
            if (m_tokens.buildSquareRoots(pool) && treeTooDeep())
                return;
        }
        if (has(TK_ROOT)) {
            if (m_tokens.buildRoots(pool) && treeTooDeep())
                return;
        }
        if (has(TK_BIGOP)) {
            m_tokens.attachBigOperatorArguments(pool);
            if (treeTooDeep())
                return;
        }
        if (m_options.arcOver() && has(TK_ARC)) {
            if (m_tokens.buildPrefixOperator(TK_ARC, pool) && treeTooDeep())
                return;
        }
        if (m_options.longDivision() && has(TK_LONGDIV)) {
            if (m_tokens.buildInfixOperator(TK_LONGDIV, pool) && treeTooDeep())
                return;
        }
        if (m_options.permComb() && has(TK_COMBINATION)) {
            const bool combinations = m_tokens.buildInfixOperator(TK_COMBINATION, pool);
            const bool permutations = m_tokens.buildInfixOperator(TK_PERMUTATION, pool);
            if ((combinations || permutations) && treeTooDeep())
                return;
        }
    }

    // The fractions and matrices are not measured: the grouping right after them counts
    // the levels of the tree it builds, which holds every level they made (no pass
    // between takes one away), and they cannot make it much deeper than it was: a fold
    // nests inside another only within the operand brackets around it, and those nest
    // no deeper than the operand bracketing allowed.
    // Only the separators of "," and "&" fold into matrices, and only those that stack
    // (most commas are plain): the matrix passes below run when one was built.
    bool matrices = false;
    if (m_options.detectColumnVectors() && has(TK_LISTSEP))
        matrices = m_tokens.buildFractions(TK_LISTSEP, pool);
    if (has(TK_DIVIDE))
        m_tokens.buildFractions(TK_DIVIDE, pool);
    if (has(TK_AMPERSAND))
        matrices = m_tokens.buildFractions(TK_AMPERSAND, pool) || matrices;
    if (matrices)
        present |= quint64(1) << TK_MATRIX;

    // A second grouping finds nothing to do unless powered groups were bracketed: the
    // first leaves no opening bracket anywhere, and a closing one without it stays.
    // Chains without brackets (x^x^..., a/a/..., sin sin ...) nest as well; the passes
    // from here on walk the tree recursively.
    // The grouping measures the tree as it builds it, so it needs no walk of its own.
    // A tree of few tokens is not measured (see above): each group stands for an opening
    // bracket of the tree before it, and only the blank of an empty group left open is
    // new, so the tree grows no deeper than its tokens before plus one.
    // The first grouping's count is checked even when it built nothing: it is then the
    // depth the folds above left.
    int levels = 0;
    auto measure = [this, &levels] { return m_pool.count() >= maxTreeDepth ? &levels : nullptr; };
    m_tokens.buildGroups(pool, measure());
    if (refusedAsTooDeep(levels > maxTreeDepth))
        return;
    if (has(TK_POWER) && groupPoweredGroups() && m_tokens.buildGroups(pool, measure())
        && refusedAsTooDeep(levels > maxTreeDepth))
        return;

    // Lower-case vectors are guessed per row once the rows are built, so that an
    // exponent or a limit is judged apart from the row around it.
    if (!minimal && m_options.useAutomaticVectors() && (letters & vectorCandidates(m_options)) != 0)
        m_tokens.markLetterVectors(m_options);

    if (has(TK_MODIFIER))
        m_tokens.barGroups();
    if (has(TK_SUBSCRIPT))
        m_tokens.unbracketSubscripted();
    // The powers of one-sided limits are made by the large operators.
    if ((has(TK_POWER) || has(TK_SUBSCRIPT) || has(TK_BIGOP)) && (has(TK_PLUS) || has(TK_MINUS)))
        m_tokens.markCharges();
    // Only these two passes make small fractions.
    const bool bracketLimits = m_options.binomialForm() && has(TK_MATRIX);
    const bool mixedNumbers = m_options.shrinkNonAlgebraicFractions() && has(TK_FRACTION);
    if (bracketLimits)
        m_tokens.attachBracketLimits();
    if (m_options.detectMatrices() && has(TK_MATRIX))
        m_tokens.buildBracketMatrices(1, pool);
    const bool smallMixedNumbers = mixedNumbers && m_tokens.formMixedNumbers(m_options);

    // Every token of the tree was made or recycled by this parse, which gives it fraction
    // depth 0 and script level 0 (what the walks give outside small fractions and
    // scripts) and leaves it and its rows marked for layout; nothing measured them since.
    // So only the top row is marked, the fraction depths are walked only when there can
    // be a small fraction (the bracket limits, or a mixed number just made), and the
    // script levels only when there can be a script: a kind that raises the level of a
    // row of its own (the bracket limits are a group's).
    if (bracketLimits || smallMixedNumbers)
        m_tokens.assignFractionDepth(0);
    const quint64 raisingKinds = (quint64(1) << TK_POWER) | (quint64(1) << TK_SUBSCRIPT)
        | (quint64(1) << TK_ROOT) | (quint64(1) << TK_BIGOP) | (quint64(1) << TK_PERMUTATION)
        | (quint64(1) << TK_COMBINATION);
    if ((present & raisingKinds) || bracketLimits)
        m_tokens.assignScriptLevel(0.0, m_options);

    m_extentDirty = true;
    m_treeDirty = true;
    m_tokens.setLayoutDirty(true);
}

void KwEquationEngine::refuse()
{
    const QString why = m_tooLong ? tooLongText() : undefinedText();
    qWarning("KwEquationEngine: %s", qPrintable(why));
    m_tokens.clear();
    m_pool.reset();
    KwEToken *shown = m_pool.newToken(TK_QUOTED);
    shown->set(TK_QUOTED, why, QString(), 0);
    m_tokens.append(shown);
    m_tokens.assignFractionDepth(0);
    m_tokens.assignScriptLevel(0.0, m_options);
    m_extentDirty = true;
    m_treeDirty = true;
    m_tokens.markForLayout();
}
