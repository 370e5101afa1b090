/*
 * Connects the graph controller's overlay editor with the properties dialogs through a table of
 * overlay classes and run functions. Once installOverlayDialogs has been called, the controller
 * holds runOverlayDialog, which looks up the overlay's class and passes graph and overlay on to
 * the matching dialog.
 */
#include "graph/overlaydialogs/kwoverlaydialogs.h"

#include "graph/controller/kwg5uiinterface.h"
#include "graph/overlaydialogs/kwderivativeproperties.h"
#include "graph/overlaydialogs/kwintegralproperties.h"
#include "graph/overlaydialogs/kwarclengthproperties.h"
#include "graph/overlaydialogs/kwgraphrulerproperties.h"
#include "graph/overlaydialogs/kwmarkedpointproperties.h"
#include "graph/overlaydialogs/kwtableproperties.h"

#include <QtCore/QMetaObject>

namespace {

// One overlay kind and the function that runs its dialog.
struct KwOverlayDialogRow
{
    const QMetaObject *kind;
    bool (*run)(KwGraphScene *graph, KwGraphOverlay *overlay);
};

const KwOverlayDialogRow dialogRows[] = {
    {&KwTangentLine::staticMetaObject, &KwDerivativeProperties::run},
    {&KwIntegralFunction::staticMetaObject, &KwIntegralProperties::run},
    {&KwArcLength::staticMetaObject, &KwArcLengthProperties::run},
    {&KwGraphRuler::staticMetaObject, &KwGraphRulerProperties::run},
    {&KwMarkedPoint::staticMetaObject, &KwMarkedPointProperties::run},
    {&KwTableOfValues::staticMetaObject, &KwTableProperties::run},
};

} // namespace

void installOverlayDialogs()
{
    KwG5UiInterface::setOverlayEditor(&runOverlayDialog);
}

bool runOverlayDialog(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    if (!graph || !overlay)
        return false;
    for (const KwOverlayDialogRow &row : dialogRows) {
        // Qt keeps one meta-object per class, so comparing addresses finds the exact class; an
        // object of a class derived from a listed one would not match and needs a row of its own.
        if (overlay->metaObject() == row.kind)
            return row.run(graph, overlay);
    }
    return false;
}
