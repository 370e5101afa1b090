/*
 * Holds the mathematics menu entries in one constant table and answers which entries a host shows
 * and what text an entry inserts. rows() copies the table once into a shared vector; rowsOf() and
 * dialogMenu() filter that vector by host bits and return pointers into it. Both keep table order,
 * apart from the set operations that dialogMenu() merges into the symbols, so moving a row moves
 * its entry. fillTemplate() does not use the table: it turns an insertion text and a selection
 * into the final text and a caret position.
 */
#include "equation/dialogs/construct/kwmathinsertions.h"

#include <QtCore/QLatin1String>

#include <iterator>

namespace KwMathInsertions {

namespace {

using M = Menu;
using C = Construct;
// The host bits are 1, 2 and 4, so this mask is 7, and TextPanel | EntryBar in the table is 5,
// which leaves out the annotation dialog. An entry that differs between hosts has a row per
// variant with separate masks, as setAnd has "and" for 3 and "$and" for 4; if the masks
// overlapped, a host would show both. Names are therefore unique only within a host, and only when
// case counts, since "pi" and "PI" are two entries.
constexpr unsigned char Everywhere = TextPanel | AnnotationDialog | EntryBar;

// One row per entry, menus in the order the hosts build them; "<*>" marks a template.
const Row table[] = {
    {M::Symbols, "Less Than or Equal To (<=)", ":/Symbols/lessThanEqual.png", "lessEqual", "<=", C::None, Everywhere},
    {M::Symbols, "Greater Than or Equal To (>=)", ":/Symbols/greaterThanEqual.png", "greaterEqual", ">=", C::None, Everywhere},
    {M::Symbols, "Not Equal (<>)", ":/Symbols/notEqual.png", "notEqual", "<>", C::None, Everywhere},
    {M::Symbols, "Congruent To (~=)", ":/Symbols/congruent.png", "congruence", "~=", C::None, Everywhere},
    {M::Symbols, "Approximately Equal (~~)", ":/Symbols/similar.png", "approximatelyEqual", "~~", C::None, Everywhere},
    {M::Symbols, "Congruent To (-=)", ":/Symbols/threeLine.png", "congruence2", "-=", C::None, Everywhere},
    {M::Symbols, "Plus Minus (+-)", ":/Symbols/plusMinus.png", "plusMinus", "+-", C::None, Everywhere},
    {M::Symbols, "Minus Plus (-+)", ":/Symbols/minusPlus.png", "minusPlus", "-+", C::None, TextPanel | EntryBar},
    {M::Symbols, "Divide (/ space)", ":/Symbols/divide.png", "divide", "/ ", C::None, Everywhere},
    {M::Symbols, "Arrow (->)", ":/Symbols/arrow.png", "arrow", "->", C::None, Everywhere},
    {M::Symbols, "Implies (=>)", ":/Symbols/implies.png", "implies", "=>", C::None, Everywhere},
    {M::Symbols, "Reverse Implies (<==)", ":/Symbols/revimplies.png", "reverseImplies", "<==", C::None, EntryBar},
    {M::Symbols, "Infinity (inf)", ":/Symbols/infinity.png", "inf", "inf", C::None, Everywhere},
    {M::Symbols, "Triangle (tri)", ":/Symbols/tri.png", "tri", "tri", C::None, Everywhere},
    {M::Symbols, "Angle (ang)", ":/Symbols/ang.png", "ang", "ang", C::None, Everywhere},
    {M::Symbols, "Perpendicular (perp)", ":/Symbols/perp.png", "perp", "perp", C::None, Everywhere},
    {M::Symbols, "And/Intersection (and)", ":/Symbols/and.png", "setAnd", "and", C::None, TextPanel | AnnotationDialog},
    {M::Symbols, "And/Intersection ($and)", ":/Symbols/and.png", "setAnd", "$and", C::None, EntryBar},
    {M::Symbols, "Or/Union (or)", ":/Symbols/or.png", "setOr", "or", C::None, TextPanel | AnnotationDialog},
    {M::Symbols, "Or/Union ($or)", ":/Symbols/or.png", "setOr", "$or", C::None, EntryBar},
    {M::Symbols, "Empty Set (es)", ":/Symbols/es.png", "es", "es", C::None, TextPanel},
    {M::Symbols, "Proportion (prop)", ":/Symbols/prop.png", "prop", "prop", C::None, Everywhere},
    {M::Symbols, "Therefore (tf)", ":/Symbols/tf.png", "tf", "tf", C::None, Everywhere},
    {M::Symbols, "Partial Derivative (pd)", ":/Symbols/pd.png", "pd", "pd", C::None, Everywhere},
    {M::Symbols, "There Exists (te)", ":/Symbols/te.png", "te", "te", C::None, Everywhere},
    {M::Symbols, "For All (fa)", ":/Symbols/fa.png", "fa", "fa", C::None, Everywhere},
    {M::Symbols, "Nabla (nabla)", ":/Symbols/nabla.png", "nabla", "nabla", C::None, Everywhere},
    {M::Symbols, "Angstrom Unit (au)", ":/Symbols/au.png", "au", "au", C::None, Everywhere},
    {M::Symbols, "Dot Product (dp)", ":/Symbols/dp.png", "dp", "dp", C::None, Everywhere},
    {M::NumberSets, "Complex Numbers (CC)", ":/Symbols/CC.png", "CC", "CC", C::None, TextPanel | EntryBar},
    {M::NumberSets, "Natural Numbers (NN)", ":/Symbols/NN.png", "NN", "NN", C::None, TextPanel | EntryBar},
    {M::NumberSets, "Rational Numbers (QQ)", ":/Symbols/QQ.png", "QQ", "QQ", C::None, TextPanel | EntryBar},
    {M::NumberSets, "Real Numbers (RR)", ":/Symbols/RR.png", "RR", "RR", C::None, TextPanel | EntryBar},
    {M::NumberSets, "Integers (ZZ)", ":/Symbols/ZZ.png", "ZZ", "ZZ", C::None, TextPanel | EntryBar},
    {M::SetOperations, "Empty Set (es)", ":/Symbols/es.png", "es", "es", C::None, EntryBar},
    {M::SetOperations, "Element of (element)", ":/Symbols/element.png", "element", "element", C::None, Everywhere},
    {M::SetOperations, "Not Element of (notelement)", ":/Symbols/notElement.png", "notelement", "notelement", C::None, Everywhere},
    {M::SetOperations, "Subset of (subset)", ":/Symbols/properSubset.png", "subset", "subset", C::None, Everywhere},
    {M::SetOperations, "Not Subset of (notsubset)", ":/Symbols/notSubset.png", "notsubset", "notsubset", C::None, Everywhere},
    {M::SetOperations, "Proper Subset of (propersubset)", ":/Symbols/subset.png", "propersubset", "propersubset", C::None, Everywhere},
    {M::Logic, "Logical And (_and)", ":/Symbols/logicAnd.png", "logicAnd", "_and", C::None, TextPanel | EntryBar},
    {M::Logic, "Logical Or (_or)", ":/Symbols/logicOr.png", "logicOr", "_or", C::None, TextPanel | EntryBar},
    {M::Logic, "Logical Not (_not)", ":/Symbols/logicNot.png", "logicNot", "_not", C::None, TextPanel | EntryBar},
    {M::Logic, "Logical Implies (_imp)", ":/Symbols/logicImplies.png", "logicImplies", "_imp", C::None, TextPanel | EntryBar},
    {M::Logic, "Logical Iff (_iff)", ":/Symbols/logicIff.png", "logicIff", "_iff", C::None, TextPanel | EntryBar},
    {M::Logic, "Logical Qed (_qed)", ":/Symbols/logicQed.png", "logicQed", "_qed", C::None, TextPanel | EntryBar},
    {M::Logic, "Logical Nor (_nor)", ":/Symbols/logicNor.png", "logicNor", "_nor", C::None, TextPanel | EntryBar},
    {M::Greek, "Lowercase Pi (pi)", ":/Greek/pi.png", "pi", "pi", C::None, Everywhere},
    {M::Greek, "Lowercase Theta (th)", ":/Greek/th.png", "th", "th", C::None, Everywhere},
    {M::Greek, "Lowercase Alpha (al)", ":/Greek/al.png", "al", "al", C::None, Everywhere},
    {M::Greek, "Lowercase Beta (be)", ":/Greek/be.png", "be", "be", C::None, Everywhere},
    {M::Greek, "Lowercase Chi (ch)", ":/Greek/ch.png", "ch", "ch", C::None, Everywhere},
    {M::Greek, "Lowercase Delta(de)", ":/Greek/de.png", "de", "de", C::None, Everywhere},
    {M::Greek, "Lowercase Epsilon (ep)", ":/Greek/ep.png", "ep", "ep", C::None, Everywhere},
    {M::Greek, "Lowercase Phi (ph)", ":/Greek/ph.png", "ph", "ph", C::None, Everywhere},
    {M::Greek, "Lowercase Gamma (ga)", ":/Greek/ga.png", "ga", "ga", C::None, Everywhere},
    {M::Greek, "Lowercase Lambda (la)", ":/Greek/la.png", "la", "la", C::None, Everywhere},
    {M::Greek, "Lowercase Mu (mu)", ":/Greek/mu.png", "mu", "mu", C::None, Everywhere},
    {M::Greek, "Lowercase Rho (rh)", ":/Greek/rh.png", "rh", "rh", C::None, Everywhere},
    {M::Greek, "Lowercase Sigma (si)", ":/Greek/si.png", "si", "si", C::None, Everywhere},
    {M::Greek, "Lowercase Zeta (ze)", ":/Greek/ze.png", "ze", "ze", C::None, Everywhere},
    {M::Greek, "Lowercase Omega (om)", ":/Greek/om.png", "om", "om", C::None, Everywhere},
    {M::Greek, "Lowercase Eta (et)", ":/Greek/et.png", "et", "et", C::None, Everywhere},
    {M::Greek, "Lowercase Io (io)", ":/Greek/io.png", "io", "io", C::None, Everywhere},
    {M::Greek, "Lowercase Kappa (ka)", ":/Greek/ka.png", "ka", "ka", C::None, Everywhere},
    {M::Greek, "Lowercase Nu (nu)", ":/Greek/nu.png", "nu", "nu", C::None, Everywhere},
    {M::Greek, "Lowercase Xi (xi)", ":/Greek/xi.png", "xi", "xi", C::None, Everywhere},
    {M::Greek, "Lowercase Tau (ta)", ":/Greek/ta.png", "ta", "ta", C::None, Everywhere},
    {M::Greek, "Lowercase Upsilon (up)", ":/Greek/up.png", "up", "up", C::None, Everywhere},
    {M::Greek, "Lowercase Psi (ps)", ":/Greek/ps.png", "ps", "ps", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Sigma (SI)", ":/Greek/UCSI.png", "SI", "SI", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Delta (DE)", ":/Greek/UCDE.png", "DE", "DE", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Omega (OM)", ":/Greek/UCOM.png", "OM", "OM", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Gamma (GA)", ":/Greek/UCGA.png", "GA", "GA", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Theta (TH)", ":/Greek/UCTH.png", "TH", "TH", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Pi (PI)", ":/Greek/UCPI.png", "PI", "PI", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Lambda (LA)", ":/Greek/UCLA.png", "LA", "LA", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Xi (XI)", ":/Greek/UCXI.png", "XI", "XI", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Upsilon (UP)", ":/Greek/UCUP.png", "UP", "UP", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Phi (PH)", ":/Greek/UCPH.png", "PH", "PH", C::None, Everywhere},
    {M::UpperGreek, "Uppercase Psi (PS)", ":/Greek/UCPS.png", "PS", "PS", C::None, Everywhere},
    {M::Numbers, "Equation 1 (1)", ":/Equations/e1.png", "e1", " (1) ", C::None, Everywhere},
    {M::Numbers, "Equation 2 (2)", ":/Equations/e2.png", "e2", " (2) ", C::None, Everywhere},
    {M::Numbers, "Equation 3 (3)", ":/Equations/e3.png", "e3", " (3) ", C::None, Everywhere},
    {M::Numbers, "Equation 4 (4)", ":/Equations/e4.png", "e4", " (4) ", C::None, Everywhere},
    {M::Numbers, "Equation 5 (5)", ":/Equations/e5.png", "e5", " (5) ", C::None, Everywhere},
    {M::Numbers, "Equation 6 (6)", ":/Equations/e6.png", "e6", " (6) ", C::None, Everywhere},
    {M::Numbers, "Equation 7 (7)", ":/Equations/e7.png", "e7", " (7) ", C::None, Everywhere},
    {M::Numbers, "Equation 8 (8)", ":/Equations/e8.png", "e8", " (8) ", C::None, Everywhere},
    {M::Numbers, "Equation 9 (9)", ":/Equations/e9.png", "e9", " (9) ", C::None, Everywhere},
    {M::Numbers, "Equation 0 (0)", ":/Equations/e0.png", "e0", " (0) ", C::None, Everywhere},
    {M::Tools, "Square Root (sr)", ":/Tools/squareRoot.png", "squareRoot", "sr(<*>)", C::None, Everywhere},
    {M::Tools, "nth Root (root)", ":/Tools/root.png", "nRoot", "", C::Root, Everywhere},
    {M::Tools, "Power (^)", ":/Tools/power.png", "power", "^(<*>)", C::None, Everywhere},
    {M::Tools, "subscript (\\)", ":/Tools/subscript.png", "subscript", "\\(<*>)", C::None, Everywhere},
    {M::Tools, "Complement (_)", ":/Tools/lineOver.png", "bar", "(<*>)_", C::None, Everywhere},
    {M::Tools, "Hat (^^)", ":/Tools/hatOver.png", "hat", "^^", C::None, Everywhere},
    {M::Tools, "Dot (:)", ":/Tools/dotOver.png", "dot", ":", C::None, Everywhere},
    {M::Tools, "Double Dot (::)", ":/Tools/doubleDotOver.png", "doubleDot", "::", C::None, Everywhere},
    {M::Tools, "Arc (arc)", ":/Tools/arcOver.png", "arc", "arc(<*>)", C::None, Everywhere},
    {M::Tools, "Box (box)", ":/Tools/box.png", "box", "box(<*>)", C::None, Everywhere},
    {M::Tools, "Horizontal Line (hl)", ":/Tools/horizontalLIne.png", "horizontalLine", "hl", C::None, Everywhere},
    {M::Tools, "Arrow Left (<--)", ":/Tools/vectorLeft.png", "vectorLeft", "<--(<*>)", C::None, Everywhere},
    {M::Tools, "Arrow Right (-->)", ":/Tools/vectorRight.png", "vectorRight", "-->(<*>)", C::None, Everywhere},
    {M::Tools, "Arrow Both (<->)", ":/Tools/vectorBoth.png", "vectorBoth", "<->(<*>)", C::None, Everywhere},
    {M::Wizards, "Limit (lim)", ":/Wizards/limit.png", "limit", "", C::Limit, Everywhere},
    {M::Wizards, "Integral (int)", ":/Wizards/integral.png", "integral", "", C::Integral, Everywhere},
    {M::Wizards, "Bounds of Definite Integral", ":/Wizards/bounds.png", "bounds", "", C::Bounds, Everywhere},
    {M::Wizards, "d/dx at a Point (d/dx|)", ":/Wizards/dxAt.png", "ddx", "", C::DerivativeAtPoint, Everywhere},
    {M::Wizards, "Summation Notation (sigma)", ":/Wizards/summation.png", "sum", "", C::Sum, Everywhere},
    {M::Wizards, "Product Notation (product)", ":/Wizards/product.png", "product", "", C::Product, Everywhere},
    {M::Wizards, "Scientific Notation (2.3E3)", ":/Wizards/scientificNotation.png", "scientific", "", C::Scientific, Everywhere},
    {M::Wizards, "Short Division (div)", ":/Wizards/shortDivision.png", "shortDivision", "div", C::None, Everywhere},
    {M::Wizards, "Combination (4C2)", ":/Wizards/combination.png", "combination", "", C::Combination, TextPanel | EntryBar},
    {M::Wizards, "Permutation (4P2)", ":/Wizards/permutation.png", "permutation", "", C::Permutation, TextPanel | EntryBar},
    {M::Grids, "Matrix", ":/Wizards/matrix.png", "matrix", "", C::Matrix, Everywhere},
    {M::Grids, "Column Vector", ":/Wizards/vectorColumn.png", "columnVector", "", C::ColumnVector, Everywhere},
    {M::Grids, "Piecewise Defined Function", ":/Wizards/piecewiseDefined.png", "PDF", "", C::Piecewise, Everywhere},
};

} // namespace

// Gives out the one shared vector by const reference. The pointers that rowsOf() and dialogMenu()
// return lead into its storage, so it must not be changed or rebuilt after the first call.
const QVector<Row> &rows()
{
    // Being local and static, the vector is built on the first call, and once only even if threads
    // race. The rows are copied, but their char pointers still refer to the table's string
    // literals, which last for the whole run.
    static const QVector<Row> all(std::begin(table), std::end(table));
    return all;
}

// Filters by host alone, so splitting the result into menus is left to the caller. Of the table's
// 118 rows the entry bar lacks three, "and", "or" and the "es" of the symbol menu, which gives
// 115. For the annotation dialog the set operations come after all the symbols here; dialogMenu()
// gives the merged order.
QVector<const Row *> rowsOf(Host host)
{
    QVector<const Row *> offered;
    // The loop variable has to be a reference, because its address is kept after the loop. With a
    // copy the returned pointers would dangle.
    for (const Row &row : rows()) {
        if (row.offeredBy(host))
            offered.append(&row);
    }
    return offered;
}

// Nine of the ten menus are a plain filter of the table; the symbol menu takes in the set
// operations partway through and is built row by row. The result can be empty: NumberSets and
// Logic have no row for the annotation dialog. Asking for SetOperations still returns its five
// entries, so a caller that shows it beside the symbol menu would list them twice.
QVector<const Row *> dialogMenu(Menu menu)
{
    QVector<const Row *> entries;
    // Appends a whole menu to entries, captured by reference so that the helper serves both a
    // complete menu and the middle of the symbol menu.
    auto add = [&entries](Menu of) {
        for (const Row &row : rows()) {
            // The host test drops the Empty Set row of SetOperations, which only the entry bar
            // offers, so that menu yields five entries here and not six.
            if (row.menu == of && row.offeredBy(AnnotationDialog))
                entries.append(&row);
        }
    };
    if (menu != Menu::Symbols) {
        add(menu);
        return entries;
    }
    for (const Row &row : rows()) {
        // Of the two setOr rows only the one for "or" passes this test, so the set operations go
        // in once. Another setOr row offered to this dialog would add them a second time.
        if (row.menu != Menu::Symbols || !row.offeredBy(AnnotationDialog))
            continue;
        // The row is appended before its name is checked, so the set operations follow it.
        // Or/Union is the 16th entry, the set operations are 17 to 21, Proportion is the 22nd, and
        // the menu ends at 29.
        entries.append(&row);
        // Comparing the char pointers themselves would compare addresses; the wrappers compare the
        // characters. Renaming setOr in the table would drop the set operations from this menu
        // without any error.
        if (QLatin1String(row.name) == QLatin1String("setOr"))
            add(Menu::SetOperations);
    }
    return entries;
}

// With a selection, "sr(<*>)" and "x+1" give "sr(x+1)" and caret 7, the end of the text. Without
// one the result is "sr()" and caret 3, between the parentheses. The offset counts from the start
// of the returned text, not of the text it is inserted into, and caretOffset may be null.
QString fillTemplate(const QString &insertion, const QString &selection, int *caretOffset)
{
    static const QString marker = QStringLiteral("<*>");
    if (!selection.isEmpty()) {
        QString result = insertion;
        // The inserted text is not searched again, so a selection that itself contains "<*>" keeps
        // it. An insertion without a marker, such as "<=", comes out unchanged, and the selection
        // does not appear in the result.
        result.replace(marker, selection);
        if (caretOffset)
            *caretOffset = result.size();
        return result;
    }
    // The position has to be taken before the markers are removed. Nothing ahead of the first
    // marker goes away, so its index still holds in the shortened text: 1 for "(<*>)_", which
    // becomes "()_".
    const int at = insertion.indexOf(marker);
    QString result = insertion;
    result.remove(marker);
    // indexOf() gives -1 when there is no marker, and the caret then goes to the end: 2 for "<=".
    if (caretOffset)
        *caretOffset = at < 0 ? result.size() : at;
    return result;
}

}
