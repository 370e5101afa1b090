/*
 * Turns what is typed or chosen in the overlay properties forms into values an overlay can keep,
 * and fills their function lists. Number texts and pens follow one pattern: the held value goes in
 * together with the control and stays where the input cannot be read. The check that marks a
 * number field and the one that decides whether its text is stored are the same function, so the
 * two agree. Function lists pass through one filter and one text rule, and their items carry
 * record indexes rather than row numbers.
 */
#include "graph/overlaydialogs/kwoverlaydialog.h"

#include "graph/constants/kwconstantset.h"
#include "graph/overlays/kwoverlayvalues.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/scene/kwgraphscene.h"

#include "equation/engine/kwequationengine.h"
#include "equation/numbertext/kwfractiontext.h"
#include "equation/numbertext/kwnumbertext.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

// Stored pens are repaired to 0 to 25 points when read, so a wider one would not last.
constexpr double overlayWidestPenPoints = 25.0;

// Both limits are inclusive, so 0 and 25 pass and 25.5 does not. On false the number behind points
// may still have changed, so callers use it after true alone.
bool readPenPoints(const KwPenControls &controls, double *points)
{
    return readPoints(controls.width()->currentText(), points) && *points >= 0.0
        && *points <= overlayWidestPenPoints;
}

void storePenColourAndStyle(const KwPenControls &controls, KwPen &pen)
{
    pen.setColor(controls.colour()->color());
    int style = int(pen.style());
    style = currentItemData(controls.style(), style);
    pen.setStyle(Qt::PenStyle(style));
}

} // namespace

QWidget *overlayDialogParent(KwGraphScene *graph)
{
    QWidget *shown = graph && graph->host() ? graph->host()->sceneDialogParent() : nullptr;
    return shown ? shown : QApplication::activeWindow();
}

bool readableNumberText(const QString &text, const KwConstantSet *constants)
{
    if (text.isEmpty())
        return false;
    // The characters a number text may hold: digits, one point, one "/", "pi", e, the
    // constants' letters and signs.
    QString form = text.toLower();
    // Comma and point both become the locale's decimal point, so 1,5 and 1.5 are classified alike.
    // The changed copy serves the classification alone; the two-point test and the parsing below
    // get the text as it came in.
    const QChar point = KwLocaleSeparators().decimalPoint();
    form.replace(QLatin1Char(','), point);
    form.replace(QLatin1Char('.'), point);
    if (classifyNumberText(form) == NoNumberText || KwLocaleSeparators().holdsNumberWithTwoPoints(text))
        return false;
    // A text can have the right form and still give no value, so it is parsed as well.
    return !isOverlayUndefined(parseNumberText(text, constants));
}

QString storedNumberText(const QLineEdit *field, const QString &held, const KwConstantSet *constants)
{
    const QString typed = field->text().trimmed();
    return readableNumberText(typed, constants) ? typed : held;
}

void markOverlayNumber(QLineEdit *field, const QString &name, const KwGraphScene *graph)
{
    // The check keeps the bare graph pointer and uses it whenever it is asked, so the graph must
    // outlive the field. A null graph is allowed and means no constants.
    KwNumberField::mark(field, name,
                        QCoreApplication::translate("KwNumberField",
                                                    "It takes a number such as %1, 3/4 or pi/2, or a constant's letter.")
                            .arg(numberToText(1.5)),
                        [graph](const QString &text) {
                            return readableNumberText(text.trimmed(), graph ? graph->constantSet() : nullptr);
                        });
}

KwPen penWithWidthText(const KwPenControls &controls, const KwPen &held)
{
    KwPen pen = held;
    double points = 0;
    if (readPenPoints(controls, &points))
        pen.setWidthText(controls.width()->currentText().trimmed());
    storePenColourAndStyle(controls, pen);
    return pen;
}

KwPen penWithPoints(const KwPenControls &controls, const KwPen &held)
{
    KwPen pen = held;
    double points = 0;
    if (readPenPoints(controls, &points))
        pen.setPoints(points);
    storePenColourAndStyle(controls, pen);
    return pen;
}

bool offeredForOverlays(const KwFunction5 &function)
{
    const KwFunctionComponents &c = function.components();
    return !overlayListText(function).isEmpty() && c.isValid() && !c.isInvalid() && !c.solvedForX()
        && !c.polar();
}

QString overlayListText(const KwFunction5 &function)
{
    // Preparation leaves the stripped text empty; the entered text stands in for it.
    const QString &stripped = function.options().stripped();
    return stripped.trimmed().isEmpty() ? function.options().entered().trimmed() : stripped;
}

void addOfferedFunctions(QComboBox *combo, const KwGraphScene *graph)
{
    if (!graph)
        return;
    // Rows and record indexes part as soon as a record is left out: with records 0, 1 and 2 and a
    // polar record 1, rows 0 and 1 carry 0 and 2.
    for (int i = 0; i < graph->functions().size(); ++i) {
        const KwFunction5 &function = graph->functions().at(i);
        if (offeredForOverlays(function))
            combo->addItem(overlayListText(function), i);
    }
}

QString previewFunctionText(const QString &listText)
{
    // The prefix is looked for in a lower-case copy without spaces, but the cut is made in the
    // original, so the rest keeps its case and inner spaces: "Y =  2 X" gives "2 X".
    QString bare = listText;
    bare.remove(QLatin1Char(' '));
    bare = bare.toLower();
    if (!bare.startsWith(QLatin1String("y=")) && !bare.startsWith(QLatin1String("f(x)=")))
        return listText;
    int at = listText.indexOf(QLatin1Char('=')) + 1;
    while (at < listText.size() && listText.at(at) == QLatin1Char(' '))
        ++at;
    return listText.mid(at);
}

