// Nesting levels that layout scales fonts by.
#include "equation/tokens/kwetokenlist.h"

#include "equation/tokens/kwetoken.h"

// Walks the token tree from the top and stores on the tokens how deeply they are nested, once for
// small fractions and once for scripts. A token gets the value of the row it stands in, and its
// kind decides what its child rows get. Small fractions come from passes such as formMixedNumbers,
// so the depth is right only if it is assigned after them.
void KwETokenList::assignFractionDepth(int depth)
{
    if (m_tokens.isEmpty())
        return;
    for (KwEToken *token : qAsConst(m_tokens)) {
        token->setFractionDepth(depth);
        const int inner = token->kind() == TK_SMALLFRACTION ? depth + 1 : depth;
        // Most rows are empty: not walked.
        if (!token->row(0).isEmpty())
            token->row(0).assignFractionDepth(inner);
        if (!token->row(1).isEmpty())
            token->row(1).assignFractionDepth(inner);
    }
}

void KwETokenList::assignScriptLevel(double level, const KwEOptions &options)
{
    if (m_tokens.isEmpty())
        return;
    for (KwEToken *token : qAsConst(m_tokens)) {
        token->setScriptLevel(level);
        double row0 = level;
        double row1 = level;
        bool walkRow2 = false;
        // Levels add up on the way down: in x^(a\1) x has 0, a has 1 and the subscript's 1 has
        // 2.5.
        switch (token->kind()) {
        case TK_POWER: case TK_PERMUTATION: case TK_COMBINATION:
            row0 = row1 = level + 1;
            break;
        case TK_SUBSCRIPT:
            row0 = row1 = level + 1.5;
            break;
        // The content stays at the row's level; only row 1, where a group keeps its limits, is
        // raised.
        case TK_ROOT: case TK_GROUP:
            row1 = level + 1;
            break;
        case TK_BIGOP:
            // Row 2 of a large operator is walked at the operator's own level.
            walkRow2 = true;
            switch (token->operatorKind()) {
            case KwEOperator::EvaluationBar:
                row0 = level + 1.25;
                row1 = level + 1;
                break;
            case KwEOperator::Box:
            case KwEOperator::Cancel:
                row1 = level + 1;
                break;
            default:
                row0 = row1 = level + 1;
                break;
            }
            break;
        default:
            break;
        }
        if (!token->row(0).isEmpty())
            token->row(0).assignScriptLevel(row0, options);
        if (!token->row(1).isEmpty())
            token->row(1).assignScriptLevel(row1, options);
        if (walkRow2 && !token->row(2).isEmpty())
            token->row(2).assignScriptLevel(level, options);
    }
}
