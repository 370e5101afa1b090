/*
 * Hands the engine itself to one static writer per output format; nothing is cached here, so every
 * call goes to the writer again.
 */
#include "equation/engine/kwequationengine.h"
#include "equation/export/kwelatexwriter.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/export/kwestarmathwriter.h"
#include "equation/export/kwofficemathwriter.h"

QString KwEquationEngine::toLaTeX() const
{
    return KwELaTeXWriter::write(*this);
}

QString KwEquationEngine::toStarMath() const
{
    return KwEStarMathWriter::write(*this);
}

QString KwEquationEngine::toMathML() const
{
    // The room comes from the engine's own state, not from the caller as scale does, so it must be
    // set beforehand.
    return KwEMathMLWriter::write(*this, m_mathMLRoom);
}

QString KwEquationEngine::toOfficeMath(double scale) const
{
    return KwOfficeMathWriter::write(*this, scale);
}
