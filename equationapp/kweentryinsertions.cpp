/*
 * Holds a fixed table of menu entries for mathematical notation and the routine that turns an
 * entry's insertion template into text. Callers read the table through rows(), choose an entry,
 * and pass its template with the current selection to fillTemplate, which returns the finished
 * text and where the caret belongs in it. The two functions do not call each other and share no
 * changing state. What ties them together is the placeholder <*>, which the table's templates
 * contain and fillTemplate looks for, so its spelling must agree in both places.
 */
#include "equationapp/kweentryinsertions.h"

#include <iterator>

namespace KwEEntryInsertions {

namespace {

using M = Menu;
using C = Construct;

// One row per menu entry, menus in the order the bar builds them.
const Row table[] = {
    {M::Symbols, QStringLiteral("Less Than or Equal To (<=)"), QStringLiteral(":/Symbols/lessThanEqual.png"), QStringLiteral("lessEqual"), QStringLiteral("<="), C::None},
    {M::Symbols, QStringLiteral("Greater Than or Equal To (>=)"), QStringLiteral(":/Symbols/greaterThanEqual.png"), QStringLiteral("greaterEqual"), QStringLiteral(">="), C::None},
    {M::Symbols, QStringLiteral("Not Equal (<>)"), QStringLiteral(":/Symbols/notEqual.png"), QStringLiteral("notEqual"), QStringLiteral("<>"), C::None},
    {M::Symbols, QStringLiteral("Congruent To (~=)"), QStringLiteral(":/Symbols/congruent.png"), QStringLiteral("congruence"), QStringLiteral("~="), C::None},
    {M::Symbols, QStringLiteral("Approximately Equal (~~)"), QStringLiteral(":/Symbols/similar.png"), QStringLiteral("approximatelyEqual"), QStringLiteral("~~"), C::None},
    {M::Symbols, QStringLiteral("Congruent To (-=)"), QStringLiteral(":/Symbols/threeLine.png"), QStringLiteral("congruence2"), QStringLiteral("-="), C::None},
    {M::Symbols, QStringLiteral("Plus Minus (+-)"), QStringLiteral(":/Symbols/plusMinus.png"), QStringLiteral("plusMinus"), QStringLiteral("+-"), C::None},
    {M::Symbols, QStringLiteral("Minus Plus (-+)"), QStringLiteral(":/Symbols/minusPlus.png"), QStringLiteral("minusPlus"), QStringLiteral("-+"), C::None},
    {M::Symbols, QStringLiteral("Divide (/ space)"), QStringLiteral(":/Symbols/divide.png"), QStringLiteral("divide"), QStringLiteral("/ "), C::None},
    {M::Symbols, QStringLiteral("Arrow (->)"), QStringLiteral(":/Symbols/arrow.png"), QStringLiteral("arrow"), QStringLiteral("->"), C::None},
    {M::Symbols, QStringLiteral("Implies (=>)"), QStringLiteral(":/Symbols/implies.png"), QStringLiteral("implies"), QStringLiteral("=>"), C::None},
    {M::Symbols, QStringLiteral("Reverse Implies (<==)"), QStringLiteral(":/Symbols/revimplies.png"), QStringLiteral("reverseImplies"), QStringLiteral("<=="), C::None},
    {M::Symbols, QStringLiteral("Infinity (inf)"), QStringLiteral(":/Symbols/infinity.png"), QStringLiteral("inf"), QStringLiteral("inf"), C::None},
    {M::Symbols, QStringLiteral("Triangle (tri)"), QStringLiteral(":/Symbols/tri.png"), QStringLiteral("tri"), QStringLiteral("tri"), C::None},
    {M::Symbols, QStringLiteral("Angle (ang)"), QStringLiteral(":/Symbols/ang.png"), QStringLiteral("ang"), QStringLiteral("ang"), C::None},
    {M::Symbols, QStringLiteral("Perpendicular (perp)"), QStringLiteral(":/Symbols/perp.png"), QStringLiteral("perp"), QStringLiteral("perp"), C::None},
    {M::Symbols, QStringLiteral("And/Intersection ($and)"), QStringLiteral(":/Symbols/and.png"), QStringLiteral("setAnd"), QStringLiteral("$and"), C::None},
    {M::Symbols, QStringLiteral("Or/Union ($or)"), QStringLiteral(":/Symbols/or.png"), QStringLiteral("setOr"), QStringLiteral("$or"), C::None},
    {M::Symbols, QStringLiteral("Proportion (prop)"), QStringLiteral(":/Symbols/prop.png"), QStringLiteral("prop"), QStringLiteral("prop"), C::None},
    {M::Symbols, QStringLiteral("Therefore (tf)"), QStringLiteral(":/Symbols/tf.png"), QStringLiteral("tf"), QStringLiteral("tf"), C::None},
    {M::Symbols, QStringLiteral("Partial Derivative (pd)"), QStringLiteral(":/Symbols/pd.png"), QStringLiteral("pd"), QStringLiteral("pd"), C::None},
    {M::Symbols, QStringLiteral("There Exists (te)"), QStringLiteral(":/Symbols/te.png"), QStringLiteral("te"), QStringLiteral("te"), C::None},
    {M::Symbols, QStringLiteral("For All (fa)"), QStringLiteral(":/Symbols/fa.png"), QStringLiteral("fa"), QStringLiteral("fa"), C::None},
    {M::Symbols, QStringLiteral("Nabla (nabla)"), QStringLiteral(":/Symbols/nabla.png"), QStringLiteral("nabla"), QStringLiteral("nabla"), C::None},
    {M::Symbols, QStringLiteral("Angstrom Unit (au)"), QStringLiteral(":/Symbols/au.png"), QStringLiteral("au"), QStringLiteral("au"), C::None},
    {M::Symbols, QStringLiteral("Dot Product (dp)"), QStringLiteral(":/Symbols/dp.png"), QStringLiteral("dp"), QStringLiteral("dp"), C::None},
    {M::NumberSets, QStringLiteral("Complex Numbers (CC)"), QStringLiteral(":/Symbols/CC.png"), QStringLiteral("CC"), QStringLiteral("CC"), C::None},
    {M::NumberSets, QStringLiteral("Natural Numbers (NN)"), QStringLiteral(":/Symbols/NN.png"), QStringLiteral("NN"), QStringLiteral("NN"), C::None},
    {M::NumberSets, QStringLiteral("Rational Numbers (QQ)"), QStringLiteral(":/Symbols/QQ.png"), QStringLiteral("QQ"), QStringLiteral("QQ"), C::None},
    {M::NumberSets, QStringLiteral("Real Numbers (RR)"), QStringLiteral(":/Symbols/RR.png"), QStringLiteral("RR"), QStringLiteral("RR"), C::None},
    {M::NumberSets, QStringLiteral("Integers (ZZ)"), QStringLiteral(":/Symbols/ZZ.png"), QStringLiteral("ZZ"), QStringLiteral("ZZ"), C::None},
    {M::SetOperations, QStringLiteral("Empty Set (es)"), QStringLiteral(":/Symbols/es.png"), QStringLiteral("es"), QStringLiteral("es"), C::None},
    {M::SetOperations, QStringLiteral("Element of (element)"), QStringLiteral(":/Symbols/element.png"), QStringLiteral("element"), QStringLiteral("element"), C::None},
    {M::SetOperations, QStringLiteral("Not Element of (notelement)"), QStringLiteral(":/Symbols/notElement.png"), QStringLiteral("notelement"), QStringLiteral("notelement"), C::None},
    {M::SetOperations, QStringLiteral("Subset of (subset)"), QStringLiteral(":/Symbols/properSubset.png"), QStringLiteral("subset"), QStringLiteral("subset"), C::None},
    {M::SetOperations, QStringLiteral("Not Subset of (notsubset)"), QStringLiteral(":/Symbols/notSubset.png"), QStringLiteral("notsubset"), QStringLiteral("notsubset"), C::None},
    {M::SetOperations, QStringLiteral("Proper Subset of (propersubset)"), QStringLiteral(":/Symbols/subset.png"), QStringLiteral("propersubset"), QStringLiteral("propersubset"), C::None},
    {M::Logic, QStringLiteral("Logical And (_and)"), QStringLiteral(":/Symbols/logicAnd.png"), QStringLiteral("logicAnd"), QStringLiteral("_and"), C::None},
    {M::Logic, QStringLiteral("Logical Or (_or)"), QStringLiteral(":/Symbols/logicOr.png"), QStringLiteral("logicOr"), QStringLiteral("_or"), C::None},
    {M::Logic, QStringLiteral("Logical Not (_not)"), QStringLiteral(":/Symbols/logicNot.png"), QStringLiteral("logicNot"), QStringLiteral("_not"), C::None},
    {M::Logic, QStringLiteral("Logical Implies (_imp)"), QStringLiteral(":/Symbols/logicImplies.png"), QStringLiteral("logicImplies"), QStringLiteral("_imp"), C::None},
    {M::Logic, QStringLiteral("Logical Iff (_iff)"), QStringLiteral(":/Symbols/logicIff.png"), QStringLiteral("logicIff"), QStringLiteral("_iff"), C::None},
    {M::Logic, QStringLiteral("Logical Qed (_qed)"), QStringLiteral(":/Symbols/logicQed.png"), QStringLiteral("logicQed"), QStringLiteral("_qed"), C::None},
    {M::Logic, QStringLiteral("Logical Nor (_nor)"), QStringLiteral(":/Symbols/logicNor.png"), QStringLiteral("logicNor"), QStringLiteral("_nor"), C::None},
    {M::Greek, QStringLiteral("Lowercase Pi (pi)"), QStringLiteral(":/Greek/pi.png"), QStringLiteral("pi"), QStringLiteral("pi"), C::None},
    {M::Greek, QStringLiteral("Lowercase Theta (th)"), QStringLiteral(":/Greek/th.png"), QStringLiteral("th"), QStringLiteral("th"), C::None},
    {M::Greek, QStringLiteral("Lowercase Alpha (al)"), QStringLiteral(":/Greek/al.png"), QStringLiteral("al"), QStringLiteral("al"), C::None},
    {M::Greek, QStringLiteral("Lowercase Beta (be)"), QStringLiteral(":/Greek/be.png"), QStringLiteral("be"), QStringLiteral("be"), C::None},
    {M::Greek, QStringLiteral("Lowercase Chi (ch)"), QStringLiteral(":/Greek/ch.png"), QStringLiteral("ch"), QStringLiteral("ch"), C::None},
    {M::Greek, QStringLiteral("Lowercase Delta(de)"), QStringLiteral(":/Greek/de.png"), QStringLiteral("de"), QStringLiteral("de"), C::None},
    {M::Greek, QStringLiteral("Lowercase Epsilon (ep)"), QStringLiteral(":/Greek/ep.png"), QStringLiteral("ep"), QStringLiteral("ep"), C::None},
    {M::Greek, QStringLiteral("Lowercase Phi (ph)"), QStringLiteral(":/Greek/ph.png"), QStringLiteral("ph"), QStringLiteral("ph"), C::None},
    {M::Greek, QStringLiteral("Lowercase Gamma (ga)"), QStringLiteral(":/Greek/ga.png"), QStringLiteral("ga"), QStringLiteral("ga"), C::None},
    {M::Greek, QStringLiteral("Lowercase Lambda (la)"), QStringLiteral(":/Greek/la.png"), QStringLiteral("la"), QStringLiteral("la"), C::None},
    {M::Greek, QStringLiteral("Lowercase Mu (mu)"), QStringLiteral(":/Greek/mu.png"), QStringLiteral("mu"), QStringLiteral("mu"), C::None},
    {M::Greek, QStringLiteral("Lowercase Rho (rh)"), QStringLiteral(":/Greek/rh.png"), QStringLiteral("rh"), QStringLiteral("rh"), C::None},
    {M::Greek, QStringLiteral("Lowercase Sigma (si)"), QStringLiteral(":/Greek/si.png"), QStringLiteral("si"), QStringLiteral("si"), C::None},
    {M::Greek, QStringLiteral("Lowercase Zeta (ze)"), QStringLiteral(":/Greek/ze.png"), QStringLiteral("ze"), QStringLiteral("ze"), C::None},
    {M::Greek, QStringLiteral("Lowercase Omega (om)"), QStringLiteral(":/Greek/om.png"), QStringLiteral("om"), QStringLiteral("om"), C::None},
    {M::Greek, QStringLiteral("Lowercase Eta (et)"), QStringLiteral(":/Greek/et.png"), QStringLiteral("et"), QStringLiteral("et"), C::None},
    {M::Greek, QStringLiteral("Lowercase Io (io)"), QStringLiteral(":/Greek/io.png"), QStringLiteral("io"), QStringLiteral("io"), C::None},
    {M::Greek, QStringLiteral("Lowercase Kappa (ka)"), QStringLiteral(":/Greek/ka.png"), QStringLiteral("ka"), QStringLiteral("ka"), C::None},
    {M::Greek, QStringLiteral("Lowercase Nu (nu)"), QStringLiteral(":/Greek/nu.png"), QStringLiteral("nu"), QStringLiteral("nu"), C::None},
    {M::Greek, QStringLiteral("Lowercase Xi (xi)"), QStringLiteral(":/Greek/xi.png"), QStringLiteral("xi"), QStringLiteral("xi"), C::None},
    {M::Greek, QStringLiteral("Lowercase Tau (ta)"), QStringLiteral(":/Greek/ta.png"), QStringLiteral("ta"), QStringLiteral("ta"), C::None},
    {M::Greek, QStringLiteral("Lowercase Upsilon (up)"), QStringLiteral(":/Greek/up.png"), QStringLiteral("up"), QStringLiteral("up"), C::None},
    {M::Greek, QStringLiteral("Lowercase Psi (ps)"), QStringLiteral(":/Greek/ps.png"), QStringLiteral("ps"), QStringLiteral("ps"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Sigma (SI)"), QStringLiteral(":/Greek/UCSI.png"), QStringLiteral("SI"), QStringLiteral("SI"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Delta (DE)"), QStringLiteral(":/Greek/UCDE.png"), QStringLiteral("DE"), QStringLiteral("DE"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Omega (OM)"), QStringLiteral(":/Greek/UCOM.png"), QStringLiteral("OM"), QStringLiteral("OM"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Gamma (GA)"), QStringLiteral(":/Greek/UCGA.png"), QStringLiteral("GA"), QStringLiteral("GA"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Theta (TH)"), QStringLiteral(":/Greek/UCTH.png"), QStringLiteral("TH"), QStringLiteral("TH"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Pi (PI)"), QStringLiteral(":/Greek/UCPI.png"), QStringLiteral("PI"), QStringLiteral("PI"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Lambda (LA)"), QStringLiteral(":/Greek/UCLA.png"), QStringLiteral("LA"), QStringLiteral("LA"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Xi (XI)"), QStringLiteral(":/Greek/UCXI.png"), QStringLiteral("XI"), QStringLiteral("XI"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Upsilon (UP)"), QStringLiteral(":/Greek/UCUP.png"), QStringLiteral("UP"), QStringLiteral("UP"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Phi (PH)"), QStringLiteral(":/Greek/UCPH.png"), QStringLiteral("PH"), QStringLiteral("PH"), C::None},
    {M::UpperGreek, QStringLiteral("Uppercase Psi (PS)"), QStringLiteral(":/Greek/UCPS.png"), QStringLiteral("PS"), QStringLiteral("PS"), C::None},
    {M::Numbers, QStringLiteral("Equation 1 (1)"), QStringLiteral(":/Equations/e1.png"), QStringLiteral("e1"), QStringLiteral(" (1) "), C::None},
    {M::Numbers, QStringLiteral("Equation 2 (2)"), QStringLiteral(":/Equations/e2.png"), QStringLiteral("e2"), QStringLiteral(" (2) "), C::None},
    {M::Numbers, QStringLiteral("Equation 3 (3)"), QStringLiteral(":/Equations/e3.png"), QStringLiteral("e3"), QStringLiteral(" (3) "), C::None},
    {M::Numbers, QStringLiteral("Equation 4 (4)"), QStringLiteral(":/Equations/e4.png"), QStringLiteral("e4"), QStringLiteral(" (4) "), C::None},
    {M::Numbers, QStringLiteral("Equation 5 (5)"), QStringLiteral(":/Equations/e5.png"), QStringLiteral("e5"), QStringLiteral(" (5) "), C::None},
    {M::Numbers, QStringLiteral("Equation 6 (6)"), QStringLiteral(":/Equations/e6.png"), QStringLiteral("e6"), QStringLiteral(" (6) "), C::None},
    {M::Numbers, QStringLiteral("Equation 7 (7)"), QStringLiteral(":/Equations/e7.png"), QStringLiteral("e7"), QStringLiteral(" (7) "), C::None},
    {M::Numbers, QStringLiteral("Equation 8 (8)"), QStringLiteral(":/Equations/e8.png"), QStringLiteral("e8"), QStringLiteral(" (8) "), C::None},
    {M::Numbers, QStringLiteral("Equation 9 (9)"), QStringLiteral(":/Equations/e9.png"), QStringLiteral("e9"), QStringLiteral(" (9) "), C::None},
    {M::Numbers, QStringLiteral("Equation 0 (0)"), QStringLiteral(":/Equations/e0.png"), QStringLiteral("e0"), QStringLiteral(" (0) "), C::None},
    {M::Tools, QStringLiteral("Square Root (sr)"), QStringLiteral(":/Tools/squareRoot.png"), QStringLiteral("squareRoot"), QStringLiteral("sr(<*>)"), C::None},
    {M::Tools, QStringLiteral("nth Root (root)"), QStringLiteral(":/Tools/root.png"), QStringLiteral("nRoot"), QStringLiteral(""), C::Root},
    {M::Tools, QStringLiteral("Power (^)"), QStringLiteral(":/Tools/power.png"), QStringLiteral("power"), QStringLiteral("^(<*>)"), C::None},
    {M::Tools, QStringLiteral("subscript (\\)"), QStringLiteral(":/Tools/subscript.png"), QStringLiteral("subscript"), QStringLiteral("\\(<*>)"), C::None},
    {M::Tools, QStringLiteral("Complement (_)"), QStringLiteral(":/Tools/lineOver.png"), QStringLiteral("bar"), QStringLiteral("(<*>)_"), C::None},
    {M::Tools, QStringLiteral("Hat (^^)"), QStringLiteral(":/Tools/hatOver.png"), QStringLiteral("hat"), QStringLiteral("^^"), C::None},
    {M::Tools, QStringLiteral("Dot (:)"), QStringLiteral(":/Tools/dotOver.png"), QStringLiteral("dot"), QStringLiteral(":"), C::None},
    {M::Tools, QStringLiteral("Double Dot (::)"), QStringLiteral(":/Tools/doubleDotOver.png"), QStringLiteral("doubleDot"), QStringLiteral("::"), C::None},
    {M::Tools, QStringLiteral("Arc (arc)"), QStringLiteral(":/Tools/arcOver.png"), QStringLiteral("arc"), QStringLiteral("arc(<*>)"), C::None},
    {M::Tools, QStringLiteral("Box (box)"), QStringLiteral(":/Tools/box.png"), QStringLiteral("box"), QStringLiteral("box(<*>)"), C::None},
    {M::Tools, QStringLiteral("Horizontal Line (hl)"), QStringLiteral(":/Tools/horizontalLIne.png"), QStringLiteral("horizontalLine"), QStringLiteral("hl"), C::None},
    {M::Tools, QStringLiteral("Arrow Left (<--)"), QStringLiteral(":/Tools/vectorLeft.png"), QStringLiteral("vectorLeft"), QStringLiteral("<--(<*>)"), C::None},
    {M::Tools, QStringLiteral("Arrow Right (-->)"), QStringLiteral(":/Tools/vectorRight.png"), QStringLiteral("vectorRight"), QStringLiteral("-->(<*>)"), C::None},
    {M::Tools, QStringLiteral("Arrow Both (<->)"), QStringLiteral(":/Tools/vectorBoth.png"), QStringLiteral("vectorBoth"), QStringLiteral("<->(<*>)"), C::None},
    {M::Wizards, QStringLiteral("Limit (lim)"), QStringLiteral(":/Wizards/limit.png"), QStringLiteral("limit"), QStringLiteral(""), C::Limit},
    {M::Wizards, QStringLiteral("Integral (int)"), QStringLiteral(":/Wizards/integral.png"), QStringLiteral("integral"), QStringLiteral(""), C::Integral},
    {M::Wizards, QStringLiteral("Bounds of Definite Integral"), QStringLiteral(":/Wizards/bounds.png"), QStringLiteral("bounds"), QStringLiteral(""), C::Bounds},
    {M::Wizards, QStringLiteral("d/dx at a Point (d/dx|)"), QStringLiteral(":/Wizards/dxAt.png"), QStringLiteral("ddx"), QStringLiteral(""), C::DerivativeAtPoint},
    {M::Wizards, QStringLiteral("Summation Notation (sigma)"), QStringLiteral(":/Wizards/summation.png"), QStringLiteral("sum"), QStringLiteral(""), C::Sum},
    {M::Wizards, QStringLiteral("Product Notation (product)"), QStringLiteral(":/Wizards/product.png"), QStringLiteral("product"), QStringLiteral(""), C::Product},
    {M::Wizards, QStringLiteral("Scientific Notation (2.3E3)"), QStringLiteral(":/Wizards/scientificNotation.png"), QStringLiteral("scientific"), QStringLiteral(""), C::Scientific},
    {M::Wizards, QStringLiteral("Short Division (div)"), QStringLiteral(":/Wizards/shortDivision.png"), QStringLiteral("shortDivision"), QStringLiteral("div"), C::None},
    {M::Wizards, QStringLiteral("Combination (4C2)"), QStringLiteral(":/Wizards/combination.png"), QStringLiteral("combination"), QStringLiteral(""), C::Combination},
    {M::Wizards, QStringLiteral("Permutation (4P2)"), QStringLiteral(":/Wizards/permutation.png"), QStringLiteral("permutation"), QStringLiteral(""), C::Permutation},
    {M::Grids, QStringLiteral("Matrix"), QStringLiteral(":/Wizards/matrix.png"), QStringLiteral("matrix"), QStringLiteral(""), C::Matrix},
    {M::Grids, QStringLiteral("Column Vector"), QStringLiteral(":/Wizards/vectorColumn.png"), QStringLiteral("columnVector"), QStringLiteral(""), C::ColumnVector},
    {M::Grids, QStringLiteral("Piecewise Defined Function"), QStringLiteral(":/Wizards/piecewiseDefined.png"), QStringLiteral("PDF"), QStringLiteral(""), C::Piecewise},
};

}

// Gives the entries in table order, with the rows of one menu next to each other: lessEqual is at
// index 0, greaterEqual at 1, notEqual at 2. A row added in the middle shifts the index of those
// after it, so an index is good within one run but should not be stored for later ones. The names
// are a steadier key. They are unique, but some differ only in case, such as pi and PI or si and
// SI, so a lookup by name has to be case sensitive.
const QVector<Row> &rows()
{
    // The vector is filled on the first call and kept until the program ends, so the returned
    // reference stays valid and later calls cost nothing more. C++ guarantees that this
    // initialisation happens once even if two threads arrive together. The array is itself set up
    // during program start, since QStringLiteral is not a constant expression. The first call
    // therefore belongs after static initialisation; one from a global object's constructor in
    // another source file could copy rows that are not yet filled in.
    static const QVector<Row> all(std::begin(table), std::end(table));
    // Returned as a const reference, so a caller that binds it to a reference copies nothing. A
    // caller that takes a QVector by value shares the data until it changes its own copy, and the
    // list kept here stays as it is.
    return all;
}

// Works purely on its arguments and touches no editor; replacing the selection and moving the
// caret are left to the caller. The offset counts from the start of the returned text, not of the
// document, so the caller has to add the position where it inserts. It is measured in UTF-16
// units, as QTextCursor positions are, so the two can be added directly. A null caretOffset is
// allowed and means that the caller wants only the text.
QString fillTemplate(const QString &insertion, const QString &selection, int *caretOffset)
{
    // The match is exact and takes all three characters, so notation that looks similar is left
    // alone: neither "<>" for not equal nor the "<->" in front of the both-ways arrow's bracket is
    // taken for a placeholder. In "<->(<*>)" only the part inside the brackets matches. The string
    // is static, so it is built once rather than on every call.
    static const QString marker = QStringLiteral("<*>");
    // The selection decides where the caret goes. With selected text the operand is already in
    // place, so typing continues behind the whole construct. Without it the operand is still to be
    // typed, so the caret goes to the gap left for it. A selection made only of blanks is not
    // empty and counts as an operand.
    if (!selection.isEmpty()) {
        QString result = insertion;
        // For "sr(<*>)" and the selection "x+1" the result is "sr(x+1)" and the caret offset is 7,
        // just past the closing bracket. The inserted text is not searched again, so a selection
        // that itself contains <*> goes in unchanged. A template without the placeholder comes
        // back as it is and the selection does not appear in it: "<=" with "x" selected gives "<="
        // and offset 2. A caller that writes the result over the selection thereby replaces the
        // "x".
        result.replace(marker, selection);
        // The size is taken after the replacement, so it includes the selection: "(<*>)_" with
        // "AB" becomes "(AB)_" and gives 5, whereas the template itself is 6 characters long.
        if (caretOffset)
            *caretOffset = result.size();
        return result;
    }
    // The position has to be found before the placeholder is removed, because afterwards nothing
    // marks the place. It remains correct for the shortened text, since nothing in front of the
    // first placeholder is taken out. In "arc(<*>)" it is 4, and in "arc()" position 4 is again
    // the spot between the brackets.
    const int at = insertion.indexOf(marker);
    QString result = insertion;
    // This removes every occurrence, not just the one that was located. A template with several
    // placeholders would thus lose them all and have its caret at the first. The removal works on
    // a copy, because the template belongs to the caller and may be a row of the shared table.
    result.remove(marker);
    // indexOf gives -1 when there is no placeholder, and the caret then goes behind the text: "
    // (1) " yields 5, its full length with both blanks. The test is for less than zero because 0
    // is a real position, that of a template beginning with the placeholder. Otherwise the gap is
    // used: "(<*>)_" becomes "()_" with offset 1, so typing lands inside the brackets and not
    // after the underscore. Likewise "^(<*>)" becomes "^()" with offset 2.
    if (caretOffset)
        *caretOffset = at < 0 ? result.size() : at;
    // Brackets around the gap are kept even though nothing is between them yet, so the caller
    // receives "sr()" and not "sr". An empty template passes through as empty text with offset 0.
    return result;
}

}
