/*
 * Holds the fixed list of mathematics entries and hands it out as whole rows or as the selection
 * for one dialog menu. Each table row gives its menu, label, icon, object name, inserted text,
 * construct and whether the annotation dialog offers it. rows() copies the table once into a
 * shared vector, and dialogMenu() returns pointers into that vector, never copies.
 * KwMathHelperMenus relies on this, because it computes an action's index from the address of its
 * row. Table order is also display order within a menu, so moving a row moves its entry.
 */
#include "text/editor/kwmathinsertions.h"

#include <QtCore/QLatin1String>

#include <iterator>

namespace KwMathInsertions {

namespace {

using M = Menu;
using C = Construct;

// One row per entry, menus in the order the panel builds them; "<*>" marks a template.
const Row table[] = {
    {M::Symbols, "Less Than or Equal To (<=)", ":/Symbols/lessThanEqual.png", "lessEqual", "<=", C::None, true},
    {M::Symbols, "Greater Than or Equal To (>=)", ":/Symbols/greaterThanEqual.png", "greaterEqual", ">=", C::None, true},
    {M::Symbols, "Not Equal (<>)", ":/Symbols/notEqual.png", "notEqual", "<>", C::None, true},
    {M::Symbols, "Congruent To (~=)", ":/Symbols/congruent.png", "congruence", "~=", C::None, true},
    {M::Symbols, "Approximately Equal (~~)", ":/Symbols/similar.png", "approximatelyEqual", "~~", C::None, true},
    {M::Symbols, "Congruent To (-=)", ":/Symbols/threeLine.png", "congruence2", "-=", C::None, true},
    {M::Symbols, "Plus Minus (+-)", ":/Symbols/plusMinus.png", "plusMinus", "+-", C::None, true},
    {M::Symbols, "Minus Plus (-+)", ":/Symbols/minusPlus.png", "minusPlus", "-+", C::None, false},
    {M::Symbols, "Divide (/ space)", ":/Symbols/divide.png", "divide", "/ ", C::None, true},
    {M::Symbols, "Arrow (->)", ":/Symbols/arrow.png", "arrow", "->", C::None, true},
    {M::Symbols, "Implies (=>)", ":/Symbols/implies.png", "implies", "=>", C::None, true},
    {M::Symbols, "Infinity (inf)", ":/Symbols/infinity.png", "inf", "inf", C::None, true},
    {M::Symbols, "Triangle (tri)", ":/Symbols/tri.png", "tri", "tri", C::None, true},
    {M::Symbols, "Angle (ang)", ":/Symbols/ang.png", "ang", "ang", C::None, true},
    {M::Symbols, "Perpendicular (perp)", ":/Symbols/perp.png", "perp", "perp", C::None, true},
    {M::Symbols, "And/Intersection (and)", ":/Symbols/and.png", "setAnd", "and", C::None, true},
    {M::Symbols, "Or/Union (or)", ":/Symbols/or.png", "setOr", "or", C::None, true},
    {M::Symbols, "Empty Set (es)", ":/Symbols/es.png", "es", "es", C::None, false},
    {M::Symbols, "Proportion (prop)", ":/Symbols/prop.png", "prop", "prop", C::None, true},
    {M::Symbols, "Therefore (tf)", ":/Symbols/tf.png", "tf", "tf", C::None, true},
    {M::Symbols, "Partial Derivative (pd)", ":/Symbols/pd.png", "pd", "pd", C::None, true},
    {M::Symbols, "There Exists (te)", ":/Symbols/te.png", "te", "te", C::None, true},
    {M::Symbols, "For All (fa)", ":/Symbols/fa.png", "fa", "fa", C::None, true},
    {M::Symbols, "Nabla (nabla)", ":/Symbols/nabla.png", "nabla", "nabla", C::None, true},
    {M::Symbols, "Angstrom Unit (au)", ":/Symbols/au.png", "au", "au", C::None, true},
    {M::Symbols, "Dot Product (dp)", ":/Symbols/dp.png", "dp", "dp", C::None, true},
    {M::NumberSets, "Complex Numbers (CC)", ":/Symbols/CC.png", "CC", "CC", C::None, false},
    {M::NumberSets, "Natural Numbers (NN)", ":/Symbols/NN.png", "NN", "NN", C::None, false},
    {M::NumberSets, "Rational Numbers (QQ)", ":/Symbols/QQ.png", "QQ", "QQ", C::None, false},
    {M::NumberSets, "Real Numbers (RR)", ":/Symbols/RR.png", "RR", "RR", C::None, false},
    {M::NumberSets, "Integers (ZZ)", ":/Symbols/ZZ.png", "ZZ", "ZZ", C::None, false},
    {M::SetOperations, "Element of (element)", ":/Symbols/element.png", "element", "element", C::None, true},
    {M::SetOperations, "Not Element of (notelement)", ":/Symbols/notElement.png", "notelement", "notelement", C::None, true},
    {M::SetOperations, "Subset of (subset)", ":/Symbols/properSubset.png", "subset", "subset", C::None, true},
    {M::SetOperations, "Not Subset of (notsubset)", ":/Symbols/notSubset.png", "notsubset", "notsubset", C::None, true},
    {M::SetOperations, "Proper Subset of (propersubset)", ":/Symbols/subset.png", "propersubset", "propersubset", C::None, true},
    {M::Logic, "Logical And (_and)", ":/Symbols/logicAnd.png", "logicAnd", "_and", C::None, false},
    {M::Logic, "Logical Or (_or)", ":/Symbols/logicOr.png", "logicOr", "_or", C::None, false},
    {M::Logic, "Logical Not (_not)", ":/Symbols/logicNot.png", "logicNot", "_not", C::None, false},
    {M::Logic, "Logical Implies (_imp)", ":/Symbols/logicImplies.png", "logicImplies", "_imp", C::None, false},
    {M::Logic, "Logical Iff (_iff)", ":/Symbols/logicIff.png", "logicIff", "_iff", C::None, false},
    {M::Logic, "Logical Qed (_qed)", ":/Symbols/logicQed.png", "logicQed", "_qed", C::None, false},
    {M::Logic, "Logical Nor (_nor)", ":/Symbols/logicNor.png", "logicNor", "_nor", C::None, false},
    {M::Greek, "Lowercase Pi (pi)", ":/Greek/pi.png", "pi", "pi", C::None, true},
    {M::Greek, "Lowercase Theta (th)", ":/Greek/th.png", "th", "th", C::None, true},
    {M::Greek, "Lowercase Alpha (al)", ":/Greek/al.png", "al", "al", C::None, true},
    {M::Greek, "Lowercase Beta (be)", ":/Greek/be.png", "be", "be", C::None, true},
    {M::Greek, "Lowercase Chi (ch)", ":/Greek/ch.png", "ch", "ch", C::None, true},
    {M::Greek, "Lowercase Delta(de)", ":/Greek/de.png", "de", "de", C::None, true},
    {M::Greek, "Lowercase Epsilon (ep)", ":/Greek/ep.png", "ep", "ep", C::None, true},
    {M::Greek, "Lowercase Phi (ph)", ":/Greek/ph.png", "ph", "ph", C::None, true},
    {M::Greek, "Lowercase Gamma (ga)", ":/Greek/ga.png", "ga", "ga", C::None, true},
    {M::Greek, "Lowercase Lambda (la)", ":/Greek/la.png", "la", "la", C::None, true},
    {M::Greek, "Lowercase Mu (mu)", ":/Greek/mu.png", "mu", "mu", C::None, true},
    {M::Greek, "Lowercase Rho (rh)", ":/Greek/rh.png", "rh", "rh", C::None, true},
    {M::Greek, "Lowercase Sigma (si)", ":/Greek/si.png", "si", "si", C::None, true},
    {M::Greek, "Lowercase Zeta (ze)", ":/Greek/ze.png", "ze", "ze", C::None, true},
    {M::Greek, "Lowercase Omega (om)", ":/Greek/om.png", "om", "om", C::None, true},
    {M::Greek, "Lowercase Eta (et)", ":/Greek/et.png", "et", "et", C::None, true},
    {M::Greek, "Lowercase Io (io)", ":/Greek/io.png", "io", "io", C::None, true},
    {M::Greek, "Lowercase Kappa (ka)", ":/Greek/ka.png", "ka", "ka", C::None, true},
    {M::Greek, "Lowercase Nu (nu)", ":/Greek/nu.png", "nu", "nu", C::None, true},
    {M::Greek, "Lowercase Xi (xi)", ":/Greek/xi.png", "xi", "xi", C::None, true},
    {M::Greek, "Lowercase Tau (ta)", ":/Greek/ta.png", "ta", "ta", C::None, true},
    {M::Greek, "Lowercase Upsilon (up)", ":/Greek/up.png", "up", "up", C::None, true},
    {M::Greek, "Lowercase Psi (ps)", ":/Greek/ps.png", "ps", "ps", C::None, true},
    {M::UpperGreek, "Uppercase Sigma (SI)", ":/Greek/UCSI.png", "SI", "SI", C::None, true},
    {M::UpperGreek, "Uppercase Delta (DE)", ":/Greek/UCDE.png", "DE", "DE", C::None, true},
    {M::UpperGreek, "Uppercase Omega (OM)", ":/Greek/UCOM.png", "OM", "OM", C::None, true},
    {M::UpperGreek, "Uppercase Gamma (GA)", ":/Greek/UCGA.png", "GA", "GA", C::None, true},
    {M::UpperGreek, "Uppercase Theta (TH)", ":/Greek/UCTH.png", "TH", "TH", C::None, true},
    {M::UpperGreek, "Uppercase Pi (PI)", ":/Greek/UCPI.png", "PI", "PI", C::None, true},
    {M::UpperGreek, "Uppercase Lambda (LA)", ":/Greek/UCLA.png", "LA", "LA", C::None, true},
    {M::UpperGreek, "Uppercase Xi (XI)", ":/Greek/UCXI.png", "XI", "XI", C::None, true},
    {M::UpperGreek, "Uppercase Upsilon (UP)", ":/Greek/UCUP.png", "UP", "UP", C::None, true},
    {M::UpperGreek, "Uppercase Phi (PH)", ":/Greek/UCPH.png", "PH", "PH", C::None, true},
    {M::UpperGreek, "Uppercase Psi (PS)", ":/Greek/UCPS.png", "PS", "PS", C::None, true},
    {M::Numbers, "Equation 1 (1)", ":/Equations/e1.png", "e1", " (1) ", C::None, true},
    {M::Numbers, "Equation 2 (2)", ":/Equations/e2.png", "e2", " (2) ", C::None, true},
    {M::Numbers, "Equation 3 (3)", ":/Equations/e3.png", "e3", " (3) ", C::None, true},
    {M::Numbers, "Equation 4 (4)", ":/Equations/e4.png", "e4", " (4) ", C::None, true},
    {M::Numbers, "Equation 5 (5)", ":/Equations/e5.png", "e5", " (5) ", C::None, true},
    {M::Numbers, "Equation 6 (6)", ":/Equations/e6.png", "e6", " (6) ", C::None, true},
    {M::Numbers, "Equation 7 (7)", ":/Equations/e7.png", "e7", " (7) ", C::None, true},
    {M::Numbers, "Equation 8 (8)", ":/Equations/e8.png", "e8", " (8) ", C::None, true},
    {M::Numbers, "Equation 9 (9)", ":/Equations/e9.png", "e9", " (9) ", C::None, true},
    {M::Numbers, "Equation 0 (0)", ":/Equations/e0.png", "e0", " (0) ", C::None, true},
    {M::Tools, "Square Root (sr)", ":/Tools/squareRoot.png", "squareRoot", "sr(<*>)", C::None, true},
    {M::Tools, "nth Root (root)", ":/Tools/root.png", "nRoot", "", C::Root, true},
    {M::Tools, "Power (^)", ":/Tools/power.png", "power", "^(<*>)", C::None, true},
    {M::Tools, "subscript (\\)", ":/Tools/subscript.png", "subscript", "\\(<*>)", C::None, true},
    {M::Tools, "Complement (_)", ":/Tools/lineOver.png", "bar", "(<*>)_", C::None, true},
    {M::Tools, "Hat (^^)", ":/Tools/hatOver.png", "hat", "^^", C::None, true},
    {M::Tools, "Dot (:)", ":/Tools/dotOver.png", "dot", ":", C::None, true},
    {M::Tools, "Double Dot (::)", ":/Tools/doubleDotOver.png", "doubleDot", "::", C::None, true},
    {M::Tools, "Arc (arc)", ":/Tools/arcOver.png", "arc", "arc(<*>)", C::None, true},
    {M::Tools, "Box (box)", ":/Tools/box.png", "box", "box(<*>)", C::None, true},
    {M::Tools, "Horizontal Line (hl)", ":/Tools/horizontalLIne.png", "horizontalLine", "hl", C::None, true},
    {M::Tools, "Arrow Left (<--)", ":/Tools/vectorLeft.png", "vectorLeft", "<--(<*>)", C::None, true},
    {M::Tools, "Arrow Right (-->)", ":/Tools/vectorRight.png", "vectorRight", "-->(<*>)", C::None, true},
    {M::Tools, "Arrow Both (<->)", ":/Tools/vectorBoth.png", "vectorBoth", "<->(<*>)", C::None, true},
    {M::Wizards, "Limit (lim)", ":/Wizards/limit.png", "limit", "", C::Limit, true},
    {M::Wizards, "Integral (int)", ":/Wizards/integral.png", "integral", "", C::Integral, true},
    {M::Wizards, "Bounds of Definite Integral", ":/Wizards/bounds.png", "bounds", "", C::Bounds, true},
    {M::Wizards, "d/dx at a Point (d/dx|)", ":/Wizards/dxAt.png", "ddx", "", C::DerivativeAtPoint, true},
    {M::Wizards, "Summation Notation (sigma)", ":/Wizards/summation.png", "sum", "", C::Sum, true},
    {M::Wizards, "Product Notation (product)", ":/Wizards/product.png", "product", "", C::Product, true},
    {M::Wizards, "Scientific Notation (2.3E3)", ":/Wizards/scientificNotation.png", "scientific", "", C::Scientific, true},
    {M::Wizards, "Short Division (div)", ":/Wizards/shortDivision.png", "shortDivision", "div", C::None, true},
    {M::Wizards, "Combination (4C2)", ":/Wizards/combination.png", "combination", "", C::Combination, false},
    {M::Wizards, "Permutation (4P2)", ":/Wizards/permutation.png", "permutation", "", C::Permutation, false},
    {M::Grids, "Matrix", ":/Wizards/matrix.png", "matrix", "", C::Matrix, true},
    {M::Grids, "Column Vector", ":/Wizards/vectorColumn.png", "columnVector", "", C::ColumnVector, true},
    {M::Grids, "Piecewise Defined Function", ":/Wizards/piecewiseDefined.png", "PDF", "", C::Piecewise, true},
};

} // namespace

// The one list that row indexes and row pointers refer to. An element's index equals its position
// in the table: "<=" is 0 and ">=" is 1. The vector is const and lives until the program ends, so
// pointers to its elements stay valid for as long as menus and actions use them. Indexes are
// worked out while the program runs, so a row may be added in the middle of the table without
// renumbering anything, but an index should not be stored beyond the run.
const QVector<Row> &rows()
{
    // Built on the first call and reused by later ones. It has to be static: a vector rebuilt on
    // each call would place the rows at new addresses, and both the pointers from dialogMenu() and
    // the index arithmetic in addHelperAction() would stop matching.
    static const QVector<Row> all(std::begin(table), std::end(table));
    return all;
}

// Selects the rows flagged for the dialog, in table order. Menu::Wizards, for example, has ten
// rows, of which combination and permutation are not flagged, so eight come back. Menu::NumberSets
// and Menu::Logic have no flagged row and give an empty vector. Only Menu::Symbols is treated
// specially: it also takes in the set operations, because the dialog has no submenu to hold them.
QVector<const Row *> dialogMenu(Menu menu)
{
    QVector<const Row *> entries;
    // Appends the flagged rows of one menu to the result. It serves both a plain menu as a whole
    // and the set operations placed in the middle of the symbols.
    auto add = [&entries](Menu of) {
        // The loop variable must stay a reference: its address is what gets stored, and the
        // address of a by-value copy would dangle after each pass.
        for (const Row &row : rows()) {
            if (row.menu == of && row.inDialog)
                entries.append(&row);
        }
    };
    // Menus other than the symbols need no rearranging. Asking for Menu::SetOperations directly
    // also ends here and gives its five rows by themselves.
    if (menu != Menu::Symbols) {
        add(menu);
        return entries;
    }
    // The symbols are walked one by one instead of through add(), since the set operations have to
    // be inserted at a certain point between them. The result has 29 entries: 16 symbols up to
    // "setOr", the five set operations, then the remaining eight from "prop" to "dp".
    for (const Row &row : rows()) {
        // This skips unflagged symbols such as "minusPlus" and "es" before the name test below, so
        // a symbol left out of the dialog can't trigger the insertion of the set operations
        // either.
        if (row.menu != Menu::Symbols || !row.inDialog)
            continue;
        entries.append(&row);
        // The place of the set operations hangs on this name: they follow the "And/Intersection"
        // and "Or/Union" pair. If the "setOr" row were renamed, or its dialog flag cleared, the
        // five entries would silently vanish from the dialog; a second flagged symbol of that name
        // would list them twice. QLatin1String compares the characters, where comparing two plain
        // char pointers would compare addresses.
        if (QLatin1String(row.name) == QLatin1String("setOr"))
            add(Menu::SetOperations);
    }
    // The caller gets its own list of pointers and may reorder or shorten it freely; the rows
    // themselves stay shared and const.
    return entries;
}

}
