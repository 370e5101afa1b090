#include "equation/export/kwewritersymbols.h"
#include "equation/options/kweprogramvariant.h"

namespace {

struct SymbolRow
{
    char16_t character;
    const char *word;
};

// Compared in this order; the first equal character wins.
const SymbolRow latexSymbols[] = {
    {u'\u00B0', "^{\\circ}"},   {u'\u2218', "\\circ"},       {u'\u00B1', "\\pm"},
    {u'\u00F7', "\\div"},       {u'\u2113', "\\ell"},        {u'\u2213', "\\mp"},
    {u'\u2265', "\\geq"},       {u'\u2264', "\\leq"},        {u'\u2260', "\\neq"},
    {u'\u2245', "\\cong"},      {u'\u2192', "\\to"},         {u'\u21D2', "\\Rightarrow"},
    {u'\u21D4', "\\Leftrightarrow"}, {u'\u221D', "\\propto"}, {u'\u2261', "\\equiv"},
    {u'\u2248', "\\approx"},    {u'\u2206', "\\Delta"},      {u'\u2220', "\\angle"},
    {u'\u221E', "\\infty"},     {u'\u22A5', "\\perp"},       {u'\u2229', "\\cap"},
    {u'\u222A', "\\cup"},       {u'\u2208', "\\in"},         {u'\u2209', "\\notin"},
    {u'\u2284', "\\not\\subset"}, {u'\u2286', "\\subseteq"},   {u'\u2282', "\\subset"},
    {u'\u2234', "\\therefore"}, {u'\u2202', "\\partial"},    {u'\u2207', "\\nabla"},
    {u'\u2203', "\\exists"},    {u'\u2200', "\\forall"},     {u'\u2205', "\\varnothing"},
    {u'\u00B7', "\\cdot"},      {u'\u2102', "\\mathbb{C}"},  {u'\u2124', "\\mathbb{Z}"},
    {u'\u211D', "\\mathbb{R}"}, {u'\u211A', "\\mathbb{Q}"},  {u'\u2115', "\\mathbb{N}"},
    {u'\u03C0', "\\pi"},        {u'\u03B8', "\\theta"},      {u'\u03B1', "\\alpha"},
    {u'\u03B2', "\\beta"},      {u'\u03C7', "\\chi"},        {u'\u03B4', "\\delta"},
    {u'\u03C6', "\\phi"},       {u'\u03B3', "\\gamma"},      {u'\u03BB', "\\lambda"},
    {u'\u03BC', "\\mu"},        {u'\u03C1', "\\rho"},        {u'\u03A3', "\\Sigma"},
    {u'\u03C9', "\\omega"},     {u'\u03A9', "\\Omega"},      {u'\u03C3', "\\sigma"},
    {u'\u03B5', "\\epsilon"},   {u'\u03B6', "\\zeta"},       {u'\u03B7', "\\eta"},
    {u'\u03B9', "\\iota"},      {u'\u03BA', "\\kappa"},      {u'\u03BD', "\\nu"},
    {u'\u03BE', "\\xi"},        {u'\u03C4', "\\tau"},        {u'\u03C5', "\\upsilon"},
    {u'\u03C8', "\\psi"},       {u'\u0393', "\\Gamma"},      {u'\u0394', "\\Delta"},
    {u'\u0398', "\\Theta"},     {u'\u039B', "\\Lambda"},     {u'\u039E', "\\Xi"},
    {u'\u03A0', "\\Pi"},        {u'\u03A5', "\\Upsilon"},    {u'\u03A6', "\\Phi"},
    {u'\u03A8', "\\Psi"},
    // Further characters the option lists give (circled numbers, marks, the angstrom
    // shortcut, the logic words' defaults), so that no raw symbol reaches TeX.
    {u'\u24EA', "\\text{\\textcircled{0}}"}, {u'\u2460', "\\text{\\textcircled{1}}"},
    {u'\u2461', "\\text{\\textcircled{2}}"}, {u'\u2462', "\\text{\\textcircled{3}}"},
    {u'\u2463', "\\text{\\textcircled{4}}"}, {u'\u2464', "\\text{\\textcircled{5}}"},
    {u'\u2465', "\\text{\\textcircled{6}}"}, {u'\u2466', "\\text{\\textcircled{7}}"},
    {u'\u2467', "\\text{\\textcircled{8}}"}, {u'\u2468', "\\text{\\textcircled{9}}"},
    // The cross mark has no command of the packages every copy assumes: it stays itself
    // (the copy says what pdflatex needs for it), never a times sign.
    {u'\u2713', "\\checkmark"},  {u'\u00C5', "\\text{\\AA}"},
    {u'\u2022', "\\bullet"},     {u'\u2228', "\\vee"},       {u'\u2227', "\\wedge"},
    {u'\u2283', "\\supset"},     {u'\u00AC', "\\neg"},       {u'\u00D7', "\\times"},
    {u'\u2194', "\\leftrightarrow"},
    // A bar that pairs with no other: the divider of P(A|B) and {x|x>0}.
    {u'\u2223', "\\mid"},
    // Large operator signs typed or pasted as characters: TeX takes them in maths only.
    {u'\u2211', "\\sum"},        {u'\u220F', "\\prod"},      {u'\u222B', "\\int"},
};

// A null word keeps the character itself.
const SymbolRow starMathSymbols[] = {
    {u'\u2213', "-+"},          {u'\u2265', ">="},           {u'\u2264', "<="},
    {u'\u2260', "<>"},          {u'\u2245', " simeq "},      {u'\u2192', " toward "},
    {u'\u21D2', " drarrow "},   {u'\u21D4', " dlrarrow "},   {u'\u221D', " prop "},
    {u'\u2261', " equiv "},     {u'\u2248', " approx "},     {u'\u2206', "%DELTA"},
    {u'\u2220', "%angle"},      {u'\u221E', "%infinite"},    {u'\u22A5', " ortho "},
    {u'\u2229', " intersection "}, {u'\u222A', " union "},   {u'\u2208', " in "},
    {u'\u2209', " notin "},     {u'\u2284', " nsubset "},    {u'\u2286', " subseteq "},
    {u'\u2282', " subset "},    {u'\u2234', nullptr},        {u'\u2202', nullptr},
    {u'\u2207', " nabla "},     {u'\u2203', " exists "},     {u'\u2200', " forall "},
    {u'\u2205', " emptyset "},  {u'\u00B7', " cdot "},       {u'\u2102', "setC"},
    {u'\u2124', "setZ"},        {u'\u211D', "setR"},         {u'\u211A', "setQ"},
    {u'\u2115', "setN"},        {u'\u03C0', "%pi"},          {u'\u03B8', "%theta"},
    {u'\u03B1', "%alpha"},      {u'\u03B2', "%beta"},        {u'\u03C7', "%chi"},
    {u'\u03B4', "%delta"},      {u'\u03C6', "%phi"},         {u'\u03B3', "%gamma"},
    {u'\u03BB', "%lambda"},     {u'\u03BC', "%mu"},          {u'\u03C1', "%rho"},
    {u'\u03A3', "%SIGMA"},      {u'\u03C9', "%omega"},       {u'\u03A9', "%OMEGA"},
    {u'\u03C3', "%sigma"},      {u'\u03B5', "%epsilon"},     {u'\u03B6', "%zeta"},
    {u'\u03B7', "%eta"},        {u'\u03B9', "%iota"},        {u'\u03BA', "%kappa"},
    {u'\u03BD', "%nu"},         {u'\u03BE', "%xi"},          {u'\u03C4', "%tau"},
    {u'\u03C5', "%upsilon"},    {u'\u03C8', "%psi"},         {u'\u0393', "%GAMMA"},
    {u'\u0394', "%DELTA"},      {u'\u0398', "%THETA"},       {u'\u039B', "%LAMBDA"},
    {u'\u039E', "%XI"},         {u'\u03A0', "%PI"},          {u'\u03A5', "%UPSILON"},
    {u'\u03A6', "%PHI"},        {u'\u03A8', "%PSI"},
    // Logic signs StarMath reads as markup ("~" a blank, "&" its own and sign), quoted so
    // the chosen character itself is shown.
    {u'~', "\"~\""},          {u'&', "\"&\""},
};

// The function names LaTeX has an operator command of its own for; any other is written
// as \operatorname{name}. Left out are the commands that set a subscript under the name
// in display style (\min, \max, \det, \gcd ...): the page draws it beside the name.
const char *const latexOperatorNames[] = {
    "sin", "cos", "tan", "cot", "sec", "csc", "arcsin", "arccos", "arctan", "sinh",
    "cosh", "tanh", "coth", "ln", "log", "lg", "exp", "arg", "deg", "dim", "ker", "hom",
};

// Only the equation program writes reverse implies as a word.
const char16_t reverseImpliesCharacter = u'\u21D0';

template <size_t N>
QString lookUp(const SymbolRow (&table)[N], const QString &text)
{
    if (text.size() != 1)
        return text;
    for (const SymbolRow &row : table) {
        if (text.at(0).unicode() == row.character)
            return row.word ? QString::fromLatin1(row.word) : text;
    }
    return text;
}

}

namespace KwEWriterSymbols {

QString latex(const QString &text)
{
    if (KwEProgramVariant::hasReverseImplies() && text == QChar(reverseImpliesCharacter))
        return QStringLiteral("\\Leftarrow");
    return lookUp(latexSymbols, text);
}

QString latexOperator(const QString &name)
{
    for (const char *known : latexOperatorNames) {
        if (name == QLatin1String(known))
            return QLatin1Char('\\') + name;
    }
    return QLatin1String("\\operatorname{") + name + QLatin1Char('}');
}

QString starMath(const QString &text)
{
    if (KwEProgramVariant::hasReverseImplies() && text == QChar(reverseImpliesCharacter))
        return QStringLiteral(" dlarrow ");
    return lookUp(starMathSymbols, text);
}

}
