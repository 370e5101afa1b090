/*
 * Fills a combo box with one entry per brush style, each with a swatch, a name and a translated
 * tooltip, and widens the box's size hints to fit the names. The constructor sets the icon size,
 * draws the swatches at that size and adds the rows of a fixed table. Both size hints then go
 * through one helper that measures the entries as they stand.
 */
#include "foundation/widgets/kwshadestylecombo.h"

#include "foundation/widgets/kwstyleicons.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

#include <algorithm>

namespace {
struct ShadeRow
{
    const char *text;
    // The pattern names have always been shown untranslated; their tooltips are translated.
    bool translateText;
    Qt::BrushStyle style;
};

const ShadeRow shadeRows[] = {
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "No Shading/Transparent"), true, Qt::NoBrush},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Solid Shading"), true, Qt::SolidPattern},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Forward Diagonal Pattern"), true, Qt::FDiagPattern},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Backward Diagonal Pattern"), true, Qt::BDiagPattern},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Horizontal Pattern"), false, Qt::HorPattern},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Vertical Pattern"), false, Qt::VerPattern},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Cross Pattern"), false, Qt::CrossPattern},
    {QT_TRANSLATE_NOOP("KwShadeStyleCombo", "Diagonal Cross Pattern"), false, Qt::DiagCrossPattern},
};
}

QSize KwShadeStyleCombo::sizeHint() const
{
    return withWidestName(QComboBox::sizeHint());
}

QSize KwShadeStyleCombo::minimumSizeHint() const
{
    return withWidestName(QComboBox::minimumSizeHint());
}

// Raises only the width; the height stays as the caller's hint gave it. Needed because the size
// policy set by prepareIconCombo leaves the item texts out of the hint.
QSize KwShadeStyleCombo::withWidestName(QSize size) const
{
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The picture, the gap the style leaves after it, and the name.
    const QSize contents(iconSize().width() + 4 + widest, size.height());
    // The style adds its own frame and arrow to the contents, so the result is the width of the
    // whole box.
    const QSize whole = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    size.setWidth(std::max(size.width(), whole.width()));
    return size;
}

KwShadeStyleCombo::KwShadeStyleCombo(QWidget *parent)
    : QComboBox(parent)
{
    // Must come before the loop, which draws the swatches at iconSize().
    KwStyleIcons::prepareIconCombo(this, 77, 22);
    setToolTip(tr("Brush Style"));
    for (const ShadeRow &row : shadeRows) {
        const QString translated = tr(row.text);
        addItem(KwStyleIcons::brushStyleIcon(row.style, iconSize()),
                row.translateText ? translated : QString::fromLatin1(row.text), int(row.style));
        setItemData(count() - 1, translated, Qt::ToolTipRole);
    }
}
