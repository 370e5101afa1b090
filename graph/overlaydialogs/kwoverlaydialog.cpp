#include "graph/overlaydialogs/kwoverlaydialog.h"

#include "graph/constants/kwconstantset.h"
#include "graph/overlays/kwoverlayvalues.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/widget/kwgraphwidget.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/pen/kwpen.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// Stored pens are repaired to 0 to 25 points when read, so a wider one would not last.
constexpr double widestPenPoints = 25.0;

bool readPenPoints(const KwPagePenControls &controls, double *points)
{
    return readPoints(controls.width->currentText(), points) && *points >= 0.0
        && *points <= widestPenPoints;
}

void storePenColourAndStyle(const KwPagePenControls &controls, KwPen &pen)
{
    pen.setColor(controls.colour->color());
    int style = int(pen.style());
    storeItemData(controls.style, style);
    pen.setStyle(Qt::PenStyle(style));
}

} // namespace

QWidget *overlayDialogParent(KwGraphWidget *graph)
{
    if (graph && graph->isVisible())
        return graph;
    return QApplication::activeWindow();
}

void storeNumberText(const QLineEdit *field, QString &text, const KwConstantSet *constants)
{
    const QString typed = field->text().trimmed();
    if (typed.isEmpty() || isOverlayUndefined(parseNumberText(typed, constants)))
        return;
    text = typed;
}

void selectItemData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

void storeItemData(const QComboBox *combo, int &held)
{
    const QVariant data = combo->currentData(Qt::UserRole);
    if (data.isValid())
        held = data.toInt();
}

void storePenWidthText(const KwPagePenControls &controls, KwPen &pen)
{
    double points = 0;
    if (readPenPoints(controls, &points))
        pen.setWidthText(controls.width->currentText().trimmed());
    storePenColourAndStyle(controls, pen);
}

void storePenPoints(const KwPagePenControls &controls, KwPen &pen)
{
    double points = 0;
    if (readPenPoints(controls, &points))
        pen.setPoints(points);
    storePenColourAndStyle(controls, pen);
}
