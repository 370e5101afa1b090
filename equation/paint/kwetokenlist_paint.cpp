/*
 * Draws a laid-out equation by walking its token tree. layoutForPaint() measures and styles the
 * tokens, and paint() turns the alignment into a start point and calls paintRow(), which steps
 * through a row and hands each token in view to paintToken(); TokenPainter draws it and calls
 * paintRow() again for nested rows. One PaintContext is shared by the whole walk, so a cancel
 * stroke can run on from a nested row into its parent. Tokens set the painter's style and do not
 * put the old one back, so code that draws after a nested row must set its own style again.
 */
#include "equation/engine/kwequationengine.h"
#include "equation/engine/kwtextstyle.h"
#include "equation/layout/kwebracketpieces.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/options/kweoptions.h"
#include "equation/paint/kwedrawing.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenlist.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>

using namespace KwELayout;
using namespace KwEDraw;

namespace {

bool isStruck(const KwEToken *token, const QList<KwTextStyle> &styles)
{
    // A token without a valid piece index has no style to look up and counts as not struck.
    return token->pieceIndex() >= 0 && token->pieceIndex() < styles.count()
        && styles.at(token->pieceIndex()).font.strikeOut();
}

void closeStroke(QPainter *painter, KwEStrikeState &strike)
{
    // The stroke is one diagonal over the united box of the struck tokens, drawn with whatever pen
    // the painter holds at that moment.
    painter->drawLine(strike.rect.topLeft(), strike.rect.bottomRight());
    strike.open = false;
    strike.rect = QRectF(-1, -1, -1, -1);
}

// A TK_POWER right after a bracket group and less tall than it sits at the bracket's
// top instead of over the group's last token.
void adjustBracketPowers(KwETokenList &list)
{
    for (int i = 0; i < list.count(); ++i) {
        KwEToken *token = list.at(i);
        // Nested rows are adjusted first, and for every token, whatever its kind.
        for (int r = 0; r < 3; ++r)
            adjustBracketPowers(token->row(r));
        if (i == 0 || token->kind() != TK_POWER || list.kindAt(i - 1) != TK_GROUP)
            continue;
        const KwEExtent &group = list.at(i - 1)->extent();
        KwEExtent e = token->extent();
        if (e.height >= group.height)
            continue;
        // For a group 40 high with descent 12, a power 10 high and a list descent of 12 this gives
        // 40 - 8 - 12 + 12 = 32. The old offset plays no part, so running this again on the same
        // layout gives the same value. paintRow() adds the offset to the baseline.
        e.offset = int(group.height - 0.8 * e.height - group.descent + list.extent().descent);
        token->setExtent(e);
    }
}

// What every token of one paint reads besides itself: the options, the pieces' styles,
// the stroke being collected and the matrix alignment in force (a "{,#" group left
// aligns the matrices inside it).
struct PaintContext
{
    const KwEOptions &options;
    const QList<KwTextStyle> &styles;
    // A reference, so that rows at every depth extend and close the same stroke.
    KwEStrikeState &strike;
    // bracketMatrix() reads 1 as centred, 2 as right and other values as left.
    int matrixAlign;
    // Null unless the caller of paint() wants the token positions.
    QHash<const KwEToken *, QRect> *placed;
    // What the painter can show, when something bounds it (KwEDraw::visibleBand): a token
    // wholly left or right of it is not painted, so a key on a long line paints the part
    // of the line in view, not all of it.
    bool bounded = false;
    QRectF visible;
};

// Whether the token at x, whose extent is e, can ink anything the painter shows: its ink
// stays within about a line of its box (an integral sign stands left of it, an italic
// letter leans out of it); a line across the row draws its run value, not its width.
bool outOfView(const PaintContext &c, const KwEToken *token, int x, const KwEExtent &e)
{
    if (!c.bounded || token->kind() == TK_HLINE)
        return false;
    // A token 30 high at x = 500 reaches back to 470, so it is skipped when the view ends at 460.
    // Low tokens still get a reach of 16.
    const double reach = qMax(e.height, 16);
    return x + e.width + reach < c.visible.left() || x - reach > c.visible.right();
}

void paintRow(QPainter *painter, const KwETokenList &row, int x, int y, PaintContext &c,
              int lineLength = 0);
KwEExtent paintToken(QPainter *painter, const KwEToken *token, int x, int y, bool firstInList,
                     PaintContext &c, int lineLength = 0);

// Paints one laid-out token; it reads the token, its rows and the context, and writes
// only the painter.
class TokenPainter
{
public:
    TokenPainter(const KwEToken *token, QPainter *painter, int x, int y, bool first,
                 PaintContext &context, int lineLength)
        : t(token), p(painter), x(x), y(y), first(first), o(context.options), c(context),
          lineLength(lineLength), e(token->extent()), fm(metrics(painter, token->font()))
    {
    }
    void run();

private:
    // Needed after child() and before this token draws anything more of its own: the nested tokens
    // leave their font, pen and brush in the painter.
    void restyle()
    {
        p->setFont(t->font());
        p->setPen(t->pen().pen());
        p->setBrush(t->brush());
    }
    // Passes no line length, so a TK_HLINE in a nested row gets 0; just the top row receives the
    // run value.
    void child(int n, int cx, int cy) { paintRow(p, t->row(n), cx, cy, c); }
    void text(int tx, int ty, const QString &s) { p->drawText(tx, ty, s); }
    void number();
    void inverseFunction();
    void squareRoot();
    void root();
    void bigOperator();
    void modifier();
    void group();
    void fraction(bool bar);
    void smallFraction();
    void bracketMatrix();
    void longDivision();
    void permComb();
    // Draws a limit row centred in a width m starting at x.
    void centredRow(int n, int m, int baseline)
    {
        // Callers pass an m that is at least the row's width, so the shift is not negative: a row
        // 12 wide in 30 moves right by 9.
        const KwEExtent &c = t->row(n).extent();
        child(n, x + (m - c.width) / 2, baseline);
    }

    const KwEToken *t;
    QPainter *p;
    int x;
    int y;
    bool first;
    const KwEOptions &o;
    PaintContext &c;
    // What a TK_HLINE of the row reads: the engine's run value in its top row.
    int lineLength;
    KwEExtent e;
    QFontMetrics fm;
};

void TokenPainter::number()
{
    QString s = t->text();
    if (o.raiseDecimal()) {
        const int point = s.indexOf(QLatin1Char('.'));
        if (point >= 0)
            s[point] = QChar(0x00B7);
    }
    // Style 2 draws the minus by itself, higher than the digits by the font's descent. "-3.5" with
    // a raised decimal thus becomes a lifted "-" followed by "3·5" on the baseline. The other
    // styles leave the sign to shownNumber().
    if (s.startsWith(QLatin1Char('-')) && o.negativeNumberStyle() == 2) {
        const QString minus = QStringLiteral("-");
        text(x, y - fm.descent(), minus);
        text(x + fm.horizontalAdvance(minus), y, s.mid(1));
    } else {
        text(x, y, KwELayout::shownNumber(s, o.negativeNumberStyle()));
    }
}

void TokenPainter::inverseFunction()
{
    // The first three characters of the text are the name; the exponent is in row 0 and follows
    // the name, lifted by a share of the font's ascent.
    const QString name = t->text().left(3);
    text(x, y, name);
    child(0, x + fm.horizontalAdvance(name), y - int(o.powerRaise() * fm.ascent() * 1.1));
}

void TokenPainter::squareRoot()
{
    KwEExtent c = t->row(0).extent();
    // An empty radicand is given the size of an average character, so that the sign still has
    // something to span.
    if (c.width == 0) {
        c.width = fm.averageCharWidth();
        c.height = fm.height();
    }
    const int sign = drawRadical(p, x, y + e.descent, c.width, c.height);
    child(0, x + sign, y);
}

void TokenPainter::root()
{
    const KwEExtent &radicand = t->row(0).extent();
    const KwEExtent &index = t->row(1).extent();
    const int H = radicalExtent(p, t->font(), radicand.width, radicand.height).height;
    // An index less than half as tall as the radical gets the difference as a shift: with a
    // radical 60 high and an index 12 high, r = 30 - 12 = 18. A taller index gets 0.
    const int r = 2 * index.height < H ? int(H / 2.0 - index.height) : 0;
    child(1, x, y + r - radicand.height / 3);
    restyle();
    // The sign starts before the index ends, so the two overlap. For an index 20 wide and 20 high,
    // int(9.36) = 9 and 20 - 6.75 = 13.25, which puts the sign 13 right of x.
    const int signX = x + int(index.width - 0.75 * int(0.46799365 * index.height));
    const int sign = drawRadical(p, signX, y + e.descent, radicand.width, radicand.height);
    child(0, signX + sign, y);
}

void TokenPainter::bigOperator()
{
    // Row 0 holds the lower limit or the sole content, row 1 the upper limit and row 2 the
    // operand. An operand is painted just for the integral, sum and product, which set the flag.
    const KwEOperator meaning = t->operatorKind();
    const KwEExtent &lower = t->row(0).extent();
    const KwEExtent &upper = t->row(1).extent();
    const int d0 = lower.height == 0 ? 0 : lower.descent;
    const int H = e.height;
    const int D = e.descent;
    // The line of the face the sign is measured as, as the layout has it.
    const QFontMetrics line = metrics(p, measuringFont(t->font()));
    const int L = line.height();
    const int fd = line.descent();
    bool operand = false;
    switch (meaning) {
    case KwEOperator::Integral: {
        // The sign is asked to be two lines tall with about a third below the baseline: for L = 20
        // the target is 40 high with descent 13.
        KwEExtent target;
        target.height = 2 * L;
        target.descent = int(0.33 * 2 * L);
        const QString integral(QChar(242));
        const KwEExtent sign = bracketGlyphExtent(p, t->font(), integral, target);
        restyle();
        // Style 0 sets the limits to the right of the sign, the upper one further out than the
        // lower. Other styles centre sign and limits in the widest of the three.
        if (o.integralStyle() == 0) {
            drawTallBracket(p, int(x - 0.25 * sign.width), y, t->font(), integral, target);
            child(0, int(x + 0.7 * sign.width), y + D - d0);
            // y + D - H is the top of the token's box, and the upper limit hangs from it. With D =
            // 15, H = 60 and a limit 12 high with descent 3, the baseline is y - 36 and the
            // limit's top is y - 45, the box's top. The lower limit stands on the box's bottom in
            // the same way.
            child(1, int(x + 0.95 * sign.width), y + D - H + upper.height - upper.descent);
        } else {
            const int m = qMax(sign.width, qMax(upper.width, lower.width));
            drawTallBracket(p, int(x + int((m - sign.width) * 0.5) - 0.25 * sign.width), y,
                            t->font(), integral, target);
            centredRow(0, m, y + D - d0);
            centredRow(1, m, y + D - H + upper.height - upper.descent);
        }
        operand = true;
        break;
    }
    case KwEOperator::Sum:
    case KwEOperator::Product: {
        const QString sign(QChar(meaning == KwEOperator::Product ? 0x03A0 : 0x03A3));
        const int ws = fm.horizontalAdvance(sign);
        const int hs = L;
        const int m = qMax(ws, qMax(upper.width, lower.width));
        text(x + int((m - ws) * 0.5), y + fd, sign);
        // This baseline puts the top of the lower limit at y + fd, the baseline the sign was drawn
        // on, so a tall limit grows downwards and not into the sign.
        centredRow(0, m, y + lower.height - d0 + fd);
        centredRow(1, m, int(y - hs + 2.5 * fd));
        operand = true;
        break;
    }
    case KwEOperator::Limit: {
        const QString lim = QStringLiteral("lim");
        const int wl = fm.horizontalAdvance(lim);
        const int m = qMax(wl, lower.width);
        text(x + (m - wl) / 2, y, lim);
        // The top of the limit row comes to lie on the baseline of "lim".
        centredRow(0, m, y + lower.height - d0);
        break;
    }
    case KwEOperator::Box:
    case KwEOperator::Cancel: {
        const QString two = QStringLiteral("2");
        // Empty content still gets a frame or stroke as wide as a digit and, by the next line, one
        // line high.
        const int W = qMax(fm.horizontalAdvance(two), lower.width);
        const int H0 = qMax(L, lower.height);
        if (meaning == KwEOperator::Box) {
            const int g = o.boxGap();
            child(0, x + g, y);
            // The content has changed the pen, and the lines below use nothing else of the style.
            p->setPen(t->pen().pen());
            // The frame is H0 + 2g high. With y = 100, d0 = 5, H0 = 20 and g = 4, the bottom is at
            // 107 and the top at 79, which is 28 apart.
            const int bottom = int(y + d0 + 0.5 * g);
            const int top = int(y + d0 - H0 - 1.5 * g);
            const int right = x + W + 2 * g;
            p->drawLine(x, top, right, top);
            p->drawLine(right, top, right, bottom);
            p->drawLine(right, bottom, x, bottom);
            p->drawLine(x, bottom, x, top);
        } else {
            child(0, x, y);
            p->setPen(t->pen().pen());
            p->drawLine(x + W, y, x, y - H0);
        }
        break;
    }
    case KwEOperator::EvaluationBar: {
        const QString two = QStringLiteral("2");
        // The bar is at least 1.6 lines tall and grows with its content, whose bottom is level
        // with the bar's foot.
        const int top = y + D - int(qMax(1.6 * L, double(lower.height)));
        p->drawLine(x, y + D, x, top);
        child(0, int(x + 0.25 * fm.horizontalAdvance(two)), y + D - d0);
        break;
    }
    default:
        break;
    }
    if (operand)
        child(2, x + t->operatorWidth(), y);
}

void TokenPainter::modifier()
{
    const KwETokenList &content = t->row(0);
    KwEExtent c = content.extent();
    // A lone token starting with a letter that has no tall stem gets its mark lower: a height of
    // 20 counts as 15. Only this copy of the extent changes, so the layout is untouched.
    if (content.count() == 1 && content.first()->kind() == TK_LETTERS
        && !content.first()->text().isEmpty()
        && QStringLiteral("acegijmnoqrsuvwxyz").contains(content.first()->text().at(0)))
        c.height = int(0.75 * c.height);
    if (c.width == 0)
        c.width = fm.averageCharWidth();
    if (c.height == 0)
        c.height = fm.height();
    // Drawn before the content, while the painter still has this token's own style.
    drawDecoration(p, x, y, accentDecoration(t->operatorKind()), c.width, c.height, c.descent,
                   hasDescender(t->text()), o);
    child(0, x, y);
}

void TokenPainter::group()
{
    QString opening;
    QString closing;
    splitBracketText(t->text(), opening, closing);
    const KwETokenList &limits = t->row(1);
    // Limits count only when row 1 holds exactly two tokens, the upper one first and the lower one
    // second.
    const bool hasLimits = limits.count() == 2;
    const KwEExtent content = t->row(0).extent();
    auto plain = [](const QString &s) {
        return s == QLatin1String("]|") || s == QLatin1String("|[") ? QStringLiteral("|") : s;
    };

    // The context is shared with the rest of the walk, so the alignment is put back at the end;
    // otherwise matrices after this group would take over its setting. An early return added in
    // between would have to restore it too.
    const int savedAlign = c.matrixAlign;
    if (t->text() == QLatin1String("{,#"))
        c.matrixAlign = 0;

    int openWidth = 0;
    KwEExtent bracket;
    if (!opening.isEmpty()) {
        const bool drawn = drawTallBracket(p, x, y, t->font(), opening, content);
        // drawTallBracket() reports whether it drew the bracket. If it did not, a plain character
        // stands in, but a group with limits first tries again with a target half as tall again
        // (20 becomes 30), because the limits are placed by the bracket's extent.
        if (drawn || hasLimits) {
            bracket = bracketGlyphExtent(p, t->font(), opening, content);
            if (!drawn) {
                KwEExtent taller = content;
                taller.height = int(content.height * 1.5);
                restyle();
                if (drawTallBracket(p, x, y, t->font(), opening, taller)) {
                    bracket = bracketGlyphExtent(p, t->font(), opening, taller);
                } else {
                    restyle();
                    text(x, y, plain(opening));
                }
            }
            openWidth = bracket.width;
        } else {
            restyle();
            text(x, y, plain(opening));
            openWidth = bracketGlyphExtent(p, t->font(), opening, content).width;
            restyle();
        }
    }
    child(0, x + openWidth, hasLimits ? y - e.raise : y);

    int drawnWidth = openWidth + content.width;
    if (!closing.isEmpty()) {
        restyle();
        const int cx = x + openWidth + content.width;
        if (!drawTallBracket(p, cx, y, t->font(), closing, content)) {
            restyle();
            text(cx, y, plain(closing));
        }
        drawnWidth += bracketGlyphExtent(p, t->font(), closing, content).width;
    }
    if (hasLimits) {
        const KwEToken *upper = limits.at(0);
        const KwEToken *lower = limits.at(1);
        const int lx = x + drawnWidth;
        const KwEExtent ue = upper->extent();
        // The upper limit's baseline lies half its height below the bracket's top, the lower one's
        // on the bracket's bottom. With a bracket 60 high, descent 20 and an upper limit 12 high,
        // the upper baseline is y + 20 - 60 + 6 = y - 34. Both are painted without paintRow(), so
        // its stroke handling does not see these two tokens.
        paintToken(p, upper, lx, int(y + bracket.descent - bracket.height + 0.5 * ue.height), true,
                   c);
        paintToken(p, lower, lx, y + bracket.descent, true, c);
    }
    // Variant 4 has a line along the top of the token's box, as wide as the brackets and content
    // drawn.
    if (t->variant() == 4) {
        p->setPen(t->pen().pen());
        const int top = y + e.descent - e.height;
        p->drawLine(x, top, x + drawnWidth, top);
    }
    c.matrixAlign = savedAlign;
}

void TokenPainter::fraction(bool bar)
{
    const KwEExtent &n = t->row(0).extent();
    // An empty denominator borrows the numerator's size, so the numerator and bar stay where a
    // filled fraction would have them. The width used to centre row 1 is still its own.
    KwEExtent d = t->row(1).extent();
    if (t->row(1).isEmpty() || d.height == 0)
        d = n;
    // The numerator ends 4 above the denominator's top and the bar runs midway. With y = 100,
    // descent 12 and a denominator 20 high, the denominator starts at 92, the bar is at 90 and the
    // numerator ends at 88.
    child(0, x + (e.width - n.width) / 2, y + e.descent - d.height - n.descent - 4);
    child(1, x + (e.width - t->row(1).extent().width) / 2, y + e.descent - d.descent);
    if (bar) {
        p->setPen(t->pen().pen());
        const int at = y + e.descent - 2 - d.height;
        p->drawLine(x, at, x + e.width, at);
    }
}

void TokenPainter::smallFraction()
{
    const KwEExtent &n = t->row(0).extent();
    KwEExtent d = t->row(1).extent();
    if (t->row(1).isEmpty() || d.height == 0)
        d = n;
    child(0, x + (e.width - n.width) / 2,
          int(y - d.height - 0.3 * o.fractionGap() + e.descent - n.descent));
    child(1, x + (e.width - t->row(1).extent().width) / 2, y + e.descent - d.descent);
    p->setPen(t->pen().pen());
    // Unlike the bar in fraction(), this one is placed from the token's baseline and the
    // numerator's descent, not from the denominator's height.
    p->drawLine(x, y - n.descent, x + e.width, y - n.descent);
}

void TokenPainter::bracketMatrix()
{
    const KwEMatrixGeometry *g = t->matrixGeometry();
    if (!g)
        return;
    const KwETokenList &cells = t->row(0);
    const int count = qMin(cells.count(), int(g->cellRows.size()));
    for (int i = 0; i < count; ++i) {
        const int r = g->cellRows[size_t(i)];
        const int column = g->cellColumns[size_t(i)];
        // A cell without a valid row or column is left out and the others keep their places.
        // cellColumns and columnLefts are read under these same checks, so they must run parallel
        // to cellRows and columnWidths.
        if (r < 0 || column < 0 || size_t(r) >= g->rowBaselines.size()
            || size_t(column) >= g->columnWidths.size())
            continue;
        const KwEToken *cell = cells.at(i);
        const int spare = g->columnWidths[size_t(column)] - cell->extent().width;
        // A cell 30 wide in a column of 40 has 10 to spare: it moves by 5 when centred, by 10 when
        // right-aligned and by 0 otherwise.
        const int align = c.matrixAlign == 1 ? spare / 2 : c.matrixAlign == 2 ? spare : 0;
        // Row baselines count from the top of the token's box, which is y - e.height + e.descent.
        paintToken(p, cell, x + g->columnLefts[size_t(column)] + align,
                   y + g->rowBaselines[size_t(r)] - e.height + e.descent, i == 0, c);
    }
}

void TokenPainter::longDivision()
{
    const KwEExtent &dividend = t->row(0).extent();
    const KwEExtent &divisor = t->row(1).extent();
    child(1, x, y);
    restyle();
    const int sx = x + divisor.width;
    const int h = dividend.height > 0 ? dividend.height : fm.height();
    const int d = dividend.descent;
    p->save();
    p->setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, so this is the right half of an ellipse centred
    // on sx. At h = 40 it reaches sx + 10 and the dividend starts at sx + 13, clear of the curve.
    p->drawArc(QRect(int(sx - 0.25 * h), y + d - h, int(0.5 * h), h), -90 * 16, 180 * 16);
    p->restore();
    p->drawLine(sx, y + d - h, int(sx + dividend.width + 0.33 * h), y + d - h);
    child(0, sx + int(0.33 * h), y);
}

void TokenPainter::permComb()
{
    QFont bold = t->font();
    bold.setBold(true);
    p->setFont(bold);
    const QString letter = t->kind() == TK_PERMUTATION ? QStringLiteral("P") : QStringLiteral("C");
    const int wl = metrics(p, bold).horizontalAdvance(letter);
    const KwEExtent &r = t->row(0).extent();
    const KwEExtent &n = t->row(1).extent();
    // The lower baseline rests row 0 on the bottom of the box, and the upper one hangs from its
    // top. Both use row 0's height and descent, even where row 1 is placed.
    const int lower = y + e.descent - r.descent;
    const int upper = y + e.descent + r.height - e.height - r.descent;
    switch (o.permCombStyle()) {
    case 0:
        text(x, y, letter);
        child(1, x + wl, upper);
        child(0, x + wl, lower);
        break;
    case 1:
    case 2:
        child(1, x, o.permCombStyle() == 1 ? lower : upper);
        // The child has replaced font and pen. restyle() would not do here, since it brings back
        // the font without the bold.
        p->setFont(bold);
        p->setPen(t->pen().pen());
        text(x + n.width, y, letter);
        child(0, x + n.width + wl, lower);
        break;
    default:
        child(0, x, lower);
        break;
    }
}

void TokenPainter::run()
{
    const QString s = t->text();
    switch (t->kind()) {
    case TK_NUMBER:
        number();
        break;
    case TK_POWER:
    case TK_SUBSCRIPT:
        child(0, x, y - e.raise);
        break;
    case TK_INVFUNCTION:
        inverseFunction();
        break;
    case TK_SQRT:
        squareRoot();
        break;
    case TK_ROOT:
        root();
        break;
    case TK_BIGOP:
        bigOperator();
        break;
    case TK_RELATION:
    case TK_PLUS:
    case TK_EQUALS:
    case TK_GREATER:
    case TK_LESS:
        // An operator that opens a row is taken as a sign and gets no space before it. Elsewhere a
        // width of 16 moves it in by 4. Only the first character of the text is drawn.
        text(o.spacedOperators() && !first && !t->isCharge() ? x + e.width / 4 : x, y, s.left(1));
        break;
    case TK_TIMES: {
        // The sign the layout measured; its width is always doubled, so it is centred.
        const QChar sign = o.multiplyStyle() == 0 ? QChar(0x00D7)
            : o.multiplyStyle() == 1              ? QChar(0x00B7)
                                                : QChar(QLatin1Char('*'));
        text(x + e.width / 4, y, QString(sign));
        break;
    }
    case TK_MINUS:
        text(t->isCharge() ? x : x + e.width / 4, y,
             o.expandSubtract() ? QString(QChar(0x2013)) : s.left(1));
        break;
    case TK_MODIFIER:
        modifier();
        break;
    case TK_VECTOR: {
        drawDecoration(p, x, y, Decoration::CapitalVector, fm.horizontalAdvance(s), fm.height(),
                       fm.descent(), false, o);
        text(x, y, s);
        break;
    }
    case TK_BOLDVECTOR: {
        drawDecoration(p, x, y, Decoration::LetterVector, e.width, e.height, e.descent,
                       hasDescender(s), o);
        // The token can be wider than its text, so the text is centred under the decoration, which
        // spans the full width.
        text(x + (e.width - fm.horizontalAdvance(s)) / 2, y, s);
        break;
    }
    case TK_GROUP:
        group();
        break;
    case TK_FRACTION:
        fraction(true);
        break;
    case TK_MATRIX:
        fraction(false);
        break;
    case TK_SMALLFRACTION:
        smallFraction();
        break;
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH:
    case TK_ARC: {
        KwEExtent c = t->row(0).extent();
        if (c.width == 0)
            c.width = fm.averageCharWidth();
        if (c.height == 0)
            c.height = fm.height();
        const Decoration decoration = t->kind() == TK_ARROWRIGHT ? Decoration::ArrowRight
            : t->kind() == TK_ARROWLEFT                          ? Decoration::ArrowLeft
            : t->kind() == TK_ARROWBOTH                          ? Decoration::ArrowBoth
                                                                 : Decoration::Arc;
        drawDecoration(p, x, y, decoration, c.width, c.height, c.descent, false, o);
        child(0, x, y);
        break;
    }
    case TK_DEGREE:
        text(x, y - fm.descent(), s);
        break;
    case TK_BRACKETMATRIX:
        bracketMatrix();
        break;
    case TK_LONGDIV:
        longDivision();
        break;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        permComb();
        break;
    case TK_HLINE:
        p->drawLine(x, y + fm.descent(), x + lineLength, y + fm.descent());
        break;
    // These kinds ink nothing themselves, but paintRow() still moves on by their width.
    case TK_ROOTBASE:
    case TK_DIVIDE:
    case TK_HARDSPACE:
    case 25:
    case 26:
    case 35:
    case TK_TABMARK:
    case TK_BAR:
    case TK_REMOVED:
    case TK_HASH:
    case TK_AMPERSAND:
        break;
    default:
        if (!s.isEmpty())
            text(x, y, s);
        break;
    }
}


KwEExtent paintToken(QPainter *painter, const KwEToken *token, int x, int y, bool firstInList,
                     PaintContext &c, int lineLength)
{
    // A kind outside 1 to 60 is neither painted nor recorded, but its extent is returned so that
    // the row moves on past it.
    if (token->kind() < 1 || token->kind() > 60)
        return token->extent();
    // The style layoutForPaint gave the token, as the painter had it then.
    setPainterStyle(painter, token->font(), token->pen().pen(), token->brush());
    if (pointSizeOf(token->font()) > 0)
        TokenPainter(token, painter, x, y, firstInList, c, lineLength).run();
    // The y recorded is the baseline, not the top of the box. Nested tokens are entered before the
    // token that holds them.
    if (c.placed)
        c.placed->insert(token, QRect(x, y, token->extent().width, token->extent().height));
    return token->extent();
}

void paintRow(QPainter *painter, const KwETokenList &row, int x, int y, PaintContext &c,
              int lineLength)
{
    KwEStrikeState &strike = c.strike;
    int at = x;
    for (int i = 0; i < row.count(); ++i) {
        const KwEToken *token = row.at(i);
        const int baseline = y + token->extent().offset;
        KwEExtent e = token->extent();
        if (outOfView(c, token, at, e)) {
            // The style it would leave, which a cancel stroke closed after it draws in.
            setPainterStyle(painter, token->font(), token->pen().pen(), token->brush());
        } else {
            e = paintToken(painter, token, at, baseline, i == 0, c, lineLength);
        }
        const bool struck = isStruck(token, c.styles);
        const bool piece = token->pieceIndex() >= 0 && token->pieceIndex() < c.styles.count();
        const QRectF box(at, baseline + e.descent - e.height, e.width, e.height);
        // A struck token opens the stroke and later struck ones widen its box; the first unstruck
        // token, or the last of the row, closes it. A group opens none itself, since its nested
        // rows do that for their own tokens. A stroke opened by a row's last token stays open for
        // the parent row or, at the top, for paint().
        if (!strike.open) {
            if (struck && token->kind() != TK_GROUP) {
                strike.open = true;
                strike.rect = box;
            }
        } else {
            if (struck)
                strike.rect = strike.rect.united(box);
            if (!piece || !struck || i == row.count() - 1)
                closeStroke(painter, strike);
        }
        at = clampedSum(at, e.width);
    }
}

} // namespace

KwEExtent KwEquationEngine::layoutForPaint(QPainter *painter, const KwEOptions &options)
{
    if (!painter || !painter->isActive())
        return m_extent;
    layOut(painter, options);
    adjustBracketPowers(m_tokens);
    // The layout after a parse styled every token for this device and these options
    // already (a change of colour alone draws without a new layout, but restyled).
    const int dpi = painter->device() ? painter->device()->logicalDpiY() : 0;
    // A resolution of 0 means the device is unknown, so the tokens are restyled each time. The
    // styling comes after the layout because it works on the tokens the layout leaves.
    if (m_styledDpi != dpi || dpi == 0 || !options.holdsSameFields(m_styledOptions)) {
        m_tokens.styleForPaint(painter, options, &pool(), fonts());
        m_styledDpi = dpi;
        m_styledOptions = options;
    }
    return m_extent;
}

void KwEquationEngine::paint(QPainter *painter, int x, int y, const KwEOptions &options,
                             QHash<const KwEToken *, QRect> *placed) const
{
    if (!painter || !painter->isActive())
        return;
    // The painter's state is not saved here; a caller that needs its old modes, pen or font has to
    // wrap the call in save and restore.
    painter->setRenderHint(QPainter::Antialiasing, true);
    const bool opaque = options.wipeBackground();
    painter->setBackgroundMode(opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    const KwEExtent &e = m_extent;

    int dy = 0;
    // 32 makes y the top of the box, 64 the bottom and 128 the middle; otherwise y is the
    // baseline. For a box 30 high with descent 8, 128 gives dy = 7, so the box runs from y - 15 to
    // y + 15.
    if (m_vAlign == 32)
        dy = e.height - e.descent;
    else if (m_vAlign == 64)
        dy = -e.descent;
    else if (m_vAlign == 128)
        dy = e.height / 2 - e.descent;
    int dx = 0;
    // 2 makes x the right edge and 4 the centre; otherwise x is the left edge.
    if (m_hAlign == 2)
        dx = -e.width;
    else if (m_hAlign == 4)
        dx = -e.width / 2;

    // The whole box is filled once, then the background mode goes back to transparent so that each
    // text does not wipe what its neighbours have drawn.
    if (opaque) {
        const QColor background = painter->background().color();
        KwPen edge(background);
        edge.setPoints(0.25);
        painter->setPen(edge.pen());
        painter->setBrush(QBrush(background, Qt::SolidPattern));
        painter->drawRect(QRect(x + dx, y + dy + e.descent - e.height, e.width, e.height));
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    KwEStrikeState strike;
    PaintContext context{options, m_fonts, strike, options.matrixAlign(), placed};
    // Where the caller asks where every token went, every token is painted.
    if (!placed)
        context.bounded = visibleBand(painter, context.visible);
    paintRow(painter, m_tokens, x + dx, y + dy, context, m_runValue);
    // Closes a stroke that the last struck token opened and no later token could end, as in an
    // equation of a single struck token.
    if (strike.open)
        closeStroke(painter, strike);
}

void KwEquationEngine::layOutAndPaint(QPainter *painter, int x, int y, const KwEOptions &options,
                                      QHash<const KwEToken *, QRect> *placed)
{
    if (!painter || !painter->isActive())
        return;
    // As the paint sets them, before the layout measures.
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBackgroundMode(options.wipeBackground() ? Qt::OpaqueMode : Qt::TransparentMode);
    layoutForPaint(painter, options);
    paint(painter, x, y, options, placed);
}
