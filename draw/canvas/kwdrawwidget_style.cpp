// The program's current style as the selection shows it, the six style change
// handlers and the format painter.
#include "draw/canvas/kwdrawwidget.h"

#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwstyledescription.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>

namespace {
// The defaults of new figures, as the settings group "Current" gives them.
struct CurrentDefaults
{
    // The group stays open for the life of the object, so the names below are relative to it:
    // "LineColor" is read from "Current/LineColor", the same key that applyStyle has its store
    // function write.
    QSettings settings;
    CurrentDefaults() { settings.beginGroup(QStringLiteral("Current")); }

    QColor lineColor()
    {
        return settings.value(QStringLiteral("LineColor"), QColor(QStringLiteral("black"))).value<QColor>();
    }
    // Qt::SolidLine stands in only when the key is absent. A stored value that is no number reads
    // as 0, which is Qt::NoPen.
    int lineStyle() { return settings.value(QStringLiteral("LineStyle"), int(Qt::SolidLine)).toInt(); }
    QString thickness()
    {
        return settings.value(QStringLiteral("LineThickness"), QStringLiteral("1pt")).toString();
    }
    int fillStyle() { return settings.value(QStringLiteral("FillStyle"), int(Qt::NoBrush)).toInt(); }
    QColor fillColor()
    {
        return settings.value(QStringLiteral("FillColor"), QColor(QStringLiteral("gray"))).value<QColor>();
    }
};
} // namespace

// Refreshes the shared current style in place. An empty selection gives the stored defaults;
// otherwise the first figure sets the values, and a property in which a later figure is found to
// differ falls back to its default. Both ways end in transientPropertiesChanged.
void KwDrawWidget::syncCurrentStyle()
{
    KwDrawingStyle &style = currentDrawingStyle();
    CurrentDefaults defaults;
    if (m_Selection.isEmpty()) {
        style.lineColor = defaults.lineColor();
        style.lineStyle = defaults.lineStyle();
        style.thickness = defaults.thickness();
        style.fillStyle = defaults.fillStyle();
        style.fillColor = defaults.fillColor();
        emit transientPropertiesChanged();
        return;
    }
    // Filled from the current style before the figure is asked, so a field that readStyle leaves
    // untouched keeps its present value.
    KwStyleDescription first;
    first.lineColor = style.lineColor;
    first.fillColor = style.fillColor;
    first.lineStyle = style.lineStyle;
    first.fillStyle = style.fillStyle;
    first.thickness = style.thickness;
    m_Selection.at(0)->readStyle(&first);
    style.lineColor = first.lineColor;
    style.fillColor = first.fillColor;
    style.lineStyle = first.lineStyle;
    style.fillStyle = first.fillStyle;
    style.thickness = first.thickness;

    // A flag drops once its property has been replaced, or later figures would be compared with
    // the default instead of the first figure's value. With thicknesses 2pt, 3pt, 2pt and a
    // default of 1pt, the second figure puts in 1pt and the third is no longer compared.
    bool lineStyleCommon = true;
    bool lineColorCommon = true;
    bool thicknessCommon = true;
    bool fillStyleCommon = true;
    bool fillColorCommon = true;
    for (int i = 1; i < m_Selection.size(); ++i) {
        // Starting from the first figure's values makes a field this figure does not write compare
        // as equal.
        KwStyleDescription other = first;
        m_Selection.at(i)->readStyle(&other);
        if (lineStyleCommon && other.lineStyle != style.lineStyle) {
            style.lineStyle = defaults.lineStyle();
            lineStyleCommon = false;
        }
        // The comparison includes alpha: the same red at alpha 255 and at 128 counts as two
        // colours.
        if (lineColorCommon && other.lineColor.rgba() != style.lineColor.rgba()) {
            style.lineColor = defaults.lineColor();
            lineColorCommon = false;
            lineStyleCommon = false;
        }
        if (thicknessCommon && other.thickness != style.thickness) {
            style.thickness = defaults.thickness();
            thicknessCommon = false;
        }
        if (fillStyleCommon && other.fillStyle != style.fillStyle) {
            style.fillStyle = defaults.fillStyle();
            fillStyleCommon = false;
        }
        if (fillColorCommon && other.fillColor.rgba() != style.fillColor.rgba()) {
            style.fillColor = defaults.fillColor();
            fillColorCommon = false;
            fillStyleCommon = false;
        }
    }
    emit transientPropertiesChanged();
}

// Carries out one style change: apply runs on each selected figure inside one undo group, or, with
// nothing selected, store writes the value as a default for new figures. Only one of the two runs,
// and applyChange follows either way.
template <typename Apply, typename Store>
void KwDrawWidget::applyStyle(Apply apply, Store store)
{
    if (!m_Selection.isEmpty()) {
        KwUndoStack *stack = undoStack();
        stack->beginGroup();
        for (KwFigure *figure : m_Selection) {
            // The copy must be taken before apply, as it holds the state that undo brings back. A
            // figure that returns no copy is still changed, but without a record.
            if (KwUndoRec *record = figure->makeUndoCopy()) {
                // A refused record still belongs to this loop, hence the delete.
                if (!stack->addRecord(record))
                    delete record;
            }
            apply(figure);
        }
        stack->endGroup();
    } else {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Current"));
        store(settings);
    }
    applyChange(PageChange::Figures);
}

void KwDrawWidget::applyLineColor()
{
    const QColor colour = currentDrawingStyle().lineColor;
    applyStyle([&](KwFigure *figure) { figure->setLineColor(colour); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("LineColor"), colour); });
}

void KwDrawWidget::applyLineStyle()
{
    const int style = currentDrawingStyle().lineStyle;
    applyStyle([&](KwFigure *figure) { figure->setLineStyle(style); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("LineStyle"), style); });
}

void KwDrawWidget::applyLineThickness()
{
    const QString thickness = currentDrawingStyle().thickness;
    applyStyle([&](KwFigure *figure) { figure->setLineThickness(thickness); },
               [&](QSettings &settings) {
                   settings.setValue(QStringLiteral("LineThickness"), thickness);
               });
}

void KwDrawWidget::applyFillStyle()
{
    const int style = currentDrawingStyle().fillStyle;
    applyStyle([&](KwFigure *figure) { figure->setFillStyle(style); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("FillStyle"), style); });
}

void KwDrawWidget::applyFillColor()
{
    const QColor colour = currentDrawingStyle().fillColor;
    applyStyle([&](KwFigure *figure) { figure->setFillColor(colour); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("FillColor"), colour); });
}

// Selected figures are given only the alpha, not the colour it came from, so differing fill
// colours are not overwritten by the current one. Without a selection the whole colour is stored,
// since its alpha is kept within "FillColor" and has no key of its own.
void KwDrawWidget::applyFillTransparency()
{
    const QColor colour = currentDrawingStyle().fillColor;
    const int alpha = colour.alpha();
    applyStyle([&](KwFigure *figure) { figure->setFillAlpha(alpha); },
               [&](QSettings &settings) { settings.setValue(QStringLiteral("FillColor"), colour); });
}

void KwDrawWidget::toggleFormatPainter()
{
    m_FormatPainterArmed = !m_FormatPainterArmed;
    // Read after the flip: arming takes the first figure as the source, disarming drops it.
    m_FormatPainterSource = m_FormatPainterArmed ? firstFigure() : nullptr;
}
