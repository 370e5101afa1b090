/*
 * Paints a header section in two passes: the style draws the frame, background, icon and sort mark
 * from an option with an empty label, then an equation engine built for this one call lays out the
 * model's title and draws it on top. The frame has to come first, or it would cover the title.
 * Each pass has its own save and restore, because both change the state of a painter that the
 * caller goes on using.
 */
#include "equation/paint/kwequationheaderview.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionHeader>

KwEquationHeaderView::KwEquationHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void KwEquationHeaderView::paintSection(QPainter *painter, const QRect &rect,
                                        int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    const Qt::Orientation o = orientation();

    // The frame as QHeaderView draws it, with an empty label.
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text.clear();
    const QVariant alignment = model()->headerData(logicalIndex, o, Qt::TextAlignmentRole);
    opt.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    opt.iconAlignment = Qt::AlignVCenter;
    const QVariant decoration = model()->headerData(logicalIndex, o, Qt::DecorationRole);
    opt.icon = qvariant_cast<QIcon>(decoration);
    // A decoration that does not come out as an icon is tried as a pixmap; if that fails too, the
    // icon stays null.
    if (opt.icon.isNull())
        opt.icon = qvariant_cast<QPixmap>(decoration);
    if (isEnabled())
        opt.state |= QStyle::State_Enabled;
    if (window()->isActiveWindow())
        opt.state |= QStyle::State_Active;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
            ? QStyleOptionHeader::SortDown
            : QStyleOptionHeader::SortUp;
    const QVariant foreground = model()->headerData(logicalIndex, o, Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        opt.palette.setBrush(QPalette::ButtonText, qvariant_cast<QBrush>(foreground));
    const QVariant background = model()->headerData(logicalIndex, o, Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) {
        // Which of the two roles fills a section is up to the style, so both get the model's
        // brush.
        opt.palette.setBrush(QPalette::Button, qvariant_cast<QBrush>(background));
        opt.palette.setBrush(QPalette::Window, qvariant_cast<QBrush>(background));
    }
    // The position follows the order on screen, which differs from the logical order once sections
    // have been moved.
    const int visual = visualIndex(logicalIndex);
    const bool firstSection = visual == 0;
    const bool lastSection = visual == count() - 1;
    if (count() == 1)
        opt.position = QStyleOptionHeader::OnlyOneSection;
    else if (firstSection)
        opt.position = QStyleOptionHeader::Beginning;
    else if (lastSection)
        opt.position = QStyleOptionHeader::End;
    else
        opt.position = QStyleOptionHeader::Middle;
    opt.orientation = o;
    // The style may leave a clip behind; the title must not inherit it.
    painter->save();
    painter->setBrushOrigin(opt.rect.topLeft());
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();

    QString title = model()->headerData(logicalIndex, o, Qt::DisplayRole).toString();
    KwEOptions options;
    options.setFont(QFont(QStringLiteral("Helvetica"), 10));
    options.setQuotedText(true);
    options.setQuoteItalic(false);
    options.setWipeBackground(false);
    // The title "+x" with its quotes gets one space and bold quoted text; x^2 gets four spaces and
    // no bold. The padding goes into the equation text, so it is laid out with the title.
    if (title.startsWith(QLatin1String("\"+")) || title.startsWith(QLatin1String("\"-"))) {
        title.prepend(QLatin1Char(' '));
        options.setQuoteBold(true);
    } else {
        title.prepend(QStringLiteral("    "));
    }
    KwEquationEngine engine;
    engine.setText(title, options);
    // With 128 the engine takes y as the middle of the equation's box, which is why the section's
    // centre is passed below.
    engine.setVAlign(128);
    painter->save();
    engine.layOutAndPaint(painter, rect.left(), rect.center().y(), options);
    painter->restore();
}
