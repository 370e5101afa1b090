/*
 * Supplies the do-nothing defaults for operations that a page may leave out, and registers the
 * tool type. A page that has a grid, graphs or galleries overrides them.
 */
#include "draw/page/kwdrawpage.h"

KwDrawPage::KwDrawPage(QWidget *parent)
    : KwGraphicBase(parent)
{
    // The tool number travels through queued connections and signal spies by name.
    qRegisterMetaType<KwDrawTool>("KwDrawTool");
}

KwDrawPage::~KwDrawPage() = default;

KwFigure *KwDrawPage::firstSelected() const
{
    const QList<KwFigure *> selection = selectedFigures();
    // first() must not be called on an empty list.
    return selection.isEmpty() ? nullptr : selection.first();
}

void KwDrawPage::statusBarChange(const QString &)
{
}

KwGrid *KwDrawPage::backgroundGrid()
{
    return nullptr;
}

void KwDrawPage::setIsometricGrid(bool)
{
}

void KwDrawPage::applyToGraphFigures(const KwOptionGraph4 &)
{
}

void KwDrawPage::applyToStatFigures(const KwOptionStat3 &)
{
}

void KwDrawPage::saveToGallery()
{
}
