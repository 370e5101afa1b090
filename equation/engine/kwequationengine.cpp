#include "equation/engine/kwequationengine.h"

#include "equation/tokens/kwetoken.h"

KwEquationEngine::KwEquationEngine() = default;

KwEquationEngine::~KwEquationEngine()
{
    m_fonts.clear();
    tokens.clear();
    m_pool.reset();
}

bool KwEquationEngine::setText(const QString &text, const KwEOptions &newOptions)
{
    if (text == source && newOptions.isEquivalent(options))
        return false;
    parse(text, newOptions);
    return true;
}

bool KwEquationEngine::setRunText(const QString &text, const QStringList &pieces,
                                  const QList<KwTextStyle> &fonts, const KwEOptions *newOptions)
{
    if (text == source)
        return false;
    if (fonts != m_fonts)
        m_fonts = fonts;
    // Taking a copy first: the caller may hand over the engine's own options.
    const KwEOptions use = newOptions ? *newOptions : options;
    parse(text, use);
    mapRunPieces(text, pieces);
    return true;
}

QStringList KwEquationEngine::tableSources(const KwEOptions &o)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    return {flag(o.minimalEntry), flag(o.arcOver), flag(o.longDivision), flag(o.plusMinus),
            o.MacroList, o.shortcutList, o.relationList, o.symbolList, o.numberSetList,
            o.extraSymbolList, o.degreeList, o.logicNames(), o.circledList, o.markList,
            o.greekList, o.UnitsList, o.functionList, o.inverseFunctionList,
            o.bigOperatorList, o.accentList};
}

void KwEquationEngine::applyOptions(const KwEOptions &o)
{
    if (m_tablesFilled && !o.rebuildTables)
        return;
    // A rebuild from the very lists the tables were last filled from would refill them
    // with the same entries; only options that change a list cost a fill.
    QStringList sources = tableSources(o);
    if (m_tablesFilled && sources == m_tableSources)
        return;
    m_tablesFilled = true;
    m_tableSources = std::move(sources);
    const QChar comma(QLatin1Char(','));

    if (o.minimalEntry) {
        m_symbolTable.addEntries(o.greekList, TK_GREEK, true, comma);
        m_symbolTable.sortByKeyLength();
        m_wordTable.sortByKeyLength();
        return;
    }

    m_macroTable.clear();
    m_macroTable.addEntries(o.MacroList, TK_TEXT, true, QLatin1Char('%'));
    m_macroTable.sortByKeyLength();

    m_shortcutTable.clear();
    m_shortcutTable.addEntries(o.shortcutList, TK_TEXT, true, comma);
    m_shortcutTable.sortByKeyLength();

    m_arrowTable.clear();
    m_arrowTable.add(QStringLiteral("-->"), QString(), TK_ARROWRIGHT);
    m_arrowTable.add(QStringLiteral("<--"), QString(), TK_ARROWLEFT);
    m_arrowTable.add(QStringLiteral("<->"), QString(), TK_ARROWBOTH);
    m_arrowTable.sortByKeyLength();

    // Rows of the symbol and word tables in fill order: list, kind, pairs.
    struct ListRow
    {
        KwEReplacementTable *table;
        QString list;
        int kind;
        bool pairs;
        bool enabled;
    };
    const ListRow rows[] = {
        {&m_symbolTable, o.relationList, TK_RELATION, true, true},
        {&m_symbolTable, o.symbolList, TK_SYMBOL, true, true},
        {&m_symbolTable, o.numberSetList, TK_SETLETTER, true, true},
        {&m_symbolTable, o.extraSymbolList, TK_SYMBOL3, true, true},
        {&m_symbolTable, o.degreeList, TK_SYMBOL2, true, true},
        {&m_symbolTable, o.logicNames(), TK_SYMBOL2, true, true},
        {&m_wordTable, o.circledList, TK_CIRCLED, true, true},
        {&m_symbolTable, o.markList, TK_MARK, true, true},
        {&m_symbolTable, o.greekList, TK_GREEK, true, true},
        {&m_symbolTable, o.UnitsList, TK_UNIT, false, true},
        {&m_symbolTable, o.functionList, TK_FUNCTION, false, true},
        {&m_symbolTable, o.inverseFunctionList, TK_INVFUNCTION, false, true},
        {&m_symbolTable, QStringLiteral("sqrt,sr"), TK_SQRT, false, true},
        {&m_symbolTable, QStringLiteral("root"), TK_ROOT, false, true},
        {&m_symbolTable, QStringLiteral("hl"), TK_HLINE, false, true},
        {&m_symbolTable, QStringLiteral("arc"), TK_ARC, false, o.arcOver},
        {&m_symbolTable, QStringLiteral("div"), TK_LONGDIV, false, o.longDivision},
        {&m_symbolTable, o.bigOperatorList, TK_BIGOP, false, true},
        {&m_symbolTable, o.accentList, TK_MODIFIER, false, true},
        {&m_symbolTable, QStringLiteral("+-,177"), TK_TEXT, true, o.plusMinus},
        {&m_symbolTable, QStringLiteral("|[,[|"), TK_OPEN, false, true},
        {&m_symbolTable, QStringLiteral("]|,|]"), TK_CLOSE, false, true},
        {&m_symbolTable, QStringLiteral("!!"), TK_HARDSPACE, false, true},
        {&m_symbolTable, QStringLiteral(" :, :"), TK_RATIO, true, true},
    };
    bool symbolCleared = false;
    bool wordCleared = false;
    for (const ListRow &row : rows) {
        if (!row.enabled)
            continue;
        bool &cleared = row.table == &m_symbolTable ? symbolCleared : wordCleared;
        if (!cleared) {
            row.table->clear();
            cleared = true;
        }
        row.table->addEntries(row.list, row.kind, row.pairs, comma);
    }
    m_symbolTable.sortByKeyLength();
    m_wordTable.sortByKeyLength();
}

void KwEquationEngine::parse(const QString &text, const KwEOptions &o)
{
    tokens.clear();
    m_pool.reset();
    applyOptions(o);
    options = o;
    source = text;

    KwETokenFactory *pool = &m_pool;
    KwEToken *root = pool->newToken(TK_TEXT);
    root->set(TK_TEXT, source, QString(), 0);
    tokens.append(root);

    const bool minimal = options.minimalEntry;
    if (!minimal) {
        if (options.quotedText)
            markQuotes();
        if (options.useMacros)
            applyByPrefix(m_macroTable);
        if (options.UseIndicatedVectors || options.optionSet == 0)
            applyByPrefix(m_arrowTable);
    }
    if (options.UseWingdings)
        applyByWord(m_wordTable);
    applyByPrefix(m_symbolTable);
    if (!minimal && options.UseRododevizEntry)
        applyByPrefix(m_shortcutTable);
    markNumbers();

    // Character classes in lexing order.
    tokens.lex(QStringLiteral(" "), TK_SPACE, pool);
    tokens.lex(QString(QChar(0x00A0)), TK_HARDSPACE, pool);
    if (!minimal) {
        tokens.lex(QStringLiteral("|"), TK_BAR, pool);
        pairBars();
        tokens.lex(QStringLiteral("[{("), TK_OPEN, pool);
        tokens.lex(QStringLiteral(")}]#"), TK_CLOSE, pool);
        tokens.lex(QStringLiteral("+"), TK_PLUS, pool);
        tokens.lex(QStringLiteral("-"), TK_MINUS, pool);
        tokens.lex(QStringLiteral("*"), TK_TIMES, pool);
        tokens.lex(QString(options.listSeparator), TK_LISTSEP, pool);
        tokens.lex(QStringLiteral("&"), TK_AMPERSAND, pool);
        tokens.lex(QStringLiteral("="), TK_EQUALS, pool);
        tokens.lex(QStringLiteral(">"), TK_GREATER, pool);
        tokens.lex(QStringLiteral("<"), TK_LESS, pool);
        if (options.letterODegree)
            tokens.lex(QStringLiteral("o"), TK_DEGREE, pool);
        if (options.tabMark)
            tokens.lex(QString(QChar(0x00BB)), TK_TABMARK, pool);
    }
    if (options.backtickDegree)
        tokens.lex(QString(QChar(0x0060)), TK_DEGREE, pool);
    tokens.lex(QStringLiteral("/"), TK_DIVIDE, pool);
    if (!minimal) {
        tokens.lex(QStringLiteral("^"), TK_POWER, pool);
        if (options.backslashSubscript)
            tokens.lex(QStringLiteral("\\"), TK_SUBSCRIPT, pool);
        tokens.lex(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                   TK_LETTERS, pool);

    }

    // Kinds present after lexing. Every later pass only acts on tokens of its own
    // kinds (or kinds these give rise to), so a pass whose kinds are absent is skipped.
    quint64 present = 0;
    for (const KwEToken *token : tokens)
        present |= quint64(1) << token->kind();
    auto has = [&present](int kind) { return (present & (quint64(1) << kind)) != 0; };
    if (has(TK_FUNCTION))
        present |= quint64(1) << TK_SUBSCRIPT; // the base of a logarithm
    if (has(TK_DIVIDE))
        present |= quint64(1) << TK_FRACTION;
    if (has(TK_LISTSEP) || has(TK_AMPERSAND))
        present |= quint64(1) << TK_MATRIX;

    if (!minimal) {
        if (has(TK_MODIFIER))
            tokens.attachAccents(pool);
        if (options.scientificE && has(TK_LETTERS) && has(TK_NUMBER)) {
            tokens.expandScientificE(pool);
            present |= quint64(1) << TK_POWER;
        }
        if (options.permComb && has(TK_LETTERS)) {
            tokens.markPermComb();
            present |= (quint64(1) << TK_COMBINATION) | (quint64(1) << TK_PERMUTATION);
        }
        groupScriptArguments();
    }

    if (has(TK_DIVIDE))
        tokens.bracketOperands(TK_DIVIDE, pool);
    if (has(TK_AMPERSAND))
        tokens.bracketOperands(TK_AMPERSAND, pool);
    if (options.DetectColumnVectors && has(TK_LISTSEP))
        tokens.bracketOperands(TK_LISTSEP, pool);

    if (has(TK_MINUS) || has(TK_TEXT))
        tokens.foldUnaryMinus();

    if (!minimal) {
        groupImplicitPowers();
        if (has(TK_FUNCTION) || has(TK_INVFUNCTION) || has(TK_SQRT) || has(TK_ARC))
            groupFunctionArguments();
        if (has(TK_ROOT) || has(TK_LONGDIV) || has(TK_COMBINATION) || has(TK_PERMUTATION))
            groupInfixOperands();
        if (options.UseAutomaticVectors && has(TK_LETTERS))
            markCapitalVectors();
        tokens.buildPowers(pool);
        if (has(TK_ARROWRIGHT) || has(TK_ARROWLEFT) || has(TK_ARROWBOTH))
            tokens.attachArrowsOver(pool);
        if ((options.backslashSubscript || options.subscriptPass) && has(TK_SUBSCRIPT))
            tokens.buildSubscripts(pool);
        if (has(TK_SQRT))
            tokens.buildSquareRoots(pool);
        if (has(TK_ROOT))
            tokens.buildRoots(pool);
        if (has(TK_BIGOP))
            tokens.attachBigOperatorArguments(pool);
        if (options.arcOver && has(TK_ARC))
            tokens.buildPrefixOperator(TK_ARC, pool);
        if (options.longDivision && has(TK_LONGDIV))
            tokens.buildInfixOperator(TK_LONGDIV, pool);
        if (options.permComb && has(TK_COMBINATION)) {
            tokens.buildInfixOperator(TK_COMBINATION, pool);
            tokens.buildInfixOperator(TK_PERMUTATION, pool);
        }
    }

    if (options.DetectColumnVectors && has(TK_LISTSEP))
        tokens.buildFractions(TK_LISTSEP, pool);
    if (has(TK_DIVIDE))
        tokens.buildFractions(TK_DIVIDE, pool);
    if (has(TK_AMPERSAND))
        tokens.buildFractions(TK_AMPERSAND, pool);

    tokens.buildGroups(pool);
    groupPoweredGroups();
    tokens.buildGroups(pool);

    // Lower-case vectors are guessed per row once the rows are built, so that an
    // exponent or a limit is judged apart from the row around it.
    if (!minimal && options.UseAutomaticVectors && has(TK_LETTERS))
        tokens.markLetterVectors(options);

    if (has(TK_MODIFIER))
        tokens.barGroups();
    tokens.unbracketSubscripted();
    if (options.binomialForm && has(TK_MATRIX))
        tokens.attachBracketLimits();
    if (options.detectMatrices && has(TK_MATRIX))
        tokens.buildBracketMatrices(1, pool);
    if (options.ShrinkNonAlgebraicFractions && has(TK_FRACTION))
        tokens.formMixedNumbers(options);

    tokens.assignFractionDepth(0);
    tokens.assignScriptLevel(0.0, options);

    extentDirty = true;
    tokens.markForLayout();
}
