// Draws the icons of the equation program's symbol and construct menus and of their
// buttons into the PNG files below this folder, which equationapp/symbolicons.qrc lists.
// Each icon is the glyph its menu entry inserts. Not part of any build target; run it
// after changing a row:
//   g++ -std=c++17 -fPIC main.cpp -o /tmp/makesymbols $(pkg-config --cflags --libs Qt5Gui)
//   FONTCONFIG_FILE=$PWD/../fonts/fonts.conf QT_QPA_PLATFORM=offscreen /tmp/makesymbols
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

namespace {
// One row per output file. The members are filled by position, so their order must match the
// table.
struct Icon
{
    // A folder and a file name joined by one slash; draw() creates that single folder level and no
    // deeper one.
    const char *file; // below this folder
    // May hold several characters, such as a base letter followed by a combining mark, and is
    // measured and drawn as one text. This file has to stay saved as UTF-8.
    const char *glyphs; // UTF-8
    // Set for the lower-case Greek letters, while the capitals stay upright.
    bool italic;
};

// Some glyphs appear under more than one name, for example ≡ as threeLine and as logicIff. Each
// name needs its own row because each is a separate file. Renaming a row writes a new file and
// leaves the old one on disk.
const Icon icons[] = {
    {"Symbols/lessThanEqual.png", "≤", false}, {"Symbols/greaterThanEqual.png", "≥", false},
    {"Symbols/notEqual.png", "≠", false}, {"Symbols/congruent.png", "≅", false},
    {"Symbols/similar.png", "≈", false}, {"Symbols/threeLine.png", "≡", false},
    {"Symbols/plusMinus.png", "±", false}, {"Symbols/minusPlus.png", "∓", false},
    {"Symbols/divide.png", "÷", false}, {"Symbols/arrow.png", "→", false},
    {"Symbols/implies.png", "⇒", false}, {"Symbols/revimplies.png", "⇐", false},
    {"Symbols/infinity.png", "∞", false}, {"Symbols/tri.png", "△", false},
    {"Symbols/ang.png", "∠", false}, {"Symbols/perp.png", "⊥", false},
    {"Symbols/and.png", "∩", false}, {"Symbols/or.png", "∪", false},
    {"Symbols/prop.png", "∝", false}, {"Symbols/tf.png", "∴", false},
    {"Symbols/pd.png", "∂", false}, {"Symbols/te.png", "∃", false},
    {"Symbols/fa.png", "∀", false}, {"Symbols/nabla.png", "∇", false},
    {"Symbols/au.png", "Å", false}, {"Symbols/dp.png", "·", false},
    {"Symbols/CC.png", "ℂ", false}, {"Symbols/NN.png", "ℕ", false},
    {"Symbols/QQ.png", "ℚ", false}, {"Symbols/RR.png", "ℝ", false},
    {"Symbols/ZZ.png", "ℤ", false}, {"Symbols/es.png", "∅", false},
    {"Symbols/element.png", "∈", false}, {"Symbols/notElement.png", "∉", false},
    {"Symbols/properSubset.png", "⊂", false}, {"Symbols/notSubset.png", "⊄", false},
    {"Symbols/subset.png", "⊆", false}, {"Symbols/logicAnd.png", "∧", false},
    {"Symbols/logicOr.png", "∨", false}, {"Symbols/logicNot.png", "¬", false},
    {"Symbols/logicImplies.png", "⊃", false}, {"Symbols/logicIff.png", "≡", false},
    {"Symbols/logicQed.png", "∴", false}, {"Symbols/logicNor.png", "∇", false},
    {"Greek/pi.png", "π", true}, {"Greek/th.png", "θ", true}, {"Greek/al.png", "α", true},
    {"Greek/be.png", "β", true}, {"Greek/ch.png", "χ", true}, {"Greek/de.png", "δ", true},
    {"Greek/ep.png", "ε", true}, {"Greek/ph.png", "φ", true}, {"Greek/ga.png", "γ", true},
    {"Greek/la.png", "λ", true}, {"Greek/mu.png", "μ", true}, {"Greek/rh.png", "ρ", true},
    {"Greek/si.png", "σ", true}, {"Greek/ze.png", "ζ", true}, {"Greek/om.png", "ω", true},
    {"Greek/et.png", "η", true}, {"Greek/io.png", "ι", true}, {"Greek/ka.png", "κ", true},
    {"Greek/nu.png", "ν", true}, {"Greek/xi.png", "ξ", true}, {"Greek/ta.png", "τ", true},
    {"Greek/up.png", "υ", true}, {"Greek/ps.png", "ψ", true},
    {"Greek/UCSI.png", "Σ", false}, {"Greek/UCDE.png", "Δ", false}, {"Greek/UCOM.png", "Ω", false},
    {"Greek/UCGA.png", "Γ", false}, {"Greek/UCTH.png", "Θ", false}, {"Greek/UCPI.png", "Π", false},
    {"Greek/UCLA.png", "Λ", false}, {"Greek/UCXI.png", "Ξ", false}, {"Greek/UCUP.png", "Υ", false},
    {"Greek/UCPH.png", "Φ", false}, {"Greek/UCPS.png", "Ψ", false},
    {"Equations/e1.png", "(1)", false}, {"Equations/e2.png", "(2)", false},
    {"Equations/e3.png", "(3)", false}, {"Equations/e4.png", "(4)", false},
    {"Equations/e5.png", "(5)", false}, {"Equations/e6.png", "(6)", false},
    {"Equations/e7.png", "(7)", false}, {"Equations/e8.png", "(8)", false},
    {"Equations/e9.png", "(9)", false}, {"Equations/e0.png", "(0)", false},
    {"Tools/squareRoot.png", "√x", false}, {"Tools/root.png", "ⁿ√x", false},
    {"Tools/power.png", "xⁿ", true}, {"Tools/subscript.png", "xₙ", true},
    {"Tools/lineOver.png", "x̄", true}, {"Tools/hatOver.png", "x̂", true},
    {"Tools/dotOver.png", "ẋ", true}, {"Tools/doubleDotOver.png", "ẍ", true},
    {"Tools/arcOver.png", "⌒", false}, {"Tools/box.png", "☐", false},
    {"Tools/horizontalLIne.png", "—", false}, {"Tools/vectorLeft.png", "x⃖", true},
    {"Tools/vectorRight.png", "x⃗", true}, {"Tools/vectorBoth.png", "x⃡", true},
    {"Wizards/limit.png", "lim", false}, {"Wizards/integral.png", "∫", false},
    {"Wizards/bounds.png", "[ ]ᵇₐ", false}, {"Wizards/dxAt.png", "d/dx|", false},
    {"Wizards/summation.png", "∑", false}, {"Wizards/product.png", "∏", false},
    {"Wizards/scientificNotation.png", "×10ⁿ", false}, {"Wizards/shortDivision.png", "⟌", false},
    {"Wizards/combination.png", "ⁿCᵣ", false}, {"Wizards/permutation.png", "ⁿPᵣ", false},
    {"Wizards/matrix.png", "[⋮⋮]", false}, {"Wizards/vectorColumn.png", "(⋮)", false},
    {"Wizards/piecewiseDefined.png", "{⋮", false},
    {"ToolButtons/toolsDegree.png", "°", false}, {"ToolButtons/optionsEquation.png", "⚙", false},
    {"ToolButtons/detectColumnVectors.png", "(,)", false}, {"ToolButtons/toolSymbols.png", "≤", false},
    {"ToolButtons/toolsGreek.png", "α", true}, {"ToolButtons/toolsUCGreek.png", "Ω", false},
    {"ToolButtons/toolsNumber.png", "(1)", false}, {"ToolButtons/toolsTools.png", "√", false},
    {"ToolButtons/toolsWizards.png", "∫", false}, {"ToolButtons/toolsGrid.png", "[⋮]", false},
};

// 48 pixels: twice the menu size, so that icons stay sharp on high-density screens.
constexpr int side = 48;

// Renders one row: finds the font size that fits, centres the visible ink rather than the text's
// nominal box, and writes the PNG relative to the current directory.
void draw(const Icon &icon)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // A new image has undefined contents, so it must be cleared. Clearing to transparent lets the
    // background of the menu or button show through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    const QString text = QString::fromUtf8(icon.glyphs);
    // If this family cannot be found, Qt substitutes another font without an error and the icons
    // change their look, hence the font configuration in the command at the top.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setItalic(icon.italic);
    // The largest size at which the glyphs fit into the icon with a small margin.
    for (int pixels = 40; pixels >= 8; --pixels) {
        // The ink may take up 48 - 6 = 42 pixels each way. A text 60 pixels wide at size 40 gets
        // down to about 42 near size 28, and the loop stops there. If nothing fits, the font keeps
        // the last size, 8, and the text is drawn all the same.
        font.setPixelSize(pixels);
        const QRectF box = QFontMetricsF(font).tightBoundingRect(text);
        if (box.width() <= side - 6 && box.height() <= side - 6)
            break;
    }
    // Set after the search, because the painter works with its own copy of the font and would not
    // notice later size changes.
    painter.setFont(font);
    const QRectF box = QFontMetricsF(font).tightBoundingRect(text);
    // drawText places the start of the baseline, while the box is measured from that point,
    // usually with a negative top. Subtracting left and top moves the ink itself to the middle.
    // For a box with left 2, top -30, width 20 and height 30 the text starts at (12, 39), and its
    // ink covers 14 to 34 across and 9 to 39 down.
    painter.drawText(QPointF((side - box.width()) / 2 - box.left(), (side - box.height()) / 2 - box.top()),
                     text);
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString path = QString::fromUtf8(icon.file);
    // Takes the part before the first slash, for example "Greek". An existing folder is no error,
    // so this can run for every row.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, 0));
    image.save(path, "PNG");
}
} // namespace

int main(int argc, char **argv)
{
    // Fonts need a QGuiApplication, so it must exist before the first icon is drawn.
    QGuiApplication app(argc, argv);
    for (const Icon &icon : icons)
        draw(icon);
    return 0;
}
