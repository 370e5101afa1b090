#pragma once
// Every dialog of the drawing program, as the dialog sweeps open them: the window's
// menus, each figure's properties, and the dialogs the menus and figures do not open by
// themselves (a graph's overlays, the statistics window's, the text's constructions, the
// gallery's), made as their openers make them.

#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawwidget.h"
#include "draw/dialogs/kwgriddotproperties.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/grid/kwgrid.h"
#include "draw/grid/kwgridpreferencedlg.h"
#include "draw/window/kwdraw.h"

#include "equation/dialogs/construct/kweboundswizard.h"
#include "equation/dialogs/construct/kwecolumnvectorwizard.h"
#include "equation/dialogs/construct/kwecombpermwizard.h"
#include "equation/dialogs/construct/kwederivativeatpointwizard.h"
#include "equation/dialogs/construct/kweintegralwizard.h"
#include "equation/dialogs/construct/kwelimitwizard.h"
#include "equation/dialogs/construct/kwematrixwizard.h"
#include "equation/dialogs/construct/kwepdfwizard.h"
#include "equation/dialogs/construct/kwerootwizard.h"
#include "equation/dialogs/construct/kwescientificnotationwizard.h"
#include "equation/dialogs/construct/kwesummationwizard.h"
#include "equation/dialogs/kwequationpreferencestree.h"
#include "equation/options/kweoptions.h"

#include "figures/dialogs/kwlineadddividing.h"
#include "figures/dialogs/kwlinepropertiescartesian.h"
#include "figures/dialogs/kwtreepostadd.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"

#include "graph/functions/kwfunction5.h"
#include "graph/overlaydialogs/kwarclengthproperties.h"
#include "graph/overlaydialogs/kwderivativeproperties.h"
#include "graph/overlaydialogs/kwgraphrulerproperties.h"
#include "graph/overlaydialogs/kwintegralproperties.h"
#include "graph/overlaydialogs/kwmarkedpointproperties.h"
#include "graph/overlaydialogs/kwtableproperties.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/scene/kwgraphscene.h"
#include "graph/widget/kwgraphwidget.h"

#include "shell/cloud/kwproxylogindialog.h"
#include "shell/dialogs/kwcreateusernamedlg.h"
#include "shell/dialogs/kwgraphicproperties.h"
#include "shell/mainwindow/kwproductidentity.h"
#include "shell/update/kwupdateavailabledlg.h"

#include "stats/data/kwstatdata3.h"
#include "stats/generate/kwdatageneratordlg.h"
#include "stats/generate/kwenterformuladlg.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsgraphtitledlg.h"
#include "stats/table/kwscolumntitledlg.h"
#include "stats/window/kwsmoredatasetsdlg.h"

#include "text/annotation/kwannotation.h"
#include "text/dialogs/kwannotation3properties.h"

#include "foundation/seams/kwurlopener.h"
#include "shell/app/kwapplication.h"
#include "shell/office/kwscripthost.h"
#include "kwtestgraph.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <functional>
#include <memory>

namespace KwDrawTest {

// The dialog seam of a sweep: every dialog run through it is handed to visit (when set)
// and cancelled; file and folder dialogs answer nothing (a save, saveName), the colour
// dialog no colour, every box its first button.
class SweepingDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (visit)
            visit(dialog);
        return QDialog::Rejected;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return QString();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &,
                         QString *) override
    {
        return saveName;
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return QString(); }
    QColor color(const QColor &, QWidget *, const QString &, bool) override { return QColor(); }
    std::function<void(QDialog *)> visit;
    QString saveName;
};

// Every action of the window's menus, submenus included, in menu order.
inline QList<QAction *> menuActions(QWidget *menuOwner)
{
    QList<QAction *> found;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &actions) {
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            if (QMenu *menu = action->menu())
                walk(menu->actions());
            else if (!found.contains(action))
                found << action;
        }
    };
    walk(menuOwner->actions());
    return found;
}

// A graph of y = x^2 for the dialogs of its overlays.
inline std::unique_ptr<KwGraphWidget> parabolaGraph()
{
    auto graph = std::make_unique<KwGraphWidget>(nullptr, true);
    KwFunction5 f;
    f.setOptions(graph->scene().options().functionOptions[0]);
    f.options().setEntered(QStringLiteral("y=x^2"));
    KwTestGraphEdit(graph->scene()).functions().append(f);
    graph->resize(600, 600);
    return graph;
}

// What the made dialogs below are opened on.
struct DialogFixtures
{
    std::unique_ptr<KwGraphWidget> graph = parabolaGraph();
    KwArcLength arc;
    KwGraphRuler ruler;
    KwAnnotation note;
    KwStatData3 data;
    KwEOptions options;
    KwGrid grid;
};

// A dialog added is a row.
struct MadeDialog
{
    const char *name;
    std::function<QDialog *(DialogFixtures &)> make;
};

template <typename D>
QDialog *plainDialog(DialogFixtures &)
{
    return new D;
}

inline const QList<MadeDialog> &madeDialogs()
{
    static const QList<MadeDialog> rows = {
        {"arc length", [](DialogFixtures &f) { return new KwArcLengthProperties(&f.graph->scene(), &f.arc); }},
        {"tangent", [](DialogFixtures &f) { return new KwDerivativeProperties(&f.graph->scene()); }},
        {"table of values", [](DialogFixtures &f) { return new KwTableProperties(&f.graph->scene()); }},
        {"marked point", [](DialogFixtures &f) { return new KwMarkedPointProperties(&f.graph->scene()); }},
        {"graph ruler", [](DialogFixtures &f) { return new KwGraphRulerProperties(&f.graph->scene(), &f.ruler); }},
        {"integral", [](DialogFixtures &f) { return new KwIntegralProperties(&f.graph->scene()); }},
        {"annotation", [](DialogFixtures &f) { return new KwAnnotation3Properties(&f.note); }},
        {"more data sets", plainDialog<KwSMoreDatasetsDlg>},
        {"enter formula", plainDialog<KwEnterFormulaDlg>},
        {"data generator", [](DialogFixtures &) { return new KwDataGeneratorDlg(0, 0, 0); }},
        {"column title", [](DialogFixtures &) { return new KwSColumnTitleDlg(QStringLiteral("Heights")); }},
        {"graph title", [](DialogFixtures &f) { return new KwSGraphTitleDlg(&f.data, 0); }},
        {"graph type", plainDialog<KwSGraphSelectDlg>},
        {"piecewise function", plainDialog<KwEPDFWizard>},
        {"limit", plainDialog<KwELimitWizard>},
        {"integral construct", plainDialog<KwEIntegralWizard>},
        {"summation", plainDialog<KwESummationWizard>},
        {"column vector", plainDialog<KwEColumnVectorWizard>},
        {"root", plainDialog<KwERootWizard>},
        {"bounds", plainDialog<KwEBoundsWizard>},
        {"scientific notation", plainDialog<KwEScientificNotationWizard>},
        {"derivative at a point", plainDialog<KwEDerivativeAtPointWizard>},
        {"matrix", plainDialog<KwEMatrixWizard>},
        {"combinations", plainDialog<KwECombPermWizard>},
        {"equation options", [](DialogFixtures &f) { return new KwEquationPreferencesTree(&f.options); }},
        {"update available", [](DialogFixtures &) { return new KwUpdateAvailableDlg(KwProductIdentity::drawing()); }},
        {"user name", plainDialog<KwCreateUsernameDlg>},
        {"graphic properties", plainDialog<KwGraphicProperties>},
        {"proxy login", plainDialog<KwProxyLoginDialog>},
        {"gallery select", plainDialog<KwGallerySelectDlg>},
        {"gallery add to", plainDialog<KwGalleryAddTo>},
        {"gallery create", plainDialog<KwGalleryCreateDlg>},
        {"grid preferences", [](DialogFixtures &f) { return new KwGridPreferenceDlg(&f.grid); }},
        {"tree diagram branches", plainDialog<KwTreePostAdd>},
        {"dividing points", plainDialog<KwLineAddDividing>},
        {"Cartesian line", plainDialog<KwLinePropertiesCartesian>},
        {"grid and dot paper", plainDialog<KwGridDotProperties>},
    };
    return rows;
}

// The statistics graph options of every graph kind (15 is none), each with the pages of
// its kind, and a pie's sector page.
inline QList<MadeDialog> statisticsOptions()
{
    QList<MadeDialog> rows;
    for (int kind = 1; kind <= 25; ++kind) {
        if (kind == 15)
            continue;
        rows.append({"statistics graph options", [kind](DialogFixtures &f) {
                         f.data.options().dataSet(0).setGraphType(kind);
                         return new KwSGraphOptionsDlg(&f.data, 17, 0, 0);
                     }});
    }
    return rows;
}

// What a sweep of every dialog replaces while it runs: the dialog seam, the addresses
// handed to the desktop (taken, none opened) and the office script host (recording).
inline void installSweepSeams(KwDialogs *dialogs, KwScriptHost *host)
{
    KwDialogs::setInstance(dialogs);
    KwUrlOpener::setHandler([](const QUrl &) { return true; });
    KwScriptHost::setInstance(host);
}

inline void removeSweepSeams()
{
    KwDialogs::setInstance(nullptr);
    KwUrlOpener::setHandler({});
    KwScriptHost::setInstance(nullptr);
}

// The windows other than main a step left open (a menu's dialog shown without the seam),
// each handed to visit and closed.
inline void visitOpenWindows(QWidget *main, const std::function<void(QWidget *)> &visit)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != main && top->isVisible() && !qobject_cast<QMenu *>(top)) {
            visit(top);
            top->close();
        }
    }
}

// Triggers every enabled entry of the window's menus but the one that ends the program;
// what each opens without the dialog seam is handed to visit with the entry's text (the
// seam's own exec sees the others).
inline void openMenuDialogs(KwDraw *window, const std::function<void(QWidget *, const QString &)> &visit)
{
    const QStringList skipped = {QStringLiteral("E&xit")};
    for (QAction *action : menuActions(window->menuBar())) {
        if (!action->isEnabled() || skipped.contains(action->text()))
            continue;
        action->trigger();
        QApplication::processEvents();
        visitOpenWindows(window, [&](QWidget *top) { visit(top, action->text()); });
    }
}

// Places a figure of every type with a properties dialog on the window's page, one at a
// time, and asks for its properties; what opens without the seam is handed to visit with
// the type.
inline void openFigureDialogs(KwDraw *window, const std::function<void(QWidget *, int)> &visit)
{
    if (!pageOf(window))
        window->newGraphic();
    for (int type = 0; type < 200; ++type) {
        if (!GADFactory::canCreate(type))
            continue;
        KwDrawWidget *page = pageOf(window);
        if (!page)
            break;
        KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
        if (!figure)
            continue;
        if (!figure->hasPropertiesDialog()) {
            GADFactory::global().discardFigure(figure);
            continue;
        }
        const QPoint corners[] = {QPoint(200, 200), QPoint(450, 200), QPoint(450, 380), QPoint(200, 380)};
        if (figure->controlPoints().size() == 0) {
            figure->resizeControlPoints(4);
            figure->setControlPointCount(4);
        }
        for (int i = 0; i < figure->controlPoints().size() && i < 4; ++i)
            figure->setControlPointPosition(i, pagePoint(page, corners[i]));
        figure->refreshChangedPoints();
        figure->UpdateGeometryInfo();
        figure->setScale(page->resolution());
        page->figures().append(figure);
        figure->setPage(page);
        page->setSelection(QList<KwFigure *>{figure});
        page->editFigureProperties();
        QApplication::processEvents();
        visitOpenWindows(window, [&](QWidget *top) { visit(top, type); });
        // One figure on the page at a time.
        page->clearSelection();
        page->figures().removeFigure(figure);
        GADFactory::global().discardFigure(figure);
    }
}

} // namespace KwDrawTest

// The main of a program whose cases start it again on another screen (KwTest::runOnScreen):
// a process started for the program's own scaling sets it as the program does, before
// the application object.
#define KW_DRAW_SCREEN_TEST_MAIN(TestObject) \
    int main(int argc, char **argv) \
    { \
        if (qEnvironmentVariableIntValue("KW_PROGRAM_SCALING") == 1) { \
            KwApplication::prepareScaling(); \
            qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1"); \
        } \
        KwTest::prepareEnvironment(); \
        QApplication app(argc, argv); \
        KwTest::prepareApplication(); \
        TestObject test; \
        return QTest::qExec(&test, argc, argv); \
    }
